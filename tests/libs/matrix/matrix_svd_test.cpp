// Bidiagonal reduction, singular value decomposition and generalised inverse.
#include <gtest/gtest.h>

#include <cmath>

#include "matrix_test_util.h"

using mtest::M;
using mtest::maxAbsDiff;
using mtest::relDiff;
using mtest::V;

namespace {

// Accepts rectangular matrices and allows no tolerance: remainders of the sweeps must have been
// set to exactly 0.
bool isDiagonal(CMatrix d) {
    for (unsigned i = 1; i <= d.GetRow(); ++i)
        for (unsigned j = 1; j <= d.GetCol(); ++j)
            if (i != j && d(i, j) != 0.0) return false;
    return true;
}

// U D V' = A, both factors orthogonal, D diagonal and non-negative.
void expectDecomposition(CMatrix const& a, CMatrix u, CMatrix d, CMatrix v, bool sorted) {
    // Full factors are expected: U is square with the row count of A, V square with its column
    // count, and D has the shape of A. With other shapes the product below would not be defined.
    ASSERT_EQ(u.GetRow(), a.GetRow());
    ASSERT_EQ(u.GetCol(), a.GetRow());
    ASSERT_EQ(d.GetRow(), a.GetRow());
    ASSERT_EQ(d.GetCol(), a.GetCol());
    ASSERT_EQ(v.GetRow(), a.GetCol());
    ASSERT_EQ(v.GetCol(), a.GetCol());
    // The check does not depend on the signs of the singular vectors, which may differ between
    // correct results.
    EXPECT_LE(relDiff(u * d * !v, a), 1e-12);
    EXPECT_LE(maxAbsDiff(!u * u, Eyes(u.GetRow())), 1e-12);
    EXPECT_LE(maxAbsDiff(!v * v, Eyes(v.GetRow())), 1e-12);
    EXPECT_TRUE(isDiagonal(d));
    for (unsigned k = 1; k <= d.GetMin(); ++k) {
        EXPECT_GE(d(k, k), 0.0);
        // k > 1 keeps the access away from d(0, 0). Sorted means largest first, and equal
        // neighbours are allowed.
        if (sorted && k > 1) EXPECT_GE(d(k - 1, k - 1), d(k, k));
    }
}

TEST(MatrixSvd, ReconstructsEveryShape) {
    struct Case {
        unsigned rows, cols;
    };
    // Covers single rows and columns, tall, wide and square shapes; 40x13 and 13x40 take the same
    // sizes both ways round.
    Case const cases[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {3, 2}, {2, 3},
                          {7, 7}, {40, 13}, {13, 40}, {120, 120}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols);
        CMatrix a = mtest::randomMatrix(c.rows, c.cols, c.rows * 1000 + c.cols);
        CMatrix u, d, v;
        ASSERT_TRUE(a.Split_SVD(u, d, v, 1e-14));
        expectDecomposition(a, u, d, v, true);
    }
}

