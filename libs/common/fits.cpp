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
    return f;
}

std::optional<Parabola> fitParabola(const FitSums& s) {
    if (s.distinctX < 3) return std::nullopt;
    const double n = static_cast<double>(s.n);
    const Matrix3 m = {s.sx4, s.sx3, s.sxx, s.sx3, s.sxx, s.sx, s.sxx, s.sx, n};
    const Vector3 c = Solve3x3(m, {s.sxxy, s.sxy, s.sy});
    return Parabola{c[0], c[1], c[2]};
}

std::optional<OrthogonalLine> fitOrthogonalLine(const FitSums& s) {
    if (s.n == 0) return std::nullopt;
    const double n = static_cast<double>(s.n);
    const double theta =
        0.5 * std::atan2(2 * (n * s.sxy - s.sx * s.sy), n * s.sxx - n * s.syy - s.sx * s.sx + s.sy * s.sy);
    OrthogonalLine line;
    line.a = std::sin(theta);
    line.b = -std::cos(theta);
    line.c = (std::cos(theta) * s.sy - std::sin(theta) * s.sx) / n;
    return line;
}

}  // namespace tess
