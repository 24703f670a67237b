#include "plugins/convert/time_convert.h"

#include <cmath>

#include "libs/common/calendar.h"
#include "libs/common/number.h"

namespace varnesk {
namespace {

constexpr double kDay = double(tess::kSecondsPerDay);

double numberAt(IDataReader& row, int column) { return tess::toDouble(row.GetField(column)); }
int64_t integerAt(IDataReader& row, int column) { return tess::toInteger(row.GetField(column)); }

const char* dayTimeAddition(bool dayTime) { return dayTime ? " DayTime" : ""; }

// " %.2lf" of the UTC seconds, then " %8.2lf" of the seconds of the day when
// they are asked for.
void appendUtc(std::string& values, double utc, bool withDayTime, double dayTime) {
    values += tess::formatC(" %.2lf", utc);
    if (withDayTime) values += tess::formatC(" %8.2lf", dayTime);
}

// The UTC seconds of January 1 00:00:00 of year.
double yearStart(uint32_t year) { return double(tess::secondsFromCivil({int64_t(year), 1, 1, 0, 0, 0})); }

}  // namespace

Conversion gpsToUtc(const GpsToUtcParams& p) {
    Conversion c;
    c.suffix = kGpsToUtcSuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = std::string(" UTC") + dayTimeAddition(p.dayTime);
        rows.convert = [&p](IDataReader& row, std::string& values) -> const char* {
            const double week = numberAt(row, p.weekColumn);
            const double second = numberAt(row, p.secondColumn);
            const double utc = week * kSecondsPerWeek + second + kGpsEpoch - p.leapSeconds;
            // Seconds of the UTC day in [0, 86400), also when the second of
            // the week is below the leap seconds.
            const double dayTime = std::fmod(std::fmod(second - p.leapSeconds, kDay) + kDay, kDay);
            appendUtc(values, utc, p.dayTime, dayTime);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion utcToGps(const UtcToGpsParams& p) {
    Conversion c;
    c.suffix = kUtcToGpsSuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = " Week Second";
        rows.convert = [&p](IDataReader& row, std::string& values) -> const char* {
            const double g = p.utc.read(row) + p.leapSeconds - kGpsEpoch;
            // Before the GPS epoch the week is 0 or negative and the second
            // of the week carries the sign.
            const int64_t week = tess::truncToInt64(g / kSecondsPerWeek);
            const double second = g - double(week) * kSecondsPerWeek;
            values += tess::formatC(" %ld %9.2lf", static_cast<long>(week), second);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion utcToHms(const UtcToHmsParams& p) {
    Conversion c;
    c.suffix = kUtcToHmsSuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = " year month day hour minute second";
        rows.convert = [&p](IDataReader& row, std::string& values) -> const char* {
            double t = p.utc.read(row);
            if (p.zone) t += p.zoneHours * 3600.0;
            // Rounded to the hundredths the seconds are printed with before
            // the split, so 59.999 s shows as the next minute, not as 60.00.
            t = tess::roundAsPrinted(t, 2);
            if (!tess::inCalendarSpan(t)) return kUtcErrorText;
            // Whole seconds by floor: before 1970 the fraction still counts
            // forward from the second it belongs to.
            const double whole = std::floor(t);
            const tess::CivilTime ct = tess::civilFromSeconds(int64_t(whole));
            values += tess::formatC(" %4ld %2ld %2ld %2ld %2ld %5.2lf", static_cast<long>(ct.year),
                                    static_cast<long>(ct.month), static_cast<long>(ct.day), static_cast<long>(ct.hour),
                                    static_cast<long>(ct.minute), ct.second + (t - whole));
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion hmsToUtc(const HmsToUtcParams& p) {
    Conversion c;
    c.suffix = kHmsToUtcSuffix;
    c.check = [&p]() -> const char* {
        return tess::parseColumnSet(p.columns).size() < 6 ? kTimeColumnsErrorText : nullptr;
    };
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = std::string(" UTC") + dayTimeAddition(p.dayTime);
        const std::vector<int> col = tess::parseColumnSet(p.columns);
        rows.convert = [&p, col](IDataReader& row, std::string& values) -> const char* {
            const int64_t year = integerAt(row, col[0]);
            const int64_t month = integerAt(row, col[1]);
            if (year < 1 || year > 9999 || month < 1 || month > 12) return kUtcErrorText;
            // Day, hour and minute count on from the start of the month, so a
            // day past the month's end lands in the next one.
            const double day = double(integerAt(row, col[2]));
            const double hour = double(integerAt(row, col[3]));
            const double minute = double(integerAt(row, col[4]));
            const double second = numberAt(row, col[5]);
            double dayTime = hour * 3600.0 + minute * 60.0 + second;
            double utc = double(tess::daysFromCivil(year, int(month), 1)) * kDay + (day - 1.0) * kDay + dayTime;
            if (p.zone) {
                utc -= p.zoneHours * 3600.0;
                dayTime = std::fmod(dayTime - p.zoneHours * 3600.0 + kDay, kDay);
            }
            if (!tess::inCalendarSpan(utc)) return kUtcErrorText;
            appendUtc(values, utc, p.dayTime, dayTime);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion yearDayToUtc(const YearDayToUtcParams& p) {
    Conversion c;
    c.suffix = kYearDayToUtcSuffix;
    c.check = [&p]() -> const char* {
        return tess::parseColumnSet(p.columns).size() != 4 ? kTimeColumnsErrorText : nullptr;
    };
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = std::string(" UTC") + dayTimeAddition(p.dayTime);
        const std::vector<int> col = tess::parseColumnSet(p.columns);
        const double start = yearStart(p.year);
        rows.convert = [&p, col, start](IDataReader& row, std::string& values) -> const char* {
            const double day = double(integerAt(row, col[0]));
            const double dayTime = double(integerAt(row, col[1])) * 3600.0 + double(integerAt(row, col[2])) * 60.0 +
                                   numberAt(row, col[3]);
            appendUtc(values, (day - 1.0) * kDay + start + dayTime, p.dayTime, dayTime);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion utcToYearDay(const UtcToYearDayParams& p) {
    Conversion c;
    c.suffix = kUtcToYearDaySuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = std::string(" day hour min sec") + dayTimeAddition(p.dayTime);
        const double start = yearStart(p.year);
        rows.convert = [&p, start](IDataReader& row, std::string& values) -> const char* {
            // Rounded to the printed hundredths first, as for the calendar
            // time: no part shows 60.00. Before the year's start every part
            // is truncated toward zero and so carries the minus sign.
            const double r = tess::roundAsPrinted(p.utc.read(row) - start, 2);
            const int64_t day = tess::truncToInt64(r / kDay);
            const double s = r - double(day) * kDay;
            const int64_t hour = tess::truncToInt64(s / 3600.0);
            const int64_t minute = tess::truncToInt64((s - double(hour) * 3600.0) / 60.0);
            const double second = s - double(hour) * 3600.0 - double(minute) * 60.0;
            const int64_t dayNumber = day < INT64_MAX ? day + 1 : day;
            values += tess::formatC(" %3ld %2ld %2ld %5.2lf", static_cast<long>(dayNumber), static_cast<long>(hour),
                                    static_cast<long>(minute), second);
            if (p.dayTime) values += tess::formatC(" %8.2lf", s);
            return nullptr;
        };
        return rows;
    };
    return c;
}

}  // namespace varnesk