TEST(MatrixSvd, SingularValuesMatchReference) {
    // Used twice below: a matrix and its transpose have the same singular values, so tall and wide
    // share one reference.
    CMatrix tall = M("1 2 3;4 5 6;7 8 10;1 0 1;2 -1 0");
    struct Case {
        char const* name;
        CMatrix a;
        std::vector<double> want;
    };
    // For the rank one case the only non-zero singular value equals the F norm: 1 + 4 + 4 + 16 + 9
    // + 36 = 70, hence sqrt 70.
    Case const cases[] = {
        // numpy.linalg.svd(S, compute_uv=False)
        {"square", M("3 1 -2 0;1 5 4 2;-2 4 1 3;0 2 3 7"),
         {10.626379275306132, 4.301823954969374, 3.698176045030625, 2.6263792753061352}},
        // numpy.linalg.svd(T, compute_uv=False), T as below
        {"tall", tall, {17.455133726198813, 2.4113952875923044, 0.7095628002471345}},
        {"wide", !tall, {17.455133726198813, 2.4113952875923044, 0.7095628002471345}},
        // By hand: B'B = [25 15; 15 25] has the eigenvalues 40 and 10; with
        // the plain B'B(n, n) shift every sweep gives this matrix back.
        {"stalling shift", M("5 3;0 4"), {std::sqrt(40.0), std::sqrt(10.0)}},
        {"zero", CMatrix(3, 3), {0, 0, 0}},
        {"zero block", M("2 0 0;0 0 0;0 0 0;0 0 0"), {2, 0, 0}},
        {"rank one", M("1 2;2 4;3 6"), {std::sqrt(70.0), 0}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix u, d, v;
        ASSERT_TRUE(c.a.Split_SVD(u, d, v, 1e-15));
        expectDecomposition(c.a, u, d, v, true);
        // The bound follows the largest singular value, about 1.7e-13 for the tall matrix, so
        // small values are held to the same absolute error as large ones. The 1e-300 matters only
        // for the zero matrix, where the first term vanishes.
        for (unsigned k = 1; k <= c.want.size(); ++k)
            EXPECT_NEAR(d(k, k), c.want[k - 1], 1e-14 * c.want[0] + 1e-300);
    }
}

TEST(MatrixSvd, BidiagonalDecomposition) {
    struct Case {
        char const* name;
        CMatrix b;
    };
    // All inputs are square, with non-zero elements only on the diagonal and directly above it, as
    // Split_UDV demands. A zero at the start, inside or at the end of the diagonal makes the
    // matrix singular, while the element beside it still has to be removed.
    Case const cases[] = {
        {"negative one by one", M("-3")},
        {"zero", CMatrix(2, 2)},
        {"zero inside the diagonal", M("1 1 0;0 0 1;0 0 1")},
        {"zero last diagonal", M("1 1 0;0 1 1;0 0 0")},
        {"zero first diagonal", M("0 1 0 0;0 2 1 0;0 0 3 1;0 0 0 4")},
        {"stalling shift", M("5 3;0 4")},
        {"long", M("1 1 0 0 0 0;0 2 1 0 0 0;0 0 3 1 0 0;0 0 0 4 1 0;0 0 0 0 5 1;0 0 0 0 0 6")},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix u, d, v;
        ASSERT_TRUE(c.b.Split_UDV(u, d, v, 1e-15));
        // Split_UDV does not promise an order of the singular values, so the sorted check is off.
        expectDecomposition(c.b, u, d, v, false);
    }
    CMatrix u, d, v;
    // Singular values are not negative, so the sign of -3 has to move into a factor: U takes it
    // and V stays 1.
    ASSERT_TRUE(M("-3").Split_UDV(u, d, v, 1e-10));
    EXPECT_EQ(u(1, 1), -1.0);
    EXPECT_EQ(d(1, 1), 3.0);
    EXPECT_EQ(v(1, 1), 1.0);
    ASSERT_TRUE(M("3 0;0 5").Split_UDV(u, d, v, 1e-10));
    EXPECT_EQ(maxAbsDiff(d, M("3 0;0 5")), 0.0);
    // The same input with sorting: 5 comes first, and the columns of U and V are exchanged along
    // with it. Their signs are left open by abs.
    ASSERT_TRUE(M("3 0;0 5").Split_UDVeX(u, d, v, 1e-10));
    EXPECT_EQ(maxAbsDiff(d, M("5 0;0 3")), 0.0);
    EXPECT_EQ(maxAbsDiff(abs(u), M("0 1;1 0")), 0.0);
    EXPECT_EQ(maxAbsDiff(abs(v), M("0 1;1 0")), 0.0);
}

TEST(MatrixSvd, RefusesWhatIsNotSquareBidiagonal) {
    CMatrix keep = M("7");
    CMatrix u = keep, d = keep, v = keep;
    // The element 3 at (1,3) lies outside the two allowed diagonals. The next matrix has the right
    // pattern but is not square.
    EXPECT_FALSE(M("1 2 3;0 4 5;0 0 6").Split_UDV(u, d, v, 1e-10));
    EXPECT_FALSE(M("1 2 0;0 3 4").Split_UDV(u, d, v, 1e-10));
    // Fresh copies, because u, d and v have been through two refused Split_UDV calls whose effect
    // on them is not checked. Split_UDVeX has to leave its outputs as they were.
    CMatrix u2 = keep, d2 = keep, v2 = keep;
    EXPECT_FALSE(M("1 2 0;0 3 4").Split_UDVeX(u2, d2, v2, 1e-10));
    EXPECT_EQ(maxAbsDiff(u2, keep), 0.0);
    EXPECT_EQ(maxAbsDiff(d2, keep), 0.0);
}

TEST(MatrixSvd, BidiagonalReduction) {
    struct Case {
        unsigned rows, cols;
    };
    Case const cases[] = {{4, 4}, {6, 3}, {3, 6}, {5, 1}, {5, 2}, {1, 4}};
    for (auto const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols);
        CMatrix a = mtest::randomMatrix(c.rows, c.cols, 7 * c.rows + c.cols);
        CMatrix u, w, v;
        // Reduces any shape to A = U W V' with W upper bidiagonal. Split_UDV takes such a matrix
        // when it is square.
        ASSERT_TRUE(a.Split_UWV(u, w, v));
        EXPECT_LE(relDiff(u * w * !v, a), 1e-13);
        EXPECT_LE(maxAbsDiff(!u * u, Eyes(c.rows)), 1e-13);
        EXPECT_LE(maxAbsDiff(!v * v, Eyes(c.cols)), 1e-13);
        // Only j = i and j = i + 1 may be non-zero, and the rest must be exactly 0. In the 6x3
        // case rows 4 to 6 are therefore zero throughout.
        for (unsigned i = 1; i <= c.rows; ++i)
            for (unsigned j = 1; j <= c.cols; ++j)
                if (j < i || j > i + 1) EXPECT_EQ(w(i, j), 0.0) << i << "," << j;
        // With at most two columns nothing lies to the right of the upper diagonal, so no column
        // step is needed and V stays exactly the identity.
        if (c.cols <= 2) EXPECT_EQ(maxAbsDiff(v, Eyes(c.cols)), 0.0);
    }
}

