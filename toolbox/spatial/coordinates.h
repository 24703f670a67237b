#pragma once
// Coordinate modes of the spatial operations. Spherical coordinates keep x
// (longitude) and y (latitude) in one angle unit; a difference in x shrinks
// by the cosine of the latitude before distances are taken, so distances come
// out in the unit of y. Plane coordinates need no factor.
//
// The modes are an enum because the dialogs number them differently: the
// spatial operations' row "1 坐标参数 1:球面-度 2:球面-弧度 3:直角\n" (mapped by
// coordModeOfSpatialRow), while the near-straight stretches count 1 plane,
// 2 degrees, 3 radians; each operation maps its own row.
#include <cmath>
#include <cstdint>

namespace brackwell {

enum class CoordMode {
    SphereDegrees,  // x and y in degrees
    SphereRadians,  // x and y in radians
    Plane,          // no factor
};

inline constexpr double kRadiansPerDegree = 0.017453292519943295;

// The row "坐标参数 1:球面-度 2:球面-弧度 3:直角": 1 degrees, 2 radians, any
// other value plane (as the distance routines take it).
inline CoordMode coordModeOfSpatialRow(int64_t value) {
    if (value == 1) return CoordMode::SphereDegrees;
    if (value == 2) return CoordMode::SphereRadians;
    return CoordMode::Plane;
}

// What an x difference is multiplied by at latitude y.
inline double xScaleAt(CoordMode mode, double y) {
    switch (mode) {
    case CoordMode::SphereDegrees: return std::cos(y * kRadiansPerDegree);
    case CoordMode::SphereRadians: return std::cos(y);
    case CoordMode::Plane: break;
    }
    return 1.0;
}

}  // namespace brackwell
