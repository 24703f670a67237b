// The calendar program's day arithmetic and lunar dates, without a window.
#include "companions/dates/day_count.h"

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace hoverlin;
using namespace std::chrono;

// Checks day arithmetic, the year text and lunar dates against fixed answers, and the lunar dates
// against ICU as well. The calendar runs from 1601-01-01 to 9999-12-31, and a shift that leaves it
// must give nullopt. The lunar tests build on each other: first the packed words of the year
// table, then ToLunar() at the edges of years, months and the table, then each day the table
// covers. ymd() builds the dates without validating them, and show() prints them for the messages.
constexpr Date ymd(int y, unsigned m, unsigned d) { return Date{year{y}, month{m}, day{d}}; }

std::string show(Date d) {
    // The chrono parts convert to numbers just by an explicit cast. Nothing is padded: 2020-1-5.
    return std::to_string(int(d.year())) + "-" + std::to_string(unsigned(d.month())) + "-" +
           std::to_string(unsigned(d.day()));
}

TEST(DayCount, ShiftingStaysInsideTheCalendar) {
    struct Case {
        Date from;
        // 64 bits wide, so that 4294967295 reaches ShiftDays() whole instead of being cut to -1.
        int64_t days;
        std::optional<Date> expected;
    };
    // Results from Python's datetime.date + timedelta.
    const std::vector<Case> cases = {
        {ymd(2000, 2, 28), 1, ymd(2000, 2, 29)},
        {ymd(2000, 2, 28), 2, ymd(2000, 3, 1)},
        {ymd(1900, 2, 28), 1, ymd(1900, 3, 1)},
        {ymd(2000, 3, 1), -1, ymd(2000, 2, 29)},
        {ymd(1601, 1, 1), 3067670, ymd(9999, 12, 31)},
        {ymd(9999, 12, 31), -3067670, ymd(1601, 1, 1)},
        {ymd(9999, 12, 31), 1, std::nullopt},
        {ymd(1601, 1, 1), -1, std::nullopt},
        // A count of -1 taken as unsigned: far beyond the calendar, never
        // wrapped round into it.
        {ymd(1601, 1, 1), 4294967295LL, std::nullopt},
        {ymd(9999, 12, 31), -4294967295LL, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << show(c.from) << " " << c.days);
        EXPECT_EQ(ShiftDays(c.from, c.days), c.expected);
    }
}

TEST(DayCount, DaysBetweenTwoDates) {
    // The first day is not counted: 2020 has 366 days, and from its first to its last are 365.
    EXPECT_EQ(DaysBetween(ymd(2020, 1, 1), ymd(2020, 12, 31)), 365);
    EXPECT_EQ(DaysBetween(ymd(2020, 1, 1), ymd(2020, 1, 1)), 0);
    EXPECT_EQ(DaysBetween(ymd(1601, 1, 1), ymd(9999, 12, 31)), 3067670);
    // An end before the start gives no value rather than -1.
    EXPECT_EQ(DaysBetween(ymd(2021, 1, 1), ymd(2020, 12, 31)), std::nullopt);
}

