// 滑动AR, 模型AR and 多配置模型AR.
#include <cstdlib>

#include "libs/reader/plain_text.h"
#include "toolbox/compute/ar.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/moving_stats.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

// The order Kref, Tref, Std has to agree with the title strings in this file, which are written
// separately.
void appendTriple(std::string& line, const ArParameters& a, int64_t decimals) {
    appendResult(line, a.kref, decimals);
    appendResult(line, a.tref, decimals);
    appendResult(line, a.std, decimals);
}

// The header of 滑动AR's per-row file: the data file's whole header, then
// its column-name line again with the new names (nothing without one).
std::string moveArHeader(IDataReader& reader) {
    std::string header = reader.GetHeader();
    if (*reader.GetColumnLine() != '\0') header += reader.GetColumnLineEx(" Kref Tref Std");
    return header;
}

// One column pair of a whole-file series: its delay and its series.
struct PairSeries {
    // Field indexes from fieldIndex, not the column numbers the user entered.
    int x, y;
    // The delay and the series both carry state from row to row, so the two are reset together at
    // the start of each file.
    DelayRing delay;
    LagSeries series;
};

// Writes the _ModelAR summary of p's inputs, each file's pairs streamed in
// one pass: names is what the title line gives after " File".
bool runModelSeries(Operation& op, const ModelArParams& p, const std::vector<ColumnPair>& pairs,
                    const std::string& names) {
    // Reads the chosen file for its header and mark, creates the summary, then feeds all pairs
    // from a single pass over each input. One file gives one line, with a triple for each pair in
    // the order of pairs, so names must list its columns in that same order.
    ChosenFile chosen;
    if (!readChosenFile(op, p.path, p.inputs, chosen)) return false;
    tess::OutputFile summary;
    if (!createSummary(op, summary, tess::outputPathFor(p.path, "_ModelAR"), p.path)) return false;
    summary.write(chosen.header + std::string(1, chosen.mark) + " File" + names + "\r\n");
    std::vector<PairSeries> all;
    for (const ColumnPair& c : pairs)
        all.push_back({fieldIndex(c.xColumn), fieldIndex(c.yColumn), DelayRing(p.delay), LagSeries(p.lag)});
    // The sign of the delay does not matter here: with a delay of 3 or -3, rows 1 to 3 stay out
    // and row 4 is the first to be added. A file of three rows adds nothing.
    const int64_t skipped = std::llabs(p.delay);
    const bool done = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // The pairs are built once and reused, so without this reset the end of one file would be
        // compared with the start of the next.
        for (PairSeries& s : all) {
            s.delay.reset();
            s.series.reset();
        }
        IDataReader& r = in.reader;
        int64_t row = 0;
        if (r.MoveFirst()) {
            do {
                r.SplitLine();
                ++row;
                for (PairSeries& s : all) {
                    double x = fieldValue(r, s.x), y = fieldValue(r, s.y);
                    // Called for the skipped rows too, because the ring has to take in those
                    // values before a later row can be paired with them.
                    s.delay.apply(row, x, y);
                    // Rows whose delayed partner is not known yet stay out.
                    if (row > skipped) s.series.add(x - y);
                }
            } while (r.MoveNext());
        }
        // Written after the pass and outside the MoveFirst test, so a file without rows still gets
        // its line.
        std::string line = fileLabel(in.path);
        for (const PairSeries& s : all) appendTriple(line, s.series.parameters(p.period), p.decimals);
        summary.write(line + "\r\n");
        return true;
    });
    // The summary is closed even when the walk failed, and success needs both the closing and the
    // walk.
    if (!op.closeOutput(summary)) return false;
    return done;
}

}  // namespace

bool runMoveAr(const MoveArParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MoveAR", feedback);
    if (p.num < 2) {  // no pair of successive rows in the window
        op.fail(kNumRefusedText);
        return false;
    }
    ChosenFile chosen;
    if (!readChosenFile(op, p.listPath, Inputs::List, chosen)) return false;
    tess::OutputFile summary;
    if (!createSummary(op, summary, tess::outputPathFor(p.listPath, "_MoveAR"), p.listPath)) return false;
    summary.write(chosen.header + std::string(1, chosen.mark) + " File Kref Tref Std\r\n");
    // One window serves the whole list, and window.reset() at the start of each file keeps rows of
    // different files apart.
    DelayedDifferenceWindow window(p.num, p.start, p.delay, true);
    const int x = fieldIndex(p.xColumn), y = fieldIndex(p.yColumn);
    const bool done = op.forEachInput(p.listPath, Inputs::List, [&](Input& in) {
        window.reset();
        // Used as running totals, so the means depend on a default ArParameters being all 0.
        ArParameters sums;
        const std::string perRow = p.perRow ? tess::outputPathFor(in.path, "_MoveAR") : std::string();
        const bool walked = walkRows(op, in, perRow, p.perRow ? moveArHeader(in.reader) : std::string(),
                                     [&](IDataReader& r, std::string& line) {
                                         // Stays at its defaults until the window is full. Such
                                         // rows still get three fields in the per-row file, which
                                         // keeps its columns aligned, but they add nothing to the
                                         // sums.
                                         ArParameters a;
                                         if (window.feed(fieldValue(r, x), fieldValue(r, y))) {
                                             a = windowAr(window, p.period);
                                             sums.kref += a.kref;
                                             sums.tref += a.tref;
                                             sums.std += a.std;
                                         }
                                         if (p.perRow) appendTriple(line, a, p.decimals);
                                     });
        if (!walked) return false;
        // The divisor is the number of full windows, not of rows, to match the sums, which grow
        // only when feed returns true.
        const int64_t count = window.fullWindows(window.row());
        std::string line(tess::fileTitleOf(in.path));
        appendTriple(line, {meanOver(sums.kref, count), meanOver(sums.tref, count), meanOver(sums.std, count)},
                     p.decimals);
        summary.write(line + "\r\n");
        return true;
    });
    if (!op.closeOutput(summary)) return false;
    return done;
}

// The single-pair case of runModelSeries; its pair needs no name because the title is given
// directly.
bool runModelAr(const ModelArParams& p, tess::Feedback& feedback) {
    Operation op("Fun_ModelAR", feedback);
    return runModelSeries(op, p, {{"", p.xColumn, p.yColumn}}, " Kref Tref Std");
}

// Reads the pairs from the configuration file first, then treats the data as runModelAr does, with
// three result columns for each pair.
bool runMutiModelAr(const ModelArParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MutiModelAR", feedback);
    if (!op.bindPenwold()) return false;
    std::vector<ColumnPair> pairs;
    if (!readColumnPairs(op, p.configPath, p.nameColumn, p.configX, p.configY, pairs)) return false;
    std::string names;
    // A pair named A adds " A_K A_t A_std". The loop follows the order of pairs, as do the triples
    // in runModelSeries, and that keeps the titles above their values.
    for (const ColumnPair& c : pairs) names += " " + c.name + "_K " + c.name + "_t " + c.name + "_std";
    return runModelSeries(op, p, pairs, names);
}

}  // namespace brackwell
