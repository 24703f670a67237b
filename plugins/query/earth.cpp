#include "plugins/query/earth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "libs/common/ellipsoid.h"
#include "libs/common/sexagesimal.h"

namespace parlock {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kA = tess::kWgs84SemiMajorAxis;
constexpr double kE2 = tess::kWgs84Eccentricity * tess::kWgs84Eccentricity;
constexpr double kEp2 = kE2 / (1.0 - kE2);  // e'^2, the second eccentricity squared
constexpr double kB = 6356752.3142;          // semi-minor axis of the geodetic series

const tess::MeridianArc& meridian() {
    static const tess::MeridianArc series(10);
    return series;
}

double radians(double degrees) { return degrees * tess::kRadiansPerDegree; }

// An azimuth in radians as degrees in [0, 360).
double azimuthDegrees(double radians) {
    double d = std::fmod(radians * tess::kDegreesPerRadian, 360.0);
    if (d < 0.0) d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

// tan u = sqrt(1 - e^2) tan phi, taken so that the poles need no tangent.
double reducedLatitude(double latitude) {
    return std::atan2(std::sqrt(1.0 - kE2) * std::sin(latitude), std::cos(latitude));
}

// The arc series of a geodesic whose azimuth where it crosses the equator
// northwards is A0: s(sigma) = b (A sigma + B2 sin 2sigma + B4 sin 4sigma + B6 sin 6sigma).
struct ArcSeries {
    explicit ArcSeries(double cosA0) : k2(kEp2 * cosA0 * cosA0) {
        const double k4 = k2 * k2, k6 = k4 * k2;
        a = 1.0 + k2 / 4 - 3 * k4 / 64 + 5 * k6 / 256;
        b2 = -k2 / 8 + k4 / 32 - 15 * k6 / 1024;
        b4 = -k4 / 256 + 3 * k6 / 1024;
        b6 = -k6 / 3072;
    }
    double length(double sigma) const {
        return kB * (a * sigma + b2 * std::sin(2 * sigma) + b4 * std::sin(4 * sigma) + b6 * std::sin(6 * sigma));
    }
    double k2, a, b2, b4, b6;
};

// A geodesic through a point of reduced latitude u with azimuth az, on the
// auxiliary sphere: sin A0 = cos u sin az, and the arc sigma from the
// northward equator crossing to the point, in the quadrant of the direction
// (tan sigma = tan u / cos az, so sin u = cos A0 sin sigma).
struct Crossing {
    Crossing(double u, double az)
        : sinA0(std::cos(u) * std::sin(az)),
          cosA0(std::sqrt(std::max(0.0, 1.0 - sinA0 * sinA0))),
          sigma(std::atan2(std::sin(u), std::cos(u) * std::cos(az))) {}
    double sinA0, cosA0, sigma;
};

// How far the longitude falls behind the spherical longitude between the
// arcs sigma1 and sigma2: e^2 sin A0 (alpha dsigma + beta2 dsin 2sigma + beta4 dsin 4sigma).
double longitudeShortfall(const ArcSeries& s, double sinA0, double sigma1, double sigma2) {
    const double k2 = s.k2, k4 = k2 * k2;
    const double alpha = 0.5 + kEp2 / 8 - kEp2 * kEp2 / 16 - k2 / 16 + 3 * k4 / 128;
    const double beta2 = k2 / 32 - k4 / 64;
    const double beta4 = k4 / 512;
    return kE2 * sinA0 *
           (alpha * (sigma2 - sigma1) + beta2 * (std::sin(2 * sigma2) - std::sin(2 * sigma1)) +
            beta4 * (std::sin(4 * sigma2) - std::sin(4 * sigma1)));
}

// The azimuth at the arc sigma2 back along the line: the forward azimuth
// (tan = tan A0 / cos sigma2) turned by 180 degrees.
double backAzimuth(double sinA0, double cosA0, double sigma2) {
    return azimuthDegrees(std::atan2(sinA0, cosA0 * std::cos(sigma2)) + kPi);
}

// The arc between two points of the auxiliary sphere omega apart in
// spherical longitude; good in every direction, along the equator and over
// the poles alike.
double sphericalArc(double u1, double u2, double omega) {
    const double y = std::hypot(std::cos(u2) * std::sin(omega),
                                std::cos(u1) * std::sin(u2) - std::sin(u1) * std::cos(u2) * std::cos(omega));
    const double x = std::sin(u1) * std::sin(u2) + std::cos(u1) * std::cos(u2) * std::cos(omega);
    return std::atan2(y, x);
}

}  // namespace

double meridianArcLength(double latitude) { return meridian().length(radians(latitude)); }

double latitudeFromArc(double length) { return meridian().latitude(length) * tess::kDegreesPerRadian; }

GeodeticLine geodeticDirect(double latitude1, double longitude1, double azimuth1, double distance) {
    GeodeticLine line{latitude1, longitude1, azimuth1, distance};
    const Crossing c(reducedLatitude(radians(latitude1)), radians(azimuth1));
    const ArcSeries s(c.cosA0);
    const double k2 = s.k2, k4 = k2 * k2, k6 = k4 * k2;
    const double e = (s.length(c.sigma) + distance) / (kB * s.a);
    const double sigma2 = e + (k2 / 8 - k4 / 16 + 71 * k6 / 2048) * std::sin(2 * e) +
                          (5 * k4 / 256 - 5 * k6 / 256) * std::sin(4 * e) + (29 * k6 / 6144) * std::sin(6 * e);
    const double sinU2 = c.cosA0 * std::sin(sigma2);
    const double cosU2 = std::hypot(c.sinA0, c.cosA0 * std::cos(sigma2));
    line.latitude2 = std::atan2(sinU2, std::sqrt(1.0 - kE2) * cosU2) * tess::kDegreesPerRadian;
    // The spherical longitude swept from point 1 (tan omega = sin A0 tan sigma),
    // as one angle so that a line over a pole turns by half a circle.
    const double omega = std::atan2(c.sinA0 * std::sin(sigma2 - c.sigma),
                                    std::cos(c.sigma) * std::cos(sigma2) +
                                        c.sinA0 * c.sinA0 * std::sin(c.sigma) * std::sin(sigma2));
    line.longitude2 =
        longitude1 + (omega - longitudeShortfall(s, c.sinA0, c.sigma, sigma2)) * tess::kDegreesPerRadian;
    line.azimuth2 = backAzimuth(c.sinA0, c.cosA0, sigma2);
    return line;
}

GeodeticLine geodeticInverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    GeodeticLine line{latitude1, longitude1, 0.0, 0.0, latitude2, longitude2};
    const double phi1 = radians(latitude1), phi2 = radians(latitude2);
    const double dLambda = radians(longitude2 - longitude1);
    const double n1 = kA / std::sqrt(1.0 - kE2 * std::sin(phi1) * std::sin(phi1));
    const double n2 = kA / std::sqrt(1.0 - kE2 * std::sin(phi2) * std::sin(phi2));
    // The normal section's azimuth from point 1, in its own quadrant.
    const double normal = std::atan2(
        n2 * std::cos(phi2) * std::sin(dLambda),
        std::cos(phi1) * (kE2 * n1 * std::sin(phi1) + (1.0 - kE2) * n2 * std::sin(phi2)) -
            std::sin(phi1) * n2 * std::cos(phi2) * std::cos(dLambda));
    const double u1 = reducedLatitude(phi1), u2 = reducedLatitude(phi2);

