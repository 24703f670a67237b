#pragma once
// The calendar every module counts dates with: the proleptic Gregorian
// calendar in UTC, with whole seconds since 1970-01-01 00:00:00 as 64-bit
// numbers and no leap seconds (survey clocks that keep them say so in a
// column of their own).
//
//   int64_t s = tess::secondsFromCivil({2012, 1, 1, 0, 0, 0});   // 1325376000
//   tess::CivilTime t = tess::civilFromSeconds(-1);            // 1969-12-31 23:59:59
//   double x = tess::oleDayFromSeconds(0.0);                   // 25569
//
// The span users meet is years 1 to 9999 (kCalendarFirstSecond to
// kCalendarLastSecond); the arithmetic itself holds far beyond it, for any
// year of magnitude below 2^40.
#include <cstdint>

#include "libs/common/tess_export.h"

namespace tess {

inline constexpr int64_t kSecondsPerDay = 86400;

struct CivilDate {
    int64_t year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

struct CivilTime {
    int64_t year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// 0001-01-01 00:00:00 and 9999-12-31 23:59:59.
inline constexpr int64_t kCalendarFirstSecond = -62135596800;
inline constexpr int64_t kCalendarLastSecond = 253402300799;

TESS_EXPORT bool isLeapYear(int64_t year);
// 28..31; 0 for a month outside 1..12.
TESS_EXPORT int daysInMonth(int64_t year, int month);

// Days from 1970-01-01 to year-month-day. month must be 1..12; day counts on
// from the first of the month, so day 0 is the last day of the month before
// and day 32 of January is February 1.
TESS_EXPORT int64_t daysFromCivil(int64_t year, int month, int64_t day);
TESS_EXPORT CivilDate civilFromDays(int64_t days);

// A real date and time of day of years 1 to 9999 (second 0..59).
TESS_EXPORT bool isCalendarTime(const CivilTime& t);
// Seconds since 1970-01-01 00:00:00 of t, whose month must be 1..12; the
// other fields count on linearly as in daysFromCivil.
TESS_EXPORT int64_t secondsFromCivil(const CivilTime& t);
// The date and time of day of whole seconds since 1970 (before 1970 too).
TESS_EXPORT CivilTime civilFromSeconds(int64_t seconds);

// A number of seconds since 1970 that is finite and whose whole second lies
// within years 1 to 9999.
TESS_EXPORT bool inCalendarSpan(double seconds);

// The day numbers of date axes: days since 1899-12-30 00:00:00, the time of
// day as the fraction (1970-01-01 00:00:00 is day 25569).
inline constexpr int64_t kOleDayOf1970 = 25569;
TESS_EXPORT double oleDayFromSeconds(double secondsSince1970);
TESS_EXPORT double secondsFromOleDay(double oleDay);

}  // namespace tess
