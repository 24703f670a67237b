#pragma once
// 大地椭球: on the WGS84 ellipsoid, the meridian arc of a latitude and back,
// the direct and the inverse geodetic problem (Bessel's method on the
// auxiliary sphere, series in k^2 = e'^2 cos^2 A0), and the plain position
// difference of two points. Angles in and out are degrees; azimuths are
// clockwise from north in [0, 360).
namespace parlock {

// Metres from the equator along the meridian; and the latitude of an arc.
double meridianArcLength(double latitude);
double latitudeFromArc(double length);

struct GeodeticLine {
    double latitude1 = 0.0, longitude1 = 0.0;
    double azimuth1 = 0.0;   // at point 1 towards point 2
    double distance = 0.0;   // metres
    double latitude2 = 0.0, longitude2 = 0.0;
    double azimuth2 = 0.0;   // at point 2 back towards point 1
};

// From point 1, azimuth1 and distance: point 2 and azimuth2.
GeodeticLine geodeticDirect(double latitude1, double longitude1, double azimuth1, double distance);
// From the two points: azimuth1, distance and azimuth2.
GeodeticLine geodeticInverse(double latitude1, double longitude1, double latitude2, double longitude2);

// Arc minutes between two points: 60 sqrt((dLon cos lat1)^2 + dLat^2).
double positionDifference(double longitude1, double latitude1, double longitude2, double latitude2);

}  // namespace parlock
