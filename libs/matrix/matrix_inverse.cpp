// Inverses, determinants, rank, norms, LU and QR of CMatrix.
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "libs/matrix/matrix.h"
#include "libs/matrix/matrix_internal.h"

using namespace quadrel;

namespace {

// The singularity threshold is absolute on purpose: callers have relied on
// it for years, even though it ignores the scale of the matrix.
constexpr double kTiny = 1e-30;

// Above this order the determinant is taken by elimination: the cofactor
// expansion costs n! and would never finish for the orders callers pass to
// Fun_Matrixdet. Up to it both give the same value to rounding.
constexpr u64 kCofactorOrder = 4;

// cols is both the row length and the stride. std::swap_ranges needs ranges that do not overlap,
// so r1 and r2 must differ; each caller tests that before calling.
void swapRows(double* a, u64 cols, u64 r1, u64 r2) {
    std::swap_ranges(a + r1 * cols, a + (r1 + 1) * cols, a + r2 * cols);
}

// Here cols is only the stride; rows says how far down the swap reaches.
void swapCols(double* a, u64 rows, u64 cols, u64 c1, u64 c2) {
    for (u64 i = 0; i < rows; ++i) std::swap(a[i * cols + c1], a[i * cols + c2]);
}

// Largest |a(i, j)| over i, j >= from: the first element scanned is always
// taken and a later one only when strictly larger.
void fullPivot(double const* a, u64 rows, u64 cols, u64 stride, u64 from, u64& pr, u64& pc,
               double& mag) {
    // Starting below zero makes an all-zero block report position (from, from) with mag 0. NaN
    // elements lose each comparison, so a block with nothing else leaves mag at -1, which the
    // kTiny tests of inv and detGauss reject.
    mag = -1.0;
    pr = pc = from;
    for (u64 i = from; i < rows; ++i)
        for (u64 j = from; j < cols; ++j)
            if (std::fabs(a[i * stride + j]) > mag) {
                mag = std::fabs(a[i * stride + j]);
                pr = i;
                pc = j;
            }
}

}  // namespace

namespace quadrel {

double eliminationDet(CMatrix const& m, u64 n) {
    // The Dense copy can throw std::bad_alloc, which is not caught here; det does that. n must not
    // exceed either dimension of m.
    Dense w(n, n);
    u64 c = colsOf(m);
    // Source rows are c apart but those of w only n, so each row is copied separately and columns
    // beyond n drop out.
    for (u64 i = 0; i < n; ++i) std::copy_n(elems(m) + i * c, n, w.row(i));
    // det gathers the pivots and a sign flip per row swap. For 1 2 / 3 4 the rows are swapped (det
    // -1), pivot 3 gives -3, the remaining element is 2 - 4/3 = 2/3, and the result is -2.
    double det = 1.0;
    for (u64 k = 0; k < n; ++k) {
        u64 p = k;
        for (u64 i = k + 1; i < n; ++i)
            if (std::fabs(w(i, k)) > std::fabs(w(p, k))) p = i;
        // Only an exact zero counts as singular here, unlike the kTiny test in detGauss, so very
        // small pivots still enter the product.
        if (w(p, k) == 0.0) return 0.0;
        if (p != k) {
            swapRows(w.a.data(), n, k, p);
            det = -det;
        }
        double piv = w(k, k);
        det *= piv;
        for (u64 i = k + 1; i < n; ++i) {
            double f = w(i, k) / piv;
            if (f == 0.0) continue;
            double* wi = w.row(i);
            double const* wk = w.row(k);
            // Column k below the pivot is not cleared, because later steps read only columns to
            // its right.
            for (u64 j = k + 1; j < n; ++j) wi[j] -= f * wk[j];
        }
    }
    return det;
}

}  // namespace quadrel

