// 平面最短路径: the search against networkx's shortest paths on random sets,
// the links found through the index against the search over every pair near
// the poles, and whole runs through the dialog seam: the threshold's edge,
// unreachable starts, the direct link, a start on the end, the sphere's east
// scale, and the texts of the path and cut files.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/point_set_refs.h"
#include "toolbox/spatial/short_path.h"

namespace {

using brackwell::CoordinateMode;
using brackwell::PathFound;
using brackwell::PlanePoint;
using spatial_test::PageAnswer;

TEST(ShortPathSearch, RandomSetsGiveNetworkxsShortestPaths) {
    const std::vector<std::string> lines = point_refs::referenceLines("short_path_sets.txt");
    ASSERT_EQ(lines.size(), 16u);
    for (const std::string& line : lines) {
        std::istringstream words(line);
        uint64_t seed = 0;
        int64_t n = 0, rows = 0;
        int mode = 0;
        brackwell::PathRule rule;
        words >> seed >> n >> mode >> rule.gain >> rule.threshold >> rows;
        rule.mode = brackwell::coordinateModeOf(brackwell::ModeRow::ThreeModesPlaneOtherwise, mode);
        point_refs::Lcg rng(seed);
        rng.next();  // the draw of n
        brackwell::ShortPathSearch search(point_refs::randomPoints(rng, n, mode), rule);
        for (int64_t r = 0; r < rows; ++r) {
            int reached = 0;
            size_t through = 0;
            double mile = 0;
            words >> reached >> through >> mile;
            SCOPED_TRACE(std::to_string(seed) + " row " + std::to_string(r + 1));
            const PlanePoint start = point_refs::randomPoints(rng, 1, mode)[0];
            const PlanePoint end = point_refs::randomPoints(rng, 1, mode)[0];
            const PathFound found = search.find(start, end);
            EXPECT_EQ(found.reached, reached == 1);
            EXPECT_EQ(found.through.size(), through);
            EXPECT_NEAR(found.mile, mile, std::fabs(mile) * 1e-12);
        }
    }
}

TEST(ShortPathSearch, NearThePolesTheIndexFindsEveryLinkTheFullSearchDoes) {
    // The same links once within reach of the index, and once with gain and
    // threshold so large that every pair is looked at.
    struct Case {
        CoordinateMode mode;
        double lat0, latSpan, lonSpan, threshold;
    };
    const Case cases[] = {
        {CoordinateMode::SphereDegrees, 86, 3.99, 60, 0.35},
        {CoordinateMode::SphereDegrees, -89.5, 1.0, 200, 0.15},
        {CoordinateMode::SphereRadians, 1.50, 0.07, 1, 0.006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat0);
        point_refs::Lcg rng(77);
        std::vector<PlanePoint> points;
        auto draw = [&] {
            const double u = static_cast<double>(rng.next() % 100001) / 100000;
            const double v = static_cast<double>(rng.next() % 100001) / 100000;
            return PlanePoint{u * c.lonSpan, c.lat0 + v * c.latSpan};
        };
        for (int i = 0; i < 400; ++i) points.push_back(draw());
        const double big = 1e98;
        brackwell::ShortPathSearch indexed(points, brackwell::PathRule{c.mode, 1.0, c.threshold});
        brackwell::ShortPathSearch everyPair(points, brackwell::PathRule{c.mode, big, c.threshold * big});
        int reached = 0;
        for (int r = 0; r < 30; ++r) {
            const PlanePoint start = draw(), end = draw();
            const PathFound a = indexed.find(start, end), b = everyPair.find(start, end);
            EXPECT_EQ(a.reached, b.reached);
            EXPECT_EQ(a.through, b.through);
            EXPECT_NEAR(a.mile * big, b.mile, b.mile * 1e-12);
            reached += a.reached;
        }
        EXPECT_GT(reached, 5);
    }
}

class ShortPath : public spatial_test::SpatialTest {
protected:
    // Page 1: the start/end file, X1 Y1 X2 Y2 in columns 1 to 4, the mode
    // item (0 degrees, 2 plane), gain, threshold and decimals typed; page 2:
    // the point set, X 1 and Y 2.
    void run(const std::string& ends, const std::string& set, int modeItem, const std::string& threshold,
             const std::string& gain = "1.0", const std::string& decimals = "6") {
        answer(PageAnswer{ends, {{1, "1"}, {2, "2"}, {4, "3"}, {5, "4"}, {6, gain}, {8, threshold}, {9, decimals}},
                          {{3, modeItem}}});
        answer(PageAnswer{set, {{2, "1"}, {5, "2"}}, {}});
        Fun_ShortPath();
    }
};

TEST_F(ShortPath, LinksUpToTheThresholdAndPathsInTheInputsTexts) {
    const std::string set = write("set.dat", "% set\n% x y g\n1.0 0 a\n2.00 0 b\n3 0.000 c\n");
    const std::string ends = write("ends.dat", "% ends\n% x1 y1 x2 y2\n0 0 4 0\n");
    struct Case {
        const char* what;
        const char* threshold;
        const char* info;
        const char* path;
        const char* cut;
    };
    const Case cases[] = {
        {"links exactly the threshold long", "1", "0 0 4 0 1 3 4.000000", "0 0\r\n1.0 0\r\n2.00 0\r\n3 0.000\r\n4 0\r\n",
         "1.0 0 a\r\n2.00 0 b\r\n3 0.000 c\r\n"},
        {"none reaches", "0.9", "0 0 4 0 0 0 0.000000", "0 0\r\n4 0\r\n", ""},
        {"the direct link is shortest", "4", "0 0 4 0 1 0 4.000000", "0 0\r\n4 0\r\n", ""},
        {"two links of 2", "2", "0 0 4 0 1 1 4.000000", "0 0\r\n2.00 0\r\n4 0\r\n", "2.00 0 b\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        run(ends, set, 2, c.threshold);
        EXPECT_EQ(read("ends_ShortInfo.dat"), std::string("% ends\r\n% x1 y1 x2 y2 bLink Npoint Mile\r\n") + c.info + "\r\n");
        EXPECT_EQ(read("ends_ShortPath_1.dat"), std::string("% X Y\r\n") + c.path);
        EXPECT_EQ(read("set_ShortCut_1.dat"), std::string("% set\r\n% x y g\r\n") + c.cut);
        EXPECT_EQ(ui.MessageTexts().back(), "平面最短路径处理完成!");
    }
}

TEST_F(ShortPath, EachRowGetsItsFilesAndTheSphereScalesEastDifferences) {
    // At latitude 60 a degree east is half a degree (cos 60° rounds to just
    // above 0.5): links of 0.5 in mode 1, of 1 in the plane.
    const std::string set = write("set.dat", "% x y\n0 60\n1 60\n2 60\n");
    const std::string ends = write("ends.dat", "% x1 y1 x2 y2\n-1 60 3 60\n3 60 3 60\n-1 60 0 60\n");
    run(ends, set, 0, "0.5001", "1.0", "3");
    EXPECT_EQ(read("ends_ShortInfo.dat"),
              "% x1 y1 x2 y2 bLink Npoint Mile\r\n-1 60 3 60 1 3 2.000\r\n3 60 3 60 1 0 0.000\r\n-1 60 0 60 1 0 0.500\r\n");
    EXPECT_EQ(read("ends_ShortPath_1.dat"), "% X Y\r\n-1 60\r\n0 60\r\n1 60\r\n2 60\r\n3 60\r\n");
    EXPECT_EQ(read("ends_ShortPath_2.dat"), "% X Y\r\n3 60\r\n3 60\r\n");
    EXPECT_EQ(read("set_ShortCut_3.dat"), "% x y\r\n");
    run(ends, set, 2, "0.5001", "1.0", "3");
    EXPECT_EQ(read("ends_ShortInfo.dat"),
              "% x1 y1 x2 y2 bLink Npoint Mile\r\n-1 60 3 60 0 0 0.000\r\n3 60 3 60 1 0 0.000\r\n-1 60 0 60 0 0 0.000\r\n");
    // The gain scales every link and the threshold is in its units.
    run(ends, set, 0, "30.01", "60.0(度->分)", "1");
    EXPECT_EQ(read("ends_ShortInfo.dat"),
              "% x1 y1 x2 y2 bLink Npoint Mile\r\n-1 60 3 60 1 3 120.0\r\n3 60 3 60 1 0 0.0\r\n-1 60 0 60 1 0 30.0\r\n");
}

TEST_F(ShortPath, EmptyStartEndFilesAndFailures) {
    const std::string set = write("set.dat", "% x y\n0 0\n");
    run(write("ends.dat", "% x1 y1 x2 y2\n"), set, 2, "1");
    EXPECT_EQ(read("ends_ShortInfo.dat"), "% x1 y1 x2 y2 bLink Npoint Mile\r\n");
    EXPECT_FALSE(exists("ends_ShortPath_1.dat"));
    run(path("ends.dat"), path("missing.dat"), 2, "1");
    run(path("missing.dat"), set, 2, "1");
    answer(PageAnswer{path("ends.dat"), {}, {}});
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_ShortPath();
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"平面最短路径处理完成!", "Open File Failed!", "Open File Failed!"}));
}

}  // namespace
