/*
 * Differentiates one column whose values run round a period, such as a heading. The central method
 * wraps the step on each side of a row while streaming; the spline method first makes the whole
 * column continuous, then solves for slopes and walks the file a second time. The check must pass
 * before rows are written, because the interval's length is the divisor used in wrapping.
 */
#include "plugins/diff/period_diff.h"

#include <vector>

#include "libs/common/output.h"
#include "plugins/diff/diff_methods.h"
#include "plugins/diff/row_window.h"

namespace kestrum {
namespace {

double modeScale(int mode) {
    switch (mode) {
        case kDegreesToRadians: return kPeriodDegToRad;
        case kRadiansToDegrees: return kPeriodRadToDeg;
        default: return 1.0;
    }
}

}  // namespace

bool checkDiffPeriodParams(const DiffPeriodParams& params, tess::Feedback& feedback) {
    const char* refusal = nullptr;
    // The first refusal wins, so one report is made at most. The negated comparison refuses equal
    // bounds and also NaN, for which lower < upper is false.
    if (params.mode < kValuesAsTheyAre || params.mode > kRadiansToDegrees) refusal = kBadModeText;
    else if (params.method != kCentral && params.method != kSpline) refusal = kBadMethodText;
    else if (!(params.lower < params.upper)) refusal = kBadIntervalText;
    if (refusal) feedback.reportFailure(refusal);
    return refusal == nullptr;
}

bool writePeriodicRows(IDataReader& in, tess::OutputFile& out, const DiffPeriodParams& params) {
    const double scale = modeScale(params.mode);
    // The bounds are not scaled: after degrees to radians a full turn is an interval of about
    // 6.283185, not 360.
    const double P = params.upper - params.lower;
    const double T = params.period;
    std::vector<double> value(1);
    if (params.method == kSpline) {
        std::vector<double> x = readColumn(in, params.column, scale);
        // A spline through the raw jump would swing wildly. With P = 360 the values 350, 10, 30
        // become 350, 370, 390 before the slopes are solved.
        unwrapPeriodic(x, P);
        const std::vector<double> slopes = splineSlopes(x, T);
        walkRows(in, [&](int64_t row, std::string_view text) {
            value[0] = valueAt(slopes, row);
            tess::writeRowWithValues(out, text, value, kValueDecimals);
        });
        return !out.failed();
    }
    RowWindow window(1, 1, {params.column}, scale);
    window.run(in, [&](std::string_view text) {
        const double x = window.at(0, 0);
        // Each single step is wrapped on its own, not the two-row span. For 0, 100, 200 with P =
        // 360 and T = 1 this gives (100 + 100) / 2 = 100; wrapping the span of 200 would give -160
        // and a slope of -80.
        value[0] = (wrapDifference(x - window.at(0, -1), P) + wrapDifference(window.at(0, 1) - x, P)) / (2.0 * T);
        tess::writeRowWithValues(out, text, value, kValueDecimals);
    });
    return !out.failed();
}

tess::CommandSteps diffPeriodSteps(const DiffPeriodParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kDiffPeriodSuffix;
    // Capturing by reference lets the header use the column chosen in ask, after these steps were
    // built.
    steps.newColumns = [&params] { return std::vector<tess::NewColumn>{{kFirstPrefix, params.column}}; };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writePeriodicRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runDiffPeriod(const std::string& path, const DiffPeriodParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps = diffPeriodSteps(params);
    steps.ask = [&params](tess::CommandContext& c) { return checkDiffPeriodParams(params, c.feedback); };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace kestrum