    // The arcs of both points on the geodesic leaving point 1 at az. The
    // second point's arc comes from its longitude on the auxiliary sphere:
    // its latitude alone gives none along the equator and only a poorly
    // conditioned one near the line's vertex. The spherical longitude is the
    // longitude plus the shortfall, which itself depends on the arc; three
    // fixed steps settle it far below a millimetre.
    struct Arcs {
        Crossing c;
        double sigma2;
    };
    auto arcs = [&](double az) {
        const Crossing c(u1, az);
        const ArcSeries s(c.cosA0);
        double omega = dLambda;
        for (int step = 0; step < 3; ++step) {
            const double sigma2 = c.sigma + sphericalArc(u1, u2, omega);
            omega = dLambda + longitudeShortfall(s, c.sinA0, c.sigma, sigma2);
        }
        return Arcs{c, c.sigma + sphericalArc(u1, u2, omega)};
    };

    const Arcs first = arcs(normal);
    const double dSigma = first.sigma2 - first.c.sigma;
    // From the normal section to the geodesic at point 1; cos^2 phi1 tan phi1
    // is written cos phi1 sin phi1, so a point at a pole divides by nothing.
    const double az1 = normal - kEp2 / 6 * std::cos(phi1) * std::sin(normal) *
                                    (std::cos(phi1) * std::cos(normal) - dSigma / 4 * std::sin(phi1)) * dSigma *
                                    dSigma;
    const Arcs geodesic = arcs(az1);
    const ArcSeries s(geodesic.c.cosA0);
    line.azimuth1 = azimuthDegrees(az1);
    line.distance = s.length(geodesic.sigma2) - s.length(geodesic.c.sigma);
    line.azimuth2 = backAzimuth(geodesic.c.sinA0, geodesic.c.cosA0, geodesic.sigma2);
    return line;
}

double positionDifference(double longitude1, double latitude1, double longitude2, double latitude2) {
    const double east = (longitude2 - longitude1) * std::cos(radians(latitude1));
    const double north = latitude2 - latitude1;
    return 60.0 * std::sqrt(east * east + north * north);
}

}  // namespace parlock
