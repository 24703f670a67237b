// 封闭中心 and 封闭区域扩展: the grid centre against known centres and
// polylabel, the sphere's east scale and the refused steps; the border
// offsets of both methods on convex, concave, straight-through and merged
// corners, far from the origin too, and whole runs through their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/region_figures.h"

namespace {

using brackwell::OffsetMethod;
using brackwell::OffsetPoint;
using brackwell::Region;
using spatial_test::PageAnswer;
using Texts = std::vector<std::string>;

constexpr int kPlane = 3, kDegrees = 1;

Region region(const std::vector<std::pair<double, double>>& points) {
    Region r;
    for (const auto& [x, y] : points) r.xs.push_back(x), r.ys.push_back(y);
    return r;
}

TEST(ClosedCentre, KnownCentresAndPolylabel) {
    const Region square = region({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const brackwell::CentrePoint c = brackwell::closedCentre(square, 1, 1, kPlane);
    EXPECT_EQ(c.x, 5);
    EXPECT_EQ(c.y, 5);
    EXPECT_EQ(c.distance, 5);

    const brackwell::CentrePoint line = brackwell::closedCentre(region({{3, 0}, {3, 5}, {3, 9}}), 1, 1, kPlane);
    EXPECT_EQ(line.x, 3);
    EXPECT_EQ(line.y, 0);
    EXPECT_EQ(line.distance, 0);

    // shapely's polylabel (tolerance 1e-6) on random star-shaped polygons:
    // the distance of its pole from the border.
    struct Case {
        std::vector<std::pair<double, double>> points;
        double distance;
    } cases[] = {
        {{{18.66, 11.18}, {16.11, 15.37}, {9.67, 16.89}, {7.25, 17.93}, {7.04, 11.68}, {5.39, 10.46}, {12.97, 2.17}}, 5.263696},
        {{{17.61, 13.87}, {10.98, 13.91}, {6.22, 12.46}, {7.66, 2.72}, {8.21, 1.41}, {12.06, 7.09}}, 3.428905},
        {{{16.13, 10.82}, {7.05, 15.48}, {7.87, 3.55}, {11.42, 3.43}, {16.62, 7.13}}, 4.073000},
        {{{15.97, 10.64}, {16.27, 12.48}, {7.17, 13.83}, {5.43, 6.97}, {4.38, 4.29}, {13.25, 7.92}, {14.87, 6.98}}, 3.348510},
    };
    for (const Case& k : cases) {
        const Region r = region(k.points);
        const auto [xlo, xhi] = std::minmax_element(r.xs.begin(), r.xs.end());
        const auto [ylo, yhi] = std::minmax_element(r.ys.begin(), r.ys.end());
        const double dx = (*xhi - *xlo) / 100, dy = (*yhi - *ylo) / 100;
        const double d = brackwell::closedCentre(r, dx, dy, kPlane).distance;
        EXPECT_LE(d, k.distance + 1e-6);
        EXPECT_GE(d, k.distance - std::max(dx, dy));
    }
}

TEST(ClosedCentre, DegreesShrinkEastDistancesByTheGridPointsLatitude) {
    // Two degrees square at 60°: east-west half as wide, so the centre moves
    // south to where cos(lat) = lat - 59 (59.507427, solved numerically).
    const Region r = region({{0, 59}, {2, 59}, {2, 61}, {0, 61}});
    const brackwell::CentrePoint c = brackwell::closedCentre(r, 0.002, 0.002, kDegrees);
    EXPECT_NEAR(c.x, 1, 1e-9);
    EXPECT_NEAR(c.y, 59.507427, 0.002);
    EXPECT_NEAR(c.distance, 0.507427, 0.002);
}

TEST(ClosedCentre, StepsThatNeverEndTheWalkAreRefused) {
    EXPECT_TRUE(brackwell::stepWalks(0.001, 0, 10));
    EXPECT_TRUE(brackwell::stepWalks(0, 3, 3));  // no walk at all
    EXPECT_FALSE(brackwell::stepWalks(0, 0, 10));
    EXPECT_FALSE(brackwell::stepWalks(-1, 0, 10));
    EXPECT_FALSE(brackwell::stepWalks(std::nan(""), 0, 10));
    EXPECT_FALSE(brackwell::stepWalks(1e-12, 5e5, 5e5 + 1));  // 5e5 + 1e-12 is 5e5
    EXPECT_TRUE(brackwell::stepWalks(1e-10, 5e5, 5e5 + 1));
}

// Offsets of both methods.
void expectOffsets(const Region& r, double w, OffsetMethod method, double merge,
                   const std::vector<std::pair<double, double>>& want, double tolerance, const char* what) {
    const std::vector<OffsetPoint> got = brackwell::offsetBorder(r, w, method, merge);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].first, tolerance) << what << " vertex " << i;
        EXPECT_NEAR(got[i].y, want[i].second, tolerance) << what << " vertex " << i;
    }
}

