/*
 * Colours the rows of a data file by one of their columns and adds them to the chart as cells or
 * as point marks. A command handler asks for the settings on a page, binds the reader and passes
 * both to drawColourMap. That function reads the file twice, because a row's colour depends on the
 * range of the whole file: the first pass finds the lowest and highest value and counts the rows,
 * the second adds the figures. One ReadWatch spans both passes, and a loss it reports makes the
 * result false.
 */
#include "chart/window/colour_maps.h"

#include <algorithm>
#include <functional>

#include "chart/figure_dlg.h"
#include "libs/common/library.h"
#include "libs/common/number.h"

namespace chart {

namespace {

// a / b, and 0 where every value equals the reference: then there is no
// range to place v in.
double ratio(double a, double b) { return a == 0 && b == 0 ? 0 : a / b; }

// The fraction is dropped, not rounded, so 127.5 gives 127. The clamp keeps a channel within its
// eight bits, or rgb would shift it into its neighbour.
int component(double c) { return std::clamp(static_cast<int>(c), 0, 255); }

// Red lies in the lowest byte and blue in the third: 255, 255, 0 gives 0x00FFFF.
Colour rgb(double r, double g, double b) {
    return static_cast<Colour>(component(r) | component(g) << 8 | component(b) << 16);
}

void forEachRow(IDataReader& r, const ColourMapSettings& p, const std::function<void(double, double, double)>& row) {
    forEachDataRow(r, false, [&] { row(tess::toDouble(r.GetField(p.x)), tess::toDouble(r.GetField(p.y)), tess::toDouble(r.GetField(p.v))); });
}

int addMap(ChartWidget& c, const char* title) {
    const int s = c.addSeries(figure::kMap);
    c.setSeriesTitle(s, title);
    SeriesStyle style = c.seriesStyle(s);
    style.outlineVisible = false;  // cells meet without borders
    c.setSeriesStyle(s, style);
    return s;
}

void runColourMap(CFigureDlg& window, bool layered) {
    WindowFeedback feedback(window);
    WindowPage page;
    // The row indexes used here are the ones read back once the page is accepted, so the two lists
    // must change together. The gradient leaves row 2 unset, since its colours do not use the
    // threshold.
    page.rows[0] = "";
    page.rows[1] = "1 作图模式 1:封闭区域型 2:标记型\n";
    if (layered) page.rows[2] = "1 分层阈值 0.0";
    page.rows[4] = "-1 X 1";
    page.rows[5] = "-1 Y 2";
    page.rows[6] = "-1 V 3";
    page.rows[7] = "1 dX 0.5";
    page.rows[8] = "1 dY 0.5";
    page.rows[9] = "2 dXdY系数 1.0 0.016667=1/60\r130";
    page.note = layered ? "注:以阈值分层渲染,高值区黄->红,低值区白->蓝.封闭区域型-适用于小数据集;标记型-稍大数据集,作图后需要作调整.\n1:7:2;1:8:2;1:9:2"
                        : "注:渐变染色图,低值->中值->高值(蓝->黄->红).封闭区域型-适用于小数据集;标记型-稍大数据集,作图后需要作调整.\n1:7:2;1:8:2;1:9:2";
    if (!askWindowPage(page, feedback) || !window.chart()) return;
    ColourMapSettings p;
    p.path = page.rows[0].value_or("");
    p.layered = layered;
    // Mode 2 draws marks; another number draws cells.
    p.marks = page.integer(1) == 2;
    p.threshold = page.real(2);
    p.x = static_cast<int>(page.integer(4));
    p.y = static_cast<int>(page.integer(5));
    p.v = static_cast<int>(page.integer(6));
    const double factor = page.real(9);
    // dX and dY reach from the centre to the edge. With 0.5 and a factor of 1.0 a cell is one unit
    // wide; with 0.016667 it is 1/60.
    p.halfWidth = page.real(7) * factor;
    p.halfHeight = page.real(8) * factor;
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create) {
        feedback.reportFailure(kPenwoldMissingText);
        return;
    }
    FileAdditions added(window);
    drawColourMap(p, window, penwold, feedback);
    added.whole();
}

}  // namespace

