/*
 * Checks that two chosen columns of a data file are loaded as closed intervals, one per data row,
 * and that a value is found if it lies in one of them. The loader returns a status beside the set,
 * so the tests check the status before they look at the set. Reading needs a library found through
 * the library folder, a setting shared by the whole process: the fixture sets it before each of
 * its tests, and the test that points it elsewhere puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "libs/common/library.h"
#include "libs/condition/interval_file.h"

namespace {

using namespace cond;

const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

class IntervalFile : public ::testing::Test {
protected:
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
};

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
    // The size counts rows, so [7, 0] is one of the three although it holds no value, not even 7.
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
