/*
 * Converts between civil dates, whole seconds since 1970 and fractional day numbers by plain
 * arithmetic. secondsFromCivil builds on daysFromCivil and civilFromSeconds on civilFromDays, so a
 * real date survives the round trip. The conversions check none of their input; isCalendarTime and
 * inCalendarSpan are separate tests for the caller to make first. No state is kept between calls.
 */
#include "libs/common/calendar.h"

#include <cmath>

namespace tess {

// The day arithmetic counts in 400-year eras of 146097 days starting on
// March 1, so that the leap day falls at the end of its year and every month
// but February has a fixed place; 719468 is the day of 1970-01-01 counted
// from 0000-03-01.

bool isLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int daysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int64_t daysFromCivil(int64_t year, int month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    // Integer division truncates toward zero, so a negative y is lowered by 399 to round down: y =
    // -1 gives era -1 and yearOfEra 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // With months counted from March as 0, (153 * m + 2) / 5 is the number of days before month m:
    // 0, 31, 61 and so on.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t dayOfEra = z - era * 146097;
    // Taking the leap days out first keeps a leap day in its own year: day 1460 gives 1459 / 365 =
    // 3, not 4.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    CivilDate date;
    date.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    date.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    return date;
}

bool isCalendarTime(const CivilTime& t) {
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= daysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

int64_t secondsFromCivil(const CivilTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + int64_t(t.hour) * 3600 +
           int64_t(t.minute) * 60 + t.second;
}

CivilTime civilFromSeconds(int64_t seconds) {
    int64_t days = seconds / kSecondsPerDay;
    int64_t ofDay = seconds % kSecondsPerDay;
    // The remainder takes the sign of seconds: -1 gives day 0 and -1, which becomes day -1 and
    // 86399, or 23:59:59.
    if (ofDay < 0) {
        --days;
        ofDay += kSecondsPerDay;
    }
    const CivilDate date = civilFromDays(days);
    CivilTime t;
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(ofDay / 3600);
    t.minute = static_cast<int>(ofDay % 3600 / 60);
    t.second = static_cast<int>(ofDay % 60);
    return t;
}

bool inCalendarSpan(double seconds) {
    // The upper bound is exclusive and one second later, so 253402300799.5 still passes.
    return std::isfinite(seconds) && seconds >= double(kCalendarFirstSecond) &&
           seconds < double(kCalendarLastSecond) + 1.0;
}

double oleDayFromSeconds(double secondsSince1970) {
    return secondsSince1970 / double(kSecondsPerDay) + double(kOleDayOf1970);
}

double secondsFromOleDay(double oleDay) { return (oleDay - double(kOleDayOf1970)) * double(kSecondsPerDay); }

}  // namespace tess
