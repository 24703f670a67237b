// The 3x3 solver and the fits of y on x, against numpy.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(Fits, FarFromZeroAsNearIt) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        double a, b, c;
        double tolerance;  // relative, on each coefficient
    };
    std::vector<Point> square, track;
    // By hand: i² = (x - 45000)² = x² - 90000 x + 2.025e9 (numpy.polyfit agrees).
    for (int i = 0; i < 10; ++i) square.push_back({45000.0 + i, double(i) * i});
    // By hand: lat = 30.5678 + 0.5 d + 0.2 d², d = lon - 120.1234, i.e.
    // 0.2 lon² - 47.54936 lon + 2856.4324168... (numpy.polyfit agrees).
    for (int i = 0; i < 200; ++i) track.push_back({120.1234 + 1e-4 * i, 30.5678 + 5e-5 * i + 2e-9 * i * i});
    const Case cases[] = {
        {"(45000 + i, i²)", square, 1, -90000, 2.025e9, 1e-9},
        {"lon/lat track near 120 degrees", track, 0.2, 0.5 - 0.4 * 120.1234,
         30.5678 - 0.5 * 120.1234 + 0.2 * 120.1234 * 120.1234, 1e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tess::FitSums sums = sumsOf(c.points);
        const auto p = tess::fitParabola(sums);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->a, c.a, c.tolerance * std::fabs(c.a));
        EXPECT_NEAR(p->b, c.b, c.tolerance * std::fabs(c.b));
        EXPECT_NEAR(p->c, c.c, c.tolerance * std::fabs(c.c));
        // The curve itself runs through the points; a x² + b x + c would
        // leave the rounding of its huge terms as residuals.
        double worst = 0;
        for (const Point& q : c.points) worst = std::max(worst, std::fabs(q.y - p->at(q.x)));
        EXPECT_LT(worst, 1e-9);
        EXPECT_EQ(tess::fitParabolaOrLower(sums).a, p->a);
        // The same points about a centre given beforehand.
        tess::FitSums centred(c.points[3].x, c.points[5].y);
        for (const Point& q : c.points) centred.add(q.x, q.y);
        const auto pc = tess::fitParabola(centred);
        ASSERT_TRUE(pc);
        EXPECT_NEAR(pc->a, c.a, c.tolerance * std::fabs(c.a));
        EXPECT_NEAR(pc->b, c.b, c.tolerance * std::fabs(c.b));
    }

    // A straight track 30 m long in projected metres, 1 cm off its line:
    // the normal is numpy's smallest right singular vector of the centred
    // points (numpy.linalg.svd), and the line goes through their mean.
    std::vector<Point> projected;
    for (int i = 0; i < 50; ++i) {
        const double along = 30.0 * i / 49, off = 0.01 * std::sin(1.3 * i + 0.5);
        projected.push_back({400000.0 + along * std::cos(0.7) - off * std::sin(0.7),
                             5000000.0 + along * std::sin(0.7) + off * std::cos(0.7)});
    }
    const auto o = tess::fitOrthogonalLine(sumsOf(projected));
    ASSERT_TRUE(o);
    const double sign = o->a > 0 ? 1 : -1;
    EXPECT_NEAR(sign * o->a, 0.64420459, 1e-8);
    EXPECT_NEAR(sign * o->b, -0.76485322, 1e-8);
    double squares = 0;
    for (const Point& q : projected) squares += std::pow(o->a * q.x + o->b * q.y + o->c, 2);
    // numpy: the root mean square distance, smallest singular value / sqrt(n)
    EXPECT_NEAR(std::sqrt(squares / 50), 0.00708331574300586, 1e-10);

    // A line fitted to UTC seconds.
    std::vector<Point> utc;
    for (int i = 0; i < 100; ++i) utc.push_back({1700000000.0 + 10 * i, 3.0 + 0.25 * i});
    const tess::LineFit line = tess::fitLine(sumsOf(utc));
    EXPECT_NEAR(line.slope, 0.025, 1e-15);
    for (const Point& q : utc) EXPECT_NEAR(line.at(q.x), q.y, 1e-9);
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

    // What the lower degree determines instead: the line through the means
    // of the two x (by hand), or the level line through the mean y.
    struct Lower {
        std::vector<Point> points;
        double b, c;
    };
    const Lower lower[] = {
        {{{1, 1}, {3, 2}, {1, 3}, {3, 4}}, 0.5, 1.5},
        {{{2, 1}, {2, 5}, {2, 7}, {2, 9}}, 0, 5.5},
        {{{4, -2}}, 0, -2},
        {{}, 0, 0},
    };
    for (const Lower& l : lower) {
        const tess::Parabola p = tess::fitParabolaOrLower(sumsOf(l.points));
        EXPECT_EQ(p.a, 0) << l.points.size();
        EXPECT_NEAR(p.b, l.b, 1e-15) << l.points.size();
        EXPECT_NEAR(p.c, l.c, 1e-15) << l.points.size();
        for (const Point& q : l.points) EXPECT_NEAR(p.at(q.x), l.b * q.x + l.c, 1e-15);
    }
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