// Gauss-Jordan with row pivoting against an identity companion. Not square:
// outside the contract, answered like a singular matrix.
CMatrix CMatrix::operator~(void) const {
    u64 n = m_nRow;
    CMatrix inv = Eyes(m_nRow, m_nCol);
    if (!hasShape(inv, m_nRow, m_nCol)) return inv;
    if (m_nRow != m_nCol) return CMatrix(m_nRow, m_nCol);
    try {
        Dense w = toDense(*this);
        double* id = elems(inv);
        for (u64 k = 0; k < n; ++k) {
            // p = n means that no pivot was found. The strict comparison with 0 leaves it so for a
            // column of zeros or NaNs, and the test below must see that before p is used as a row
            // index.
            u64 p = n;
            double mag = 0.0;
            for (u64 i = k; i < n; ++i)
                if (std::fabs(w(i, k)) > mag) {
                    mag = std::fabs(w(i, k));
                    p = i;
                }
            if (p == n || !(mag >= kTiny)) return CMatrix(m_nRow, m_nCol);
            if (p != k) {
                // Both arrays get the same row operations, so once w has become the identity, id
                // holds the inverse. No column is ever swapped, hence nothing has to be put back
                // in order at the end.
                swapRows(w.a.data(), n, k, p);
                swapRows(id, n, k, p);
            }
            // The pivot is copied first because the loop below overwrites w(k, k) with 1 when j
            // reaches k.
            double piv = w(k, k);
            double* wk = w.row(k);
            double* ik = id + k * n;
            for (u64 j = 0; j < n; ++j) {
                wk[j] /= piv;
                ik[j] /= piv;
            }
            for (u64 i = 0; i < n; ++i) {
                if (i == k) continue;
                double f = w(i, k);
                double* wi = w.row(i);
                double* ii = id + i * n;
                for (u64 j = 0; j < n; ++j) {
                    wi[j] -= f * wk[j];
                    ii[j] -= f * ik[j];
                }
            }
        }
    } catch (std::bad_alloc const&) {
        return CMatrix(0, 0);
    }
    return inv;
}

// Gauss-Jordan with full pivoting inside the result itself: instead of an identity companion, each
// finished pivot column is replaced by the matching column of the inverse. The price is that row
// and column swaps must be recorded and undone afterwards.
CMatrix CMatrix::inv(void) const {
    if (m_nRow != m_nCol) return CMatrix(m_nRow, m_nCol);
    u64 n = m_nRow;
    CMatrix res(*this);
    if (!hasShape(res, n, n)) return res;
    double* w = elems(res);
    try {
        std::vector<u64> prow(n), pcol(n);
        for (u64 k = 0; k < n; ++k) {
            u64 pr, pc;
            double mag;
            fullPivot(w, n, n, n, k, pr, pc, mag);
            prow[k] = pr;
            pcol[k] = pc;
            if (!(mag >= kTiny)) return CMatrix(m_nRow, m_nCol);
            if (pr != k) swapRows(w, n, k, pr);
            if (pc != k) swapCols(w, n, n, k, pc);
            // The order of the next steps matters: reciprocal pivot, scaled pivot row, update of
            // the other rows, and column k last, since its old values are the multipliers of that
            // update.
            w[k * n + k] = 1.0 / w[k * n + k];
            double wkk = w[k * n + k];
            for (u64 j = 0; j < n; ++j)
                if (j != k) w[k * n + j] *= wkk;
            for (u64 i = 0; i < n; ++i) {
                if (i == k) continue;
                double f = w[i * n + k];
                double* wi = w + i * n;
                double const* wr = w + k * n;
                // Column k is skipped so that its multipliers survive until the loop after this
                // one turns them into inverse elements.
                for (u64 j = 0; j < n; ++j)
                    if (j != k) wi[j] -= f * wr[j];
            }
            for (u64 i = 0; i < n; ++i)
                if (i != k) w[i * n + k] = -w[i * n + k] * wkk;
        }
        // Swaps are undone last to first and crosswise: a column swap of the matrix is a row swap
        // of its inverse, and the reverse. For 1 2 / 0 4 the pivot 4 sets prow[0] = pcol[0] = 1;
        // the loop above leaves 0.25 0 / -0.5 1, and swapping rows, then columns gives 1 -0.5 / 0
        // 0.25.
        for (u64 k = n; k-- > 0;) {
            if (pcol[k] != k) swapRows(w, n, k, pcol[k]);
            if (prow[k] != k) swapCols(w, n, n, k, prow[k]);
        }
    } catch (std::bad_alloc const&) {
        return CMatrix(0, 0);
    }
    return res;
}

