/*
 * Checks isNeedResult, which judges one computed value without any row. A table covers the numeric
 * kinds, and the interval kinds are tested as a pair of opposites on the same set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "libs/condition/result_condition.h"

namespace {

using namespace cond;

TEST(ResultCondition, Kinds) {
    struct Case {
        int kind;
        double d1, d2;
        // kResultEqual and kResultStep first add 0.5 and cut toward zero, so 2.5 to 3.49 count as
        // 3 and -2.7 as -2. With step 3 and offset 1, 7 passes (7 - 1 = 6) and so does -2.7 (-2 -
        // 1 = -3). NaN passes neither kResultGreater nor kResultEqual, not even against 0.
        int32_t whole, offset;
        double x;
        bool expected;
    };
    const Case cases[] = {
        {kResultLess, 1, 0, 0, 0, 0.5, true},      {kResultLess, 1, 0, 0, 0, 1, false},
        {kResultBetween, 0, 10, 0, 0, 5, true},    {kResultBetween, 0, 10, 0, 0, 10, false},
        {kResultOutside, 0, 10, 0, 0, -1, true},   {kResultOutside, 0, 10, 0, 0, 11, true},
        {kResultOutside, 0, 10, 0, 0, 0, false},   {kResultOutside, 0, 10, 0, 0, 5, false},
        {kResultOutside, 0, 10, 0, 0, 10, false},  {kResultGreater, 1, 0, 0, 0, 1.5, true},
        {kResultGreater, 1, 0, 0, 0, NAN, false},
        {kResultEqual, 0, 0, 3, 0, 2.5, true},     {kResultEqual, 0, 0, 3, 0, 3.49, true},
        {kResultEqual, 0, 0, 3, 0, 3.5, false},    {kResultEqual, 0, 0, -2, 0, -2.7, true},
        {kResultEqual, 0, 0, 0, 0, NAN, false},
        {kResultStep, 0, 0, 3, 1, 7, true},        {kResultStep, 0, 0, 3, 1, 8, false},
        {kResultStep, 0, 0, 3, 1, -2.7, true},
        // The dialog's default step of 0 lets no value pass.
        {kResultStep, 0, 0, 0, 0, 0, false},
        {8, 0, 0, 0, 0, 0, false},
    };
    for (const Case& tc : cases) {
        ResultCondition c;
        c.kind = tc.kind;
        c.d1 = tc.d1;
        c.d2 = tc.d2;
        c.wholeNumber = tc.whole;
        c.offset = tc.offset;
        EXPECT_EQ(isNeedResult(c, tc.x), tc.expected) << "kind " << tc.kind << " x " << tc.x;
    }
}

TEST(ResultCondition, IntervalKinds) {
    ResultCondition in;
    in.kind = kResultInIntervals;
    // The overlapping pieces act as one interval from 0 to 3 with both ends included.
    in.intervals = tess::IntervalSet({{0, 1}, {0.5, 3}});
    ResultCondition out = in;
    out.kind = kResultNotInIntervals;
    for (double x : {0.0, 1.0, 2.0, 3.0}) {
        EXPECT_TRUE(isNeedResult(in, x)) << x;
        EXPECT_FALSE(isNeedResult(out, x)) << x;
    }
    EXPECT_FALSE(isNeedResult(in, 3.01));
    EXPECT_TRUE(isNeedResult(out, -1));

    // With no intervals set, "in" refuses the value and "not in" lets it pass.
    ResultCondition emptyIn, emptyOut;
    emptyIn.kind = kResultInIntervals;
    emptyOut.kind = kResultNotInIntervals;
    EXPECT_FALSE(isNeedResult(emptyIn, 0));
    EXPECT_TRUE(isNeedResult(emptyOut, 0));
}

}  // namespace
