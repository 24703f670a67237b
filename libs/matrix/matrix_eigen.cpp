// Eigenvalues, eigenvectors, polynomial roots and the plain exports of
// Quadrel.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "libs/matrix/matrix.h"
#include "libs/matrix/matrix_internal.h"

using namespace quadrel;

namespace {

constexpr int kStepLimit = 60;

struct Complex {
    double re, im;
};

// Eigenvalues of [a b; c d] from the trace and the determinant, the larger
// real one (or the one with the positive imaginary part) first. The
// determinant goes through detGauss like every 2 x 2 block always has.
void twoByTwo(double a, double b, double c, double d, std::vector<Complex>& out) {
    double values[4] = {a, b, c, d};
    CMatrix block(2, 2, values);
    double t = a + d;
    double det = block.detGauss();
    double disc = t * t - 4.0 * det;
    if (disc >= 0.0) {
        double r = std::sqrt(disc);
        out.push_back({(t + r) / 2.0, 0.0});
        out.push_back({(t - r) / 2.0, 0.0});
    } else {
        double r = std::sqrt(-disc) / 2.0;
        out.push_back({t / 2.0, r});
        out.push_back({t / 2.0, -r});
    }
}

Dense leadingBlock(Dense const& h, u64 size) {
    Dense b(size, size);
    for (u64 i = 0; i < size; ++i) std::copy_n(h.row(i), size, b.row(i));
    return b;
}

// One QR step with the real shift mu, by plane rotations on the Hessenberg
// block.
void singleShiftStep(Dense& h, double mu) {
    u64 n = h.rows;
    std::vector<double> cs(n, 1.0), sn(n, 0.0);
    for (u64 k = 0; k < n; ++k) h(k, k) -= mu;
    for (u64 k = 0; k + 1 < n; ++k) {
        if (h(k + 1, k) == 0.0) continue;
        double r = std::hypot(h(k, k), h(k + 1, k));
        double c = h(k, k) / r, s = h(k + 1, k) / r;
        cs[k] = c;
        sn[k] = s;
        h(k, k) = r;
        h(k + 1, k) = 0.0;
        double* rk = h.row(k);
        double* rk1 = h.row(k + 1);
        for (u64 j = k + 1; j < n; ++j) {
            double a = rk[j], b = rk1[j];
            rk[j] = c * a + s * b;
            rk1[j] = c * b - s * a;
        }
    }
    for (u64 k = 0; k + 1 < n; ++k) {
        double c = cs[k], s = sn[k];
        for (u64 j = 0; j <= k + 1; ++j) {
            double a = h(j, k), b = h(j, k + 1);
            h(j, k) = c * a + s * b;
            h(j, k + 1) = c * b - s * a;
        }
        h(k, k) += mu;
    }
    h(n - 1, n - 1) += mu;
}

// One double-shift step for the shift pair with sum tr and product dt: a 3 x 3
// reflector from the first column of H^2 - tr H + dt I, then the reduction
// back to Hessenberg form chases the bulge.
void doubleShiftStep(Dense& h, double tr, double dt) {
    u64 n = h.rows;
    double x = h(0, 0) * h(0, 0) + h(0, 1) * h(1, 0) - tr * h(0, 0) + dt;
    double y = h(1, 0) * (h(0, 0) + h(1, 1) - tr);
    double z = h(1, 0) * h(2, 1);
    double q = std::fabs(x) > std::fabs(y) ? std::fabs(x) : std::fabs(y);
    q = q > std::fabs(z) ? q : std::fabs(z);
    if (q != 0.0) {
        double nu = q * std::sqrt((z / q) * (z / q) + (y / q) * (y / q) + (x / q) * (x / q));
        if (!(x >= 0.0)) nu = -nu;
        x += nu;
        double g[3] = {x, y, z};
        double beta = 1.0 / (x * nu);
        // Rows 0..2, then columns 0..2.
        for (u64 j = 0; j < n; ++j) {
            double t = (g[0] * h(0, j) + g[1] * h(1, j) + g[2] * h(2, j)) * beta;
            for (u64 k = 0; k < 3; ++k) h(k, j) -= t * g[k];
        }
        for (u64 i = 0; i < n; ++i) {
            double t = (h(i, 0) * g[0] + h(i, 1) * g[1] + h(i, 2) * g[2]) * beta;
            for (u64 k = 0; k < 3; ++k) h(i, k) -= t * g[k];
        }
    }
    hessenbergReduce(h, nullptr);
}

// Eigenvalues of a square working copy in the order of the deflations: those
// of the final leading block first, then each deflated 1 x 1 or 2 x 2 block,
// the last deflated first. The tests are non-strict so that a zero block
// deflates; every tenth step without deflation uses an exceptional shift
// pair, because the plain shifts can cycle on matrices with symmetric
// trailing blocks. False when one level takes 60 steps.
bool eigenvalues(Dense h, double eps, std::vector<Complex>& out) {
    u64 n = h.rows;
    out.clear();
    if (n == 0) return true;
    if (n == 1) {
        out.push_back({h(0, 0), 0.0});
        return true;
    }
    if (n == 2) {
        twoByTwo(h(0, 0), h(0, 1), h(1, 0), h(1, 1), out);
        return true;
    }
    hessenbergReduce(h, nullptr);
    std::vector<std::vector<Complex>> groups;
    while (h.rows >= 3) {
        u64 hi = h.rows - 1;
        int steps = 0;
        for (;;) {
            double tr = h(hi - 1, hi - 1) + h(hi, hi);
            double dt = h(hi - 1, hi - 1) * h(hi, hi) - h(hi - 1, hi) * h(hi, hi - 1);
            if (eps * (std::fabs(h(hi, hi)) + std::fabs(h(hi - 1, hi - 1))) >=
                std::fabs(h(hi, hi - 1))) {
                groups.push_back({{h(hi, hi), 0.0}});
                h = leadingBlock(h, hi);
                break;
            }
            // Compared with the block's determinant, not a diagonal element,
            // as this test always has been.
            if (eps * (std::fabs(h(hi - 2, hi - 2)) + std::fabs(dt)) >=
                std::fabs(h(hi - 1, hi - 2))) {
                std::vector<Complex> pair;
                twoByTwo(h(hi - 1, hi - 1), h(hi - 1, hi), h(hi, hi - 1), h(hi, hi), pair);
                groups.push_back(pair);
                h = leadingBlock(h, hi - 1);
                break;
            }
            if (steps == kStepLimit) return false;
            ++steps;
            if (steps % 10 == 0) {
                double s = std::fabs(h(hi, hi - 1)) + std::fabs(h(hi - 1, hi - 2));
                double centre = h(hi, hi) + 0.75 * s;
                doubleShiftStep(h, 2.0 * centre, centre * centre + 0.4375 * s * s);
            } else if (tr * tr - 4.0 * dt >= 0.0) {
                singleShiftStep(h, h(hi, hi));
            } else {
                doubleShiftStep(h, tr, dt);
            }
        }
    }
    if (h.rows == 2) twoByTwo(h(0, 0), h(0, 1), h(1, 0), h(1, 1), out);
    else out.push_back({h(0, 0), 0.0});
    for (u64 g = groups.size(); g-- > 0;) out.insert(out.end(), groups[g].begin(), groups[g].end());
    return true;
}

CMatrix eigenMatrix(std::vector<Complex> const& values) {
    CMatrix e = makeMatrix(values.size(), 2);
    if (!hasShape(e, values.size(), 2)) return e;
    for (u64 k = 0; k < values.size(); ++k) {
        elems(e)[2 * k] = values[k].re;
        elems(e)[2 * k + 1] = values[k].im;
    }
    return e;
}

bool distinctFromEarlier(std::vector<Complex> const& v, u64 i, double eps) {
    for (u64 j = 0; j < i; ++j)
        if (!(std::fabs(v[i].re - v[j].re) > eps || std::fabs(v[i].im - v[j].im) > eps))
            return false;
    return true;
}

// Symmetric tridiagonal (d, e) to diagonal by explicitly shifted QR steps,
// each factor a 2 x 2 reflection of neighbouring rows, accumulated into the
// rows of ut (the columns of U). Deflation happens at the bottom; the test is
// non-strict so that a zero block deflates, and the shift is Wilkinson's:
// with the last diagonal element as shift, matrices such as [2 1; 1 2] come
// back unchanged from every step.
bool tridiagonalQr(std::vector<double>& d, std::vector<double>& e, double eps, Dense& ut) {
    u64 n = d.size();
    u64 len = ut.cols;
    std::vector<double> g00(n), g01(n), g10(n), g11(n), r0(n), r1(n);
    for (u64 m = n - 1; m >= 1; --m) {
        int steps = 0;
        while (!(eps * (std::fabs(d[m]) + std::fabs(d[m - 1])) >= std::fabs(e[m - 1]))) {
            if (steps == kStepLimit) return false;
            ++steps;
            double a = d[m - 1], b = e[m - 1], c = d[m];
            double delta = (a - c) / 2.0;
            double root = std::hypot(delta, b);
            double mu = c - b * b / (delta + (delta >= 0.0 ? root : -root));
            // R = Q'(T - mu I), one 2 x 2 reflection per column.
            double alpha = d[0] - mu, beta = e[0];
            for (u64 i = 0; i < m; ++i) {
                double next = d[i + 1] - mu;
                double eNext = i + 1 < m ? e[i + 1] : 0.0;
                double x1 = alpha, x2 = e[i];
                double s = std::hypot(x1, x2);
                if (s == 0.0) {
                    g00[i] = 1.0, g01[i] = 0.0, g10[i] = 0.0, g11[i] = 1.0;
                    r0[i] = alpha;
                } else {
                    if (!(x1 >= 0.0)) s = -s;
                    double cc = x1 / s, ss = x2 / s;
                    g00[i] = -cc, g01[i] = -ss, g10[i] = -ss, g11[i] = cc;
                    r0[i] = -s;
                }
                r1[i] = g00[i] * beta + g01[i] * next;
                alpha = g10[i] * beta + g11[i] * next;
                beta = g11[i] * eNext;
            }
            r0[m] = alpha;
            // T := R Q + mu I; only its diagonal and subdiagonal are kept.
            for (u64 i = 0; i < m; ++i) {
                double mii = i == 0 ? r0[0] : g11[i - 1] * r0[i];
                d[i] = g00[i] * mii + g10[i] * r1[i] + mu;
                e[i] = g10[i] * r0[i + 1];
            }
            d[m] = g11[m - 1] * r0[m] + mu;
            for (u64 i = 0; i < m; ++i) {
                double* x = ut.row(i);
                double* y = ut.row(i + 1);
                double a00 = g00[i], a01 = g01[i], a10 = g10[i], a11 = g11[i];
                for (u64 k = 0; k < len; ++k) {
                    double p = x[k], q = y[k];
                    x[k] = a00 * p + a10 * q;
                    y[k] = a01 * p + a11 * q;
                }
            }
        }
    }
    return true;
}

// Null vectors of the real 2n x 2n form of A - (a + ib)I come in pairs (z and
// i z give the same eigenvector), and the decomposition returns an arbitrary
// basis of their span. Each vector is turned so that its first component is
// real, and one that only repeats an eigenvector already taken (in the
// complex sense) is dropped.
void complexNullVectors(Dense const& vt, std::vector<u64> const& nullCols, u64 n,
                        std::vector<std::vector<double>>& xs,
                        std::vector<std::vector<double>>& ys) {
    std::vector<std::vector<double>> basisRe, basisIm;
    for (u64 q : nullCols) {
        std::vector<double> x(vt.row(q), vt.row(q) + n), y(vt.row(q) + n, vt.row(q) + 2 * n);
        double mag = std::hypot(x[0], y[0]);
        if (mag > 0.0) {
            double c = x[0] / mag, s = y[0] / mag;
            for (u64 k = 0; k < n; ++k) {
                double a = x[k], b = y[k];
                x[k] = a * c + b * s;
                y[k] = b * c - a * s;
            }
            y[0] = 0.0;
        }
        std::vector<double> rr = x, ri = y;
        for (u64 w = 0; w < basisRe.size(); ++w) {
            // Complex projection: coefficient w^H z.
            double pr = 0.0, pi = 0.0;
            for (u64 k = 0; k < n; ++k) {
                pr += basisRe[w][k] * x[k] + basisIm[w][k] * y[k];
                pi += basisRe[w][k] * y[k] - basisIm[w][k] * x[k];
            }
            for (u64 k = 0; k < n; ++k) {
                rr[k] -= pr * basisRe[w][k] - pi * basisIm[w][k];
                ri[k] -= pr * basisIm[w][k] + pi * basisRe[w][k];
            }
        }
        double norm = 0.0, zn = 0.0;
        for (u64 k = 0; k < n; ++k) {
            norm += rr[k] * rr[k] + ri[k] * ri[k];
            zn += x[k] * x[k] + y[k] * y[k];
        }
        norm = std::sqrt(norm);
        if (!(norm > 1e-6 * std::sqrt(zn))) continue;
        for (u64 k = 0; k < n; ++k) {
            rr[k] /= norm;
            ri[k] /= norm;
        }
        basisRe.push_back(rr);
        basisIm.push_back(ri);
        xs.push_back(x);
        ys.push_back(y);
    }
}

}  // namespace

