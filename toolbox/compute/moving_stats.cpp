/*
 * Computes statistics of the difference of two columns in a window that slides down each data
 * file, written beside every row on request and as one mean per file. The chosen file is read
 * first, then any summary is created, then each input is walked once: walkRows splits a row and
 * hands it to a callback, which feeds the window and adds its result to a running sum. That sum
 * over the number of full windows is the file's mean. Windows and sums start afresh for each file,
 * and the gain is applied only when a result is put out.
 */
#include "toolbox/compute/moving_stats.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "libs/common/number.h"
#include "libs/reader/plain_text.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/compute/row_values.h"
#include "toolbox/compute/window.h"

namespace brackwell {

// ------------------------------------------------------------ shared pieces

void appendResult(std::string& line, double v, int64_t decimals) {
    // printf writes a NaN with its sign bit as "-nan", which no reader takes
    // for a number; whatever its sign, a NaN says the same.
    appendValue(line, std::isnan(v) ? std::numeric_limits<double>::quiet_NaN() : v, decimals);
}

double meanOver(double sum, int64_t count) {
    return count > 0 ? sum / static_cast<double>(count) : std::numeric_limits<double>::quiet_NaN();
}

bool readChosenFile(Operation& op, const std::string& path, Inputs inputs, ChosenFile& chosen) {
    // Must come before newReader, and every caller gets the binding done by this call even when it
    // opens no reader of its own.
    if (!op.bindPenwold()) return false;
    ReaderHolder<IDataReader> reader(op.newReader());
    if (!reader || !reader->Open(path.c_str())) {
        op.fail(inputs == Inputs::OneFile ? op.texts().chosenOpenFailed : op.texts().listOpenFailed);
        return false;
    }
    chosen.mark = reader->GetMark();
    chosen.header = reader->GetHeader();
    chosen.entries.clear();
    // The entries are copied whole and unsplit, because the batch summary starts its lines with
    // them. A single data file skips this walk, as its rows are not entries.
    if (inputs != Inputs::OneFile && reader->MoveFirst()) {
        do chosen.entries.emplace_back(lineBytes(*reader.get()));
        while (reader->MoveNext());
    }
    return true;
}

bool walkRows(const Operation& op, Input& in, const std::string& perRowPath, const std::string& header,
              const std::function<void(IDataReader& reader, std::string& line)>& each) {
    IDataReader& reader = in.reader;
    tess::OutputFile out;
    const bool writing = !perRowPath.empty();
    if (writing) {
        if (!op.createOutput(out, perRowPath, {in.path})) return false;
        // Written exactly as passed: no line end is added here, unlike for the rows below.
        out.write(header);
    }
    std::string line;
    if (reader.MoveFirst()) {
        do {
            // The callbacks look fields up by number, so the row has to be split before each is
            // called.
            reader.SplitLine();
            // Refilled only when writing. A callback must therefore append nothing when there is
            // no per-row file, or the text would grow from row to row.
            if (writing) line.assign(lineBytes(reader));
            each(reader, line);
            if (writing) {
                line += "\r\n";
                out.write(line);
            }
        } while (reader.MoveNext() && !out.failed());
    }
    // A failed write ends the loop early and leaves the verdict to closeOutput; without a per-row
    // file the walk returns true, even for a file with no rows.
    return !writing || op.closeOutput(out);
}

bool createSummary(const Operation& op, tess::OutputFile& out, const std::string& path, const std::string& input,
                   const char* failedText) {
    return op.createOutput(out, path, {input}, failedText);
}

namespace {

// The summary is ended and closed; failedText when a write failed.
bool closeSummary(const Operation& op, tess::OutputFile& out, const char* failedText) {
    if (out.close()) return true;
    op.fail(failedText ? failedText : op.texts().writeFailed);
    return false;
}

enum class DiffKind { Std, Gap };

// What tells the two operations apart besides the value they compute; runMoveDiff does the rest
// for both.
struct DiffTexts {
    const char* operation;
    const char* name;           // " MoveStd"
    const char* perRowSuffix;   // "_MoveStd"
    const char* summarySuffix;  // "_MoveStd"
    // When false, a single file gets no summary and its mean reaches the caller through singleMean
    // alone.
    bool summaryForOneFile;
    const char* summaryFailed;  // null: the operation's own
};

// Runs both operations. The refusal of num and the reading of the chosen file stand before the
// first output, so neither failure leaves a new file behind.
bool runMoveDiff(DiffKind kind, const DiffTexts& t, const MoveDiffParams& p, tess::Feedback& feedback,
                 double* singleMean) {
    Operation op(t.operation, feedback);
    // A window of no rows, or a deviation of one, has nothing to say.
    if (p.num < (kind == DiffKind::Std ? 2 : 1)) {
        op.fail(kNumRefusedText);
        return false;
    }
    ChosenFile chosen;
    if (!readChosenFile(op, p.path, p.inputs, chosen)) return false;
    tess::OutputFile summary;
    const bool summarised = p.inputs != Inputs::OneFile || t.summaryForOneFile;
    if (summarised) {
        if (!createSummary(op, summary, tess::outputPathFor(p.path, t.summarySuffix), p.path, t.summaryFailed))
            return false;
        // The mark is made a string first: adding a char to a literal would move the pointer
        // instead of joining the text.
        summary.write(std::string(1, chosen.mark) + " File" + t.name + "\r\n");
    }
    DelayedDifferenceWindow window(p.num, p.start, p.delay);
    const int x = fieldIndex(p.xColumn), y = fieldIndex(p.yColumn);
    const bool done = op.forEachInput(p.path, p.inputs, [&](Input& in) {
        // One window serves all the files, so without this the last rows of one file would count
        // in the first windows of the next.
        window.reset();
        double sum = 0;
        const std::string perRow = p.perRow ? tess::outputPathFor(in.path, t.perRowSuffix) : std::string();
        const bool walked = walkRows(
            op, in, perRow, p.perRow ? extendedHeader(in.reader, t.name) : std::string(),
            [&](IDataReader& reader, std::string& line) {
                // A row for which feed returns false prints 0 but adds nothing to the sum, so the
                // per-row column can average lower than the summary's mean.
                double v = 0;
                if (window.feed(fieldValue(reader, x), fieldValue(reader, y))) {
                    v = kind == DiffKind::Std ? window.deviation() : window.maximum() - window.minimum();
                    sum += v;
                }
                if (p.perRow) appendResult(line, v * p.gain, p.decimals);
            });
        if (!walked) return false;
        // The sum holds values without the gain, so it is applied once here. With window values 2
        // and 4 and a gain of 60 the rows show 120 and 240, and the mean is 3 * 60 = 180.
        const double mean = meanOver(sum, window.fullWindows(window.row())) * p.gain;
        // Overwritten by each file, so after a list it holds the mean of the last one walked.
        if (singleMean) *singleMean = mean;
        if (summarised) {
            std::string line = fileLabel(in.path);
            appendResult(line, mean, p.decimals);
            summary.write(line + "\r\n");
        }
        return true;
    });
    // The summary is closed even when an input failed, so the lines of the files before it are
    // kept; success needs both.
    if (summarised && !closeSummary(op, summary, t.summaryFailed)) return false;
    return done;
}

}  // namespace

bool runMoveStd(const MoveDiffParams& p, tess::Feedback& feedback, double* singleMean) {
    // Both outputs can share a suffix because a single file has no summary here, so the two names
    // are never made from the same path.
    static const DiffTexts t{"Fun_MoveStd", " MoveStd", "_MoveStd", "_MoveStd", false, nullptr};
    return runMoveDiff(DiffKind::Std, t, p, feedback, singleMean);
}

bool runMoveGap(const MoveDiffParams& p, tess::Feedback& feedback) {
    // A single file gets both outputs, named from the same path; equal suffixes would make them
    // one file.
    static const DiffTexts t{"Fun_MoveGap", " MoveGap", "_MoveGap_List", "_MoveGap", true, "Write File Failed!"};
    return runMoveDiff(DiffKind::Gap, t, p, feedback, nullptr);
}

// ------------------------------------------------------------ configurations

bool readColumnPairs(const Operation& op, const std::string& path, int nameColumn, int xColumn, int yColumn,
                     std::vector<ColumnPair>& pairs) {
    pairs.clear();
    ReaderHolder<IDataReader> config(op.newReader());
    if (!config || !config->Open(path.c_str())) {
        op.fail(op.texts().openFailed);
        return false;
    }
    IDataReader& r = *config.get();
    // A file without rows is no failure: it gives no pairs, and the batch then writes lines
    // without values.
    if (!r.MoveFirst()) return true;
    do {
        // The continue below jumps to the loop's condition, so a skipped line still moves the
        // reader on.
        r.SplitLine();
        // A blank or commented line configures nothing.
        if (r.GetFieldCount() < 1 || isCommentRow(r)) continue;
        // The three column arguments say where to look in this file; the X and Y numbers found
        // there are columns of the data files.
        pairs.push_back({r.GetField(fieldIndex(nameColumn)),
                         tess::columnFromPickerText(r.GetField(fieldIndex(xColumn))),
                         tess::columnFromPickerText(r.GetField(fieldIndex(yColumn)))});
    } while (r.MoveNext());
    return true;
}

StatKind moveStatKindOf(int64_t item) {
    // The cast relies on StatKind listing the row's seven kinds in the same order from value 2 on:
    // item 1 becomes 2 and item 7 becomes 8, while 0 or 8 falls back to Std.
    return item >= 1 && item <= 7 ? static_cast<StatKind>(item + 1) : StatKind::Std;
}

bool runMoveStdBatch(const MoveBatchParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MoveStdBatch", feedback);
    const StatKind kind = moveStatKindOf(p.statistic);
    // The shortest window the statistic has a value for: a deviation needs two rows.
    const int64_t shortest = kind == StatKind::Std ? 2 : 1;
    // A negative num passes, since its window length depends on each file's row count and is
    // checked once that is known.
    if (p.num >= 0 && p.num < shortest) {
        op.fail(kNumRefusedText);
        return false;
    }
    if (!op.bindPenwold()) return false;
    std::vector<ColumnPair> pairs;
    if (!readColumnPairs(op, p.configPath, p.nameColumn, p.xColumn, p.yColumn, pairs)) return false;
    std::string names;
    // Each name brings its own leading blank, and the values are appended in the same order: pairs
    // dx and dy give the heading " File dx dy".
    for (const ColumnPair& c : pairs) names += " " + c.name;

    ChosenFile chosen;
    if (!readChosenFile(op, p.listPath, Inputs::List, chosen)) return false;
    tess::OutputFile summary;
    if (!createSummary(op, summary, tess::outputPathFor(p.listPath, "_MoveStatis"), p.listPath)) return false;
    summary.write(std::string(1, chosen.mark) + " File" + names + "\r\n");

    std::vector<DelayedDifferenceWindow> windows;
    std::vector<double> sums(pairs.size());
    const bool done = op.forEachInput(p.listPath, Inputs::List, [&](Input& in) {
        const int64_t length = p.num >= 0 ? p.num : wholeFileWindow(in.reader.GetRowCount(), p.start, p.delay);
        // Can hold only for a length taken from the file, as a fixed num was checked above. By now
        // the summary exists and may have lines of earlier files.
        if (length < shortest) {
            op.fail(kNumRefusedText);
            return false;
        }
        // Built anew instead of reset, because the length can differ from file to file.
        windows.assign(pairs.size(), DelayedDifferenceWindow(length, p.start, p.delay));
        sums.assign(pairs.size(), 0.0);
        const std::string detail = p.detail ? tess::outputPathFor(in.path, "_MoveStatis_List") : std::string();
        const bool walked = walkRows(op, in, detail, p.detail ? extendedHeader(in.reader, names) : std::string(),
                                     [&](IDataReader& reader, std::string& line) {
                                         // All pairs are fed from the same split row, so the file
                                         // is read once however many pairs there are.
                                         for (size_t k = 0; k < pairs.size(); ++k) {
                                             DelayedDifferenceWindow& w = windows[k];
                                             double v = 0;
                                             if (w.feed(fieldValue(reader, fieldIndex(pairs[k].xColumn)),
                                                        fieldValue(reader, fieldIndex(pairs[k].yColumn)))) {
                                                 v = w.statistic(kind, p.centred);
                                                 sums[k] += v;
                                             }
                                             if (p.detail) appendResult(line, v * p.gain, p.decimals);
                                         }
                                     });
        if (!walked) return false;
        // Numbers start at 1 and entries at 0, so input 1 takes entries[0]; a number outside the
        // entries falls back to the path.
        const size_t entry = static_cast<size_t>(in.number - 1);
        std::string line = entry < chosen.entries.size() ? chosen.entries[entry] : in.path;
        // The row counts still belong to this file, so the means must be taken before the next
        // file replaces the windows.
        for (size_t k = 0; k < pairs.size(); ++k)
            appendResult(line, meanOver(sums[k], windows[k].fullWindows(windows[k].row())) * p.gain, p.decimals);
        summary.write(line + "\r\n");
        return true;
    });
    if (!closeSummary(op, summary, nullptr)) return false;
    return done;
}

}  // namespace brackwell