TEST(OffsetBorder, CornersOfBothMethods) {
    const std::vector<std::pair<double, double>> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<std::pair<double, double>> squareOut{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}};
    const std::vector<std::pair<double, double>> reversed{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
    const std::vector<std::pair<double, double>> reversedOut{{-1, 11}, {11, 11}, {11, -1}, {-1, -1}};
    for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General}) {
        expectOffsets(region(square), 1, m, 1e-6, squareOut, 1e-12, "square");
        expectOffsets(region(reversed), 1, m, 1e-6, reversedOut, 1e-12, "square clockwise");
        expectOffsets(region(square), 0, m, 1e-6, square, 0, "no width");
        // Straight through (5, 0) in both orders.
        expectOffsets(region({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}), 1, m, 1e-6,
                      {{-1, -1}, {5, -1}, {11, -1}, {11, 11}, {-1, 11}}, 1e-12, "straight through");
        expectOffsets(region({{0, 10}, {10, 10}, {10, 0}, {5, 0}, {0, 0}}), 1, m, 1e-6,
                      {{-1, 11}, {11, 11}, {11, -1}, {5, -1}, {-1, -1}}, 1e-12, "straight through clockwise");
    }
    // The L's concave corner (10, 10) goes outside, 1 from both edge lines.
    expectOffsets(region({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}), 1, OffsetMethod::General, 1e-6,
                  {{-1, -1}, {21, -1}, {21, 11}, {11, 11}, {11, 21}, {-1, 21}}, 1e-12, "L");
    // Two rows closer than the merge distance take the same neighbours.
    const std::vector<OffsetPoint> merged = brackwell::offsetBorder(
        region({{0, 0}, {10, 0}, {10, 1e-9}, {10, 10}, {0, 10}}), 1, OffsetMethod::General, 1e-6);
    EXPECT_NEAR(merged[1].x, 11, 1e-8);
    EXPECT_NEAR(merged[1].y, -1, 1e-8);
    EXPECT_NEAR(merged[2].x, 11, 1e-8);
    EXPECT_NEAR(merged[2].y, -1, 1e-8);
}

TEST(OffsetBorder, RotatedSquareWithEdgeMidpointsNearAndFarFromTheOrigin) {
    const std::vector<std::pair<double, double>> plain{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10}, {0, 5}};
    const std::vector<std::pair<double, double>> out{{-1, -1}, {5, -1}, {11, -1}, {11, 5}, {11, 11}, {5, 11}, {-1, 11}, {-1, 5}};
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    for (const auto& [ox, oy] : {std::pair{0.0, 0.0}, std::pair{5e5, 3.5e6}}) {
        auto turn = [&](const std::vector<std::pair<double, double>>& v) {
            std::vector<std::pair<double, double>> t;
            for (const auto& [x, y] : v) t.emplace_back(ox + c * x - s * y, oy + s * x + c * y);
            return t;
        };
        for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General})
            expectOffsets(region(turn(plain)), 1, m, 1e-6, turn(out), 1e-6, ox == 0 ? "rotated" : "rotated, far");
    }
}

