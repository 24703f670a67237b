// The export of 跨文件统计: its page built from and kept in its own keys, the
// conditions over the configuration file, the page of the position error,
// then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/merge_static.h"
#include "toolbox/frame/plot_frame.h"

using namespace brackwell;

namespace {

constexpr char kMergeStaticNote[] =
    "\r文件集列,文件名(全路径)不能含有空格符.\r行条件,进行行条件筛选.\r结果条件,进行物理量结果筛选,考虑增益后."
    "\r物理名称,该节物理量名称,以每节第一行对应列为准."
    "\r表达式如\"X3/G3-M3+F2\",以\"F\"表示首行,以\"M\"表示该列均值,以\"G\"表跨度,FMG的计算忽略条件设置."
    "\r点击\"确定\"下一步,定位参数设置.\r点击\"确定\"下一步,行条件设置.\r点击\"确定\"下一步,结果条件设置."
    "\n5:6:3\n\n1 * 1;2 1 2;3 1 3;4 * 4;5 1 5\n2 1 7;3 1 8;5 3 6";

}  // namespace

// Asks for the main page, then the conditions, then the position columns if the kind needs them,
// and hands the filled MergeStaticParams to runMergeStatic. Leaving one of these steps returns
// before the core has run. The function-level try keeps exceptions from crossing the C interface.
TESS_C_EXPORT void Fun_MergeStatic() try {
    plat::MessageBoxFeedback feedback;
    // The values live under keys of the operation's own, not Quesmer's.
    Pages pages("Fun_MergeStatic", feedback, Pages::Keep::Nothing);
    // The key ComN belongs to row N of the page, and the second argument of get is the value shown
    // when nothing is stored. Both conditions therefore start as 2, which is off.
    const PlotSettings keys("Fun_MergeStatic");
    Page page;
    page.file("4 配置文件 " + keys.get("Path", ""))
        .row(1, plotColumnRow("文件名列", keys.get("Com1", "")))
        .row(2, plotChoiceRow(keys.get("Com2", "2"), " 行条件 1:是 2:否\n"))
        .row(3, plotChoiceRow(keys.get("Com3", "2"), " 结果条件 1:是 2:否\n"))
        .row(4, plotColumnRow("物理名称", keys.get("Com4", "")))
        .row(5, plotChoiceRow(keys.get("Com5", "1"), " 物理量 1:表达式 2:列号 3:定位误差\n"))
        .row(6, plotColumnRow("所在列号", keys.get("Com6", "")))
        .row(7, plotNumberRow("结果增益", keys.get("Com7", "1.0"),
                              " 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) "
                              "6378137.0(弧->m)\r180"))
        .row(8, plotNumberRow("小数位", keys.get("Com8", "3"), " 3 4 6"))
        .note(kMergeStaticNote);
    if (!pages.ask(page)) return;
    MergeStaticParams p;
    p.configPath = page.path();
    p.fileColumn = page.column(1);
    // Only 1 switches a condition on; other numbers count as off.
    const bool rowOn = page.integer(2) == 1, valueOn = page.integer(3) == 1;
    p.nameColumn = page.column(4);
    const int64_t kind = page.integer(5);
    // A number other than 2 or 3 falls back to the expression, while the number as entered is what
    // gets stored under Com5.
    p.kind = kind == 2 ? MergeQuantity::Column : kind == 3 ? MergeQuantity::PositionError : MergeQuantity::Expression;
    p.quantityColumn = page.column(6);
    p.gain = page.real(7);
    p.decimals = page.integer(8);
    // Stored before the later pages are asked, so the entries are remembered even if the user
    // stops at one of those.
    keys.keep("Path", p.configPath);
    keys.keepNumber("Com1", p.fileColumn);
    keys.keepNumber("Com2", page.integer(2));
    keys.keepNumber("Com3", page.integer(3));
    keys.keepNumber("Com4", p.nameColumn);
    keys.keepNumber("Com5", kind);
    keys.keepNumber("Com6", p.quantityColumn);
    // Kept as the text that was typed, so the gain comes back in the same form and not as a
    // reformatted number.
    keys.keep("Com7", page.text(7));
    keys.keepNumber("Com8", p.decimals);

    Operation chooser("Fun_MergeStatic", feedback);
    // The configuration's column line is what the condition pages offer, since the conditions are
    // set over configuration columns and not over data columns.
    SourceColumns config;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, p.configPath, false, config)) return;
    RowCondition condition;
    if (!askConditions(chooser, rowOn, valueOn, config.columnLine, p.meets, p.accepts, &condition)) return;
    if (rowOn) {
        // The condition names configuration columns; each line moves it.
        p.conditionColumns = condition.target();
        p.retarget = [condition](const ConditionTarget& t) { condition.retarget(t); };
    }
    // These four columns belong to the configuration file. With X1 in column 3, a line whose third
    // field holds 7 takes X1 from data column 7. Nothing from this page is stored, so it opens
    // with 3, 4, 5 and 6 each time.
    if (p.kind == MergeQuantity::PositionError) {
        Page second;
        second.file("-3 配置文件 " + p.configPath)
            .row(2, kThreeModeRow)
            .row(4, kErrorModeRow)
            .row(5, "-1 X1列号 3")
            .row(6, "-1 Y1列号 4")
            .row(8, "-1 X2列号 5")
            .row(9, "-1 Y2列号 6")
            .note("注:P2-P1的定位误差,X1Y1X2Y2为列号.\n4:5:2;4:6:2");
        if (!pages.ask(second)) return;
        // The numbers passed here are the row numbers given when the page was built, gaps
        // included; renumbering a row means changing its reader as well.
        p.mode = coordinateModeOf(ModeRow::ThreeModes, second.integer(2));
        p.errorMode = errorModeOf(second.integer(4));
        p.x1Column = second.column(5);
        p.y1Column = second.column(6);
        p.x2Column = second.column(8);
        p.y2Column = second.column(9);
    }
    // On failure runMergeStatic has already reported through the same feedback, so no second
    // message is shown.
    if (runMergeStatic(p, feedback)) plat::MessageBox(kMergeStaticDoneText);
} catch (...) {
    tess::reportThrown();
}
