// The exports of 位置误差图, 方差范围图, 数据分布图, 里程变化图, 梯度(微分)图 and
// 文件边界框: their pages built from the values each kept, the values kept
// again after OK, then the drawing.
#include <initializer_list>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curves.h"
#include "toolbox/plots/section_plots.h"

using namespace brackwell;

namespace {

// Keeps "%ld" of every row named ("Com2" is row 2).
void keepNumbers(const PlotSettings& kept, const Page& page, std::initializer_list<const char*> keys) {
    // Only the fourth character is read, so keys need a one-digit row: "Com21" would pick row 2.
    // The second page of Fun_PosError therefore keeps its values one by one.
    for (const char* key : keys) kept.keepNumber(key, page.integer(key[3] - '0'));
}
// For rows whose value may have a fraction, such as 0.01666667, which a whole number could not
// hold. The same one-digit rule applies to the keys.
void keepTexts(const PlotSettings& kept, const Page& page, std::initializer_list<const char*> keys) {
    for (const char* key : keys) kept.keep(key, page.text(key[3] - '0'));
}

}  // namespace

// Asks two pages and draws only after both are confirmed. The first page's values are kept before
// the second is shown, so cancelling the second still leaves them stored.
TESS_C_EXPORT void Fun_PosError(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_PosError", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_PosError");
    Page first;
    // Row numbers double as key numbers: row 8 is stored as "Com8" and read back below as
    // column(8). Moving a row means changing its key, the keep list and the parameter read
    // together.
    first.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(3, plotColumnRow("X轴", kept.get("Com3", "")))
        .row(4, plotChoiceRow(kept.get("Com4", "1"), kCurveErrorModeText))
        .row(5, plotColumnRow("X1", kept.get("Com5", "")))
        .row(6, plotColumnRow("Y1", kept.get("Com6", "")))
        .row(8, plotColumnRow("X2", kept.get("Com8", "")))
        .row(9, plotColumnRow("Y2", kept.get("Com9", "")))
        .note("注:P2-P1的定位误差,点击\"确定\"进入下一步\n4:5:2;4:6:2");
    if (!pages.ask(first)) return;
    kept.keep("Path", first.path());
    keepNumbers(kept, first, {"Com2", "Com3", "Com4", "Com5", "Com6", "Com8", "Com9"});

    Page second(Page::Form::TwoFiles);
    // Rows 1 to 3 of this page use the keys Com21 to Com23, which keeps them apart from Com2 and
    // Com3 of the first page.
    second.row(1, plotChoiceRow(kept.get("Com21", "1"), kCurveModeText))
        .row(2, plotNumberRow("X轴系数", kept.get("Com22", "1.0"), kCurveXFactorList))
        .row(3, plotNumberRow("误差增益", kept.get("Com23", "60.0"),
                              " 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) "
                              "6378137.0(弧->m)\r180"))
        .file2("1 图名 " + kept.get("Path2", "位置误差(-)"));
    if (!pages.ask(second)) return;
    kept.keepNumber("Com21", second.integer(1));
    kept.keep("Com22", second.text(2));
    kept.keep("Com23", second.text(3));
    // The second file row carries the figure name here, not a path.
    kept.keep("Path2", second.path2());

    PosErrorParams p;
    p.path = first.path();
    // Only choice 2 opens a window per section; any other number gives the single chart.
    p.multiFigure = first.integer(2) == 2;
    p.xAxis = first.column(3);
    // With choice 2, drawPosError measures each row from the section's first X2, Y2, and the X1
    // and Y1 columns have no effect.
    p.fromStart = first.integer(4) == 2;
    p.x1 = first.column(5);
    p.y1 = first.column(6);
    p.x2 = first.column(8);
    p.y2 = first.column(9);
    p.kind = static_cast<int>(second.integer(1));
    p.xGain = second.real(2);
    // Multiplies the finished separation: with the default 60.0, a separation of 0.5 is drawn as
    // 30.
    p.errorGain = second.real(3);
    p.figureName = second.path2();
    drawPosError(p, graph, feedback);
} catch (...) {
    // The handler ends every export, so that no exception leaves through the C interface. The
    // function's locals, feedback among them, are already destroyed here, so the report cannot use
    // them.
    tess::reportThrown();
}

