/*
 * Converts coordinates and computes normal gravity row by row, appending the results to a copy of
 * each input's rows. Each run function reads the fields of a row, hands them to one of the pure
 * formulas above it and appends what comes back in the order of the header names. Most runs treat
 * rows independently; the Cartesian to geodetic run carries a seed from row to row, and the polar
 * run may first scan a whole file for its centre.
 */
#include "toolbox/compute/geodetic.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/row_values.h"

namespace brackwell {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;

double valueAt(IDataReader& reader, int64_t column) { return tess::toDouble(fieldAt(reader, column)); }

// The prime vertical radius of curvature at a latitude (radians).
double primeVerticalRadius(double latitude) {
    // The radius runs from 6378137 m at the equator, where the sine is 0, to about 6399594 m at
    // the poles.
    const double s = std::sin(latitude);
    return tess::kWgs84SemiMajorAxis / std::sqrt(1 - kWgs84EccentricitySquared * s * s);
}

}  // namespace

// Angles are in degrees, height in metres. Longitude, latitude and height of 0 give (6378137, 0,
// 0). Z uses the radius shortened by 1 - e^2 because the normal of the ellipsoid does not pass
// through its centre except at the equator and the poles.
Triple geodeticToCartesian(double lon, double lat, double height) {
    const double b = lat * tess::kRadiansPerDegree, l = lon * tess::kRadiansPerDegree;
    const double n = primeVerticalRadius(b);
    return {(n + height) * std::cos(b) * std::cos(l), (n + height) * std::cos(b) * std::sin(l),
            (n * kWgs84OneMinusEccentricitySquared + height) * std::sin(b)};
}

Triple cartesianToGeodetic(double x, double y, double z, double seed) {
    const double p2 = x * x + y * y;
    // The tiny term keeps the divisions by p finite on the polar axis, where x and y are 0; atan2
    // then gives longitude 0.
    const double p = std::sqrt(p2 + 1e-20);
    const double l = std::atan2(y, x);
    double t = seed;
    // A fixed-point iteration for t, the tangent of the latitude. It runs ten rounds without a
    // convergence test, so the cost per row is constant and the seed is no more than a starting
    // value.
    for (int i = 0; i < 10; ++i)
        t = z / p + (kWgs84AxisEccentricitySquaredOverRoot / p) * t /
                        std::sqrt(t * t + kWgs84InverseOneMinusEccentricitySquared);
    const double b = std::atan(t);
    // Both height formulas need this radius. The switch at 0.78 radians, about 44.7 degrees, keeps
    // the divisor, sine or cosine, well away from zero.
    const double n = primeVerticalRadius(b);
    // Near a pole the height along the axis, elsewhere along the equator's plane.
    const double h = std::fabs(b) > 0.78 ? z / std::sin(b) - n * kWgs84OneMinusEccentricitySquared
                                          : std::sqrt(p2) / std::cos(b) - n;
    return {l * tess::kDegreesPerRadian, b * tess::kDegreesPerRadian, h};
}

tess::PlanePointXY polarProject(const PolarProjection& pr, double lon, double lat) {
    if (pr.mode == PolarMode::PoleCentred) {
        // The polar view of the charts, turned by the rotation; in radians
        // the same picture with its radii in radians.
        const tess::PolarView view{pr.rotation, pr.bottomView};
        if (!pr.radians) return view.project(lon, lat);
        // PolarView works in degrees, so radian input is converted on the way in and the resulting
        // point is scaled back on the way out.
        const tess::PlanePointXY p = view.project(lon * tess::kDegreesPerRadian, lat * tess::kDegreesPerRadian);
        return {p.x * tess::kRadiansPerDegree, p.y * tess::kRadiansPerDegree};
    }
    const double h = pr.radians ? kHalfPi : 90.0;
    const double c = pr.centre;
    // The hemispheres become two circles that touch at (c, 0), the northern one centred on (c, h)
    // and the southern on (c, -h). With c = 100 in degrees, the point (100, 30) has r = 60 and
    // angle 270, which gives (100, 90 - 60) = (100, 30).
    if (lat >= 0) {
        const double r = h - lat;
        const double angle =
            pr.radians ? lon + kThreeHalfPi - c : (lon + 270 - c) * tess::kRadiansPerDegree;
        return {c + r * std::cos(angle), r * std::sin(angle) + h};
    }
    // The angle runs the other way here so that east stays on the right in both circles. With c =
    // 100, the point (100, -30) has r = 60 and angle 90, giving (100, -30).
    const double r = lat + h;
    const double angle = pr.radians ? c + kHalfPi - lon : (c + 90 - lon) * tess::kRadiansPerDegree;
    return {c + r * std::cos(angle), r * std::sin(angle) - h};
}

