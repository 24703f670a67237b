// 时序区间图: every interval of a time-sequence file drawn as if it were a
// file of its own, made of the parent rows whose time lies inside it.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libs/common/interval_set.h"
#include "libs/common/number.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curve_plots.h"

namespace brackwell {
namespace {

struct Interval {
    std::string name;
    double start = 0.0, end = 0.0;
    std::vector<int> series;  // per curve of the group
    IFigure* chart = nullptr;
};

// Every line of the time-sequence file after its header is an interval, its
// bounds widened by 1e-30 so that a time equal to one is inside.
bool readIntervals(PlotRun& run, tess::Feedback& feedback, const TimePartParams& p, std::vector<Interval>& out) {
    ReaderHolder<IDataReader> sequence(run.readerMaker()());
    if (!sequence || !sequence->Open(p.sequencePath.c_str())) {
        feedback.reportFailure(operationTexts("Fun_TimePartFig").openFailed);
        return false;
    }
    IDataReader& r = *sequence.get();
    if (!r.MoveFirst()) return true;
    do {
        r.SplitLine();
        out.push_back(Interval{r.GetField(p.nameColumn), fieldValue(r, p.startColumn) - 1e-30,
                               fieldValue(r, p.endColumn) + 1e-30, {}, nullptr});
    } while (r.MoveNext());
    return true;
}

}  // namespace

void drawTimePart(const TimePartParams& p, IFigure* graph, tess::Feedback& feedback) {
    PlotRun run("Fun_TimePartFig", graph, feedback);
    CurveMorvath morvath;
    std::vector<CurveEntry> list;
    if (!startCurvePlot(run, morvath, p.config, feedback, list)) return;

    CurveSettings settings = p.settings;
    settings.spans = false;
    settings.sectionNumber = false;
    const bool single = !p.multiFigure;
    const bool configured = p.settings.kind <= CurveKind::Columns;
    for (const std::vector<CurveEntry>& group : curveGroups(list)) {
        const std::string& figureName = group.front().figureName;
        IFigure* chart = nullptr;
        if (single && !(chart = run.singleChart(figureName))) return;
        std::vector<Interval> intervals;
        if (!readIntervals(run, feedback, p, intervals)) return;

        // The charts and series, interval by interval, as reading the parent
        // once per interval would make them.
        const size_t t = group.size();
        std::vector<std::pair<double, double>> bounds;
        for (size_t k = 0; k < intervals.size(); ++k) {
            Interval& in = intervals[k];
            if (!single && !(chart = run.sectionChart(in.name + " " + figureName))) return;
            in.chart = chart;
            for (size_t i = 0; i < t; ++i) {
                const int s = chart->AddSeries(figure::kSurveyLine);
                const std::string title = !single ? group[i].name : configured ? in.name + "_" + group[i].name : in.name;
                chart->SetSeriesTitle(s, title.c_str());
                if (t == 1 && single)
                    chart->SetSeriesColor(s, sectionColour(static_cast<int64_t>(k) + 1));
                else if (const auto colour = curveColour(static_cast<int64_t>(i) + 1))
                    chart->SetSeriesColor(s, *colour);
                in.series.push_back(s);
            }
            bounds.emplace_back(in.start, in.end);
        }
        if (intervals.empty()) continue;

        // One reading of the parents for all intervals: a row goes to every
        // interval that holds its time, so each series gets its rows in the
        // order of the files, overlapping intervals included.
        const tess::IntervalIndex index(bounds);
        GroupCurves curves(settings, group, morvath);
        std::vector<int64_t> holding;
        const bool rewinds = curves.needsStatistics();
        int64_t section = 0;
        const bool walked = run.forEachFile(p.parentPath, [&](PlotFile& file) {
            IDataReader& reader = file.reader;
            SectionWalker walk(reader, file.title, rewinds ? run.readerMaker() : std::function<IDataReader*()>());
            while (walk.nextSection()) {
                forEachSectionRow(walk, reader, curves, ++section, false, [&](int64_t r, int64_t) {
                    holding.clear();
                    index.holding(fieldValue(reader, p.timeColumn), holding);
                    if (holding.empty()) return;
                    // Every data row counts in r (X0 numbers the parent's
                    // rows), inside an interval or not.
                    const std::vector<CurvePoint>& xy = curves.values(reader, r);
                    for (int64_t k : holding) {
                        Interval& in = intervals[static_cast<size_t>(k)];
                        for (size_t i = 0; i < t; ++i) in.chart->AddXY(in.series[i], xy[i].x, xy[i].y);
                    }
                });
            }
            return true;
        });
        if (!walked) return;
    }
}

}  // namespace brackwell
