// 封闭中心 and 封闭区域扩展: the grid centre against known centres and
// polylabel, the sphere's east scale and the refused steps; the border
// offsets of both methods on convex, concave, straight-through and merged
// corners, far from the origin too, and whole runs through their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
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

    write("none.dat", "% n x y\n");
    answerModeFirst(PageAnswer{path("none.dat"), {{4, "2"}, {5, "3"}}, {{2, 1}, {8, 1}}});
    Fun_CloseExtend();
    EXPECT_EQ(read("none_CloseExtend.dat"), "% n x y Xextend Yextend\r\n");
}

}  // namespace
