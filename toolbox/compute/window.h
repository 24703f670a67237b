#pragma once
// The sliding window over the difference of two columns that the moving
// statistics and the moving autoregressive parameters share.
//
//   DelayedDifferenceWindow w(num, start, delay);   // num >= 1
//   w.reset();                                       // before every data file
//   for each row: if (w.feed(x, y)) value = w.statistic(StatKind::Std, false);
//
// One side of the pair can be delayed: delay > 0 pairs X of row r with Y of
// row r - delay, delay < 0 pairs X of row r + delay with Y of row r; while
// the delay ring fills, the delayed value is 0. The window counts as full
// from row |delay| + num + start - 1 on, so with start >= 1 its first full
// window holds only rows whose pair is complete; a larger start delays it.
//
// A row costs O(1) amortised whatever num is: the sums of the window's
// values move by adding the new difference and removing the leaving one,
// and are recomputed exactly every num rows so their rounding never builds
// up; the extremes come from monotonic queues. The sums are kept about a
// shift (the window's mean at the last recompute), so values far from zero
// keep the digits of their spread.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "toolbox/compute/value_set_stats.h"

namespace brackwell {

// A ring of values whose sum and sum of squares follow every change of a
// slot at O(1): a value written into a slot replaces the one it held in the
// sums. The sums are kept about a shift (the mean at the last recompute), so
// values far from zero keep the digits of their spread; the owner calls
// recompute() once per turn of the ring so that rounding never builds up.
class RingSums {
public:
    explicit RingSums(int64_t size) : m_values(static_cast<size_t>(size < 1 ? 1 : size), 0.0) {}

    // Every slot 0 again, the sums with them.
    void reset();
    void set(int64_t slot, double value) {
        double& held = m_values[static_cast<size_t>(slot)];
        const double leaving = held - m_shift;
        const double coming = value - m_shift;
        held = value;
        m_sum += coming - leaving;
        m_sumOfSquares += coming * coming - leaving * leaving;
    }
    // The sums taken anew from the values, about their mean.
    void recompute();

    int64_t size() const { return static_cast<int64_t>(m_values.size()); }
    double at(int64_t slot) const { return m_values[static_cast<size_t>(slot)]; }
    // The values are summed less this.
    double shift() const { return m_shift; }
    double shiftedSum() const { return m_sum; }
    double mean() const { return m_shift + m_sum / static_cast<double>(m_values.size()); }
    // Divisor size; never negative.
    double populationVariance() const;
    // Divisor size - 1; NaN for a ring of one slot.
    double deviation() const;

private:
    std::vector<double> m_values;
    double m_shift = 0;
    double m_sum = 0;  // of (value - shift)
    double m_sumOfSquares = 0;
};

// The delay of one side of a column pair: delay > 0 pairs X of row r with Y
// of row r - delay, delay < 0 X of row r + delay with Y of row r; while the
// ring fills, the delayed value is 0.
class DelayRing {
public:
    explicit DelayRing(int64_t delay);
    // Empties the ring (zero-filled): a new data file.
    void reset();
    // Swaps the delayed side of row `row`'s pair (rows from 1, fed in turn)
    // for the value held from `delay` rows back.
    void apply(int64_t row, double& x, double& y);

private:
    int64_t m_delay;
    std::vector<double> m_ring;
};

class DelayedDifferenceWindow {
public:
    DelayedDifferenceWindow(int64_t num, int64_t start, int64_t delay);

    // Empties both rings (zero-filled) and the row count: a new data file.
    void reset();
    // Feeds one row's X and Y; true when the window is full after it.
    bool feed(double x, double y);

    int64_t num() const { return m_num; }
    int64_t row() const { return m_row; }
    bool full() const;
    // The row at which the window is first full.
    int64_t firstFullRow() const;
    // How many full windows a file of `rows` rows has (0 or less when none).
    int64_t fullWindows(int64_t rows) const { return rows - firstFullRow() + 1; }

    // The statistics of the num differences now in the window. Centred,
    // each difference less the window's mean (extremes, sum, mean and rms
    // of those); the deviation does not change.
    double minimum(bool centred = false) const;
    double maximum(bool centred = false) const;
    double mean() const;
    double meanOfSquares() const;
    // Population variance (divisor num), and the sample deviation (divisor
    // num - 1; NaN for num 1).
    double populationVariance() const;
    double deviation() const;
    // The lag-one autocovariance: sum over the window's successive rows of
    // (d(k) - mean)(d(k+1) - mean), divided by num - 1; NaN for num 1.
    double lagOneCovariance() const;
    // Min, Max, MaxMinusMin, Sum, Mean, Std, Rms; anything else is NaN.
    double statistic(StatKind kind, bool centred) const;

    // The differences, oldest first (num of them, zero where no row came).
    std::vector<double> values() const;
    // The difference `age` rows back (0 = the newest), age < num.
    double value(int64_t age) const;

private:
    void recompute();

    int64_t m_num;
    int64_t m_start;
    int64_t m_delay;
    int64_t m_row = 0;
    DelayRing m_delayRing;
    RingSums m_window;
    // The sum of the products of successive rows' (d - shift) over the
    // window, about the window's shift.
    double m_lagSum = 0;
    // (row, value): values increasing from the front for the minimum,
    // decreasing for the maximum; rows older than the window leave the front.
    std::deque<std::pair<int64_t, double>> m_minQueue;
    std::deque<std::pair<int64_t, double>> m_maxQueue;
};

}  // namespace brackwell
