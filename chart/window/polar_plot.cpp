/*
 * Projects longitude and latitude rows of data files onto a plane around a pole and draws them as
 * curves, with latitude circles and meridians added last. The menu handlers turn page answers into
 * settings; the drawing functions then work on an IFigure alone. Each file of the set goes through
 * drawFileTracks, which hands its points to one TrackCurves shared by all files. The index of the
 * grid's series travels back to the handler for styling, with -1 for a failed plot.
 */
#include "chart/window/polar_plot.h"

#include <cmath>

#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "chart/track_curves.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/polar.h"
#include "libs/reader/plain_text.h"

namespace chart {

namespace {

using tess::PlanePointXY;

constexpr plat::COLORREF kGridColour = 0x323232;

// Looks at the fields of the current row, so SplitLine must have run on that row first.
bool isComment(IDataReader& r) { return r.GetField(1)[0] == r.GetMark(); }

// One data file's sections. Without thinning a comment row ends a section
// and names the next (a run of them is one opener); with thinning the file
// is one section taken by row index, where a comment row counts but, being
// no position, is not drawn.
void drawFileTracks(IDataReader& r, std::string name, bool fromList, const PolarTrackSettings& p,
                    const PolarGridSettings& grid, figure::TrackCurves& tracks) {
    const tess::PolarView view{grid.azimuth, grid.fromBelow};
    const tess::ThinningPlan plan = p.thin ? tess::ThinningPlan::of(r.GetRowCount(), p.limit) : tess::ThinningPlan{};
    bool firstSection = true;
    bool more = r.MoveFirst() != 0;
    while (more) {
        tracks.startSection(name);
        bool started = false;
        PlanePointXY start{}, previous{};
        // Takes degrees, so interpolation happens in longitude and latitude and each intermediate
        // point is projected by itself; a long step then bends as the projection does.
        auto plot = [&](double lon, double lat) {
            const PlanePointXY xy = view.project(lon, lat);
            tracks.plot(xy.x, xy.y);
        };
        bool endedAtComment = false;
        for (int64_t i = 0; more; ++i) {
            if (!p.thin || plan.keeps(i)) {
                r.SplitLine();
                if (isComment(r)) {
                    if (!p.thin) {
                        endedAtComment = true;
                        break;
                    }
                } else {
                    const PlanePointXY at{tess::toDouble(r.GetField(p.lon)) + p.dlon,
                                          tess::toDouble(r.GetField(p.lat)) + p.dlat};
                    // The first position of a section anchors its mark and its closing. previous
                    // starts at the same position, so interpolation does not begin from (0, 0).
                    if (!started) {
                        started = true;
                        previous = at;
                        start = view.project(at.x, at.y);
                        if (fromList || !firstSection) tracks.mark(start.x, start.y, name);
                    }
                    // Positions are in degrees and stepMinutes in arc minutes: 30 gives a longest
                    // step of 0.5.
                    if (grid.interpolate)
                        tess::interpolateSteps(previous, at, grid.stepMinutes / 60.0, plot);
                    else
                        plot(at.x, at.y);
                    previous = at;
                }
            }
            more = r.MoveNext() != 0;
        }
        // In a single data file the first section gets its mark only once a comment row has ended
        // it. Without comment rows there is one track and no mark; files of a list were marked at
        // their first position already.
        if (endedAtComment && firstSection && !fromList && started) tracks.mark(start.x, start.y, name);
        if (started) tracks.close(start.x, start.y);
        if (!endedAtComment) return;
        // The name comes from the first comment row of a run, read before the loop below moves on.
        // A file that opens with a comment row passes through one empty section, and its tracks
        // then count as later sections and are marked.
        name = r.GetField(2);
        firstSection = false;
        // Further comment rows of the same opener are passed over.
        do {
            more = r.MoveNext() != 0;
            if (more) r.SplitLine();
        } while (more && isComment(r));
    }
}

}  // namespace

// stepMinutes counts only when interpolating, so a plain frame passes whatever it holds. A NaN
// step fails as well, since its comparison with 0 is false.
bool polarStepsValid(const PolarGridSettings& grid) {
    return grid.lonStep > 0 && grid.latStep > 0 && (!grid.interpolate || grid.stepMinutes > 0);
}

int drawPolarGrid(const PolarGridSettings& g, IFigure& chart) {
    chart.SetTitle("极坐标(o-o)");
    const int polar = chart.AddSeries(figure::kSurveyLine);
    chart.SetSeriesTitle(polar, "Polar");
    chart.SetSeriesColor(polar, kGridColour);
    const int scale = chart.AddPointSeries(8, true);
    chart.SetSeriesTitle(scale, "Scale");
    chart.SetSeriesColor(scale, kGridColour);
    if (!polarStepsValid(g)) return polar;

    const double a = g.azimuth * tess::kRadiansPerDegree;
    // The bound of 90.1 lets the circle at 90 through despite rounding in the repeated addition. A
    // step of 15 gives r = 0, 15 and so on to 90, the first shrunk to the centre; r = 30 is
    // labelled 60, or -60 for the south.
    for (double r = 0; r < 90.1; r += g.latStep) {
        for (int i = 0; i < 180; ++i) {
            const double t = 2.0 * i * tess::kRadiansPerDegree;
            chart.AddXY(polar, r * std::cos(t), r * std::sin(t));
        }
        // The loop stops at 358 degrees, so the first point is repeated to close the circle.
        chart.AddXY(polar, r, 0);
        chart.AddNullXY(polar, r, 0);  // the next circle is not joined to this one
        const std::string label = tess::formatC("%.0lf", g.south ? r - 90 : 90 - r);
        chart.AddXYLabel(scale, r * std::cos(a), r * std::sin(a), label.c_str());
    }
    const tess::PolarView view{g.azimuth, g.fromBelow};
    // Stopping before 359.9 keeps 360 from redrawing meridian 0: a step of 15 ends at 345.
    for (double lambda = 0; lambda < 359.9; lambda += g.lonStep) {
        const double t = view.angleOf(lambda) * tess::kRadiansPerDegree;
        const double x = 90 * std::cos(t), y = 90 * std::sin(t);
        chart.AddXY(polar, 0, 0);
        chart.AddXY(polar, x, y);
        chart.AddNullXY(polar, 0, 0);
        // Meridian 0 goes without a label, as the circle labels run along its direction.
        if (lambda <= 0.1) continue;
        // With range 1 values past 180 turn negative: 195 reads -165, while 180 stays 180.
        const double shown = lambda < 180.1 || g.lonRange == 2 ? lambda : lambda - 360;
        chart.AddXYLabel(scale, x, y, tess::formatC("%.0lf", shown).c_str());
    }
    return polar;
}

int drawPolarPlot(const PolarTrackSettings& p, const PolarGridSettings& grid, IFigure& chart,
                  const PenwoldBinding& penwold, tess::Feedback& feedback) {
    if (!polarStepsValid(grid)) {
        feedback.reportFailure(kBadStepText);
        return -1;
    }
    // Opening the chosen path here reports an unreadable one before any series is added.
    ReaderHolder<IDataReader> chosen(penwold.create());
    if (!chosen || !chosen->Open(p.path.c_str())) {
        feedback.reportFailure(kOpenFailedText);
        return -1;
    }
    const tess::ReadWatch watch;
    ReaderHolder<IFileSet> set(penwold.createFileSet());
    // A false result does not stop the plot: the path is then not treated as a list, and Next
    // below is still asked for files.
    const bool fromList = set && set->Open(p.path.c_str(), -1);
    figure::TrackCurves tracks(chart, p.type);
    if (fromList) tracks.addMarks();
    tracks.addFillSeries();
    while (set && set->Next()) {
        const std::string path = set->GetPath();
        ReaderHolder<IDataReader> reader(penwold.create());
        if (!reader || !reader->Open(path.c_str())) {
            feedback.reportFailure(kOpenFailedText);
            return -1;
        }
        drawFileTracks(*reader.get(), std::string(tess::fileTitleOf(path)), fromList, p, grid, tracks);
        if (readLost(watch, feedback)) return -1;
    }
    // The set itself could not be read to its end.
    if (readLost(watch, feedback)) return -1;
    return drawPolarGrid(grid, chart);
}

namespace {

// The grid page's rows; the polar frame has its steps in rows 7 and 8, the
// polar plot in rows 5 and 6 above its interpolation rows.
WindowPage gridPage(int lonRow, int latRow) {
    WindowPage page;
    page.rows[0] = "-4";  // no file row
    page.rows[1] = "1 半球 1:北半球 2:南半球\n";
    page.rows[2] = "1 经度范围 1:(-180,180]型 2:[0,360)型\n";
    page.rows[3] = "1 视图 1:顶视图 2:底视图\n";
    page.rows[4] = "2 零经方位 0.0  180.0";
    page.rows[lonRow] = "1 Lon间隔 15.0";
    page.rows[latRow] = "1 Lat间隔 15.0";
    return page;
}

// The row numbers must be those given to gridPage. The interpolation fields keep their defaults,
// off, until the polar plot's handler sets them.
PolarGridSettings gridOf(const WindowPage& page, int lonRow, int latRow) {
    PolarGridSettings g;
    g.south = page.integer(1) == 2;
    g.lonRange = static_cast<int>(page.integer(2));
    g.fromBelow = page.integer(3) == 2;
    g.azimuth = page.real(4);
    g.lonStep = page.real(lonRow);
    g.latStep = page.real(latRow);
    return g;
}

// The window's part of the grid: a dotted pen on "Polar" and no axes.
void styleGrid(CFigureDlg& window, int polar) {
    ChartWidget* c = window.chart();
    if (!c || polar < 0) return;
    SeriesStyle style = c->seriesStyle(polar);
    style.lineStyle = 2;
    c->setSeriesStyle(polar, style);
    for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
        Axis axis = c->axis(id);
        axis.visible = false;
        c->setAxis(id, axis);
    }
}

}  // namespace

