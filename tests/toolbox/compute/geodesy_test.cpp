// The distance modes of the toolbox: the separation of each mode, the mode
// rows, the report units and the conversion rows.
#include "toolbox/compute/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using brackwell::CoordinateMode;
using brackwell::Separation;
// Checks the separation of two points in the six coordinate modes, then the tables that choose a
// mode and scale its result. Sphere and plane modes answer in the unit of their coordinates, while
// both great-circle modes answer in radians, and the report factors depend on that difference.
// Modes are numbered 1 to 6 in pairs, sphere, plane and great circle, with degrees odd and radians
// even, so loops can cast an integer to a mode. Expected values come from outside references or
// simple geometry, and tolerances are zero or a few rounding errors wide.
constexpr double kDeg = tess::kRadiansPerDegree;

TEST(Separation, EqualPointsAreZeroApartInEveryModeAndNeverNaN) {
    // (-59.816253268241, 75.77306609156523) makes c come out as
    // 1.0000000000000002 in the great-circle modes; the arc is then about
    // 2.1073424255447017e-08 (Python's math on the same formula), not NaN.
    const double points[][2] = {{0, 0}, {120, 30}, {-59.816253268241, 75.77306609156523}, {179.5, -89.9}};
    for (const auto& p : points) {
        for (int m = 1; m <= 6; ++m) {
            const auto mode = static_cast<CoordinateMode>(m);
            const bool radians = m == 2 || m == 4 || m == 6;
            // Radian modes get the same place converted, so all six are tested on the same four
            // points.
            const double x = radians ? p[0] * kDeg : p[0], y = radians ? p[1] * kDeg : p[1];
            const double d = Separation(mode, x, y, x, y);
            SCOPED_TRACE(testing::Message() << "mode " << m << " at " << p[0] << "," << p[1]);
            // An arc cosine of a c just above 1 would be NaN, which would then spread through any
            // sum of distances.
            ASSERT_FALSE(std::isnan(d));
            // Equal coordinates subtract to exactly 0 in the first four modes. The great-circle
            // modes pass through a cosine near 1, where an error of 2.2e-16 already becomes sqrt(2
            // x 2.2e-16) = 2.1e-8 in the arc.
            if (m <= 4) EXPECT_EQ(d, 0.0);
            else EXPECT_LE(d, 3e-8);
        }
    }
    const double x = -59.816253268241, y = 75.77306609156523;
    // The bound above would also accept 0. This pins the actual value, so limiting c to 1, which
    // makes the arc 0, would fail here.
    EXPECT_NEAR(Separation(CoordinateMode::GreatCircleDegrees, x, y, x, y), 2.1073424255447017e-08, 1e-12);
}

TEST(Separation, EachModeAgainstItsReference) {
    struct Case {
        CoordinateMode mode;
        double x1, y1, x2, y2;
        // In the mode's own unit: degrees for SphereDegrees, radians for SphereRadians and for
        // both great-circle modes, even when the coordinates are degrees.
        double expected;
        // Zero demands an exact result, which the 3-4-5 triangles of the plane modes can give. The
        // order of the points matters in the sphere modes: (0,60) to (80,90) is 80 x 0.5 = 40 by
        // 30, so 50, but from the other end the cosine is 0 and only 30 would remain.
        double tolerance;
    };
    // Great-circle arcs: GeodSolve -i -e 1 0 (the unit sphere) to its 10
    // decimals, the further digits from Python's math on the same pairs.
    const Case cases[] = {
        {CoordinateMode::GreatCircleDegrees, 0, 0, 90, 0, std::numbers::pi / 2, 1e-15},
        {CoordinateMode::GreatCircleDegrees, 120, 30, 121, 30, 0.015114946740, 1e-12},
        {CoordinateMode::GreatCircleDegrees, 116.3, 39.9, 121.5, 31.2, 0.168763508739, 1e-12},
        {CoordinateMode::GreatCircleRadians, 116.3 * kDeg, 39.9 * kDeg, 121.5 * kDeg, 31.2 * kDeg, 0.168763508739, 1e-12},
        // The sphere modes scale by the cosine of point 1's latitude only:
        // 80 degrees east at 60 north are 40 degrees, whatever point 2's latitude.
        {CoordinateMode::SphereDegrees, 120, 30, 121, 30, 0.8660254037844387, 1e-15},
        {CoordinateMode::SphereDegrees, 0, 60, 80, 90, 50.0, 1e-12},
        {CoordinateMode::SphereRadians, 0, 60 * kDeg, 80 * kDeg, 90 * kDeg, 50.0 * kDeg, 1e-14},
        // At latitude 90 only the latitude difference is left.
        {CoordinateMode::SphereDegrees, 10, 90, 50, 89, 1.0, 1e-12},
        {CoordinateMode::SphereRadians, 0.2, std::numbers::pi / 2, 0.9, 1.5, std::numbers::pi / 2 - 1.5, 1e-14},
        {CoordinateMode::PlaneDegrees, 1, 2, 4, 6, 5.0, 0.0},
        {CoordinateMode::PlaneRadians, -1, -2, -4, -6, 5.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " (" << c.x1 << "," << c.y1
                                        << ")-(" << c.x2 << "," << c.y2 << ")");
        EXPECT_NEAR(Separation(c.mode, c.x1, c.y1, c.x2, c.y2), c.expected, c.tolerance);
    }
}

