#include "toolbox/plots/section_plots.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/memory_room.h"
#include "libs/common/number.h"
#include "libs/common/running_stats.h"
#include "libs/common/sexagesimal.h"
#include "libs/expr/row_eval.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curves.h"

namespace brackwell {
namespace {

constexpr plat::COLORREF kGreen = 65280;

// Where a plot's sections go: one chart, or a window per section titled
// with the section's name and windowSuffix.
struct Form {
    bool multi = false;
    std::string chartTitle;    // the one chart of the single-figure form
    std::string windowSuffix;  // after the section's name in a window's title
};

// One section being drawn.
struct Section {
    IFigure& chart;
    SectionWalker& walk;
    PlotFile& file;
    int64_t number;  // over all files of the run, from 1
};

// The plot frame's walk shared by all these plots: each section of each file
// gets its chart (the one chart, or a new window) and is handed to draw,
// which returns false to end the plot. rewinds: draw passes over a section
// twice, so the walker is given a reader to park at each section's start.
// started: what the single chart gets before the first file.
void walkSections(const char* operation, const std::string& path, IFigure* graph, tess::Feedback& feedback,
                  const Form& form, bool rewinds, const std::function<bool(Section&)>& draw,
                  const std::function<void(IFigure&)>& started = {}) {
    PlotRun run(operation, graph, feedback);
    if (!run.bind()) return;
    IFigure* single = nullptr;
    if (!form.multi && !(single = run.singleChart(form.chartTitle))) return;
    if (single && started) started(*single);
    int64_t number = 0;
    run.forEachFile(path, [&](PlotFile& file) {
        SectionWalker walk(file.reader, file.title, rewinds ? run.readerMaker() : std::function<IDataReader*()>());
        while (walk.nextSection()) {
            IFigure* chart = single ? single : run.sectionChart(walk.name() + form.windowSuffix);
            if (!chart) return false;
            Section s{*chart, walk, file, ++number};
            if (!draw(s)) return false;
        }
        return true;
    });
}

// Back to the section's first row for a second pass. The second reader
// failing to open the file ends the plot as any file that cannot be opened.
bool rewind(Section& s, const char* operation, tess::Feedback& feedback) {
    if (s.walk.rewind()) return true;
    feedback.reportFailure(operationTexts(operation).openFailed);
    return false;
}

// The first section of a file that ends at a comment row is the header's:
// its window, or in one chart its curves, take the header name.
void nameByHeader(Section& s, const Form& form, const std::vector<int>& curves,
                  const std::vector<const char*>& suffixes) {
    if (!s.walk.isFirst() || !s.walk.endedAtComment()) return;
    if (form.multi) {
        s.chart.SetTitle((s.file.headerName + form.windowSuffix).c_str());
        return;
    }
    for (size_t i = 0; i < curves.size(); ++i)
        s.chart.SetSeriesTitle(curves[i], (s.file.headerName + suffixes[i]).c_str());
}

// The one track curve of a section: in one chart named after the section and
// coloured in sequence, in a window of its own blue under windowCurve.
int trackCurve(Section& s, const Form& form, const char* windowCurve) {
    const int id = s.chart.AddSeries(figure::kSurveyLine);
    s.chart.SetSeriesTitle(id, form.multi ? windowCurve : s.walk.name().c_str());
    if (form.multi)
        s.chart.SetSeriesColor(id, kBlue);
    else if (const auto colour = curveColour(s.number))
        s.chart.SetSeriesColor(id, *colour);
    return id;
}

int namedCurve(IFigure& chart, int seriesClass, const std::string& title, plat::COLORREF colour) {
    const int id = chart.AddSeries(seriesClass);
    chart.SetSeriesTitle(id, title.c_str());
    chart.SetSeriesColor(id, colour);
    return id;
}

struct TrackPoint {
    double x = 0, y = 0, v = 0;
};

TrackPoint trackPoint(IDataReader& r, int x, int y, int v) {
    return {fieldValue(r, x), fieldValue(r, y), fieldValue(r, v)};
}

// The separation of a central difference: its two ends are the neighbours of
// the point whose gradient it gives, so the east difference shrinks by the
// cosine of that middle point's latitude, not of the earlier neighbour's.
double acrossMiddle(CoordinateMode mode, const TrackPoint& a, const TrackPoint& b, double middleLatitude) {
    const double east = (b.x - a.x) * eastScale(mode, middleLatitude);
    const double north = b.y - a.y;
    return std::sqrt(east * east + north * north);
}

double separation(CoordinateMode mode, const TrackPoint& a, const TrackPoint& b) {
    return Separation(mode, a.x, a.y, b.x, b.y);
}

}  // namespace

void drawPosError(const PosErrorParams& p, IFigure* graph, tess::Feedback& feedback) {
    const CoordinateMode mode = coordinateModeOf(ModeRow::ThreeModes, p.kind);
    const Form form{p.multiFigure, p.figureName, "-" + p.figureName};
    walkSections("Fun_PosError", p.path, graph, feedback, form, false, [&](Section& s) {
        const int id = trackCurve(s, form, "位置误差");
        IDataReader& r = s.file.reader;
        bool first = true;
        double x1 = 0, y1 = 0;
        while (s.walk.nextRow()) {
            const double x2 = fieldValue(r, p.x2), y2 = fieldValue(r, p.y2);
            if (!p.fromStart) {
                x1 = fieldValue(r, p.x1);
                y1 = fieldValue(r, p.y1);
            } else if (first) {
                x1 = x2;
                y1 = y2;
            }
            first = false;
            s.chart.AddXY(id, fieldValue(r, p.xAxis) * p.xGain, Separation(mode, x1, y1, x2, y2) * p.errorGain);
        }
        nameByHeader(s, form, {id}, {""});
        return true;
    });
}

void drawStdRange(const StdRangeParams& p, IFigure* graph, tess::Feedback& feedback) {
    CurveMorvath morvath;
    if (p.expression && !morvath.bind()) {
        feedback.reportFailure(kMorvathMissingText);
        return;
    }
    // Read once for the plot; each field of a row goes in as one operand.
    std::unique_ptr<tess::expr::FieldExpression> expression;
    if (p.expression) expression = std::make_unique<tess::expr::FieldExpression>(morvath.handle(), p.text, "X");
    tess::expr::RowFields row;
    const tess::expr::RowFields* rows[] = {&row};
    auto valueOf = [&](IDataReader& r, int64_t n) {
        if (!expression) return fieldValue(r, p.column);
        row.assign(lineBytes(r), n);
        return (*expression)(rows);
    };
    const std::string band = tess::formatC("%.1lf倍方差图", p.k);
    const Form form{p.multiFigure, band, "_" + band};
    static const char* const kNames[] = {"Val", "Mean", "Rang1", "Rang2"};
    static const plat::COLORREF kColours[] = {kBlue, kGreen, kRed, kRed};
    walkSections("Fun_StdRange", p.path, graph, feedback, form, true, [&](Section& s) {
        std::vector<int> ids;
        for (int i = 0; i < 4; ++i) {
            const std::string title = form.multi ? kNames[i] : s.walk.name() + "_" + kNames[i];
            ids.push_back(namedCurve(s.chart, figure::kLine, title, kColours[i]));
        }
        IDataReader& r = s.file.reader;
        // Welford's sums with the divisor n - 1: the sum of squares less the
        // squared mean loses every digit of a small spread on large values
        // (gravity near 9.78e5 mGal). One row has no spread: its band lies
        // on the value.
        tess::RunningStats stats;
        int64_t n = 0;
        while (s.walk.nextRow()) stats.add(valueOf(r, ++n));
        if (!rewind(s, "Fun_StdRange", feedback)) return false;
        const double mean = stats.mean();
        const double spread = p.k * stats.deviation();
        for (int64_t i = 1; s.walk.nextRow(); ++i) {
            const double x = static_cast<double>(i);
            s.chart.AddXY(ids[0], x, valueOf(r, i));
            s.chart.AddXY(ids[1], x, mean);
            s.chart.AddXY(ids[2], x, mean - spread);
            s.chart.AddXY(ids[3], x, mean + spread);
        }
        nameByHeader(s, form, ids, {"_Val", "_Mean", "_Rang1", "_Rang2"});
        return true;
    });
}

void drawDistribute(const DistributeParams& p, IFigure* graph, tess::Feedback& feedback) {
    if (!tess::distributionGroupsFit(p.groups)) {
        feedback.reportFailure(kTooManyGroupsText);
        return;
    }
    const Form form{p.multiFigure, "数据分布图", "_分布图"};
    walkSections("Fun_Distribute", p.path, graph, feedback, form, true, [&](Section& s) {
        const int id = namedCurve(s.chart, figure::kLine, form.multi ? "分布曲线" : s.walk.name() + "_分布曲线", kBlue);
        IDataReader& r = s.file.reader;
        double least = 1e100, greatest = -1e100;
        while (s.walk.nextRow()) {
            const double v = fieldValue(r, p.column);
            if (v < least) least = v;
            if (v > greatest) greatest = v;
        }
        if (!rewind(s, "Fun_Distribute", feedback)) return false;
        const int64_t g = p.groups;
        const double w = (greatest - least) / static_cast<double>(g);
        // Equal values (or none) leave no width to divide the counts by: no
        // distribution is drawn rather than infinite densities.
        if (g <= 0 || !(w > 0)) return true;
        auto edge = [&](int64_t j) { return least + static_cast<double>(j) * w; };
        std::vector<int64_t> count(static_cast<size_t>(g), 0);
        int64_t total = 0;
        while (s.walk.nextRow()) {
            const double v = fieldValue(r, p.column);
            if (!(v >= least && v <= greatest)) continue;
            // The group from the quotient, then settled against the edges
            // themselves, so a value on an edge opens the upper group; the
            // greatest value is in the last one.
            int64_t j = static_cast<int64_t>(std::floor((v - least) / w));
            j = std::clamp<int64_t>(j, 0, g - 1);
            while (j > 0 && v < edge(j)) --j;
            while (j < g - 1 && v >= edge(j + 1)) ++j;
            ++count[static_cast<size_t>(j)];
            ++total;
        }
        if (total == 0) return true;
        for (int64_t j = 0; j < g; ++j)
            s.chart.AddXY(id, (edge(j) + edge(j + 1)) / 2,
                          static_cast<double>(count[static_cast<size_t>(j)]) / w / static_cast<double>(total));
        return true;
    });
}

void drawMileGragh(const MileParams& p, IFigure* graph, tess::Feedback& feedback) {
    const CoordinateMode mode = coordinateModeOf(ModeRow::FourModes, p.kind);
    // The mileage is summed in degrees (the plane unit) and then scaled.
    const double scale = reportFactor(ReportUnit::Degrees, mode) * p.factor;
    const Form form{p.multiFigure, "里程图", "_里程图"};
    walkSections("Fun_MileGragh", p.path, graph, feedback, form, false, [&](Section& s) {
        const int id = trackCurve(s, form, "里程图");
        IDataReader& r = s.file.reader;
        double mileage = 0;
        TrackPoint previous;
        for (bool first = true; s.walk.nextRow(); first = false) {
            const TrackPoint q = trackPoint(r, p.x, p.y, p.v);
            if (!first) mileage += separation(mode, previous, q);
            previous = q;
            if (p.mileageOnY)
                s.chart.AddXY(id, q.v, mileage * scale);
            else
                s.chart.AddXY(id, mileage * scale, q.v);
        }
        nameByHeader(s, form, {id}, {""});
        return true;
    });
}

void drawGradGragh(const GradParams& p, IFigure* graph, tess::Feedback& feedback) {
    const CoordinateMode mode = coordinateModeOf(ModeRow::ThreeModes, p.kind);
    const Form form{p.multiFigure, "梯度图", "_梯度图"};
    walkSections("Fun_GradGragh", p.path, graph, feedback, form, false, [&](Section& s) {
        const int id = trackCurve(s, form, "梯度图");
        IDataReader& r = s.file.reader;
        double last = 0;  // the gradient a point over the limit repeats
        auto plot = [&](int64_t k, const TrackPoint& at, double mileage, double gradient) {
            if (std::fabs(gradient) >= p.limit) gradient = last;
            last = gradient;
            const double x = p.xAxis == 2 ? mileage
                             : p.xAxis == 3 ? mileage * 60
                             : p.xAxis == 4 ? at.x
                             : p.xAxis == 5 ? at.y
                                            : static_cast<double>(k);
            s.chart.AddXY(id, x, gradient);
        };
        auto slope = [&](double dv, double distance) { return p.factor * dv / (distance + 1e-100); };
        // A point's gradient is known once the row after it is read: the
        // window is the point before it, the point itself and the new row.
        TrackPoint before, middle;
        double mileage = 0, middleMileage = 0;
        int64_t n = 0;
        while (s.walk.nextRow()) {
            const TrackPoint q = trackPoint(r, p.x, p.y, p.v);
            ++n;
            if (n >= 2) mileage += separation(mode, middle, q);
            if (n == 2) plot(1, middle, middleMileage, slope(q.v - middle.v, separation(mode, middle, q)));
            if (n > 2)
                plot(n - 1, middle, middleMileage, slope(q.v - before.v, acrossMiddle(mode, before, q, middle.y)));
            before = middle;
            middle = q;
            middleMileage = mileage;
        }
        if (n == 1) plot(1, middle, 0, 0);
        if (n >= 2) plot(n, middle, mileage, slope(middle.v - before.v, separation(mode, before, middle)));
        nameByHeader(s, form, {id}, {""});
        return true;
    });
}

void drawFileBorder(const FileBorderParams& p, IFigure* graph, tess::Feedback& feedback) {
    const double conversion = p.conversion == 2   ? tess::kDegreesPerRadian
                              : p.conversion == 3 ? tess::kRadiansPerDegree
                                                  : 1.0;
    const Form form{false, "框线图(Lon(o)-Lat(o))", ""};
    int marks = -1;
    walkSections("Fun_FileBorder", p.path, graph, feedback, form, false, [&](Section& s) {
        const int id = namedCurve(s.chart, figure::kSurveyLine, s.walk.name(), kBlue);
        IDataReader& r = s.file.reader;
        double xmin = 1e30, ymin = 1e30, xmax = -1e30, ymax = -1e30;
        bool any = false;
        while (s.walk.nextRow()) {
            const double x = fieldValue(r, p.x), y = fieldValue(r, p.y);
            xmin = std::min(xmin, x);
            xmax = std::max(xmax, x);
            ymin = std::min(ymin, y);
            ymax = std::max(ymax, y);
            any = true;
        }
        nameByHeader(s, form, {id}, {""});
        if (!any) return true;
        const double x0 = (xmin * p.kx + p.bx) * conversion, x1 = (xmax * p.kx + p.bx) * conversion;
        const double y0 = (ymin * p.ky + p.by) * conversion, y1 = (ymax * p.ky + p.by) * conversion;
        const double corners[][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        for (const auto& c : corners) s.chart.AddXY(id, c[0], c[1]);
        if (marks >= 0) {
            const bool header = s.walk.isFirst() && s.walk.endedAtComment();
            const std::string& title = header ? s.file.headerName : s.walk.name();
            s.chart.AddXYLabel(marks, (x0 + x1) / 2, (y0 + y1) / 2, title.c_str());
        }
        return true;
    }, [&](IFigure& chart) {
        if (!p.labels) return;
        marks = chart.AddPointSeries(0, true);
        chart.SetSeriesTitle(marks, "Mark");
        chart.SetSeriesColor(marks, kRed);
    });
}

}  // namespace brackwell
