/*
 * Compares survey lines in pairs, either one pair or the entries of two lists, and writes a
 * summary, optional result files and optional charts. One Comparison object carries a run: run()
 * checks the input, opens the readers and builds the pairs, then comparePair reads both lines,
 * picks their base, matches them and puts out the statistics. The summary and the table of all
 * pairs grow from pair to pair. A failure is reported where it is found and passed up as false;
 * depending on its kind the open output is kept or discarded.
 */
#include "plugins/tools/compare.h"

#include <utility>
#include <vector>

#include "chart/scovel_binding.h"
#include "libs/common/library.h"
#include "libs/common/memory_room.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_watch.h"
#include "libs/common/sexagesimal.h"
#include "libs/reader/data_reader.h"
#include "libs/reader/plain_text.h"
#include "plugins/tools/accuracy_stats.h"
#include "plugins/tools/list_entries.h"
#include "plugins/tools/tool_run.h"

namespace gristane {
namespace {

// What a matched point takes: itself, the differences computed from it, its
// points in the charts and its row in the result file.
constexpr double kBytesPerMatchedPoint = sizeof(MatchedPoint) + 384;

std::string titleOf(const std::string& path) { return std::string(tess::fileTitleOf(path)); }

// The first line of the summary and of a result file.
std::string versusHead(const std::string& nameA, const std::string& nameB) {
    return "%%  " + nameA + "  VS  " + nameB + "\r\n";
}

// "Line" is the number of pairs, not of data rows: three pairs in mode Both give "Base:AB
// Line:3". The interval is printed as it was typed, before any conversion to degrees.
std::string baseLine(const CompareParams& p, int64_t pairs) {
    const long lines = static_cast<long>(pairs);
    switch (p.mode) {
        case BaseMode::A: return tess::formatC("    Base:A    Line:%ld", lines);
        case BaseMode::B: return tess::formatC("    Base:B    Line:%ld", lines);
        case BaseMode::Both: return tess::formatC("    Base:AB    Line:%ld", lines);
        case BaseMode::Interval: break;
    }
    return tess::formatC("    Base:%.1lfm    Line:%ld", p.interval, lines);
}

// The names are padded to eight characters, the indent of the heading in pairBlock, so the five
// columns of width 10 line up under it.
std::string statsRow(const char* name, const StatsRow& r) {
    return name + tess::formatC("%10.4lf %10.4lf %10.4lf %10.4lf %10.4lf", r.min, r.max, r.mean, r.std, r.rms);
}

// The pair's block of the summary file.
std::string pairBlock(const std::string& nameA, const std::string& nameB, int64_t count, const AccuracyReport& r) {
    std::string block = "\r\n    " + nameA + "  VS  " + nameB + "\r\n";
    block += tess::formatC("    Number:%ld     start:%.4lf    end:%.4lf\r\n", static_cast<long>(count), r.start, r.end);
    block += tess::formatC("        %10s %10s %10s %10s %10s\r\n", "min", "max", "mean", "std", "rms");
    const std::pair<const char*, const StatsRow*> rows[] = {
        {"Sorg    ", &r.sorg}, {"Sadj    ", &r.sadj}, {"Eorg    ", &r.eorg},
        {"Eadj    ", &r.eadj}, {"Korg    ", &r.korg}, {"Kadj    ", &r.kadj},
    };
    for (const auto& [name, row] : rows) block += statsRow(name, *row) + "\r\n";
    return block;
}

// The fields follow the column heading that comparePair writes for the same setting, three without
// positions and seven with them. A change here needs the same change there.
std::string resultRow(const MatchedPoint& m, bool withPositions) {
    if (!withPositions) return tess::formatC("%.6lf %.4lf %.4lf\r\n", m.base, m.a.value, m.b.value);
    return tess::formatC("%.6lf %.4lf %.4lf %.6lf %.6lf %.6lf %.6lf\r\n", m.base, m.a.value, m.b.value, m.a.longitude,
                         m.a.latitude, m.b.longitude, m.b.latitude);
}

// One series of a comparison chart: every series is a survey line.
int addCurve(IFigure& chart, const std::string& title, plat::COLORREF colour) {
    const int s = chart.AddSeries(figure::kSurveyLine);
    chart.SetSeriesTitle(s, title.c_str());
    chart.SetSeriesColor(s, colour);
    return s;
}

// One point per matched point, at xy(point).
template <typename XY>
void addMatched(IFigure& chart, const std::string& title, plat::COLORREF colour,
                const std::vector<MatchedPoint>& points, XY xy) {
    const int s = addCurve(chart, title, colour);
    for (const MatchedPoint& m : points) {
        const auto [x, y] = xy(m);
        chart.AddXY(s, x, y);
    }
}

// Runs over x and reads y at the same index, so y must be at least as long as x.
void addSamples(IFigure& chart, const std::string& title, plat::COLORREF colour, const std::vector<double>& x,
                const std::vector<double>& y) {
    const int s = addCurve(chart, title, colour);
    for (size_t k = 0; k < x.size(); ++k) chart.AddXY(s, x[k], y[k]);
}

// The state of one run. It holds references to the parameters and the feedback, so both must
// outlive it, and it is meant for a single call of run().
class Comparison {
public:
    Comparison(const CompareParams& p, tess::Feedback& feedback) : m_p(p), m_feedback(feedback) {}

