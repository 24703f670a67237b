// The extraction operations without a window: the shown statistics, the
// cell tests of 条件提取 and the FIND window, and the FIND window's search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/extraction.h"
#include "libs/reader/data_reader.h"

namespace {

using namespace cond;

const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

// The ninth decimal tells cutting from rounding, which would give 1.12345679. The negative value
// tells it from rounding down, which would give -1.12345679.
TEST(ColumnStatistics, ShownValuesAreCutToEightDecimalsTowardZero) {
    EXPECT_EQ(truncateTo8Decimals(1.123456789), 1.12345678);
    EXPECT_EQ(truncateTo8Decimals(-1.123456789), -1.12345678);
    EXPECT_EQ(truncateTo8Decimals(2.0), 2.0);
}

TEST(CellTest, EachTestOnItsCells) {
    struct Case {
        CellTestParams p;
        const char* cell;
        int64_t number;
        bool expected;
    };
    // Bounds for the comparing tests. They are strict: 5 is not less than 5, 10 is not between 0
    // and 10, and 0 is not outside them.
    auto with = [](CellTest t, double low, double high = 0) {
        CellTestParams p;
        p.test = t;
        p.low = low;
        p.high = high;
        return p;
    };
    // stepA is the step and stepB the offset: 7 = 2*3 + 1 passes, and so does -2 = -1*3 + 1.
    // Comparing the remainder with the offset would miss the latter, as -2 % 3 is -2 in C++.
    // NumberStep applies this to the row number and ignores the cell.
    auto step = [](CellTest t, int64_t a, int64_t b) {
        CellTestParams p;
        p.test = t;
        p.stepA = a;
        p.stepB = b;
        return p;
    };
    // An empty text is contained in any cell, but it offers no character to find, so HasAnyChar
    // fails on it.
    auto text = [](CellTest t, const char* s) {
        CellTestParams p;
        p.test = t;
        p.text = s;
        return p;
    };
    // Equal compares with the field whole, not with low and high, which is why it is filled in
    // apart from the helpers.
    CellTestParams equal3;
    equal3.test = CellTest::Equal;
    equal3.whole = 3;
    const Case cases[] = {
        {with(CellTest::Less, 5), "4.9", 0, true},
        {with(CellTest::Less, 5), "5", 0, false},
        {with(CellTest::Less, 5), "abc", 0, true},  // no number reads as 0
        {with(CellTest::Between, 0, 10), "10", 0, false},
        {with(CellTest::Between, 0, 10), "9.5d0", 0, true},
        {with(CellTest::Outside, 0, 10), "-1", 0, true},
        {with(CellTest::Outside, 0, 10), "0", 0, false},
        {with(CellTest::Outside, 0, 10), "11", 0, true},
        {with(CellTest::Greater, 10), "10.01", 0, true},
        {equal3, "3.9", 0, true},  // the leading integer
        {equal3, "4", 0, false},
        {step(CellTest::ValueStep, 3, 1), "7", 0, true},
        {step(CellTest::ValueStep, 3, 1), "-2", 0, true},
        {step(CellTest::ValueStep, 0, 1), "1", 0, false},  // a step of 0 matches nothing
        {step(CellTest::NumberStep, 2, 0), "x", 6, true},
        {step(CellTest::NumberStep, 2, 0), "x", 7, false},
        {text(CellTest::HasText, "ab"), "cabd", 0, true},
        {text(CellTest::HasText, ""), "x", 0, true},
        {text(CellTest::HasAnyChar, "xyz"), "abz", 0, true},
        {text(CellTest::HasAnyChar, ""), "abz", 0, false},
        {CellTestParams{}, "1", 0, false},
    };
    int index = 0;
    for (const Case& c : cases) EXPECT_EQ(cellPasses(c.p, c.cell, c.number), c.expected) << "case " << index++;
}

TEST(FindSearch, LinesAreFileLinesWithTheHeaderCounted) {
    tess::setLibraryFolder(TESS_BIN_DIR);
    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    ASSERT_NE(create, nullptr);
    // values_around_0_and_10.dat: one header line, values -5 0 5 10 11 -5 10.5.
    CellTestParams greater;
    greater.test = CellTest::Greater;
    greater.column = 2;
    greater.low = 9;
    struct Case {
        int64_t start;
        int64_t expected;
    };
    for (const Case& c : {Case{0, 5}, Case{5, 6}, Case{6, 8}, Case{8, 0}, Case{100, 0}}) {
        // Each case opens a new reader. It is gone at the end of the loop's turn, before the
        // library it came from goes out of scope.
        ReaderHolder<IDataReader> reader(create());
        ASSERT_TRUE(reader->Open((kData + "values_around_0_and_10.dat").c_str()));
        EXPECT_EQ(findPassingLine(*reader.get(), greater, c.start), c.expected) << c.start;
    }
}

}  // namespace
