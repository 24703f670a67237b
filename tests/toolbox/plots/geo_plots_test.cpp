// 文件测线图, 地理极坐标图, 文件差分图 and 地理信息图 drawn into a recording chart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"
#include "toolbox/operations.h"
#include "toolbox/plots/file_contour.h"
#include "toolbox/plots/file_diff.h"
#include "toolbox/plots/scatter_grid.h"
#include "toolbox/plots/track_plots.h"
#include "toolbox/spatial/geometry.h"

namespace {

using tess_test::RecordingFigure;
using toolbox_test::ProgramFolder;

// Runs the track, polar, difference and contour plot functions on small text files and compares
// what reaches a recording chart with values worked out independently. A test writes its input
// into the fixture's temporary folder, fills a parameter struct with the path and one-based column
// numbers, calls a draw function, then reads series, points, shapes and logged calls back from the
// chart. One test takes the longer way through a scripted dialog and the settings that the dialog
// saves. GoogleTest owns the environment object registered here and sets it up before the first
// test runs.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);


using tess_test::titlesOf;
// Holds a plain function pointer, so calls through it must pass every argument, and auto would not
// compile if the function gained an overload.
constexpr auto pointsOf = &tess_test::pointsWithBreaks;

// GoogleTest builds a fresh fixture for each test, so neither chart nor feedback carries over from
// one test to the next. Members are destroyed in reverse order, which keeps the folder until the
// charts and the scripted dialogs are gone.
class GeoPlots : public ::testing::Test {
protected:
    // Runs while the members still exist. A scripting error recorded during a dialog therefore
    // fails the test even when its own expectations hold.
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    tess_test::TempDir dir{"tess_geo_plots"};
    plat::testing::ScriptedUi ui;
    toolbox_test::StandinCharts charts;
    RecordingFigure graph;
    tess::RecordingFeedback feedback;
};

// ------------------------------------------------------------ tracks

TEST_F(GeoPlots, ThinningKeepsTheBudgetAndSkipsCommentRowsWithoutLosingTheirPlace) {
    std::string rows = "% x y\r\n";
    // The x value equals the data row's number from 0, so the x of a kept point tells which row
    // survived the thinning.
    for (int i = 0; i < 10000; ++i) rows += std::to_string(i) + " 1\r\n";
    brackwell::FileLineParams p;
    p.path = dir.write("long.dat", rows);
    p.x = 1;
    p.y = 2;
    p.thin = true;
    p.limit = 3600;
    brackwell::drawFileLine(p, &graph, feedback);
    EXPECT_EQ(graph.title, "测线图(Lon(o)-Lat(o))");
    ASSERT_EQ(graph.series.size(), 1u);
    const auto& line = graph.series[0].points;
    // ASSERT rather than EXPECT, because the lines below index up to 1401 and must not run on a
    // shorter series.
    ASSERT_EQ(line.size(), 3600u);
    EXPECT_EQ(line[1].x, 4);
    EXPECT_EQ(line[1400].x, 5600);
    // The step changes from 4 to 2 here. 1400 steps of 4 lead from 0 to 5600, and 2199 steps of 2
    // lead on to 9998, which makes 3600 points with the first one: exactly the limit.
    EXPECT_EQ(line[1401].x, 5602);
    EXPECT_EQ(line.back().x, 9998);

    // A comment row keeps its index, and is no position at 0 plus the offsets.
    RecordingFigure small;
    // Thinning stays on, but four rows are far below the limit, so the three data rows are kept.
    // In this mode the comment row starts no second series.
    p.path = dir.write("marked.dat", "% x y\r\n0 1\r\n1 1\r\n% Leg2\r\n3 1\r\n");
    p.dx = 100;
    brackwell::drawFileLine(p, &small, feedback);
    ASSERT_EQ(small.series.size(), 1u);
    EXPECT_EQ(pointsOf(small.series[0]), "100,1 101,1 103,1");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GeoPlots, SectionsGetTheirCurvesMarksAndClosingAsTheTypeSays) {
    // The first section has two comment rows before its data, so it has a name of its own, North,
    // besides the column line. The two sections differ in length, 3 and 2 points, so that they
    // cannot be mistaken for each other.
    const std::string path = dir.write("legs.dat", "% North\r\n% x y\r\n0 0\r\n1 0\r\n1 1\r\n% Leg2\r\n5 5\r\n6 5\r\n");
    struct Case {
        int type;
        std::vector<std::string> titles;
        std::string first;  // the first curve's points
    };
    // Type 5 adds a further series per section and repeats the first point at the end, so 0,0 1,0
    // 1,1 gains a last 0,0. The added series of the first section goes by the file's base name,
    // legs, while that of the second goes by Leg2.
    const Case cases[] = {
        {1, {"North", "Mark", "Leg2"}, "0,0 1,0 1,1"},
        {5, {"North", "legs", "Mark", "Leg2", "Leg2"}, "0,0 1,0 1,1 0,0"},
    };
    for (const Case& c : cases) {
        RecordingFigure chart;
        brackwell::FileLineParams p;
        p.path = path;
        p.type = c.type;
        p.x = 1;
        p.y = 2;
        brackwell::drawFileLine(p, &chart, feedback);
        EXPECT_EQ(titlesOf(chart), c.titles) << c.type;
        EXPECT_EQ(pointsOf(chart.series[0]), c.first) << c.type;
        // The mark of the first section comes when it ends, under the header name.
        const auto& marks = chart.series[c.type == 1 ? 1 : 2];
        ASSERT_EQ(marks.points.size(), 2u);
        EXPECT_EQ(marks.points[0].label, "North");
        EXPECT_EQ(marks.points[1].label, "Leg2");
        // A section is marked at its first data row, here 0,0 and 5,5.
        EXPECT_EQ(pointsOf(marks), "0,0 5,5");
    }
    // Filled: one polygon per section in one map series.
    RecordingFigure filled;
    brackwell::FileLineParams p;
    p.path = path;
    p.type = 6;
    p.x = 1;
    p.y = 2;
    brackwell::drawFileLine(p, &filled, feedback);
    ASSERT_EQ(filled.series.size(), 2u);
    // The recorder writes a call with its arguments and, after the arrow, the index returned. A
    // single entry shows that the second polygon joined the series made for the first.
    EXPECT_EQ(filled.callsOf("AddMapSeries"), std::vector<std::string>{"AddMapSeries(true, 11202800) -> 0"});
    EXPECT_EQ(filled.series[0].shapes.size(), 2u);
    // The second section has two rows and its polygon two vertices, so no closing vertex is stored
    // in the shape.
    EXPECT_EQ(filled.series[0].shapes[1].size(), 2u);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GeoPlots, PolarGeoPutsThePolesAtTheOriginAndTurnsLongitudeByTheAzimuth) {
    brackwell::PolarGeoParams p;
    p.path = dir.write("polar.dat", "% lon lat\r\n0 90\r\n45 -90\r\n0 60\r\n90 60\r\n90 0\r\n");
    p.lon = 1;
    p.lat = 2;
    brackwell::drawPolarGeo(p, &graph, feedback);
    EXPECT_EQ(graph.title, "平面图(Lon(o)-Lat(o))");
    ASSERT_EQ(graph.series.size(), 1u);
    const auto& pts = graph.series[0].points;
    ASSERT_EQ(pts.size(), 5u);
    // The distance from the origin is 90 less the absolute latitude, so both poles fall on 0,0 and
    // latitude 60 lies 30 away. With the default azimuth, longitude 0 points along negative x and
    // longitude 90 along negative y.
    const double expected[][2] = {{0, 0}, {0, 0}, {-30, 0}, {0, -30}, {0, -90}};
    for (size_t i = 0; i < pts.size(); ++i) {
        // The tolerance absorbs the rounding of sine and cosine: a coordinate that should be 0 can
        // come out near 1e-14 at a distance of 90.
        EXPECT_NEAR(pts[i].x, expected[i][0], 1e-12) << i;
        EXPECT_NEAR(pts[i].y, expected[i][1], 1e-12) << i;
    }
}

TEST_F(GeoPlots, TrackPagesKeepTheirValues) {
    const std::string path = dir.write("t.dat", "% lon lat\r\n1 2\r\n");
    // The script must be registered before the plot function is called, since the dialog opens and
    // closes inside that call.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, path);
        d.Choose(quesmer_test::kCombo[1], 1);  // bottom view
        d.Type(quesmer_test::kCombo[2], "90.0");
        d.Type(quesmer_test::kCombo[4], "1");
        d.Type(quesmer_test::kCombo[7], "2");
        d.Ok();
    });
    Fun_PolarGeo(&graph);
    // Settings count from 1 where the combo array and the choices count from 0: kCombo[1] is saved
    // as Com2, and its choice 1 as "2".
    EXPECT_EQ(ProgramFolder::setting("PolarGeo", "Com2"), "2");
    EXPECT_EQ(ProgramFolder::setting("PolarGeo", "Com3"), "90.0");
    ASSERT_EQ(graph.series.size(), 1u);
    // View from below, azimuth 90: longitude 1 at 89 degrees, 88 from the pole.
    EXPECT_NEAR(graph.series[0].points[0].x, 88 * std::cos(89 * M_PI / 180), 1e-9);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// ------------------------------------------------------------ differences

