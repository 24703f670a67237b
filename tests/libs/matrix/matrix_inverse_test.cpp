// Inverses, determinants, rank, norms, LU and QR of CMatrix.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix_test_util.h"

using mtest::M;
using mtest::maxAbsDiff;
using mtest::relDiff;
using mtest::V;

namespace {

// Works for any shape: in a 3x2 matrix it looks at (2,1), (3,1) and (3,2). There is no tolerance,
// so a factor passes only if its zeros are stored as exact zeros.
bool upperTriangular(CMatrix m) {
    for (unsigned i = 1; i <= m.GetRow(); ++i)
        for (unsigned j = 1; j < i && j <= m.GetCol(); ++j)
            if (m(i, j) != 0.0) return false;
    return true;
}

TEST(MatrixInverse, KnownInverses) {
    struct Case {
        char const* name;
        CMatrix a, want;
    };
    // A singular matrix gives a zero matrix of the same size, not an error. The exchange matrix
    // has 0 as its first pivot and can only be inverted with a row exchange. The 1e-31 diagonal is
    // invertible on paper but falls under the pivot limit, so it is expected to give zeros as
    // well.
    Case const cases[] = {
        {"exchange", M("0 1;1 0"), M("0 1;1 0")},
        {"singular", M("1 2;2 4"), CMatrix(2, 2)},
        {"one by one", M("2"), M("0.5")},
        {"tiny pivots count as singular", M("1e-31 0;0 1e-31"), CMatrix(2, 2)},
        // numpy.linalg.inv([[4,-2,1],[3,6,-4],[2,1,8]])
        {"three by three", M("4 -2 1;3 6 -4;2 1 8"),
         V(3, 3, {0.19771863117870722, 0.06463878326996197, 0.007604562737642592,
                  -0.12167300380228137, 0.11406844106463879, 0.07224334600760458,
                  -0.034220532319391636, -0.030418250950570346, 0.1140684410646388})},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The operator and the method are held to the same references, so a change to one of them
        // must keep the other in agreement.
        EXPECT_LE(relDiff(~c.a, c.want), 1e-15);
        EXPECT_LE(relDiff(c.a.inv(), c.want), 1e-15);
    }
    // The row exchange moves the small entries unchanged next to the pivot.
    EXPECT_EQ(maxAbsDiff(~M("1 1;1e20 0"), M("0 1e-20;1 -1e-20")), 0.0);
}

TEST(MatrixInverse, InverseTimesMatrixIsIdentity) {
    for (unsigned n : {1u, 2u, 5u, 17u, 40u}) {
        SCOPED_TRACE(n);
        CMatrix a = mtest::randomMatrix(n, n, n) + Eyes(n) * 2.0;
        EXPECT_LE(maxAbsDiff(a * ~a, Eyes(n)), 1e-12);
        EXPECT_LE(maxAbsDiff(a * a.inv(), Eyes(n)), 1e-12);
        // In exact arithmetic a right inverse is also a left inverse, but the rounding errors
        // differ, so both sides are measured.
        EXPECT_LE(maxAbsDiff(a.inv() * a, Eyes(n)), 1e-12);
    }
}

TEST(MatrixInverse, Determinants) {
    // Hilbert matrix of order 6: 1 / 186313420339200000 exactly (closed form).
    CMatrix hilbert(6, 6);
    // Indices start at 1, so the entries run from 1 at (1,1) down to 1/11 at (6,6). The 1.0 forces
    // a floating point division.
    for (unsigned i = 1; i <= 6; ++i)
        for (unsigned j = 1; j <= 6; ++j) hilbert(i, j) = 1.0 / (i + j - 1);
    struct Case {
        char const* name;
        CMatrix a;
        // The tolerance is relative to want, and 0.0 demands the exact value.
        double want, relTol;
    };
    // Two conventions are fixed here: a one-row matrix gives its first element, and the 0x0 matrix
    // gives 1, the empty product. The Hilbert matrix is nearly singular and magnifies rounding
    // errors, which is why it alone gets 1e-8.
    Case const cases[] = {
        {"two by two", M("1 2;3 4"), -2.0, 0.0},
        {"one row looks at the first element", M("5 6 7"), 5.0, 0.0},
        // numpy.linalg.det([[2,-1,0,3],[1,4,2,-2],[0,3,5,1],[-3,2,1,6]])
        {"four by four", M("2 -1 0 3;1 4 2 -2;0 3 5 1;-3 2 1 6"), 336.0, 1e-14},
        // numpy.linalg.det of C7 below: -317228.9999999999 (exactly -317229)
        {"seven by seven", M("-3 -2 1 4 -4 -1 2;2 7 -3 0 3 -5 -2;-2 1 6 -4 -1 2 5;"
                             "5 -3 0 5 -5 -2 1;1 4 -4 -1 4 5 -3;-3 0 3 -5 -2 3 4;"
                             "4 -4 -1 2 5 -3 2"),
         -317229.0, 1e-13},
        {"hilbert", hilbert, 1.0 / 186313420339200000.0, 1e-8},
        {"empty", CMatrix(0, 0), 1.0, 0.0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.a.det(), c.want, c.relTol * std::fabs(c.want));
        // detGauss is compared for square, non-empty matrices only. It gets at least 1e-14 of
        // relative room even where det has to be exact, which is 2e-14 for the value -2.
        if (c.a.GetRow() == c.a.GetCol() && c.a.GetRow() > 0)
            EXPECT_NEAR(c.a.detGauss(), c.want, std::max(c.relTol, 1e-14) * std::fabs(c.want));
    }
    // The product 1e-62 would fit into a double, yet pivots this small count as zero, as they do
    // for the inverse.
    EXPECT_EQ(M("1e-31 0;0 1e-31").detGauss(), 0.0);
    double v[] = {1, 2, 3, 4};
    EXPECT_EQ(Fun_Matrixdet(v, 2), -2.0);
}

TEST(MatrixInverse, DeterminantOfALargeMatrixEnds) {
    // By cofactors this order would take 60! steps.
    unsigned n = 60;
    CMatrix a = mtest::randomMatrix(n, n, 3) + Eyes(n) * 3.0;
    CMatrix l, u, p;
    ASSERT_TRUE(a.Split_LU(l, u, p));
    // Dividing by det P = +-1 is the same as multiplying by it, so the product may start from
    // p.det() and take in the diagonal of U.
    double fromLu = p.det();  // P A = L U, det P = +-1, det L = 1
    for (unsigned k = 1; k <= n; ++k) fromLu *= u(k, k);
    EXPECT_NEAR(a.det(), fromLu, 1e-12 * std::fabs(fromLu));
    EXPECT_NEAR(a.detGauss(), fromLu, 1e-12 * std::fabs(fromLu));
}

TEST(MatrixInverse, Rank) {
    struct Case {
        CMatrix a;
        double eps;
        unsigned want;
    };
    // eps decides what counts as zero. With eps = 1.0 the matrix of 0.5, 0.1, 0.2 and 0.3 has rank
    // 0, although it is invertible, because its singular values stay below 0.63. In the last case
    // row 3 is twice row 2 minus row 1, which leaves rank 2.
    Case const cases[] = {
        {M("1 2;2 4"), 1e-10, 1},
        {mtest::randomMatrix(3, 5, 9), 1e-10, 3},
        {mtest::randomMatrix(5, 3, 9), 1e-10, 3},
        {M("0.5 0.1;0.2 0.3"), 1.0, 0},
        {CMatrix(3, 3), 1e-10, 0},
        {M("1 2 3;4 5 6;7 8 9"), 1e-10, 2},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cases[k].a.rank(cases[k].eps), cases[k].want);
    }
}

