/*
 * Checks how the values of the two dialogs are carried over into conditions, with plain value
 * structs and no window. takeOverNeedDialog gets its library binding and its interval reading as
 * callbacks, and takeOverResultDialog its reading, so each test decides what succeeds. A status
 * other than Ok does not mean an untouched condition: the tests fix which fields have already
 * changed by then.
 */
#include <gtest/gtest.h>

#include "libs/condition/need_setup.h"

namespace {

using namespace cond;

// Ignores path and columns and leaves the status at its default, which the takeover has to treat
// as success.
IntervalFileResult oneInterval(const std::string&, int64_t, int64_t) {
    IntervalFileResult r;
    r.intervals = tess::IntervalSet({{1, 2}});
    return r;
}

// The status is captured by value because the returned callback outlives this call. The result
// holds no intervals, so taking it over by mistake would empty the condition.
LoadIntervals failingWith(IntervalFileStatus status) {
    return [status](const std::string&, int64_t, int64_t) {
        IntervalFileResult r;
        r.status = status;
        return r;
    };
}

bool bindOk(bool) { return true; }

TEST(NeedSetup, ColumnChoiceIsTheLeadingNumber) {
    struct Case {
        const char* text;
        int64_t column;
    };
    // Text without a leading number gives 0, which a condition reads as the row number.
    const Case cases[] = {{"3:Lat", 3}, {"12", 12}, {"", 0}, {"Lat", 0}, {" 7:x", 7}, {"150:c150", 150}};
    for (const Case& tc : cases) EXPECT_EQ(columnOfChoice(tc.text), tc.column) << tc.text;
}

TEST(NeedSetup, EachKindTakesItsOwnControls) {
    // Each column control names a different column, so a kind that read the wrong control would
    // show a wrong number.
    NeedDialogValues v;
    v.valueColumn = "2:b";
    v.textColumn = "4:d";
    v.secondColumn = "5:e";
    v.columnX = "6:f";
    v.columnY = "7:g";
    v.fromOnStart = 10;
    v.fromOnCount = 3;
    v.valueStepA = 4;
    v.valueStepB = -1;

    NeedCondition c;
    v.kind = kFromOn;
    ASSERT_EQ(takeOverNeedDialog(c, v, bindOk, oneInterval), SetupStatus::Ok);
    EXPECT_EQ(c.i1, 10u);
    EXPECT_EQ(c.i2, 3);
    // The value column is taken over even for a kind that looks only at row numbers.
    EXPECT_EQ(c.column, 2);

    v.kind = kValueStep;
    ASSERT_EQ(takeOverNeedDialog(c, v, bindOk, oneInterval), SetupStatus::Ok);
    EXPECT_EQ(c.wholeNumber, 4);
    // The second step value lands in i2 and replaces the count 3 left by the kind before.
    EXPECT_EQ(c.i2, -1);

    v.kind = kHasText;
    ASSERT_EQ(takeOverNeedDialog(c, v, bindOk, oneInterval), SetupStatus::Ok);
    EXPECT_EQ(c.column, 4);
    EXPECT_EQ(c.secondColumn, 5);

    v.kind = kColEqual;
    ASSERT_EQ(takeOverNeedDialog(c, v, bindOk, oneInterval), SetupStatus::Ok);
    EXPECT_EQ(c.column, 6);
    EXPECT_EQ(c.secondColumn, 7);

    v.kind = kInIntervals;
    ASSERT_EQ(takeOverNeedDialog(c, v, bindOk, oneInterval), SetupStatus::Ok);
    EXPECT_TRUE(c.intervals.contains(1.5));
}

TEST(NeedSetup, MissingExpressionLibraryChangesOnlyTheSwitches) {
    NeedCondition c;
    c.kind = kLess;
    c.d1 = 5;
    NeedDialogValues v;
    v.kind = kGreater;
    v.greaterBound = 9;
    v.useExpression = true;
    v.byLength = true;
    // Fails only when the library is needed, so the refusal comes from useExpression being on. The
    // two switches are stored before that check, kind and bound after it.
    auto missing = [](bool needed) { return !needed; };
    EXPECT_EQ(takeOverNeedDialog(c, v, missing, oneInterval), SetupStatus::NoExpressionLibrary);
    EXPECT_TRUE(c.useExpression);
    EXPECT_TRUE(c.byLength);
    EXPECT_EQ(c.kind, kLess);
    EXPECT_EQ(c.d1, 5);
}

TEST(NeedSetup, FailedIntervalFileKeepsThePreviousIntervals) {
    for (auto status : {IntervalFileStatus::NoReaderLibrary, IntervalFileStatus::OpenFailed}) {
        NeedCondition c;
        c.intervals = tess::IntervalSet({{10, 20}});
        NeedDialogValues v;
        v.kind = kInIntervals;
        v.valueColumn = "3";
        SetupStatus s = takeOverNeedDialog(c, v, bindOk, failingWith(status));
        EXPECT_EQ(s, status == IntervalFileStatus::OpenFailed ? SetupStatus::OpenFailed
                                                              : SetupStatus::NoReaderLibrary);
        EXPECT_EQ(c.kind, kInIntervals);
        EXPECT_EQ(c.column, 3);
        EXPECT_TRUE(c.intervals.contains(15));

        ResultCondition r;
        r.intervals = tess::IntervalSet({{10, 20}});
        ResultDialogValues rv;
        rv.kind = kResultNotInIntervals;
        EXPECT_NE(takeOverResultDialog(r, rv, failingWith(status)), SetupStatus::Ok);
        EXPECT_EQ(r.kind, kResultNotInIntervals);
        // 15 lies in the old interval, so "not in" refuses it; with the intervals emptied it would
        // pass.
        EXPECT_FALSE(isNeedResult(r, 15));
    }
}

}  // namespace
