// CMatrix arithmetic, joins, element-wise functions and statistics.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "libs/matrix/matrix.h"
#include "libs/matrix/matrix_internal.h"

using namespace quadrel;

namespace {

// Computes new matrices from existing ones: arithmetic, joins, row and column removal,
// comparisons, element-wise functions, a matrix exponential and statistics. Operators that treat
// elements one by one pass a lambda to mapElements or zipElements, while joins, products and
// reductions walk the arrays themselves. That direct access counts from 0, so element (i, j) sits
// at i * columns + j, whereas operator() counts from 1. Functions that build a matrix check its
// shape before writing, because a result whose array could not be had comes back with other
// dimensions. No operand is modified, even by operators spelled like assignments.
template <typename F>
CMatrix mapElements(CMatrix const& m, F f) {
    CMatrix res(m.GetRow(), m.GetCol());
    if (!hasShape(res, rowsOf(m), colsOf(m))) return res;
    double const* a = elems(m);
    double* r = elems(res);
    for (u64 k = 0, n = countOf(m); k < n; ++k) r[k] = f(a[k]);
    return res;
}

// Pairs slot k of a with slot k of b. A size mismatch would read past b's
// array, so it gives the empty matrix instead.
template <typename F>
CMatrix zipElements(CMatrix const& a, CMatrix const& b, F f) {
    if (!hasShape(b, rowsOf(a), colsOf(a))) return CMatrix(0, 0);
    CMatrix res(a.GetRow(), a.GetCol());
    if (!hasShape(res, rowsOf(a), colsOf(a))) return res;
    double const* x = elems(a);
    double const* y = elems(b);
    double* r = elems(res);
    for (u64 k = 0, n = countOf(a); k < n; ++k) r[k] = f(x[k], y[k]);
    return res;
}

// Places a at the top left and b at the bottom right. The two other corners are not written here
// and rely on the new matrix starting as zeros. The sums are formed in 64 bits, so two large row
// or column counts cannot wrap before makeMatrix sees them.
CMatrix blockJoin(CMatrix const& a, CMatrix const& b) {
    u64 ra = rowsOf(a), ca = colsOf(a), rb = rowsOf(b), cb = colsOf(b);
    CMatrix res = makeMatrix(ra + rb, ca + cb);
    if (!hasShape(res, ra + rb, ca + cb)) return res;
    double* r = elems(res);
    u64 rc = ca + cb;
    for (u64 i = 0; i < ra; ++i) std::copy_n(elems(a) + i * ca, ca, r + i * rc);
    // With a 1 x 2 and b 2 x 1 the result is 3 x 3, and the two rows of b land at offsets (1 + 0)
    // * 3 + 2 = 5 and (1 + 1) * 3 + 2 = 8.
    for (u64 i = 0; i < rb; ++i) std::copy_n(elems(b) + i * cb, cb, r + (ra + i) * rc + ca);
    return res;
}

// Wraps a number so that % with a double can go through blockJoin: a 2 x 2 matrix % 5 becomes 3 x
// 3 with 5 at (3, 3).
CMatrix scalarMatrix(double d) {
    CMatrix m(1, 1);
    m(1, 1) = d;
    return m;
}

// Inside [-1, 1] the root is 1 up to rounding and x passes through. Beyond it the root is sqrt(2 *
// x * x - 1), which exceeds |x|, so the quotient stays within the domain: x = 2 gives 2 / sqrt(4 +
// 3), about 0.756.
double foldedArgument(double x) { return x / std::sqrt(x * x + std::fabs(1.0 - x * x)); }

}  // namespace

CMatrix CMatrix::operator!(void) const {
    CMatrix res(m_nCol, m_nRow);
    if (!hasShape(res, m_nCol, m_nRow)) return res;
    double const* a = elems(*this);
    double* r = elems(res);
    for (u64 i = 0; i < m_nRow; ++i)
        for (u64 j = 0; j < m_nCol; ++j) r[j * m_nRow + i] = a[i * m_nCol + j];
    return res;
}

