#pragma once
// 漂移校正: removes a linear drift from one value column, for instruments
// whose reading creeps with time (a gravity meter read at a base station
// before and after a survey). The rate comes from the means of two station
// files or is typed in; the corrected value is added as a new column.
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace tollivar {

inline constexpr char kDriftSuffix[] = "_Drift";
inline constexpr char kDriftColumnPrefix[] = "Drift_";
// A rate that is no number (a denominator of 0, empty boxes) would fill the
// new column with nan or inf; such a rate is turned back instead.
inline constexpr char kDriftRateInvalidText[] = "漂移率无效!";

struct DriftParams {
    std::string path;     // the file to correct
    int timeColumn = 0;   // 时序
    int valueColumn = 0;  // 值序
    double rate = 0.0;    // value change per time unit
};

// The rate the two rate boxes give: atof(numerator) / atof(denominator).
double driftRate(const std::string& numerator, const std::string& denominator);
bool isUsableDriftRate(double rate);

// The means of the time and value columns over the data rows of one station
// file, and how many rows there were.
struct StationMeans {
    int64_t count = 0;
    double time = 0.0;
    double value = 0.0;
};
StationMeans stationMeans(IDataReader& in, int timeColumn, int valueColumn);

// What 计算 shows: both stations and the rate as value change over time
// change (end minus start).
struct StationPair {
    StationMeans start;
    StationMeans end;
    double valueChange() const { return end.value - start.value; }
    double timeChange() const { return end.time - start.time; }
};
// Reads both station files through Penwold with the input's column numbers.
// False after reporting "内存映射读取失败!" or "打开文件失败!".
bool measureStations(const std::string& startPath, const std::string& endPath, int timeColumn, int valueColumn,
                     StationPair& stations, tess::Feedback& feedback);

// Row writer: every row followed by its corrected value
// value - (time - t0) * rate, t0 the time of the first data row.
bool writeDriftCorrected(IDataReader& in, tess::OutputFile& out, const DriftParams& params);

// The skeleton's steps for a drift correction with params as they are when
// the steps run (the export fills them in its ask step).
tess::CommandSteps driftSteps(const DriftParams& params);

// The whole command without a window.
tess::CommandResult runDrift(const DriftParams& params, tess::Feedback& feedback);

}  // namespace tollivar