bool CMatrix::Split_UH(CMatrix& U, CMatrix& H) const {
    U == Eyes(m_nRow);
    H == *this;
    if (m_nRow != m_nCol) return false;
    try {
        Dense h = toDense(*this);
        Dense u = identityDense(m_nRow);
        hessenbergReduce(h, &u);
        U == fromDense(u);
        H == fromDense(h);
    } catch (std::bad_alloc const&) {
        return false;
    }
    return hasShape(U, m_nRow, m_nRow) && hasShape(H, m_nRow, m_nRow);
}

bool CMatrix::Split_UD(CMatrix& U, CMatrix& D, double eps) const {
    if (!IsSymmetry(eps)) {
        U.Initial(0, 0);
        D.Initial(0, 0);
        return false;
    }
    u64 n = m_nRow;
    if (n <= 1) {
        U == Eyes(m_nRow);
        D == *this;
        return true;
    }
    try {
        Dense h = toDense(*this);
        Dense u = identityDense(n);
        hessenbergReduce(h, &u);
        std::vector<double> d(n), e(n, 0.0);
        for (u64 k = 0; k < n; ++k) {
            d[k] = h(k, k);
            if (k + 1 < n) e[k] = h(k + 1, k);
        }
        Dense ut = transposed(u);
        if (!tridiagonalQr(d, e, eps, ut)) return false;
        CMatrix uu = fromDense(transposed(ut));
        CMatrix dd = Diag(m_nRow, d.data());
        if (!hasShape(uu, n, n) || !hasShape(dd, n, n)) return false;
        U == uu;
        D == dd;
    } catch (std::bad_alloc const&) {
        return false;
    }
    return true;
}

