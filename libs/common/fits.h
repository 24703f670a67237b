#pragma once
// The 3x3 linear solver and the three fits of y on x that the statistics
// windows and the chart window's regressions share: the least-squares line,
// the least-squares parabola and the line of least orthogonal distance.
//
//   tess::FitSums sums;
//   for (...) sums.add(x, y);
//   tess::LineFit line = tess::fitLine(meanX, meanY, sxx, sxy);   // centred sums
//   std::optional<tess::Parabola> p = tess::fitParabola(sums);
//   std::optional<tess::OrthogonalLine> o = tess::fitOrthogonalLine(sums);
//
// All sums are plain doubles added in row order, so every caller that adds
// the same points in the same order gets the same figures.
#include <array>
#include <cstdint>
#include <optional>

#include "libs/common/tess_export.h"

namespace tess {

// Row by row: element (i, j) at 3i + j.
using Matrix3 = std::array<double, 9>;
using Vector3 = std::array<double, 3>;

// The inverse by Gauss-Jordan elimination with partial pivoting: in each
// column the first row whose absolute value is strictly the largest is the
// pivot, and its rows are divided by that value as found. *a is the working
// storage and holds nothing useful afterwards. A singular matrix is not
// detected: it gives infinite or undefined elements.
TESS_EXPORT Matrix3 Invert3x3(Matrix3* a);
// y_i = m(i,0) v_0 + m(i,1) v_1 + m(i,2) v_2, summed in that order.
TESS_EXPORT Vector3 MatVec3(const Matrix3* m, const Vector3* v);
// c with a c = r, as MatVec3(Invert3x3(copy of a), r).
TESS_EXPORT Vector3 Solve3x3(const Matrix3& a, const Vector3& r);

// The sums the parabola and the orthogonal line are fitted from.
struct FitSums {
    int64_t n = 0;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    double sx3 = 0, sx4 = 0, sxxy = 0;
    // Distinct x seen, counted up to 3: a parabola needs three of them.
    int distinctX = 0;

    void add(double x, double y) {
        ++n;
        const double x2 = x * x;
        sx += x;
        sy += y;
        sxx += x2;
        syy += y * y;
        sxy += x * y;
        sx3 += x2 * x;
        sx4 += x2 * x2;
        sxxy += x2 * y;
        if (distinctX == 0 || (distinctX < 3 && x != m_firstX && (distinctX == 1 || x != m_secondX))) {
            (distinctX == 0 ? m_firstX : m_secondX) = x;
            ++distinctX;
        }
    }

private:
    double m_firstX = 0, m_secondX = 0;
};

// y = slope x + intercept.
struct LineFit {
    double slope = 0;
    double intercept = 0;
};
// From the means and the centred sums Sxx = Σ(x - mean x)², Sxy = Σ(x -
// mean x)(y - mean y): slope = Sxy / (Sxx + 1e-20), so points that all share
// one x give a level line instead of a division by zero.
TESS_EXPORT LineFit fitLine(double meanX, double meanY, double sxx, double sxy);

// y = a x² + b x + c.
struct Parabola {
    double a = 0, b = 0, c = 0;
};
// The normal equations (Σx⁴ Σx³ Σx² | Σx²y), (Σx³ Σx² Σx | Σxy),
// (Σx² Σx n | Σy) solved with Solve3x3. Empty when fewer than three distinct
// x were added: the system is then singular and its solution meaningless.
TESS_EXPORT std::optional<Parabola> fitParabola(const FitSums& sums);

// a x + b y + c = 0 with (a, b) a unit normal: the line through the centroid
// along the principal direction, θ = ½ atan2(2(nΣxy - ΣxΣy), nΣx² - nΣy² -
// (Σx)² + (Σy)²), a = sin θ, b = -cos θ, c = (cos θ Σy - sin θ Σx) / n.
struct OrthogonalLine {
    double a = 0, b = 0, c = 0;
};
// Empty without points.
TESS_EXPORT std::optional<OrthogonalLine> fitOrthogonalLine(const FitSums& sums);

// The smallest and largest residual and the sum of their squares.
struct Residuals {
    explicit Residuals(double start = 1e308) : minimum(start), maximum(-start) {}
    void add(double r) {
        if (r < minimum) minimum = r;
        if (r > maximum) maximum = r;
        sumSquares += r * r;
    }
    double minimum;
    double maximum;
    double sumSquares = 0;
};

}  // namespace tess
