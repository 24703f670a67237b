// The exports of 文件测线图 and 地理极坐标图: their pages built from the values
// each kept, the values kept again after OK, then the drawing.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/track_plots.h"

using namespace brackwell;

namespace {

// Shared by both pages. The chosen number goes on unchanged as the type of the params, so the
// numbering here has to match what the drawing takes.
constexpr char kCurveTypes[] = " 曲线类型 1:连线图 2:点图 3:连线+点图 4:连线封闭 5:连线封闭+点图 6:封闭域着色\n";

}  // namespace

// The digit in a kept key is the page row it belongs to: Com4 fills row 4 and is read back from
// row 4. Renumbering a row means changing its key, the loops below and the params together.
TESS_C_EXPORT void Fun_FileLine(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FileLine", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_FileLine");
    Page page;
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), std::string(kCurveTypes) + "150"))
        .row(3, plotChoiceRow(kept.get("Com3", "1"), " 坐标参数 1:原始不变 2:弧度->度 3:度->弧度\n"))
        .row(4, plotColumnRow("X", kept.get("Com4", "")))
        .row(5, plotNumberRow("X偏移", kept.get("Com5", "0.0")))
        .row(6, plotChoiceRow(kept.get("Com6", "2"), " 智能稀疏 1:是 2:否\n"))
        .row(7, plotColumnRow("Y", kept.get("Com7", "")))
        .row(8, plotNumberRow("Y偏移", kept.get("Com8", "0.0")))
        .row(9, plotNumberRow("个数上限", kept.get("Com9", "3600"), " 3600 86400"))
        .note("注:XY先加偏移，再坐标转换\n6:9:2");
    // A page left without OK returns here, so the values kept earlier stay as they were and
    // nothing is drawn.
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    // key[3] is the digit after "Com", so "Com7" reads row 7. This works for one digit only:
    // "Com10" would read row 1.
    for (const char* key : {"Com2", "Com3", "Com4", "Com6", "Com7", "Com9"})
        kept.keepNumber(key, page.integer(key[3] - '0'));
    // The offsets are kept as page text, since an integer would lose the fraction of an offset
    // such as 0.5.
    kept.keep("Com5", page.text(5));
    kept.keep("Com8", page.text(8));

    FileLineParams p;
    p.path = page.path();
    p.type = static_cast<int>(page.integer(2));
    p.conversion = static_cast<int>(page.integer(3));
    p.x = page.column(4);
    p.dx = page.real(5);
    // Only choice 1 thins; with the default 2 every row is drawn and the limit has no effect.
    p.thin = page.integer(6) == 1;
    p.y = page.column(7);
    p.dy = page.real(8);
    p.limit = page.integer(9);
    drawFileLine(p, graph, feedback);
} catch (...) {
    // The function try block covers the whole body, so an exception from the page or the drawing
    // is reported here instead of leaving the C export.
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_PolarGeo(IFigure* graph) try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_PolarGeo", feedback, Pages::Keep::Nothing);
    const PlotSettings kept("Fun_PolarGeo");
    Page page;
    // Row 7 is not used, and so there is no Com7: the keys still follow the row numbers.
    page.file(plotFileRow(kept.get("Path", "")))
        .row(2, plotChoiceRow(kept.get("Com2", "1"), " 视图 1:顶视图 2:底视图\n"))
        .row(3, plotNumberRow("零经方位", kept.get("Com3", "180.0"), " 0.0  180.0"))
        .row(4, plotChoiceRow(kept.get("Com4", "1"), kCurveTypes))
        .row(5, plotColumnRow("Lon(o)", kept.get("Com5", "")))
        .row(6, plotNumberRow("Lon偏移", kept.get("Com6", "0.0"), " 0.0"))
        .row(8, plotColumnRow("Lat(o)", kept.get("Com8", "")))
        .row(9, plotNumberRow("Lat偏移", kept.get("Com9", "0.0"), " 0.0"))
        .note("注:适于在已有极坐标框架基础上作图,否则坐标轴标度可能不准确.");
    if (!pages.ask(page)) return;
    kept.keep("Path", page.path());
    for (const char* key : {"Com2", "Com4", "Com5", "Com8"}) kept.keepNumber(key, page.integer(key[3] - '0'));
    // The azimuth and the two offsets may have fractions, so they are kept as text, unlike the
    // choices and columns above.
    for (const char* key : {"Com3", "Com6", "Com9"}) kept.keep(key, page.text(key[3] - '0'));

    PolarGeoParams p;
    p.path = page.path();
    p.fromBelow = page.integer(2) == 2;
    p.azimuth = page.real(3);
    p.type = static_cast<int>(page.integer(4));
    p.lon = page.column(5);
    p.dlon = page.real(6);
    p.lat = page.column(8);
    p.dlat = page.real(9);
    drawPolarGeo(p, graph, feedback);
} catch (...) {
    tess::reportThrown();
}