// The adjugate of a 1 x 1 matrix is [1], the cofactor of an empty minor.
CMatrix CMatrix::operator&(void) const {
    CMatrix res(m_nRow, m_nCol);
    if (!hasShape(res, m_nRow, m_nCol)) return res;
    // Needed because DelRowCol returns a 1 x 1 matrix unchanged, so the loop below would take the
    // determinant of the element itself.
    if (m_nRow == 1 && m_nCol == 1) {
        res(1, 1) = 1.0;
        return res;
    }
    for (unsigned int i = 1; i <= m_nRow; ++i)
        for (unsigned int j = 1; j <= m_nCol; ++j) {
            double sign = (i + j) % 2 == 0 ? 1.0 : -1.0;
            // The indexes are swapped on purpose: entry (i, j) uses the minor without row j and
            // column i, which transposes the cofactors. For [1 2; 3 4], entry (1, 2) removes row 2
            // and column 1, leaving [2], and the sign makes it -2. Each entry costs a full
            // determinant.
            res(i, j) = sign * DelRowCol(j, i).det();
        }
    return res;
}

CMatrix CMatrix::operator-(void) const {
    return mapElements(*this, [](double x) { return -x; });
}

CMatrix CMatrix::operator+(double d) const {
    return mapElements(*this, [d](double x) { return x + d; });
}
CMatrix CMatrix::operator-(double d) const {
    return mapElements(*this, [d](double x) { return x - d; });
}
CMatrix CMatrix::operator*(double d) const {
    return mapElements(*this, [d](double x) { return d * x; });
}
CMatrix CMatrix::operator/(double d) const {
    return mapElements(*this, [d](double x) { return x / d; });
}
// Returns a new matrix despite its spelling. C++ still gives it the precedence of an assignment,
// below + and *, and groups it from the right, so it needs parentheses inside larger expressions.
CMatrix CMatrix::operator^=(double d) const {
    return mapElements(*this, [d](double x) { return std::pow(x, d); });
}
CMatrix CMatrix::operator%(double d) const { return blockJoin(*this, scalarMatrix(d)); }

CMatrix operator+(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return d + x; });
}
CMatrix operator-(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return -x + d; });
}
CMatrix operator*(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return d * x; });
}
// Multiplies by the inverse, unlike /= below, which divides d by each element. Negative powers in
// operator^ depend on this meaning.
CMatrix operator/(double d, CMatrix const& m) { return d * (~m); }
CMatrix operator/=(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return d / x; });
}
CMatrix operator^=(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return std::pow(d, x); });
}
CMatrix operator%(double d, CMatrix const& m) { return blockJoin(scalarMatrix(d), m); }

CMatrix CMatrix::operator+(CMatrix const& b) const {
    return zipElements(*this, b, [](double x, double y) { return x + y; });
}
CMatrix CMatrix::operator-(CMatrix const& b) const {
    return zipElements(*this, b, [](double x, double y) { return x - y; });
}

// Needs as many rows in b as there are columns here; the result has the rows of this matrix and
// the columns of b.
CMatrix CMatrix::operator*(CMatrix const& b) const {
    if (rowsOf(b) != m_nCol) return CMatrix(0, 0);
    u64 p = colsOf(b), n = m_nCol;
    CMatrix res(m_nRow, b.GetCol());
    if (!hasShape(res, m_nRow, p)) return res;
    double const* x = elems(*this);
    double const* y = elems(b);
    double* r = elems(res);
    // i-k-j order walks rows; each element still sums its terms from 0 in
    // the order k = 1 ... n.
    for (u64 i = 0; i < m_nRow; ++i) {
        double* ri = r + i * p;
        for (u64 k = 0; k < n; ++k) {
            double f = x[i * n + k];
            double const* yk = y + k * p;
            // Accumulates, so the result must start as zeros. A zero factor is not skipped, which
            // lets an infinity or NaN in b reach the result.
            for (u64 j = 0; j < p; ++j) ri[j] += f * yk[j];
        }
    }
    return res;
}

CMatrix CMatrix::operator/(CMatrix const& b) const {
    // The inverse needs a square b, so both dimensions are checked before any inversion work
    // starts.
    if (rowsOf(b) != m_nCol || colsOf(b) != m_nCol) return CMatrix(0, 0);
    return *this * (~b);
}

// Multiplies repeatedly, |n| - 1 times. Powers 0 and 1 are answered before the square check, so
// they also work on a rectangular matrix. In C++ ^ binds weaker than + and *, so a + b ^ 2 means
// (a + b) ^ 2.
CMatrix CMatrix::operator^(int n) const {
    if (n == 0) return Eyes(m_nRow, m_nCol);
    if (n == 1) return *this;
    if (m_nRow != m_nCol) return CMatrix(0, 0);
    // Widened before negating, because the lowest int has no positive counterpart in int.
    long long times = n > 0 ? n : -static_cast<long long>(n);
    // A negative power inverts once and then multiplies the inverse: n = -3 gives times = 3 and
    // two products.
    CMatrix base = n > 0 ? *this : 1.0 / *this;
    CMatrix res = base;
    for (long long k = 1; k < times; ++k) res = CMatrix(res * base);
    return res;
}

