/*
 * Appends the centred moving mean of the chosen columns to each row. Two readers walk the same
 * file: one supplies the row being written, the other feeds a queue with the values of the rows
 * around it. The queue grows at the start of the file, slides by one row per output row and
 * shrinks at the end. The column list and window are filled by take and then used for both the new
 * column names and the rows, so they stay in the same order.
 */
#include "plugins/standins/smooth.h"

#include <deque>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "plugins/standins/standin_common.h"

namespace standins {
namespace {

using RowValues = std::vector<double>;

RowValues valuesOf(IDataReader& in, const std::vector<int>& columns) {
    in.SplitLine();
    RowValues values;
    values.reserve(columns.size());
    for (int column : columns) values.push_back(tess::toDouble(in.GetField(column)));
    return values;
}

// The rows are written as they are read; a second reader on the same file
// runs half a window ahead, so only one window of values is held however
// long the file is.
bool writeSmoothed(tess::CommandContext& c, tess::OutputFile& out, const std::vector<int>& columns, int64_t window) {
    IDataReader& in = c.reader;
    if (!in.MoveFirst()) return !out.failed();
    ReaderHolder<IDataReader> ahead(c.createReader());
    if (!ahead || !ahead->Open(c.inputPath.c_str()) || !ahead->MoveFirst()) {
        c.feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    // Rounds down: a window of 5 gives 2 rows on each side, and a window of 1 gives 0, so each
    // mean is the row's own value.
    const int64_t half = window / 2;
    std::deque<RowValues> held;  // the rows max(1, i - half) .. min(n, i + half) around row i
    bool more = true;
    auto pull = [&] {
        if (!more) return;
        held.push_back(valuesOf(*ahead.get(), columns));
        more = ahead->MoveNext();
    };
    // Loads the first row and up to half rows after it, which is the whole window of row 1.
    for (int64_t i = 0; i <= half && more; ++i) pull();
    int64_t before = 0;  // rows held before the current one
    std::vector<double> sums(columns.size());
    do {
        // Summed afresh for each row, so a NaN cell spoils only the windows that hold it; a
        // running sum would never lose it.
        std::fill(sums.begin(), sums.end(), 0.0);
        for (const RowValues& values : held)
            for (size_t k = 0; k < values.size(); ++k) sums[k] += values[k];
        std::string line(lineBytes(in));
        for (double sum : sums) {
            line += ' ';
            // held contains at least the current row, so the divisor is never 0.
            line += tess::formatC(kSmoothFormat, sum / static_cast<double>(held.size()));
        }
        out.writeLine(line);
        pull();
        // Drops the oldest row once half rows precede the current one. With window 5 the queue
        // holds rows 1-3, 1-4, 1-5, then 2-6; at the file's end pull adds nothing and the queue
        // shrinks.
        if (before == half) held.pop_front();
        else ++before;
    } while (in.MoveNext());
    return !out.failed();
}

}  // namespace

tess::CommandResult runSmooth(const std::string& path, tess::Feedback& feedback) {
    std::vector<int> columns;
    int64_t window = 0;
    StandinSteps steps;
    steps.suffix = kSmoothSuffix;
    steps.note = "列号以空格分隔;窗口为奇数行,两端取现有行的均值";
    steps.rows = [](IDataReader&) { return std::vector<std::string>{"-2 列号", "-2 窗口 5"}; };
    steps.take = [&](const Values& v, IDataReader& in) -> std::string {
        std::string failure = takeColumnList(v[0], in.GetColumnCount(), columns);
        if (!failure.empty()) return failure;
        window = tess::toInteger(v[1]);
        // An even window has no middle row to centre on.
        return window >= 1 && window % 2 == 1 ? "" : kWindowText;
    };
    steps.newColumns = [&] {
        std::vector<tess::NewColumn> added;
        for (int column : columns) added.push_back({kSmoothPrefix, column});
        return added;
    };
    steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) {
        return writeSmoothed(c, out, columns, window);
    };
    return runStandin(path, steps, feedback);
}

}  // namespace standins
