// The six time conversions run on small texts without a window. Reference
// numbers: GNU date -u (date -u -d @S, date -u -d 'Y-M-D h:m:s' +%s) and
// Python's calendar.timegm, computed once.
#include "plugins/convert/time_convert.h"

#include "conversion_fixture.h"

namespace {

using namespace varnesk;
using convert_test::ConversionTest;

using TimeConvertTest = ConversionTest;

// Runs six converters between GPS week and second, UTC seconds since 1970, calendar fields and day
// of year. Each test sets up its parameters and passes a table to runCases: a title, the input
// text, the command, the whole expected output and, for refused input, the failure text. Together
// the cases pin down the rounding and carrying rules, which differ between the converters, and the
// limits of the calendar.
TEST_F(TimeConvertTest, GpsWeekAndSecondToUtc) {
    // The third field is the leap seconds, taken off the result: 2300 * 604800 + 345600 +
    // 315964800 - 18 = 1707350382. The fourth adds the second of the UTC day, which wraps to the
    // day before when the subtraction crosses midnight, as in 86395.
    GpsToUtcParams leap18{1, 2, 18.0, true}, leap0{1, 2, 0.0, true}, leap15{1, 2, 15.0, true}, plain{1, 2, 18.0, false};
    runCases({
        {"week 2300", "% Week Second\n2300 345600\n", gpsToUtc(leap18),
         "% Week Second\r\n% Week Second UTC DayTime\r\n2300 345600 1707350382.00 86382.00\r\n"},
        {"the GPS epoch", "0 0\n", gpsToUtc(leap0), "0 0 315964800.00     0.00\r\n"},
        {"second below the leap seconds", "0 10\r\n", gpsToUtc(leap15), "0 10 315964795.00 86395.00\r\n"},
        {"without the day time", "%Week Second\n2300 345600.25\n", gpsToUtc(plain),
         "%Week Second\r\n%Week Second UTC\r\n2300 345600.25 1707350382.25\r\n"},
    });
}

TEST_F(TimeConvertTest, UtcToGpsWeekTruncatesTowardZero) {
    // The inner braces name the time column, whether a second column is added to it, and that
    // column. For t = 0 with 15 leap seconds the distance from the GPS epoch is -315964785 s;
    // dividing by 604800 and truncating gives week -522, and the remainder -259185 keeps its sign.
    UtcToGpsParams at0{{1, false, 0}, 15}, added{{1, true, 2}, 18}, rowNumber{{0, false, 0}, 0};
    runCases({
        {"before the GPS epoch", "% t dt\n0 0.5\n", utcToGps(at0),
         "% t dt\r\n% t dt Week Second\r\n0 0.5 -522 -259185.00\r\n"},
        {"附加时间 adds the second column", "1707350382 0.5\n", utcToGps(added), "1707350382 0.5 2300 345600.50\r\n"},
        {"an empty combo reads the row number", "a\nb\n", utcToGps(rowNumber),
         "a -522 -259199.00\r\nb -522 -259198.00\r\n"},
    });
}

TEST_F(TimeConvertTest, UtcToCalendarOverTheWholeCalendar) {
    // The last two fields switch a zone on and give its hours, which are added to UTC. Times
    // before 1970 count down through the calendar, so -0.25 is 23:59:59.75 of the day before and
    // not a negative second.
    UtcToHmsParams utc{{1, false, 0}, false, 0}, zone8{{1, false, 0}, true, 8}, added{{1, true, 2}, false, 0};
    // Shared by the cases whose input has a header; without a header line in the input, no column
    // names are written.
    const std::string header = "% t\r\n% t year month day hour minute second\r\n";
    // Seconds are rounded to hundredths before they are split, so 59.999 becomes minute 1, second
    // 0.00 and never 60.00. The years run from 1 to 9999, and one row outside them fails the run
    // even after a row that converts.
    runCases({
        {"1970", "% t\n0\n", utcToHms(utc), header + "0 1970  1  1  0  0  0.00\r\n"},
        {"zone +8", "% t\n0\n", utcToHms(zone8), header + "0 1970  1  1  8  0  0.00\r\n"},
        {"past the 32-bit seconds", "2147483648\n", utcToHms(utc), "2147483648 2038  1 19  3 14  8.00\r\n"},
        {"before 1970", "-1\n-0.25\n", utcToHms(utc),
         "-1 1969 12 31 23 59 59.00\r\n-0.25 1969 12 31 23 59 59.75\r\n"},
        {"hundredths carried into the minute", "59.999\n", utcToHms(utc), "59.999 1970  1  1  0  1  0.00\r\n"},
        {"the calendar's ends", "-62135596800\n253402300799.5\n", utcToHms(utc),
         "-62135596800    1  1  1  0  0  0.00\r\n253402300799.5 9999 12 31 23 59 59.50\r\n"},
        {"附加时间列", "1325375999 1.5\n", utcToHms(added), "1325375999 1.5 2012  1  1  0  0  0.50\r\n"},
        {"past year 9999", "0\n253402300800\n", utcToHms(utc), "", {kUtcErrorText}},
        {"before year 1", "-62135596801\n", utcToHms(utc), "", {kUtcErrorText}},
        {"not a number", "nan\n", utcToHms(utc), "", {kUtcErrorText}},
    });
}

TEST_F(TimeConvertTest, CalendarColumnsToUtc) {
    // The text lists the columns of year, month, day, hour, minute and second in that order. In
    // the reordered one the year is column 6 and the second is column 1; the seventh entry, 9, is
    // ignored although the row has no such column.
    HmsToUtcParams six{"1 2 3 4 5 6", true, false, 0}, zone8{"1 2 3 4 5 6", true, true, 8},
        reordered{"6 5 4 3 2 1 9", false, false, 0}, five{"1 2 3 4 5", false, false, 0};
    // A zone's hours are subtracted here, so 02:00 in zone +8 is 18:00 UTC of the day before, day
    // time 64800. Days may run over, January 32 being February 1, but a month of 13 is refused.
    runCases({
        {"2012-01-01", "% y m d h mi s\n2012 1 1 0 0 0\n2000 2 29 12 34 56.5\n", hmsToUtc(six),
         "% y m d h mi s\r\n% y m d h mi s UTC DayTime\r\n2012 1 1 0 0 0 1325376000.00     0.00\r\n"
         "2000 2 29 12 34 56.5 951827696.50 45296.50\r\n"},
        {"local time of zone +8", "2012 1 1 8 0 0\n2012 1 1 2 0 0\n", hmsToUtc(zone8),
         "2012 1 1 8 0 0 1325376000.00     0.00\r\n2012 1 1 2 0 0 1325354400.00 64800.00\r\n"},
        {"columns in any order, later ones ignored", "42 14 3 19 1 2038\n", hmsToUtc(reordered),
         "42 14 3 19 1 2038 2147483682.00\r\n"},
        {"the calendar's ends", "1 1 1 0 0 0\n9999 12 31 23 59 59\n", hmsToUtc(six),
         "1 1 1 0 0 0 -62135596800.00     0.00\r\n9999 12 31 23 59 59 253402300799.00 86399.00\r\n"},
        {"a day past the month's end", "2012 1 32 0 0 0\n", hmsToUtc(six), "2012 1 32 0 0 0 1328054400.00     0.00\r\n"},
        {"five columns", "2012 1 1 0 0 0\n", hmsToUtc(five), "", {kTimeColumnsErrorText}},
        {"year 10000", "2012 1 1 0 0 0\n10000 1 1 0 0 0\n", hmsToUtc(six), "", {kUtcErrorText}},
        {"month 13", "2012 13 1 0 0 0\n", hmsToUtc(six), "", {kUtcErrorText}},
    });
}

TEST_F(TimeConvertTest, DayOfYearToUtcAndBack) {
    // The blank at the end of the first column list must not count as a fifth column. Day 60 is
    // February 29 in 2012 but March 1 in 2100, which is no leap year.
    YearDayToUtcParams y2012{2012, "1 2 3 4 ", true}, y2100{2100, "1 2 3 4", false}, three{2012, "1 2 3", false};
    // The year is given and not worked out from the time. A time before it stays on day 1 with
    // negative parts: 5400 s early is written as hour -1, minute -30.
    UtcToYearDayParams back2012{2012, {1, false, 0}, true}, plain2012{2012, {1, false, 0}, false};
    runCases({
        {"day 1 of 2012", "% d h m s\n1 0 0 0\n60 2 3 4.5\n", yearDayToUtc(y2012),
         "% d h m s\r\n% d h m s UTC DayTime\r\n1 0 0 0 1325376000.00     0.00\r\n"
         "60 2 3 4.5 1330480984.50  7384.50\r\n"},
        {"day 60 of 2100", "60 0 0 0\n", yearDayToUtc(y2100), "60 0 0 0 4107542400.00\r\n"},
        {"three columns", "1 0 0 0\n", yearDayToUtc(three), "", {kTimeColumnsErrorText}},
        {"UTC to day 60 of 2012", "% t\n1330480984.5\n", utcToYearDay(back2012),
         "% t\r\n% t day hour min sec DayTime\r\n1330480984.5  60  2  3  4.50  7384.50\r\n"},
        {"10 s before the year", "1325375990\n", utcToYearDay(plain2012), "1325375990   1  0  0 -10.00\r\n"},
        {"an hour and a half before", "1325370600\n", utcToYearDay(plain2012), "1325370600   1 -1 -30  0.00\r\n"},
        {"hundredths carried into the minute", "1325376059.999\n", utcToYearDay(plain2012),
         "1325376059.999   1  0  1  0.00\r\n"},
    });
}

}  // namespace
