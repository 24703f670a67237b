// The 3x3 solver and the fits of y on x, against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "libs/common/fits.h"

namespace {

using tess::Matrix3;
using tess::Vector3;

struct Point {
    double x, y;
};

tess::FitSums sumsOf(const std::vector<Point>& points) {
    tess::FitSums s;
    for (const Point& p : points) s.add(p.x, p.y);
    return s;
}

TEST(Invert3x3, InvertsRegularMatrices) {
    struct Case {
        Matrix3 a;
        Matrix3 inverse;
    };
    const Case cases[] = {
        {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {1, 0, 0, 0, 1, 0, 0, 0, 1}},
        {{2, 0, 0, 0, 4, 0, 0, 0, 8}, {0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}},
        // The first pivot is 0: only the row exchange finds one.
        {{0, 1, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 0, 1, 0, 0, 0, 0, 1}},
        // numpy.random.seed(28); numpy.random.uniform(-5, 5, (3, 3)) and numpy.linalg.inv, three times.
        {{2.290137422891191, 0.6123960232764114, -3.7503290799075906, -1.0240763129988286, 2.813082062734761,
          0.10992981653113176, -3.17306641584175, 3.5351287524885286, 4.553718926348093},
         {1.1100271361227734, -1.4339912378544017, 0.9488081086368941, 0.38556601030042986, -0.13149075439291502,
          0.32071680285520665, 0.4741540644539516, -0.8971376488057867, 0.6317596671961374}},
        {{4.84213468251779, -3.072990261726317, 4.707951013702171, -2.651916453985571, -4.736461514901293,
          4.460603430969556, 4.217248520209468, -2.0602423218801946, -3.3372629780097576},
         {0.11892485527384139, -0.09493770110222939, 0.040875699210630244, 0.04739216892168309,
          -0.17134108396939188, -0.16215821793770174, 0.12102621832411227, -0.01419478390736453,
          -0.14788519748295184}},
        {{-1.045771601675738, 0.1066973475512949, -1.9196277150927044, -0.704311664080624, 3.3006940565109257,
          0.6239357147278248, 3.308883102128613, 4.969292910846324, -1.674211948062684},
         {-0.23441865382541532, -0.2543637586943021, 0.17398628147007958, 0.02405885812033658,
          0.22018182522563198, 0.05447055479234699, -0.3918908893975008, 0.15081008145092248,
          -0.09175635835101169}},
    };
    for (const Case& c : cases) {
        Matrix3 work = c.a;
        const Matrix3 inverse = tess::Invert3x3(&work);
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(inverse[k], c.inverse[k], 1e-12) << "element " << k;
        // The matrix given is the working storage, reduced to the identity:
        // a caller that needs it keeps its own copy.
        for (int k = 0; k < 9; ++k) EXPECT_NEAR(work[k], k % 4 == 0 ? 1 : 0, 1e-12) << "element " << k;
    }
}

TEST(Invert3x3, SolvesTheNormalEquationsOfAParabola) {
    // y = x² at x = -1, 0, 1, 2: the sums of x⁴, x³, x², x, n and of x²y, xy, y.
    const Matrix3 a = {18, 8, 6, 8, 6, 2, 6, 2, 4};
    const Vector3 r = {18, 8, 6};
    const Vector3 c = tess::Solve3x3(a, r);
    EXPECT_NEAR(c[0], 1, 1e-12);
    EXPECT_NEAR(c[1], 0, 1e-12);
    EXPECT_NEAR(c[2], 0, 1e-12);
    Matrix3 m = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Vector3 v = {1, 0, -1};
    EXPECT_EQ(tess::MatVec3(&m, &v), (Vector3{-2, -2, -2}));
}

TEST(Fits, LineParabolaAndOrthogonalLine) {
    // y = 2x + 1: exact in every fit.
    const std::vector<Point> line = {{0, 1}, {1, 3}, {2, 5}, {3, 7}};
    tess::FitSums s = sumsOf(line);
    const tess::LineFit f = tess::fitLine(1.5, 4, 5, 10);  // Sxx and Sxy about the means
    EXPECT_NEAR(f.slope, 2, 1e-12);
    EXPECT_NEAR(f.intercept, 1, 1e-12);
    const auto o = tess::fitOrthogonalLine(s);
    ASSERT_TRUE(o);
    EXPECT_NEAR(o->a / o->b, -2, 1e-12);
    EXPECT_NEAR(std::hypot(o->a, o->b), 1, 1e-15);
    for (const Point& p : line) EXPECT_NEAR(o->a * p.x + o->b * p.y + o->c, 0, 1e-12);

    // numpy.polyfit([-1, 0, 1, 2], [1, 0, 1, 4], 2) = 1, 0, 0.
    const auto p = tess::fitParabola(sumsOf({{-1, 1}, {0, 0}, {1, 1}, {2, 4}}));
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->a, 1, 1e-12);
    EXPECT_NEAR(p->b, 0, 1e-12);
    EXPECT_NEAR(p->c, 0, 1e-12);

    // Scattered points: numpy.polyfit degree 2, and the eigenvector of
    // numpy.cov's smallest eigenvalue (numpy.linalg.eigh) for (a, b).
    s = sumsOf({{0, 0.2}, {1, 0.9}, {2, 2.2}, {3, 2.8}, {4, 4.1}});
    const auto q = tess::fitParabola(s);
    ASSERT_TRUE(q);
    EXPECT_NEAR(q->a, 0.03571429, 1e-8);
    EXPECT_NEAR(q->b, 0.82714286, 1e-8);
    EXPECT_NEAR(q->c, 0.17142857, 1e-8);
    const auto r = tess::fitOrthogonalLine(s);
    ASSERT_TRUE(r);
    const double sign = r->b < 0 ? 1 : -1;
    EXPECT_NEAR(sign * r->a, 0.69852820, 1e-8);
    EXPECT_NEAR(sign * r->b, -0.71558252, 1e-8);
    EXPECT_NEAR(sign * r->c, 0.06273194, 1e-8);
}

TEST(Fits, TooFewDistinctXLeaveNoParabola) {
    const std::vector<std::vector<Point>> cases = {
        {},
        {{1, 1}},
        {{2, 1}, {2, 5}, {2, 7}, {2, 9}},  // all x equal: a singular system
        {{1, 1}, {3, 2}, {1, 3}, {3, 4}},  // two x only
    };
    for (const auto& points : cases) EXPECT_FALSE(tess::fitParabola(sumsOf(points))) << points.size();
    EXPECT_TRUE(tess::fitParabola(sumsOf({{1, 1}, {3, 2}, {1, 3}, {2, 4}})));
    EXPECT_FALSE(tess::fitOrthogonalLine(tess::FitSums()));
    // All x equal: the level line through the mean, no division by zero.
    const tess::LineFit level = tess::fitLine(2, 5, 0, 0);
    EXPECT_EQ(level.slope, 0);
    EXPECT_EQ(level.intercept, 5);
}

TEST(Fits, ResidualsKeepTheirExtremesAndSquares) {
    tess::Residuals r(1e100);
    EXPECT_EQ(r.minimum, 1e100);
    EXPECT_EQ(r.maximum, -1e100);
    for (double v : {0.5, -2.0, 1.0}) r.add(v);
    EXPECT_EQ(r.minimum, -2);
    EXPECT_EQ(r.maximum, 1);
    EXPECT_EQ(r.sumSquares, 5.25);
}

}  // namespace
