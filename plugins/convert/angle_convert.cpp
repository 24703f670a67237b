#include "plugins/convert/angle_convert.h"

#include <cmath>
#include <memory>

#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"

namespace varnesk {

Conversion degToDms(const DegToDmsParams& p) {
    Conversion c;
    c.suffix = kDegToDmsSuffix;
    c.prepare = [&p](IDataReader& in) {
        RowConversion rows;
        const std::string name = columnName(in, p.column);
        rows.headerAdditions = " " + name + "_D " + name + "_M " + name + "_S";
        rows.convert = [&p](IDataReader& row, std::string& values) -> const char* {
            double v = tess::toDouble(row.GetField(p.column));
            if (p.fromRadians) v *= tess::kDegreesPerRadian;
            // Split after rounding to the four decimals printed, so the
            // seconds never show 60.0000.
            const tess::DegreesMinutesSeconds dms = tess::toDegreesMinutesSeconds(v, 4);
            values += tess::formatC(" %ld %ld %.4lf", static_cast<long>(dms.degrees), static_cast<long>(dms.minutes),
                                    dms.seconds);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion dmsToDeg(const DmsToDegParams& p) {
    Conversion c;
    c.suffix = kDmsToDegSuffix;
    c.check = [&p]() -> const char* { return tess::parseColumnSet(p.columns).size() < 3 ? kColumnsErrorText : nullptr; };
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = " Degree";
        const std::vector<int> col = tess::parseColumnSet(p.columns);
        rows.convert = [&p, col](IDataReader& row, std::string& values) -> const char* {
            // Degrees and minutes are whole numbers (30.9 reads as 30), and
            // the sign of the degrees is not carried to the other parts:
            // -30 30 0 is -29.5.
            const double d = double(tess::toInteger(row.GetField(col[0])));
            const double m = double(tess::toInteger(row.GetField(col[1])));
            const double s = tess::toDouble(row.GetField(col[2]));
            double v = m * (1.0 / 60.0) + s * (1.0 / 3600.0) + d;
            if (p.toRadians) v *= tess::kRadiansPerDegree;
            values += tess::formatC(" %.8lf", v);
            return nullptr;
        };
        return rows;
    };
    return c;
}

Conversion period(const PeriodParams& p) {
    Conversion c;
    c.suffix = kPeriodSuffix;
    c.check = [&p]() -> const char* {
        if (p.mode != 0 && p.mode != 1) return kModeErrorText;
        // Equal bounds leave no period to fold by; NaN bounds fail here too.
        if (!(p.lower < p.upper)) return kIntervalErrorText;
        return nullptr;
    };
    c.prepare = [&p](IDataReader& in) {
        RowConversion rows;
        rows.headerAdditions = " " + columnName(in, p.column) + "_Period";
        const double lower = p.lower;
        const double span = p.upper - p.lower;
        if (p.mode == 0) {
            rows.convert = [&p, lower, span](IDataReader& row, std::string& values) -> const char* {
                const double v = tess::toDouble(row.GetField(p.column));
                values += tess::formatC(" % .8lf", std::fmod(std::fmod(v - lower, span) + span, span) + lower);
                return nullptr;
            };
            return rows;
        }
        // Unfolding: each step takes off the multiple of the period nearest
        // to the raw jump, so every written jump lies in [-T/2, T/2). The
        // first row is written as it is.
        struct Walk {
            bool first = true;
            double previous = 0.0;
            double turns = 0.0;  // whole periods, kept as a double: no overflow on wild jumps
        };
        auto walk = std::make_shared<Walk>();
        rows.convert = [&p, span, walk](IDataReader& row, std::string& values) -> const char* {
            const double v = tess::toDouble(row.GetField(p.column));
            if (walk->first) {
                walk->first = false;
            } else {
                const double jump = v - walk->previous;
                const double m = std::trunc(jump / span);
                const double n = std::trunc((jump - m * span + 1.5 * span) / span);
                walk->turns += 1.0 - n - m;
            }
            walk->previous = v;
            values += tess::formatC(" % .8lf", v + walk->turns * span);
            return nullptr;
        };
        return rows;
    };
    return c;
}

}  // namespace varnesk
