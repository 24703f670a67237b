#include "libs/common/ellipsoid.h"

#include <gtest/gtest.h>

#include <complex>

#include "libs/common/sexagesimal.h"

namespace {

TEST(EllipsoidTest, MeridianArcsAgainstGeographicLibAndBack) {
    // GeographicLib: Geodesic.WGS84.Inverse(0, 0, lat, 0)['s12'].
    struct Case {
        double latitude;
        double arc;
    };
    const Case cases[] = {
        {10, 1105854.8332}, {30, 3320113.3979}, {45, 4984944.3780}, {60, 6654072.8195}, {89, 9890271.8644},
    };
    const tess::MeridianArc tenth(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        const double phi = c.latitude * tess::kRadiansPerDegree;
        EXPECT_NEAR(tenth.length(phi), c.arc, 0.001);
        EXPECT_NEAR(tenth.latitude(c.arc) * tess::kDegreesPerRadian, c.latitude, 1e-6);
        EXPECT_NEAR(tenth.length(-phi), -c.arc, 0.001);
    }
    // Cut after e^8 the arc is still within a few millimetres.
    const tess::MeridianArc eighth(8);
    EXPECT_NEAR(eighth.length(30 * tess::kRadiansPerDegree), 3320113.3979, 0.005);
    // A real latitude taken as a complex one gives the same arc and no imaginary part.
    const std::complex<double> z = eighth.length(std::complex<double>(0.5, 0.0));
    EXPECT_DOUBLE_EQ(z.real(), eighth.length(0.5));
    EXPECT_EQ(z.imag(), 0.0);
}

TEST(EllipsoidTest, NormalGravityGrowsFromTheEquatorToThePole) {
    // Somigliana's formula with the WGS84 constants, evaluated in Python.
    struct Case {
        double latitude;
        double mgal;
    };
    const Case cases[] = {{0, 978032.534}, {30, 979324.727}, {45, 980619.777}, {60, 981917.695}, {90, 983218.494}};
    for (const Case& c : cases) {
        EXPECT_NEAR(tess::normalGravityMgal(c.latitude * tess::kRadiansPerDegree), c.mgal, 0.0005) << c.latitude;
        EXPECT_NEAR(tess::normalGravityMgal(-c.latitude * tess::kRadiansPerDegree), c.mgal, 0.0005) << c.latitude;
    }
}

}  // namespace
