/*
 * Projects longitude and latitude to the Gauss plane and back, one row at a time. Forward, a point
 * goes through isometric latitude to a complex latitude and then to a complex meridian arc, whose
 * real part is north and imaginary part east; the inverse walks the same chain backwards. The
 * point functions work in radians relative to the central meridian, while gauss() handles units,
 * the meridian and the false easting. The parameters are held by reference and read after the
 * dialog has filled them.
 */
#include "plugins/convert/gauss.h"

#include <cmath>
#include <complex>

#include "libs/common/ellipsoid.h"
#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"

namespace varnesk {
namespace {

using Complex = std::complex<double>;

constexpr double kE = tess::kWgs84Eccentricity;

// The projection's own series stop at e^8.
const tess::MeridianArc& arc() {
    // Built on the first call and then reused, so the series is not set up again for each row.
    static const tess::MeridianArc series(8);
    return series;
}

// Isometric latitude and its complex counterpart: atanh(sin B) - e atanh(e sin B).
template <typename T>
T isometric(const T& latitude) {
    // Written for both real and complex T, so one formula serves both directions. The value grows
    // without bound as the latitude nears a pole.
    const T s = std::sin(latitude);
    return std::atanh(s) - kE * std::atanh(kE * s);
}

// The latitude whose isometric latitude is w: asin(tanh w) corrected three
// times (a fixed count; it settles far below a millimetre in three).
template <typename T>
T fromIsometric(const T& w) {
    // The first guess leaves out the eccentricity term, as on a sphere; each pass puts it back
    // using the sine of the latest estimate.
    T z = std::asin(std::tanh(w));
    for (int i = 0; i < 3; ++i) z = std::asin(std::tanh(w + kE * std::atanh(kE * std::sin(z))));
    return z;
}

}  // namespace

PlanePoint gaussForward(double longitudeDifference, double latitude) {
    // With a longitude difference of 0 the number is purely real, and the result is the plain
    // meridian arc with x 0.
    const Complex w(isometric(latitude), longitudeDifference);
    const Complex s = arc().length(fromIsometric(w));
    return PlanePoint{s.imag(), s.real()};
}

PlanePoint gaussInverse(double x, double y) {
    const Complex w = isometric(arc().latitude(Complex(y, x)));
    // Only the real part goes back through fromIsometric, as the imaginary part already is the
    // longitude difference.
    return PlanePoint{w.imag(), fromIsometric(w.real())};
}

Conversion gauss(const GaussParams& p) {
    Conversion c;
    c.suffix = kGaussSuffix;
    c.prepare = [&p](IDataReader&) {
        RowConversion rows;
        rows.headerAdditions = p.inverse ? " Lon Lat" : " GuessX GuessY";
        const double centralMeridian = p.centralMeridian * tess::kRadiansPerDegree;
        const double easting = p.falseEasting ? kFalseEasting : 0.0;
        rows.convert = [&p, centralMeridian, easting](IDataReader& row, std::string& values) -> const char* {
            const double first = tess::toDouble(row.GetField(p.xColumn));
            const double second = tess::toDouble(row.GetField(p.yColumn));
            if (!p.inverse) {
                const double factor = p.degrees ? tess::kRadiansPerDegree : 1.0;
                // Both terms are in radians by now: longitude 118 degrees with central meridian
                // 117 gives a difference of 1 degree, about 0.01745.
                const PlanePoint plane = gaussForward(first * factor - centralMeridian, second * factor);
                values += tess::formatC(" % .2lf % .2lf", plane.x + easting, plane.y);
                return nullptr;
            }
            // The false easting comes off first: an X of 500000 becomes 0, a point on the central
            // meridian.
            const PlanePoint geo = gaussInverse(first - easting, second);
            // Here the check selects radians for the output, so the meridian is added in radians;
            // the other branch converts first and adds it in degrees.
            if (p.degrees)
                values += tess::formatC(" % .8lf % .8lf", geo.x + centralMeridian, geo.y);
            else
                values += tess::formatC(" % .6lf % .6lf", geo.x * tess::kDegreesPerRadian + p.centralMeridian,
                                        geo.y * tess::kDegreesPerRadian);
            return nullptr;
        };
        return rows;
    };
    return c;
}

}  // namespace varnesk
