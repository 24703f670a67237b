#pragma once
// 正交变换: plane coordinates turned by an azimuth from a third column, and
// a three-component vector turned by three angles, each set of values taken
// from columns or typed as constants.
#include <array>

#include "plugins/convert/conversion.h"

namespace varnesk {

inline constexpr char kNormalizeSuffix[] = "_Normalize";
inline constexpr char kOrthogoSuffix[] = "_Orthogo";

struct NormalizeParams {
    int eastColumn = 0;     // 序列E(X)
    int northColumn = 0;    // 序列N(Y)
    int azimuthColumn = 0;  // 方位K
    bool degrees = false;   // 度(o)->弧度(rad)
    bool inverse = false;   // 逆变换(XY->EN)
};

struct OrthogoParams {
    std::array<int, 3> angleColumns{};        // Ax Ay Az
    std::array<double, 3> angleConstants{};
    bool constantAngles = false;              // 取常值 of the angles
    std::array<int, 3> vectorColumns{};       // Vx Vy Vz
    std::array<double, 3> vectorConstants{};
    bool constantVector = false;              // 取常值 of the vector
    bool degrees = false;                     // the angles are in degrees
    bool inverse = false;                     // 逆变换(XYZ->ENR)
};

using Matrix3 = std::array<std::array<double, 3>, 3>;

// M = Ry(b) Rx(a) Rz(c) of the angles a (Ax), b (Ay), c (Az) in radians: the
// vector's components in a frame turned by c about z, then a about the new
// x, then b about the new y.
Matrix3 orthogoMatrix(double a, double b, double c);

Conversion normalize(const NormalizeParams& params);
Conversion orthogo(const OrthogoParams& params);

}  // namespace varnesk
