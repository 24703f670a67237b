// The ellipsoid calculator's geodesy against GeographicLib (Python
// geographiclib, Geodesic.WGS84 Inverse and Direct), computed once.
#include "plugins/query/earth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace parlock;

// Azimuths compared across 0/360.
double azimuthGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

// Each pair is checked in both directions against the reference, not against the other function's
// output, so an error the two share cannot cancel out. 1e-6 degrees is about 0.11 m on the ground,
// so the way back is held less tightly than the 1 mm asked of the arc.
TEST(EarthTest, MeridianArcAndBack) {
    const std::pair<double, double> cases[] = {
        {10, 1105854.8332}, {30, 3320113.3979}, {45, 4984944.3780}, {60, 6654072.8195}, {89, 9890271.8644},
    };
    for (const auto& [lat, arc] : cases) {
        EXPECT_NEAR(meridianArcLength(lat), arc, 0.001) << lat;
        EXPECT_NEAR(latitudeFromArc(arc), lat, 1e-6) << lat;
    }
}

TEST(EarthTest, InverseProblemInEveryDirection) {
    struct Case {
        const char* what;
        double lat1, lon1, lat2, lon2;
        double distance, tolerance;  // metres
        double azimuth1, azimuth2;   // degrees; azimuth2 back towards point 1
    };
    // Over the pole both ends see the other due north, so both azimuths are 0; along a meridian
    // that stays short of it the way back is 180.
    const Case cases[] = {
        {"south-west", 39, 116, 38, 115, 141178.0596, 0.001, 218.4739543, 37.851406},
        {"farther south-west", 39, 116, 36, 113, 425657.4629, 0.02, 219.468061, 37.640885},
        // asin of the latitudes put both ends at one arc here and gave 0 m.
        {"over the line's vertex", 45, 0, 45, 4, 315355.3094, 0.002, 88.585498, 271.414502},
        {"along the equator", 0, 0, 0, 1, 111319.4908, 0.001, 90, 270},
        {"just off the equator", 0.1, 0, 0.1, 4, 445277.2892, 0.002, 89.996508, 270.003492},
        {"over the pole", 80, 0, 80, 180, 2233651.7148, 0.001, 0, 0},
        {"due north", 30, 0, 31, 0, 110860.9256, 0.001, 0, 180},
        {"south-east in the south", -20, 10, -21, 13, 331934.9842, 0.005, 110.003733, 288.952859},
        {"north-west", 59, 25, 60, 20, 304228.7300, 0.002, 293.615358, 109.306342},
        {"the same point", 30, 120, 30, 120, 0.0, 0.0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeodeticLine line = geodeticInverse(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_NEAR(line.distance, c.distance, c.tolerance);
        // A negative azimuth marks the case that has no direction. Its tolerance is 0 as well, so
        // the distance must be exactly 0.
        if (c.azimuth1 < 0) continue;
        EXPECT_LT(azimuthGap(line.azimuth1, c.azimuth1), 0.0005);
        EXPECT_LT(azimuthGap(line.azimuth2, c.azimuth2), 1e-6);
        // azimuthGap takes 360 or -0.0001 for a near match of 0, so the range from 0 up to but not
        // including 360 needs its own check.
        EXPECT_GE(line.azimuth1, 0.0);
        EXPECT_LT(line.azimuth1, 360.0);
    }
}

TEST(EarthTest, DirectProblemAndTheWayBack) {
    struct Case {
        const char* what;
        double lat1, lon1, azimuth1, distance;
        double lat2, lon2, azimuth2;
    };
    const Case cases[] = {
        {"north-east", 30, 120, 45, 100000, 30.635784, 120.737595, 225.372345},
        {"along the equator", 0, 0, 90, 100000, 0.0, 0.898315, 270},
        {"over the pole", 80, 0, 0, 3000000, 73.135041, 180.0, 0},
        {"south-south-west in the south", -30, -60, 200, 500000, -34.224076, -61.854370, 20.986474},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeodeticLine line = geodeticDirect(c.lat1, c.lon1, c.azimuth1, c.distance);
        EXPECT_NEAR(line.latitude2, c.lat2, 1e-6);
        EXPECT_NEAR(line.longitude2, c.lon2, 1e-6);
        EXPECT_LT(azimuthGap(line.azimuth2, c.azimuth2), 1e-6);
    }
    // The inverse's azimuth and distance lead back to the second point.
    const GeodeticLine there = geodeticInverse(39, 116, 38, 115);
    // The round trip asks more of azimuth1 than the 0.0005 degrees allowed above: over 141 km that
    // much would move the end by about 1.2 m, while 1e-6 degrees is about 0.1 m.
    const GeodeticLine back = geodeticDirect(39, 116, there.azimuth1, there.distance);
    EXPECT_NEAR(back.latitude2, 38, 1e-6);
    EXPECT_NEAR(back.longitude2, 115, 1e-6);
    // Due north: azimuth 0 out, 180 back.
    const GeodeticLine north = geodeticDirect(30, 0, 0, 100000);
    // Compared exactly: a longitude of 360 or 1e-15 fails, and so does an azimuth of -180.
    EXPECT_EQ(north.longitude2, 0.0);
    EXPECT_EQ(north.azimuth2, 180.0);
}

// The arguments run longitude, latitude, unlike those of geodeticInverse. At latitude 60 a degree
// of longitude is 60 * cos 60 = 30 minutes. The last case gives 60 * sqrt(3^2 + 4^2) = 300 because
// the longitudes are scaled at the first point's latitude, 0; the cosine of 4 degrees would give
// less.
TEST(EarthTest, PositionDifferenceInArcMinutes) {
    EXPECT_DOUBLE_EQ(positionDifference(0, 0, 0, 1), 60.0);
    EXPECT_NEAR(positionDifference(0, 60, 1, 60), 30.0, 1e-12);
    EXPECT_NEAR(positionDifference(0, 0, 3, 4), 300.0, 1e-12);
}

}  // namespace