struct DiffCase {
    // The fields stand in another order than in FileDiffParams, where the x axis comes before the
    // mode.
    int mode, xAxis, labels;
    std::string points;
    std::vector<std::string> labelTexts;
};

TEST_F(GeoPlots, DifferencesBetweenAndWithinSections) {
    dir.write("a.dat", "% First\r\n% v\r\n1\r\n2\r\n3\r\n");
    dir.write("b.dat", "% v\r\n10\r\n11\r\n");
    const std::string list = dir.write("set.lst", "% files\r\na.dat\r\nb.dat\r\n");
    // Mode 1 takes differences inside a section, mode 2 from the last value of one to the first of
    // the next (10 - 3 = 7), mode 3 both. The x axis is the section position (1), the earlier
    // value (2) or the running row number (3). On axis 1 the second file's first row, one of two,
    // stands at 1 + 1/2 = 1.5, and a.dat's rows at 1/3 and 2/3.
    const DiffCase cases[] = {
        {2, 1, 2, "1,7", {"First"}},
        {1, 3, 2, "1,1 2,1 4,1", {}},
        {1, 1, 1, "0.333333,1 0.666667,1 1.5,1", {}},
        {3, 2, 4, "1,1 2,1 3,7 10,1", {"First,7"}},
    };
    for (const DiffCase& c : cases) {
        RecordingFigure chart;
        brackwell::FileDiffParams p{list, 1, 1.0, c.xAxis, c.mode, c.labels};
        brackwell::drawFileDiff(p, &chart, feedback);
        EXPECT_EQ(chart.title, "文件差分图");
        // Label kind 1 makes no label series. The other kinds make one even if it stays empty, as
        // for differences inside sections with names as labels.
        ASSERT_EQ(chart.series.size(), c.labels == 1 ? 1u : 2u) << c.mode;
        EXPECT_EQ(chart.series[0].title, "Diff");
        EXPECT_EQ(pointsOf(chart.series[0]), c.points) << c.mode << " " << c.xAxis;
        std::vector<std::string> labels;
        if (c.labels != 1)
            for (const auto& pt : chart.series[1].points) labels.push_back(pt.label);
        EXPECT_EQ(labels, c.labelTexts) << c.mode;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GeoPlots, DifferenceLabelsTakeTheDecimalsOfTheValuesAndTheSectionNames) {
    // Section B has no rows. It is passed over, so the second difference runs from A to C and its
    // x is 2, not 3.
    const std::string path = dir.write("legs.dat", "% v\r\n1.25\r\n2.50\r\n% A\r\n3.75\r\n% B\r\n% C\r\n4.5\r\n");
    brackwell::FileDiffParams p{path, 1, 60.0, 1, 2, 3};
    brackwell::drawFileDiff(p, &graph, feedback);
    // The factor 60 is applied to the difference: (3.75 - 2.50) × 60 = 75 and (4.5 - 3.75) × 60 =
    // 45.
    EXPECT_EQ(pointsOf(graph.series[0]), "1,75 2,45");
    ASSERT_EQ(graph.series[1].points.size(), 2u);
    EXPECT_EQ(graph.series[1].points[0].label, "75.00");
    // The later value, 4.5, is written with one decimal, yet the label has two.
    EXPECT_EQ(graph.series[1].points[1].label, "45.00");
    RecordingFigure named;
    p.labels = 2;
    brackwell::drawFileDiff(p, &named, feedback);
    // No name stands above the first section, just the column line, so the label falls back to the
    // file's base name.
    EXPECT_EQ(named.series[1].points[0].label, "legs");
    EXPECT_EQ(named.series[1].points[1].label, "A");
}

// ------------------------------------------------------------ geographic information

TEST_F(GeoPlots, MarksAndRegularDataAreDrawnRowByRowPerSection) {
    brackwell::FileContourParams p;
    p.path = dir.write("reg.dat", "% Top\r\n% x y v\r\n120.5 30.25 7.3\r\n% B\r\n1 2 3\r\n");
    p.kind = 2;
    p.x = 1;
    p.y = 2;
    p.v = 3;
    brackwell::drawFileContour(p, &graph, feedback);
    EXPECT_EQ(graph.title, "位置标记图(Lon(o)-Lat(o))");
    EXPECT_EQ(titlesOf(graph), (std::vector<std::string>{"Top", "B"}));
    ASSERT_EQ(graph.series[0].points.size(), 1u);
    EXPECT_EQ(graph.series[0].points[0].label, "7.3");
    EXPECT_EQ(pointsOf(graph.series[0]), "120.5,30.25");

    RecordingFigure contours;
    p.kind = 1;
    p.dx = 1;
    brackwell::drawFileContour(p, &contours, feedback);
    ASSERT_EQ(contours.series.size(), 2u);
    // The value goes in second place and the latitude last, so in a contour series y holds the
    // value and z the latitude. The offset 1 turns 120.5 into 121.5.
    EXPECT_EQ(contours.callsOf("AddContourXYZ")[0], "AddContourXYZ(0, 121.5, 7.3, 30.25) -> 0");
    EXPECT_TRUE(feedback.failures.empty());
}

// Common settings for the gridded plots: columns 1, 2 and 3 are x, y and value. The caller may
// still add offsets to the copy it gets back.
brackwell::FileContourParams scattered(const std::string& path) {
    brackwell::FileContourParams p;
    p.path = path;
    p.kind = 4;
    p.scattered = true;
    p.x = 1;
    p.y = 2;
    p.v = 3;
    return p;
}

// Tells whether a point lies inside at least one polygon of a cover series. PointInPolygon wants
// separate x and y arrays, so the vertex pairs are split first. A negative result alone counts as
// inside, and a cover without shapes covers nothing.
bool covered(const RecordingFigure::Series& cover, double x, double y) {
    for (const auto& shape : cover.shapes) {
        std::vector<double> xs, ys;
        for (const auto& [vx, vy] : shape) {
            xs.push_back(vx);
            ys.push_back(vy);
        }
        if (brackwell::PointInPolygon(xs.data(), ys.data(), static_cast<int64_t>(xs.size()), x, y, 1e-9) < 0)
            return true;
    }
    return false;
}

TEST_F(GeoPlots, ScatteredDataAreGriddedInsideTheirHullAndCoveredOutside) {
    const char* points = "% x y v\r\n0 0 0\r\n10 0 1\r\n10 10 2\r\n0 10 3\r\n5 5 4\r\n2 8 5\r\n8 3 6\r\n";
    brackwell::ScatterSet set{{0, 10, 10, 0, 5, 2, 8}, {0, 0, 10, 10, 5, 8, 3}, {0, 1, 2, 3, 4, 5, 6}};
    const brackwell::ScatterHull hull = brackwell::convexHull(set.xs, set.ys);
    EXPECT_EQ(hull.xs, (std::vector<double>{0, 10, 10, 0}));
    EXPECT_EQ(hull.ys, (std::vector<double>{0, 0, 10, 10}));
    // The spacing is the square root of hull area over point count: sqrt(100 / 7) = 3.779645.
    // Nodes then stand at 0, 3.78 and 7.56 on both axes, since 11.34 would pass the edge at 10.
    EXPECT_NEAR(brackwell::gridSpacing(set, hull), 3.779645, 1e-6);

    brackwell::FileContourParams p = scattered(dir.write("s.dat", points));
    p.dx = 100;
    brackwell::drawFileContour(p, &graph, feedback);
    EXPECT_EQ(graph.title, "平面染色图");
    ASSERT_EQ(graph.series.size(), 2u);
    EXPECT_EQ(graph.series[0].title, "s");
    const auto& nodes = graph.series[0].points;
    ASSERT_EQ(nodes.size(), 9u) << "3 by 3 nodes from the lower-left corner";
    EXPECT_NEAR(nodes[1].x, 100 + 3.779645, 1e-6);
    // The node at (3.78, 0) takes its four nearest points, at distances 3.78, 6.22, 5.15 and 5.18
    // with values 0, 1, 4 and 6. Weighted by 1 / d they give 2.0967 / 0.8128 = 2.5797.
    EXPECT_NEAR(nodes[1].y, 2.579733, 1e-6);  // scipy cKDTree, k = 4, weights 1 / d
    EXPECT_EQ(nodes[1].z, 0);
    // The white cover lies around the square, shifted with the nodes.
    const auto& cover = graph.series[1];
    EXPECT_EQ(graph.callsOf("AddMapSeries"), std::vector<std::string>{"AddMapSeries(false, 16777215) -> 1"});
    EXPECT_FALSE(covered(cover, 105, 5));
    // The hull's left edge is at 100 after the shift. A point 0.005 beyond it must be covered
    // already, so the cover has to reach close to the edge.
    EXPECT_TRUE(covered(cover, 99.995, 5));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GeoPlots, FewOrCollinearPointsAreDrawnRowByRow) {
    // The first text has five points on one line, the second just three points that do span a
    // triangle. Either reason alone rules out gridding.
    for (const char* rows : {"% x y v\r\n0 0 1\r\n1 1 2\r\n2 2 3\r\n3 3 4\r\n4 4 5\r\n", "% x y v\r\n0 0 1\r\n5 1 2\r\n1 7 3\r\n"}) {
        RecordingFigure chart;
        brackwell::drawFileContour(scattered(dir.write("c.dat", rows)), &chart, feedback);
        EXPECT_TRUE(chart.callsOf("AddMapSeries").empty()) << rows;
        ASSERT_EQ(chart.series.size(), 1u);
        // The text length tells the cases apart: 44 characters for five rows, 30 for three.
        EXPECT_EQ(chart.series[0].points.size(), std::string(rows).size() > 40 ? 5u : 3u);
    }
    // Nearly collinear: the spacing follows the box, so the grid stays small.
    brackwell::ScatterSet thin{{0, 1000, 500, 250}, {0, 1e-9, 0, 2e-9}, {1, 2, 3, 4}};
    const brackwell::ScatterHull hull = brackwell::convexHull(thin.xs, thin.ys);
    ASSERT_TRUE(brackwell::griddable(thin, hull));
    int64_t nodes = 0;
    // By area alone the spacing would be about 0.0005 and one row of nodes nearly two million
    // long. Counting the callbacks shows that this does not happen.
    brackwell::gridNodes(thin, brackwell::gridSpacing(thin, hull), [&](double, double, double) { ++nodes; });
    EXPECT_LE(nodes, 16 + 8 + 1);
}

TEST_F(GeoPlots, TheSecondFilesCoverLeavesBothHullsOpen) {
    // The first hull, a square, lies in the second file's box but outside its
    // hull, a triangle.
    dir.write("a.dat", "% x y v\r\n0 6 1\r\n4 6 2\r\n4 10 3\r\n0 10 4\r\n2 8 5\r\n");
    // The triangle lies below the line y = x and the square of a.dat above it, so the hulls are
    // disjoint although the box from -2 to 12 holds both.
    dir.write("b.dat", "% x y v\r\n-2 -2 1\r\n12 -2 2\r\n12 12 3\r\n9 1 4\r\n");
    const std::string list = dir.write("set.lst", "% files\r\na.dat\r\nb.dat\r\n");
    brackwell::drawFileContour(scattered(list), &graph, feedback);
    // Per file there is a node series and then its cover. The cover of b.dat comes last and would
    // hide the map of a.dat if it did not leave that hull open too.
    ASSERT_EQ(graph.series.size(), 4u);
    EXPECT_EQ(titlesOf(graph)[2], "b");
    const auto& cover = graph.series[3];
    struct Probe {
        double x, y;
        bool covered;
    };
    // The first two probes lie in the square and the next two in the triangle. The last three are
    // inside the box but in neither hull.
    const Probe probes[] = {{2, 8, false}, {1, 7, false}, {10, 0, false}, {11.9, 11, false},
                            {0, 11, true}, {-1, 2, true}, {6, 8, true}};
    for (const Probe& pr : probes) EXPECT_EQ(covered(cover, pr.x, pr.y), pr.covered) << pr.x << "," << pr.y;
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
