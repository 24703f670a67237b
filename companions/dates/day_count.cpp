/*
 * Does the calendar arithmetic by turning dates into serial day numbers, so that shifting,
 * comparing and counting become integer operations. The lunar conversion takes the packed word of
 * a year, finds that year's new year in it and walks the month lengths until the wanted day is
 * reached. Results outside the supported range come back as an empty optional, which callers must
 * test.
 */
#include "companions/dates/day_count.h"

#include "libs/common/number.h"

namespace hoverlin {
namespace {

using std::chrono::sys_days;

constexpr uint32_t kLunarYears[] = {
#include "companions/dates/lunar_years.inc"
};
constexpr int kFirstLunarYear = 1901;
constexpr int kLunarYearCount = static_cast<int>(std::size(kLunarYears));

int64_t dayNumber(Date d) { return sys_days(d).time_since_epoch().count(); }

// The word's low seven bits hold the date: for new year on February 19 they are 2 * 32 + 19 = 83,
// and 83 >> 5 gives 2, 83 & 31 gives 19.
Date lunarNewYear(int year, uint32_t word) {
    return Date{std::chrono::year{year}, std::chrono::month{(word >> 5) & 3u}, std::chrono::day{word & 31u}};
}

// Here i counts from 1: month 1 is read from bit 19 and month 13 from bit 7.
int lunarMonthLength(uint32_t word, int i) { return 29 + static_cast<int>((word >> (20 - i)) & 1u); }

}  // namespace

std::optional<Date> ShiftDays(Date from, int64_t days) {
    // Counted in 64 bits: even the largest count a user can enter stays far
    // from overflowing, and lands outside the range as it should.
    const int64_t n = dayNumber(from) + days;
    if (n < dayNumber(kFirstDate) || n > dayNumber(kLastDate)) return std::nullopt;
    return Date{sys_days{std::chrono::days{n}}};
}

std::optional<int64_t> DaysBetween(Date from, Date to) {
    if (dayNumber(to) < dayNumber(from)) return std::nullopt;
    return dayNumber(to) - dayNumber(from);
}

std::string YearInfoText(Date date) {
    const Date january1{date.year(), std::chrono::January, std::chrono::day{1}};
    const int64_t n = dayNumber(date) - dayNumber(january1) + 1;
    const int64_t weekday = std::chrono::weekday(sys_days(date)).c_encoding();
    // n - weekday is the day of the year of this week's Sunday; if it is 1 or less, the week is
    // the first. With January 1 on a Wednesday, Saturday the 4th gives 4 <= 7, week 1, and Sunday
    // the 5th gives (5 - 0 - 2) / 7 + 2 = 2.
    const int64_t week = n <= weekday + 1 ? 1 : (n - weekday - 2) / 7 + 2;
    return tess::formatC("当年第%ld天,当年第%ld周,星期%ld.", static_cast<long>(n), static_cast<long>(week),
                         static_cast<long>(weekday));
}

std::optional<LunarDate> ToLunar(Date date) {
    int year = static_cast<int>(date.year());
    int k = year - kFirstLunarYear;
    if (k < 0 || k >= kLunarYearCount) return std::nullopt;
    uint32_t word = kLunarYears[k];
    // Days before the lunar new year still belong to the previous lunar year; in the table's first
    // year there is none, so the answer is empty.
    if (date < lunarNewYear(year, word)) {
        --k;
        --year;
        if (k < 0) return std::nullopt;
        word = kLunarYears[k];
    }
    const int64_t n = dayNumber(date) - dayNumber(lunarNewYear(year, word)) + 1;
    int i = 1;
    int64_t before = 0;
    for (; i <= 13; ++i) {
        // Stops at the month containing day n, with before holding the days of the earlier months.
        // If month 1 has 30 days, n = 31 stops at i = 2 with before = 30, which is day 1.
        if (before + lunarMonthLength(word, i) >= n) break;
        before += lunarMonthLength(word, i);
    }
    // The table's month lengths always reach the next new year.
    if (i > 13) return std::nullopt;
    LunarDate lunar;
    lunar.year = year;
    const int leapAfter = static_cast<int>((word >> 20) & 15u);
    // Positions after the leap month are one ahead of the month number. With leapAfter = 4,
    // position 5 is leap month 4 and position 6 is month 5.
    if (leapAfter > 0 && i > leapAfter) {
        lunar.month = i - 1;
        lunar.leap = i - 1 == leapAfter;
    } else {
        lunar.month = i;
    }
    lunar.day = static_cast<int>(n - before);
    return lunar;
}

std::string LunarText(const LunarDate& lunar) {
    return tess::formatC(lunar.leap ? "农历:%ld年,%ld月(闰),%ld日." : "农历:%ld年,%ld月,%ld日.",
                         static_cast<long>(lunar.year), static_cast<long>(lunar.month), static_cast<long>(lunar.day));
}

std::span<const uint32_t> LunarYearWords() { return kLunarYears; }

}  // namespace hoverlin
