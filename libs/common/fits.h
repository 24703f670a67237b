#pragma once
// The 3x3 linear solver and the three fits of y on x that the statistics
// windows and the chart window's regressions share: the least-squares line,
// the least-squares parabola and the line of least orthogonal distance.
//
//   tess::FitSums sums;                       // or sums(meanX, meanY) after a first pass
//   for (...) sums.add(x, y);
//   tess::LineFit line = tess::fitLine(sums);
//   std::optional<tess::Parabola> p = tess::fitParabola(sums);
//   std::optional<tess::OrthogonalLine> o = tess::fitOrthogonalLine(sums);
//
// The sums are kept about a centre, the first point unless the caller knows
// the means: raw sums of x², x³, x⁴ of survey values (UTC seconds,
// projected metres, degrees near 120) are so large that the spread of the
// points drowns in their rounding, and the fits came out far off. Every fit
// works on the sums about the means, taken from the centred ones when it is
// made, and turns its coefficients back to x and y. All sums are plain
// doubles added in row order, so every caller that adds the same points in
// the same order gets the same figures.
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

// The sums about the means the fits are made from: Sxx = Σ(x - mean x)²,
// Sxy = Σ(x - mean x)(y - mean y), Sx3 = Σ(x - mean x)³ and so on.
struct CentredSums {
    int64_t n = 0;
    double meanX = 0, meanY = 0;
    double xx = 0, yy = 0, xy = 0;
    double x3 = 0, x4 = 0, xxy = 0;
};

// The sums the fits are made from, over u = x - centre x, v = y - centre y.
class FitSums {
public:
    // The first point added is the centre.
    FitSums() = default;
    // A centre known beforehand, best the means of the points.
    FitSums(double centreX, double centreY) : m_cx(centreX), m_cy(centreY), m_centreSet(true) {}

    void add(double x, double y) {
        if (!m_centreSet) {
            m_cx = x;
            m_cy = y;
            m_centreSet = true;
        }
        ++n;
        const double u = x - m_cx, v = y - m_cy;
        const double u2 = u * u;
        m_su += u;
        m_sv += v;
        m_suu += u2;
        m_svv += v * v;
        m_suv += u * v;
        m_su3 += u2 * u;
        m_su4 += u2 * u2;
        m_suuv += u2 * v;
        if (distinctX == 0 || (distinctX < 3 && x != m_firstX && (distinctX == 1 || x != m_secondX))) {
            (distinctX == 0 ? m_firstX : m_secondX) = x;
            ++distinctX;
        }
    }

    // The sums moved to the means; zeros without points.
    TESS_EXPORT CentredSums centred() const;

    int64_t n = 0;
    // Distinct x seen, counted up to 3: a parabola needs three of them.
    int distinctX = 0;

private:
    double m_cx = 0, m_cy = 0;
    bool m_centreSet = false;
    double m_su = 0, m_sv = 0, m_suu = 0, m_svv = 0, m_suv = 0;
    double m_su3 = 0, m_su4 = 0, m_suuv = 0;
    double m_firstX = 0, m_secondX = 0;
};

// y = slope x + intercept, the same line as y0 + slope (x - x0) through the
// means, which at() takes (see Parabola).
struct LineFit {
    double slope = 0;
    double intercept = 0;
    double x0 = 0, y0 = 0;
    double at(double x) const { return y0 + slope * (x - x0); }
};
// From the means and the centred sums Sxx = Σ(x - mean x)², Sxy = Σ(x -
// mean x)(y - mean y): slope = Sxy / (Sxx + 1e-20), so points that all share
// one x give a level line instead of a division by zero.
TESS_EXPORT LineFit fitLine(double meanX, double meanY, double sxx, double sxy);
// The same from the sums; points that all share one x give the level line
// through the mean y.
TESS_EXPORT LineFit fitLine(const FitSums& sums);

// y = a x² + b x + c, with the same curve about the mean x: y = y0 + d (b0 +
// a d), d = x - x0. at() takes that form: far from zero a x² + b x + c is
// the difference of huge terms, and its rounding would show as residuals.
struct Parabola {
    double a = 0, b = 0, c = 0;
    double x0 = 0, y0 = 0, b0 = 0;
    double at(double x) const {
        const double d = x - x0;
        return y0 + d * (b0 + a * d);
    }
};
// The normal equations (Σx⁴ Σx³ Σx² | Σx²y), (Σx³ Σx² Σx | Σxy),
// (Σx² Σx n | Σy), written in x - mean x scaled to a spread near 1 and y -
// mean y, solved with Solve3x3. Empty when fewer than three distinct x were
// added: the system is then singular and its solution meaningless.
TESS_EXPORT std::optional<Parabola> fitParabola(const FitSums& sums);
// The parabola, or where fewer than three distinct x leave it undetermined
// the curve of least squares of the lowest degree: the line (a = 0) through
// two distinct x, the level line through the mean y over one. Zeros without
// points.
TESS_EXPORT Parabola fitParabolaOrLower(const FitSums& sums);

// a x + b y + c = 0 with (a, b) a unit normal: the line through the centroid
// along the principal direction, θ = ½ atan2(2(nΣxy - ΣxΣy), nΣx² - nΣy² -
// (Σx)² + (Σy)²), a = sin θ, b = -cos θ, c = (cos θ Σy - sin θ Σx) / n, the
// sums taken about the centroid (where nΣxy - ΣxΣy is nSxy and so on).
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
