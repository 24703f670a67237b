// 跨文件作图: groups of files compared one to one, each group a line of the
// configuration with its own file set and curve; blank lines start a new
// comparison section.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/reader/file_set.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/plots/curve_plots.h"

namespace brackwell {
namespace {

// With current "A", between "_" and field "B", mode 2 gives "B", mode 3 "A_B" and any other mode
// "A".
std::string joined(int mode, const std::string& current, const char* between, const std::string& field) {
    return mode == 2 ? field : mode == 3 ? current + between + field : current;
}

// Group colours: blue first, so that two groups read blue against red.
constexpr plat::COLORREF kGroupColours[] = {0xFF0000, 255, 0xFF00, 0, 33023, 0xFF8000};

}  // namespace

// Reads the configuration line by line and, for each group line, walks that group's own file set
// while the configuration reader waits on the line. Section k of every group in a comparison
// section meets on the same chart: the shared one, or in multi-figure mode the k-th chart after
// offset. A failed chart or walk ends the whole plot, leaving what is already drawn.
void drawFileGroups(const FileGroupParams& p, tess::Feedback& feedback) {
    PlotRun run("Fun_MergeFile", nullptr, feedback);
    if (!run.bind()) return;
    CurveMorvath morvath;
    if (!morvath.bind()) {
        feedback.reportFailure(kMorvathMissingText);
        return;
    }
    ReaderHolder<IDataReader> config(run.readerMaker()());
    if (!config || !config->Open(p.configPath.c_str())) {
        feedback.reportFailure(operationTexts("Fun_MergeFile").openFailed);
        return;
    }
    IDataReader& c = *config.get();
    const std::string seps = c.GetSeps();
    const char mark = c.GetMark();
    CurveSettings settings = p.settings;
    // Turned off in a copy of the settings, so references to "N" are not put in here whatever the
    // caller chose.
    settings.sectionNumber = false;

    std::vector<IFigure*> charts;
    size_t offset = 0;
    int64_t groupNumber = 0;
    // Single figure: the chart of the comparison section, made by the first
    // group that reads a section, so a first group without files leaves the
    // others a chart of their own.
    IFigure* shared = nullptr;
    if (!c.MoveFirst()) return;
    do {
        std::string_view line = lineBytes(c);
        // In a do-while loop, continue still runs MoveNext. A comment line is passed over without
        // ending the comparison section.
        if (!line.empty() && line.front() == mark) continue;
        // On a line of separators alone find_first_not_of gives npos, which min cuts to the line's
        // length. Such a line becomes empty and counts as blank.
        line.remove_prefix(std::min(line.size(), line.find_first_not_of(seps)));
        if (line.empty()) {
            groupNumber = 0;
            // The next comparison section starts behind the charts already made: after three
            // figures offset is 3, and its first section takes index 3.
            offset = charts.size();
            shared = nullptr;
            continue;
        }
        ++groupNumber;
        c.SplitLine();
        // Two steps: the parameter is a column of the configuration, and the text found there is a
        // column number in the group's data files.
        auto number = [&](int column) { return fieldIndex(tess::toInteger(c.GetField(column))); };
        CurveEntry curve;
        curve.raw = std::string(line);
        curve.x = c.GetField(p.xColumn);
        if (settings.kind == CurveKind::PositionError) {
            curve.x1 = number(p.x1Column);
            curve.y1 = number(p.y1Column);
            curve.x2 = number(p.x2Column);
            curve.y2 = number(p.y2Column);
        } else {
            curve.y = c.GetField(p.yColumn);
        }
        const std::string figureField = c.GetField(p.figureNameColumn);
        const std::string curveField = c.GetField(p.curveNameColumn);
        const std::string path = tess::resolveListEntry(c.GetField(p.fileColumn), p.configPath,
                                                        tess::ListEntryRule::ListFolder);
        // The row condition is aimed anew for each group line, before its files are walked,
        // because its columns may differ from line to line.
        if (p.meets && p.retarget) {
            const ConditionTarget& t = p.conditionColumns;
            p.retarget({number(t.column), number(t.secondColumn),
                        c.GetField(fieldIndex(tess::toInteger(t.expression)))});
        }

        GroupCurves curves(settings, {curve}, morvath);
        // From the seventh group on there is no colour, and the series keeps the one the chart
        // gives it.
        const auto colour = groupNumber <= 6 ? std::optional<plat::COLORREF>(kGroupColours[groupNumber - 1])
                                             : std::nullopt;
        // Only a first reading of each section needs a way back to its start.
        const bool rereads = p.meets || curves.needsStatistics();
        // Counts sections through all files of the group and starts again for the next group,
        // which is what pairs the groups up.
        int64_t k = 0;
        const bool walked = run.forEachFile(path, [&](PlotFile& file) {
            IDataReader& reader = file.reader;
            SectionWalker walk(reader, file.title, rereads ? run.readerMaker() : std::function<IDataReader*()>());
            std::string current = file.title;
            while (walk.nextSection()) {
                if (!walk.isFirst()) current = walk.name();
                ++k;
                bool madeHere = false;
                IFigure* chart = nullptr;
                const std::string figureTitle = joined(p.figureNameMode, current, " ", figureField);
                if (!p.multiFigure) {
                    if (!shared) {
                        if (!(shared = run.sectionChart(figureTitle))) return false;
                        // In single-figure mode the list holds just the current chart;
                        // multi-figure mode only appends.
                        charts.assign(1, shared);
                        madeHere = true;
                    }
                    chart = shared;
                } else {
                    // k grows by one at a time, so at most one chart is lacking: with offset 3 and
                    // k = 2, four charts exist and the fifth is made. The index below is then in
                    // range.
                    if (charts.size() < offset + static_cast<size_t>(k)) {
                        IFigure* made = run.sectionChart(figureTitle);
                        if (!made) return false;
                        charts.push_back(made);
                        madeHere = true;
                    }
                    chart = charts[offset + static_cast<size_t>(k) - 1];
                }
                const int series = chart->AddSeries(figure::kSurveyLine);
                chart->SetSeriesTitle(series, joined(p.curveNameMode, current, "_", curveField).c_str());
                if (colour) chart->SetSeriesColor(series, *colour);

                CurveGap gap;
                forEachSectionRow(walk, reader, curves, k, static_cast<bool>(p.meets), [&](int64_t r, int64_t n) {
                    gap.startRow();
                    if (!p.meets || p.meets(r, reader.GetLine(), n)) {
                        // The group was built with one entry, so front() is its only curve.
                        const CurvePoint xy = curves.values(reader, r).front();
                        // A row whose y is refused counts as undrawn, just like one that fails the
                        // condition, and so can open a gap.
                        if (!p.accepts || p.accepts(xy.y)) {
                            chart->AddXY(series, xy.x, xy.y);
                            gap.drew(xy);
                        }
                    }
                    // Called for every row, outside the conditions, since the rows that draw
                    // nothing are the ones that break the line.
                    if (p.gapBlank) gap.endRow(*chart, series);
                });

                if (walk.isFirst() && walk.endedAtComment()) {
                    // Only the group that made the chart may retitle it; otherwise a later group
                    // would replace the title with its own header name. Modes 2 and 3 keep the
                    // configured text.
                    if (madeHere && p.figureNameMode == 1) chart->SetTitle(file.headerName.c_str());
                    if (p.curveNameMode == 1) chart->SetSeriesTitle(series, file.headerName.c_str());
                }
            }
            return true;
        });
        if (!walked) return;
    } while (c.MoveNext());
}

}  // namespace brackwell
