// Arithmetic, joins, element-wise functions and statistics of CMatrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "matrix_test_util.h"

using mtest::M;
using mtest::maxAbsDiff;
using mtest::V;

namespace {

// Holds both matrices by value, so the whole list is computed before the first comparison is made.
struct MatrixCase {
    std::string name;
    CMatrix got;
    CMatrix want;
};

void expectCases(std::vector<MatrixCase> const& cases, double tol) {
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes come first, since an element-wise difference needs equal shapes. A failed ASSERT
        // leaves the function, so the cases after it are not compared.
        ASSERT_EQ(c.got.GetRow(), c.want.GetRow());
        ASSERT_EQ(c.got.GetCol(), c.want.GetCol());
        EXPECT_LE(maxAbsDiff(c.got, c.want), tol) << CMatrix(c.got).ToString(-6, " ", ";", false);
    }
}

TEST(MatrixArith, OperatorsAndJoins) {
    // These operands are shared by the whole list, which is evaluated from top to bottom. The
    // forms with = work element by element or stack rows, and return a new matrix: a *= b is the
    // element product, a * b the matrix product. Likewise b /= a divides elements, while b / a
    // multiplies by the inverse.
    CMatrix a = M("1 2;3 4");
    CMatrix b = M("5 6;7 8");
    // The second row is twice the first, so the determinant is 4 - 4 = 0. Inverting it yields a
    // zero matrix of the same size, while operands of unfit sizes yield a 0 by 0 matrix; callers
    // can tell the two apart by size.
    CMatrix singular = M("1 2;2 4");
    CMatrix r23 = M("1 2 3;4 5 6");
    double const pi = std::acos(-1.0);
    expectCases(
        {
            {"transpose", !r23, M("1 4;2 5;3 6")},
            {"product", a * b, M("19 22;43 50")},
            {"element product", a *= b, M("5 12;21 32")},
            {"element quotient", b /= a, M("5 3;2.3333333333333335 2")},
            {"element power", a ^= M("2 0;1 0.5"), M("1 1;3 2")},
            {"scalar power", a ^= 2.0, M("1 4;9 16")},
            {"sum", a + b, M("6 8;10 12")},
            {"difference", b - a, M("4 4;4 4")},
            {"negation", -a, M("-1 -2;-3 -4")},
            {"scalar first minus", 10.0 - a, M("9 8;7 6")},
            {"scalar first quotient", 12.0 /= a, M("12 6;4 3")},
            {"scalar first power", 2.0 ^= a, M("2 4;8 16")},
            {"scalar first inverse", 4.0 / M("2"), M("2")},
            {"quotient by matrix", b / a, b * ~a},
            {"power 0", a ^ 0, Eyes(2)},
            {"power 0 keeps the shape", r23 ^ 0, Eyes(2, 3)},
            {"power 1", r23 ^ 1, r23},
            {"power 3", a ^ 3, a * a * a},
            {"power -1", a ^ -1, ~a},
            {"power -2", a ^ -2, (~a) * (~a)},
            {"singular power -1", singular ^ -1, CMatrix(2, 2)},
            {"scalar over singular", 3.0 / singular, CMatrix(2, 2)},
            {"matrix over singular", b / singular, CMatrix(2, 2)},
            {"stack", r23 += M("7 8 9"), M("1 2 3;4 5 6;7 8 9")},
            {"stack mismatch", r23 += a, CMatrix(0, 0)},
            {"beside", r23 | M("7;8"), M("1 2 3 7;4 5 6 8")},
            {"beside mismatch", r23 | M("1 2 3;4 5 6;7 8 9"), CMatrix(0, 0)},
            {"join scalar after", a % 2.0, M("1 2 0;3 4 0;0 0 2")},
            {"join scalar before", 2.0 % a, M("2 0 0;0 1 2;0 3 4")},
            {"block diagonal", M("1") % r23, M("1 0 0 0;0 1 2 3;0 4 5 6")},
            {"sum size mismatch", a + r23, CMatrix(0, 0)},
            {"product size mismatch", a * r23 * a, CMatrix(0, 0)},
            {"delete row", r23.DelRow(1), M("4 5 6")},
            {"delete row of a single row", M("1 2 3 4").DelRow(1), M("1 2 3 4")},
            {"delete column", r23.DelCol(2), M("1 3;4 6")},
            {"delete row and column", r23.DelRowCol(2, 3), M("1 2")},
            {"asin folds", asin(M("1 2 -2")),
             V(1, 3, {pi / 2, std::asin(2 / std::sqrt(7.0)), -std::asin(2 / std::sqrt(7.0))})},
            {"acos folds", acos(M("2")), V(1, 1, {std::acos(2 / std::sqrt(7.0))})},
            {"fmod keeps the dividend's sign", fmod(M("-7 7"), 3.0), M("-1 1")},
            {"fmod scalar first", fmod(7.0, M("4 -5")), M("3 2")},
            {"atan2", atan2(M("1 -1"), M("0 0")), M("1 -1") * (pi / 2)},
        },
        1e-15);
    // Had a *= b worked in place, this element would have become 1 * 5 = 5.
    EXPECT_EQ(a(1, 1), 1.0) << "operands of the compound-looking forms stay unchanged";
}

TEST(MatrixArith, ScalarMinusIsNegationThenSum) {
    CMatrix m = mtest::randomMatrix(3, 4, 5);
    EXPECT_FALSE((0.3 - m) != ((-m) + 0.3));
    // Exact zero is right here: negation does not round, so both sides round the same sum once.
    EXPECT_EQ(maxAbsDiff(0.3 - m, (-m) + 0.3), 0.0);
}

