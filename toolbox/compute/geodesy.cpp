/*
 * Maps dialog items to coordinate modes, measures the separation of two points in a mode, and
 * gives the factors that bring the result to a wanted unit. The functions hold no state.
 * Separation and reportFactor must be given the same mode, because the mode decides which unit the
 * raw distance is in.
 */
#include "toolbox/compute/geodesy.h"

#include <cmath>

namespace brackwell {

CoordinateMode coordinateModeOf(ModeRow row, int64_t item) {
    switch (row) {
    case ModeRow::SixModes:
        // The range test precedes the cast, since an unlisted number would become a mode that no
        // switch handles. Item 7 gives SphereDegrees.
        return item >= 1 && item <= 6 ? static_cast<CoordinateMode>(item) : CoordinateMode::SphereDegrees;
    case ModeRow::FourModes:
        return item >= 1 && item <= 4 ? static_cast<CoordinateMode>(item) : CoordinateMode::SphereDegrees;
    case ModeRow::ThreeModes:
        return item >= 1 && item <= 3 ? static_cast<CoordinateMode>(item) : CoordinateMode::SphereDegrees;
    case ModeRow::PlaneFirst:
        if (item == 2) return CoordinateMode::SphereDegrees;
        if (item == 3) return CoordinateMode::SphereRadians;
        return CoordinateMode::PlaneDegrees;
    // Item 2 means radians here but degrees in PlaneFirst, so a row must be paired with its own
    // reading.
    case ModeRow::ThreeModesPlaneOtherwise:
        if (item == 1) return CoordinateMode::SphereDegrees;
        if (item == 2) return CoordinateMode::SphereRadians;
        return CoordinateMode::PlaneDegrees;
    }
    return CoordinateMode::SphereDegrees;
}

double eastScale(CoordinateMode mode, double latitude) {
    if (mode == CoordinateMode::SphereDegrees) return std::cos(latitude * tess::kRadiansPerDegree);
    if (mode == CoordinateMode::SphereRadians) return std::cos(latitude);
    return 1.0;
}

namespace {

// Takes radians. A longitude difference of 358 degrees counts as 2, because it enters through its
// cosine alone.
double greatCircleArc(double x1, double y1, double x2, double y2) {
    const double c = std::cos(x2 - x1) * std::cos(y2) * std::cos(y1) + std::sin(y2) * std::sin(y1);
    return std::acos(c / std::sqrt(c * c + std::fabs(1.0 - c * c)));
}

}  // namespace

double Separation(CoordinateMode mode, double x1, double y1, double x2, double y2) {
    switch (mode) {
    case CoordinateMode::SphereDegrees:
    case CoordinateMode::SphereRadians: {
        // Swapping the points can change the result, as the first latitude sets the scale. From
        // (0, 60) to (2, 60) in degrees, east is 2 x 0.5 = 1.
        const double east = (x2 - x1) * eastScale(mode, y1);
        const double north = y2 - y1;
        return std::sqrt(east * east + north * north);
    }
    // Degrees go in, but the arc comes out in radians.
    case CoordinateMode::GreatCircleDegrees:
        return greatCircleArc(x1 * tess::kRadiansPerDegree, y1 * tess::kRadiansPerDegree,
                              x2 * tess::kRadiansPerDegree, y2 * tess::kRadiansPerDegree);
    case CoordinateMode::GreatCircleRadians:
        return greatCircleArc(x1, y1, x2, y2);
    case CoordinateMode::PlaneDegrees:
    case CoordinateMode::PlaneRadians:
        break;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double reportFactor(ReportUnit unit, CoordinateMode mode, double gain) {
    if (unit == ReportUnit::Gain) return gain;
    // GreatCircleDegrees is left out on purpose: its arc is in radians, so 0.1 reports as about
    // 5.73 degrees.
    const bool inDegrees = mode == CoordinateMode::SphereDegrees || mode == CoordinateMode::PlaneDegrees;
    if (unit == ReportUnit::Degrees) return inDegrees ? 1.0 : tess::kDegreesPerRadian;
    return inDegrees ? kNauticalMilesPerDegree : kNauticalMilesPerRadian;
}

double conversionFactor(ConversionRow row, int64_t item) {
    if (item == 2) return row == ConversionRow::Distance ? kMetresPerDegree : kDegreesPerMetre;
    if (item == 3) return row == ConversionRow::Distance ? kNauticalMilesPerDegree : tess::kDegreesPerRadian;
    return 1.0;
}

}  // namespace brackwell
