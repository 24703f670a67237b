// Bidiagonal reduction, singular value decomposition and the generalised
// inverse of CMatrix.
#include <algorithm>
#include <cmath>
#include <new>
#include <numeric>

#include "libs/matrix/matrix.h"
#include "libs/matrix/matrix_internal.h"

using namespace quadrel;

namespace {

constexpr int kSweepLimit = 60;

// x' = c x + s y, y' = c y - s x over two rows.
void rotateRows(double* x, double* y, u64 len, double c, double s) {
    for (u64 k = 0; k < len; ++k) {
        double a = x[k], b = y[k];
        x[k] = c * a + s * b;
        y[k] = c * b - s * a;
    }
}

// Plane rotation (c, s) with c*a + s*b = r >= 0 and -s*a + c*b = 0; the
// identity when b is zero.
void givens(double a, double b, double& c, double& s) {
    if (b == 0.0) {
        c = 1.0;
        s = 0.0;
        return;
    }
    double r = std::hypot(a, b);
    c = a / r;
    s = b / r;
}

// A = U W V' with W upper bidiagonal, by alternate column and row
// reflections applied in place.
void bidiagonalize(Dense& w, Dense& u, Dense& v) {
    u64 m = w.rows, n = w.cols;
    std::vector<double> t(std::max<u64>(n, 1)), vec(std::max<u64>(std::max(m, n), 1));
    u64 colSteps = std::min(m > 0 ? m - 1 : 0, n);
    u64 steps = std::min(m, n);
    for (u64 i = 0; i < steps; ++i) {
        double s, beta;
        if (i < colSteps && makeReflector(&w(i, i), m - i, n, s, beta)) {
            std::fill(t.begin(), t.end(), 0.0);
            for (u64 l = i; l < m; ++l) {
                double vl = w(l, i);
                double const* wl = w.row(l);
                for (u64 j = i + 1; j < n; ++j) t[j] += vl * wl[j];
            }
            for (u64 l = i; l < m; ++l) {
                double f = w(l, i) * beta;
                double* wl = w.row(l);
                for (u64 j = i + 1; j < n; ++j) wl[j] -= t[j] * f;
            }
            for (u64 l = i; l < m; ++l) vec[l] = w(l, i);
            for (u64 row = 0; row < m; ++row) {
                double* ur = u.row(row);
                double dot = 0.0;
                for (u64 l = i; l < m; ++l) dot += ur[l] * vec[l];
                dot *= beta;
                for (u64 l = i; l < m; ++l) ur[l] -= dot * vec[l];
            }
            w(i, i) = -s;
        }
        if (i + 3 <= n && makeReflector(&w(i, i + 1), n - i - 1, 1, s, beta)) {
            double const* vr = w.row(i);
            for (u64 l = i + 1; l < m; ++l) {
                double* wl = w.row(l);
                double dot = 0.0;
                for (u64 j = i + 1; j < n; ++j) dot += vr[j] * wl[j];
                dot *= beta;
                for (u64 j = i + 1; j < n; ++j) wl[j] -= dot * vr[j];
            }
            for (u64 row = 0; row < n; ++row) {
                double* vrow = v.row(row);
                double dot = 0.0;
                for (u64 j = i + 1; j < n; ++j) dot += vrow[j] * vr[j];
                dot *= beta;
                for (u64 j = i + 1; j < n; ++j) vrow[j] -= dot * vr[j];
            }
            w(i, i + 1) = -s;
        }
    }
    for (u64 j = 0; j < colSteps; ++j)
        for (u64 i = j + 1; i < m; ++i) w(i, j) = 0.0;
    for (u64 i = 0; i < std::min(m, n >= 2 ? n - 2 : 0); ++i)
        for (u64 j = i + 2; j < n; ++j) w(i, j) = 0.0;
}

// Largest row sum of the block's bidiagonal.
double blockNorm(std::vector<double> const& d, std::vector<double> const& e, u64 lo, u64 hi) {
    double v = 0.0;
    for (u64 i = lo; i <= hi; ++i) {
        double s = std::fabs(d[i]) + (i < hi ? std::fabs(e[i]) : 0.0);
        if (s > v) v = s;
    }
    return v;
}

// Stable order by decreasing magnitude, the order the bubble sort of
// DiagSort gives.
std::vector<u64> decreasingOrder(std::vector<double> const& d) {
    std::vector<u64> order(d.size());
    std::iota(order.begin(), order.end(), u64(0));
    std::stable_sort(order.begin(), order.end(),
                     [&d](u64 a, u64 b) { return std::fabs(d[a]) > std::fabs(d[b]); });
    return order;
}

void permuteRows(Dense& m, std::vector<u64> const& order) {
    Dense copy = m;
    for (u64 k = 0; k < order.size(); ++k)
        std::copy_n(copy.row(order[k]), m.cols, m.row(k));
}

// A (m >= n) = U diag(d) V' with d sorted by decreasing magnitude; ut and vt
// hold U' and V'.
bool svdCore(Dense w, double eps, Dense& ut, std::vector<double>& d, Dense& vt) {
    u64 m = w.rows, n = w.cols;
    Dense u = identityDense(m), v = identityDense(n);
    bidiagonalize(w, u, v);
    d.assign(n, 0.0);
    std::vector<double> e(n, 0.0);
    for (u64 k = 0; k < n; ++k) {
        d[k] = w(k, k);
        if (k + 1 < n) e[k] = w(k, k + 1);
    }
    ut = transposed(u);
    vt = transposed(v);
    if (!bidiagonalSvd(d, e, eps, ut, vt)) return false;
    std::vector<u64> order = decreasingOrder(d);
    std::vector<double> sorted(n);
    for (u64 k = 0; k < n; ++k) sorted[k] = d[order[k]];
    d = sorted;
    // Only the first n rows of U' belong to the bidiagonal block.
    Dense head(n, m);
    std::copy_n(ut.a.data(), n * m, head.a.data());
    permuteRows(head, order);
    std::copy_n(head.a.data(), n * m, ut.a.data());
    permuteRows(vt, order);
    return true;
}

// Factors of any shape: A = U D V' with U = ut', V = vt'. A wide matrix is
// decomposed through its transpose with the factors exchanged.
bool svdAnyShape(CMatrix const& a, double eps, Dense& ut, std::vector<double>& d, Dense& vt) {
    if (rowsOf(a) >= colsOf(a)) return svdCore(toDense(a), eps, ut, d, vt);
    return svdCore(transposed(toDense(a)), eps, vt, d, ut);
}

}  // namespace