TEST(MatrixInverse, NormsAndCondition) {
    CMatrix g = M("2 -1 0 3;1 4 2 -2;0 3 5 1;-3 2 1 6");
    struct Case {
        char const* name;
        // The values are computed while the table is built, before any trace is set; the loop only
        // compares them.
        double got, want, tol;
    };
    // For [1 -2; 3 4] the largest column sum of absolute values is 2 + 4 = 6, the largest row sum
    // 3 + 4 = 7 and the largest element 4. An unknown letter gives 0. Squaring 3e200 would exceed
    // the range of a double, so the F norm must not sum plain squares. cond answers 0, not
    // infinity, for singular or non-square input.
    Case const cases[] = {
        {"F", M("3 4").norm('F'), 5.0, 0.0},
        {"1", M("1 -2;3 4").norm('1'), 6.0, 0.0},
        {"8", M("1 -2;3 4").norm('8'), 7.0, 0.0},
        {"m", M("1 -2;3 4").norm('m'), 4.0, 0.0},
        {"other", M("1 -2;3 4").norm('x'), 0.0, 0.0},
        {"F of zero", CMatrix(2, 2).norm('F'), 0.0, 0.0},
        {"F without overflow", M("3e200 4e200").norm('F'), 5e200, 1e186},
        // numpy.linalg.norm(G, 2)
        {"2", g.norm('2'), 7.9641065935742885, 1e-13},
        {"2 of zero", CMatrix(3, 3).norm('2'), 0.0, 0.0},
        {"2 of a zero block", M("2 0 0;0 0 0;0 0 0").norm('2'), 2.0, 1e-15},
        // numpy.linalg.cond(G, 1)
        {"cond 1", g.cond('1'), 7.7142857142857135, 1e-13},
        {"cond of singular", M("1 2;2 4").cond('1'), 0.0, 0.0},
        {"cond not square", M("1 2 3;4 5 6").cond('1'), 0.0, 0.0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.got, c.want, c.tol);
    }
}