TEST(Separation, RadianModesAgreeWithTheirDegreeModes) {
    // The pairs include a southern and a western point and a quarter turn along the equator, which
    // must come to 90 degrees and 1.5708 radians.
    const double pairs[][4] = {{120, 30, 121, 30.5}, {116.3, 39.9, 121.5, 31.2}, {-10, -45, 20, 10}, {0, 0, 90, 0}};
    const std::pair<CoordinateMode, CoordinateMode> modes[] = {
        {CoordinateMode::SphereDegrees, CoordinateMode::SphereRadians},
        {CoordinateMode::GreatCircleDegrees, CoordinateMode::GreatCircleRadians},
    };
    for (const auto& p : pairs) {
        for (const auto& [degrees, radians] : modes) {
            const double a = Separation(degrees, p[0], p[1], p[2], p[3]);
            const double b = Separation(radians, p[0] * kDeg, p[1] * kDeg, p[2] * kDeg, p[3] * kDeg);
            // The sphere modes report degrees, the great-circle ones radians.
            const double inRadians = degrees == CoordinateMode::SphereDegrees ? a * kDeg : a;
            // Both sides are in radians by now, so one tolerance serves both formulas.
            EXPECT_NEAR(inRadians, b, 1e-14) << p[0] << "," << p[1] << " " << p[2] << "," << p[3];
        }
    }
}

TEST(CoordinateModeRows, EachRowNamesItsModesAndAnItemItLacksIsItsFirstOrThePlane) {
    using brackwell::ModeRow;
    struct Case {
        ModeRow row;
        // Counted from 1 as in the dialog, so 0 and -1 are as much out of range as a number past
        // the end.
        int64_t item;
        CoordinateMode mode;
    };
    // Out-of-range items give the row's first mode, except that ThreeModesPlaneOtherwise gives the
    // plane. It agrees with ThreeModes on items 1 to 3, so only values such as 0 and 4 tell the
    // two rows apart. Item 5 of FourModes must fall back to the sphere and not reach the great
    // circle.
    const Case cases[] = {
        {ModeRow::SixModes, 1, CoordinateMode::SphereDegrees},
        {ModeRow::SixModes, 4, CoordinateMode::PlaneRadians},
        {ModeRow::SixModes, 6, CoordinateMode::GreatCircleRadians},
        {ModeRow::SixModes, 7, CoordinateMode::SphereDegrees},
        {ModeRow::FourModes, 4, CoordinateMode::PlaneRadians},
        {ModeRow::FourModes, 5, CoordinateMode::SphereDegrees},
        {ModeRow::ThreeModes, 2, CoordinateMode::SphereRadians},
        {ModeRow::ThreeModes, 3, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModes, 4, CoordinateMode::SphereDegrees},
        {ModeRow::ThreeModes, 0, CoordinateMode::SphereDegrees},
        {ModeRow::PlaneFirst, 1, CoordinateMode::PlaneDegrees},
        {ModeRow::PlaneFirst, 2, CoordinateMode::SphereDegrees},
        {ModeRow::PlaneFirst, 3, CoordinateMode::SphereRadians},
        {ModeRow::PlaneFirst, -1, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, 1, CoordinateMode::SphereDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, 2, CoordinateMode::SphereRadians},
        {ModeRow::ThreeModesPlaneOtherwise, 3, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, 0, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, 4, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, 7, CoordinateMode::PlaneDegrees},
        {ModeRow::ThreeModesPlaneOtherwise, -1, CoordinateMode::PlaneDegrees},
    };
    for (const Case& c : cases)
        EXPECT_EQ(brackwell::coordinateModeOf(c.row, c.item), c.mode)
            << "row " << static_cast<int>(c.row) << " item " << c.item;
}

