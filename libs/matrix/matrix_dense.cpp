// Working copies and the Householder pieces shared by the decompositions.
#include <algorithm>
#include <cmath>

#include "libs/matrix/matrix_internal.h"

namespace quadrel {

Dense toDense(CMatrix const& m) {
    Dense d(rowsOf(m), colsOf(m));
    std::copy_n(elems(m), countOf(m), d.a.data());
    return d;
}

Dense identityDense(u64 n) {
    Dense d(n, n);
    for (u64 k = 0; k < n; ++k) d(k, k) = 1.0;
    return d;
}

Dense transposed(Dense const& d) {
    Dense t(d.cols, d.rows);
    for (u64 i = 0; i < d.rows; ++i)
        for (u64 j = 0; j < d.cols; ++j) t(j, i) = d(i, j);
    return t;
}

CMatrix fromDense(Dense const& d) {
    CMatrix m = makeMatrix(d.rows, d.cols);
    if (hasShape(m, d.rows, d.cols)) std::copy(d.a.begin(), d.a.end(), elems(m));
    return m;
}

double scaledLength(double const* x, u64 len, u64 stride) {
    double m = 0.0;
    for (u64 k = 0; k < len; ++k) m = std::max(m, std::fabs(x[k * stride]));
    if (m == 0.0) return 0.0;
    double sum = 0.0;
    for (u64 k = 0; k < len; ++k) {
        double y = x[k * stride] / m;
        sum += y * y;
    }
    return m * std::sqrt(sum);
}

bool makeReflector(double* x, u64 len, u64 stride, double& s, double& beta) {
    s = scaledLength(x, len, stride);
    if (s == 0.0) return false;
    if (!(x[0] >= 0.0)) s = -s;
    x[0] += s;
    beta = 1.0 / (s * x[0]);
    return true;
}

namespace {

// Last index (exclusive) of the non-zero part of v; reflectors built on a
// matrix that is already nearly reduced (the bulge chase of the eigenvalue
// steps) are short, and applying the zero tail would only cost time.
u64 activeLength(double const* v, u64 len, u64 stride) {
    while (len > 1 && v[(len - 1) * stride] == 0.0) --len;
    return len;
}

}  // namespace

void hessenbergReduce(Dense& h, Dense* u) {
    u64 n = h.rows;
    std::vector<double> v(n), t(n);
    for (u64 w = 0; w + 2 < n; ++w) {
        u64 len = n - w - 1;
        for (u64 k = 0; k < len; ++k) v[k] = h(w + 1 + k, w);
        double s, beta;
        if (!makeReflector(v.data(), len, 1, s, beta)) continue;
        len = activeLength(v.data(), len, 1);
        u64 base = w + 1;
        // Left: rows base .. base+len-1, columns w .. n-1.
        std::fill(t.begin(), t.end(), 0.0);
        for (u64 k = 0; k < len; ++k) {
            double const* hr = h.row(base + k);
            for (u64 j = w; j < n; ++j) t[j] += v[k] * hr[j];
        }
        for (u64 k = 0; k < len; ++k) {
            double f = v[k] * beta;
            double* hr = h.row(base + k);
            for (u64 j = w; j < n; ++j) hr[j] -= f * t[j];
        }
        // Column w is the reflected piece itself: -s on the subdiagonal,
        // zeros below.
        h(base, w) = -s;
        for (u64 k = 1; k < n - w - 1; ++k) h(base + k, w) = 0.0;
        // Right: every row, columns base .. base+len-1.
        for (u64 i = 0; i < n; ++i) {
            double* hr = h.row(i) + base;
            double dot = 0.0;
            for (u64 k = 0; k < len; ++k) dot += hr[k] * v[k];
            dot *= beta;
            for (u64 k = 0; k < len; ++k) hr[k] -= dot * v[k];
        }
        if (u != nullptr) {
            for (u64 i = 0; i < n; ++i) {
                double* ur = u->row(i) + base;
                double dot = 0.0;
                for (u64 k = 0; k < len; ++k) dot += ur[k] * v[k];
                dot *= beta;
                for (u64 k = 0; k < len; ++k) ur[k] -= dot * v[k];
            }
        }
    }
}

}  // namespace quadrel
