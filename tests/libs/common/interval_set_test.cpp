// Closed intervals asked whether any of them holds a value, and which: the
// binary search and the tree against a scan of every interval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "libs/common/interval_set.h"

namespace {

using tess::IntervalIndex;
using tess::IntervalSet;

std::vector<int64_t> holding(const IntervalIndex& index, double value) {
    std::vector<int64_t> hits;
    index.holding(value, hits);
    // Sorting makes the comparison independent of the sequence in which the index reports its
    // hits; the expected places are listed ascending.
    std::sort(hits.begin(), hits.end());
    return hits;
}

TEST(IntervalSet, BoundsBelongToTheIntervalAndOverlapsCount) {
    // The last three intervals hold nothing: one has its bounds reversed and two have a NaN bound.
    // That is why 37, between 35 and 40, and 60, which lies below 100 and above 50, are expected
    // to be outside.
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
    // Intervals that can hold no value still count towards the size.
    EXPECT_EQ(set.size(), 7);
    EXPECT_FALSE(IntervalSet().contains(0));
}

TEST(IntervalIndex, NamesEveryIntervalHoldingAValueByItsPlace) {
    // One long interval over many short ones, equal starts, an empty and two NaN ones.
    const IntervalIndex index(
        {{0, 100}, {20, 30}, {0, 10}, {5, 15}, {25, 26}, {40, 35}, {NAN, 100}, {50, NAN}, {20, 20}});
    struct Case {
        double value;
        std::vector<int64_t> expected;
    };
    // Places are positions in the list as given, with the empty and NaN intervals counted, so {20,
    // 20} is number 8. It is a single point and holds 20 together with {0, 100} and {20, 30}.
    const Case cases[] = {
        {-1, {}},  {0, {0, 2}}, {10, {0, 2, 3}}, {15, {0, 3}}, {20, {0, 1, 8}}, {25.5, {0, 1, 4}},
        {37, {0}}, {100, {0}},  {100.5, {}},     {NAN, {}},    {-INFINITY, {}}, {INFINITY, {}},
    };
    for (const Case& tc : cases) EXPECT_EQ(holding(index, tc.value), tc.expected) << tc.value;
    EXPECT_TRUE(holding(IntervalIndex(), 0).empty());
}

TEST(IntervalSet, AgreesWithAScanOfEveryInterval) {
    // The fixed seed makes the generator repeat its sequence, so a failing round can be run again.
    std::mt19937 random(12345);
    // Widths below 0 give reversed bounds, about one in five, which the scan finds empty as well.
    std::uniform_real_distribution<double> where(0, 100), width(-5, 20);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::pair<double, double>> bounds;
        int n = static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) {
            double lo = std::floor(where(random));
            bounds.emplace_back(lo, lo + std::floor(width(random)));
        }
        IntervalSet set(bounds);
        IntervalIndex index(bounds);
        // Bounds are whole numbers and 0.5 is exact in binary, so the steps land exactly on bounds
        // and midway between them. The range reaches past both ends: starts are not below 0, and
        // the ends stay under 125.
        for (double v = -2; v <= 125; v += 0.5) {
            // The scan collects places in ascending order, so it can be compared directly with the
            // sorted hits.
            std::vector<int64_t> scan;
            for (size_t i = 0; i < bounds.size(); ++i)
                if (bounds[i].first <= v && v <= bounds[i].second) scan.push_back(static_cast<int64_t>(i));
            ASSERT_EQ(set.contains(v), !scan.empty()) << "round " << round << " value " << v;
            ASSERT_EQ(holding(index, v), scan) << "round " << round << " value " << v;
        }
    }
}

}  // namespace
