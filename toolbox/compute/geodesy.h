#pragma once
// How the toolbox measures the distance between two points: the coordinate
// modes its distance rows offer, the one separation formula of each mode,
// the units a separation is reported in, the conversion and gain rows, and
// the earth constants. Every operation that measures a distance between
// column pairs goes through here, so two operations given the same rows
// always agree.
//
//   const CoordinateMode mode = coordinateModeOf(ModeRow::SixModes, page.integer(3));
//   const double toDegrees = reportFactor(ReportUnit::Degrees, mode);
//   double d = Separation(mode, previousX, previousY, x, y) * toDegrees;
//
// Point 1 is always the earlier or reference point (the previous row, a
// segment's start, the end of the previous segment, the reference position of
// an error): the sphere modes scale east differences by the cosine of its
// latitude, never by a mean of both.
//
// Plain C++ over doubles; no Qt, no files.
#include <cstdint>

#include "libs/common/ellipsoid.h"
#include "libs/common/sexagesimal.h"

namespace brackwell {

// ------------------------------------------------------------ coordinate modes

// The values are the item numbers of the six-mode row.
enum class CoordinateMode {
    SphereDegrees = 1,       // longitude, latitude in degrees on a locally flattened sphere
    SphereRadians = 2,       // the same in radians
    PlaneDegrees = 3,        // plane coordinates; in the three-item rows any plane unit
    PlaneRadians = 4,        // plane coordinates in radians
    GreatCircleDegrees = 5,  // longitude, latitude in degrees, great-circle arc
    GreatCircleRadians = 6,  // the same in radians
};

// The mode rows of the parameter pages (kind 1: the first item preselected;
// the line feed makes each a fixed list). The chosen item's leading number
// names the mode through coordinateModeOf.
inline constexpr char kSixModeRow[] =
    "1 坐标参数 1:球面-度 2:球面-弧度 3:直角-度 4:直角-弧度 5:大圆-度 6:大圆-弧度\n";
inline constexpr char kFourModeRow[] = "1 坐标参数 1:球面-度 2:球面-弧度 3:直角-度 4:直角-弧度\n";
inline constexpr char kThreeModeRow[] = "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n";
// The same three modes as the moving-window lon/lat statistics word them.
inline constexpr char kThreeModeRowPlaneCoordinates[] = "1 坐标参数 1:球面-度 2:球面-弧度 3:直角坐标\n";
// Plan linearity's row, plane first.
inline constexpr char kPlaneFirstModeRow[] = "1 距离模式 1:直角坐标 2:球面(度) 3:球面(弧)\n";

enum class ModeRow {
    SixModes,    // kSixModeRow: items 1-6 are the modes 1-6
    FourModes,   // kFourModeRow: items 1-4 are the modes 1-4
    ThreeModes,  // kThreeModeRow, kThreeModeRowPlaneCoordinates: 1, 2, then the plane in any unit
    PlaneFirst,  // kPlaneFirstModeRow: plane, sphere in degrees, sphere in radians
    // kThreeModeRow as the point-set operations read it (thinning,
    // connectivity, shortest paths): 1 and 2 the spheres, 3 and any item the
    // row does not offer the plane.
    ThreeModesPlaneOtherwise,
};

// The mode an item of a row names. An item the row does not offer (a value
// edited in the settings file) counts as the row's first item, the one a
// fresh page preselects (the plane in ThreeModesPlaneOtherwise).
CoordinateMode coordinateModeOf(ModeRow row, int64_t item);

// ------------------------------------------------------------ separation

// The separation of point 2 from point 1, in the mode's own unit: degrees in
// SphereDegrees and PlaneDegrees (the plane unit in a three-item row),
// radians in every other mode.
//   sphere: sqrt(((x2 - x1) cos y1)^2 + (y2 - y1)^2), y1 in the mode's angle unit
//   plane:  sqrt((x2 - x1)^2 + (y2 - y1)^2)
//   great circle: c = cos(x2 - x1) cos y2 cos y1 + sin y2 sin y1, then
//     acos(c / sqrt(c^2 + |1 - c^2|)): the divisor is 1 while c^2 <= 1 and
//     otherwise keeps the quotient just below 1, so a c that rounding pushed
//     past 1 gives a tiny arc instead of NaN.
double Separation(CoordinateMode mode, double x1, double y1, double x2, double y2);

// The factor east differences are scaled by at a latitude given in the mode's
// angle unit: its cosine in the two sphere modes, 1 in every other mode.
// Separation uses it with point 1's latitude; the rectangle sides and the
// segment extension use it on their own (at point 1, at the midpoint).
double eastScale(CoordinateMode mode, double latitude);

// ------------------------------------------------------------ units of report

enum class ReportUnit {
    Degrees,        // degree and plane modes as they are, radian and great-circle modes × 57.29577951308232
    NauticalMiles,  // degree and plane modes × 60, radian and great-circle modes × 3437.7467707849396
    Gain,           // the mode's own unit × the page's result gain
};

// What a separation in mode's own unit is multiplied by to give it in unit;
// gain is used by ReportUnit::Gain only.
double reportFactor(ReportUnit unit, CoordinateMode mode, double gain = 1.0);

// ------------------------------------------------------------ constants

inline constexpr double kNauticalMilesPerDegree = 60.0;
inline constexpr double kNauticalMilesPerRadian = 3437.7467707849396;  // 60 × 57.29577951308232
// Kilometres are nautical miles × 1.855 in every "Km" column and message of
// the toolbox, not the 1.852 of the definition: the toolbox's outputs have
// always been written so and stay comparable with the files already made.
inline constexpr double kKilometresPerNauticalMile = 1.855;
inline constexpr double kMetresPerDegree = 111120.0;               // 60 × 1852, "deg->m(*60*1852)"
inline constexpr double kDegreesPerMetre = 8.999280057595393e-06;  // "m->deg(/1852/60)", as that row has it
using tess::kDegreesPerEquatorialMetre;
inline constexpr double kRadiansPerEquatorialMetre = 1.567855942887398e-07;  // 1 / 6378137
inline constexpr double kMetresPerSecondPerKnot = 0.5144444444444445;
inline constexpr double kMgalPerMetrePerSecondSquared = 100000.0;
inline constexpr double kFreeAirGradientMgalPerMetre = -0.3086;

// WGS84 for the geodetic conversions. The axis is the one of
// libs/common/ellipsoid.h; e^2 here is the value from the flattening
// 1/298.257223563, which these conversions take, while normal gravity takes
// e^2 as written with 14 digits below (ellipsoid.h's e squares to nearly the
// same; the two gravities agree within 1e-4 mGal).
inline constexpr double kWgs84EccentricitySquared = 0.006694379990141316;
inline constexpr double kWgs84OneMinusEccentricitySquared = 0.9933056200098587;
inline constexpr double kWgs84InverseOneMinusEccentricitySquared = 1.0067394967422765;
inline constexpr double kWgs84AxisEccentricitySquaredOverRoot = 42841.311513313565;  // a e^2 / sqrt(1 - e^2), m

// Normal gravity (地球重力): g = γe (1 + k sin^2 B) / sqrt(1 - e^2 sin^2 B).
inline constexpr double kEquatorNormalGravity = 9.7803253359;  // γe, m/s^2
inline constexpr double kNormalGravityK = 0.00193185265241;
inline constexpr double kNormalGravityEccentricitySquared = 0.0066943799901414;

// Degrees and radians are those of libs/common/sexagesimal.h.
static_assert(tess::kRadiansPerDegree == 0.017453292519943295);
static_assert(tess::kDegreesPerRadian == 57.29577951308232);
static_assert(kDegreesPerEquatorialMetre == 8.983152841195214e-06);
static_assert(tess::kWgs84SemiMajorAxis == 6378137.0);

// ------------------------------------------------------------ conversion and gain rows

// Distance conversion rows: a factor applied after the degree report.
inline constexpr char kDistanceConversionRow[] = "1 距离转换 1:原始不变 2:deg->m(*60*1852) 3:deg->min(*60)\n150";
inline constexpr char kReverseConversionRow[] = "1 距离转换 1:原始不变 2:m->deg(/1852/60) 3:rad->deg(*180/pi)\n180";

enum class ConversionRow {
    Distance,  // 1.0, 111120.0, 60.0
    Reverse,   // 1.0, 8.999280057595393e-06, 57.29577951308232
};

// The factor of an item of a conversion row; an item the row does not offer
// counts as item 1, the unchanged distance.
double conversionFactor(ConversionRow row, int64_t item);

// The result gain row (kind 2: the second item preselected; the carriage
// return makes it editable). The gain is atof of the chosen or typed text
// (Page::real), so only the leading number counts: "111319.2(度->m)" is
// 111319.2, as written, not the equatorial 111319.49. Some operations carry
// the row without the blank before "\r180".
inline constexpr char kGainRow[] =
    "2 结果增益 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m) \r180";
inline constexpr char kGainRowNoBlank[] =
    "2 结果增益 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m)\r180";
// The distance gain row of the connectivity and path operations (the first
// item preselected): threshold units per coordinate unit, read the same way.
inline constexpr char kDistanceGainRow[] =
    "1 距离增益 1.0 60.0(度->分) 57.295780(弧->度) 3437.746771(弧->分) 111319.2(度->m) 6378137.0(弧->m) \r180";

}  // namespace brackwell