TEST(OffsetBorder, ConvexCornersAreTheMitredBuffersVertices) {
    // shapely: Polygon(...).buffer(1.5, join_style=2, mitre_limit=100), its exterior.
    const Region pentagon = region({{0, 0}, {8, -1}, {12, 4}, {7, 9}, {1, 6}});
    const std::vector<std::pair<double, double>> buffer{{-1.736459938, -1.294615835}, {8.646907826, -2.592536806},
                                                        {14.009996414, 4.111323929}, {7.296179574, 10.825140770},
                                                        {-0.354016875, 7.000042546}};
    for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General})
        expectOffsets(pentagon, 1.5, m, 1e-6, buffer, 1e-8, "pentagon");
}

// The corner-by-corner loop the offsets were first written as, kept as the
// reference of the faster search: every inside test over all edges, every
// neighbour and every point ahead tried one by one.
class PlainOffset {
public:
    PlainOffset(const Region& r, double w, double merge) : m_r(r), m_n(r.size()), m_w(w), m_d(merge) {
        double extent = 0, far = 0;
        if (m_n > 0) {
            const auto [xlo, xhi] = std::minmax_element(r.xs.begin(), r.xs.end());
            const auto [ylo, yhi] = std::minmax_element(r.ys.begin(), r.ys.end());
            extent = std::max(*xhi - *xlo, *yhi - *ylo);
            far = std::max({std::fabs(*xlo), std::fabs(*xhi), std::fabs(*ylo), std::fabs(*yhi)});
        }
        m_eps = 1e-12 * std::max(extent, far);
    }
    OffsetPoint corner(int64_t i, double bx, double by, double fx, double fy, double cross, double sign) const {
        const double lb = std::hypot(bx, by), lf = std::hypot(fx, fy);
        const double k = sign * m_w / std::fabs(cross);
        return OffsetPoint{x(i) + k * (lf * bx - lb * fx), y(i) + k * (lf * by - lb * fy)};
    }
    OffsetPoint convex(int64_t i) const {
        const int64_t prev = (i + m_n - 1) % m_n, next = (i + 1) % m_n;
        const double bx = x(i) - x(prev), by = y(i) - y(prev), fx = x(next) - x(i), fy = y(next) - y(i);
        const double cross = fy * bx - fx * by;
        if (std::fabs(cross) > 1e-12 * std::hypot(bx, by) * std::hypot(fx, fy))
            return corner(i, bx, by, fx, fy, cross, 1);
        return general(i);
    }
    OffsetPoint general(int64_t i) const {
        const int64_t prev = beyondMerge(i, -1), next = beyondMerge(i, 1);
        const double bx = x(i) - x(prev), by = y(i) - y(prev), fx = x(next) - x(i), fy = y(next) - y(i);
        const double cross = fy * bx - fx * by;
        const int side = inside((2 * x(i) + x(next) + x(prev)) / 4, (2 * y(i) + y(next) + y(prev)) / 4);
        if (side == -1) return corner(i, bx, by, fx, fy, cross, 1);
        if (side == 1) return corner(i, bx, by, fx, fy, cross, -1);
        int s = 0;
        int64_t k = i;
        for (int64_t step = 1; step < m_n; ++step) {
            k = (i + step) % m_n;
            if (std::hypot(x(k) - x(i), y(k) - y(i)) <= m_d) continue;
            s = inside((x(i) + x(k)) / 2, (y(i) + y(k)) / 2);
            if (s != 0) break;
        }
        const double gx = x(k) - x(i), gy = y(k) - y(i);
        const double q = m_w / std::hypot(bx, by);
        if ((gy * bx - gx * by) * s > 0) return OffsetPoint{x(i) - q * by, y(i) + q * bx};
        return OffsetPoint{x(i) + q * by, y(i) - q * bx};
    }

private:
    double x(int64_t i) const { return m_r.xs[static_cast<size_t>(i)]; }
    double y(int64_t i) const { return m_r.ys[static_cast<size_t>(i)]; }
    int inside(double px, double py) const {
        return brackwell::PointInPolygon(m_r.xs.data(), m_r.ys.data(), m_n, px, py, m_eps);
    }
    int64_t beyondMerge(int64_t i, int64_t dir) const {
        int64_t k = i;
        for (int64_t step = 1; step < m_n; ++step) {
            k = ((i + dir * step) % m_n + m_n) % m_n;
            if (std::hypot(x(k) - x(i), y(k) - y(i)) > m_d) break;
        }
        return k;
    }
    const Region& m_r;
    int64_t m_n;
    double m_w, m_d, m_eps = 0;
};

bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(OffsetBorder, TheSameOffsetsAsTheCornerByCornerLoop) {
    std::mt19937_64 random(75);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<std::pair<std::string, Region>> borders;
    // A square sampled every 0.25 from an edge's middle on, and a rectangle
    // of decimal steps turned and moved far from the origin (rounding puts
    // its edge points just off their lines).
    Region square;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 40; ++k) {
            const double t = k * 0.25;
            const double px[4] = {t, 10, 10 - t, 0}, py[4] = {0, t, 10, 10 - t};
            square.xs.push_back(px[side]);
            square.ys.push_back(py[side]);
        }
    std::rotate(square.xs.begin(), square.xs.begin() + 17, square.xs.end());
    std::rotate(square.ys.begin(), square.ys.begin() + 17, square.ys.end());
    borders.emplace_back("sampled square", square);
    Region turned;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 30; ++k) {
            const double t = k * 0.1, u = side % 2 ? t / 1.5 : t;
            const double lx[4] = {u, 2, 2 - u, 0}, ly[4] = {0, u, 2, 2 - u};
            turned.xs.push_back(5e5 + 0.8 * lx[side] - 0.6 * ly[side]);
            turned.ys.push_back(3.5e6 + 0.6 * lx[side] + 0.8 * ly[side]);
        }
    borders.emplace_back("turned rectangle", turned);
    // Star-shaped borders, some corners repeated and some edges split by
    // points on them.
    for (int k = 0; k < 12; ++k) {
        Region star;
        const int corners = 5 + k;
        for (int c = 0; c < corners; ++c) {
            const double a = 2 * M_PI * c / corners, r = 2 + 8 * unit(random);
            double x = r * std::cos(a), y = r * std::sin(a);
            if (k % 3 == 0) x = std::round(x), y = std::round(y);
            star.xs.push_back(x);
            star.ys.push_back(y);
            if (unit(random) < 0.2) {
                star.xs.push_back(x);
                star.ys.push_back(y);
            }
        }
        Region split;
        for (size_t c = 0; c < star.xs.size(); ++c) {
            const size_t d = (c + 1) % star.xs.size();
            split.xs.push_back(star.xs[c]);
            split.ys.push_back(star.ys[c]);
            const int between = unit(random) < 0.5 ? static_cast<int>(unit(random) * 4) : 0;
            for (int b = 1; b <= between; ++b) {
                const double t = b / (between + 1.0);
                split.xs.push_back(star.xs[c] + t * (star.xs[d] - star.xs[c]));
                split.ys.push_back(star.ys[c] + t * (star.ys[d] - star.ys[c]));
            }
        }
        borders.emplace_back("star " + std::to_string(k), split);
    }
    // Borders of no area: the row numbers of a track (a line there and
    // back), a spike off a triangle, points all at the origin, one point.
    Region diagonal, spike = region({{0, 0}, {4, 0}, {4, 2}, {6, 2}, {8, 2}, {6, 2}, {4, 2}, {4, 4}, {0, 4}});
    for (int r = 1; r <= 40; ++r) diagonal.xs.push_back(r), diagonal.ys.push_back(r);
    borders.emplace_back("row numbers", diagonal);
    borders.emplace_back("spike", spike);
    borders.emplace_back("origin", region({{0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    borders.emplace_back("one point", region({{3, 4}}));
    borders.emplace_back("two points", region({{3, 4}, {5, 4}}));
    // Coordinates that are no number or no finite one, and a merge distance
    // that is no number (the loop's two comparisons then differ).
    const double nan = std::numeric_limits<double>::quiet_NaN();
    borders.emplace_back("a vertex no number", region({{0, 0}, {10, 0}, {10, 10}, {5, nan}, {0, 10}}));
    Region holed = square;
    holed.ys[3] = nan;
    holed.xs[60] = nan;
    holed.xs[100] = std::numeric_limits<double>::infinity();
    holed.ys[130] = nan, holed.xs[130] = -std::numeric_limits<double>::infinity();
    borders.emplace_back("sampled square, some vertices no number", holed);

    for (const auto& [name, border] : borders)
        for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General})
            for (const double merge : {1e-6, 0.0, 0.3, std::numeric_limits<double>::quiet_NaN()}) {
                const double w = 1.3;
                const PlainOffset plain(border, w, m == OffsetMethod::General ? merge : 0);
                const std::vector<OffsetPoint> got = brackwell::offsetBorder(border, w, m, merge);
                ASSERT_EQ(got.size(), border.xs.size());
                for (int64_t i = 0; i < border.size(); ++i) {
                    const OffsetPoint want = m == OffsetMethod::General ? plain.general(i) : plain.convex(i);
                    EXPECT_TRUE(sameNumber(got[i].x, want.x) && sameNumber(got[i].y, want.y))
                        << name << ", method " << static_cast<int>(m) << ", merge " << merge << ", vertex " << i
                        << ": " << got[i].x << " " << got[i].y << " for " << want.x << " " << want.y;
                }
                if (m == OffsetMethod::StrictlyConvex) break;
            }
}

TEST(OffsetBorder, DenseBordersAndTracksOfRowNumbers) {
    // The border cases that took minutes point by point. A 10 x 10 square
    // sampled every 0.01 (4000 rows), width 1: every point moves 1 straight
    // out of its edge, the corners along their diagonals (hand calculation).
    Region square;
    std::vector<std::pair<double, double>> out;
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 1000; ++k) {
            const double t = k / 100.0;
            const double px[4] = {t, 10, 10 - t, 0}, py[4] = {0, t, 10, 10 - t};
            const double ox[4] = {t, 11, 10 - t, -1}, oy[4] = {-1, t, 11, 10 - t};
            square.xs.push_back(px[side]);
            square.ys.push_back(py[side]);
            out.emplace_back(k == 0 ? (side == 0 || side == 3 ? -1 : 11) : ox[side],
                             k == 0 ? (side < 2 ? -1 : 11) : oy[side]);
        }
    for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General})
        expectOffsets(square, 1, m, 1e-6, out, 1e-9, "square of 4000 points");

    // A track whose X and Y are both the row number (2000 rows): a line
    // there and back. Every point moves 1 to the right of the way from the
    // row before it, the first to the right of the way back from the last.
    Region track;
    std::vector<std::pair<double, double>> right;
    const double h = 1 / std::sqrt(2.0);
    for (int r = 1; r <= 2000; ++r) {
        track.xs.push_back(r);
        track.ys.push_back(r);
        right.emplace_back(r == 1 ? 1 - h : r + h, r == 1 ? 1 + h : r - h);
    }
    for (const OffsetMethod m : {OffsetMethod::StrictlyConvex, OffsetMethod::General})
        expectOffsets(track, 1, m, 1e-6, right, 1e-9, "row numbers");

    // A circle of 70,000 points, general method: each corner moves out on
    // its radius to R + w / cos(pi / n).
    Region circle;
    const int n = 70000;
    for (int k = 0; k < n; ++k) {
        circle.xs.push_back(100 + 50 * std::cos(2 * M_PI * k / n));
        circle.ys.push_back(-20 + 50 * std::sin(2 * M_PI * k / n));
    }
    const std::vector<OffsetPoint> wide = brackwell::offsetBorder(circle, 2, OffsetMethod::General, 1e-6);
    const double radius = 50 + 2 / std::cos(M_PI / n);
    for (int k = 0; k < n; k += 997) EXPECT_NEAR(std::hypot(wide[k].x - 100, wide[k].y + 20), radius, 1e-6) << k;
}

