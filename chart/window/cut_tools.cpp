/*
 * Runs the cut-line tools of the chart window: it connects the mouse and menu commands to the
 * geometry functions and applies their results to the chart. Starting a tool creates a series for
 * the finished figures, one for the rubber band and an annotation, whose indexes are kept in the
 * window's CutToolState. Right clicks then add to the click list and the figures, mouse moves
 * redraw the band, and undo shortens both. Finishing stops the input but keeps the clicks and the
 * kind, which saving and deleting still need.
 */
#include "chart/window/cut_tools.h"

#include <algorithm>
#include <string>

#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/window/window_pages.h"
#include "libs/common/output.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/message_box.h"

namespace chart {

namespace {

constexpr char kCoordRow[] = "1 坐标参数 1:球面-度 2:球面-弧度 3:直角";
constexpr char kDirectionRow[] = "2 定向(o) 0.0 90.0";
constexpr char kDirectionNote[] = "注:向上为0度,向右为90度.";
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr int kRightButton = 2;

// The parameter page of a fixed-size tool, read into p; false when the tool
// must not start (Cancel, or no Quesmer, said in a message box).
bool askParams(CFigureDlg& window, int kind, CutParams& p) {
    WindowPage page;
    // The first switch lays out the rows and the second reads them back by index, so a row that
    // moves in one must move in the other. A row that ends up in a product, such as 5 for the
    // circle, is a factor for another row.
    auto& r = page.rows;
    switch (kind) {
    case CutKind::FixedRectangle:
        r[1] = kCoordRow;
        r[2] = "2 宽高系数 1.0 0.016667=1/60 ";
        r[4] = "1 Wide 40.0";
        r[5] = "1 High 40.0";
        break;
    case CutKind::FixedCircle:
        r[1] = "3 坐标参数 1:球面-度 2:球面-弧度 3:直角";
        r[4] = "1 半径R 40.0";
        r[5] = "2 半径系数 1.0 0.016667=1/60";
        r[7] = "1 圆等分数 360 3 4 6";
        r[8] = "1 逆转角-o 0.0 45.0 90.0";
        page.note = "注:适当等分数可绘正多边形,逆转角表逆时针旋转角.";
        break;
    case CutKind::EraseRectangle:
        r[2] = "1 Wide 40.0";
        r[5] = "1 High 40.0";
        r[8] = "2 宽高系数 1.0 0.016667=1/60 ";
        break;
    case CutKind::FixedLength:
        r[2] = kCoordRow;
        r[5] = "1 线段长度 30.0";
        r[8] = "2 长度系数 1.0 0.016667=1/60";
        break;
    case CutKind::Directed:
        r[5] = kDirectionRow;
        page.note = kDirectionNote;
        break;
    case CutKind::FixedDirected:
        r[2] = kCoordRow;
        r[5] = "1 线段长度 30.0";
        r[6] = "2 长度系数 1.0 0.016667=1/60";
        r[8] = kDirectionRow;
        page.note = kDirectionNote;
        break;
    default: return true;  // the other tools ask nothing
    }
    WindowFeedback feedback(window);
    if (!askWindowPage(page, feedback)) return false;
    // The page counts degrees clockwise from up, segmentEnd wants radians counter-clockwise from
    // the right: 0 becomes π/2, 90 becomes 0 and 180 becomes -π/2.
    auto direction = [](double degreesFromUp) { return (90.0 - degreesFromUp) * kRadiansPerDegree; };
    switch (kind) {
    case CutKind::FixedRectangle:
        p.coordMode = static_cast<int>(page.integer(1));
        // One factor scales both sides: 40 with 0.016667 gives about 0.667, or 40 sixtieths of a
        // unit.
        p.width = page.real(4) * page.real(2);
        p.height = page.real(5) * page.real(2);
        break;
    case CutKind::FixedCircle:
        p.coordMode = static_cast<int>(page.integer(1));
        p.radius = page.real(4) * page.real(5);
        p.divisions = static_cast<int>(page.integer(7));
        p.rotation = page.real(8);
        break;
    case CutKind::EraseRectangle:
        p.width = page.real(2) * page.real(8);
        p.height = page.real(5) * page.real(8);
        break;
    case CutKind::FixedLength:
        p.coordMode = static_cast<int>(page.integer(2));
        p.length = page.real(5) * page.real(8);
        break;
    case CutKind::Directed: p.direction = direction(page.real(5)); break;
    case CutKind::FixedDirected:
        p.coordMode = static_cast<int>(page.integer(2));
        p.length = page.real(5) * page.real(6);
        p.direction = direction(page.real(8));
        break;
    }
    return true;
}

Point chartPosition(const ChartWidget& c, const MouseReport& r) {
    return {c.pixelToValue(AxisId::Bottom, r.x), c.pixelToValue(AxisId::Left, r.y)};
}

void addPoints(ChartWidget& c, int series, const std::vector<CutPoint>& points) {
    // -1 marks a series that has been removed.
    if (series < 0) return;
    for (const CutPoint& p : points) {
        // An end point enters the series as a null at its position, and undoStep counts it among
        // the points to take back.
        if (p.end)
            c.addNull(series, p.x, p.y);
        else
            c.addPoint(series, p.x, p.y);
    }
}

void showNote(ChartWidget& c, int tool, const std::string& text) {
    // The held index may be -1 or lie past the chart's present tools, and then the text is
    // dropped.
    if (tool < 0 || tool >= c.toolCount()) return;
    // The tool is read, changed and written back whole, so its other settings survive.
    Tool t = c.tool(tool);
    t.text = text;
    c.setTool(tool, t);
}

// The tool's keys and clicks are live: Ctrl+Z through the window's
// accelerator, and the drag of the chart no longer zooms or pans.
void setToolRunning(CFigureDlg& window, bool running) {
    window.EnableMenuItem(FigureId::kUndoCut, running);
    if (window.chart()) window.chart()->setDragNavigation(!running);
}

}  // namespace

void startCutTool(CFigureDlg& window, int kind) {
    ChartWidget* c = window.chart();
    CutToolState& t = window.cutTool();
    if (!c) return;
    // The page works on a copy. Leaving it returns before the stored parameters change or a series
    // is added.
    CutParams params = t.params;
    if (!askParams(window, kind, params)) return;
    t.params = params;
    t.cutSeries = window.AddSeries(figure::kSurveyLine);
    window.SetSeriesColor(t.cutSeries, kCutColour);
    window.SetSeriesTitle(t.cutSeries, "CutLine");
    t.moveSeries = window.AddSeries(figure::kSurveyLine);
    window.SetSeriesColor(t.moveSeries, kMoveColour);
    window.SetSeriesTitle(t.moveSeries, "MoveLine");
    t.noteTool = c->addTool(ToolKind::Annotation);
    Tool note = c->tool(t.noteTool);
    note.active = true;
    note.corner = 3;
    note.textColour = kBlue;
    c->setTool(t.noteTool, note);
    t.clicks.clear();
    // cutMode lets clicks in; cutStarted waits for the first of them, and until then moves and
    // undo do nothing.
    t.cutMode = true;
    t.cutStarted = false;
    setToolRunning(window, true);
    if (kind == CutKind::Circle) {
        // The circle tool has no page, so its corners are fixed here. This also replaces a
        // rotation or corner count left over from the fixed circle.
        t.params.divisions = 360;
        t.params.rotation = 0;
    } else if (kind == CutKind::EraseRectangle) {
        // Rectangles filled in the chart's own colour, without outline:
        // they hide what lies under them.
        c->changeSeriesClass(t.cutSeries, figure::kMap);
        SeriesStyle style = c->seriesStyle(t.cutSeries);
        style.outlineVisible = false;
        c->setSeriesStyle(t.cutSeries, style);
        c->setSeriesColour(t.cutSeries, c->backgroundColour());
    }
    t.cutKind = kind;
}

// Removes the points inside the rectangle spanned by a and b, edges included, and returns how many
// went. Inactive series keep their points, as do those listed in spared.
int64_t deleteInsideRectangle(ChartWidget& c, const std::vector<int>& spared, Point a, Point b) {
    const RectangleTest inside(a, b);
    int64_t gone = 0;
    for (int i = 0; i < c.seriesCount(); ++i) {
        if (!c.seriesActive(i) || std::find(spared.begin(), spared.end(), i) != spared.end()) continue;
        gone += c.removePointsIf(i, [&](double x, double y) { return inside.holds(x, y); });
    }
    return gone;
}

void OnCutMouseDown(CFigureDlg& window, const MouseReport& report) {
    CutToolState& t = window.cutTool();
    ChartWidget* c = window.chart();
    if (!c || !t.cutMode || report.button != kRightButton) return;
    t.cutStarted = true;
    const Point at = chartPosition(*c, report);
    // The click has to be in the list before the figure is computed, because clickFigure takes the
    // last entry as the current click and decides by the count including it.
    t.clicks.push_back(at);
    const size_t n = t.clicks.size();
    switch (t.cutKind) {
    case CutKind::Polygon:
        addPoints(*c, t.cutSeries, clickFigure(t.cutKind, t.params, t.clicks));
        showNote(*c, t.noteTool, milesText(0, polylineMiles(t.clicks)));
        break;
    case CutKind::DeleteRectangle:
        // Each second click completes a rectangle. The deletion happens at once, and undoStep
        // gives nothing back for this kind.
        if (n % 2 == 0) {
            // Only data goes: the series this window draws its tools and its
            // replay marker into are spared, whatever their position.
            std::vector<int> spared{t.cutSeries, t.moveSeries};
            // The marker's index is taken into account only while a replay is running.
            if (window.replay().running) spared.push_back(window.replay().marker);
            deleteInsideRectangle(*c, spared, t.clicks[n - 2], at);
        }
        break;
    case CutKind::EraseRectangle:
        // The first click is only recorded; from the second on, each adds one filled shape at its
        // own position.
        if (n >= 2 && t.cutSeries >= 0) {
            const int shape = c->addShape(t.cutSeries);
            for (const Point& v : eraseRectangle(t.params, at)) c->addShapePoint(t.cutSeries, shape, v.x, v.y);
        }
        break;
    default: addPoints(*c, t.cutSeries, clickFigure(t.cutKind, t.params, t.clicks)); break;
    }
}

void OnCutMouseMove(CFigureDlg& window, const MouseReport& report) {
    CutToolState& t = window.cutTool();
    ChartWidget* c = window.chart();
    if (!c || !t.cutStarted) return;
    // Clearing comes before the check for clicks, so a band left from before an undo disappears
    // even when no click remains.
    if (t.moveSeries >= 0) c->clearPoints(t.moveSeries);
    if (t.clicks.empty()) return;
    const Point cursor = chartPosition(*c, report);
    showNote(*c, t.noteTool, moveText(t.cutKind, t.clicks, cursor));
    addPoints(*c, t.moveSeries, rubberBand(t.cutKind, t.params, t.clicks, cursor));
}

void OnUndoCut(CFigureDlg& window) {
    CutToolState& t = window.cutTool();
    ChartWidget* c = window.chart();
    if (!c || !t.cutStarted) return;
    // Must be worked out before the list shrinks, since for two-click figures the parity of the
    // count decides whether points are taken back.
    const UndoStep step = undoStep(t.cutKind, t.params, static_cast<int64_t>(t.clicks.size()));
    // The min keeps the unsigned size from wrapping below zero.
    t.clicks.resize(t.clicks.size() - std::min<size_t>(step.clicks, t.clicks.size()));
    if (t.cutSeries >= 0 && step.points > 0) {
        // The figure to undo is at the end of the series: with 724 points and a circle of 362, the
        // points from index 362 on are removed. A series shorter than the step is emptied.
        const int64_t p = c->pointCount(t.cutSeries);
        if (p < step.points)
            c->clearPoints(t.cutSeries);
        else
            c->removePoints(t.cutSeries, p - step.points, step.points);
    }
    // The polygon's text holds the length sum, which has just changed; the current edge is 0 until
    // the next move.
    if (t.cutKind == CutKind::Polygon) showNote(*c, t.noteTool, milesText(0, polylineMiles(t.clicks)));
}

void OnFinishCut(CFigureDlg& window) {
    CutToolState& t = window.cutTool();
    ChartWidget* c = window.chart();
    if (!c) return;
    if (t.cutKind == CutKind::Polygon) {
        // The rubber band shows the closing edge, the annotation its length
        // and the open polyline's.
        if (t.moveSeries >= 0) {
            // In the polygon band, point 0 is the last click and point 1 the cursor. The cursor
            // gives way to the first vertex of the cut line, so the band becomes the closing edge.
            if (c->pointCount(t.moveSeries) > 1) c->removePoint(t.moveSeries, 1);
            c->addPoint(t.moveSeries, c->value(t.cutSeries, ValueList::X, 0), c->value(t.cutSeries, ValueList::Y, 0), "",
                        kMoveColour);
        }
        // A single click has no closing edge and gives 0.
        const double closing = t.clicks.size() > 1 ? edgeMiles(t.clicks.back(), t.clicks.front()) : 0.0;
        showNote(*c, t.noteTool, milesText(closing, polylineMiles(t.clicks)));
    } else {
        window.RemoveSeries(t.moveSeries);
        // -1 tells addPoints and the mouse handler that there is no band any more; the finished
        // figures stay in the cut series.
        t.moveSeries = -1;
        if (t.noteTool >= 0 && t.noteTool < c->toolCount()) c->removeTool(t.noteTool);
        t.noteTool = -1;
        c->repaintChart();
    }
    // The clicks, kind and parameters are left in place, so the cut line can still be saved after
    // the tool has ended.
    t.cutMode = false;
    t.cutStarted = false;
    setToolRunning(window, false);
}

void OnDeleteCut(CFigureDlg& window) {
    CutToolState& t = window.cutTool();
    ChartWidget* c = window.chart();
    if (!c || plat::MessageBox(kDeleteCutQuestion, "", plat::MB_YESNO | plat::MB_ICONQUESTION, &window) != plat::IDYES)
        return;
    // Each removal keeps the other held indexes on their series, so the
    // rubber band removed after the cut series is the rubber band.
    window.RemoveSeries(t.cutSeries);
    t.cutSeries = -1;
    // For the polygon, OnFinishCut leaves the closing edge and the annotation on the chart, so
    // they have to go here along with the cut line.
    if (t.cutKind == CutKind::Polygon) {
        window.RemoveSeries(t.moveSeries);
        t.moveSeries = -1;
        if (t.noteTool >= 0 && t.noteTool < c->toolCount()) c->removeTool(t.noteTool);
        t.noteTool = -1;
    }
    t.clicks.clear();
    // With no kind set, cutFileText returns an empty text.
    t.cutKind = CutKind::None;
    c->repaintChart();
}

void OnSaveCut(CFigureDlg& window) {
    plat::FileDialogSpec spec;
    spec.open = false;
    spec.title = "Save";
    spec.defaultExt = "dat";
    spec.filters = {{"dat(*.dat)", "*.dat;*.txt;*.xyz"}, {"All(*.*)", "*.*"}};
    spec.overwritePrompt = true;
    const std::vector<std::string> chosen = plat::FileDialog(spec, &window);
    if (chosen.empty()) return;
    const PenwoldBinding penwold = bindPenwold();
    // Without a bound getMark the heading starts with a percent sign.
    const char mark = penwold.getMark ? penwold.getMark() : '%';
    const CutToolState& t = window.cutTool();
    tess::OutputFile out;
    if (!out.create(chosen.front())) {
        plat::MessageBox(kCutWriteFailedText, "", plat::MB_OK, &window);
        return;
    }
    // The text comes from the click list and not from the chart series, so clicks taken back by
    // undo are absent and delete rectangles, which draw no line, still get their rows.
    out.write(cutFileText(t.cutKind, t.params, t.clicks, mark));
    // A file cut short is no cut-line file: it goes, and the user hears so.
    if (!out.close()) plat::MessageBox(kCutWriteFailedText, "", plat::MB_OK, &window);
}

}  // namespace chart
