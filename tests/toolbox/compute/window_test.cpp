// The sliding difference window: which rows make a full window, the delay
// pairing, each statistic, and running sums that agree with a recompute.
#include "toolbox/compute/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using brackwell::DelayedDifferenceWindow;
using brackwell::StatKind;

// Feeds X = d, Y = 0 and returns per row the statistic, 0 before full.
std::vector<double> run(DelayedDifferenceWindow& w, const std::vector<double>& d, StatKind kind,
                        bool centred = false) {
    std::vector<double> out;
    for (double v : d) out.push_back(w.feed(v, 0) ? w.statistic(kind, centred) : 0.0);
    return out;
}

void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "row " << i + 1;
}

TEST(DelayedDifferenceWindow, DeviationAndRangeOfThreeRows) {
    DelayedDifferenceWindow w(3, 1, 0);
    expectNear(run(w, {1, 2, 3, 4, 5}, StatKind::Std), {0, 0, 1, 1, 1});
    EXPECT_EQ(w.fullWindows(5), 3);
    w.reset();
    expectNear(run(w, {1, 2, 3, 4, 5}, StatKind::MaxMinusMin), {0, 0, 2, 2, 2});
}

TEST(DelayedDifferenceWindow, DelayPairsShiftedRows) {
    // X = 10 r, Y = r: delay 2 pairs X(r) with Y(r - 2), delay -2 X(r - 2) with Y(r).
    struct Case {
        int64_t delay;
        std::vector<double> means;  // window of 1, so the difference itself
    } cases[] = {
        {2, {10, 20, 29, 38, 47, 56}},
        {-2, {-1, -2, 7, 16, 25, 34}},
    };
    for (const Case& c : cases) {
        DelayedDifferenceWindow w(1, 1, c.delay);
        std::vector<double> got;
        std::vector<bool> full;
        for (int r = 1; r <= 6; ++r) {
            full.push_back(w.feed(10.0 * r, r));
            got.push_back(w.mean());
        }
        expectNear(got, c.means);
        EXPECT_EQ(full, (std::vector<bool>{false, false, true, true, true, true})) << c.delay;
    }
}

TEST(DelayedDifferenceWindow, StartDelaysTheFirstFullWindow) {
    DelayedDifferenceWindow w(3, 5, 0);
    expectNear(run(w, {1, 2, 3, 4, 5, 6, 7, 9}, StatKind::MaxMinusMin), {0, 0, 0, 0, 0, 0, 2, 3});
    EXPECT_EQ(w.firstFullRow(), 7);
    EXPECT_EQ(w.fullWindows(8), 2);
    EXPECT_LE(w.fullWindows(6), 0);
}

TEST(DelayedDifferenceWindow, ResetForgetsThePreviousFile) {
    // With start 0 the first full window still holds a zero-filled slot; a
    // new file must see zeros there, never the last file's values.
    DelayedDifferenceWindow w(3, 0, 0);
    run(w, {100, 200, 300}, StatKind::Max);
    w.reset();
    expectNear(run(w, {1, 2}, StatKind::Max), {0, 2});
    EXPECT_DOUBLE_EQ(w.minimum(), 0);
}

TEST(DelayedDifferenceWindow, EveryStatisticPlainAndCentred) {
    // Differences 1, 2, 6: mean 3, sample deviation sqrt(7), population sqrt(14/3).
    const double popStd = std::sqrt(14.0 / 3);
    struct Case {
        StatKind kind;
        double plain, centred;
    } cases[] = {
        {StatKind::Min, 1, -2},         {StatKind::Max, 6, 3},
        {StatKind::MaxMinusMin, 5, 5},  {StatKind::Sum, 9, 0},
        {StatKind::Mean, 3, 0},         {StatKind::Std, std::sqrt(7.0), std::sqrt(7.0)},
        {StatKind::Rms, std::sqrt(41.0 / 3), popStd},
    };
    DelayedDifferenceWindow w(3, 1, 0);
    for (double d : {1.0, 2.0, 6.0}) w.feed(d + 1000, 1000);
    for (const Case& c : cases) {
        EXPECT_NEAR(w.statistic(c.kind, false), c.plain, 1e-9) << static_cast<int>(c.kind);
        EXPECT_NEAR(w.statistic(c.kind, true), c.centred, 1e-9) << static_cast<int>(c.kind);
    }
    EXPECT_EQ(w.values(), (std::vector<double>{1, 2, 6}));
    EXPECT_TRUE(std::isnan(DelayedDifferenceWindow(1, 1, 0).deviation()));
}

TEST(DelayedDifferenceWindow, RunningSumsMatchARecompute) {
    // Values far from zero with a small spread, and a window length that is
    // not a divisor of the series, checked against a plain recompute.
    std::mt19937_64 random(52);
    std::normal_distribution<double> noise(0.0, 0.01);
    const int64_t num = 997;
    DelayedDifferenceWindow w(num, 1, 3);
    std::vector<double> x, y, d;
    double worst = 0;
    for (int64_t r = 1; r <= 100000; ++r) {
        x.push_back(1.7e6 + noise(random));
        y.push_back(noise(random));
        if (!w.feed(x.back(), y.back())) continue;
        if (r % 101 != 0) continue;
        double mean = 0, minimum = 1e300, maximum = -1e300;
        for (int64_t k = r - num + 1; k <= r; ++k) {
            const double v = x[k - 1] - y[k - 4];
            mean += v;
            minimum = std::min(minimum, v);
            maximum = std::max(maximum, v);
        }
        mean /= num;
        double ss = 0;
        for (int64_t k = r - num + 1; k <= r; ++k) ss += (x[k - 1] - y[k - 4] - mean) * (x[k - 1] - y[k - 4] - mean);
        const double std = std::sqrt(ss / (num - 1));
        worst = std::max(worst, std::fabs(w.deviation() - std) / std);
        EXPECT_NEAR(w.mean(), mean, 1e-9 * std::fabs(mean));
        EXPECT_EQ(w.minimum(), minimum);
        EXPECT_EQ(w.maximum(), maximum);
    }
    EXPECT_LT(worst, 1e-9);
}