// ------------------------------------------------------------ whole runs

class RegionFigures : public spatial_test::SpatialTest {};

TEST_F(RegionFigures, ClosedCenterOfAListOfRegions) {
    write("c/sq.dat", "% x y\n0.0 0.00\n10 0\n10 10\n0 10\n");
    write("c/line.dat", "% x y\n3 0\n3 5\n");
    write("c/empty.dat", "% x y\n");
    const std::string list = write("c/regions.lst", "% file\nsq.dat\nline.dat\nempty.dat\n");
    // List, plane, span / 10.
    answerModeFirst(PageAnswer{list, {{4, "1"}, {5, "2"}, {9, "10"}}, {{1, 0}, {6, 2}, {7, 1}}});
    Fun_ClosedCenter();
    EXPECT_EQ(read("c/regions_ClosedCenter.lst"), "% File  file\r\nsq 5.0 5.00 5.0\r\nline 3 0 0\r\nempty\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kClosedCenterDoneText});

    // One step of 0: refused before anything is written.
    std::filesystem::remove(path("c/sq_ClosedCenter.dat"));
    answerModeFirst(PageAnswer{path("c/sq.dat"), {{4, "1"}, {5, "2"}, {8, "0"}}, {{1, 1}, {6, 2}, {7, 0}}});
    Fun_ClosedCenter();
    EXPECT_EQ(ui.MessageTexts().back(), brackwell::kClosedCenterStepText);
    EXPECT_FALSE(exists("c/sq_ClosedCenter.dat"));
}

TEST_F(RegionFigures, CloseExtendWritesEachRowWithItsOffset) {
    const std::string file = write("e.dat", "% n x y\nA 0 0\nB 10 0\nC 10 10\nD 0.0 10.00\n");
    for (const auto& [method, want] :
         {std::pair{0, "% n x y Xextend Yextend\r\nA 0 0 -1.0 -1.00\r\nB 10 0 11.0 -1.00\r\nC 10 10 11.0 11.00\r\n"
                       "D 0.0 10.00 -1.0 11.00\r\n"},
          std::pair{1, "% n x y Xextend Yextend\r\nA 0 0 -1 -1\r\nB 10 0 11 -1\r\nC 10 10 11 11\r\nD 0.0 10.00 -1 11\r\n"}}) {
        answerModeFirst(PageAnswer{file, {{4, "2"}, {5, "3"}, {6, "1"}}, {{2, 1}, {8, method}}});
        Fun_CloseExtend();
        EXPECT_EQ(read("e_CloseExtend.dat"), want) << "method " << method + 1;
    }
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kCloseExtendDoneText, brackwell::kCloseExtendDoneText}));

    // Rows of the comment mark among the points are no corners, but every
    // row stays in its place; the square's offsets are those without them.
    const std::string remarks = write("r.dat", "% n x y\nA 0 0\n% turn\nB 10 0\nC 10 10\nD 0 10\n%end\n");
    for (const int method : {0, 1}) {
        answerModeFirst(PageAnswer{remarks, {{4, "2"}, {5, "3"}, {6, "1"}}, {{2, 1}, {8, method}}});
        Fun_CloseExtend();
        EXPECT_EQ(read("r_CloseExtend.dat"), "% n x y Xextend Yextend\r\nA 0 0 -1 -1\r\n% turn\r\nB 10 0 11 -1\r\n"
                                             "C 10 10 11 11\r\nD 0 10 -1 11\r\n%end\r\n")
            << "method " << method + 1;
    }

    write("none.dat", "% n x y\n");
    answerModeFirst(PageAnswer{path("none.dat"), {{4, "2"}, {5, "3"}}, {{2, 1}, {8, 1}}});
    Fun_CloseExtend();
    EXPECT_EQ(read("none_CloseExtend.dat"), "% n x y Xextend Yextend\r\n");
}

}  // namespace
