// The plug-in commands of the main menu, in menu order. The ids are the menu's
// (host/main_menu.cpp); libraries are bare names.
#include "host/command_binding.h"

namespace tess::host {
namespace {

// Builds a row whose completion text RunCommandRow shows when the export returns true. The shape
// must be one with a bool result, because the void shapes leave nothing to test; the table pairs
// Tested only with PathBool, Bool and Check.
CommandRow Tested(int id, const char* library, const char* exportName, Shape shape, const char* completion) {
    // Fields not set below keep the defaults of CommandRow: the library is freed after the call,
    // the general load failure text applies, the path is the shown file and there is no menu
    // index.
    CommandRow r;
    r.id = id;
    // Only the pointers are stored, here and for the other texts, so the strings must live as long
    // as the table; the literals used in it do.
    r.library = library;
    r.exportName = exportName;
    r.shape = shape;
    r.result = ResultUse::Tested;
    r.completion = completion;
    return r;
}

// Builds a row whose result the host drops. The result field is not set because Ignored is its
// default, and a shape that returns bool is still allowed: 32863 uses PathBool, and its answer is
// read but shows no text.
CommandRow Ignored(int id, const char* library, const char* exportName, Shape shape) {
    CommandRow r;
    r.id = id;
    r.library = library;
    r.exportName = exportName;
    r.shape = shape;
    return r;
}

// The command leaves a window or a menu of its library behind.
CommandRow Kept(CommandRow r) {
    // Makes RunCommandRow take the library through tess::keepLibrary instead of a holder that ends
    // with the call. Without it the code behind a window that is still open could be unloaded.
    // Like the helpers below, it changes its own copy of the row and returns it, so the helpers
    // can be nested.
    r.after = After::Kept;
    return r;
}

// Replaces the general failure text. RunCommandRow shows this one text when the lookup yields no
// symbol, so it has to fit a missing library as well as a missing export.
CommandRow WithFailure(CommandRow r, const char* failureText) {
    r.failureText = failureText;
    return r;
}

// The index counts the top-level entries of MainMenu() from 0: 文件 is 0, 通用 is 7 and Excel is 10.
// RunCommandRow does not read it; the caller has to turn it into the screen point in
// BindingArgs::corner before running the row.
CommandRow UnderMenuItem(CommandRow r, int menuIndex) {
    r.menuIndex = menuIndex;
    return r;
}

// RunCommandRow does not read this field either; the caller must choose the file and put it in
// BindingArgs::path first. Row 32873 differs from 32795 only in its id and in this setting, as
// both call the same export.
CommandRow FromOpenDialog(CommandRow r) {
    r.pathFrom = PathFrom::OpenDialog;
    return r;
}

using S = Shape;

}  // namespace

// Each id here has to match an item of MainMenu(), or the row cannot be reached from the menu.
// Commands that have no row, such as ID_FILE_OPEN, are not bound to a plug-in.
const std::vector<CommandRow>& CommandTable() {
    // Built on the first call and kept until the program exits, so references and row pointers
    // into it stay valid. Nested helpers work from the inside out: for 32861, Ignored makes the
    // row, UnderMenuItem sets index 7, WithFailure replaces the text and Kept marks the library to
    // stay loaded.
    static const std::vector<CommandRow> table = {
        // 文件
        Tested(32776, "Cobbrin", "Fun_Check", S::Check, "文件检测完成!"),
        Tested(32777, "Cobbrin", "Fun_Fix", S::Bool, "文件修复完成!"),
        Tested(32778, "Cobbrin", "Fun_Replace", S::Bool, "替换处理完成!"),
        Ignored(32862, "Cobbrin", "Fun_ReplaceBin", S::Void),
        Ignored(32867, "Cobbrin", "Fun_MergeFile", S::MergeFile),
        Ignored(32872, "Cobbrin", "Fun_FileCompress", S::Void),
        Ignored(32868, "Cobbrin", "Fun_BreakFile", S::Void),
        // 编辑 > 行提取
        Tested(32781, "Culmaro", "Fun_Extract", S::PathBool, "文件行提取完成!"),
        Ignored(32782, "Sieveron", "Fun_Sieveron", S::PathVoid),
        Tested(32783, "Belvamo", "Fun_Belvamo", S::PathBool, "文件区域提取完成!"),
        Ignored(32784, "Sieveron", "Fun_MutiNeed", S::PathVoid),
        Tested(32785, "Boxanne", "Fun_Boxanne", S::PathBool, "成功生成截线文件!"),
        Tested(32786, "Normilde", "Fun_Normilde", S::PathBool, "标准提取文件完成!"),
        Ignored(32863, "Tranchet", "Fun_Tranchet", S::PathBool),
        Ignored(32857, "Sieveron", "Fun_BatchNeed", S::Void),
        Ignored(32864, "Sieveron", "Fun_NeedTag", S::Void),
        // 编辑 > 行操作. Fun_AntiOrder asks for its input itself; it is given
        // the path all the same and declared with the path shape.
        Tested(32791, "Glaverin", "Fun_Smooth", S::PathBool, "文件平滑完成!"),
        Tested(32812, "Tollivar", "Fun_AntiOrder", S::PathBool, "反序处理完成!"),
        Ignored(32860, "Tollivar", "Fun_Delay", S::Void),
        Tested(32821, "Tollivar", "Fun_DegToRad", S::PathBool, "度弧转化完成!"),
        Tested(32813, "Tollivar", "Fun_Drift", S::PathBool, "漂移校正完成!"),
        Tested(32838, "Tollivar", "Fun_Random", S::PathBool, "随机排序完成!"),
        Tested(32839, "Tollivar", "Fun_Ascend", S::PathBool, "递增排序完成!"),
        Tested(32840, "Tollivar", "Fun_Ascend2D", S::PathBool, "二维递增排序完成!"),
        Tested(32815, "Tollivar", "Fun_SegmentCut", S::PathBool, "线段切割完成!"),
        Tested(32814, "Tollivar", "Fun_SegmentCutJoin", S::PathBool, "线段切割合并完成!"),
        // 编辑 > 列操作
        Tested(32787, "Pillaro", "Fun_Pillaro", S::PathBool, "文件列提取完成!"),
        Tested(32788, "Swapford", "Fun_Swapford", S::PathBool, "文件列交换完成!"),
        Tested(32789, "Sortwin", "Fun_Sortwin", S::PathBool, "列重组完成!"),
        Tested(32790, "Annexil", "Fun_Annexil", S::PathBool, "列添加完成!"),
        Tested(32831, "Cumbrel", "Fun_Cumbrel", S::PathBool, "递归添加列完成!"),
        // 编辑 > 微分, 积分, 滤波
        Tested(32793, "Kestrum", "Fun_Different", S::PathBool, "微分处理完成!"),
        Tested(32807, "Kestrum", "Fun_DiffLonLat", S::PathBool, "经纬微分处理完成!"),
        Tested(32834, "Kestrum", "Fun_DiffPeriod", S::PathBool, "周期微分处理完成!"),
        Tested(32851, "Kestrum", "Fun_DiffStep", S::PathBool, "变步微分处理完成!"),
        Tested(32836, "Summerel", "Fun_Integral", S::PathBool, "积分处理完成!"),
        Tested(32837, "Summerel", "Fun_IntegLonLat", S::PathBool, "经纬积分完成!"),
        Tested(32794, "Wendrix", "Fun_Filter", S::PathBool, "滤波处理完成!"),
        Tested(32847, "Wendrix", "Fun_MeanFilter", S::PathBool, "滤波处理完成!"),
        Tested(32850, "Wendrix", "Fun_FileFilter", S::PathBool, "滤波处理完成!"),
        // 查看
        Kept(Ignored(32795, "Lumaret", "Fun_Lumaret", S::PathBool)),
        Kept(FromOpenDialog(Ignored(32873, "Lumaret", "Fun_Lumaret", S::PathBool))),
        Kept(Ignored(32830, "Folioma", "Fun_Folioma", S::Bool)),
        Kept(Ignored(32841, "Scovel", "Fun_NewView", S::Void)),
        // 计算
        Kept(Ignored(32835, "Abaquin", "Fun_Funtion", S::PathVoid)),
        Ignored(32796, "Abaquin", "Fun_Mileage", S::PathBool),
        Ignored(32811, "Abaquin", "Fun_LsmEst", S::PathBool),
        Ignored(32846, "Abaquin", "Fun_Markov", S::PathBool),
        Ignored(32829, "Abaquin", "Fun_Lose", S::PathBool),
        Ignored(32824, "Abaquin", "Fun_Statistic", S::Bool),
        Ignored(32858, "Abaquin", "Fun_NeedStatistic", S::Void),
        // 转化
        Tested(32798, "Varnesk", "Fun_UTCtoHMS", S::PathBool, "UTC-->HMS转化完成!"),
        Tested(32799, "Varnesk", "Fun_HMStoUTC", S::PathBool, "HMS-->UTC转化完成!"),
        Tested(32823, "Varnesk", "Fun_UTCtoGPS", S::PathBool, "UTC-->GPS转化完成!"),
        Tested(32797, "Varnesk", "Fun_GPStoUTC", S::PathBool, "GPS-->UTC转化完成!"),
        Tested(32822, "Varnesk", "Fun_UTCtoYearDay", S::PathBool, "UTC-->当年天完成!"),
        Tested(32806, "Varnesk", "Fun_YearDaytoUTC", S::PathBool, "当年天-->UTC完成!"),
        Tested(32800, "Varnesk", "Fun_DtoDMS", S::PathBool, "度-->度分秒转化完成!"),
        Tested(32801, "Varnesk", "Fun_DMStoD", S::PathBool, "度分秒-->度转化完成!"),
        Tested(32802, "Varnesk", "Fun_Normalize", S::PathBool, "正交转化完成!"),
        Tested(32849, "Varnesk", "Fun_Orthogo", S::PathBool, "正交转化完成!"),
        Tested(32803, "Varnesk", "Fun_Guess", S::PathBool, "高斯转化完成!"),
        Tested(32825, "Varnesk", "Fun_Period", S::PathBool, "周期转化完成!"),
        // 操作
        Tested(32792, "Jessamond", "Fun_Break", S::Bool, "文件分割完成!"),
        Tested(32779, "Jessamond", "Fun_JoinRow", S::Bool, "文件合并行完成!"),
        Tested(32820, "Jessamond", "Fun_JoinCol", S::Bool, "文件合并列完成!"),
        Tested(32844, "Jessamond", "Fun_OperCol", S::Bool, "文件操作列完成!"),
        Ignored(32859, "Jessamond", "Fun_OperColEx", S::Void),
        Ignored(32780, "Tandril", "Fun_Synchro", S::Void),
        Tested(32845, "Cobbrin", "Fun_Sample", S::Bool, "产生随机样本完成!"),
        Ignored(32856, "Jessamond", "Fun_ExtractTflag", S::Void),
        // 工具
        Ignored(32805, "Cobbrin", "Fun_ClosestDlg", S::Bool),
        Kept(Ignored(32810, "Gristane", "Fun_RepeatLevel", S::Bool)),
        Kept(Ignored(32808, "Gristane", "Fun_CompareLevel", S::Bool)),
        Kept(Ignored(32842, "Gristane", "Fun_Surface", S::Bool)),
        Kept(Ignored(32843, "Gristane", "Fun_Contour", S::Bool)),
        Kept(Ignored(32848, "Gristane", "Fun_Scatter", S::Bool)),
        Kept(Ignored(32809, "Gristane", "Fun_Gridding", S::Bool)),
        // 通用, 助手, Excel
        Kept(WithFailure(UnderMenuItem(Ignored(32861, "Brackwell", "Fun_CreateMenu", S::ToolboxMenu), 7),
                         "Load Brackwell.dll Failed!")),
        Kept(WithFailure(Ignored(32865, "Parlock", "CreateCheck", S::Void), "Load Parlock.dll Failed!")),
        Kept(WithFailure(Ignored(32866, "Quesmer", "DllUser", S::Void), "Not Find Quesmer!")),
        Kept(WithFailure(UnderMenuItem(Ignored(32869, "Ledrow", "Fun_CreateMenu", S::SheetMenu), 10),
                         "Load Ledrow.dll Failed!")),
    };
    return table;
}

// Searches from the front and stops at the first match, so a second row with the same id would
// never be found. For 32776 it returns the row of Fun_Check.
const CommandRow* FindCommandRow(int id) {
    // The loop variable must stay a reference: the address returned is that of the element in the
    // static table, while the address of a copy would dangle.
    for (const CommandRow& row : CommandTable())
        if (row.id == id) return &row;
    // An ordinary outcome, not an error: 32852, for instance, is in the menu but has no row.
    // Callers must test for null before they use the row.
    return nullptr;
}

}  // namespace tess::host
