// Eigenvalues, eigenvectors, polynomial roots and the plain exports.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "matrix_test_util.h"

using mtest::M;
using mtest::maxAbsDiff;
using mtest::relDiff;
using mtest::V;

namespace {

using Cx = std::complex<double>;

// Rows count from 1. Column 1 of e holds the real parts and column 2 the imaginary parts, so the
// row "0 -1" becomes -i. A table without rows gives an empty vector.
std::vector<Cx> rowsAsComplex(CMatrix e) {
    std::vector<Cx> v;
    for (unsigned k = 1; k <= e.GetRow(); ++k) v.emplace_back(e(k, 1), e(k, 2));
    return v;
}

// Every expected value has its own computed one within tol.
void expectSameValues(std::vector<Cx> got, std::vector<Cx> const& want, double tol) {
    // Equal sizes keep got non-empty through the whole loop, as each pass removes one value; that
    // is why begin() may be dereferenced. A failed ASSERT leaves only this helper, and the calling
    // test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (Cx w : want) {
        // The nearest remaining value is taken greedily, in the order of want. That is enough
        // while the expected values lie much further apart than tol.
        auto best = got.begin();
        for (auto it = got.begin(); it != got.end(); ++it)
            if (std::abs(*it - w) < std::abs(*best - w)) best = it;
        EXPECT_LE(std::abs(*best - w), tol) << w;
        // A computed value may serve once only. With got {1, 2} and want {1, 1}, the second 1 is
        // measured against 2 and fails, so multiplicities are checked too.
        got.erase(best);
    }
}

// A complex pair occupies two neighbouring rows, the positive imaginary part
// first.
void expectPairsInOrder(std::vector<Cx> const& v) {
    for (std::size_t k = 0; k < v.size(); ++k) {
        // The comparison is exact: a real eigenvalue has to carry an imaginary part of exactly 0,
        // since a tiny remainder would be taken for the start of a pair.
        if (v[k].imag() == 0.0) continue;
        ASSERT_GT(v[k].imag(), 0.0) << k;
        // Has to come before the access to v[k + 1], because a lone complex value in the last row
        // would read past the end.
        ASSERT_LT(k + 1, v.size());
        EXPECT_EQ(v[k + 1], std::conj(v[k]));
        // Steps over the partner, whose negative imaginary part would fail the sign check above.
        ++k;
    }
}