TEST(MatrixSvd, DiagonalSort) {
    CMatrix p, s, q;
    // The order goes by absolute value, so -4 comes before 1 and keeps its sign. P and Q record
    // the exchange of rows and columns.
    M("1 0;0 -4").DiagSort(p, s, q);
    EXPECT_EQ(maxAbsDiff(s, M("-4 0;0 1")), 0.0);
    EXPECT_EQ(maxAbsDiff(p, M("0 1;1 0")), 0.0);
    EXPECT_EQ(maxAbsDiff(q, M("0 1;1 0")), 0.0);
    CMatrix x = M("1 0 0;0 3 0;0 0 2;0 0 0");
    x.DiagSort(p, s, q);
    // Four rows and three columns need a 4x4 P and a 3x3 Q. Permutations and small integers
    // multiply without rounding, hence the exact comparison.
    EXPECT_EQ(maxAbsDiff(p * s * !q, x), 0.0);
    EXPECT_EQ(maxAbsDiff(s, M("3 0 0;0 2 0;0 0 1;0 0 0")), 0.0);
}

TEST(MatrixSvd, GeneralisedInverse) {
    struct Case {
        char const* name;
        CMatrix a, want;
    };
    // For an invertible matrix the generalised inverse is the ordinary one, so ~ supplies the
    // reference.
    CMatrix invertible = M("4 -2 1;3 6 -4;2 1 8");
    // eps is both the split tolerance of the sweeps and the cut for small
    // singular values, so it bounds the accuracy; these cases use a small one.
    Case const cases[] = {
        {"diagonal", M("1 0;0 0"), M("1 0;0 0")},
        {"invertible", invertible, ~invertible},
        {"zero", CMatrix(2, 2), CMatrix(2, 2)},
        // numpy.linalg.pinv([[1,2],[2,4]])
        {"singular", M("1 2;2 4"),
         V(2, 2, {0.039999999999999994, 0.07999999999999999, 0.07999999999999999,
                  0.15999999999999998})},
        // numpy.linalg.pinv([[1,2,3],[4,5,6],[7,8,9]])
        {"rank two", M("1 2 3;4 5 6;7 8 9"),
         V(3, 3, {-0.6388888888888883, -0.1666666666666661, 0.30555555555555514,
                  -0.0555555555555556, 3.469446951953614e-17, 0.05555555555555558,
                  0.5277777777777772, 0.16666666666666616, -0.19444444444444398})},
        // numpy.linalg.pinv([[1,2,3],[2,4,6]])
        {"wide", M("1 2 3;2 4 6"),
         V(3, 2, {0.014285714285714282, 0.028571428571428564, 0.028571428571428564,
                  0.05714285714285713, 0.042857142857142844, 0.08571428571428569})},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The cut matters for the singular cases. A singular value that should be 0 may come out
        // near 1e-16; inverted instead of dropped, it would put numbers near 1e16 into the result.
        CMatrix g = c.a.Ginv(1e-13);
        ASSERT_EQ(g.GetRow(), c.a.GetCol());
        ASSERT_EQ(g.GetCol(), c.a.GetRow());
        // The rank one references can be checked by hand: the result is the transpose divided by
        // the sum of squares. For [1 2; 2 4] that sum is 25, giving 0.04, 0.08, 0.08 and 0.16.
        EXPECT_LE(relDiff(g, c.want), 1e-12);
        // Two defining properties of the generalised inverse, A G A = A and G A G = G. They also
        // hold where A has no ordinary inverse.
        EXPECT_LE(relDiff(c.a * g * c.a, c.a), 1e-12);
        EXPECT_LE(relDiff(g * c.a * g, g), 1e-12);
    }
    // A zero singular value stays 0 in the result, so a diagonal of 1 and 0 is its own generalised
    // inverse, without any rounding.
    EXPECT_EQ(maxAbsDiff(M("1 0;0 0").Ginv(1e-10), M("1 0;0 0")), 0.0);
    EXPECT_EQ(maxAbsDiff(CMatrix(2, 2).Ginv(1e-10), CMatrix(2, 2)), 0.0);
}

}  // namespace
