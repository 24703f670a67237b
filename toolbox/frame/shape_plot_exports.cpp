// The exports of 矩形框图, 直线测线图 and 圆周图: their pages built from the
// values each kept, the values kept again after OK, then the drawing.
#include <string>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/frame/shape_plots.h"

namespace brackwell {
namespace {

// Row 7 gives "Com7".
std::string comKey(int row) { return "Com" + std::to_string(row); }

// Keeps rows from..to, each under its row's key, as "%ld" of its number.
void keepNumbers(const PlotSettings& kept, const Page& page, int from, int to) {
    // The temporary key string lives until the end of the full call, so its c_str() stays valid
    // while keepNumber runs.
    for (int k = from; k <= to; ++k) kept.keepNumber(comKey(k).c_str(), page.integer(k));
}

// The file row and rows 2 to 9 shared by 矩形框图 and 直线测线图: two points
// and a name, then row 7 of each plot's own, whole and labels.
Page twoPointPage(const PlotSettings& kept, const char* row7Rest, const char* row7Default, const char* note) {
    Page page;
    // Each key carries its row's number, which lets keepNumbers write rows 2 to 9 back under the
    // keys read here. The defaults expect the name in column 1, the first point in columns 2 and 3
    // and the second in 4 and 5. With nothing kept, row 8 starts "2 作为整体", which preselects No.
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotColumnRow("X1", kept.get("Com2", "2")))
        .row(3, plotColumnRow("Y1", kept.get("Com3", "3")))
        .row(4, plotColumnRow("线名", kept.get("Com4", "1")))
        .row(5, plotColumnRow("X2", kept.get("Com5", "4")))
        .row(6, plotColumnRow("Y2", kept.get("Com6", "5")))
        .row(7, plotChoiceRow(kept.get("Com7", row7Default), row7Rest))
        .row(8, plotChoiceRow(kept.get("Com8", "2"), " 作为整体 1:Yes 2:No\n"))
        .row(9, plotChoiceRow(kept.get("Com9", "2"), " 加标注 1:Yes 2:No\n"))
        .note(note);
    return page;
}

// Asks the page; on OK keeps its values and fills what both plots share.
template <typename Params>
bool askTwoPoints(Pages& pages, const PlotSettings& kept, Page& page, Params& p) {
    // Cancel returns before anything is stored, so both the kept values and p stay as they were.
    if (!pages.ask(page)) return false;
    kept.keep("Path", page.path());
    // Row 7 is kept here with the others but not put into p, because its meaning differs between
    // the two plots; each export reads it after this call.
    keepNumbers(kept, page, 2, 9);
    p.path = page.path();
    p.x1 = static_cast<int>(page.integer(2));
    p.y1 = static_cast<int>(page.integer(3));
    p.nameColumn = static_cast<int>(page.integer(4));
    p.x2 = static_cast<int>(page.integer(5));
    p.y2 = static_cast<int>(page.integer(6));
    // Exactly 1 means Yes; any other number counts as No.
    p.whole = page.integer(8) == 1;
    p.labels = page.integer(9) == 1;
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_FileFrame(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    // Pages is told to keep nothing because PlotSettings stores the values under the plot's own
    // keys.
    Pages pages("Fun_FileFrame", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_FileFrame");
    Page page = twoPointPage(kept, " 曲线类型 1:边框线 2:区域着色(无边) 3:区域着色(带边)\n150", "1",
                             "注:以文件每行的两点为对角作矩形框");
    FileFrameParams p;
    if (!askTwoPoints(pages, kept, page, p)) return;
    p.type = static_cast<int>(page.integer(7));
    drawFileFrame(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_StraightLine(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_StraightLine", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_StraightLine");
    // Row 7 is a Yes/No choice here, with No as its default, where the frame plot offers three
    // curve types.
    Page page = twoPointPage(kept, " 边界图  1:Yes 2:No\n", "2", "注:以文件每行两点作线段,Y取常值可作一维(数轴)线段.");
    StraightLineParams p;
    if (!askTwoPoints(pages, kept, page, p)) return;
    p.border = page.integer(7) == 1;
    drawStraightLine(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}

// Asks two pages in a row and draws only after OK on both. The first page's values are stored
// before the second is shown, so a Cancel there still leaves them for the next run.
TESS_C_EXPORT void Fun_CircleFig(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CircleFig", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_CircleFig");
    Page first;
    first.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 坐标参数 1:直角 2:球面-度 3:球面-弧度\n"))
        .row(4, plotChoiceRow(kept.get("Com4", "2"), " 作为整体 1:Yes 2:No\n"))
        .row(5, plotChoiceRow(kept.get("Com5", "2"), " 图标 1:Yes 2:No\n"))
        .row(6, plotColumnRow("图名", kept.get("Com6", "1")))
        .row(7, plotColumnRow("X0", kept.get("Com7", "2")))
        .row(8, plotColumnRow("Y0", kept.get("Com8", "3")))
        .row(9, plotColumnRow("Re", kept.get("Com9", "4")))
        .note("点击\"确定\"进入下一步\n4 5:6:2:1;5 4:6:1:1");
    if (!pages.ask(first)) return;
    kept.keep("Path", first.path());
    // The page has no row 3, so row 2 is kept singly and the range starts at 4.
    kept.keepNumber("Com2", first.integer(2));
    keepNumbers(kept, first, 4, 9);

    Page second;
    // Rows 4 and 5 of this page use Com24 and Com25, since Com4 and Com5 already belong to the
    // first page. A kept 6 gives "1 圆等分数 6 360 4 6": the kept value comes first and is
    // preselected, the suggestions follow.
    second.row(4, plotNumberRow("圆等分数", kept.get("Com24", "360"), " 360 4 6"))
        .row(5, plotNumberRow("逆转角-o", kept.get("Com25", "0.0"), " 0.0 45.0 90.0"))
        .note("注:取适当圆等分数可做正多边形,逆转角表示逆时针旋转角度.");
    if (!pages.ask(second)) return;
    kept.keepNumber("Com24", second.integer(4));
    // Kept as text, because keepNumber writes whole numbers and an angle such as 22.5 would lose
    // its fraction. The drawing takes the same row as a real number.
    kept.keep("Com25", second.text(5));

    CircleFigParams p;
    p.path = first.path();
    p.coordinates = static_cast<int>(first.integer(2));
    p.whole = first.integer(4) == 1;
    p.labels = first.integer(5) == 1;
    p.nameColumn = static_cast<int>(first.integer(6));
    p.x0 = static_cast<int>(first.integer(7));
    p.y0 = static_cast<int>(first.integer(8));
    p.radius = static_cast<int>(first.integer(9));
    p.divisions = second.integer(4);
    p.rotation = second.real(5);
    drawCircleFig(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}
