/*
 * Draws the rows of a data file over the chart in one of four forms. Each menu handler calls
 * runMarks with its kind; runMarks asks for file and columns, binds the reader library and calls
 * drawMarks, which opens the file and passes the reader to the matching draw function. Those
 * functions share the reader and walk its rows with forEachDataRow, the cross marks twice because
 * their sizes depend on the largest value.
 */
#include "chart/window/file_marks.h"

#include <algorithm>
#include <cmath>

#include "chart/figure_dlg.h"
#include "chart/window/note_bands.h"
#include "libs/common/library.h"
#include "libs/common/number.h"

namespace chart {

namespace {

constexpr Colour kBubbleColour = 0x00FF00;

// Reads from the row the reader stands on, so it belongs inside a forEachDataRow callback.
double field(IDataReader& r, int column) { return tess::toDouble(r.GetField(column)); }

// Hands the series number back so that adding and titling fit in one expression.
int addTitled(CFigureDlg& window, int series, const char* title) {
    window.SetSeriesTitle(series, title);
    return series;
}

void drawFrame(const MarkSettings& p, CFigureDlg& window, ChartWidget& c, IDataReader& r) {
    const int frame = addTitled(window, window.AddSeries(figure::kSurveyLine), "CutLine");
    window.SetSeriesColor(frame, 0xFF0080);
    forEachDataRow(r, false, [&] { window.AddXY(frame, field(r, p.x), field(r, p.y)); });
    // The closing arrow goes in beside the frame, leaving legend and title
    // as they are.
    const int arrow = c.addSeries(figure::kArrow);
    window.SetSeriesTitle(arrow, "MoveLine");
    window.SetSeriesColor(arrow, 0x00E817);
    // Asking for the first and last value needs at least one point. Without rows both series stay,
    // empty.
    if (c.pointCount(frame) == 0) return;  // no ends to join
    // The arrow runs from the last point back to the first: rows (0,0), (4,0), (4,3) give an arrow
    // from (4,3) to (0,0), which closes the frame.
    c.addArrow(arrow, c.lastValue(frame, ValueList::X), c.lastValue(frame, ValueList::Y), c.firstValue(frame, ValueList::X),
               c.firstValue(frame, ValueList::Y), "", 0x00E817);
}

void drawPoints(const MarkSettings& p, CFigureDlg& window, ChartWidget& c, IDataReader& r) {
    const int points = addTitled(window, window.AddPointSeries(Marker::Rectangle, true), "Mark");
    // The third column is taken as text and becomes the point's label; it is not turned into a
    // number.
    forEachDataRow(r, true, [&] { c.addPoint(points, field(r, p.x), field(r, p.y), r.GetField(p.third), kRed); });
}

void drawLine(const MarkSettings& p, CFigureDlg& window, IDataReader& r) {
    const int line = addTitled(window, window.AddSeries(figure::kSurveyLine), "Line");
    window.SetSeriesColor(line, 0xFF0000);
    forEachDataRow(r, true, [&] { window.AddXY(line, field(r, p.x), field(r, p.y)); });
}

void drawCross(const MarkSettings& p, CFigureDlg& window, ChartWidget& c, IDataReader& r) {
    // The sizes follow the largest |V|: without a row, or with every V 0,
    // there is nothing to size by and nothing is drawn.
    double largest = -1e300;
    // A first pass over the whole file, because each bubble's size is divided by this maximum and
    // so cannot be known while the rows are still being read.
    forEachDataRow(r, true, [&] { largest = std::max(largest, std::fabs(field(r, p.third))); });
    // Catches both cases at once: the starting value -1e300 when no row came, and 0 when each V
    // was 0. It also guards the divisions by largest further down.
    if (!(largest > 0)) return;

    const int plus = addTitled(window, c.addSeries(figure::kBubble), "Cross+");
    const int minus = addTitled(window, c.addSeries(figure::kBubble), "Cross-");
    // Every bubble is green, and so is each series in the legend. Negative
    // values: hollow, with a 2-pixel outline.
    c.setSeriesColour(plus, kBubbleColour);
    c.setSeriesColour(minus, kBubbleColour);
    // The style is fetched, changed and put back, so the settings not named here keep their
    // values.
    SeriesStyle negative = c.seriesStyle(minus);
    negative.markerHollow = true;
    negative.markerOutlineWidth = 2;
    c.setSeriesStyle(minus, negative);
    for (AxisId id : {AxisId::Left, AxisId::Bottom}) {
        Axis a = c.axis(id);
        a.labelStyle = 2;
        c.setAxis(id, a);
    }
    // One hundredth of the ranges shown now: later zooming keeps the sizes.
    const double b0 = c.axisMinimum(AxisId::Bottom), l0 = c.axisMinimum(AxisId::Left);
    const double sx = 0.01 * (c.axisMaximum(AxisId::Bottom) - b0), sy = 0.01 * (c.axisMaximum(AxisId::Left) - l0);
    forEachDataRow(r, true, [&] {
        const double v = field(r, p.third);
        // The largest |V| gets a size of 3 percent of the left axis range. With that range 0 to
        // 200, sy is 2; if largest is 6, a V of -3 gets 3 * 2 * 3 / 6 = 3 and goes to the hollow
        // series. A V of 0 counts as positive and has size 0.
        c.addBubble(v >= 0 ? plus : minus, field(r, p.x), field(r, p.y), 3 * sy * std::fabs(v) / largest, "", kBubbleColour);
    });

    const int scale = addTitled(window, c.addSeries(figure::kBubble), "Scale");
    c.setSeriesColour(scale, kBubbleColour);
    SeriesStyle style = c.seriesStyle(scale);
    style.showLabels = true;
    c.setSeriesStyle(scale, style);
    const double sizes[5] = {0.5, 1, 1.5, 2, 3};
    // The samples stand in a row at 75, 80, 85, 90 and 95 percent of the bottom range, 8 percent
    // up the left one. Size 3 stands for the largest value, as for the data bubbles, so with
    // largest 6 the labels read 1.0, 2.0, 3.0, 4.0 and 6.0. Changing the factor 3 in one place
    // means changing it in the other.
    for (int i = 0; i < 5; ++i)
        c.addBubble(scale, b0 + (75 + 5 * i) * sx, l0 + 8 * sy, sizes[i] * sy, tess::formatC("%.1lf", largest * sizes[i] / 3),
                    kBubbleColour);
}

void runMarks(CFigureDlg& window, MarkKind kind, const char* third) {
    WindowFeedback feedback(window);
    WindowPage page;
    page.rows[0] = "";
    page.rows[2] = "-1 X 1";
    page.rows[5] = "-1 Y 2";
    // Frames and lines pass null and get no third row on the page; their draw functions do not use
    // p.third.
    if (third) page.rows[8] = third;
    if (!askWindowPage(page, feedback) || !window.chart()) return;
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create) {
        feedback.reportFailure(kPenwoldLoadFailedText);
        return;
    }
    MarkSettings p;
    p.path = page.rows[0].value_or("");
    p.x = static_cast<int>(page.integer(2));
    p.y = static_cast<int>(page.integer(5));
    p.third = static_cast<int>(page.integer(8));
    FileAdditions added(window);
    drawMarks(kind, p, window, penwold, feedback);
    added.whole();
}

}  // namespace