// Looks at the row count only: with fewer rows than columns it is the
// determinant of the leading square block. More rows than columns is outside
// the contract and gives 0 rather than a read past the array; the empty
// matrix has determinant 1.
double CMatrix::det(void) const {
    u64 n = m_nRow;
    if (n > m_nCol) return 0.0;
    if (n == 0) return 1.0;
    double const* a = elems(*this);
    u64 c = m_nCol;
    if (n == 1) return a[0];
    // The second row starts at a[c], not a[2], so the formula also holds for a matrix with more
    // than two columns.
    if (n == 2) return a[0] * a[c + 1] - a[1] * a[c];
    if (n > kCofactorOrder) {
        try {
            return eliminationDet(*this, n);
        } catch (std::bad_alloc const&) {
            return 0.0;
        }
    }
    double sum = 0.0;
    // Expansion along the first row, reached only for orders 3 and 4. i is 1-based for DelRowCol,
    // hence a[i - 1], and the signs run +, -, +, -. It stops at n, so columns beyond the leading
    // block never supply a factor.
    for (unsigned int i = 1; i <= n; ++i) {
        CMatrix minor = DelRowCol(1, i);
        double sign = (i + 1) % 2 == 0 ? 1.0 : -1.0;
        sum += (sign * minor.det()) * a[i - 1];
    }
    return sum;
}

double CMatrix::detGauss(void) const {
    u64 n = m_nRow;
    if (n > m_nCol) return 0.0;
    try {
        Dense w = toDense(*this);
        u64 c = w.cols;
        double sign = 1.0, product = 1.0;
        for (u64 d = 0; d < n; ++d) {
            u64 pr, pc;
            double mag;
            // The search is limited to the first n columns while the stride stays c, so a wider
            // matrix gives the determinant of its leading block, as in det.
            fullPivot(w.a.data(), n, n, c, d, pr, pc, mag);
            // A remaining block whose largest element is below kTiny makes the whole result 0,
            // even if the product of the pivots would not be zero.
            if (!(mag >= kTiny)) return 0.0;
            if (pr != d) {
                sign = -sign;
                swapRows(w.a.data(), c, d, pr);
            }
            if (pc != d) {
                sign = -sign;
                swapCols(w.a.data(), n, c, d, pc);
            }
            product *= w(d, d);
            for (u64 i = d + 1; i < n; ++i) {
                double f = w(i, d) / w(d, d);
                for (u64 j = d + 1; j < n; ++j) w(i, j) -= f * w(d, j);
            }
        }
        return sign * product;
    } catch (std::bad_alloc const&) {
        return 0.0;
    }
}

unsigned int CMatrix::rank(double eps) const {
    u64 p = std::min(m_nRow, m_nCol);
    try {
        Dense w = toDense(*this);
        u64 r = w.rows, c = w.cols;
        for (u64 a = 0; a < p; ++a) {
            u64 pr, pc;
            double mag;
            fullPivot(w.a.data(), r, c, c, a, pr, pc, mag);
            // The number of pivots accepted so far is the rank. eps is compared with what
            // elimination has left, not with the original elements: for 1 2 / 2 4 the pivot 4
            // leaves 1 - 0.5 * 2 = 0, so eps = 1e-8 gives rank 1.
            if (!(eps <= mag)) return static_cast<unsigned int>(a);
            if (pr != a) swapRows(w.a.data(), c, a, pr);
            if (pc != a) swapCols(w.a.data(), r, c, a, pc);
            for (u64 i = a + 1; i < r; ++i) {
                double f = w(i, a) / w(a, a);
                for (u64 j = a + 1; j < c; ++j) w(i, j) -= f * w(a, j);
            }
        }
    } catch (std::bad_alloc const&) {
        return 0;
    }
    return static_cast<unsigned int>(p);
}

