#pragma once
// The calendar program's arithmetic: whole days of the proleptic Gregorian
// calendar from 1601-01-01 to 9999-12-31, the day and week of the year, and
// the Chinese lunar date of 1901-02-19 to 2099-12-31. Plain C++; the dialog
// only reads its pickers and shows the answers.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace hoverlin {

using Date = std::chrono::year_month_day;

inline constexpr Date kFirstDate{std::chrono::year{1601}, std::chrono::January, std::chrono::day{1}};
inline constexpr Date kLastDate{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};

// from moved by days (either way); nothing when the result leaves
// kFirstDate ... kLastDate.
std::optional<Date> ShiftDays(Date from, int64_t days);

// Whole days from from to to; nothing when to is earlier.
std::optional<int64_t> DaysBetween(Date from, Date to);

// "当年第%ld天,当年第%ld周,星期%ld.": the day of the year (1 on January 1),
// the week (weeks start on Sunday; the first one ends on the first Saturday)
// and the weekday (0 for Sunday).
std::string YearInfoText(Date date);

struct LunarDate {
    int year = 0;  // the Gregorian year in which the lunar year began
    int month = 0;
    int day = 0;
    bool leap = false;
};

// Nothing outside 1901-02-19 ... 2099-12-31.
std::optional<LunarDate> ToLunar(Date date);
// "农历:%ld年,%ld月,%ld日.", with "月(闰)" for a leap month.
std::string LunarText(const LunarDate& lunar);

// One packed word per lunar year beginning in 1901 ... 2099: bits 0-4 the
// Gregorian day and 5-6 the month of its new year, bits 19 down to 7 the
// lengths of its months in order (1 for 30 days, 0 for 29), bits 20-23 the
// month that the leap month follows (0 for none).
std::span<const uint32_t> LunarYearWords();

}  // namespace hoverlin
