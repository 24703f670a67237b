#pragma once
// Interval files: any data file of which two chosen columns give the lower
// and the upper bound of one interval per data row.
#include <cstdint>
#include <string>

#include "libs/common/interval_set.h"

class IDataReader;

namespace cond {

// Reads at most GetRowCount rows from the first data row on. A row that
// lacks a chosen column gives 0 for that bound.
tess::IntervalSet readIntervals(IDataReader& reader, int64_t lowerColumn, int64_t upperColumn);

enum class IntervalFileStatus { Ok, NoReaderLibrary, OpenFailed };

struct IntervalFileResult {
    IntervalFileStatus status = IntervalFileStatus::Ok;
    tess::IntervalSet intervals;
};

// Loads Penwold by name for the duration of the call and reads path.
IntervalFileResult loadIntervalFile(const std::string& path, int64_t lowerColumn, int64_t upperColumn);

}  // namespace cond
