#pragma once
// The WGS84 ellipsoid as the survey tools take it: its axis and eccentricity,
// normal gravity on it, and the meridian arc from the equator as a series in
// the sines of even multiples of the latitude, with its inverse (the
// footpoint latitude of an arc). The series work on real latitudes and, for
// the Gauss projection, on complex ones.
//
//   const tess::MeridianArc arc(10);                 // terms up to e^10
//   double x = arc.length(30.0 * tess::kRadiansPerDegree);   // metres
//   double phi = arc.latitude(x);                    // radians
#include <cmath>
#include <complex>

namespace tess {

inline constexpr double kWgs84SemiMajorAxis = 6378137.0;       // a, metres
inline constexpr double kWgs84Eccentricity = 0.081819190842622;  // e, the first eccentricity

// Normal gravity at a latitude (radians) in mGal, by Somigliana's closed
// formula: 978032.53359 (1 + k sin^2) / sqrt(1 - e^2 sin^2).
inline double normalGravityMgal(double latitude) {
    constexpr double kEquatorGravity = 978032.53359;  // mGal
    constexpr double kSomiglianaK = 0.00193185265241;
    const double s = std::sin(latitude);
    return kEquatorGravity * (1.0 + kSomiglianaK * s * s) /
           std::sqrt(1.0 - kWgs84Eccentricity * kWgs84Eccentricity * s * s);
}

// length(phi) = a (1 - e^2) (c0 phi + c1 sin 2phi + c2 sin 4phi + ... + c5 sin 10phi);
// latitude(x) = f + p1 sin 2f + ... + p5 sin 10f with f = x / (a (1 - e^2) c0).
// The coefficients are the usual expansions in e^2 (c0 = 1 + 3/4 e^2 + ...,
// p1 = 3/8 e^2 + 3/16 e^4 + ...), cut after the term of e^order.
class MeridianArc {
public:
    // order: the highest power of e kept, 8 or 10.
    explicit MeridianArc(int order) {
        const double e2 = std::pow(kWgs84Eccentricity, 2), e4 = std::pow(kWgs84Eccentricity, 4),
                     e6 = std::pow(kWgs84Eccentricity, 6), e8 = std::pow(kWgs84Eccentricity, 8),
                     e10 = order >= 10 ? std::pow(kWgs84Eccentricity, 10) : 0.0;
        m_scale = kWgs84SemiMajorAxis * (1.0 - e2);
        m_c[0] = 1 + 3.0 / 4 * e2 + 45.0 / 64 * e4 + 175.0 / 256 * e6 + 11025.0 / 16384 * e8 + 43659.0 / 65536 * e10;
        m_c[1] = -(3.0 / 8 * e2 + 15.0 / 32 * e4 + 525.0 / 1024 * e6 + 2205.0 / 4096 * e8 + 72765.0 / 131072 * e10);
        m_c[2] = 15.0 / 256 * e4 + 105.0 / 1024 * e6 + 2205.0 / 16384 * e8 + 10395.0 / 65536 * e10;
        m_c[3] = -(35.0 / 3072 * e6 + 105.0 / 4096 * e8 + 10395.0 / 262144 * e10);
        m_c[4] = 315.0 / 131072 * e8 + 3465.0 / 524288 * e10;
        m_c[5] = -(693.0 / 1310720 * e10);
        m_p[1] = 3.0 / 8 * e2 + 3.0 / 16 * e4 + 213.0 / 2048 * e6 + 255.0 / 4096 * e8 + 20861.0 / 524288 * e10;
        m_p[2] = 21.0 / 256 * e4 + 21.0 / 256 * e6 + 533.0 / 8192 * e8 + 197.0 / 4096 * e10;
        m_p[3] = 151.0 / 6144 * e6 + 151.0 / 4096 * e8 + 5019.0 / 131072 * e10;
        m_p[4] = 1097.0 / 131072 * e8 + 1097.0 / 65536 * e10;
        m_p[5] = 8011.0 / 2621440 * e10;
    }

    // T is double or std::complex<double>.
    template <typename T>
    T length(const T& latitude) const {
        T sum = m_c[0] * latitude;
        for (int k = 1; k <= 5; ++k) sum += m_c[k] * std::sin(2.0 * k * latitude);
        return m_scale * sum;
    }

    template <typename T>
    T latitude(const T& length) const {
        const T f = length / (m_scale * m_c[0]);
        T phi = f;
        for (int k = 1; k <= 5; ++k) phi += m_p[k] * std::sin(2.0 * k * f);
        return phi;
    }

private:
    double m_scale = 0.0;
    double m_c[6] = {};
    double m_p[6] = {};
};

}  // namespace tess
