// Closed intervals asked whether any of them holds a value: the binary search
// against a scan of every interval.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "libs/common/interval_set.h"

namespace {

using tess::IntervalSet;

TEST(IntervalSet, BoundsBelongToTheIntervalAndOverlapsCount) {
    IntervalSet set({{20, 30}, {0, 10}, {5, 15}, {25, 26}, {40, 35}, {NAN, 100}, {50, NAN}});
    struct Case {
        double value;
        bool expected;
    };
    const Case cases[] = {
        {-1, false}, {0, true},     {10, true}, {12, true},  {15, true},  {15.0001, false},
        {19.9, false}, {20, true},  {25.5, true}, {30, true}, {31, false}, {37, false},
        {60, false},  {NAN, false}, {INFINITY, false},
    };
    for (const Case& tc : cases) EXPECT_EQ(set.contains(tc.value), tc.expected) << tc.value;
    EXPECT_EQ(set.size(), 7);
    EXPECT_FALSE(IntervalSet().contains(0));
}

TEST(IntervalSet, AgreesWithAScanOfEveryInterval) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> where(0, 100), width(-5, 20);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::pair<double, double>> bounds;
        int n = static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) {
            double lo = std::floor(where(random));
            bounds.emplace_back(lo, lo + std::floor(width(random)));
        }
        IntervalSet set(bounds);
        for (double v = -2; v <= 125; v += 0.5) {
            bool scan = false;
            for (const auto& [lo, hi] : bounds) scan = scan || (lo <= v && v <= hi);
            ASSERT_EQ(set.contains(v), scan) << "round " << round << " value " << v;
        }
    }
}

}  // namespace