    bool run() {
        // The negated test refuses a NaN interval as well as zero and negative ones, before a
        // library is loaded or a file opened. The other modes do not look at the interval here.
        if (m_p.mode == BaseMode::Interval && !(m_p.interval > 0)) return fail(kIntervalErrorText);
        m_step = m_p.interval * (m_p.intervalToDegrees ? tess::kDegreesPerEquatorialMetre : 1.0);
        // Declared before the readers, so they are deleted before Penwold is freed.
        LibHolder penwold("Penwold.dll");
        auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
        if (!create) return fail(tess::kLoadFailedText);
        ReaderHolder<IDataReader> readerA(create());
        ReaderHolder<IDataReader> readerB(create());
        // A reader that could not be created is caught before Open is called on it. In batch mode
        // these two paths are the lists themselves; comparePair opens the entries later with the
        // same two readers.
        if (!readerA || !readerB || !readerA->Open(m_p.pathA.c_str()) || !readerB->Open(m_p.pathB.c_str()))
            return fail(tess::kOpenFailedText);
        m_newChart = figure::bindScovel();
        if (!m_newChart) return fail(tess::kLoadFailedText);

        std::vector<std::pair<std::string, std::string>> pairs;
        m_inputs = {m_p.pathA, m_p.pathB};
        if (!m_p.batch) {
            pairs.emplace_back(m_p.pathA, m_p.pathB);
        } else {
            const std::vector<std::string> listA = listEntries(*readerA.get(), m_p.pathA);
            const std::vector<std::string> listB = listEntries(*readerB.get(), m_p.pathB);
            // Asked before the sizes are compared, since a list cut short by a lost read would
            // otherwise be reported as a wrong file count.
            if (readLost()) return false;
            if (listA.size() != listB.size()) return fail(kFileCountText);
            for (size_t k = 0; k < listA.size(); ++k) {
                // Entries are paired by position, the first of A with the first of B, so the order
                // of both lists matters.
                pairs.emplace_back(listA[k], listB[k]);
                // The entries join m_inputs before the first output is created, because each
                // create() below is given the whole list.
                m_inputs.push_back(listA[k]);
                m_inputs.push_back(listB[k]);
            }
        }

        const std::string titleB = titleOf(m_p.pathB);
        if (!m_summary.create(tess::sidePathFor(m_p.pathA, "_VS_" + titleB + ".dat"), m_inputs))
            return fail(tess::kWriteFailedText);
        m_summary.write(versusHead(titleOf(m_p.pathA), titleB));
        m_summary.write(baseLine(m_p, static_cast<int64_t>(pairs.size())) + "\r\n\r\n\r\n");
        // The table collects one row per pair in memory and is written after the last pair, so in
        // the summary it follows all the pair blocks.
        m_table = "\r\nLineA     LineB       min        max       mean        std        rms\r\n";
        // comparePair has already reported its failure, so stop() only closes the files and adds
        // no second message.
        for (const auto& [pathA, pathB] : pairs)
            if (!comparePair(*readerA.get(), *readerB.get(), pathA, pathB)) return stop();
        // Each pair closes the result file of the one before it; the last one is closed here.
        if (!closeResult()) return stop();
        m_summary.write(m_table);
        if (!m_summary.close()) return fail(tess::kWriteFailedText);
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool fail(const char* text) {
        m_feedback.reportFailure(text);
        return false;
    }
    // A typed value the run cannot go on with: no summary and no result of
    // it stays, as when it is refused before anything is written.
    bool refuse(const char* text) {
        m_result.discard();
        m_summary.discard();
        return fail(text);
    }
    // A read that lost data (memory ran out in the middle of a file) ends
    // the run as a file that cannot be opened: the summary, which spans the
    // pairs, and the pair's result go; the pairs done before keep theirs.
    bool readLost() {
        if (!m_reads.failed()) return false;
        m_result.discard();
        m_summary.discard();
        fail(tess::kOpenFailedText);
        return true;
    }
    // After a reported failure: what was written so far stays.
    bool stop() {
        // The table is not written on this path, so a summary that is kept ends with the block of
        // the last finished pair. After refuse() or readLost() both files have already been
        // discarded.
        m_result.close();
        m_summary.close();
        return false;
    }
    // The previous pair's result file, finished; false after saying it failed.
    bool closeResult() {
        // No open result counts as success, which covers the first pair and runs that store no
        // results.
        if (!m_result.isOpen() || m_result.close()) return true;
        return fail(tess::kWriteFailedText);
    }

    bool comparePair(IDataReader& readerA, IDataReader& readerB, const std::string& pathA, const std::string& pathB) {
        if (!readerA.Open(pathA.c_str()) || !readerB.Open(pathB.c_str())) return fail(tess::kOpenFailedText);
        // Both ends of a segment are needed, hence at least two rows in each file. The rows are
        // counted first and the count is judged only after the check for a lost read, so that a
        // broken read is not taken for a short file.
        const bool tooFewRows = readerA.GetRowCount() < 2 || readerB.GetRowCount() < 2;
        if (readLost()) return false;
        if (tooFewRows) return fail(kTooFewRowsText);
        const std::string nameA = titleOf(pathA);
        const std::string nameB = titleOf(pathB);
        if (m_p.storeResults) {
            if (!closeResult()) return false;
            if (!m_result.create(tess::outputPathFor(pathA, "_VS_" + nameB + "_Done"), m_inputs))
                return fail(tess::kWriteFailedText);
            m_result.write(versusHead(nameA, nameB));
            m_result.write(m_p.withPositions ? "%%  Base ValueA ValueB LonA LatA LonB LatB\r\n"
                                             : "%%  Base ValueA ValueB\r\n");
        }

        // The base: the main columns, or the backup ones when the lines overlap more along them.
        SideColumns a = m_p.a, b = m_p.b;
        std::string chartName = m_p.chartName;
        if (m_p.useBackupBase) {
            const BaseEnds endsA = baseEndsOf(readerA, a.base, a.baseInRadians, a.backupBase, a.backupInRadians);
            const BaseEnds endsB = baseEndsOf(readerB, b.base, b.baseInRadians, b.backupBase, b.backupInRadians);
            // Both lines change base together, since points can be matched only along a common
            // one. The chart title changes with them.
            if (prefersBackupBase(endsA.main, endsB.main, endsA.backup, endsB.backup)) {
                a.base = a.backupBase;
                a.baseInRadians = a.backupInRadians;
                b.base = b.backupBase;
                b.baseInRadians = b.backupInRadians;
                chartName = m_p.backupChartName;
            }
        }
        const SurveyLine lineA = readLine(readerA, a);
        const SurveyLine lineB = readLine(readerB, b);
        if (readLost()) return false;
        // Tested with an upper bound before the points are made and before a chart is opened, so
        // an interval too fine for the memory leaves no chart window of this pair behind.
        if (!tess::memoryHolds(matchedPointsAtMost(lineA, lineB, m_p.mode, m_step), kBytesPerMatchedPoint))
            return refuse(kIntervalTooSmallText);

        const std::string title = nameA + " VS " + nameB + "    ";
        IFigure* track = nullptr;
        IFigure* curves = nullptr;
        // The track needs positions as well as the chart setting: without them readLine leaves
        // longitude and latitude at 0 and there would be no track to draw.
        if (m_p.trackChart && m_p.withPositions) {
            if (!(track = newChart(title + m_p.trackChartName))) return false;
            track->Reserved(1);
            track->SetIcon(m_p.icon);
        }
        if (m_p.curveChart) {
            if (!(curves = newChart(title + chartName))) return false;
            curves->SetIcon(m_p.icon);
        }
        const std::vector<MatchedPoint> points = matchLines(lineA, lineB, m_p.mode, m_step);
        const AccuracyReport r = accuracyOf(points);

        if (curves) {
            // The mean of A - B. With A = 12, B = 10 and an offset of 1.5 at some point, the _Adj
            // curve of A shows 10.5, Error_Org 2 and Error_Adj 0.5.
            const double d = r.offset;
            using P = const MatchedPoint&;
            // "_Org" curves draw the samples as read, "_Cut" curves the values at the matched
            // points. A COLORREF has blue in its high byte, so 0xFF0000 is blue and 0x0000FF is
            // red.
            addSamples(*curves, m_p.curveA + "_Org", 0xFF00FF, lineA.base, lineA.value);
            addMatched(*curves, m_p.curveA + "_Cut", 0xFF8000, points, [](P m) { return std::pair(m.base, m.a.value); });
            addMatched(*curves, m_p.curveA + "_Adj", 0xFF0000, points,
                       [d](P m) { return std::pair(m.base, m.a.value - d); });
            addSamples(*curves, m_p.curveB + "_Org", 0x00FF00, lineB.base, lineB.value);
            addMatched(*curves, m_p.curveB + "_Cut", 0x0000FF, points, [](P m) { return std::pair(m.base, m.b.value); });
            addMatched(*curves, "Error_Org", 0x0080FF, points,
                       [](P m) { return std::pair(m.base, m.a.value - m.b.value); });
            addMatched(*curves, "Error_Adj", 0x400040, points,
                       [d](P m) { return std::pair(m.base, m.a.value - m.b.value - d); });
            curves->Show(plat::SW_MINIMIZE);
        }
        if (track) {
            using P = const MatchedPoint&;
            addSamples(*track, m_p.curveA + "_Org", 0xFF00FF, lineA.longitude, lineA.latitude);
            addMatched(*track, m_p.curveA + "_Cut", 0xFF0000, points,
                       [](P m) { return std::pair(m.a.longitude, m.a.latitude); });
            addSamples(*track, m_p.curveB + "_Org", 0x00FF00, lineB.longitude, lineB.latitude);
            addMatched(*track, m_p.curveB + "_Cut", 0x0000FF, points,
                       [](P m) { return std::pair(m.b.longitude, m.b.latitude); });
            track->Show(plat::SW_MINIMIZE);
        }
        // The file stays open after these rows; closeResult() finishes it at the next pair or at
        // the end of the run and reports a failed close.
        if (m_p.storeResults)
            for (const MatchedPoint& m : points) m_result.write(resultRow(m, m_p.withPositions));
        m_summary.write(pairBlock(nameA, nameB, static_cast<int64_t>(points.size()), r));
        // Only the point row of the raw differences goes into the table; the other five rows are
        // found in the pair's block.
        m_table += nameA + "  " + nameB +
                   tess::formatC("   %10.4lf %10.4lf %10.4lf %10.4lf %10.4lf\r\n", r.sorg.min, r.sorg.max, r.sorg.mean,
                                 r.sorg.std, r.sorg.rms);
        return true;
    }

    // A chart window, maximised, with its title; null after saying it failed.
    IFigure* newChart(const std::string& title) {
        return newToolChart(m_newChart, m_feedback, m_p.chartParent, plat::SW_MAXIMIZE, title);
    }

    // A line in degrees and ascending base order. Positions are read only
    // when they are wanted: otherwise they are 0.
    SurveyLine readLine(IDataReader& reader, const SideColumns& side) const {
        // kNoColumn takes the place of both position columns when they are not wanted, and the
        // conversion to degrees is skipped with them.
        const bool positions = m_p.withPositions;
        SurveyLine line = readSurveyLine(reader, {side.base, side.value, positions ? side.longitude : kNoColumn,
                                                  positions ? side.latitude : kNoColumn});
        if (side.baseInRadians) radiansToDegrees(line.base);
        if (positions && side.positionInRadians) {
            radiansToDegrees(line.longitude);
            radiansToDegrees(line.latitude);
        }
        // Done for each line, so that matchLines gets both in the same direction even when they
        // were surveyed in opposite ones.
        orientAscending(line);
        return line;
    }

    const CompareParams& m_p;
    tess::Feedback& m_feedback;
    // Starts with the object, before run() opens a reader, and is asked through readLost() after
    // each group of reads.
    const tess::ReadWatch m_reads;
    double m_step = 0;
    // Set in run() before the first pair; newChart relies on it.
    ScovelCreateFn m_newChart = nullptr;
    std::vector<std::string> m_inputs;
    tess::OutputFile m_summary;
    // One object serves all pairs in turn, so the previous file has to be closed before create()
    // is called again.
    tess::OutputFile m_result;
    std::string m_table;
};

}  // namespace

bool runComparison(const CompareParams& params, tess::Feedback& feedback) {
    return Comparison(params, feedback).run();
}

}  // namespace gristane