bool CMatrix::Eigen(CMatrix& E, double eps) const {
    if (m_nRow != m_nCol) return false;
    E.Initial(m_nRow, 2);
    try {
        std::vector<Complex> values;
        if (!eigenvalues(toDense(*this), eps, values)) return false;
        E == eigenMatrix(values);
    } catch (std::bad_alloc const&) {
        return false;
    }
    return hasShape(E, m_nRow, 2);
}

bool CMatrix::EigenEx(CMatrix& E, CMatrix&, CMatrix& V2, double eps) const {
    bool ok = Eigen(E, eps);
    if (ok && m_nRow == 1 && m_nCol == 1) V2 == *this;
    return ok;
}

double CMatrix::SpecR(double eps) const {
    CMatrix e;
    if (!Eigen(e, eps)) return 0.0;
    double v = 0.0;
    for (unsigned int k = 1; k <= e.GetRow(); ++k) {
        double cand = std::sqrt(e(k, 1) * e(k, 1) + e(k, 2) * e(k, 2));
        if (!(v > cand)) v = cand;
    }
    return v;
}

unsigned int CMatrix::Numeig(double eps) const {
    try {
        std::vector<Complex> values;
        if (m_nRow != m_nCol || !eigenvalues(toDense(*this), eps, values)) return 0;
        unsigned int count = 0;
        for (u64 i = 0; i < values.size(); ++i)
            if (distinctFromEarlier(values, i, eps)) ++count;
        return count;
    } catch (std::bad_alloc const&) {
        return 0;
    }
}