// The window's deviation, mean and lag-one covariance against the window
// summed anew in long double, about its last value so that the deviations
// keep their digits at any level.
struct Fresh {
    long double mean = 0, squares = 0, lag = 0;
};
Fresh freshWindow(const std::vector<double>& d, size_t end, size_t num) {
    const double base = d[end - 1];
    long double offset = 0;
    for (size_t k = end - num; k < end; ++k) offset += static_cast<long double>(d[k] - base);
    offset /= num;
    Fresh f;
    f.mean = base + offset;
    for (size_t k = end - num; k < end; ++k) {
        const long double u = (d[k] - base) - offset;
        f.squares += u * u;
        if (k + 1 < end) f.lag += u * ((d[k + 1] - base) - offset);
    }
    return f;
}

TEST(DelayedDifferenceWindow, FarOffValuesLeaveNothingBehind) {
    // Levels where the values' own digits are few, jumps of every size in
    // and out of the window, a NaN and an infinity passing through: once
    // they have left, every window agrees with a fresh two-pass sum.
    struct Case {
        double level, spread, jump;
        int64_t num;
    };
    const std::pair<Case, bool> cases[] = {
        {{1.7e9, 0.01, -1.7e9, 600}, false},
        {{1.7e9, 0.01, -1.7e9, 600}, true},
        {{0, 1, 1e150, 7}, true},
        {{3.4e6, 0.01, 5e5, 100}, false},
        {{-2e-3, 1e-6, 1e12, 33}, true},
        {{1e15, 1, -1e15, 64}, true},
        {{0, 1e-3, std::nan(""), 10}, true},
        {{5, 1, std::numeric_limits<double>::infinity(), 10}, false},
    };
    for (const auto& [c, lagProducts] : cases) {
        SCOPED_TRACE(testing::Message() << c.level << (lagProducts ? " with lag products" : ""));
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> noise(-c.spread, c.spread);
        DelayedDifferenceWindow w(c.num, 1, 0, lagProducts);
        std::vector<double> d;
        int64_t checked = 0;
        for (int64_t r = 1; r <= 20 * c.num; ++r) {
            // A far-off value every 3.5 windows, so it leaves at every place of a chunk.
            const bool far = r % (c.num * 7 / 2 + 1) == 1;
            d.push_back(far ? c.jump : c.level + noise(random));
            if (!w.feed(d.back(), 0)) continue;
            bool clean = true;
            for (size_t k = d.size() - static_cast<size_t>(c.num); k < d.size(); ++k)
                clean = clean && std::fabs(d[k] - c.level) <= c.spread;
            if (!clean) continue;
            const Fresh f = freshWindow(d, d.size(), static_cast<size_t>(c.num));
            const double std = static_cast<double>(std::sqrt(f.squares / (c.num - 1)));
            ASSERT_NEAR(w.deviation(), std, 1e-12 * std) << "row " << r;
            ASSERT_NEAR(w.mean(), static_cast<double>(f.mean), 1e-15 * std::fabs(c.level) + 1e-12 * std) << "row " << r;
            if (lagProducts)
                ASSERT_NEAR(w.lagOneCovariance(), static_cast<double>(f.lag / (c.num - 1)), 1e-11 * std * std)
                    << "row " << r;
            ++checked;
        }
        EXPECT_GT(checked, 5 * c.num);
    }
}

TEST(DelayedDifferenceWindow, AWindowLongerThanTheRowsHoldsOnlyTheRows) {
    // A typed window or delay of 10^12 rows: no full window in a file of a
    // few rows, and nothing sized by the typed number (the sanitizer build
    // would stop on the allocation).
    struct Case {
        int64_t num, start, delay;
    } cases[] = {{1000000000000, 1, 0}, {3, 1, 1000000000000}, {3, 1, -1000000000000}, {3, 1000000000000, 0},
                 {INT64_MAX, INT64_MAX, INT64_MIN}};
    for (const Case& c : cases) {
        DelayedDifferenceWindow w(c.num, c.start, c.delay);
        for (int r = 1; r <= 50; ++r) EXPECT_FALSE(w.feed(r, 0.5 * r)) << c.num << " " << c.delay;
        EXPECT_LE(w.fullWindows(50), 0);
    }
    // With start far below 1 the window is full at once, the rows that never
    // came counting as zero-filled slots.
    DelayedDifferenceWindow early(1000000000000, -1000000000000 + 3, 0);
    EXPECT_FALSE(early.feed(4, 0));
    ASSERT_TRUE(early.feed(8, 0));
    EXPECT_DOUBLE_EQ(early.mean(), 12e-12);
    EXPECT_DOUBLE_EQ(early.maximum(), 8);
    EXPECT_DOUBLE_EQ(early.minimum(), 0);
}

}  // namespace
