#pragma once
// The sliding windows of the moving statistics, the moving autoregressive
// parameters and the moving deviation of the outlier repair, and the sums
// they are read from.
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
// Why the sums are kept as they are: a window that adds the coming value and
// subtracts the leaving one keeps the rounding of every value that ever
// passed through it. After a far-off value (a delay slot still 0 against
// values near 1.7e9, a "0 0" fix among projected coordinates) has left, that
// rounding is larger than the spread of the values left, and the deviation
// is garbage until the next recompute. Here nothing is ever subtracted: the
// rows are cut into chunks of the window's length, each row of the last
// complete chunk keeps the sums from it to the chunk's end, the current
// chunk keeps its running sums, and a window is the join of one of each.
// Sums are joined by their means and squared deviations, each mean kept as
// one of its values plus an offset, so every window agrees with a two-pass
// computation of that window whatever level its values lie at and whatever
// left it before. A row costs O(1) however long the window: a value added to
// the current chunk, one join when the window is read, and once a chunk the
// chunk's sums built back from its end. Memory grows with the rows fed,
// never beyond the window's length, so a window longer than the file costs
// what the file holds.
//
// Plain C++; no files, no Qt.
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "toolbox/compute/value_set_stats.h"

namespace brackwell {

// The count, mean and squared deviations of a run of values. The mean is a
// value of the run (base) plus an offset, so a value's deviation from it is
// formed from the exact difference of two nearby values.
struct Moments {
    int64_t count = 0;
    double base = 0;
    double offset = 0;
    double m2 = 0;  // sum of the squared deviations from the mean

    static Moments of(double v) { return {1, v, 0.0, 0.0}; }
    static Moments zeros(int64_t count) { return {count, 0.0, 0.0, 0.0}; }
    double mean() const { return base + offset; }
    double deviation(double v) const { return (v - base) - offset; }
};

// Two runs, one after the other, joined: the joined moments and how far each
// run's own mean lies from the joined one.
struct JoinedMoments {
    Moments moments;
    double olderShift = 0;  // older mean less the joined mean
    double newerShift = 0;
};
JoinedMoments join(const Moments& older, const Moments& newer);

// A run with what the lag-one products need: its first and last values and
// the sum over its successive pairs of (x(k) - mean)(x(k+1) - mean).
struct LagMoments {
    Moments moments;
    double first = 0, last = 0;
    double lag = 0;

    static LagMoments of(double v) { return {Moments::of(v), v, v, 0.0}; }
    static LagMoments zeros(int64_t count) { return {Moments::zeros(count), 0.0, 0.0, 0.0}; }
};
LagMoments join(const LagMoments& older, const LagMoments& newer);

// The last `length` items pushed, read as the joined sums of their run (see
// the head of this file). Items before the first push count as zero items,
// so a window read early holds the zero-filled slots of rows that never came.
//
// Traits supply: Item; Sums with static of(Item) and zeros(count); join(older,
// newer) of two Sums, and append(sums, item) and prepend(item, sums), a join
// with one item that keeps the base of the sums; Kept, what a row of a complete chunk keeps, with
// kept(Sums) and restored(Kept, count, first item, last item of the chunk),
// which must give back the very Sums that kept was given.
template <typename Traits>
class SlidingSums {
public:
    using Item = typename Traits::Item;
    using Sums = typename Traits::Sums;

    explicit SlidingSums(int64_t length) : m_length(length < 1 ? 1 : length) {}

    void reset() {
        m_pushed = 0;
        m_items.clear();
        m_kept.clear();
        m_current = Sums();
    }

    void push(const Item& item) {
        const int64_t at = m_pushed % m_length;
        if (at == 0 && m_pushed > 0) closeChunk();
        if (at < static_cast<int64_t>(m_items.size())) m_items[static_cast<size_t>(at)] = item;
        else m_items.push_back(item);
        if (at == 0) m_current = Sums::of(item);
        else Traits::append(m_current, item);
        ++m_pushed;
    }

    int64_t length() const { return m_length; }
    int64_t pushed() const { return m_pushed; }

    // The sums of the last length items, oldest first.
    Sums sums() const {
        if (m_pushed == 0) return Sums::zeros(m_length);
        const int64_t inChunk = (m_pushed - 1) % m_length + 1;
        if (inChunk == m_length) return m_current;
        if (m_pushed < m_length) return Traits::join(Sums::zeros(m_length - inChunk), m_current);
        const size_t from = static_cast<size_t>(inChunk);
        const Sums before = Traits::restored(m_kept[from], m_length - inChunk, m_items[from], m_items.back());
        return Traits::join(before, m_current);
    }

    // The item pushed age pushes ago (0 the last), age < length; a zero item
    // for one before the first push.
    Item item(int64_t age) const {
        const int64_t number = m_pushed - age;  // from 1
        if (number < 1) return Item();
        return m_items[static_cast<size_t>((number - 1) % m_length)];
    }

private:
    // The chunk that fills the items has ended: each of its rows keeps the
    // sums from it to the chunk's end, built from the end, so that the
    // chunk's last item is the base of every one of them.
    void closeChunk() {
        m_kept.resize(m_items.size());
        Sums tail = Sums::of(m_items.back());
        m_kept.back() = Traits::kept(tail);
        for (size_t k = m_items.size() - 1; k-- > 0;) {
            Traits::prepend(m_items[k], tail);
            m_kept[k] = Traits::kept(tail);
        }
    }

