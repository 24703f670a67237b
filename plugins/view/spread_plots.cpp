/*
 * Turns one column of a data file into the points of three plots: deviation of block means against
 * block length, the column inside a band about its mean, and a histogram scaled to a density. The
 * draw functions add their series first, then get figures from a computing function that knows
 * nothing of the chart. Each pass over the rows restarts the shared reader with MoveFirst, so
 * passes must follow one another and never nest. The band and the histogram take two passes, one
 * for the column's figures and one to use them; the block means work on a copy in memory.
 */
#include "plugins/view/spread_plots.h"

#include <cmath>

#include "libs/common/memory_room.h"
#include "libs/common/number.h"
#include "libs/common/running_stats.h"
#include "plugins/view/column_plots.h"

namespace lumaret {
namespace {

// Neumaier's compensated sum: the running total and what its roundings lost.
class CompensatedSum {
public:
    void add(double x) {
        const double t = m_sum + x;
        // The smaller operand loses its low digits, so the loss is worked out from the larger one.
        // Adding 1e16, 1 and -1e16 leaves m_sum at 0 and m_lost at 1, and value() gives 1.
        m_lost += std::fabs(m_sum) >= std::fabs(x) ? (m_sum - t) + x : (x - t) + m_sum;
        m_sum = t;
    }
    double value() const { return m_sum + m_lost; }

private:
    double m_sum = 0;
    double m_lost = 0;
};

// v(k) for every data row k from 1.
template <typename OnValue>
void forEachValue(IDataReader& reader, int column, OnValue onValue) {
    if (!reader.MoveFirst()) return;
    int64_t k = 1;
    do {
        reader.SplitLine();
        onValue(k++, tess::toDouble(fieldAt(reader, column)));
    } while (reader.MoveNext());
}

}  // namespace

std::vector<double> columnValues(IDataReader& reader, int column, int64_t most) {
    std::vector<double> values;
    // The loop stores a row before it tests the count, so a limit of 0 has to be turned away here.
    if (most <= 0 || !reader.MoveFirst()) return values;
    do {
        reader.SplitLine();
        values.push_back(tess::toDouble(fieldAt(reader, column)));
    } while (static_cast<int64_t>(values.size()) < most && reader.MoveNext());
    return values;
}

// Element L-1 holds the population deviation of the means of consecutive blocks of L values. For
// 1, 2, 3, 4, 5 and L = 2 the block means are 1.5 and 3.5, giving 1; the fifth value fills no
// block and is left out.
std::vector<double> smoothDeviations(const std::vector<double>& values) {
    const size_t n = values.size();
    std::vector<double> deviations(n);
    if (n == 0) return deviations;
    CompensatedSum total;
    for (double v : values) total.add(v);
    const double mean = total.value() / static_cast<double>(n);

    // prefix[i]: the sum of the first i values less the mean.
    std::vector<double> prefix(n + 1);
    CompensatedSum running;
    prefix[0] = 0;
    for (size_t i = 0; i < n; ++i) {
        // Taking the mean off first leaves the deviations unchanged but keeps the prefix sums
        // small, so their differences lose fewer digits.
        running.add(values[i] - mean);
        prefix[i + 1] = running.value();
    }

    // Prefix sums make each block mean one subtraction, so all lengths together cost about n log n
    // steps instead of n squared.
    for (size_t length = 1; length <= n; ++length) {
        const size_t blocks = n / length;
        const double l = static_cast<double>(length);
        double s1 = 0, s2 = 0;
        for (size_t j = 0, at = 0; j < blocks; ++j, at += length) {
            const double blockMean = (prefix[at + length] - prefix[at]) / l;
            s1 += blockMean;
            s2 += blockMean * blockMean;
        }
        const double c = static_cast<double>(blocks);
        const double m1 = s1 / c;
        // Rounding can bring the difference just below zero, where sqrt would give NaN.
        deviations[length - 1] = std::sqrt(std::fabs(s2 / c - m1 * m1));
    }
    return deviations;
}

void drawSmoothStdPlot(IDataReader& reader, int column, IFigure& chart) {
    const int s = addSeries(chart, figure::kLine, columnTitle("第%ld列平滑方差图(N-Vstd)", column), kBlue);
    const std::vector<double> deviations = smoothDeviations(columnValues(reader, column, reader.GetRowCount()));
    for (size_t l = 0; l < deviations.size(); ++l) chart.AddXY(s, static_cast<double>(l + 1), deviations[l]);
}

Band bandOf(IDataReader& reader, int column, double k) {
    tess::RunningStats stats;
    forEachValue(reader, column, [&](int64_t, double v) { stats.add(v); });
    Band band;
    band.count = stats.count();
    band.mean = stats.mean();
    band.deviation = std::sqrt(std::fabs(stats.populationVariance()));
    band.lower = band.mean - k * band.deviation;
    band.upper = band.mean + k * band.deviation;
    return band;
}

std::string stdRangeTitle(double k) { return tess::formatC("%.1lf倍方差图", k); }

void drawStdRange(IDataReader& reader, int column, double k, IFigure& chart) {
    const int values = addSeries(chart, figure::kLine, "Val", kBlue);
    const int mean = addSeries(chart, figure::kLine, "Mean", kGreen);
    const int lower = addSeries(chart, figure::kLine, "Rang1", kRed);
    const int upper = addSeries(chart, figure::kLine, "Rang2", kRed);
    // Needs the whole column read before the first point can be drawn.
    const Band band = bandOf(reader, column, k);
    forEachValue(reader, column, [&](int64_t i, double v) {
        const double x = static_cast<double>(i);
        chart.AddXY(values, x, v);
        chart.AddXY(mean, x, band.mean);
        chart.AddXY(lower, x, band.lower);
        chart.AddXY(upper, x, band.upper);
    });
}

std::vector<std::pair<double, double>> distributionPoints(IDataReader& reader, int column, int64_t groups) {
    std::vector<std::pair<double, double>> points;
    if (groups < 1) return points;
    double minimum = 1e100, maximum = -1e100;
    forEachValue(reader, column, [&](int64_t, double v) {
        if (v < minimum) minimum = v;
        if (v > maximum) maximum = v;
    });
    const double g = static_cast<double>(groups);
    const double width = (maximum - minimum) / g;
    // Equal extremes (or no values) give no width; extremes whose distance
    // overflows give no finite edges.
    if (!(width > 0) || !std::isfinite(width)) return points;
    auto edge = [&](int64_t j) { return minimum + static_cast<double>(j) * width; };

    std::vector<int64_t> counts(static_cast<size_t>(groups));
    int64_t total = 0;
    forEachValue(reader, column, [&](int64_t, double v) {
        // Drops NaN, which fails both comparisons and so never moved the extremes either.
        if (!(v >= minimum && v <= maximum)) return;
        // The quotient finds the group; the edges, as they are drawn, decide
        // the values the quotient's rounding puts on the wrong side of one.
        const double q = std::floor((v - minimum) / width);
        // Clamped before the cast so that the index stays within counts. With extremes 0 and 10
        // and 5 groups, the value 10 gives q = 5 and goes to group 4, the only group that includes
        // its upper edge.
        int64_t j = q <= 0 ? 0 : q >= g - 1 ? groups - 1 : static_cast<int64_t>(q);
        while (j > 0 && v < edge(j)) --j;
        while (j < groups - 1 && v >= edge(j + 1)) ++j;
        ++counts[static_cast<size_t>(j)];
        ++total;
    });
    if (total == 0) return points;
    const double t = static_cast<double>(total);
    points.reserve(counts.size());
    // Dividing by width and total makes the area under the groups 1: 3 of 10 values in a group of
    // width 2 give 0.15, placed at the group's middle.
    for (int64_t j = 0; j < groups; ++j)
        points.emplace_back((edge(j) + edge(j + 1)) / 2, static_cast<double>(counts[static_cast<size_t>(j)]) / width / t);
    return points;
}

void drawDistribution(IDataReader& reader, int column, int64_t groups, IFigure& chart) {
    const int s = addSeries(chart, figure::kLine, "分布曲线", kBlue);
    for (const auto& [x, y] : distributionPoints(reader, column, groups)) chart.AddXY(s, x, y);
}

}  // namespace lumaret
