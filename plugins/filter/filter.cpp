/*
 * Filters chosen columns of a data file and writes its rows with the filtered values added at the
 * end. The step builders fill a tess::CommandSteps with a suffix, the new column names and a row
 * writer; the ask step, where a command has one, checks the parameters and must come before the
 * rows are written. The centred filters use two readers on the file, one running ahead, and one
 * FIR per column, while the mean filter needs a single reader and a ring of past rows. The steps
 * hold references to parameters and coefficients, so these must outlive them.
 */
#include "plugins/filter/filter.h"

#include <functional>
#include <new>
#include <utility>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/reader/ahead_feeder.h"
#include "plugins/filter/centered_fir.h"
#include "plugins/filter/filter_presets.h"

namespace wendrix {
namespace {

// Order and repeats follow columns, just as the values are appended, so names and values stay
// paired.
std::vector<tess::NewColumn> filterColumns(const std::vector<int>& columns) {
    std::vector<tess::NewColumn> names;
    for (int c : columns) names.push_back({kFilterPrefix, c});
    return names;
}

// The centred filters: the rows with their look-ahead reader, the table
// made when the rows are written (after the parameters were checked).
tess::CommandSteps centeredSteps(const char* suffix, const std::vector<int>& columns, const int& decimals,
                                 std::function<CenteredTable()> table) {
    // columns and decimals are caught by reference, so values that ask sets after this call are
    // the ones used. table is called at writing time for the same reason.
    tess::CommandSteps steps;
    steps.suffix = suffix;
    steps.newColumns = [&columns] { return filterColumns(columns); };
    steps.writeRows = [&columns, &decimals, table = std::move(table)](tess::CommandContext& c, tess::OutputFile& out) {
        // Deleted when the rows are written, before the skeleton frees Penwold.
        ReaderHolder<IDataReader> ahead(c.createReader());
        if (!ahead || !ahead->Open(c.inputPath.c_str())) {
            c.feedback.reportFailure(tess::kOpenFailedText);
            return false;
        }
        return writeCenteredRows(c.reader, *ahead.get(), out, columns, table(), decimals);
    };
    return steps;
}

}  // namespace

void appendFilterValue(std::string& line, double value, int decimals) {
    line += ' ';
    // The cut is measured from the start of this value, so decimal points earlier in the row play
    // no part. With 4 decimals, 0.99999 becomes 0.9999, not 1.0000.
    const size_t start = line.size();
    tess::appendFixed(line, value, 15);
    line.resize(start + tess::lengthCutAfterDecimals(std::string_view(line).substr(start), decimals));
}

std::string filterValueText(double value, int decimals) {
    std::string text;
    appendFilterValue(text, value, decimals);
    return text;
}

std::vector<int> parseFilterColumns(const std::string& text) { return tess::parseColumnSet(text, " "); }

bool checkPreset(int preset, tess::Feedback& feedback) {
    if (preset >= 1 && preset <= 9) return true;
    feedback.reportFailure(kBadFilterText);
    return false;
}

bool readFilterFile(const std::string& path, PenwoldCreateFn create, std::vector<double>& coeffs,
                    tess::Feedback& feedback) {
    // Without a create function the reader is null, which counts as a file that cannot be opened.
    // coeffs keeps its old content in that case.
    ReaderHolder<IDataReader> reader(create ? create() : nullptr);
    if (!reader || !reader->Open(path.c_str())) {
        feedback.reportFailure(kFilterFileFailedText);
        return false;
    }
    coeffs.clear();
    if (reader->MoveFirst()) {
        do {
            reader->SplitLine();
            coeffs.push_back(tess::toDouble(reader->GetField(1)));
        } while (reader->MoveNext());
    }
    // No taps would leave nothing to weigh the rows with.
    if (coeffs.empty()) {
        feedback.reportFailure(kBadFilterText);
        return false;
    }
    return true;
}

CenteredTable presetRun(int preset) {
    CenteredTable run;
    const std::vector<double> c = presetCoefficients(preset);
    // The FIR wants the earliest sample's coefficient first, while c(0) weighs the latest, hence
    // the reversal.
    run.oldestFirst.assign(c.rbegin(), c.rend());
    // 121 taps reach 60 rows ahead and 60 back; 352 taps give 351 / 2 = 175 ahead and 176 back.
    run.lookAhead = c.empty() ? 0 : static_cast<int64_t>(c.size() - 1) / 2;
    run.divideBySum = true;
    return run;
}

CenteredTable fileRun(const std::vector<double>& coeffs) {
    CenteredTable run;
    run.oldestFirst = coeffs;
    // Four coefficients give 3 / 2 = 1, so row k is made from rows k - 2 to k + 1.
    run.lookAhead = coeffs.empty() ? 0 : static_cast<int64_t>(coeffs.size() - 1) / 2;
    run.divideBySum = false;
    return run;
}

bool writeCenteredRows(IDataReader& rows, IDataReader& ahead, tess::OutputFile& out, const std::vector<int>& columns,
                       const CenteredTable& table, int decimals) {
    const size_t n = columns.size();
    // Each column has its own window; with no columns the rows are copied with nothing added.
    std::vector<CenteredFir> firs(n);
    for (CenteredFir& fir : firs)
        if (!fir.assign(table.oldestFirst, table.divideBySum)) throw std::bad_alloc();
    if (!rows.MoveFirst()) return true;

    // The look-ahead reader hands row k + lookAhead to row k, and the last
    // row again once it has run out; rows 1..lookAhead only fill the windows.
    tess::AheadFeeder feeder(ahead);
    feeder.preRoll(table.lookAhead, [&](IDataReader& b) {
        for (size_t i = 0; i < n; ++i) firs[i].push(tess::toDouble(b.GetField(columns[i])));
    });
    std::string line;
    do {
        // With a look-ahead of 60 the pre-roll has pushed rows 1 to 60, so the first turn pushes
        // row 61 and writes row 1. The text comes from rows and the numbers from ahead, so both
        // must step once per turn.
        IDataReader& b = feeder.next();
        line.assign(rows.GetLine());
        for (size_t i = 0; i < n; ++i)
            appendFilterValue(line, firs[i].push(tess::toDouble(b.GetField(columns[i]))), decimals);
        line += "\r\n";
        out.write(line);
    } while (rows.MoveNext() && !out.failed());
    return !out.failed();
}

bool writeMeanRows(IDataReader& in, tess::OutputFile& out, const MeanFilterParams& params) {
    const int64_t m = params.count;
    // The modulo below needs a count of at least 1; nothing is reported here.
    if (m < 1) return false;
    const size_t n = params.columns.size();
    const double dm = static_cast<double>(m);
    // Slot r mod m holds row r's values; the slots are made as rows arrive,
    // so a count larger than the file needs no more room than the file.
    std::vector<double> slots;
    if (!in.MoveFirst()) return true;
    int64_t r = 0;
    std::string line;
    do {
        in.SplitLine();
        ++r;
        const auto slot = static_cast<size_t>(r % m);
        // For a count of 3, rows 1, 2 and 3 fill slots 1, 2 and 0, and row 4 replaces row 1 in
        // slot 1. The first resize already covers slot 0.
        if ((slot + 1) * n > slots.size()) slots.resize((slot + 1) * n, 0.0);
        for (size_t i = 0; i < n; ++i) slots[slot * n + i] = tess::toDouble(in.GetField(params.columns[i]));
        // In a do-while, continue goes to the condition, so the reader still moves on. A file with
        // fewer rows than the count writes no row and is not a failure.
        if (r < m) continue;
        line.assign(in.GetLine());
        for (size_t i = 0; i < n; ++i) {
            double mean = 0.0;
            // Each value is divided before it is added; dividing the finished sum instead could
            // change the last digits, and so the cut text.
            for (int64_t s = 0; s < m; ++s) mean += slots[static_cast<size_t>(s) * n + i] / dm;
            appendFilterValue(line, mean, params.decimals);
        }
        line += "\r\n";
        out.write(line);
    } while (in.MoveNext() && !out.failed());
    return !out.failed();
}

// The preset becomes a table when the rows are written, so params may still hold its defaults
// here.
tess::CommandSteps filterSteps(const FilterParams& params) {
    return centeredSteps(kFilterSuffix, params.columns, params.decimals, [&params] { return presetRun(params.preset); });
}

tess::CommandSteps meanFilterSteps(const MeanFilterParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kMeanFilterSuffix;
    steps.newColumns = [&params] { return filterColumns(params.columns); };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeMeanRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandSteps fileFilterSteps(const FileFilterParams& params, const std::vector<double>& coeffs) {
    return centeredSteps(kFileFilterSuffix, params.columns, params.decimals, [&coeffs] { return fileRun(coeffs); });
}

tess::CommandResult runFilter(const std::string& path, const FilterParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps = filterSteps(params);
    steps.ask = [&params](tess::CommandContext& c) { return checkPreset(params.preset, c.feedback); };
    return tess::runCommand(path, steps, feedback);
}

tess::CommandResult runMeanFilter(const std::string& path, const MeanFilterParams& params, tess::Feedback& feedback) {
    // No ask step is set, so a count below 1 is caught by writeMeanRows, which returns false.
    return tess::runCommand(path, meanFilterSteps(params), feedback);
}

tess::CommandResult runFileFilter(const std::string& path, const FileFilterParams& params, tess::Feedback& feedback) {
    // Empty while the steps are built; ask fills it, and the row writer reads it later through the
    // same reference.
    std::vector<double> coeffs;
    tess::CommandSteps steps = fileFilterSteps(params, coeffs);
    steps.ask = [&](tess::CommandContext& c) {
        return readFilterFile(params.filterPath, c.createReader, coeffs, c.feedback);
    };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace wendrix