TEST(ReportUnits, DegreeAndNauticalMileFactorsPerModeAndTheGainAsGiven) {
    using brackwell::ReportUnit;
    using brackwell::reportFactor;
    for (int m = 1; m <= 6; ++m) {
        const auto mode = static_cast<CoordinateMode>(m);
        // This is the unit of the separation, not of the input. Mode 5 takes degrees but answers
        // in radians, so it needs the radian factors.
        const bool degrees = m == 1 || m == 3;
        SCOPED_TRACE(m);
        EXPECT_EQ(reportFactor(ReportUnit::Degrees, mode), degrees ? 1.0 : 57.29577951308232);
        // 60 minutes to a degree, and 60 x 57.29578 = 3437.7468 to a radian. One degree east at 30
        // north is then 0.8660254 x 60 in mode 1 and 0.0151149 x 3437.7468 in mode 5, both 51.96.
        EXPECT_EQ(reportFactor(ReportUnit::NauticalMiles, mode), degrees ? 60.0 : 3437.7467707849396);
        // The gain is passed through whatever the mode, so its unit has to suit the mode's own.
        EXPECT_EQ(reportFactor(ReportUnit::Gain, mode, 111319.2), 111319.2);
    }
}

TEST(ConversionRows, FactorsOfEachItem) {
    using brackwell::ConversionRow;
    using brackwell::conversionFactor;
    struct Case {
        ConversionRow row;
        int64_t item;
        double factor;
    };
    // Distance 2 is 60 x 1852 = 111120 metres to a degree, and Reverse 2 is its reciprocal. The
    // third items are not a pair: Distance 3 turns degrees into minutes, Reverse 3 radians into
    // degrees. Items outside 1 to 3 leave the value unscaled.
    const Case cases[] = {
        {ConversionRow::Distance, 1, 1.0},      {ConversionRow::Distance, 2, 111120.0},
        {ConversionRow::Distance, 3, 60.0},     {ConversionRow::Distance, 9, 1.0},
        {ConversionRow::Reverse, 1, 1.0},       {ConversionRow::Reverse, 2, 8.999280057595393e-06},
        {ConversionRow::Reverse, 3, 57.29577951308232}, {ConversionRow::Reverse, 0, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conversionFactor(c.row, c.item), c.factor) << static_cast<int>(c.row) << " item " << c.item;
}

TEST(EarthConstants, TheWrittenLiteralsAreTheQuantitiesTheyName) {
    // Each literal within a unit in the last place of what it stands for, so
    // a mistyped digit shows; the literals themselves are kept as written.
    const double pi = std::numbers::pi, a = tess::kWgs84SemiMajorAxis;
    // The squared eccentricity follows from the flattening f as f(2 - f), about 0.00669438, and
    // the last four rows are built from it.
    const double f = 1 / 298.257223563, e2 = f * (2 - f);
    struct Case {
        const char* name;
        double literal;
        double computed;
    };
    const Case cases[] = {
        {"nmile per radian", brackwell::kNauticalMilesPerRadian, 60 * 180 / pi},
        {"deg per metre", brackwell::kDegreesPerMetre, 1 / 111120.0},
        {"deg per equatorial metre", brackwell::kDegreesPerEquatorialMetre, 180 / (pi * a)},
        {"rad per equatorial metre", brackwell::kRadiansPerEquatorialMetre, 1 / a},
        {"m/s per knot", brackwell::kMetresPerSecondPerKnot, 1852 / 3600.0},
        {"e^2", brackwell::kWgs84EccentricitySquared, e2},
        {"1 - e^2", brackwell::kWgs84OneMinusEccentricitySquared, 1 - e2},
        {"1 / (1 - e^2)", brackwell::kWgs84InverseOneMinusEccentricitySquared, 1 / (1 - e2)},
        {"a e^2 / sqrt(1 - e^2)", brackwell::kWgs84AxisEccentricitySquaredOverRoot, a * e2 / std::sqrt(1 - e2)},
    };
    // The bound is twice the gap between the computed value and the next double above it, so it
    // scales with the quantity. A fixed tolerance wide enough for 3437.7 could hide wrong digits
    // in 9e-06.
    for (const Case& c : cases)
        EXPECT_LE(std::fabs(c.literal - c.computed), 2 * std::nextafter(c.computed, INFINITY) - 2 * c.computed)
            << c.name;
    // The kilometre columns use this factor while metres use 1852 to the mile, so one degree reads
    // 111.30 km in one report and 111120 m in another. Changing it would alter every expected
    // kilometre figure in the distance tests.
    EXPECT_EQ(brackwell::kKilometresPerNauticalMile, 1.855);
}

}  // namespace