TEST(MatrixArith, AdjugateTimesMatrixIsDeterminant) {
    for (unsigned n : {1u, 2u, 3u, 6u}) {
        SCOPED_TRACE(n);
        CMatrix a = mtest::randomMatrix(n, n, 40 + n);
        // Unary & is overloaded to give the adjugate, so it does not yield the address of a
        // CMatrix.
        CMatrix adj = &a;
        EXPECT_LE(maxAbsDiff(a * adj, Eyes(n) * a.det()), 1e-13);
    }
}

TEST(MatrixArith, Comparison) {
    CMatrix a = M("1 2;3 4");
    CMatrix b = a;
    b(2, 2) += 1e-31;
    EXPECT_FALSE(a != b);
    CMatrix c = M("0 0");
    CMatrix d = c;
    // Next to 0 a double can hold 1e-29, so the elements really differ, and != must report even so
    // small a gap.
    d(1, 2) = 1e-29;
    EXPECT_TRUE(c != d);
    // The same four numbers in another shape count as different.
    EXPECT_TRUE(a != M("1 2 3 4"));
    CMatrix n1 = M("1 2"), n2 = M("5 2");
    // NaN against 5 is not reported as a difference, so != cannot be used to detect NaN.
    n1(1, 1) = NAN;
    EXPECT_FALSE(n1 != n2);
}

TEST(MatrixArith, Predicates) {
    struct Case {
        char const* matrix;
        double eps;
        bool symmetric, diagonal;
    };
    // The tolerance includes its limit, so equal elements pass with eps 0. In the second case the
    // difference is -5, which has to be compared by size, since as a signed number it lies below
    // 0.1. In the third, 0.05 and 0.01 differ by 0.04 and both are under 0.1. A matrix that is not
    // square fails both tests, however large eps is.
    Case const cases[] = {
        {"1 2;2 1", 0.0, true, false},
        {"1 -5;0 1", 0.1, false, false},
        {"1 0.05;0.01 1", 0.1, true, true},
        {"1 0 0;0 1 0", 10.0, false, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.matrix);
        EXPECT_EQ(M(c.matrix).IsSymmetry(c.eps), c.symmetric);
        EXPECT_EQ(M(c.matrix).IsDiag(c.eps), c.diagonal);
    }
}

TEST(MatrixArith, Statistics) {
    // The searches start from 1e300 and -1e300, which is what an empty matrix returns. It also
    // caps Min: 2e300 is not below the start, so 1e300 comes back, whereas Max returns 2e300
    // correctly.
    EXPECT_EQ(Min(CMatrix(0, 0)), 1e300);
    EXPECT_EQ(Max(CMatrix(0, 0)), -1e300);
    EXPECT_EQ(Max(M("2e300")), 2e300);
    EXPECT_EQ(Min(M("2e300")), 1e300);
    EXPECT_EQ(MinAbs(M("-3 2 -5")), 2.0);
    EXPECT_EQ(MaxAbs(M("-3 2 -5")), 5.0);
    EXPECT_DOUBLE_EQ(RMS(M("3 4")), std::sqrt(12.5));
    // RMS gives one number and Rms a matrix with one value per column: (9 + 16) / 2 = 12.5 under
    // the root. Sum and Mean also go by columns.
    EXPECT_LE(maxAbsDiff(Rms(M("3;4")), V(1, 1, {std::sqrt(12.5)})), 1e-15);
    EXPECT_LE(maxAbsDiff(Sum(M("1 2;3 4;5 6")), M("9 12")), 0.0);
    EXPECT_LE(maxAbsDiff(Mean(M("1 2;3 4;5 6")), M("3 4")), 0.0);
    // Sample standard deviation of 1, 2, 3, 4 by hand: sqrt(5/3).
    EXPECT_DOUBLE_EQ(Std(M("1;2;3;4"))(1, 1), std::sqrt(5.0 / 3.0));
    // The sample form divides by n - 1, so one row gives 0 / 0, and the columns come out as NaN
    // rather than 0.
    CMatrix oneRow = Std(M("1 2 3"));
    EXPECT_TRUE(std::isnan(oneRow(1, 1)) && std::isnan(oneRow(1, 3)));
}

TEST(MatrixArith, MatrixExponential) {
    double const c1 = std::cos(1.0), s1 = std::sin(1.0);
    // The exponential of the skew matrix 0 1;-1 0 is a rotation by 1 radian, with the sine
    // positive in the upper right.
    CMatrix rotation = V(2, 2, {c1, s1, -s1, c1});
    // CMatrix(2, 2) is all zeros, so its exponential is the identity. Eps values of zero and below
    // ask for a precision no term can satisfy by being smaller, yet the call has to return an
    // accurate result.
    expectCases(
        {
            {"zero", expm(CMatrix(2, 2), 1e-8), Eyes(2)},
            {"not square", expm(M("1 2 3;4 5 6"), 1e-8), CMatrix(0, 0)},
            {"skew symmetric", expm(M("0 1;-1 0"), 1e-18), rotation},
            {"eps zero still ends", expm(M("1"), 0.0), M("2.718281828459045")},
            {"eps negative still ends", expm(M("0.5 0;0 -3"), -1.0),
             V(2, 2, {std::exp(0.5), 0, 0, std::exp(-3.0)})},
            {"logm", logm(mtest::randomMatrix(3, 3, 1)), CMatrix(3, 3)},
            {"sqrtm", sqrtm(mtest::randomMatrix(3, 3, 2)), CMatrix(3, 3)},
        },
        1e-14);
    // e^1000 is far beyond the largest double, about 1.8e308, so the result has to be infinity and
    // not NaN, and the call must still end with eps 0.
    CMatrix overflow = expm(M("1000"), 0.0);
    EXPECT_TRUE(std::isinf(overflow(1, 1)));
}

}  // namespace
