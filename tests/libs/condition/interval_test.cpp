#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "libs/common/library.h"
#include "libs/condition/interval_file.h"
#include "libs/condition/interval_set.h"

namespace {

using namespace cond;

const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

class IntervalFile : public ::testing::Test {
protected:
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
};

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

TEST_F(IntervalFile, ReadsTheChosenColumnsOfEveryDataRow) {
    auto result = loadIntervalFile(kData + "intervals_overlapping.dat", 1, 2);
    ASSERT_EQ(result.status, IntervalFileStatus::Ok);
    EXPECT_EQ(result.intervals.size(), 4);
    for (double v : {0.0, 7.0, 15.0, 20.0, 25.5, 30.0}) EXPECT_TRUE(result.intervals.contains(v)) << v;
    for (double v : {-0.5, 16.0, 31.0}) EXPECT_FALSE(result.intervals.contains(v)) << v;

    // Bounds taken the wrong way round make every interval empty.
    auto swapped = loadIntervalFile(kData + "intervals_overlapping.dat", 2, 1);
    ASSERT_EQ(swapped.status, IntervalFileStatus::Ok);
    EXPECT_FALSE(swapped.intervals.contains(7));
}

TEST_F(IntervalFile, MissingColumnsReadAsZero) {
    // Rows "3 4", "7" and an empty line: [3, 4], [7, 0] and [0, 0].
    auto result = loadIntervalFile(kData + "intervals_short_rows_crlf.dat", 1, 2);
    ASSERT_EQ(result.status, IntervalFileStatus::Ok);
    EXPECT_EQ(result.intervals.size(), 3);
    EXPECT_TRUE(result.intervals.contains(3.5));
    EXPECT_TRUE(result.intervals.contains(0));
    EXPECT_FALSE(result.intervals.contains(7));
}

TEST_F(IntervalFile, HeaderOnlyFileGivesAnEmptySetAndAMissingFileFails) {
    auto empty = loadIntervalFile(kData + "intervals_header_only.dat", 1, 2);
    ASSERT_EQ(empty.status, IntervalFileStatus::Ok);
    EXPECT_TRUE(empty.intervals.empty());
    EXPECT_EQ(loadIntervalFile(kData + "no_such_file.dat", 1, 2).status, IntervalFileStatus::OpenFailed);
}

TEST(IntervalFileWithoutReader, ReportsTheMissingLibrary) {
    tess::setLibraryFolder("/nonexistent-folder");
    EXPECT_EQ(loadIntervalFile(kData + "intervals_overlapping.dat", 1, 2).status,
              IntervalFileStatus::NoReaderLibrary);
    tess::setLibraryFolder(TESS_BIN_DIR);
}

}  // namespace
