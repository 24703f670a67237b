// 多配置曲线图: every group of the curve list over every file of the set, one
// series per curve and section (single figure) or one chart per section.
#include <functional>
#include <string>
#include <vector>

#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curve_plots.h"

namespace brackwell {

// Walks the whole file set once for each curve group, so every group gets its own chart or windows
// and its section count restarts at zero. A chart that cannot be made ends the plot, including the
// groups still to come.
void drawMultiCurve(const MultiCurveParams& p, IFigure* graph, tess::Feedback& feedback) {
    PlotRun run("Fun_MutiPosError", graph, feedback);
    CurveMorvath morvath;
    std::vector<CurveEntry> list;
    if (!startCurvePlot(run, morvath, p.config, feedback, list)) return;

    const bool single = !p.multiFigure;
    // When this is false, the section's name titles its series and the curve names mostly stay out
    // of sight.
    const bool configured = p.settings.kind <= CurveKind::Columns;
    const bool withPoints = p.curveType == 3 || p.curveType == 4;
    // Only the filtered line types can have breaks: type 2 draws points alone, and type 4 runs its
    // line through every row.
    const bool breaks = p.gapBlank && (p.curveType == 1 || p.curveType == 3);
    for (const std::vector<CurveEntry>& group : curveGroups(list)) {
        GroupCurves curves(p.settings, group, morvath);
        const size_t t = group.size();
        IFigure* chart = nullptr;
        if (single && !(chart = run.singleChart(p.title))) return;
        int64_t section = 0;
        std::string firstFileTitle;
        // Series ids, index for index with the group's curves. For curve type 2, lines holds the
        // point series.
        std::vector<int> lines(t, -1), points(t, -1);
        std::vector<CurveGap> gaps(t);
        // Only a first reading of each section needs a way back to its start.
        const bool rereads = p.meets || curves.needsStatistics();

        const bool walked = run.forEachFile(p.path, [&](PlotFile& file) {
            IDataReader& reader = file.reader;
            SectionWalker walk(reader, file.title, rereads ? run.readerMaker() : std::function<IDataReader*()>());
            std::string current = file.title;
            while (walk.nextSection()) {
                const bool filesFirst = walk.isFirst();
                if (!filesFirst) current = walk.name();
                // Counts over all files of the group, so it is 1 only for the very first section.
                if (++section == 1) firstFileTitle = file.title;
                if (!single) {
                    // The first window learns its file's name only once a
                    // second file shows that there are several.
                    if (section == 2 && filesFirst) chart->SetTitle((firstFileTitle + "-" + p.title).c_str());
                    // The rename above has to come first, because chart refers to the previous
                    // window until this assignment. With title T and files a and b of one section
                    // each, window one opens as "T", becomes "a-T" when b starts, and window two
                    // opens as "b-T".
                    chart = run.sectionChart(section == 1 ? p.title : current + "-" + p.title);
                    if (!chart) return false;
                }
                const bool retitle = single && configured && section == 2 && filesFirst;
                auto makeSeries = [&](std::vector<int>& ids, int seriesClass) {
                    for (size_t i = 0; i < t; ++i) {
                        const std::string& name = group[i].name;
                        // ids[i] still holds section one's series here; after AddSeries it would
                        // name the new one. Curve V of file a thus turns from "V" into "a_V", next
                        // to "b_V".
                        if (retitle) chart->SetSeriesTitle(ids[i], (firstFileTitle + "_" + name).c_str());
                        ids[i] = chart->AddSeries(figure::kLine);
                        chart->ChangeSeriesType(ids[i], seriesClass);
                        const std::string title = !configured                 ? current
                                                  : !single || section == 1 ? name
                                                                            : current + "_" + name;
                        chart->SetSeriesTitle(ids[i], title.c_str());
                        // A lone curve in one chart takes its colour from the section, to tell
                        // sections apart. Otherwise the colour follows the curve's place in the
                        // group and repeats in each section; with no colour returned, none is set.
                        if (t == 1 && single)
                            chart->SetSeriesColor(ids[i], sectionColour(section));
                        else if (const auto colour = curveColour(static_cast<int64_t>(i) + 1))
                            chart->SetSeriesColor(ids[i], *colour);
                    }
                };
                makeSeries(lines, p.curveType == 2 ? figure::kPoint : figure::kSurveyLine);
                if (withPoints) makeSeries(points, figure::kPoint);

                for (CurveGap& g : gaps) g.reset();
                forEachSectionRow(walk, reader, curves, section, static_cast<bool>(p.meets), [&](int64_t r, int64_t n) {
                    for (CurveGap& g : gaps) g.startRow();
                    // With no condition given, every row passes.
                    const bool passes = !p.meets || p.meets(r, reader.GetLine(), n);
                    // Curve type 4 draws its line through every row and
                    // leaves the conditions to the points.
                    if (passes || p.curveType == 4) {
                        const std::vector<CurvePoint>& xy = curves.values(reader, r);
                        for (size_t i = 0; i < t; ++i) {
                            const bool accepted = !p.accepts || p.accepts(xy[i].y);
                            // A refused value is skipped alone and the row's other curves still
                            // draw. In type 4 it stays on the line but gets no point.
                            if (!accepted && p.curveType != 4) continue;
                            gaps[i].drew(xy[i]);
                            chart->AddXY(lines[i], xy[i].x, xy[i].y);
                            if (p.curveType == 3 || (p.curveType == 4 && passes && accepted))
                                chart->AddXY(points[i], xy[i].x, xy[i].y);
                        }
                    }
                    // Runs for filtered rows too, since those are the ones that can open a gap.
                    if (breaks)
                        for (size_t i = 0; i < t; ++i) gaps[i].endRow(*chart, lines[i]);
                });

                // A file whose first section is closed by a comment row has
                // sections of their own names: its first is named by the header.
                if (filesFirst && walk.endedAtComment()) {
                    // Done after the rows because how the section ended is known only once it has
                    // been read.
                    const std::string& header = file.headerName;
                    for (size_t i = 0; i < t; ++i) {
                        const std::string& name = group[i].name;
                        if (!configured)
                            chart->SetSeriesTitle(lines[i], header.c_str());
                        else if (single)
                            chart->SetSeriesTitle(lines[i], (header + "_" + name).c_str());
                        if (single && withPoints) chart->SetSeriesTitle(points[i], (header + "_" + name).c_str());
                    }
                    // In windows of their own, configured curves keep their names and only the
                    // window title takes the header.
                    if (!single) chart->SetTitle((header + "-" + p.title).c_str());
                }
            }
            return true;
        });
        // A walk cut short also drops the remaining groups.
        if (!walked) return;
    }
}

}  // namespace brackwell