// An eigenvalue whose decomposition fails yields no vector.
unsigned int CMatrix::EigV(CMatrix& E, CMatrix& Vr, CMatrix& Vi, double eps) const {
    u64 n = m_nRow;
    try {
        std::vector<Complex> values;
        if (m_nRow != m_nCol || !eigenvalues(toDense(*this), eps, values)) return 0;
        std::vector<Complex> found;
        std::vector<std::vector<double>> xs, ys;
        for (u64 i = 0; i < values.size(); ++i) {
            if (!distinctFromEarlier(values, i, eps)) continue;
            double a = values[i].re, b = values[i].im;
            if (std::fabs(b) < eps) {
                CMatrix shifted = *this - Eyes(m_nRow) * a;
                CMatrix uu, dd, vv;
                if (!hasShape(shifted, n, n) || !shifted.Split_SVD(uu, dd, vv, eps)) continue;
                for (unsigned int q = 1; q <= m_nRow; ++q) {
                    if (!(std::fabs(dd(q, q)) < eps)) continue;
                    found.push_back({a, b});
                    std::vector<double> x(n), y(n, 0.0);
                    for (u64 k = 0; k < n; ++k) x[k] = vv(static_cast<unsigned int>(k + 1), q);
                    xs.push_back(x);
                    ys.push_back(y);
                }
            } else {
                u64 n2 = 2 * n;
                CMatrix big = makeMatrix(n2, n2);
                if (!hasShape(big, n2, n2)) continue;
                double* bg = elems(big);
                double const* src = elems(*this);
                for (u64 r = 0; r < n; ++r)
                    for (u64 c = 0; c < n; ++c) {
                        double v = src[r * n + c] - (r == c ? a : 0.0);
                        bg[r * n2 + c] = v;
                        bg[(r + n) * n2 + c + n] = v;
                    }
                for (u64 k = 0; k < n; ++k) {
                    bg[k * n2 + k + n] = b;
                    bg[(k + n) * n2 + k] = -b;
                }
                CMatrix uu, dd, vv;
                if (!big.Split_SVD(uu, dd, vv, eps)) continue;
                Dense vt2 = transposed(toDense(vv));
                std::vector<u64> nullCols;
                for (u64 q = 0; q < n2; ++q)
                    if (std::fabs(elems(dd)[q * n2 + q]) < eps) nullCols.push_back(q);
                std::vector<std::vector<double>> cx, cy;
                complexNullVectors(vt2, nullCols, n, cx, cy);
                for (u64 k = 0; k < cx.size(); ++k) {
                    found.push_back({a, b});
                    xs.push_back(cx[k]);
                    ys.push_back(cy[k]);
                }
            }
        }
        u64 k = found.size();
        CMatrix e = eigenMatrix(found);
        CMatrix vr = makeMatrix(n, k), vi = makeMatrix(n, k);
        if (!hasShape(e, k, 2) || !hasShape(vr, n, k) || !hasShape(vi, n, k)) return 0;
        for (u64 c = 0; c < k; ++c)
            for (u64 r = 0; r < n; ++r) {
                elems(vr)[r * k + c] = xs[c][r];
                elems(vi)[r * k + c] = ys[c][r];
            }
        E == e;
        Vr == vr;
        Vi == vi;
        return static_cast<unsigned int>(k);
    } catch (std::bad_alloc const&) {
        return 0;
    }
}