CMatrix CMatrix::operator*=(CMatrix const& b) const {
    return zipElements(*this, b, [](double x, double y) { return x * y; });
}
CMatrix CMatrix::operator/=(CMatrix const& b) const {
    return zipElements(*this, b, [](double x, double y) { return x / y; });
}
CMatrix CMatrix::operator^=(CMatrix const& b) const {
    return zipElements(*this, b, [](double x, double y) { return std::pow(x, y); });
}

CMatrix CMatrix::operator+=(CMatrix const& b) const {
    if (colsOf(b) != m_nCol) return CMatrix(0, 0);
    u64 rows = u64(m_nRow) + rowsOf(b);
    CMatrix res = makeMatrix(rows, m_nCol);
    if (!hasShape(res, rows, m_nCol)) return res;
    std::copy_n(elems(*this), countOf(*this), elems(res));
    // Rows are stored one after another, so stacking is plain appending: below a 2 x 3 matrix, b
    // starts at offset 6.
    std::copy_n(elems(b), countOf(b), elems(res) + countOf(*this));
    return res;
}

CMatrix CMatrix::operator%(CMatrix const& b) const { return blockJoin(*this, b); }

// Each result row takes a row of this matrix followed by the same row of b, so the copy must go
// row by row. The operator binds weaker than !=, so a joined operand in a comparison needs
// parentheses.
CMatrix CMatrix::operator|(CMatrix const& b) const {
    if (rowsOf(b) != m_nRow) return CMatrix(0, 0);
    u64 ca = m_nCol, cb = colsOf(b), cols = ca + cb;
    CMatrix res = makeMatrix(m_nRow, cols);
    if (!hasShape(res, m_nRow, cols)) return res;
    for (u64 i = 0; i < m_nRow; ++i) {
        std::copy_n(elems(*this) + i * ca, ca, elems(res) + i * cols);
        std::copy_n(elems(b) + i * cb, cb, elems(res) + i * cols + ca);
    }
    return res;
}

// The cast selects the const overload; without it this function would call itself endlessly.
bool CMatrix::operator!=(CMatrix const& b) { return static_cast<CMatrix const&>(*this) != b; }

// Fixed absolute tolerance; NaN never makes two matrices differ.
bool CMatrix::operator!=(CMatrix const& b) const {
    if (!hasShape(b, m_nRow, m_nCol)) return true;
    double const* x = elems(*this);
    double const* y = elems(b);
    // The difference of two equal infinities is NaN, so they count as equal too. For elements near
    // 1 the tolerance amounts to exact comparison, since neighbouring doubles there lie about
    // 1e-16 apart.
    for (u64 k = 0, n = countOf(*this); k < n; ++k)
        if (std::fabs(x[k] - y[k]) > 1e-30) return true;
    return false;
}

// An index outside the matrix leaves it unchanged, like a single row does.
CMatrix CMatrix::DelRow(unsigned int i) const {
    if (m_nRow <= 1 || i < 1 || i > m_nRow) return *this;
    CMatrix res(m_nRow - 1, m_nCol);
    if (!hasShape(res, u64(m_nRow) - 1, m_nCol)) return res;
    double const* a = elems(*this);
    u64 c = m_nCol;
    std::copy_n(a, (u64(i) - 1) * c, elems(res));
    // Resumes at the row after the removed one. For a 3 x 2 matrix and i = 2, the first copy moves
    // 2 elements and this one moves offsets 4 and 5 to 2 and 3.
    std::copy(a + u64(i) * c, a + countOf(*this), elems(res) + (u64(i) - 1) * c);
    return res;
}

CMatrix CMatrix::DelCol(unsigned int j) const {
    if (m_nCol <= 1 || j < 1 || j > m_nCol) return *this;
    CMatrix res(m_nRow, m_nCol - 1);
    if (!hasShape(res, m_nRow, u64(m_nCol) - 1)) return res;
    double const* a = elems(*this);
    double* r = elems(res);
    u64 c = m_nCol;
    for (u64 i = 0; i < m_nRow; ++i) {
        // Every row is copied in two pieces around the dropped column: with 4 columns and j = 2,
        // one element goes first, then the last two follow at offset 1.
        std::copy_n(a + i * c, j - 1, r + i * (c - 1));
        std::copy(a + i * c + j, a + (i + 1) * c, r + i * (c - 1) + (j - 1));
    }
    return res;
}