// For 1 -2 / 3 4, '1' takes the largest column sum, 6; '8' the largest row sum, 7; 'm' the largest
// magnitude, 4; 'F' is sqrt(30). An unknown kind gives 0.
double CMatrix::norm(char kind) const {
    double const* a = elems(*this);
    u64 r = m_nRow, c = m_nCol;
    switch (kind) {
    case '1': {
        // The start value lies below any sum of magnitudes, and it is what comes back when there
        // are no columns.
        double v = -1e300;
        for (u64 j = 0; j < c; ++j) {
            double s = 0.0;
            for (u64 i = 0; i < r; ++i) s += std::fabs(a[i * c + j]);
            if (s > v) v = s;
        }
        return v;
    }
    // The 2-norm is the square root of the spectral radius of A'A.
    case '2': return std::sqrt(((!*this) * *this).SpecR(1e-8));
    case '8': {
        double v = -1e300;
        for (u64 i = 0; i < r; ++i) {
            double s = 0.0;
            for (u64 j = 0; j < c; ++j) s += std::fabs(a[i * c + j]);
            if (s > v) v = s;
        }
        return v;
    }
    case 'F': return scaledLength(a, r * c, 1);
    case 'm': {
        double v = -1e300;
        for (u64 k = 0; k < r * c; ++k)
            if (std::fabs(a[k]) > v) v = std::fabs(a[k]);
        return v;
    }
    default: return 0.0;
    }
}

// The product of the norms of the matrix and of its inverse, both of the same kind; anything not
// square gives 0.
double CMatrix::cond(char kind) const {
    if (m_nRow != m_nCol) return 0.0;
    return norm(kind) * inv().norm(kind);
}