namespace quadrel {

// The split tests are non-strict (>=): with strict ones a block whose
// elements are all zero never splits, and the zero matrix (or any bidiagonal
// with a zero block) would run out of sweeps. The shift is Wilkinson's (the
// eigenvalue of the trailing 2 x 2 of B'B nearer its last element): the plain
// B'B(n, n) shift stalls on blocks such as [sqrt(2) 1; 0 1], where every
// sweep gives back the same matrix. Each rotation is applied to the two rows
// of U' or V' it changes, never as a full matrix.
bool bidiagonalSvd(std::vector<double>& d, std::vector<double>& e, double eps, Dense& ut,
                   Dense& vt) {
    u64 n = d.size();
    if (n == 0) return true;
    u64 lu = ut.cols, lv = vt.cols;
    struct Block {
        u64 lo, hi;
    };
    std::vector<Block> work{{0, n - 1}};
    while (!work.empty()) {
        Block b = work.back();
        work.pop_back();
        u64 lo = b.lo, hi = b.hi;
        if (lo == hi) {
            if (!(d[lo] >= 0.0)) {
                d[lo] = std::fabs(d[lo]);
                for (u64 k = 0; k < lu; ++k) ut(lo, k) = -ut(lo, k);
            }
            continue;
        }
        bool split = false;
        for (int sweep = 0; sweep < kSweepLimit && !split; ++sweep) {
            for (u64 k = lo; k < hi; ++k)
                if (eps * (std::fabs(d[k]) + std::fabs(d[k + 1])) >= std::fabs(e[k])) {
                    e[k] = 0.0;
                    work.push_back({lo, k});
                    work.push_back({k + 1, hi});
                    split = true;
                    break;
                }
            if (split) break;
            double bound = eps * blockNorm(d, e, lo, hi);
            for (u64 i = lo; i < hi; ++i) {
                if (!(bound >= std::fabs(d[i]))) continue;
                // Zero diagonal inside the block: chase row i to zero from
                // the left.
                d[i] = 0.0;
                double f = e[i];
                e[i] = 0.0;
                for (u64 j = i + 1; j <= hi && f != 0.0; ++j) {
                    double c, s;
                    givens(d[j], f, c, s);
                    d[j] = s * f + c * d[j];
                    if (j < hi) {
                        f = -s * e[j];
                        e[j] = c * e[j];
                    } else {
                        f = 0.0;
                    }
                    rotateRows(ut.row(i), ut.row(j), lu, c, -s);
                }
                work.push_back({lo, i});
                work.push_back({i + 1, hi});
                split = true;
                break;
            }
            if (split) break;
            if (bound >= std::fabs(d[hi])) {
                // Zero last diagonal: chase column hi to zero from the right.
                d[hi] = 0.0;
                double f = e[hi - 1];
                e[hi - 1] = 0.0;
                for (u64 k = hi; k-- > lo && f != 0.0;) {
                    double c, s;
                    givens(d[k], f, c, s);
                    d[k] = c * d[k] + s * f;
                    if (k > lo) {
                        double old = e[k - 1];
                        e[k - 1] = c * old;
                        f = -s * old;
                    } else {
                        f = 0.0;
                    }
                    rotateRows(vt.row(k), vt.row(hi), lv, c, s);
                }
                work.push_back({lo, hi - 1});
                work.push_back({hi, hi});
                split = true;
                break;
            }

            // One implicit-shift sweep.
            double a = d[hi - 1] * d[hi - 1] + (hi - 1 > lo ? e[hi - 2] * e[hi - 2] : 0.0);
            double bb = d[hi - 1] * e[hi - 1];
            double cc = d[hi] * d[hi] + e[hi - 1] * e[hi - 1];
            double mu = cc;
            if (bb != 0.0) {
                double delta = (a - cc) / 2.0;
                double root = std::hypot(delta, bb);
                mu = cc - bb * bb / (delta + (delta >= 0.0 ? root : -root));
            }
            double y = d[lo] * d[lo] - mu;
            double z = d[lo] * e[lo];
            double c, s;
            if (z != 0.0) {
                double r = std::hypot(y, z);
                c = y / r;
                s = z / r;
            } else {
                c = 1.0;
                s = 0.0;
            }
            double bulge = s * d[lo + 1];
            {
                double d0 = d[lo], e0 = e[lo];
                d[lo] = c * d0 + s * e0;
                e[lo] = c * e0 - s * d0;
                d[lo + 1] = c * d[lo + 1];
            }
            rotateRows(vt.row(lo), vt.row(lo + 1), lv, c, s);
            for (u64 k = lo + 1; k < hi; ++k) {
                // Left rotation on rows k-1, k removes the bulge below the
                // diagonal and leaves one right of the superdiagonal.
                givens(d[k - 1], bulge, c, s);
                double ek1 = e[k - 1], dk = d[k];
                d[k - 1] = c * d[k - 1] + s * bulge;
                e[k - 1] = c * ek1 + s * dk;
                d[k] = c * dk - s * ek1;
                double g = s * e[k];
                e[k] = c * e[k];
                rotateRows(ut.row(k - 1), ut.row(k), lu, c, s);
                // Right rotation on columns k, k+1 removes that one and
                // leaves the next below the diagonal.
                givens(e[k - 1], g, c, s);
                e[k - 1] = c * e[k - 1] + s * g;
                dk = d[k];
                double ek = e[k];
                d[k] = c * dk + s * ek;
                e[k] = c * ek - s * dk;
                bulge = s * d[k + 1];
                d[k + 1] = c * d[k + 1];
                rotateRows(vt.row(k), vt.row(k + 1), lv, c, s);
            }
            givens(d[hi - 1], bulge, c, s);
            {
                double eh = e[hi - 1], dh = d[hi];
                d[hi - 1] = c * d[hi - 1] + s * bulge;
                e[hi - 1] = c * eh + s * dh;
                d[hi] = c * dh - s * eh;
            }
            rotateRows(ut.row(hi - 1), ut.row(hi), lu, c, s);
        }
        if (!split) return false;
    }
    return true;
}

}  // namespace quadrel