// Asks two pages in turn and draws once both are accepted. The reader library is looked up between
// them, so its absence is reported before the second page is filled in.
void OnPolarPlot(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage first;
    first.rows[0] = "";
    first.rows[2] = "1 曲线类型 1:连线图 2:点图 3:连线+点图 4:连线封闭 5:连线封闭+点图 6:封闭域着色\n";
    first.rows[4] = "-1 Lon(o)";
    first.rows[5] = "1 Lon偏移 0.0";
    first.rows[6] = "2 智能稀疏 1:是 2:否\n";
    first.rows[7] = "-1 Lat(o)";
    first.rows[8] = "1 Lat偏移 0.0";
    first.rows[9] = "1 个数上限 3600 86400";
    first.note = "注:点击\"确定\"进入下一步.\n6:9:2";
    if (!askWindowPage(first, feedback)) return;
    const PenwoldBinding penwold = bindPenwold();
    if (!penwold.create || !penwold.createFileSet) {
        feedback.reportFailure(kPenwoldMissingText);
        return;
    }
    WindowPage second = gridPage(5, 6);
    second.rows[7] = "2 超长插值 1:是 2:否\n";
    second.rows[8] = "1 长度(') 30.0  60.0";
    second.note = "注:零经方位指子午线绕X轴逆时针旋转角.超长插值可避免采样过长引起的极坐标变形.\n7:8:2";
    if (!askWindowPage(second, feedback)) return;

    PolarTrackSettings p;
    p.path = first.rows[0].value_or("");
    p.type = static_cast<int>(first.integer(2));
    p.lon = static_cast<int>(first.integer(4));
    p.dlon = first.real(5);
    p.thin = first.integer(6) == 1;
    p.lat = static_cast<int>(first.integer(7));
    p.dlat = first.real(8);
    p.limit = first.integer(9);
    PolarGridSettings g = gridOf(second, 5, 6);
    g.interpolate = second.integer(7) == 1;
    g.stepMinutes = second.real(8);
    FileAdditions added(window);
    const int polar = drawPolarPlot(p, g, window, penwold, feedback);
    if (added.whole()) styleGrid(window, polar);
}

void OnPolarFrame(CFigureDlg& window) {
    WindowFeedback feedback(window);
    WindowPage page = gridPage(7, 8);
    page.note = "注:零经方位指子午线绕X轴逆时针旋转角.";
    if (!askWindowPage(page, feedback)) return;
    const PolarGridSettings g = gridOf(page, 7, 8);
    // Checked here because drawPolarGrid returns quietly on a bad step, leaving a title and two
    // empty series.
    if (!polarStepsValid(g)) {
        feedback.reportFailure(kBadStepText);
        return;
    }
    styleGrid(window, drawPolarGrid(g, window));
}

}  // namespace chart