// The latitude is in radians, the height in metres. The height term is in mGal and is divided by
// 100000 before it joins a result in m/s^2. On the equator at 1000 m, 978032.53359 - 308.6 gives
// 977723.93359 mGal.
double earthGravity(double latitude, double height, bool inMetresPerSecondSquared) {
    const double s2 = std::sin(latitude) * std::sin(latitude);
    const double g = kEquatorNormalGravity * (1 + kNormalGravityK * s2) / std::sqrt(1 - kNormalGravityEccentricitySquared * s2);
    const double d = kFreeAirGradientMgalPerMetre * height;
    return inMetresPerSecondSquared ? g + d / kMgalPerMetrePerSecondSquared : g * kMgalPerMetrePerSecondSquared + d;
}

bool runRectToGeo(const RectToGeoParams& p, tess::Feedback& feedback) {
    Operation op("RectToGeo", feedback);
    // The seed of each conversion is the latitude of the row before, across
    // the files of a list too.
    double seed = 0.0;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        const char* suffix = p.toGeodetic ? kToGeoSuffix : kToRectSuffix;
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, suffix),
                                   p.toGeodetic ? " Lon Lat Alt" : " X Y Z", [&](IDataReader& row, std::string& line) {
                                       Triple r;
                                       if (p.toGeodetic) {
                                           r = cartesianToGeodetic(valueAt(row, p.xColumn), valueAt(row, p.yColumn),
                                                                   valueAt(row, p.zColumn), seed);
                                           seed = r.b;
                                       } else {
                                           r = geodeticToCartesian(valueAt(row, p.lonColumn),
                                                                   valueAt(row, p.latColumn),
                                                                   valueAt(row, p.heightColumn));
                                       }
                                       // This order must match the header text: longitude,
                                       // latitude, height one way and X, Y, Z the other.
                                       for (double v : {r.a, r.b, r.c}) appendValue(line, v, p.decimals);
                                   });
    });
}

bool runPolarProj(const PolarProjParams& p, tess::Feedback& feedback) {
    Operation op("Fun_PolarProj", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        IDataReader& reader = in.reader;
        // A copy for each input, so the centre found for one file does not carry over to the next.
        PolarProjection projection = p.projection;
        if (projection.mode == PolarMode::CentreOfFile) {
            // A first pass: the middle of the file's longitudes.
            double least = 1e100, most = -1e100;
            // A file without rows leaves both limits at their start values, whose sum is 0, so the
            // centre becomes 0. Longitudes from 100 to 140 give 120.
            if (reader.MoveFirst()) {
                do {
                    reader.SplitLine();
                    const double lon = valueAt(reader, p.lonColumn);
                    least = std::min(least, lon);
                    most = std::max(most, lon);
                } while (reader.MoveNext());
            }
            projection.centre = (most + least) / 2;
        }
        // X is written with the decimals of the longitude column and Y with those of the latitude
        // column, both taken from the first row.
        const std::vector<int64_t> decimals = firstRowDecimals(reader, {p.lonColumn, p.latColumn});
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, kPolarProjSuffix), " PolarX PolarY",
                                   [&](IDataReader& row, std::string& line) {
                                       const tess::PlanePointXY xy = polarProject(
                                           projection, valueAt(row, p.lonColumn), valueAt(row, p.latColumn));
                                       appendValue(line, xy.x, decimals[0]);
                                       appendValue(line, xy.y, decimals[1]);
                                   });
    });
}

bool runGravEarth(const GravEarthParams& p, tess::Feedback& feedback) {
    Operation op("Fun_GravEarth", feedback);
    // earthGravity takes radians, so the factor is settled once for the run and applied to each
    // latitude.
    const double toRadians = p.latitudeInRadians ? 1.0 : tess::kRadiansPerDegree;
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        return writeRowsWithValues(op, in, tess::outputPathFor(in.path, kGravEarthSuffix), " Gearth",
                                   [&](IDataReader& row, std::string& line) {
                                       appendValue(line,
                                                   earthGravity(valueAt(row, p.latColumn) * toRadians,
                                                                valueAt(row, p.heightColumn),
                                                                p.inMetresPerSecondSquared),
                                                   6);
                                   });
    });
}

}  // namespace brackwell
