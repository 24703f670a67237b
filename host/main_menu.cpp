/*
 * Builds the menu bar as a tree of plat::MenuItem values out of three small helpers: leaves with
 * an id, popups with children, and separators. The tree is made anew on each call and returned by
 * value, so a caller can change its copy, for instance the recent group, without affecting the
 * next one. The ids link the leaves to the rows of CommandTable() and to the constants in
 * host_ids.h; the labels play no part in that link.
 */
#include "host/main_menu.h"

#include "host/host_ids.h"

namespace tess::host {
namespace {

// Makes a leaf; the children and the separator flag keep the defaults of MenuItem.
plat::MenuItem item(const char* text, int id) {
    plat::MenuItem m;
    m.text = text;
    m.id = id;
    return m;
}
// Makes an entry that holds other entries and sets no id, so a command is found through its
// leaves. The children arrive by value and are moved into the node, which saves a second copy of
// the whole subtree.
plat::MenuItem popup(const char* text, std::vector<plat::MenuItem> children) {
    plat::MenuItem m;
    m.text = text;
    m.children = std::move(children);
    return m;
}
// Sets nothing but the flag, so the entry carries neither a label nor a command id of its own.
plat::MenuItem separator() {
    plat::MenuItem m;
    m.separator = true;
    return m;
}

}  // namespace

// Its id has no row in CommandTable(), so FindCommandRow returns null for it. MainMenu() calls
// this function too, which keeps the placeholder identical wherever it is needed.
plat::MenuItem RecentPlaceholder() { return item("<最近>", ID_RECENT_PLACEHOLDER); }

// Some ids are written as constants and others as numbers, though a number may have a constant as
// well: 32816 is ID_FILE_SAVE, 32852 is ID_FILE_ENCRYPT and 32795 is ID_VIEW_COLUMNS. Whoever
// changes such a constant must change the number here too, and the row in CommandTable() if there
// is one.
std::vector<plat::MenuItem> MainMenu() {
    // The order of the top-level entries matters beyond looks. CommandTable() refers to 通用 as
    // index 7 and to Excel as index 10, counted from 0, so an entry added or removed before them
    // shifts both and the table has to follow. These two are plain items rather than popups
    // because their exports open a menu of their own at the point they are given. For other bound
    // leaves the id is enough: 32776 leads through FindCommandRow to Fun_Check in Cobbrin.
    return {
        popup("文件", {
            popup("最近", {RecentPlaceholder()}),
            item("打开", ID_FILE_OPEN),
            item("保存", 32816),
            separator(),
            item("检测", 32776),
            item("修复", 32777),
            item("文本替换", 32778),
            item("二进制替换", 32862),
            separator(),
            item("文件加密", 32852),
            item("文件解密", ID_FILE_DECRYPT),
            item("目录压缩", 32867),
            item("文件压缩", 32872),
            item("文件解压", 32868),
            separator(),
            item("关闭", ID_FILE_CLOSE),
            item("退出", ID_APP_EXIT),
        }),
        popup("编辑", {
            popup("行提取", {
                item("正常提取", 32781),
                item("条件提取", 32782),
                item("区域提取", 32783),
                separator(),
                item("多量提取", 32784),
                item("框图提取", 32785),
                item("标准提取", 32786),
                item("分割提取", 32863),
                separator(),
                item("文件提取", 32857),
                item("添加提取标志", 32864),
            }),
            popup("行操作", {
                item("平滑", 32791),
                item("反序", 32812),
                item("延时", 32860),
                item("度弧替换", 32821),
                item("漂移校正", 32813),
                item("随机排序", 32838),
                item("递增排序", 32839),
                item("二维排序", 32840),
                item("线段切割", 32815),
                item("线段切割合并", 32814),
            }),
            popup("列操作", {
                item("列提取", 32787),
                item("列交换", 32788),
                item("列重组", 32789),
                item("列添加", 32790),
                item("递归添加", 32831),
            }),
            popup("微分", {
                item("正常微分", 32793),
                item("经纬微分", 32807),
                item("周期微分", 32834),
                item("变步微分", 32851),
            }),
            popup("积分", {
                item("正常积分", 32836),
                item("经纬积分", 32837),
            }),
            popup("滤波", {
                item("FIR滤波", 32794),
                item("平均滤波", 32847),
                item("文件滤波", 32850),
            }),
        }),
        popup("查看", {
            item("视图", 32795),
            item("多视图", 32873),
            item("批视图", 32830),
            item("新视图", 32841),
        }),
        popup("计算", {
            item("函数求值", 32835),
            item("里程统计", 32796),
            item("最小二乘", 32811),
            item("马可夫分析", 32846),
            item("丢帧统计", 32829),
            item("批量统计", 32824),
            item("条件批统计", 32858),
        }),
        popup("转化", {
            popup("时间转化", {
                item("UTC-->时分秒", 32798),
                item("时分秒-->UTC", 32799),
                item("UTC-->GPS", 32823),
                item("GPS-->UTC", 32797),
                item("UTC-->当年天", 32822),
                item("当年天-->UTC", 32806),
            }),
            popup("角度转化", {
                item("度-->度分秒", 32800),
                item("度分秒-->度", 32801),
            }),
            popup("正交变换", {
                item("平面正交转化", 32802),
                item("三维正交转化", 32849),
            }),
            item("高斯变换", 32803),
            item("周期转化", 32825),
        }),
        popup("操作", {
            item("分割行", 32792),
            item("合并行", 32779),
            item("合并列", 32820),
            item("操作列", 32844),
            item("操作列(多维)", 32859),
            item("文件同步", 32780),
            item("随机样本", 32845),
            item("提取时序", 32856),
        }),
        popup("工具", {
            popup("精度分析", {
                item("最近交叉", 32805),
                item("重复精度", 32810),
                item("对比精度", 32808),
            }),
            popup("地理信息", {
                item("三维曲面", 32842),
                item("等值线", 32843),
                item("散点图", 32848),
            }),
            item("轨迹网格", 32809),
        }),
        item("通用", 32861),
        popup("助手", {
            item("日期", 32854),
            item("查询", 32865),
            item("计算", 32870),
            separator(),
            item("自定义调用", 32866),
        }),
        popup("附件", {
            item("计算器", 32827),
            item("记事本", 32828),
            item("日志本", 32832),
        }),
        item("Excel", 32869),
        popup("帮助", {
            item("帮助", ID_HELP),
            item("关于", ID_APP_ABOUT),
            item("作者", ID_APP_AUTHOR),
        }),
    };
}

}  // namespace tess::host
