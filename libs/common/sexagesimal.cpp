/*
 * Rounds the angle once, in its smallest printed unit, then splits off the larger units by
 * truncation and keeps the remainder as the last part.
 */
#include "libs/common/sexagesimal.h"

#include "libs/common/number.h"

namespace tess {

DegreesMinutesSeconds toDegreesMinutesSeconds(double degrees, int secondDecimals) {
    // 2.3 degrees become 8280 seconds: 8280 / 3600 gives 2 degrees, the remaining 1080 give 18
    // minutes and 0 seconds.
    double t = roundAsPrinted(degrees * 3600.0, secondDecimals);
    DegreesMinutesSeconds parts;
    parts.degrees = truncToInt64(t) / 3600;
    t -= 3600.0 * double(parts.degrees);
    parts.minutes = truncToInt64(t) / 60;
    // + 0.0 turns a negative zero into 0, which prints without a sign.
    parts.seconds = t - 60.0 * double(parts.minutes) + 0.0;
    return parts;
}

DegreesMinutes toDegreesMinutes(double degrees, int minuteDecimals) {
    const double w = roundAsPrinted(degrees * 60.0, minuteDecimals);
    DegreesMinutes parts;
    parts.degrees = truncToInt64(w) / 60;
    parts.minutes = w - 60.0 * double(parts.degrees) + 0.0;
    return parts;
}

}  // namespace tess
