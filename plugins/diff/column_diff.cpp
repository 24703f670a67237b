/*
 * Computes first and second derivatives of chosen columns and appends them to the rows.
 * runDifferent checks the parameters through the ask step, and the command skeleton then takes the
 * header names from derivativeColumns and the data from writeDerivativeRows. Splines need a whole
 * column at once, so that path loads the columns first; the differences get by with a sliding
 * window of rows. Both paths write the first derivatives of the columns, then the second, and
 * derivativeColumns must keep that same order or values end up under the wrong names.
 */
#include "plugins/diff/column_diff.h"

#include "libs/common/output.h"
#include "plugins/diff/diff_methods.h"
#include "plugins/diff/row_window.h"

namespace kestrum {
namespace {

// The orders are bits: kBothOrders is 3 = 1 | 2, so it passes this test and the next one.
bool wantsFirst(int order) { return (order & kFirstOrder) != 0; }
bool wantsSecond(int order) { return (order & kSecondOrder) != 0; }

void writeSplineRows(IDataReader& in, tess::OutputFile& out, const DifferentParams& params) {
    const size_t n = params.columns.size();
    // An order that is not wanted leaves its vectors empty. The row loop below repeats the same
    // tests, so these are not read.
    std::vector<std::vector<double>> firsts(n), seconds(n);
    for (size_t i = 0; i < n; ++i) {
        // Holds one full column in memory at a time, but the derivatives of all columns stay until
        // the walk ends.
        const std::vector<double> x = readColumn(in, params.columns[i]);
        if (wantsFirst(params.order)) firsts[i] = splineSlopes(x, params.period);
        if (wantsSecond(params.order)) seconds[i] = splineSecondDerivatives(x, params.period);
    }
    std::vector<double> values;
    walkRows(in, [&](int64_t row, std::string_view text) {
        // The vector is reused between rows; without the clear, a row would also carry the values
        // of the rows before it.
        values.clear();
        if (wantsFirst(params.order))
            for (const auto& m : firsts) values.push_back(valueAt(m, row));
        if (wantsSecond(params.order))
            for (const auto& M : seconds) values.push_back(valueAt(M, row));
        tess::writeRowWithValues(out, text, values, kValueDecimals);
    });
}

void writeDifferenceRows(IDataReader& in, tess::OutputFile& out, const DifferentParams& params) {
    const bool central = params.method == kCentral;
    const int64_t N = params.step;
    const double T = params.period;
    const size_t n = params.columns.size();
    // Central differences look N rows back and N ahead. Forward ones look at the row itself and
    // the next two, the second being needed for the second derivative; step plays no part there.
    RowWindow window(central ? N : 0, central ? N : 2, params.columns);
    std::vector<double> values;
    // The first argument of at() is the position in params.columns, not the column number, so a
    // repeated column gets its own values. The second is the row offset: with N = 3 the central
    // form reads offsets -3 and 3, plus 0 for the second derivative.
    window.run(in, [&](std::string_view text) {
        values.clear();
        if (wantsFirst(params.order))
            for (size_t i = 0; i < n; ++i)
                values.push_back(central ? centralFirst(window.at(i, -N), window.at(i, N), N, T)
                                         : forwardFirst(window.at(i, 0), window.at(i, 1), T));
        if (wantsSecond(params.order))
            for (size_t i = 0; i < n; ++i)
                values.push_back(central
                                     ? centralSecond(window.at(i, -N), window.at(i, 0), window.at(i, N), N, T)
                                     : forwardSecond(window.at(i, 0), window.at(i, 1), window.at(i, 2), T));
        tess::writeRowWithValues(out, text, values, kValueDecimals);
    });
}

}  // namespace

// For columns {3, 5} and order 3 this gives Diff_ of 3, Diff_ of 5, Diff2_ of 3, Diff2_ of 5.
std::vector<tess::NewColumn> derivativeColumns(const std::vector<int>& columns, int order) {
    std::vector<tess::NewColumn> names;
    if (wantsFirst(order))
        for (int c : columns) names.push_back({kFirstPrefix, c});
    if (wantsSecond(order))
        for (int c : columns) names.push_back({kSecondPrefix, c});
    return names;
}

bool checkDifferentParams(const DifferentParams& params, tess::Feedback& feedback) {
    if (params.columns.empty()) {
        feedback.reportFailure(tess::kNoColumnText);
        return false;
    }
    // The range test relies on kCentral and kForward being the lowest and highest methods.
    if (params.method < kCentral || params.method > kForward) {
        feedback.reportFailure(kBadMethodText);
        return false;
    }
    return true;
}

// Whatever is not kSpline goes to the differences, and there whatever is not kCentral counts as
// forward, so the method should have been checked before.
bool writeDerivativeRows(IDataReader& in, tess::OutputFile& out, const DifferentParams& params) {
    if (params.method == kSpline) writeSplineRows(in, out, params);
    else writeDifferenceRows(in, out, params);
    return !out.failed();
}

tess::CommandSteps differentSteps(const DifferentParams& params, const char* suffix) {
    tess::CommandSteps steps;
    steps.suffix = suffix;
    // The lambdas hold params by reference, so the caller's object must outlive the steps.
    steps.newColumns = [&params] { return derivativeColumns(params.columns, params.order); };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeDerivativeRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runDifferent(const std::string& path, const DifferentParams& params, const char* suffix,
                                 tess::Feedback& feedback) {
    tess::CommandSteps steps = differentSteps(params, suffix);
    steps.ask = [&params](tess::CommandContext& c) { return checkDifferentParams(params, c.feedback); };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace kestrum
