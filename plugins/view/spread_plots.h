#pragma once
// How one column spreads: the deviation of block means against the block
// length (how the scatter shrinks under averaging), the column inside a band
// of k standard deviations about its mean, and its histogram as a density.
// Each draws into a chart it is given from an open reader.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chart/ifigure.h"
#include "libs/common/memory_room.h"
#include "libs/reader/data_reader.h"

namespace lumaret {

// The column's values of the first data rows in order, at most `most` of them.
std::vector<double> columnValues(IDataReader& reader, int column, int64_t most);

// For every block length L = 1..n (element L - 1): the values cut in order
// into the floor(n/L) blocks of L (the n mod L at the end left out), and the
// standard deviation of the blocks' means with divisor c, the number of
// blocks.
//
// Every L is computed, none skipped, yet the whole costs about n ln n: the
// block sums come from one prefix-sum array, so length L costs n/L. The
// prefix sums run over the values less their mean, summed with compensation:
// the spread is the same, but block means near zero keep the digits that
// sum-of-squares less square-of-sum would cancel away on values far from
// zero (time stamps near 1.7e9 with a spread of 0.01).
std::vector<double> smoothDeviations(const std::vector<double>& values);

// (L, deviation) for every L as "第%ld列平滑方差图(N-Vstd)", blue.
void drawSmoothStdPlot(IDataReader& reader, int column, IFigure& chart);

// The band of 方差范围图: the mean of the column and k times its standard
// deviation (divisor n) either side.
struct Band {
    int64_t count = 0;
    double mean = 0;
    double deviation = 0;
    double lower = 0;
    double upper = 0;
};
// One walk; the deviation by Welford's update, so values far from zero keep
// their spread.
Band bandOf(IDataReader& reader, int column, double k);
// "%.1lf倍方差图" of k.
std::string stdRangeTitle(double k);
// Val (blue), Mean (green), Rang1 and Rang2 (red) at every
// data row i = 1..n: (i, v), (i, mean), (i, lower), (i, upper).
void drawStdRange(IDataReader& reader, int column, double k, IFigure& chart);

inline constexpr char kDistributionTitle[] = "数据分布图";
using tess::kTooManyGroupsText;
// (centre, density) of each of g groups of equal width between the column's
// extremes: e(j) <= v < e(j+1), the last group also taking the maximum;
// count(j) / width / T, T the values that fell into a group, so the areas sum
// to 1. No point for g below 1, equal extremes, or no value in any group.
std::vector<std::pair<double, double>> distributionPoints(IDataReader& reader, int column, int64_t groups);
// "分布曲线" (blue) with those points.
void drawDistribution(IDataReader& reader, int column, int64_t groups, IFigure& chart);

}  // namespace lumaret