    int64_t m_length;
    int64_t m_pushed = 0;
    std::vector<Item> m_items;  // item number n (from 1) at (n - 1) % length
    std::vector<typename Traits::Kept> m_kept;
    Sums m_current;
};

// Single values with their moments (the moving deviation).
struct ValueTraits {
    using Item = double;
    using Sums = Moments;
    static Moments join(const Moments& older, const Moments& newer) { return brackwell::join(older, newer).moments; }
    // Welford's step; the order of the values does not matter to these sums.
    static void append(Moments& s, double v) {
        const double u = s.deviation(v);
        const double share = 1.0 / static_cast<double>(++s.count);
        s.offset += u * share;
        s.m2 += u * (u - u * share);
    }
    static void prepend(double v, Moments& s) { append(s, v); }
    struct Kept {
        double offset, m2;
    };
    static Kept kept(const Moments& s) { return {s.offset, s.m2}; }
    static Moments restored(const Kept& k, int64_t count, double, double last) {
        return {count, last, k.offset, k.m2};
    }
};

// Single values with their lag-one products (the moving statistics and AR).
struct LagTraits {
    using Item = double;
    using Sums = LagMoments;
    static LagMoments join(const LagMoments& older, const LagMoments& newer) { return brackwell::join(older, newer); }
    static void append(LagMoments& s, double v);
    static void prepend(double v, LagMoments& s);
    struct Kept {
        double offset, m2, lag;
    };
    static Kept kept(const LagMoments& s) { return {s.moments.offset, s.moments.m2, s.lag}; }
    static LagMoments restored(const Kept& k, int64_t count, double first, double last) {
        return {{count, last, k.offset, k.m2}, first, last, k.lag};
    }
};

// The delay of one side of a column pair: delay > 0 pairs X of row r with Y
// of row r - delay, delay < 0 X of row r + delay with Y of row r; while the
// ring fills, the delayed value is 0. The ring grows with the rows fed, up
// to |delay| values.
class DelayRing {
public:
    explicit DelayRing(int64_t delay);
    // Empties the ring: a new data file.
    void reset();
    // Swaps the delayed side of row `row`'s pair (rows from 1, fed in turn)
    // for the value held from `delay` rows back.
    void apply(int64_t row, double& x, double& y);

private:
    int64_t m_delay;
    int64_t m_size;  // |delay|
    std::vector<double> m_ring;
};

// a + b + c - 1 for counts as the user types them (the first full row of a
// window: |delay| + num + start - 1), kept within 64 bits instead of running
// over.
int64_t saturatingRow(int64_t a, int64_t b, int64_t c);
// How many full windows a file of `rows` rows has when the first is full at
// row firstFull: rows - firstFull + 1 (0 or less when none), within 64 bits.
int64_t fullWindowCount(int64_t rows, int64_t firstFull);
// The length of one window over a whole file of `rows` rows:
// rows + 1 - start - |delay|, kept within 64 bits.
int64_t wholeFileWindow(int64_t rows, int64_t start, int64_t delay);

class DelayedDifferenceWindow {
public:
    // lagProducts: the window keeps the lag-one products too (滑动AR); the
    // other statistics do without their cost.
    DelayedDifferenceWindow(int64_t num, int64_t start, int64_t delay, bool lagProducts = false);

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
    int64_t fullWindows(int64_t rows) const { return fullWindowCount(rows, firstFullRow()); }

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
    // (d(k) - mean)(d(k+1) - mean), divided by num - 1; NaN for num 1, and
    // for a window made without lagProducts.
    double lagOneCovariance() const;
    // Min, Max, MaxMinusMin, Sum, Mean, Std, Rms; anything else is NaN.
    double statistic(StatKind kind, bool centred) const;

    // The differences, oldest first (num of them, zero where no row came).
    std::vector<double> values() const;
    // The difference `age` rows back (0 = the newest), age < num.
    double value(int64_t age) const { return m_lagProducts ? m_lagWindow.item(age) : m_window.item(age); }

private:
    int64_t m_num;
    int64_t m_start;
    int64_t m_delay;
    int64_t m_row = 0;
    DelayRing m_delayRing;
    // The window's sums, joined when first asked after a feed.
    const LagMoments& sums() const;

    bool m_lagProducts;
    SlidingSums<ValueTraits> m_window;      // without lagProducts
    SlidingSums<LagTraits> m_lagWindow;    // with them
    mutable LagMoments m_sums;
    mutable bool m_sumsJoined = false;
    // (row, value): values increasing from the front for the minimum,
    // decreasing for the maximum; rows older than the window leave the front.
    std::deque<std::pair<int64_t, double>> m_minQueue;
    std::deque<std::pair<int64_t, double>> m_maxQueue;
};

}  // namespace brackwell
