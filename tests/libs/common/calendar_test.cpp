/*
 * Checks conversions between second counts, day numbers and civil dates from year 1 to year 9999,
 * and the splitting of an angle into degrees, minutes and seconds. Known moments are converted
 * both ways first; then a walk over the whole range plays daysFromCivil, civilFromDays and
 * daysInMonth against one another. The other tests hold the edges: the limits of the calendar
 * span, fields out of range, day numbers of date axes, and rounding that carries upward.
 */
#include "libs/common/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "libs/common/sexagesimal.h"

namespace {

using tess::CivilTime;

// One bool stands for six fields, so a mismatch does not say which field differs; the SCOPED_TRACE
// at the call gives the second count instead.
bool sameTime(const CivilTime& a, const CivilTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

TEST(CalendarTest, SecondsAndCivilTimesBothWays) {
    // References: GNU date -u -d @S '+%Y %m %d %H %M %S' and Python datetime.
    struct Case {
        int64_t seconds;
        CivilTime time;
    };
    // -1 must floor to 23:59:59 of the day before the epoch, where truncating division would leave
    // it on day 0. 2147483648 is 2^31, one more than a signed 32-bit count holds.
    const Case cases[] = {
        {0, {1970, 1, 1, 0, 0, 0}},
        {-1, {1969, 12, 31, 23, 59, 59}},
        {2147483648, {2038, 1, 19, 3, 14, 8}},
        {1325376000, {2012, 1, 1, 0, 0, 0}},
        {951827696, {2000, 2, 29, 12, 34, 56}},
        {1707350382, {2024, 2, 7, 23, 59, 42}},
        {-12219292800, {1582, 10, 15, 0, 0, 0}},
        {-11670912000, {1600, 3, 1, 0, 0, 0}},
        {tess::kCalendarFirstSecond, {1, 1, 1, 0, 0, 0}},
        {tess::kCalendarLastSecond, {9999, 12, 31, 23, 59, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_TRUE(sameTime(tess::civilFromSeconds(c.seconds), c.time));
        EXPECT_EQ(tess::secondsFromCivil(c.time), c.seconds);
        EXPECT_TRUE(tess::isCalendarTime(c.time));
    }
}

TEST(CalendarTest, EveryDayOfYearsOneToNineThousandNineHundredNinetyNineFollowsTheDayBefore) {
    const int64_t first = tess::daysFromCivil(1, 1, 1);
    const int64_t last = tess::daysFromCivil(9999, 12, 31);
    ASSERT_EQ(first * tess::kSecondsPerDay, tess::kCalendarFirstSecond);
    tess::CivilDate previous = tess::civilFromDays(first);
    // Some 3.65 million steps. 2000-02-29 to 2000-03-01 passes as nextMonth because
    // daysInMonth(2000, 2) is 29, while a jump from 2000-02-28 to 2000-03-01 fits none of the
    // three cases.
    for (int64_t day = first + 1; day <= last; ++day) {
        const tess::CivilDate date = tess::civilFromDays(day);
        const bool nextDay = date.year == previous.year && date.month == previous.month && date.day == previous.day + 1;
        const bool nextMonth = date.year == previous.year && date.month == previous.month + 1 && date.day == 1 &&
                               previous.day == tess::daysInMonth(previous.year, previous.month);
        const bool nextYear = date.year == previous.year + 1 && date.month == 1 && date.day == 1 &&
                              previous.month == 12 && previous.day == 31;
        // Stops at the first bad day; going on could print a failure for each of millions of days.
        ASSERT_TRUE(nextDay || nextMonth || nextYear) << day;
        ASSERT_EQ(tess::daysFromCivil(date.year, date.month, date.day), day);
        previous = date;
    }
    // first and last fix the number of steps, so a walk that began in a wrong year would end in a
    // wrong one too.
    EXPECT_EQ(previous.year, 9999);
}

TEST(CalendarTest, DaysCountOnPastTheMonthAndInvalidFieldsAreNoCalendarTime) {
    // Day 32 of January is one past the 31st and day 0 of March one before the 1st, so day
    // arithmetic needs no normalised month.
    EXPECT_EQ(tess::daysFromCivil(2012, 1, 32), tess::daysFromCivil(2012, 2, 1));
    EXPECT_EQ(tess::daysFromCivil(2012, 3, 0), tess::daysFromCivil(2012, 2, 29));
    EXPECT_EQ(tess::daysInMonth(1900, 2), 28);
    EXPECT_EQ(tess::daysInMonth(2000, 2), 29);
    EXPECT_EQ(tess::daysInMonth(2000, 13), 0);
    // Each entry breaks a single field and keeps the others valid, so no other check can hide a
    // missing one.
    const CivilTime invalid[] = {
        {0, 12, 31, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1},
    };
    for (const CivilTime& t : invalid) EXPECT_FALSE(tess::isCalendarTime(t)) << t.year << "-" << t.month << "-" << t.day;
}

TEST(CalendarTest, CalendarSpanAndDayNumbersOfDateAxes) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(tess::inCalendarSpan(-62135596800.0));
    // The fraction after the last whole second, 253402300799, still belongs to the span; the next
    // whole second is the first one outside.
    EXPECT_TRUE(tess::inCalendarSpan(253402300799.99));
    EXPECT_FALSE(tess::inCalendarSpan(253402300800.0));
    EXPECT_FALSE(tess::inCalendarSpan(-62135596800.5));
    EXPECT_FALSE(tess::inCalendarSpan(nan));
    EXPECT_FALSE(tess::inCalendarSpan(std::numeric_limits<double>::infinity()));
    // 1899-12-30 is day 0 (Python: (date(1970,1,1) - date(1899,12,30)).days == 25569).
    EXPECT_EQ(tess::oleDayFromSeconds(0.0), 25569.0);
    EXPECT_EQ(tess::oleDayFromSeconds(8 * 3600.0), 25569.0 + 1.0 / 3);
    EXPECT_EQ(tess::secondsFromOleDay(25569.5), 43200.0);
    EXPECT_EQ(tess::oleDayFromSeconds(-25569.0 * 86400), 0.0);
}

TEST(SexagesimalTest, PartsCarryTheSignAndRoundingCarriesIntoMinutesAndDegrees) {
    struct Case {
        double degrees;
        int decimals;
        int64_t d, m;
        double s;
    };
    // -0.5 has 0 whole degrees, and an integer 0 carries no sign, so the minus has to show in the
    // minutes, -30.
    const Case cases[] = {
        {10.5, 4, 10, 30, 0.0},
        {-1.5, 4, -1, -30, 0.0},
        {2.3, 4, 2, 18, 0.0},  // 8279.999999999999 s before rounding
        {10.2, 4, 10, 12, 0.0},
        {33.9, 4, 33, 54, 0.0},
        {0.99999999, 4, 1, 0, 0.0},    // 3599.99996 s: 60 s carry into 60 min into a degree
        {-0.99999999, 4, -1, 0, 0.0},
        {30.5, 2, 30, 30, 0.0},
        {-0.5, 4, 0, -30, 0.0},
        {1.0 / 3600 * 12.3456, 4, 0, 0, 12.3456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        const tess::DegreesMinutesSeconds p = tess::toDegreesMinutesSeconds(c.degrees, c.decimals);
        EXPECT_EQ(p.degrees, c.d);
        EXPECT_EQ(p.minutes, c.m);
        EXPECT_NEAR(p.seconds, c.s, 1e-9);
        // Rejects a negative zero, which EXPECT_NEAR accepts: -1.5 leaves no seconds, and they
        // must come out as plain 0.
        EXPECT_FALSE(std::signbit(p.seconds) && p.seconds == 0.0);
    }
    const tess::DegreesMinutes dm = tess::toDegreesMinutes(-30.5, 2);
    EXPECT_EQ(dm.degrees, -30);
    EXPECT_EQ(dm.minutes, -30.0);
    // 0.99999 of a degree is 59.9994 minutes, which rounds to 60.00 at two decimals and so becomes
    // one more degree.
    const tess::DegreesMinutes carried = tess::toDegreesMinutes(29.99999, 2);
    EXPECT_EQ(carried.degrees, 30);
    EXPECT_EQ(carried.minutes, 0.0);
    EXPECT_DOUBLE_EQ(tess::kRadiansPerDegree * tess::kDegreesPerRadian, 1.0);
}

}  // namespace