// A matrix with a single row or column comes back whole, although DelRow or DelCol alone could
// still shorten its other dimension. Each index is checked separately, so an outside row index on
// a 3 x 3 matrix still lets the column go, giving 3 x 2.
CMatrix CMatrix::DelRowCol(unsigned int i, unsigned int j) const {
    if (m_nRow <= 1 || m_nCol <= 1) return *this;
    return DelRow(i).DelCol(j);
}

// Split_UD uses this as its entry test. The negated <= makes a NaN difference fail, and since the
// diagonal is compared with itself, a NaN or infinite diagonal element fails as well. A 0 x 0
// matrix passes.
bool CMatrix::IsSymmetry(double eps) const {
    if (m_nRow != m_nCol) return false;
    double const* a = elems(*this);
    u64 n = m_nRow;
    for (u64 i = 0; i < n; ++i)
        for (u64 j = 0; j < n; ++j)
            if (!(std::fabs(a[i * n + j] - a[j * n + i]) <= eps)) return false;
    return true;
}

bool CMatrix::IsDiag(double eps) const {
    if (m_nRow != m_nCol) return false;
    double const* a = elems(*this);
    u64 n = m_nRow;
    // Diagonal elements are never examined, so a NaN there is accepted, while one off the diagonal
    // gives false.
    for (u64 i = 0; i < n; ++i)
        for (u64 j = 0; j < n; ++j)
            if (i != j && !(std::fabs(a[i * n + j]) <= eps)) return false;
    return true;
}

CMatrix sin(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::sin(x); });
}
CMatrix cos(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::cos(x); });
}
CMatrix abs(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::fabs(x); });
}
// Element-wise, unlike expm: a 2 x 2 zero matrix gives all ones here and the identity there.
CMatrix exp(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::exp(x); });
}
CMatrix log(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::log(x); });
}
CMatrix sqrt(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::sqrt(x); });
}
// The argument is folded into the domain, so values beyond +-1 give a
// number rather than NaN.
CMatrix asin(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::asin(foldedArgument(x)); });
}
CMatrix acos(CMatrix const& m) {
    return mapElements(m, [](double x) { return std::acos(foldedArgument(x)); });
}
CMatrix atan2(CMatrix const& y, CMatrix const& x) {
    return zipElements(y, x, [](double a, double b) { return std::atan2(a, b); });
}
CMatrix fmod(double d, CMatrix const& m) {
    return mapElements(m, [d](double x) { return std::fmod(d, x); });
}
// As in the standard function, the result takes the sign of the dividend: -5 with d = 3 gives -2.
CMatrix fmod(CMatrix const& m, double d) {
    return mapElements(m, [d](double x) { return std::fmod(x, d); });
}
CMatrix fmod(CMatrix const& m1, CMatrix const& m2) {
    return zipElements(m1, m2, [](double a, double b) { return std::fmod(a, b); });
}

// The series stops when a term falls below eps. A term that is exactly zero
// adds nothing any more and an overflowing one can only stay infinite, so
// both end the sum too; without that eps <= 0 would never stop.
CMatrix expm(CMatrix const& m, double eps) {
    if (m.GetRow() != m.GetCol()) return CMatrix(0, 0);
    // The first two series terms are summed here, so the loop starts at k = 2.
    CMatrix s = Eyes(m.GetRow()) + m;
    CMatrix t = m;
    constexpr long long kMaxTerms = 100000;
    for (long long k = 2; k <= kMaxTerms; ++k) {
        // Builds term k from the previous one, keeping t equal to m^k / k! without separate
        // factorials. For the 1 x 1 matrix [1] the terms are 1/2, then 1/6, and the sum goes from
        // 2 to 2.5.
        t = CMatrix(t * m / double(k));
        double largest = MaxAbs(t);
        // Tested before adding, so the first term below eps is left out. An empty matrix also
        // stops here for ordinary eps, because MaxAbs then gives -1e300.
        if (largest < eps || largest == 0.0) break;
        s = CMatrix(s + t);
        // Checked after adding, so the overflow shows in the returned sum.
        if (std::isinf(largest)) break;
    }
    return s;
}