bool drawMarks(MarkKind kind, const MarkSettings& p, CFigureDlg& window, const PenwoldBinding& penwold, tess::Feedback& feedback) {
    ChartWidget* c = window.chart();
    // A null create leaves the holder empty, so a missing chart, a missing reader and a file that
    // does not open all end in the one message below.
    ReaderHolder<IDataReader> r(penwold.create ? penwold.create() : nullptr);
    if (!c || !r || !r->Open(p.path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return false;
    }
    // Set up before the first row is read and checked after the last, so that it spans the whole
    // drawing.
    const tess::ReadWatch watch;
    switch (kind) {
    case MarkKind::Frame: drawFrame(p, window, *c, *r.get()); break;
    case MarkKind::Points: drawPoints(p, window, *c, *r.get()); break;
    case MarkKind::Line: drawLine(p, window, *r.get()); break;
    case MarkKind::Cross: drawCross(p, window, *c, *r.get()); break;
    }
    return !readLost(watch, feedback);
}

void OnPolygonFrames(CFigureDlg& window) { runMarks(window, MarkKind::Frame, nullptr); }
void OnPositionPoints(CFigureDlg& window) { runMarks(window, MarkKind::Points, "-1 Name 3"); }
void OnPositionLines(CFigureDlg& window) { runMarks(window, MarkKind::Line, nullptr); }
void OnCrossMarks(CFigureDlg& window) { runMarks(window, MarkKind::Cross, "-1 V 3"); }

}  // namespace chart