unsigned int CMatrix::Singular(CMatrix& S, double eps) const {
    S.Initial(0, 1);
    CMatrix e;
    if (!((!*this) * *this).Eigen(e, eps)) return 0;
    unsigned int c = e.GetRow();
    for (unsigned int pass = 0; pass < c; ++pass)
        for (unsigned int j = 1; j < c; ++j)
            if (e(j + 1, 1) > e(j, 1)) std::swap(e(j, 1), e(j + 1, 1));
    std::vector<double> kept;
    try {
        for (unsigned int j = 1; j <= c; ++j) {
            double sigma = std::sqrt(std::fabs(e(j, 1)));
            if (sigma > eps) kept.push_back(sigma);
        }
    } catch (std::bad_alloc const&) {
        return 0;
    }
    CMatrix s = makeMatrix(kept.size(), 1);
    if (!hasShape(s, kept.size(), 1)) return 0;
    std::copy(kept.begin(), kept.end(), elems(s));
    S == s;
    return static_cast<unsigned int>(kept.size());
}

CMatrix PolyZero(CMatrix const& coefficients, double eps) {
    u64 n = rowsOf(coefficients);
    if (n == 0 || colsOf(coefficients) != 1) return CMatrix(0, 0);
    CMatrix f = makeMatrix(n, n);
    if (!hasShape(f, n, n)) return CMatrix(0, 0);
    double* a = elems(f);
    for (u64 k = 0; k < n; ++k) {
        a[k * n] = -elems(coefficients)[k];
        if (k + 1 < n) a[k * n + k + 1] = 1.0;
    }
    CMatrix e;
    f.Eigen(e, eps);
    return e;
}