// Weeks run from Sunday to Saturday. 2022 begins on a Saturday, so its first week is a single day
// and 2 January already opens week 2.
TEST(DayCount, DayAndWeekOfTheYear) {
    struct Case {
        Date date;
        const char* text;
    };
    // Day of the year and weekday from Python's datetime (tm_yday,
    // isoweekday() % 7); the week is strftime's %U, plus one when the year
    // does not begin on a Sunday.
    const std::vector<Case> cases = {
        {ymd(2023, 1, 1), "当年第1天,当年第1周,星期0."},
        {ymd(2023, 1, 7), "当年第7天,当年第1周,星期6."},
        {ymd(2023, 1, 8), "当年第8天,当年第2周,星期0."},
        {ymd(2022, 1, 1), "当年第1天,当年第1周,星期6."},
        {ymd(2022, 1, 2), "当年第2天,当年第2周,星期0."},
        {ymd(2024, 12, 31), "当年第366天,当年第53周,星期2."},
        {ymd(1601, 1, 1), "当年第1天,当年第1周,星期1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << show(c.date));
        EXPECT_EQ(YearInfoText(c.date), c.text);
    }
}

TEST(LunarYears, TableWordsAndTheirMonthsFillEachYear) {
    const std::span<const uint32_t> words = LunarYearWords();
    ASSERT_EQ(words.size(), 199u);
    EXPECT_EQ(words[1901 - 1901], 0x4AE53u);
    EXPECT_EQ(words[1902 - 1901], 0xA5748u);
    EXPECT_EQ(words[1903 - 1901], 0x5526BDu);
    EXPECT_EQ(words[2020 - 1901], 0x474AB9u);
    EXPECT_EQ(words[2023 - 1901], 0x24DAB6u);
    EXPECT_EQ(words[2099 - 1901], 0x2D92B5u);
    // Index 199 lies past the table and closes its last year, whose length could not be checked
    // without a following new year.
    auto newYear = [&](size_t k) {
        // The lunar new year of 2100 from ICU's Chinese calendar.
        if (k == words.size()) return ymd(2100, 2, 9);
        // The low five bits hold the day and the next two the month: 0x4AE53 ends in 0x53, which
        // gives 19 and 2, so 1901 begins on 19 February.
        return ymd(1901 + static_cast<int>(k), (words[k] >> 5) & 3u, words[k] & 31u);
    };
    for (size_t k = 0; k < words.size(); ++k) {
        SCOPED_TRACE(1901 + k);
        const uint32_t w = words[k];
        EXPECT_EQ(w >> 24, 0u);
        // Bits 20 to 23 hold the leap month, or 0 for none: 0x474AB9 gives 4 for 2020.
        const unsigned leap = (w >> 20) & 15u;
        EXPECT_LE(leap, 12u);
        int64_t days = 0;
        // Bits 19 down to 7 hold one month each, 1 for 30 days and 0 for 29, with a thirteenth
        // month in leap years. For 2020 seven bits are set: 13 times 29 plus 7 is 384 days, the
        // distance from 25 January 2020 to 12 February 2021.
        for (int i = 1; i <= (leap ? 13 : 12); ++i) days += 29 + ((w >> (20 - i)) & 1u);
        EXPECT_EQ(DaysBetween(newYear(k), newYear(k + 1)), days);
    }
}

TEST(LunarDates, EdgesOfYearsMonthsAndTheTable) {
    struct Case {
        Date date;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {ymd(1901, 2, 19), "农历:1901年,1月,1日."},
        {ymd(1901, 2, 18), std::nullopt},
        {ymd(2020, 1, 24), "农历:2019年,12月,30日."},
        {ymd(2020, 1, 25), "农历:2020年,1月,1日."},
        {ymd(2020, 5, 23), "农历:2020年,4月(闰),1日."},
        {ymd(2020, 6, 21), "农历:2020年,5月,1日."},
        {ymd(2023, 3, 22), "农历:2023年,2月(闰),1日."},
        {ymd(2099, 12, 31), "农历:2099年,11月,20日."},
        {ymd(2100, 1, 1), std::nullopt},
        {ymd(1601, 1, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << show(c.date));
        std::optional<LunarDate> lunar = ToLunar(c.date);
        // Stops the test on a mismatch, so the comparison below never reads an empty expected
        // text.
        ASSERT_EQ(lunar.has_value(), c.text.has_value());
        if (lunar) EXPECT_EQ(LunarText(*lunar), *c.text);
    }
}

// ICU is walked a lunar month at a time (its day-by-day fields are slow);
// every day of each month is checked.
TEST(LunarDates, EveryDayAgreesWithIcu) {
    UErrorCode status = U_ZERO_ERROR;
    // The zone decides on which day a moment falls, so both calendars are given the same one.
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
    std::unique_ptr<icu::Calendar> chinese(
        icu::Calendar::createInstance(*zone, icu::Locale("zh@calendar=chinese"), status));
    icu::GregorianCalendar gregorian(*zone, status);
    // A new calendar holds the current time; clearing it keeps leftover milliseconds out of the
    // start.
    gregorian.clear();
    gregorian.set(1901, UCAL_FEBRUARY, 19, 12, 0, 0);  // noon: well inside the day
    chinese->setTime(gregorian.getTime(status), status);
    // ICU calls do nothing once the status is a failure, so one check covers the calls before it.
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    const sys_days last = sys_days(ymd(2099, 12, 31));
    int mismatches = 0;
    // The loop head has no step: the inner loop moves d on by a whole lunar month.
    for (sys_days d = sys_days(ymd(1901, 2, 19)); d <= last;) {
        const int icuYear = chinese->get(UCAL_EXTENDED_YEAR, status) - 2637;  // 4657 is the year begun in 2020
        // ICU counts months from 0. A leap month shares the number of the month before it and
        // differs by the flag read next.
        const int icuMonth = chinese->get(UCAL_MONTH, status) + 1;
        const bool icuLeap = chinese->get(UCAL_IS_LEAP_MONTH, status) != 0;
        const int length = chinese->getActualMaximum(UCAL_DATE, status);
        // Guards the walk: if a month did not start here, every later comparison would be shifted.
        ASSERT_EQ(chinese->get(UCAL_DATE, status), 1);
        ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        // The end of 2099 falls inside a lunar month, so the day is checked against last here too.
        for (int icuDay = 1; icuDay <= length && d <= last; ++icuDay, d += days{1}) {
            std::optional<LunarDate> lunar = ToLunar(Date{d});
            if (!lunar || lunar->year != icuYear || lunar->month != icuMonth || lunar->day != icuDay ||
                lunar->leap != icuLeap) {
                // Every mismatch is counted, but just the first five are printed, so a shifted
                // table does not flood the output.
                if (++mismatches <= 5)
                    ADD_FAILURE() << show(Date{d}) << ": ICU " << icuYear << "-" << icuMonth << (icuLeap ? "(leap)-" : "-")
                                  << icuDay;
            }
        }
        // Adding the month's own length in days lands on the first day of the next one, be it a
        // leap month or not.
        chinese->add(UCAL_DATE, length, status);
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
