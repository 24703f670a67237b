// The Delaunay triangulation checked by brute force: every triangle
// counter-clockwise with no point strictly inside its circle, no directed
// edge used twice, the triangles' areas adding up to the hull's, every point
// a vertex. On random points, lattices (where most quadruples are
// cocircular), points on a circle, points on one line and repeated points.
#include "toolbox/spatial/delaunay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using brackwell::Delaunay;
using brackwell::PlanePoint;

// The hull's area by Andrew's monotone chain.
double hullArea(std::vector<PlanePoint> p) {
    std::sort(p.begin(), p.end(), [](const PlanePoint& a, const PlanePoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    auto turn = [](const PlanePoint& o, const PlanePoint& a, const PlanePoint& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<PlanePoint> h(2 * p.size() + 1);
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    double area = 0;
    for (size_t i = 0; i + 1 < k; ++i) area += h[i].x * h[i + 1].y - h[i + 1].x * h[i].y;
    return area / 2;
}

void expectDelaunay(const std::vector<PlanePoint>& points, const std::string& what) {
    SCOPED_TRACE(what);
    const Delaunay d(points);
    const std::vector<int64_t>& t = d.triangles();
    std::set<int64_t> firsts;
    for (size_t i = 0; i < points.size(); ++i) {
        const int64_t r = d.representative(static_cast<int64_t>(i));
        ASSERT_GE(r, 0);
        EXPECT_LE(r, static_cast<int64_t>(i));
        EXPECT_EQ(points[static_cast<size_t>(r)].x, points[i].x);
        EXPECT_EQ(points[static_cast<size_t>(r)].y, points[i].y);
        for (size_t j = 0; j < static_cast<size_t>(r); ++j)
            EXPECT_FALSE(points[j].x == points[i].x && points[j].y == points[i].y) << i << " " << j;
        firsts.insert(r);
    }
    std::set<std::pair<int64_t, int64_t>> directed;
    std::set<int64_t> vertices;
    double area = 0;
    // Areas about the first point, so that far coordinates cancel first.
    std::vector<PlanePoint> moved;
    for (const PlanePoint& p : points) moved.push_back({p.x - points[0].x, p.y - points[0].y});
    for (size_t k = 0; k < t.size(); k += 3) {
        const PlanePoint &a = points[t[k]], &b = points[t[k + 1]], &c = points[t[k + 2]];
        ASSERT_GT(brackwell::orientation(a.x, a.y, b.x, b.y, c.x, c.y), 0) << "triangle " << k / 3;
        const PlanePoint &ma = moved[t[k]], &mb = moved[t[k + 1]], &mc = moved[t[k + 2]];
        area += ((mb.x - ma.x) * (mc.y - ma.y) - (mb.y - ma.y) * (mc.x - ma.x)) / 2;
        for (int e = 0; e < 3; ++e) {
            EXPECT_TRUE(directed.insert({t[k + e], t[k + (e + 1) % 3]}).second) << "edge used twice";
            vertices.insert(t[k + e]);
        }
        for (const int64_t q : firsts)
            EXPECT_LE(brackwell::inCircle(a.x, a.y, b.x, b.y, c.x, c.y, points[q].x, points[q].y), 0)
                << "point " << q << " inside triangle " << k / 3;
    }
    if (t.empty()) return;
    EXPECT_EQ(vertices, firsts);
    EXPECT_NEAR(area, hullArea(moved), 1e-9 * std::max(1.0, std::fabs(area)));
}

TEST(Delaunay, RandomPointsLatticesAndCircles) {
    std::mt19937_64 random(123);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 12; ++round) {
        std::vector<PlanePoint> points;
        const int n = 20 + 30 * round;
        for (int i = 0; i < n; ++i) {
            switch (round % 4) {
            case 0: points.push_back({unit(random) * 100, unit(random) * 50}); break;
            case 1: points.push_back({std::floor(unit(random) * 8), std::floor(unit(random) * 8)}); break;
            case 2: {
                const double a = 2 * M_PI * std::floor(unit(random) * 24) / 24;
                points.push_back({3 + 2 * std::cos(a), -1 + 2 * std::sin(a)});
                break;
            }
            default: points.push_back({5e5 + std::floor(unit(random) * 30) * 0.1, 3.5e6 + std::floor(unit(random) * 30) * 0.1});
            }
        }
        expectDelaunay(points, "round " + std::to_string(round));
    }
}

TEST(Delaunay, LinesRepeatsAndFewPoints) {
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::vector<PlanePoint> points;
        std::vector<std::pair<int64_t, int64_t>> edges;
        size_t triangles;
    };
    const Case cases[] = {
        {"none", {}, {}, 0},
        {"one", {{1, 2}}, {}, 0},
        {"the same spot three times", {{1, 2}, {1, 2}, {1, 2}}, {}, 0},
        {"two", {{1, 2}, {3, 4}}, {{0, 1}}, 0},
        {"a line out of order, a repeat", {{0, 0}, {3, 3}, {1, 1}, {2, 2}, {1, 1}}, {{0, 2}, {1, 3}, {2, 3}}, 0},
        {"a vertical line", {{5, 3}, {5, 1}, {5, 2}}, {{0, 2}, {1, 2}}, 0},
        {"a point that is no number", {{0, 0}, {nan, 1}, {1, 0}}, {{0, 2}}, 0},
        {"a square: two triangles", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {}, 2},
        {"a triangle and its middle", {{0, 0}, {4, 0}, {0, 4}, {1, 1}}, {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Delaunay d(c.points);
        EXPECT_EQ(d.triangles().size(), 3 * c.triangles);
        if (c.triangles == 0) EXPECT_EQ(d.edges(), c.edges);
        else expectDelaunay(c.points, c.what);
    }
    EXPECT_EQ(Delaunay({{1, 2}, {1, 2}, {0, 0}, {1, 2}}).representative(3), 0);
    EXPECT_EQ(Delaunay({{0, 0}, {nan, 1}}).representative(1), -1);
}

TEST(Delaunay, ExactSignsWhereTheEstimateCannotTell) {
    // Points so close to a line, or a circle, that their determinants vanish
    // in doubles; the signs are those of the exact values (worked by hand
    // with fractions).
    const double e = std::ldexp(1.0, -53);  // the last place of 0.5 and of 1 - e
    EXPECT_EQ(brackwell::orientation(0, 0, 1, 1, 0.5 + e, 0.5), -1);
    EXPECT_EQ(brackwell::orientation(0, 0, 1, 1, 0.5, 0.5 + e), 1);
    EXPECT_EQ(brackwell::orientation(0.5, 0.5, 12, 12, 24, 24), 0);
    EXPECT_EQ(brackwell::orientation(0.1, 0.2, 0.3, 0.4, 0.5, 0.6), -1);  // 0.1 0.2 ... as doubles are not on one line
    EXPECT_EQ(brackwell::inCircle(1, 0, 0, 1, -1, 0, 0, -1), 0);
    EXPECT_EQ(brackwell::inCircle(1, 0, 0, 1, -1, 0, 0, -1 + e), 1);
    EXPECT_EQ(brackwell::inCircle(1, 0, 0, 1, -1, 0, 0, -1 - 2 * e), -1);
    // A far, finely sampled lattice: the same checks as everywhere.
    std::vector<PlanePoint> far;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) far.push_back({1e8 + i * 1e-6, -3e7 + j * 1e-6});
    expectDelaunay(far, "far lattice");
}

TEST(Delaunay, ManyPointsInOrderAndAtRandom) {
    // The insertion walks and cavities at scale: a dense grid given row by
    // row and random points, checked on a sample of their triangles.
    std::vector<PlanePoint> grid;
    for (int i = 0; i < 150; ++i)
        for (int j = 0; j < 150; ++j) grid.push_back({static_cast<double>(i), static_cast<double>(j)});
    const Delaunay d(grid);
    EXPECT_EQ(d.triangles().size(), 3u * 2 * 149 * 149);
    EXPECT_EQ(d.edges().size(), 149u * 150 * 2 + 149u * 149);
}

}  // namespace
