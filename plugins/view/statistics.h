#pragma once
// What a statistics window shows, and the one-pass statistics of a column,
// of its first differences and of its linear-interpolation residuals.
#include <cstdint>
#include <string>

#include "libs/common/running_stats.h"
#include "libs/reader/data_reader.h"

namespace lumaret {

// The figures of one series (the window's X or Y fields). Each text stays
// empty until a caller fills it.
struct SeriesFields {
    std::string mean, deviation, rms, minimum, maximum, sum, span;
};

// A fit with the extremes of its residuals and its residual.
struct FitFields {
    std::string fit, minimum, maximum, residual;
};

// The members of the statistics window: the caller fills what it computed,
// everything else stays empty (and the count 0).
struct StatisticFields {
    int64_t count = 0;
    SeriesFields x, y;
    FitFields linear, quadratic, plane;
};

// A number as every field of the window shows it: "%.8lf".
std::string fieldNumber(double value);

// The figures of a series: sum, mean, deviation (standard, divisor n - 1)
// and root mean square always; span, minimum and maximum only when there
// were values. asWritten: the extremes as the texts they were read from;
// otherwise as numbers.
SeriesFields seriesFields(const tess::RunningStats& stats, bool asWritten);

enum class StatisticSeries {
    Values,         // v(j), j = 1..n
    Differences,    // v(j+1) - v(j), j = 1..n-1
    LineResiduals,  // (v(j) + v(j+2)) / 2 - v(j+1): a value against the mean of its neighbours
};

// Count and X fields of one column (from 1; 0 the row number) over every
// data row of the open reader. The values' extremes show as written in the
// file; the derived series' as numbers.
StatisticFields columnStatistics(IDataReader& reader, int column, StatisticSeries series);

}  // namespace lumaret
