#pragma once
// 时间转化: GPS week and second to UTC seconds and back, UTC seconds to the
// calendar date and time and back, and day-of-year time to UTC seconds and
// back. UTC seconds count from 1970-01-01 00:00:00 without leap seconds; GPS
// time runs ahead of UTC by the leap seconds the user gives.
#include <cstdint>
#include <string>

#include "plugins/convert/conversion.h"

namespace varnesk {

inline constexpr char kGpsToUtcSuffix[] = "_GPStoUTC";
inline constexpr char kUtcToGpsSuffix[] = "_UTCtoGPS";
inline constexpr char kUtcToHmsSuffix[] = "_UTCtoHMS";
inline constexpr char kHmsToUtcSuffix[] = "_HMStoUTC";
inline constexpr char kYearDayToUtcSuffix[] = "_YdaytoUTC";
inline constexpr char kUtcToYearDaySuffix[] = "_UTCtoYday";

inline constexpr char kTimeColumnsErrorText[] = "时间列选择错误!";
inline constexpr char kUtcErrorText[] = "UTC时间错误!";

inline constexpr double kSecondsPerWeek = 604800.0;
inline constexpr double kGpsEpoch = 315964800.0;  // 1980-01-06 00:00:00 in UTC seconds

struct GpsToUtcParams {
    int weekColumn = 0;
    int secondColumn = 0;
    double leapSeconds = 15.0;
    bool dayTime = false;  // 增加每天秒时间列
};

struct UtcToGpsParams {
    UtcSource utc;
    int leapSeconds = 15;
};

struct UtcToHmsParams {
    UtcSource utc;
    bool zone = false;  // 时区调整: show the local time of zoneHours
    int zoneHours = 0;
};

struct HmsToUtcParams {
    std::string columns;  // year month day hour minute second
    bool dayTime = false;
    bool zone = false;  // the fields are local time of zoneHours
    int zoneHours = 0;
};

struct YearDayToUtcParams {
    uint32_t year = 2012;
    std::string columns;  // day-of-year hour minute second
    bool dayTime = false;
};

struct UtcToYearDayParams {
    uint32_t year = 2012;
    UtcSource utc;
    bool dayTime = false;
};

// The conversions read their parameters when they run, so the dialog may
// fill them after these are made.
Conversion gpsToUtc(const GpsToUtcParams& params);
Conversion utcToGps(const UtcToGpsParams& params);
Conversion utcToHms(const UtcToHmsParams& params);
Conversion hmsToUtc(const HmsToUtcParams& params);
Conversion yearDayToUtc(const YearDayToUtcParams& params);
Conversion utcToYearDay(const UtcToYearDayParams& params);

}  // namespace varnesk
