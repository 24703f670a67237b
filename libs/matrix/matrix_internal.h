#pragma once
// Pieces shared by the matrix sources; not part of the library's interface.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "libs/matrix/matrix.h"

// The one door to CMatrix's storage for the algorithms. Indexes here are
// 0-based: el(m, i, j) is element (i + 1, j + 1).
struct MatrixAccess {
    static double* data(CMatrix& m) { return m.m_pData + 1; }
    static double const* data(CMatrix const& m) { return m.m_pData + 1; }
    static std::uint64_t rows(CMatrix const& m) { return m.m_nRow; }
    static std::uint64_t cols(CMatrix const& m) { return m.m_nCol; }
    static std::uint64_t count(CMatrix const& m) {
        return std::uint64_t(m.m_nRow) * m.m_nCol;
    }
};

namespace quadrel {

using u64 = std::uint64_t;

inline double* elems(CMatrix& m) { return MatrixAccess::data(m); }
inline double const* elems(CMatrix const& m) { return MatrixAccess::data(m); }
inline u64 rowsOf(CMatrix const& m) { return MatrixAccess::rows(m); }
inline u64 colsOf(CMatrix const& m) { return MatrixAccess::cols(m); }
inline u64 countOf(CMatrix const& m) { return MatrixAccess::count(m); }

// A result of the wanted size, or 0 x 0 when the allocation failed; callers
// test hasShape before writing into it.
inline bool hasShape(CMatrix const& m, u64 rows, u64 cols) {
    return rowsOf(m) == rows && colsOf(m) == cols;
}

// Sizes that cannot be a matrix at all (a count beyond 32 bits) give 0 x 0.
CMatrix makeMatrix(u64 rows, u64 cols);

// A dense row-major working copy with 0-based indexes, for the algorithms
// that need scratch space. Its std::vector may throw std::bad_alloc; every
// member that uses one catches it and answers with its failure result, so
// nothing is thrown across the library boundary.
struct Dense {
    u64 rows = 0, cols = 0;
    std::vector<double> a;
    Dense() = default;
    Dense(u64 r, u64 c) : rows(r), cols(c), a(r * c, 0.0) {}
    double& operator()(u64 i, u64 j) { return a[i * cols + j]; }
    double operator()(u64 i, u64 j) const { return a[i * cols + j]; }
    double* row(u64 i) { return a.data() + i * cols; }
    double const* row(u64 i) const { return a.data() + i * cols; }
};

Dense toDense(CMatrix const& m);
Dense identityDense(u64 n);
Dense transposed(Dense const& d);
// 0 x 0 when the matrix cannot be had.
CMatrix fromDense(Dense const& d);

// The reflection shared by QR, the bidiagonal and the Hessenberg reductions.
// On a piece x (len values, stride apart): s := +-|x| with the sign of x[0]
// (a NaN first value counts as negative), x[0] += s so that x becomes the
// reflection vector v, and beta := 1 / (s * v[0]). Returns false, leaving x
// alone, when the piece is all zero.
bool makeReflector(double* x, u64 len, u64 stride, double& s, double& beta);

// Length of a piece with the scaling of norm 'F' (no overflow for large
// elements): m * sqrt(sum (x / m)^2) with m the largest magnitude.
double scaledLength(double const* x, u64 len, u64 stride);

// Upper Hessenberg reduction A = U H U' of a square working copy, in place.
// With wantU false U is left untouched (and may be empty).
void hessenbergReduce(Dense& h, Dense* u);

// Singular value decomposition of the n x n upper bidiagonal (d, e) by
// shifted sweeps of plane rotations. The rotations are applied to rows
// 0..n-1 of ut and vt, which hold U' and V' (rows are the columns of U and
// V, so each rotation touches two contiguous rows). On return d holds the
// non-negative singular values, unsorted. False after 60 sweeps of one block
// without a split.
bool bidiagonalSvd(std::vector<double>& d, std::vector<double>& e, double eps, Dense& ut,
                   Dense& vt);

// Determinant of the leading n x n block by elimination with partial
// pivoting.
double eliminationDet(CMatrix const& m, u64 n);

double maxAbsOf(CMatrix const& m);

}  // namespace quadrel
