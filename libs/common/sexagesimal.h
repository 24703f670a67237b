#pragma once
// Angles in degrees, minutes and seconds, and the exact degree/radian factors.
//
//   tess::DegreesMinutesSeconds p = tess::toDegreesMinutesSeconds(2.3, 4);   // 2 18 0.0000
//
// The value is first rounded to the decimals its seconds (or minutes) will be
// printed with, so a value just below a whole minute never shows 60 seconds:
// the carry goes into the minutes, and 60 minutes into the degrees. Every part
// carries the sign of the value (-1.5 is -1 -30 0).
#include <cstdint>
#include <numbers>

#include "libs/common/tess_export.h"

namespace tess {

inline constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Degrees of arc per metre along the equator of a sphere of radius 6378137 m.
inline constexpr double kDegreesPerEquatorialMetre = 180.0 / (std::numbers::pi * 6378137.0);

struct DegreesMinutesSeconds {
    int64_t degrees = 0;
    int64_t minutes = 0;  // -59..59
    double seconds = 0;   // above -60 and below 60
};

struct DegreesMinutes {
    int64_t degrees = 0;
    double minutes = 0;  // above -60 and below 60
};

TESS_EXPORT DegreesMinutesSeconds toDegreesMinutesSeconds(double degrees, int secondDecimals);
TESS_EXPORT DegreesMinutes toDegreesMinutes(double degrees, int minuteDecimals);

}  // namespace tess
