/*
 * Turns one command table into the chart window's menu bar, and supplies its keys. The window's
 * constructor takes the bar and the accelerators, then walks the same rows through FigureCommands
 * and binds a handler to each one that has an id and a function. FigureMenuBar reads the rows in
 * order and folds neighbours with the same popup title into one popup, so table order is menu
 * order. Menu, key and handler meet only through the command id.
 */
#include "chart/figure_menu.h"

#include "chart/figure_commands.h"
#include "chart/window/colour_maps.h"
#include "chart/window/cut_tools.h"
#include "chart/window/date_plot.h"
#include "chart/window/file_marks.h"
#include "chart/window/note_bands.h"
#include "chart/window/picture_frame.h"
#include "chart/window/regressions.h"
#include "chart/window/track_replay.h"
#include "chart/window/view_settings.h"

namespace chart {

namespace {

// Every item of the window's menu bar, in order. A row with a null command
// (编辑 > 选项: the chart has no settings page) stays on the menu, disabled.
const FigureCommand kCommands[] = {
    {"文件", FigureId::kNew, "新建", &OnNewFigure},
    {"文件", FigureId::kOpen, "打开", &OnOpenChart},
    {"文件", FigureId::kSave, "保存", &OnSaveChart},
    {"文件", FigureId::kCopy, "复制", &OnCopyPicture},
    {"文件", FigureId::kClear, "清除", &OnClearPoints},
    {"文件", FigureId::kDelete, "删除", &OnDeleteSeries},

    {"编辑", FigureId::kPass, "传递", &OnPass},
    {"编辑", FigureId::kMerge, "合并", &OnMerge},
    {"编辑", FigureId::kColour, "颜色", &OnColour},
    {"编辑", FigureId::kLineWidth, "线宽", &OnLineWidth},
    {"编辑", FigureId::kLegend, "图注", &OnLegend},
    {"编辑", FigureId::kSquare, "正方", &OnSquare},
    {"编辑", FigureId::kEqualScale, "等比", &OnEqualScale},
    {"编辑", FigureId::kNames, "名称", &OnNames},
    {"编辑", 32780, "选项", nullptr},

    {"添加", FigureId::kPolygonFrames, "多边形截线框", &OnPolygonFrames},
    {"添加", FigureId::kBands, "剪切带", &OnColourBands},
    {"添加", 32799, "地理信息图", &OnGeoMap},
    {"添加", 0, nullptr, nullptr},
    {"添加", FigureId::kLinearRegression, "线性回归", &OnLinearRegression},
    {"添加", FigureId::kQuadraticRegression, "二次回归", &OnQuadraticRegression},
    {"添加", FigureId::kPlanarRegression, "平面线性回归", &OnPlanarRegression},
    {"添加", 0, nullptr, nullptr},
    {"添加", FigureId::kPositionPoints, "位置点", &OnPositionPoints},
    {"添加", FigureId::kPositionLines, "位置线", &OnPositionLines},
    {"添加", FigureId::kCrossMarks, "交叉标记", &OnCrossMarks},
    {"添加", FigureId::kDatePlot, "日期作图", &OnDatePlot},
    {"添加", 32808, "极坐标图", &OnPolarPlot},
    {"添加", FigureId::kLayeredRendering, "分层渲染", &OnLayeredRendering},
    {"添加", FigureId::kGradientMap, "渐变图", &OnGradientMap},
    {"添加", FigureId::kNote, "注释", &OnNote},
    {"添加", 0, nullptr, nullptr},
    {"添加", 32809, "极坐标框架", &OnPolarFrame},
    {"添加", FigureId::kPictureFrame, "图片框架", &OnPictureFrame},

    {"截线", 32823, "多边形截线 ◇", &OnCutTool<CutKind::Polygon>},
    {"截线", 32786, "线段截线 -.-", &OnCutTool<CutKind::Segment>},
    {"截线", 32795, "矩形截线 □", &OnCutTool<CutKind::Rectangle>},
    {"截线", 32802, "圆周截线 ○", &OnCutTool<CutKind::Circle>},
    {"截线", 32800, "定宽矩形截线 ■", &OnCutTool<CutKind::FixedRectangle>},
    {"截线", 32803, "定圆截线 ●", &OnCutTool<CutKind::FixedCircle>},
    {"截线", 32813, "定长线段  ▍", &OnCutTool<CutKind::FixedLength>},
    {"截线", 32814, "定向线段 →", &OnCutTool<CutKind::Directed>},
    {"截线", 32815, "定长定向线段 ／", &OnCutTool<CutKind::FixedDirected>},
    {"截线", 32810, "矩形切除(删点) 「」", &OnCutTool<CutKind::DeleteRectangle>},
    {"截线", 32811, "矩形擦除(图像) 『』", &OnCutTool<CutKind::EraseRectangle>},
    {"截线", 0, nullptr, nullptr},
    {"截线", FigureId::kUndoCut, "后退截线(Ctrl+Z)", &OnUndoCut, true},
    {"截线", FigureId::kFinishCut, "完成截线", &OnFinishCut},
    {"截线", FigureId::kDeleteCut, "删除截线", &OnDeleteCut},
    {"截线", FigureId::kSaveCut, "保存截线", &OnSaveCut},

    {"视图", FigureId::kReplay, "轨迹重放", &OnReplay},
    {"视图", FigureId::kStopReplay, "停止回放", &OnStopReplay, true},

    {nullptr, FigureId::kPlot, "作图", &OnPlot},
};

plat::MenuItem itemOf(const FigureCommand& c) {
    plat::MenuItem item;
    // Separator rows have a null text, so they return before it is read.
    if (c.id == 0) {
        item.separator = true;
        return item;
    }
    item.text = c.text;
    item.id = c.id;
    // A whileRunning item starts disabled although it has a function. OnClose relies on this: it
    // sends 停止回放 only when that item is enabled.
    item.disabled = c.run == nullptr || c.whileRunning;
    return item;
}

}  // namespace

// The span views a table with static storage, so it stays valid after the call.
std::span<const FigureCommand> FigureCommands() { return kCommands; }

// The rows give 文件, 编辑, 添加, 截线 and 视图 at positions 0 to 4 and 作图 at 5. OnPlot asks for the
// rectangle of position 5, so a popup added or removed before 作图 must change that number too.
std::vector<plat::MenuItem> FigureMenuBar() {
    std::vector<plat::MenuItem> bar;
    for (const FigureCommand& c : kCommands) {
        if (!c.popup) {
            bar.push_back(itemOf(c));
            continue;
        }
        // Only the last bar entry is compared, so the rows of a popup must stand together: a 文件
        // row placed after the 编辑 rows would open a second 文件 popup.
        if (bar.empty() || bar.back().text != c.popup) {
            plat::MenuItem popup;
            popup.text = c.popup;
            bar.push_back(popup);
        }
        bar.back().children.push_back(itemOf(c));
    }
    return bar;
}

// Ctrl+Z carries the id of the 后退截线 row, so key and menu item name the same command.
std::vector<plat::Accelerator> FigureAccelerators() { return {{plat::FCONTROL, 'Z', FigureId::kUndoCut}}; }

}  // namespace chart
