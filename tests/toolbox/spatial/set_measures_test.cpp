// 提取矩形边界 and 散点连通半径: the radius against scipy's minimum spanning
// trees and small sets worked by hand, and whole runs through the dialog
// seam: extremes kept as read with the first row on ties, lists of files,
// files with one point or none, and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/point_set_refs.h"
#include "toolbox/spatial/set_measures.h"

namespace {

using brackwell::PlanePoint;
using spatial_test::PageAnswer;

TEST(ConnectivityRadius, SmallSetsWorkedByHand) {
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<PlanePoint> points;
        double radius;
    };
    const Case cases[] = {
        {"collinear, spaced 1 and 2", {{0, 0}, {1, 0}, {3, 0}}, 2},
        {"two clusters 10 apart", {{0, 0}, {0, 1}, {10, 0}, {10, 1}}, 10},
        {"two points: their distance", {{1, 1}, {4, 5}}, 5},
        {"the same spot twice", {{2, 2}, {2, 2}}, 0},
        {"one point", {{7, 7}}, 0},
        {"none", {}, 0},
        {"a point no finite distance reaches", {{0, 0}, {nan, 1}, {1, 0}}, inf},
        {"a chain given out of order", {{0, 0}, {3, 0}, {1, 0}, {6, 0}, {2, 0}, {4.5, 0}}, 1.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::sqrt(brackwell::connectivityRadius2(c.points)), c.radius) << c.what;
}

TEST(ConnectivityRadius, RandomSetsGiveTheLongestEdgeOfScipysSpanningTree) {
    const std::vector<std::string> lines = point_refs::referenceLines("connect_radius_sets.txt");
    ASSERT_EQ(lines.size(), 30u);
    for (size_t k = 0; k < lines.size(); ++k) {
        std::istringstream words(lines[k]);
        uint64_t seed = 0;
        int64_t n = 0;
        double radius = 0;
        words >> seed >> n >> radius;
        SCOPED_TRACE(lines[k]);
        point_refs::Lcg rng(seed);
        if (k > 0) rng.next();  // the draw of n
        std::vector<PlanePoint> points;
        for (int64_t i = 0; i < n; ++i) {
            // The last set: a 5 x 5 grid, many points on one spot.
            const uint64_t xi = rng.next() % (k == 29 ? 5 : 100001);
            const uint64_t yi = rng.next() % (k == 29 ? 5 : 100001);
            const double div = k == 29 ? 1 : 1000;
            points.push_back({static_cast<double>(xi) / div, static_cast<double>(yi) / div});
        }
        EXPECT_DOUBLE_EQ(std::sqrt(brackwell::connectivityRadius2(points)), radius);
    }
}

// The tree grown by Prim's rule from the first point over all pairs, as
// the radius was first computed: the reference of the triangulation's.
double primRadius2(const std::vector<PlanePoint>& points) {
    const size_t n = points.size();
    if (n < 2) return 0;
    std::vector<double> key(n, std::numeric_limits<double>::infinity());
    std::vector<bool> joined(n, false);
    size_t at = 0;
    double longest = 0;
    for (size_t step = 1; step < n; ++step) {
        joined[at] = true;
        size_t next = n;
        for (size_t k = 0; k < n; ++k) {
            if (joined[k]) continue;
            const double dx = points[k].x - points[at].x, dy = points[k].y - points[at].y;
            const double d2 = dx * dx + dy * dy;
            if (d2 < key[k]) key[k] = d2;
            if (next == n || key[k] < key[next]) next = k;
        }
        longest = std::max(longest, key[next]);
        at = next;
    }
    return longest;
}

TEST(ConnectivityRadius, RandomSetsGiveWhatPrimsTreeOverAllPairsGives) {
    std::mt19937_64 random(77);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::vector<PlanePoint> points;
        const int n = 2 + round * 13;
        for (int i = 0; i < n; ++i) {
            switch (round % 5) {
            case 0: points.push_back({unit(random) * 1000, unit(random) * 10}); break;
            case 1: points.push_back({std::floor(unit(random) * 6), std::floor(unit(random) * 6)}); break;  // repeats
            case 2: points.push_back({std::floor(unit(random) * 40) * 0.25, 7.0}); break;                 // one line
            case 3: points.push_back({120.5 + unit(random) * 1e-3, 30.25 + unit(random) * 1e-3}); break;  // degrees
            default: {
                // Clusters far apart.
                const double c = std::floor(unit(random) * 3) * 100;
                points.push_back({c + unit(random), c + unit(random)});
            }
            }
        }
        EXPECT_EQ(brackwell::connectivityRadius2(points), primRadius2(points));
    }
}

