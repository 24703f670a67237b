// The export of 地理信息图 ▓: its page from the kept values, kept again after OK.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/file_contour.h"

using namespace brackwell;

// The function try block covers the whole body, so an exception ends in reportThrown and does not
// leave through the C export.
TESS_C_EXPORT void Fun_FileContour(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    // Pages is told to keep nothing; the values are written back by hand below, once the page is
    // accepted.
    Pages pages("Fun_FileContour", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_FileContour");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 图类型 1:等值线图 2:位置标记图 3:三维曲面图 4:平面染色图\n"))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), " 规范性 1:规范型 2:非规范\n"))
        .row(4, plotColumnRow("X", kept.get("Com4", "")))
        .row(5, plotColumnRow("Y", kept.get("Com5", "")))
        .row(6, plotColumnRow("V", kept.get("Com6", "")))
        .row(7, plotNumberRow("X偏值", kept.get("Com7", "0.0"), " 0.0"))
        .row(8, plotNumberRow("Y偏值", kept.get("Com8", "0.0"), " 0.0"))
        .note("\n2:3:2");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    // The fourth character of the key is the page row: "Com4" gives '4' - '0' = 4. This holds for
    // one-digit rows only.
    for (const char* key : {"Com2", "Com3", "Com4", "Com5", "Com6"}) kept.keepNumber(key, page.integer(key[3] - '0'));
    kept.keep("Com7", page.text(7));
    kept.keep("Com8", page.text(8));

    FileContourParams p;
    p.path = page.path();
    p.kind = static_cast<int>(page.integer(2));
    // Only choice 2 asks for gridding; for position marks drawFileContour ignores it.
    p.scattered = page.integer(3) == 2;
    p.x = page.column(4);
    p.y = page.column(5);
    p.v = page.column(6);
    p.dx = page.real(7);
    p.dy = page.real(8);
    drawFileContour(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}
