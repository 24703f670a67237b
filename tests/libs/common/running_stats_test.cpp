// The running statistics every statistics window keeps: the figures of a
// series, the texts of its extremes, and a spread that survives values far
// from zero.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libs/common/running_stats.h"

namespace {

using tess::RunningStats;

TEST(RunningStats, StaysExactForLargeValuesCloseTogether) {
    struct Case {
        std::vector<double> values;
        double mean;
        double deviation;
        double rms;
    };
    // By hand: the spread of a, a+1, a+2 is 1 whatever a is; 1, 2, 4 from
    // numpy (mean, std with ddof=1, sqrt of the mean of squares).
    const Case cases[] = {
        {{1700000000.5, 1700000001.5, 1700000002.5}, 1700000001.5, 1, std::sqrt((1700000000.5 * 1700000000.5 + 1700000001.5 * 1700000001.5 + 1700000002.5 * 1700000002.5) / 3)},
        {{1e9, 1e9 + 2, 1e9 + 4, 1e9 + 6}, 1e9 + 3, std::sqrt(20.0 / 3), 1e9 + 3},
        {{2, 4, 4, 4, 5, 5, 7, 9}, 5, std::sqrt(32.0 / 7), std::sqrt(232.0 / 8)},
        {{1, 2, 4}, 2.33333333, 1.52752523, 2.64575131},
        {{42}, 42, 0, 42},
    };
    for (const Case& c : cases) {
        RunningStats s;
        for (double v : c.values) s.add(v);
        EXPECT_EQ(s.count(), static_cast<int64_t>(c.values.size()));
        EXPECT_NEAR(s.mean(), c.mean, 1e-8);
        EXPECT_NEAR(s.deviation(), c.deviation, 1e-8);
        EXPECT_NEAR(s.rms(), c.rms, 1e-8 * c.rms);
        EXPECT_NEAR(s.sum(), c.mean * static_cast<double>(c.values.size()), 1e-7);
        EXPECT_EQ(s.minimum(), c.values.front());
        EXPECT_EQ(s.maximum(), c.values.back());
    }
    EXPECT_EQ(RunningStats().deviation(), 0);
    EXPECT_EQ(RunningStats().rms(), 0);
}

TEST(RunningStats, ExtremesKeepTheTextOfTheirFirstRow) {
    RunningStats s;
    const char* texts[] = {"3", "1.0", "7.50", "1", "7.5", "2"};
    for (const char* t : texts) s.add(std::stod(t), t);
    EXPECT_EQ(s.minimum(), 1);
    EXPECT_EQ(s.minimumText(), "1.0");
    EXPECT_EQ(s.maximum(), 7.5);
    EXPECT_EQ(s.maximumText(), "7.50");
    // Values added without a text leave the texts as they are.
    s.add(0.5);
    EXPECT_EQ(s.minimum(), 0.5);
    EXPECT_EQ(s.minimumText(), "1.0");
}

TEST(RunningStats, ExtremesStartWhereTheCallerSays) {
    RunningStats s(1e100, -1e100);
    EXPECT_EQ(s.minimum(), 1e100);
    EXPECT_EQ(s.maximum(), -1e100);
    s.add(2e100);
    EXPECT_EQ(s.minimum(), 1e100);  // not below the start
    EXPECT_EQ(s.maximum(), 2e100);
}

TEST(RunningStats, ExtremesAreOverTheValuesThatCompare) {
    // By hand: a NaN is neither the smallest nor the largest value, wherever
    // it comes, and the texts stay with the numbers.
    const double nan = std::nan("");
    struct Case {
        std::vector<double> values;
        double minimum, maximum;
    };
    const Case cases[] = {
        {{1, 2, nan, 4}, 1, 4},
        {{nan, 3, -1}, -1, 3},
        {{5, nan}, 5, 5},
        {{nan}, 1e308, -1e308},
    };
    for (const Case& c : cases) {
        RunningStats s;
        for (double v : c.values) s.add(v, std::to_string(v));
        EXPECT_EQ(s.minimum(), c.minimum) << c.values.size();
        EXPECT_EQ(s.maximum(), c.maximum) << c.values.size();
        EXPECT_EQ(s.count(), static_cast<int64_t>(c.values.size()));
        if (c.minimum != 1e308) EXPECT_EQ(s.minimumText(), std::to_string(c.minimum));
    }
}

}  // namespace
