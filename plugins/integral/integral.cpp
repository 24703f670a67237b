/*
 * Appends a running sum for every selected column to the rows of a data file. integralSteps packs
 * the column naming and the row writing into steps for tess::runCommand, and runIntegral adds the
 * parameter check as the ask step. The steps refer to the caller's params, which must therefore
 * outlive them.
 */
#include "plugins/integral/integral.h"

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/reader/plain_text.h"

namespace summerel {

std::vector<double> parseInitialValues(const std::string& text) {
    std::vector<double> values;
    for (std::string_view token : tess::splitBlanksTabs(text)) values.push_back(tess::toDouble(token));
    return values;
}

bool checkIntegralParams(const IntegralParams& params, tess::Feedback& feedback) {
    // Tested first, so an empty selection is reported as such and not as a wrong count of initial
    // values.
    if (params.columns.empty()) {
        feedback.reportFailure(tess::kNoColumnText);
        return false;
    }
    if (params.initial.size() != params.columns.size()) {
        feedback.reportFailure(kBadInitialText);
        return false;
    }
    return true;
}

// With period 0.5, initial value 10 and column values 2, 4, 6 the rows get 10, 11 and 13. Needs
// checkIntegralParams to have passed, since sums is indexed by column count.
bool writeIntegralRows(IDataReader& in, tess::OutputFile& out, const IntegralParams& params) {
    const size_t n = params.columns.size();
    std::vector<double> sums = params.initial;
    std::vector<double> previous(n, 0.0);
    // A file without rows counts as success.
    if (!in.MoveFirst()) return true;
    bool first = true;
    do {
        in.SplitLine();
        if (!first)
            for (size_t i = 0; i < n; ++i) sums[i] += params.period * previous[i];
        first = false;
        for (size_t i = 0; i < n; ++i) previous[i] = tess::toDouble(in.GetField(params.columns[i]));
        tess::writeRowWithValues(out, in.GetLine(), sums, kValueDecimals);
    } while (in.MoveNext() && !out.failed());
    return !out.failed();
}

tess::CommandSteps integralSteps(const IntegralParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kIntegralSuffix;
    steps.newColumns = [&params] {
        std::vector<tess::NewColumn> names;
        // Repeated columns give repeated names, matching the sums in number and order.
        for (int c : params.columns) names.push_back({kIntegralPrefix, c});
        return names;
    };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeIntegralRows(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runIntegral(const std::string& path, const IntegralParams& params, tess::Feedback& feedback) {
    tess::CommandSteps steps = integralSteps(params);
    steps.ask = [&params](tess::CommandContext& c) { return checkIntegralParams(params, c.feedback); };
    return tess::runCommand(path, steps, feedback);
}

}  // namespace summerel