CMatrix logm(CMatrix const& m) { return CMatrix(m.GetRow(), m.GetCol()); }
CMatrix sqrtm(CMatrix const& m) { return CMatrix(m.GetRow(), m.GetCol()); }

// One value over all elements, where Rms gives one per column: [3 4] yields sqrt(25 / 2), about
// 3.54.
double RMS(CMatrix const& m) {
    double sum = 0.0;
    double const* a = elems(m);
    u64 n = countOf(m);
    for (u64 k = 0; k < n; ++k) sum += a[k] * a[k];
    return std::sqrt(sum / double(n));
}

// The running values start at +-1e300, not at an infinity: an empty matrix
// gives the start value and elements beyond 1e300 are never reported.
double Min(CMatrix const& m) {
    double v = 1e300;
    double const* a = elems(m);
    for (u64 k = 0, n = countOf(m); k < n; ++k)
        if (a[k] < v) v = a[k];
    return v;
}
// NaN elements are passed over, since every comparison with them is false.
double Max(CMatrix const& m) {
    double v = -1e300;
    double const* a = elems(m);
    for (u64 k = 0, n = countOf(m); k < n; ++k)
        if (a[k] > v) v = a[k];
    return v;
}
double MinAbs(CMatrix const& m) {
    double v = 1e300;
    double const* a = elems(m);
    for (u64 k = 0, n = countOf(m); k < n; ++k)
        if (std::fabs(a[k]) < v) v = std::fabs(a[k]);
    return v;
}
// The start value is negative, so an empty matrix is the one case with a result below zero, apart
// from a matrix holding nothing but NaN. An infinite element is returned as infinity, which expm
// relies on to detect overflow.
double MaxAbs(CMatrix const& m) {
    double v = -1e300;
    double const* a = elems(m);
    for (u64 k = 0, n = countOf(m); k < n; ++k)
        if (std::fabs(a[k]) > v) v = std::fabs(a[k]);
    return v;
}

// Adds every row into a single zero-filled row, giving 1 x columns; Mean divides that row by the
// row count.
CMatrix Sum(CMatrix const& m) {
    CMatrix res(1, m.GetCol());
    if (!hasShape(res, 1, colsOf(m))) return res;
    double const* a = elems(m);
    double* r = elems(res);
    u64 c = colsOf(m);
    for (u64 i = 0, rows = rowsOf(m); i < rows; ++i)
        for (u64 j = 0; j < c; ++j) r[j] += a[i * c + j];
    return res;
}

CMatrix Mean(CMatrix const& m) { return Sum(m) / double(m.GetRow()); }

// Sample standard deviation of each column, with divisor n - 1, so it needs at least two rows. It
// uses running sums instead of a separate pass for the mean: the column (1, 3) has s1 = 4 and s2 =
// 10, giving sqrt((10 - 16 / 2) / 1), about 1.414.
CMatrix Std(CMatrix const& m) {
    CMatrix res(1, m.GetCol());
    if (!hasShape(res, 1, colsOf(m))) return res;
    double const* a = elems(m);
    u64 r = rowsOf(m), c = colsOf(m);
    double n = double(r);
    for (u64 j = 0; j < c; ++j) {
        double s1 = 0.0, s2 = 0.0;
        for (u64 i = 0; i < r; ++i) {
            s1 += a[i * c + j];
            s2 += a[i * c + j] * a[i * c + j];
        }
        // The absolute value keeps a tiny negative rounding residue from
        // turning into NaN.
        elems(res)[j] = std::sqrt(std::fabs(s2 - s1 * s1 / n) / (n - 1.0));
    }
    return res;
}

CMatrix Rms(CMatrix const& m) {
    CMatrix res(1, m.GetCol());
    if (!hasShape(res, 1, colsOf(m))) return res;
    double const* a = elems(m);
    u64 r = rowsOf(m), c = colsOf(m);
    for (u64 j = 0; j < c; ++j) {
        double s2 = 0.0;
        for (u64 i = 0; i < r; ++i) s2 += a[i * c + j] * a[i * c + j];
        elems(res)[j] = std::sqrt(s2 / double(r));
    }
    return res;
}

namespace quadrel {
// Keeps the MaxAbs conventions, so callers must expect -1e300 for an empty matrix.
double maxAbsOf(CMatrix const& m) { return MaxAbs(m); }
}  // namespace quadrel