class SetMeasures : public spatial_test::SpatialTest {
protected:
    // 提取矩形边界: file item (0 list, 1 one file), result item (0 rectangle, 1 with rows).
    void rectBorder(const std::string& file, int fileItem, int resultItem) {
        answer(PageAnswer{file, {{5, "1"}, {8, "2"}}, {{1, fileItem}, {2, resultItem}}});
        Fun_RectBorder();
    }
    // 散点连通半径 with the decimals typed.
    void connectRad(const std::string& file, int fileItem, const std::string& decimals = "6") {
        answer(PageAnswer{file, {{5, "1"}, {6, "2"}, {8, decimals}}, {{2, fileItem}}});
        Fun_ConnectRad();
    }
};

TEST_F(SetMeasures, RectBorderWritesTheExtremesAsReadWithTheirFirstRows) {
    // Minimum x 120.5 on rows 1, 3 and 4: the first, as written there.
    const std::string file = write("run.dat", "% pts\n% x y\n120.50 30.25\n121 30.1\n120.5 31\n120.500 29.00\n");
    rectBorder(file, 1, 0);
    EXPECT_EQ(read("run_RectBorder.dat"), "% File X1 Y1 X2 Y2\r\nrun 120.50 29.00 121 31\r\n");
    rectBorder(file, 1, 1);
    EXPECT_EQ(read("run_RectBorder.dat"),
              "% File X1 Y1 X2 Y2 nX1 nY1 nX2 nY2\r\nrun 120.50 29.00 121 31 1 4 2 3\r\n");
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"矩形边界计算完成!", "矩形边界计算完成!"}));
}

TEST_F(SetMeasures, AListGetsOneRowPerFileAndAFileWithoutRowsEmptyTextsAndRowZero) {
    write("a.dat", "% x y\n1 2\n3 4\n");
    write("sub/b.run.dat", "% x y\n-1 5\n");
    write("c.dat", "% x y\n");
    const std::string list = write("runs.lst", "% files\na.dat\nsub/b.run.dat\nc.dat\n");
    rectBorder(list, 0, 1);
    EXPECT_EQ(read("runs_RectBorder.lst"), "% File X1 Y1 X2 Y2 nX1 nY1 nX2 nY2\r\n"
                                           "a 1 2 3 4 1 1 2 2\r\n"
                                           "b.run -1 5 -1 5 1 1 1 1\r\n"
                                           "c     0 0 0 0\r\n");
    // A list without files: the title line alone.
    rectBorder(write("none.lst", "% files\n"), 0, 0);
    EXPECT_EQ(read("none_RectBorder.lst"), "% File X1 Y1 X2 Y2\r\n");

    // A file of the list that cannot be opened ends the walk; rows before it stay.
    rectBorder(write("gone.lst", "% files\na.dat\nmissing.dat\nc.dat\n"), 0, 0);
    EXPECT_EQ(read("gone_RectBorder.lst"), "% File X1 Y1 X2 Y2\r\na 1 2 3 4\r\n");
    rectBorder(path("nothing.lst"), 0, 0);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"矩形边界计算完成!", "矩形边界计算完成!",
                                                           "Open File Failed!", "Open File Failed!"}));
}

TEST_F(SetMeasures, ConnectRadGivesEachFileItsRadiusZeroForOnePointAndNothingForNone) {
    write("line.dat", "% x y\n0 0\n1 0\n3 0\n");
    write("one.dat", "% x y\n5 5\n");
    write("none.dat", "% x y\n");
    const std::string list = write("sets.lst", "% files\nline.dat\none.dat\nnone.dat\n");
    connectRad(list, 0);
    EXPECT_EQ(read("sets_ConnectRad.lst"), "% File ConnectRad\r\nline 2.000000\r\none 0.000000\r\nnone\r\n");
    const std::string clusters = write("clusters.dat", "% x y\n0 0\n0 1\n10 0\n10 1\n");
    connectRad(clusters, 1, "2");
    EXPECT_EQ(read("clusters_ConnectRad.dat"), "% File ConnectRad\r\nclusters 10.00\r\n");
    connectRad(path("missing.dat"), 1);
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_ConnectRad();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"散点连通半径计算完成!", "散点连通半径计算完成!",
                                                           "Open File Failed!"}));
}

}  // namespace