// Both branches give a ratio from 0 at the threshold to 1 at the far end of the range; below t
// both differences are negative, so the signs cancel. With t 0 and a range of -10 to 10, v = 5
// gives (255, 127, 0) and v = -5 gives (127, 127, 255).
Colour layeredColour(double v, double t, double lowest, double highest) {
    if (v >= t) return rgb(255, 255 - 255 * ratio(v - t, highest - t), 0);
    const double r = ratio(v - t, lowest - t);
    return rgb(255 - 255 * r, 255 - 255 * r, 255);
}

// Blue falls as red and green rise, so the lower half passes through grey: for a range of 0 to 10,
// v = 2.5 gives (127, 127, 127). Where the values are all equal, v is the middle itself and comes
// out yellow.
Colour gradientColour(double v, double lowest, double highest) {
    const double mid = (lowest + highest) / 2;
    if (v >= mid) return rgb(255, 255 - 255 * ratio(v - mid, highest - mid), 0);
    const double r = ratio(v - mid, lowest - mid);
    return rgb(255 - 255 * r, 255 - 255 * r, 255 * r);
}

int colourMarkStyle(int64_t rows) { return rows > 100000 ? Marker::SmallDot : Marker::Rectangle; }

bool drawColourMap(const ColourMapSettings& p, CFigureDlg& window, const PenwoldBinding& penwold, tess::Feedback& feedback) {
    ChartWidget* c = window.chart();
    ReaderHolder<IDataReader> r(penwold.create ? penwold.create() : nullptr);
    if (!c || !r || !r->Open(p.path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return false;
    }
    const tess::ReadWatch watch;
    // The start values lie outside ordinary data, so the first row replaces both. A file without
    // rows leaves them as they are, and then no colour is asked for.
    double lowest = 1e100, highest = -1e100;
    int64_t rows = 0;
    forEachRow(*r.get(), p, [&](double, double, double v) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        ++rows;
    });
    // A loss in the first pass returns before the title or a series has changed.
    if (readLost(watch, feedback)) return false;
    window.SetTitle("平面图(Lon-Lat)");
    // The range is captured by reference and must be complete before the first call.
    auto colour = [&](double v) { return p.layered ? layeredColour(v, p.threshold, lowest, highest) : gradientColour(v, lowest, highest); };

    if (p.marks) {
        const int s = c->addSeries(figure::kPoint);
        c->setSeriesTitle(s, p.layered ? "等高图" : "渐变图");
        SeriesStyle style = c->seriesStyle(s);
        style.colourEach = true;
        style.markerStyle = colourMarkStyle(rows);
        c->setSeriesStyle(s, style);
        forEachRow(*r.get(), p, [&](double x, double y, double v) { c->addPoint(s, x, y, "", colour(v)); });
        return !readLost(watch, feedback);
    }
    // The gradient has one series, and low is then the same index as high. The layered map has
    // two, so the cells on either side of the threshold can be handled apart.
    const int high = addMap(*c, p.layered ? "等高图High" : "渐变图");
    const int low = p.layered ? addMap(*c, "等高图Low") : high;
    const double dx = p.halfWidth, dy = p.halfHeight;
    forEachRow(*r.get(), p, [&](double x, double y, double v) {
        // A value equal to the threshold goes to the high series, in step with the >= in
        // layeredColour.
        const int s = !p.layered || v >= p.threshold ? high : low;
        const int shape = c->addShape(s);
        c->setShapeColour(s, shape, colour(v));
        c->addShapePoint(s, shape, x - dx, y - dy);
        c->addShapePoint(s, shape, x + dx, y - dy);
        c->addShapePoint(s, shape, x + dx, y + dy);
        c->addShapePoint(s, shape, x - dx, y + dy);
    });
    return !readLost(watch, feedback);
}

void OnLayeredRendering(CFigureDlg& window) { runColourMap(window, true); }
void OnGradientMap(CFigureDlg& window) { runColourMap(window, false); }

}  // namespace chart