bool CMatrix::Split_UWV(CMatrix& U, CMatrix& W, CMatrix& V) const {
    try {
        Dense w = toDense(*this);
        Dense u = identityDense(m_nRow), v = identityDense(m_nCol);
        bidiagonalize(w, u, v);
        U == fromDense(u);
        W == fromDense(w);
        V == fromDense(v);
    } catch (std::bad_alloc const&) {
        return false;
    }
    return hasShape(U, m_nRow, m_nRow) && hasShape(W, m_nRow, m_nCol) &&
           hasShape(V, m_nCol, m_nCol);
}

bool CMatrix::Split_UDV(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const {
    if (m_nRow != m_nCol) return false;
    u64 n = m_nRow;
    U == Eyes(m_nRow);
    D == Eyes(m_nRow);
    V == Eyes(m_nRow);
    double const* b = elems(*this);
    for (u64 i = 0; i < n; ++i)
        for (u64 j = 0; j < n; ++j)
            if ((j < i || j > i + 1) && std::fabs(b[i * n + j]) > eps) return false;
    try {
        std::vector<double> d(n), e(n, 0.0);
        for (u64 k = 0; k < n; ++k) {
            d[k] = b[k * n + k];
            if (k + 1 < n) e[k] = b[k * n + k + 1];
        }
        Dense ut = identityDense(n), vt = identityDense(n);
        if (!bidiagonalSvd(d, e, eps, ut, vt)) return false;
        U == fromDense(transposed(ut));
        V == fromDense(transposed(vt));
        D == Diag(m_nRow, d.data());
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

bool CMatrix::Split_UDVeX(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const {
    CMatrix u0, d0, v0;
    if (!Split_UDV(u0, d0, v0, eps)) return false;
    CMatrix p, s, q;
    d0.DiagSort(p, s, q);
    U == u0 * p;
    D == s;
    V == v0 * q;
    return true;
}

void CMatrix::DiagSort(CMatrix& P, CMatrix& S, CMatrix& Q) const {
    u64 r = m_nRow, c = m_nCol;
    CMatrix p = Eyes(m_nRow);
    CMatrix s(*this);
    CMatrix q = Eyes(m_nCol);
    if (!hasShape(p, r, r) || !hasShape(s, r, c) || !hasShape(q, c, c)) return;
    double* pp = elems(p);
    double* ss = elems(s);
    double* qq = elems(q);
    for (u64 i = std::min(r, c); i >= 2; --i)
        for (u64 j = 0; j + 1 < i; ++j) {
            if (!(std::fabs(ss[(j + 1) * c + j + 1]) > std::fabs(ss[j * c + j]))) continue;
            std::swap_ranges(ss + j * c, ss + (j + 1) * c, ss + (j + 1) * c);
            std::swap_ranges(pp + j * r, pp + (j + 1) * r, pp + (j + 1) * r);
            for (u64 k = 0; k < r; ++k) std::swap(ss[k * c + j], ss[k * c + j + 1]);
            for (u64 k = 0; k < c; ++k) std::swap(qq[k * c + j], qq[k * c + j + 1]);
        }
    P == !p;
    S == s;
    Q == q;
}

bool CMatrix::Split_SVD(CMatrix& U, CMatrix& D, CMatrix& V, double eps) const {
    u64 m = m_nRow, n = m_nCol;
    try {
        Dense ut, vt;
        std::vector<double> d;
        if (!svdAnyShape(*this, eps, ut, d, vt)) return false;
        CMatrix u = fromDense(transposed(ut));
        CMatrix v = fromDense(transposed(vt));
        CMatrix dm(m_nRow, m_nCol);
        if (!hasShape(u, m, m) || !hasShape(v, n, n) || !hasShape(dm, m, n)) return false;
        for (u64 k = 0; k < d.size(); ++k) elems(dm)[k * n + k] = d[k];
        U == u;
        D == dm;
        V == v;
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

CMatrix CMatrix::Ginv(double eps) const {
    u64 m = m_nRow, n = m_nCol;
    try {
        Dense ut, vt;
        std::vector<double> d;
        if (!svdAnyShape(*this, eps, ut, d, vt)) return CMatrix(0, 0);
        CMatrix g(m_nCol, m_nRow);
        if (!hasShape(g, n, m)) return g;
        double* out = elems(g);
        // G = V D+ U' = sum over k of (1/d_k) v_k u_k'.
        for (u64 k = 0; k < d.size(); ++k) {
            if (!(std::fabs(d[k]) > eps)) continue;
            double inv = 1.0 / d[k];
            double const* uk = ut.row(k);
            double const* vk = vt.row(k);
            for (u64 i = 0; i < n; ++i) {
                double f = vk[i] * inv;
                double* gi = out + i * m;
                for (u64 j = 0; j < m; ++j) gi[j] += f * uk[j];
            }
        }
        return g;
    } catch (std::bad_alloc const&) {
        return CMatrix(0, 0);
    }
}