// Asks a single page, then draws the values with their mean and a band of k deviations on each
// side.
TESS_C_EXPORT void Fun_StdRange(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_StdRange", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_StdRange");
    Page page(Page::Form::TwoFiles);
    page.file(plotFileRow(kept.get("Path1", "")))
        .row(1, plotChoiceRow(kept.get("Com1", "2"), kFigureModeText))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 值模式 1:原始列 2:表达式\n"))
        .row(3, plotColumnRow("列号", kept.get("Com3", "")))
        .file2("-1 表达式 " + kept.get("Path2", ""))
        .row(5, plotNumberRow("方差倍数", kept.get("Com5", "3.0"), " 3.0 6.0"))
        .note("\n2:3:2;2:7:1");
    if (!pages.ask(page)) return;
    kept.keep("Path1", page.path());
    // The expression is typed in the second file row, so it is stored under Path2 and read back
    // through path2().
    kept.keep("Path2", page.path2());
    keepNumbers(kept, page, {"Com1", "Com2", "Com3"});
    // Kept as text because the multiple may have a fraction.
    kept.keep("Com5", page.text(5));

    StdRangeParams p;
    p.path = page.path();
    p.multiFigure = page.integer(1) == 2;
    // Chooses between the next two sources: with choice 2 the expression is evaluated for each row
    // and the column is ignored, otherwise the column is read and the text is ignored.
    p.expression = page.integer(2) == 2;
    p.column = page.column(3);
    p.text = page.path2();
    // The band lies at mean ± k times the deviation: mean 10, deviation 2 and k = 3 give 4 and 16.
    p.k = page.real(5);
    drawStdRange(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// All three numbered rows hold whole numbers, so keepNumbers stores them together.
TESS_C_EXPORT void Fun_Distribute(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_Distribute", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_Distribute");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(5, plotColumnRow("列号", kept.get("Com5", "")))
        .row(8, plotNumberRow("分组数", kept.get("Com8", "100")))
        .note("");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    keepNumbers(kept, page, {"Com2", "Com5", "Com8"});

    DistributeParams p;
    p.path = page.path();
    p.multiFigure = page.integer(2) == 2;
    p.column = page.column(5);
    // drawDistribute checks this count before it opens a chart. The group width is the value range
    // divided by it: values from 0 to 50 in 100 groups give a width of 0.5.
    p.groups = page.integer(8);
    drawDistribute(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// Sums the distance along the track row by row and draws it against V.
TESS_C_EXPORT void Fun_MileGragh(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MileGragh", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_MileGragh");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), " 坐标参数 1:球面-度 2:球面-弧度 3:直角-度 4:直角-弧度\n"))
        .row(4, plotColumnRow("X", kept.get("Com4", "")))
        .row(5, plotColumnRow("Y", kept.get("Com5", "")))
        .row(6, plotColumnRow("V", kept.get("Com6", "")))
        .row(7, plotNumberRow("里程系数", kept.get("Com7", "1.0"),
                              " 1.0 60.0(nmile=*60) 111.12(Km=*60*1.852) 111120.0(m=*60*1852)\r180"))
        .row(8, plotChoiceRow(kept.get("Com8", "2"), " 里程轴 1:X轴 2:Y轴\n"))
        .note("注:里程先统一为度,再做系数转化.");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    keepNumbers(kept, page, {"Com2", "Com3", "Com4", "Com5", "Com6", "Com8"});
    // Kept apart from the whole-number rows, since a factor such as 111.12 has a fraction.
    kept.keep("Com7", page.text(7));

    MileParams p;
    p.path = page.path();
    p.multiFigure = page.integer(2) == 2;
    p.kind = static_cast<int>(page.integer(3));
    p.x = page.column(4);
    p.y = page.column(5);
    p.v = page.column(6);
    // Applied after the sum has been brought to degrees, whatever the coordinate choice: 2 degrees
    // with factor 60 are drawn as 120.
    p.factor = page.real(7);
    // Tested against 1, so any other number puts the mileage on the Y axis, in line with the
    // default choice 2.
    p.mileageOnY = page.integer(8) != 1;
    drawMileGragh(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// X and Y give the distance between rows, and V is the value differentiated along it.
TESS_C_EXPORT void Fun_GradGragh(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_GradGragh", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_GradGragh");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "2"), kFigureModeText))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), kCurveModeText))
        .row(4, plotColumnRow("X", kept.get("Com4", "")))
        .row(5, plotColumnRow("Y", kept.get("Com5", "")))
        .row(6, plotColumnRow("V", kept.get("Com6", "")))
        .row(7, plotNumberRow("梯度系数", kept.get("Com7", "1.0"), " 1.0 0.01666667=1/60\r150"))
        .row(8, plotChoiceRow(kept.get("Com8", "1"), " X轴 1:序号N 2:里程 3:里程*60 4:X变量 5:Y变量\n"))
        .row(9, plotNumberRow("梯度限值", kept.get("Com9", "1.0e100"), " 1.0e100 100.0"))
        .note("注:首点采用后向微分,尾点采用前向微分,中部采用中值微分.当直角坐标且Y常值时,可实现一维微分图.\r"
              "梯度限值,当梯度超出该值时舍弃该值并以前值代替.\n\n\n9 * 1;6");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    keepNumbers(kept, page, {"Com2", "Com3", "Com4", "Com5", "Com6", "Com8"});
    keepTexts(kept, page, {"Com7", "Com9"});

    GradParams p;
    p.path = page.path();
    p.multiFigure = page.integer(2) == 2;
    p.kind = static_cast<int>(page.integer(3));
    p.x = page.column(4);
    p.y = page.column(5);
    p.v = page.column(6);
    p.factor = page.real(7);
    // Choices 2 to 5 pick mileage, mileage times 60, X or Y; any other number falls back to the
    // point's number within its section.
    p.xAxis = static_cast<int>(page.integer(8));
    // A gradient whose size reaches the limit is drawn as the previous drawn one, or as 0 at a
    // section's first point. With limit 100, gradients 5, 150, 7 appear as 5, 5, 7.
    p.limit = page.real(9);
    drawGradGragh(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// Draws one rectangle per section around its X and Y extremes. There is no figure-mode row,
// because drawFileBorder always uses one chart.
TESS_C_EXPORT void Fun_FileBorder(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileBorder", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_FileBorder");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 是否标注 1:是 2:否\n"))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), " 坐标参数 1:原始不变 2:弧度->度 3:度->弧度\n"))
        .row(4, plotColumnRow("X", kept.get("Com4", "")))
        .row(5, plotNumberRow("X系数", kept.get("Com5", "1.0")))
        .row(6, plotNumberRow("X常数", kept.get("Com6", "0.0")))
        .row(7, plotColumnRow("Y", kept.get("Com7", "")))
        .row(8, plotNumberRow("Y系数", kept.get("Com8", "1.0")))
        .row(9, plotNumberRow("Y常数", kept.get("Com9", "0.0")))
        .note("注:作XY边界的矩形框,XY先进行线性变换,再进行坐标转换");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    keepNumbers(kept, page, {"Com2", "Com3", "Com4", "Com7"});
    keepTexts(kept, page, {"Com5", "Com6", "Com8", "Com9"});

    FileBorderParams p;
    p.path = page.path();
    // Only choice 1 adds the mark series that writes each section's name at the centre of its
    // rectangle.
    p.labels = page.integer(2) == 1;
    p.conversion = static_cast<int>(page.integer(3));
    p.x = page.column(4);
    // Scale and constant are applied to the extremes, not to each row, and the angle conversion
    // follows: an extreme of 10 with factor 2 and constant 1 becomes 21 before conversion. A
    // negative factor swaps the two sides, but the outline still closes.
    p.kx = page.real(5);
    p.bx = page.real(6);
    p.y = page.column(7);
    p.ky = page.real(8);
    p.by = page.real(9);
    drawFileBorder(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}