// Factors P A = L U column by column, with both factors packed into w: multipliers below the
// diagonal, U on and above it. For 1 2 / 3 4 the rows are swapped, the multiplier is 1/3 and the
// last pivot is 4 pushed down to 2 - 4/3 = 2/3.
bool CMatrix::Split_LU(CMatrix& L, CMatrix& U, CMatrix& P) const {
    if (m_nRow != m_nCol) return false;
    u64 n = m_nRow;
    // The outputs are set up before *this is copied, so none of them may be the matrix itself.
    L.Initial(m_nRow, m_nRow);
    U.Initial(m_nRow, m_nRow);
    P == Eyes(m_nRow);
    if (!hasShape(L, n, n) || !hasShape(U, n, n) || !hasShape(P, n, n)) return false;
    try {
        Dense w = toDense(*this);
        double* p = elems(P);
        for (u64 j = 0; j < n; ++j) {
            u64 piv = j;
            double mag = -1.0;
            for (u64 k = j; k < n; ++k) {
                // Updates are delayed until a column is reached: the sum takes off the effect of
                // all earlier columns at once, and the pivot may be chosen only after that.
                double s = 0.0;
                for (u64 l = 0; l < j; ++l) s += w(k, l) * w(l, j);
                w(k, j) -= s;
                if (std::fabs(w(k, j)) > mag) {
                    mag = std::fabs(w(k, j));
                    piv = k;
                }
            }
            // On this failure P already holds the swaps made so far, so the outputs mean nothing
            // when the result is false.
            if (!(mag >= kTiny)) return false;
            if (piv != j) {
                // Whole rows are swapped, so multipliers already stored left of column j move with
                // their rows; P must get the same swap to keep P A = L U.
                swapRows(w.a.data(), n, j, piv);
                swapRows(p, n, j, piv);
            }
            for (u64 l = j + 1; l < n; ++l) w(l, j) /= w(j, j);
            // Finishes row j of U to the right of the pivot. Later columns read these values as
            // w(l, j) in their sums.
            for (u64 i = j + 1; i < n; ++i) {
                double s = 0.0;
                for (u64 l = 0; l < j; ++l) s += w(j, l) * w(l, i);
                w(j, i) -= s;
            }
        }
        double* l = elems(L);
        double* u = elems(U);
        for (u64 i = 0; i < n; ++i)
            for (u64 j = 0; j < n; ++j) {
                // The diagonal of w belongs to U; the ones on the diagonal of L are implied in w
                // and written separately.
                if (i > j) l[i * n + j] = w(i, j);
                else u[i * n + j] = w(i, j);
                if (i == j) l[i * n + j] = 1.0;
            }
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

// Householder reflections applied to the rows and columns they touch; the
// reflector is never formed as a full matrix.
bool CMatrix::Split_QR(CMatrix& Q, CMatrix& R, bool positiveDiagonal) const {
    u64 m = m_nRow, n = m_nCol;
    // The code relies on == storing its right side, not comparing: Q starts as the identity and
    // collects the reflections, while R starts as the matrix and is reduced in place.
    Q == Eyes(m_nRow);
    R == *this;
    if (!hasShape(Q, m, m) || !hasShape(R, m, n)) return false;
    double* q = elems(Q);
    double* r = elems(R);
    // The last row has nothing below it to eliminate, so m - 1 reflections are enough. The test of
    // m keeps the unsigned subtraction from wrapping when there are no rows.
    u64 steps = std::min(m > 0 ? m - 1 : 0, n);
    try {
        std::vector<double> t(n > 0 ? n : 1);
        for (u64 i = 0; i < steps; ++i) {
            double s, beta;
            double* v = r + i * n + i;  // column piece R(i..m-1, i), stride n
            // An all-zero piece needs no reflection; R already has its zeros there and Q stays as
            // it is.
            if (!makeReflector(v, m - i, n, s, beta)) continue;
            // Columns right of i: t_j = v' R(i.., j), then R -= beta v t'.
            std::fill(t.begin(), t.end(), 0.0);
            // v lies in column i of R itself, so both loops over j start at i + 1 and leave it
            // intact. Going row by row keeps the reads contiguous.
            for (u64 l = i; l < m; ++l) {
                double vl = r[l * n + i];
                double const* rl = r + l * n;
                for (u64 j = i + 1; j < n; ++j) t[j] += vl * rl[j];
            }
            for (u64 l = i; l < m; ++l) {
                double f = r[l * n + i] * beta;
                double* rl = r + l * n;
                for (u64 j = i + 1; j < n; ++j) rl[j] -= t[j] * f;
            }
            // Q := Q H, row by row.
            for (u64 row = 0; row < m; ++row) {
                double* qr = q + row * m;
                double dot = 0.0;
                // Multiplying by H = I - beta v v' from the right takes beta times (row of Q times
                // v) times v' off each row.
                for (u64 l = i; l < m; ++l) dot += qr[l] * r[l * n + i];
                dot *= beta;
                for (u64 l = i; l < m; ++l) qr[l] -= dot * r[l * n + i];
            }
            // Written only now, because this place held v[0] for the updates above. For the piece
            // (3, 4), s = 5, v = (8, 4) and beta = 1/40, so the reflection gives (-5, 0), whose
            // first element is -s.
            r[i * n + i] = -s;
        }
    } catch (std::bad_alloc const&) {
        return false;
    }
    // Below the diagonal the columns still hold the rest of their reflection vectors, which are no
    // part of R.
    for (u64 j = 0; j < steps; ++j)
        for (u64 i = j + 1; i < m; ++i) r[i * n + j] = 0.0;
    if (positiveDiagonal) {
        for (u64 k = 0; k < std::min(m, n); ++k) {
            if (!(r[k * n + k] < 0.0)) continue;
            // Negating row k of R together with column k of Q leaves the product Q R unchanged.
            // Elements left of the diagonal are zero already, so the row starts at k.
            for (u64 j = k; j < n; ++j) r[k * n + j] = -r[k * n + j];
            for (u64 i = 0; i < m; ++i) q[i * m + k] = -q[i * m + k];
        }
    }
    return true;
}