// The four plain exports answer a failure (memory ran out) with the result of
// a matrix that could not be made: zeros, and false.
double Fun_Matrixdet(double* values, int n) try {
    if (n == 0) return 1.0;
    if (values == nullptr || n < 0) return 0.0;
    CMatrix m(static_cast<unsigned int>(n), static_cast<unsigned int>(n), values);
    return m.det();
} catch (...) {
    return 0.0;
}

double* Fun_MatrixInv(double* values, double* out, int n) try {
    if (values == nullptr || out == nullptr || n <= 0) return out;
    CMatrix m(static_cast<unsigned int>(n), static_cast<unsigned int>(n), values);
    CMatrix inverse = m.inv();
    u64 count = u64(n) * u64(n);
    if (countOf(inverse) == count) inverse >> out;
    else std::fill_n(out, count, 0.0);
    return out;
} catch (...) {
    std::fill_n(out, u64(n) * u64(n), 0.0);
    return out;
}

bool Fun_MatrixEigen(double* values, double* re, double* im, int n) try {
    if (values == nullptr || re == nullptr || im == nullptr || n <= 0) return false;
    CMatrix m(static_cast<unsigned int>(n), static_cast<unsigned int>(n), values);
    CMatrix e;
    bool ok = m.Eigen(e, 1e-8);
    for (u64 k = 0; k < u64(n); ++k) {
        bool have = ok && k < rowsOf(e) && colsOf(e) == 2;
        re[k] = have ? elems(e)[2 * k] : 0.0;
        im[k] = have ? elems(e)[2 * k + 1] : 0.0;
    }
    return ok;
} catch (...) {
    std::fill_n(re, n, 0.0);
    std::fill_n(im, n, 0.0);
    return false;
}

double* Fun_PolyZero(double* coefficients, double* re, double* im, int n) try {
    if (coefficients == nullptr || re == nullptr || im == nullptr || n <= 0) return im;
    CMatrix c(static_cast<unsigned int>(n), 1, coefficients);
    CMatrix roots = PolyZero(c, 1e-8);
    for (u64 k = 0; k < u64(n); ++k) {
        bool have = k < rowsOf(roots) && colsOf(roots) == 2;
        re[k] = have ? elems(roots)[2 * k] : 0.0;
        im[k] = have ? elems(roots)[2 * k + 1] : 0.0;
    }
    return im;
} catch (...) {
    std::fill_n(re, n, 0.0);
    std::fill_n(im, n, 0.0);
    return im;
}
