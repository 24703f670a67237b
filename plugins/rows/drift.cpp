/*
 * Removes a linear drift from one column and appends the corrected value to each row.
 * measureStations averages time and value over two station files, driftRate divides two numbers
 * given as text, and writeDriftCorrected applies a rate row by row. runDrift refuses an unusable
 * rate before the shared command starts, so no output is begun for it.
 */
#include "plugins/rows/drift.h"

#include <cmath>

#include "libs/common/library.h"
#include "libs/common/number.h"

namespace tollivar {

double driftRate(const std::string& numerator, const std::string& denominator) {
    // A zero denominator gives inf or nan instead of stopping the program; isUsableDriftRate turns
    // both away.
    return tess::toDouble(numerator) / tess::toDouble(denominator);
}

bool isUsableDriftRate(double rate) { return std::isfinite(rate); }

StationMeans stationMeans(IDataReader& in, int timeColumn, int valueColumn) {
    StationMeans m;
    if (!in.MoveFirst()) return m;
    do {
        in.SplitLine();
        // The count rises before it is used, so k starts at 1 and never divides by zero. Values 2,
        // 4, 9 give means 2, 3, 5.
        const double k = static_cast<double>(++m.count);
        // Running means: a long station record summed first could lose the
        // small differences that make the drift.
        m.time = m.time * (k - 1) / k + tess::toDouble(in.GetField(timeColumn)) / k;
        m.value = m.value * (k - 1) / k + tess::toDouble(in.GetField(valueColumn)) / k;
    } while (in.MoveNext());
    return m;
}

bool measureStations(const std::string& startPath, const std::string& endPath, int timeColumn, int valueColumn,
                     StationPair& stations, tess::Feedback& feedback) {
    // Readers are declared after the library so they are deleted before it
    // is freed.
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    if (!create) {
        feedback.reportFailure(tess::kLoadFailedText);
        return false;
    }
    ReaderHolder<IDataReader> start(create());
    ReaderHolder<IDataReader> end(create());
    // The null tests come first, so Open is not called on a reader that was not created.
    if (!start || !end || !start->Open(startPath.c_str()) || !end->Open(endPath.c_str())) {
        feedback.reportFailure(tess::kOpenFailedText);
        return false;
    }
    stations.start = stationMeans(*start.get(), timeColumn, valueColumn);
    stations.end = stationMeans(*end.get(), timeColumn, valueColumn);
    return true;
}

bool writeDriftCorrected(IDataReader& in, tess::OutputFile& out, const DriftParams& params) {
    if (!isUsableDriftRate(params.rate)) return false;
    if (!in.MoveFirst()) return true;
    // The first row is split here only for its time; the loop starts on the same row, whose
    // correction is therefore zero.
    in.SplitLine();
    const double t0 = tess::toDouble(in.GetField(params.timeColumn));
    std::string line;
    do {
        in.SplitLine();
        const double time = tess::toDouble(in.GetField(params.timeColumn));
        const double value = tess::toDouble(in.GetField(params.valueColumn));
        line.assign(lineBytes(in));
        // With rate 0.5 and t0 10, a value of 100 at time 14 becomes 100 - 4 * 0.5, appended as "
        // 98.000000".
        line += tess::formatNumber(" %.6lf", value - (time - t0) * params.rate);
        out.writeLine(line);
    } while (in.MoveNext() && !out.failed());
    return !out.failed();
}

tess::CommandSteps driftSteps(const DriftParams& params) {
    tess::CommandSteps steps;
    steps.suffix = kDriftSuffix;
    // Both lambdas refer to the caller's params, which must live until the command has run.
    steps.newColumns = [&params] {
        return std::vector<tess::NewColumn>{{kDriftColumnPrefix, params.valueColumn}};
    };
    steps.writeRows = [&params](tess::CommandContext& c, tess::OutputFile& out) {
        return writeDriftCorrected(c.reader, out, params);
    };
    return steps;
}

tess::CommandResult runDrift(const DriftParams& params, tess::Feedback& feedback) {
    if (!isUsableDriftRate(params.rate)) {
        feedback.reportFailure(kDriftRateInvalidText);
        return {};
    }
    return tess::runCommand(params.path, driftSteps(params), feedback);
}

}  // namespace tollivar
