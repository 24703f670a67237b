#include "libs/common/fits.h"

#include <cmath>
#include <utility>

namespace tess {

Matrix3 Invert3x3(Matrix3* a) {
    Matrix3& A = *a;
    Matrix3 I = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int k = 0; k < 3; ++k) {
        double pivot = 0;
        int p = 0;
        for (int i = k; i < 3; ++i) {
            if (std::fabs(A[3 * i + k]) > std::fabs(pivot)) {
                pivot = A[3 * i + k];
                p = i;
            }
        }
        if (p != k) {
            for (int j = 0; j < 3; ++j) std::swap(I[3 * p + j], I[3 * k + j]);
            for (int j = 0; j < 3; ++j) std::swap(A[3 * p + j], A[3 * k + j]);
        }
        // By the value found, not the one now in the row: the same thing
        // unless no pivot was found, and then the result is undefined anyway.
        for (int j = 0; j < 3; ++j) I[3 * k + j] /= pivot;
        for (int j = 0; j < 3; ++j) A[3 * k + j] /= pivot;
        for (int i = 0; i < 3; ++i) {
            if (i == k) continue;
            const double c = A[3 * i + k];
            for (int j = 0; j < 3; ++j) {
                I[3 * i + j] -= c * I[3 * k + j];
                A[3 * i + j] -= c * A[3 * k + j];
            }
        }
    }
    return I;
}

Vector3 MatVec3(const Matrix3* m, const Vector3* v) {
    const Matrix3& M = *m;
    const Vector3& V = *v;
    Vector3 y{};
    for (int i = 0; i < 3; ++i) {
        double sum = 0;
        for (int j = 0; j < 3; ++j) sum += M[3 * i + j] * V[j];
        y[i] = sum;
    }
    return y;
}

Vector3 Solve3x3(const Matrix3& a, const Vector3& r) {
    Matrix3 work = a;
    const Matrix3 inverse = Invert3x3(&work);
    return MatVec3(&inverse, &r);
}

LineFit fitLine(double meanX, double meanY, double sxx, double sxy) {
    LineFit f;
    f.slope = sxy / (sxx + 1e-20);
    f.intercept = meanY - meanX * f.slope;
    f.x0 = meanX;
    f.y0 = meanY;
    return f;
}

CentredSums FitSums::centred() const {
    CentredSums c;
    c.n = n;
    if (n == 0) return c;
    const double count = static_cast<double>(n);
    // The means of u and v: the centre is the first point or near the
    // means, so they are small beside the spread and moving the sums to
    // them loses next to nothing.
    const double mu = m_su / count, mv = m_sv / count;
    c.meanX = m_cx + mu;
    c.meanY = m_cy + mv;
    c.xx = m_suu - m_su * mu;
    c.yy = m_svv - m_sv * mv;
    c.xy = m_suv - m_su * mv;
    const double nmu2 = count * mu * mu;
    c.x3 = m_su3 - 3 * mu * m_suu + 2 * nmu2 * mu;
    c.x4 = m_su4 - 4 * mu * m_su3 + 6 * mu * mu * m_suu - 3 * nmu2 * mu * mu;
    c.xxy = m_suuv - mv * m_suu - 2 * mu * m_suv + 2 * nmu2 * mv;
    return c;
}

LineFit fitLine(const FitSums& sums) {
    const CentredSums c = sums.centred();
    if (sums.distinctX < 2) return LineFit{0, c.meanY, c.meanX, c.meanY};
    return fitLine(c.meanX, c.meanY, c.xx, c.xy);
}

std::optional<Parabola> fitParabola(const FitSums& sums) {
    if (sums.distinctX < 3) return std::nullopt;
    const CentredSums c = sums.centred();
    if (!(c.xx > 0)) return std::nullopt;
    const double n = static_cast<double>(c.n);
    // z = (x - mean x) / s with s a power of two near the spread: scaled
    // exactly, and the equations' elements all near n.
    const double s = std::ldexp(1.0, std::ilogb(std::sqrt(c.xx / n)));
    const double s2 = s * s;
    const double z2 = c.xx / s2, z3 = c.x3 / (s2 * s), z4 = c.x4 / (s2 * s2);
    // Σz and Σ(y - mean y) are 0.
    const Matrix3 m = {z4, z3, z2, z3, z2, 0, z2, 0, n};
    const Vector3 k = Solve3x3(m, {c.xxy / s2, c.xy / s, 0});
    if (!std::isfinite(k[0]) || !std::isfinite(k[1]) || !std::isfinite(k[2])) return std::nullopt;
    // y = mean y + k2 + k1 z + k0 z².
    Parabola p;
    p.x0 = c.meanX;
    p.y0 = c.meanY + k[2];
    p.b0 = k[1] / s;
    p.a = k[0] / s2;
    p.b = p.b0 - 2 * p.a * p.x0;
    p.c = p.y0 - p.b0 * p.x0 + p.a * p.x0 * p.x0;
    return p;
}

Parabola fitParabolaOrLower(const FitSums& sums) {
    if (std::optional<Parabola> p = fitParabola(sums)) return *p;
    const CentredSums c = sums.centred();
    const LineFit line = fitLine(sums);
    Parabola p;
    p.x0 = c.meanX;
    p.y0 = c.meanY;
    p.b0 = p.b = line.slope;
    p.c = line.intercept;
    return p;
}

std::optional<OrthogonalLine> fitOrthogonalLine(const FitSums& sums) {
    if (sums.n == 0) return std::nullopt;
    const CentredSums c = sums.centred();
    const double theta = 0.5 * std::atan2(2 * c.xy, c.xx - c.yy);
    OrthogonalLine line;
    line.a = std::sin(theta);
    line.b = -std::cos(theta);
    line.c = std::cos(theta) * c.meanY - std::sin(theta) * c.meanX;
    return line;
}

}  // namespace tess