TEST(MatrixEigen, EigenvaluesInTheirOrder) {
    struct Case {
        char const* name;
        CMatrix a;
        double eps;
        std::vector<Cx> want;
    };
    // A 2x2 block yields its larger real value first, hence 3 before 2 for the diagonal case. In
    // the triangular case 3 splits off and stays in the last row, and the remaining block with 1
    // and 2 gives 2, then 1.
    Case const cases[] = {
        {"diagonal", M("2 0;0 3"), 1e-8, {{3, 0}, {2, 0}}},
        {"rotation", M("0 -1;1 0"), 1e-8, {{0, 1}, {0, -1}}},
        {"one by one", M("5"), 1e-8, {{5, 0}}},
        {"triangular deflates at the bottom first", M("1 4 5;0 2 6;0 0 3"), 1e-8,
         {{2, 0}, {1, 0}, {3, 0}}},
        {"zero", CMatrix(3, 3), 1e-8, {{0, 0}, {0, 0}, {0, 0}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix e;
        ASSERT_TRUE(c.a.Eigen(e, c.eps));
        ASSERT_EQ(e.GetCol(), 2u);
        std::vector<Cx> got = rowsAsComplex(e);
        ASSERT_EQ(got.size(), c.want.size());
        // Compared row by row, so the order counts. The bound is absolute and far below eps =
        // 1e-8.
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_LE(std::abs(got[k] - c.want[k]), 1e-14);
    }
    // A matrix that is not square is refused, and the output argument keeps its old content.
    CMatrix untouched = M("9");
    EXPECT_FALSE(M("1 2 3;4 5 6").Eigen(untouched, 1e-8));
    EXPECT_EQ(untouched.GetRow(), 1u);
}

TEST(MatrixEigen, EigenvaluesMatchReference) {
    struct Case {
        char const* name;
        CMatrix a;
        std::vector<Cx> want;
    };
    Case const cases[] = {
        // numpy.linalg.eigvals([[1,2,3],[4,5,6],[7,8,10]])
        {"real", M("1 2 3;4 5 6;7 8 10"),
         {{16.707493316124747, 0}, {-0.9057401795217577, 0}, {0.1982468633970094, 0}}},
        // numpy.linalg.eigvals([[1,-3,2,0],[4,1,0,1],[0,2,-1,3],[1,0,1,2]])
        {"complex pair", M("1 -3 2 0;4 1 0 1;0 2 -1 3;1 0 1 2"),
         {{0.32435254683208076, 3.280550989043939},
          {0.32435254683208076, -3.280550989043939},
          {-0.7672018160602623, 0},
          {3.118496722396107, 0}}},
        // numpy.linalg.eigvalsh([[4,1,2],[1,3,0],[2,0,5]])
        {"symmetric", M("4 1 2;1 3 0;2 0 5"),
         {{1.8548973087995775, 0}, {3.476023602918134, 0}, {6.669079088282287, 0}}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix e;
        // The tolerance goes down to 1e-12 here because the accuracy of the eigenvalues depends on
        // it, and they are compared with the same bound.
        ASSERT_TRUE(c.a.Eigen(e, 1e-12));
        expectSameValues(rowsAsComplex(e), c.want, 1e-12);
        // The matching above ignores the order, so the layout of the pairs needs its own check.
        // The table is converted again for it.
        expectPairsInOrder(rowsAsComplex(e));
    }
}

TEST(MatrixEigen, EigenConvergesOnSymmetricTridiagonals) {
    // The single shift alone cycles on these; closed form of the
    // eigenvalues: 2 + 2 cos(k pi / (n + 1)).
    for (unsigned n = 3; n <= 14; ++n) {
        SCOPED_TRACE(n);
        CMatrix a = Eyes(n) * 2.0;
        // Puts 1 directly above and below the diagonal of 2s, which keeps the matrix symmetric.
        for (unsigned k = 1; k < n; ++k) a(k, k + 1) = a(k + 1, k) = 1.0;
        CMatrix e;
        ASSERT_TRUE(a.Eigen(e, 1e-12));
        std::vector<Cx> want;
        // For n = 3 the angles are 45, 90 and 135 degrees, which gives 2 + sqrt 2, 2 and 2 - sqrt
        // 2. The values differ from each other for every n, so the greedy matching is unambiguous.
        for (unsigned k = 1; k <= n; ++k) want.emplace_back(2 + 2 * std::cos(k * M_PI / (n + 1)), 0);
        expectSameValues(rowsAsComplex(e), want, 1e-11);
    }
}

TEST(MatrixEigen, SymmetricDecomposition) {
    struct Case {
        char const* name;
        CMatrix a;
        std::vector<double> want;  // sorted
    };
    Case const cases[] = {
        // Closed form: (5 -+ sqrt 5) / 2.
        {"two by two", M("2 1;1 3"), {(5 - std::sqrt(5.0)) / 2, (5 + std::sqrt(5.0)) / 2}},
        // The last element as shift reproduces this matrix at every step.
        {"equal diagonal", M("2 1;1 2"), {1, 3}},
        // numpy.linalg.eigvalsh([[4,1,2],[1,3,0],[2,0,5]])
        {"three by three", M("4 1 2;1 3 0;2 0 5"),
         {1.8548973087995775, 3.476023602918134, 6.669079088282287}},
        {"zero", CMatrix(3, 3), {0, 0, 0}},
        {"one by one", M("-4"), {-4}},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        CMatrix u, d;
        ASSERT_TRUE(c.a.Split_UD(u, d, 1e-14));
        EXPECT_LE(relDiff(u * d * !u, c.a), 1e-13);
        // The product alone would not pin down U: doubling a column and dividing its diagonal
        // element by 4 gives the same A. Orthogonality rules that out.
        EXPECT_LE(maxAbsDiff(!u * u, Eyes(c.a.GetRow())), 1e-13);
        std::vector<double> got;
        for (unsigned k = 1; k <= d.GetRow(); ++k) got.push_back(d(k, k));
        // The order of the diagonal of D is left open, so both sides are compared in sorted order.
        got = mtest::sorted(got);
        for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-13);
    }
    for (unsigned n : {5u, 30u, 90u}) {
        SCOPED_TRACE(n);
        CMatrix r = mtest::randomMatrix(n, n, n);
        // Adding the transpose makes s exactly symmetric, since r(i, j) + r(j, i) rounds the same
        // in either order. Split_UD refuses an unsymmetric matrix.
        CMatrix s = r + !r;
        CMatrix u, d;
        ASSERT_TRUE(s.Split_UD(u, d, 1e-14));
        EXPECT_LE(relDiff(u * d * !u, s), 1e-12);
        EXPECT_LE(maxAbsDiff(!u * u, Eyes(n)), 1e-12);
        EXPECT_TRUE(d.IsDiag(0.0));
    }
    // Both outputs start as 1x1 so that the refusal shows: unlike Eigen, which leaves its output
    // alone, Split_UD empties u and d when the matrix is not symmetric.
    CMatrix u = M("1"), d = M("1");
    EXPECT_FALSE(M("1 2;3 4").Split_UD(u, d, 1e-8));
    EXPECT_EQ(u.GetRow(), 0u);
    EXPECT_EQ(d.GetRow(), 0u);
}

TEST(MatrixEigen, HessenbergReduction) {
    CMatrix a = mtest::randomMatrix(7, 7, 77);
    CMatrix u, h;
    ASSERT_TRUE(a.Split_UH(u, h));
    EXPECT_LE(relDiff(u * h * !u, a), 1e-13);
    EXPECT_LE(maxAbsDiff(!u * u, Eyes(7)), 1e-13);
    // Elements more than one place below the diagonal must be exactly zero: column 1 in row 3,
    // columns 1 to 5 in row 7. Writing j + 2 <= i avoids an unsigned subtraction.
    for (unsigned i = 3; i <= 7; ++i)
        for (unsigned j = 1; j + 2 <= i; ++j) EXPECT_EQ(h(i, j), 0.0);
    // A third way to fail: for a matrix that is not square the call returns false, yet sets u to
    // the identity and h to the input, replacing the 7x7 results above.
    CMatrix wide = M("1 2 3;4 5 6");
    EXPECT_FALSE(wide.Split_UH(u, h));
    EXPECT_EQ(maxAbsDiff(u, Eyes(2)), 0.0);
    EXPECT_EQ(maxAbsDiff(h, wide), 0.0);
}

TEST(MatrixEigen, RadiusCountAndSingularValues) {
    // The eigenvalues are 2i and -2i; the radius is their largest absolute value.
    EXPECT_DOUBLE_EQ(M("0 -2;2 0").SpecR(1e-8), 2.0);
    // Numeig counts different values, so the threefold 1 of the identity counts once.
    EXPECT_EQ(Eyes(3).Numeig(1e-8), 1u);
    EXPECT_EQ(M("1 0 0;0 2 0;0 0 3").Numeig(1e-8), 3u);
    EXPECT_EQ(M("1 2 3;4 5 6").Numeig(1e-8), 0u);

    CMatrix s;
    EXPECT_EQ(M("3 0;0 -4").Singular(s, 1e-8), 2u);
    EXPECT_EQ(maxAbsDiff(s, M("4;3")), 0.0);
    // eps is also the cut: of the singular values 4 and 3 only 4 exceeds 3.5, so the count drops
    // to 1 and s shrinks to that value.
    EXPECT_EQ(M("3 0;0 -4").Singular(s, 3.5), 1u);
    EXPECT_EQ(maxAbsDiff(s, M("4")), 0.0);
}

// A (x + iy) = (a + ib)(x + iy) for every vector found.
void expectEigenpairs(CMatrix a, CMatrix e, CMatrix vr, CMatrix vi, double tol) {
    unsigned n = a.GetRow();
    for (unsigned k = 1; k <= e.GetRow(); ++k) {
        double re = e(k, 1), im = e(k, 2);
        // Column k of vr and vi belongs to row k of e.
        CMatrix x = vr(":", k), y = vi(":", k);
        // A zero vector would satisfy both equations below for any eigenvalue, so the length of
        // the complex vector must be clearly above zero.
        EXPECT_GT(std::hypot(x.norm('F'), y.norm('F')), 0.5);
        // Splitting the product gives the real part a x - b y and the imaginary part a y + b x,
        // with re = a and im = b. For a real eigenvalue, b = 0 and both parts must satisfy the
        // equation separately.
        EXPECT_LE(maxAbsDiff(a * x, x * re - y * im), tol) << k;
        EXPECT_LE(maxAbsDiff(a * y, y * re + x * im), tol) << k;
        EXPECT_EQ(x.GetRow(), n);
    }
}

TEST(MatrixEigen, Eigenvectors) {
    CMatrix e, vr, vi;
    ASSERT_EQ(M("2 0;0 3").EigV(e, vr, vi, 1e-8), 2u);
    EXPECT_EQ(maxAbsDiff(e, M("3 0;2 0")), 0.0);
    // The sign of an eigenvector is free, hence abs. Column 1 belongs to the eigenvalue 3 and is
    // the second unit vector.
    EXPECT_LE(maxAbsDiff(abs(vr), M("0 1;1 0")), 1e-15);
    EXPECT_EQ(maxAbsDiff(vi, CMatrix(2, 2)), 0.0);

    struct Case {
        char const* name;
        CMatrix a;
        unsigned count;
    };
    Case const cases[] = {
        // A - I is the zero matrix: its whole space is the null space.
        {"identity", Eyes(3), 3},
        {"rotation and a real value", M("0 -1 0;1 0 0;0 0 2"), 3},
        {"complex pair", M("1 -3 2 0;4 1 0 1;0 2 -1 3;1 0 1 2"), 4},
        {"symmetric", M("4 1 2;1 3 0;2 0 5"), 3},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // The return value is the number of vectors. A complex pair contributes two, so the
        // rotation block and the value 2 make three.
        ASSERT_EQ(c.a.EigV(e, vr, vi, 1e-8), c.count);
        ASSERT_EQ(e.GetRow(), c.count);
        ASSERT_EQ(vr.GetCol(), c.count);
        ASSERT_EQ(vi.GetCol(), c.count);
        // The eigenvalues are only as exact as the deflation tolerance.
        expectEigenpairs(c.a, e, vr, vi, 1e-7);
    }
    // A matrix that is not square yields 0 vectors and leaves the eigenvalue argument as it was.
    CMatrix keep = M("5");
    EXPECT_EQ(M("1 2 3").EigV(keep, vr, vi, 1e-8), 0u);
    EXPECT_EQ(keep(1, 1), 5.0);
}

TEST(MatrixEigen, PolynomialRoots) {
    struct Case {
        char const* name;
        // One column, highest power first, without the leading 1: "-3;2" stands for x^2 - 3x + 2.
        // The number of rows is the degree.
        CMatrix coefficients;
        std::vector<Cx> want;
        // True compares row by row to 1e-14; false accepts any order to 1e-8, apart from the
        // neighbouring pairs.
        bool exactOrder;
    };
    Case const cases[] = {
        {"x^2 - 3x + 2", M("-3;2"), {{2, 0}, {1, 0}}, true},
        {"x^2 + 1", M("0;1"), {{0, 1}, {0, -1}}, true},
        {"x + 5", M("5"), {{-5, 0}}, true},
        // numpy.roots([1,-6,11,-6])
        {"x^3 - 6x^2 + 11x - 6", M("-6;11;-6"), {{3, 0}, {2, 0}, {1, 0}}, false},
        // numpy.roots([1,-1,-1,-15])
        {"x^3 - x^2 - x - 15", M("-1;-1;-15"), {{3, 0}, {-1, 2}, {-1, -2}}, false},
        // numpy.roots([1,0,0,0,1])
        {"x^4 + 1", M("0;0;0;1"),
         {{-0.7071067811865477, 0.7071067811865476},
          {-0.7071067811865477, -0.7071067811865476},
          {0.7071067811865471, 0.7071067811865469},
          {0.7071067811865471, -0.7071067811865469}},
         false},
        // numpy.roots([1,2,3,4,5])
        {"x^4 + 2x^3 + 3x^2 + 4x + 5", M("2;3;4;5"),
         {{-1.287815479557648, 0.8578967583284908},
          {-1.287815479557648, -0.8578967583284908},
          {0.28781547955764797, 1.4160930801719085},
          {0.28781547955764797, -1.4160930801719085}},
         false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Cx> got = rowsAsComplex(PolyZero(c.coefficients, 1e-8));
        if (c.exactOrder) {
            ASSERT_EQ(got.size(), c.want.size());
            for (std::size_t k = 0; k < got.size(); ++k) EXPECT_LE(std::abs(got[k] - c.want[k]), 1e-14);
        } else {
            expectSameValues(got, c.want, 1e-8);
        }
        expectPairsInOrder(got);
    }
    // The coefficients have to form a column. A 1x2 row and an empty matrix both give a result
    // without rows.
    EXPECT_EQ(PolyZero(M("1 2"), 1e-8).GetRow(), 0u);
    EXPECT_EQ(PolyZero(CMatrix(0, 0), 1e-8).GetRow(), 0u);
}

TEST(MatrixEigen, PlainExports) {
    double a[] = {2, 0, 0, 3};
    // Filled with 9, which is none of the expected results, so an element that was not written
    // shows up.
    double re[2] = {9, 9}, im[2] = {9, 9};
    EXPECT_TRUE(Fun_MatrixEigen(a, re, im, 2));
    EXPECT_EQ(re[0], 3.0);
    EXPECT_EQ(re[1], 2.0);
    EXPECT_EQ(im[0], 0.0);

    // Coefficients of x^2 + 0x + 1, again without the leading 1. The roots i and -i overwrite the
    // eigenvalues left in re and im, and the call returns its im argument.
    double c[] = {0, 1};
    EXPECT_EQ(Fun_PolyZero(c, re, im, 2), im);
    EXPECT_EQ(re[0], 0.0);
    EXPECT_EQ(im[0], 1.0);
    EXPECT_EQ(im[1], -1.0);
}

}  // namespace
