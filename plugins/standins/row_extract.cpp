/*
 * Four commands that copy data rows unchanged, either filtered or cut into pieces. Each fills a
 * StandinSteps whose lambdas share the command's locals by reference: take checks the dialog's
 * values and stores them, then writeRows reads them, so take has to run first. The three filters
 * hand their test to writeKeptRows, which walks the reader and numbers the rows; the splitting
 * command has its own walk because it changes output files on the way.
 */
#include "plugins/standins/row_extract.h"

#include <cmath>

#include "libs/common/number.h"
#include "plugins/standins/standin_common.h"

namespace standins {
namespace {

// Done also leaves out the row it is returned for.
enum class Keep { No, Yes, Done };

// Writes the data rows keep(row number, reader) keeps, each as its own text;
// Done ends the walk early.
template <typename Decide>
bool writeKeptRows(IDataReader& in, tess::OutputFile& out, Decide&& keep) {
    // An input without data rows is no failure; only an output that has already failed makes the
    // result false.
    if (!in.MoveFirst()) return !out.failed();
    int64_t row = 0;
    do {
        // Incremented before the call, so the first data row is number 1, as the user counts in
        // the dialog.
        const Keep decision = keep(++row, in);
        if (decision == Keep::Done) break;
        if (decision == Keep::Yes) out.writeLine(lineBytes(in));
    } while (in.MoveNext());
    return !out.failed();
}

double fieldValue(IDataReader& in, int column) { return tess::toDouble(in.GetField(column)); }

}  // namespace

tess::CommandResult runExtract(const std::string& path, tess::Feedback& feedback) {
    int64_t first = 1, last = 0, step = 1;
    StandinSteps steps;
    steps.suffix = kExtractSuffix;
    steps.rows = [](IDataReader& in) {
        // The default range is the whole file. With a row count of 0 it is 1 .. 0, which take
        // refuses because last < first.
        return std::vector<std::string>{"-2 起始行 1", "-2 终止行 " + std::to_string(in.GetRowCount()), "-2 间隔 1"};
    };
    steps.take = [&](const Values& v, IDataReader&) -> std::string {
        first = tess::toInteger(v[0]);
        last = tess::toInteger(v[1]);
        step = tess::toInteger(v[2]);
        return first >= 1 && last >= first && step >= 1 ? "" : kRowsText;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeKeptRows(c.reader, out, [&](int64_t row, IDataReader&) {
            // Nothing after last can match, so the rest of the file is not read.
            if (row > last) return Keep::Done;
            // With first 2, last 9 and step 3, rows 2, 5 and 8 are kept. The row >= first test is
            // needed beside the remainder: with first 4 and step 3, row 1 gives -3 % 3 == 0 and
            // would be kept.
            return row >= first && (row - first) % step == 0 ? Keep::Yes : Keep::No;
        });
    };
    return runStandin(path, steps, feedback);
}

tess::CommandResult runAreaExtract(const std::string& path, tess::Feedback& feedback) {
    int xColumn = 0, yColumn = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    StandinSteps steps;
    steps.suffix = kAreaSuffix;
    steps.rows = [](IDataReader&) {
        return std::vector<std::string>{"-1 X列 1", "-2 X最小 0", "-2 X最大 0",
                                        "-1 Y列 2", "-2 Y最小 0", "-2 Y最大 0"};
    };
    steps.take = [&](const Values& v, IDataReader& in) -> std::string {
        // The values follow the order of the rows above: 0 to 2 are the X column and its bounds, 3
        // to 5 the same for Y. Changing that order means changing these indexes too.
        std::string failure = takeColumn(v[0], in.GetColumnCount(), xColumn);
        if (failure.empty()) failure = takeColumn(v[3], in.GetColumnCount(), yColumn);
        if (!failure.empty()) return failure;
        xMin = tess::toDouble(v[1]);
        xMax = tess::toDouble(v[2]);
        yMin = tess::toDouble(v[4]);
        yMax = tess::toDouble(v[5]);
        // Written so that a bound that is not a number fails as well.
        return xMin <= xMax && yMin <= yMax ? "" : kRangeText;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeKeptRows(c.reader, out, [&](int64_t, IDataReader& in) {
            // The fields have to be split for the current row before fieldValue reads them.
            in.SplitLine();
            const double x = fieldValue(in, xColumn), y = fieldValue(in, yColumn);
            // A NaN cell fails each comparison, so its row is dropped without a separate test.
            return x >= xMin && x <= xMax && y >= yMin && y <= yMax ? Keep::Yes : Keep::No;
        });
    };
    return runStandin(path, steps, feedback);
}

tess::CommandResult runStandardExtract(const std::string& path, tess::Feedback& feedback) {
    int column = 0;
    double k = 3;
    StandinSteps steps;
    steps.suffix = kStandardSuffix;
    steps.note = "保留与均值之差不超过倍数个标准差的行";
    steps.rows = [](IDataReader&) { return std::vector<std::string>{"-1 列 1", "-2 倍数 3"}; };
    steps.take = [&](const Values& v, IDataReader& in) -> std::string {
        std::string failure = takeColumn(v[0], in.GetColumnCount(), column);
        if (!failure.empty()) return failure;
        k = tess::toDouble(v[1]);
        // A k of 0 is allowed and keeps rows equal to the mean. Infinity is refused: multiplied by
        // a deviation of 0 it gives a NaN width, which no row would pass.
        return k >= 0 && std::isfinite(k) ? "" : kRangeText;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        // Welford's update: a plain sum of squares loses the spread of values
        // that sit far from zero, such as times in seconds since 1970.
        // A nan, inf or overflowing cell is no measurement: it would make the
        // mean and the deviation NaN and drop every row, so it takes no part
        // in them and its row is not kept.
        int64_t n = 0;
        double mean = 0, m2 = 0;
        if (c.reader.MoveFirst()) {
            do {
                c.reader.SplitLine();
                const double x = fieldValue(c.reader, column);
                // In a do-while loop continue jumps to the condition, so MoveNext still advances
                // past the skipped row.
                if (!std::isfinite(x)) continue;
                const double d = x - mean;
                mean += d / static_cast<double>(++n);
                // Needs d from the old mean and x - mean from the new one, so the mean is updated
                // in between. For 2, 4, 6 the mean runs 2, 3, 4 and m2 runs 0, 2, 8, giving a
                // deviation of sqrt(8 / 2) = 2.
                m2 += d * (x - mean);
            } while (c.reader.MoveNext());
        }
        // Divides by n - 1, the sample deviation. With a single finite value the width is 0 and
        // the mean is that value itself, so its row is still kept.
        const double std = n > 1 ? std::sqrt(m2 / static_cast<double>(n - 1)) : 0.0;
        const double width = k * std;
        // A second pass over the same reader: the mean and width must be final before any row is
        // judged, and writeKeptRows goes back to the first row.
        return writeKeptRows(c.reader, out, [&](int64_t, IDataReader& in) {
            in.SplitLine();
            const double x = fieldValue(in, column);
            // The isfinite test also matters when k * std overflows: an infinite cell would then
            // satisfy inf <= inf.
            return std::isfinite(x) && std::fabs(x - mean) <= width ? Keep::Yes : Keep::No;
        });
    };
    return runStandin(path, steps, feedback);
}

tess::CommandResult runPieces(const std::string& path, tess::Feedback& feedback) {
    int64_t size = 1000;
    StandinSteps steps;
    // The skeleton's output is the first piece; the others are made below.
    steps.suffix = tess::formatC(kPieceSuffixFormat, 1L);
    steps.rows = [](IDataReader&) { return std::vector<std::string>{"-2 每份行数 1000"}; };
    steps.take = [&](const Values& v, IDataReader&) -> std::string {
        size = tess::toInteger(v[0]);
        return size >= 1 ? "" : kRowsText;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& first) {
        IDataReader& in = c.reader;
        tess::OutputFile later;
        // Points to the piece being written: first, which the caller owns, until the first switch,
        // and later from then on.
        tess::OutputFile* out = &first;
        int64_t piece = 1, inPiece = 0;
        // Does nothing while the first piece is current. It reports a failed close itself, so
        // callers only return false.
        auto closeLater = [&] {
            if (out == &later && !later.close()) {
                c.feedback.reportFailure(tess::kWriteFailedText);
                return false;
            }
            return true;
        };
        if (in.MoveFirst()) {
            do {
                // Tested before the row is written: 5 rows with size 2 give pieces of 2, 2 and 1,
                // while 4 rows give just two pieces.
                if (inPiece == size) {
                    // A piece starts only when a row is there for it: no
                    // header-only piece after a last full one.
                    if (!closeLater()) return false;
                    // piece starts at 1 for the skeleton's output, so the first file made here is
                    // number 2.
                    const std::string next = tess::numberedOutputPathFor(c.inputPath, kPieceSuffixFormat, ++piece);
                    if (!later.create(next, {c.inputPath})) {
                        c.feedback.reportFailure(tess::kWriteFailedText);
                        return false;
                    }
                    out = &later;
                    out->write(in.GetHeader());
                    inPiece = 0;
                }
                out->writeLine(lineBytes(in));
                ++inPiece;
            } while (in.MoveNext());
        }
        // Closes the last extra piece, if there is one; first is only checked, since closing it is
        // left to the caller.
        return closeLater() && !first.failed();
    };
    return runStandin(path, steps, feedback);
}

}  // namespace standins