TEST(MatrixInverse, LuFactors) {
    CMatrix l, u, p;
    // The pivot is chosen by absolute value: -4 beats 2, so P stays the identity. The factor is 2
    // / -4 = -0.5, and the last pivot is 3 + 0.5 * 1 = 3.5.
    ASSERT_TRUE(M("-4 1;2 3").Split_LU(l, u, p));
    EXPECT_EQ(maxAbsDiff(p, Eyes(2)), 0.0);
    EXPECT_EQ(maxAbsDiff(l, M("1 0;-0.5 1")), 0.0);
    EXPECT_EQ(maxAbsDiff(u, M("-4 1;0 3.5")), 0.0);
    ASSERT_TRUE(M("0 1;1 0").Split_LU(l, u, p));
    EXPECT_EQ(maxAbsDiff(p, M("0 1;1 0")), 0.0);

    CMatrix untouched = M("9");
    CMatrix l2 = untouched, u2 = untouched, p2 = untouched;
    // Input that is not square is refused before the outputs are touched, so l2 is still 1x1. A
    // singular square matrix is refused as well.
    EXPECT_FALSE(M("1 2 3;4 5 6").Split_LU(l2, u2, p2));
    EXPECT_EQ(l2.GetRow(), 1u);
    EXPECT_FALSE(M("1 2;2 4").Split_LU(l, u, p));

    for (unsigned n : {3u, 8u, 25u}) {
        SCOPED_TRACE(n);
        CMatrix a = mtest::randomMatrix(n, n, 100 + n);
        ASSERT_TRUE(a.Split_LU(l, u, p));
        EXPECT_LE(relDiff(l * u, p * a), 1e-14);
        EXPECT_TRUE(upperTriangular(u));
        // L is lower triangular exactly when its transpose is upper triangular, so the same helper
        // serves both.
        EXPECT_TRUE(upperTriangular(!l));
        for (unsigned k = 1; k <= n; ++k) EXPECT_EQ(l(k, k), 1.0);
        // P holds only zeros and ones, so this product has no rounding and may be compared
        // exactly.
        EXPECT_EQ(maxAbsDiff(p * !p, Eyes(n)), 0.0);
    }
}

TEST(MatrixInverse, QrFactors) {
    struct Case {
        unsigned rows, cols;
        bool positive;
    };
    Case const cases[] = {{3, 2, false}, {3, 2, true}, {2, 3, true}, {6, 6, false},
                          {6, 6, true},  {1, 4, false}, {9, 4, true}, {4, 9, false}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " " << c.positive);
        CMatrix a = mtest::randomMatrix(c.rows, c.cols, c.rows * 10 + c.cols);
        CMatrix q, r;
        ASSERT_TRUE(a.Split_QR(q, r, c.positive));
        // The full form is expected, not the reduced one: a 9x4 matrix gives a 9x9 Q and a 9x4 R.
        // The sizes are asserted first because the products below depend on them.
        ASSERT_EQ(q.GetRow(), c.rows);
        ASSERT_EQ(q.GetCol(), c.rows);
        ASSERT_EQ(r.GetRow(), c.rows);
        ASSERT_EQ(r.GetCol(), c.cols);
        EXPECT_LE(maxAbsDiff(!q * q, Eyes(c.rows)), 1e-14);
        EXPECT_LE(relDiff(q * r, a), 1e-14);
        EXPECT_TRUE(upperTriangular(r));
        // QR is unique only up to signs; the flag asks for a diagonal of R without negative
        // elements. GetMin is the length of that diagonal for any shape.
        if (c.positive)
            for (unsigned k = 1; k <= r.GetMin(); ++k) EXPECT_GE(r(k, k), 0.0);
    }
    CMatrix q, r;
    CMatrix row = M("-1 2 3");
    // A single row has nothing to eliminate, so Q is 1 and R is the row itself. Without the flag
    // the leading -1 keeps its sign.
    ASSERT_TRUE(row.Split_QR(q, r, false));
    EXPECT_EQ(maxAbsDiff(q, M("1")), 0.0);
    EXPECT_EQ(maxAbsDiff(r, row), 0.0);
}

TEST(MatrixInverse, PlainInverseExport) {
    double singular[] = {1, 2, 2, 4};
    // The 9s make sure that the zeros checked below were written by the call, which signals a
    // singular matrix that way and returns out in any case.
    double out[4] = {9, 9, 9, 9};
    EXPECT_EQ(Fun_MatrixInv(singular, out, 2), out);
    for (double v : out) EXPECT_EQ(v, 0.0);
    double a[] = {4, 7, 2, 6};
    Fun_MatrixInv(a, out, 2);
    // By hand: 1/10 * [6 -7; -2 4].
    EXPECT_NEAR(out[0], 0.6, 1e-15);
    EXPECT_NEAR(out[1], -0.7, 1e-15);
    EXPECT_NEAR(out[2], -0.2, 1e-15);
    EXPECT_NEAR(out[3], 0.4, 1e-15);
}

}  // namespace
