// The survey-line map and the charts of three columns, drawn into the
// stand-in chart library's recording charts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/tools/survey_map.h"
#include "plugins/tools/xyz_charts.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using namespace gristane;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// Runs drawSurveyMap over a list of four line files and checks what it leaves behind: no reported
// failure, the mark file beside the list, and the calls and series recorded on one chart.
TEST(SurveyMap, ALineABlueSeriesAndAMarkAtItsFirstRow) {
    Folder f("tess_map");
    f.write("l1.txt", "% Lon Lat\n120.5 30.25\n120.6 30.30\n");
    f.write("l2.txt", "% Lon Lat\n121 31\n");
    f.write("empty.txt", "% Lon Lat\n");
    f.write("l3.dat", "% Lon Lat\n122 32\n122.5 32.5\n123 33\n");
    f.write("lines.txt", "l1.txt\nl2.txt\nempty.txt\nl3.dat\n");
    // The two numbers are the longitude and latitude columns, counted from 1: column 1 of l1.txt
    // gives 120.5. The flag says whether positions are in radians; false leaves the numbers as
    // read.
    MapParams p{f.at("lines.txt"), 1, 2, false, "Survey"};
    StandinCharts charts;
    tess::RecordingFeedback feedback;
    EXPECT_TRUE(drawSurveyMap(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{});
    // The output name is the list's name with its extension replaced by _Mark.dat. Each line file
    // gives its first data row with six decimals, and empty.txt, which has none, gives no row at
    // all.
    EXPECT_EQ(f.read("lines_Mark.dat"), "%%LineName Lon Lat\r\n"
                                        "l1 120.500000 30.250000\r\n"
                                        "l2 121.000000 31.000000\r\n"
                                        "l3 122.000000 32.000000\r\n");
    ASSERT_EQ(charts.made.size(), 1u);
    const RecordingFigure& chart = *charts.made[0];
    // The first three calls are compared by index, which fixes their order: creation, title, then
    // Reserved.
    EXPECT_EQ(chart.calls[0], "Create(null, 1)");
    EXPECT_EQ(chart.calls[1], "SetTitle(\"Survey\")");
    EXPECT_EQ(chart.calls[2], "Reserved(1)");
    // Titles are the list entries without their extension, .txt and .dat alike, in list order. A
    // line without rows still gets its series, here "empty" with 0 points.
    const Texts titles = {"l1", "l2", "empty", "l3"};
    const std::vector<size_t> counts = {2, 1, 0, 3};
    // The loop below indexes four series, so a wrong number has to end the test here.
    ASSERT_EQ(chart.series.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(chart.series[k].seriesClass, 37);
        // A COLORREF keeps blue in its high byte, so 0xFF0000 is blue and not red.
        EXPECT_EQ(chart.series[k].colour, 0xFF0000u);
        EXPECT_EQ(chart.series[k].title, titles[k]);
        EXPECT_EQ(chart.series[k].points.size(), counts[k]);
    }
    EXPECT_DOUBLE_EQ(chart.series[3].points[2].x, 123);
    EXPECT_DOUBLE_EQ(chart.series[3].points[2].y, 33);
}

// The unopenable entry stands between two good ones, so the test shows that the run stops there:
// the third entry adds neither a mark row nor a series.
TEST(SurveyMap, PositionsInRadiansAndAnEntryThatDoesNotOpen) {
    Folder f("tess_map");
    f.write("r.txt", "0.5 0.25\n");
    f.write("lines.txt", "r.txt\nmissing.txt\nr.txt\n");
    MapParams p{f.at("lines.txt"), 1, 2, true, "Map"};
    StandinCharts charts;
    tess::RecordingFeedback feedback;
    EXPECT_FALSE(drawSurveyMap(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{"打开文件失败!"});
    // 0.5 · 180/pi = 28.6478897565 (Python); the lines before the failure stay.
    EXPECT_EQ(f.read("lines_Mark.dat"), "%%LineName Lon Lat\r\nr 28.647890 14.323945\r\n");
    ASSERT_EQ(charts.made.size(), 1u);
    ASSERT_EQ(charts.made[0]->series.size(), 1u);
    // The chart gets the converted value in full precision, while the mark file holds it rounded
    // to six decimals.
    EXPECT_DOUBLE_EQ(charts.made[0]->series[0].points[0].x, 0.5 * 180 / 3.141592653589793);

    // The feedback gathers messages over runs, so the first one is cleared before the second run
    // is compared.
    feedback.failures.clear();
    p.listPath = f.at("nothing.txt");
    EXPECT_FALSE(drawSurveyMap(p, feedback));
    EXPECT_EQ(feedback.failures, Texts{"打开文件失败!"});
    // A list that does not open fails before a chart is made, so the number from the first run
    // stays.
    EXPECT_EQ(charts.made.size(), 1u);
}

TEST(ThreeColumns, EachKindDrawsARowAsOnePoint) {
    Folder f("tess_map");
    f.write("xyz.txt", "% X Y Z\n1 2 30\n2 2 40\n");
    struct Case {
        XYZChart kind;
        int z;
        Texts calls;  // after Create
    };
    // For surface and contour the third column goes in the middle: the row 1 2 30 is recorded as
    // (0, 1, 30, 2), series first. The scatter takes the first two columns as they are, and its
    // 16711680 is 0xFF0000, blue.
    const Case cases[] = {
        {XYZChart::Surface, 3, {"AddSurfaceSeries() -> 0", "AddSurfaceXYZ(0, 1, 30, 2) -> 0", "AddSurfaceXYZ(0, 2, 40, 2) -> 1"}},
        {XYZChart::Contour, 3, {"AddContourSeries() -> 0", "AddContourXYZ(0, 1, 30, 2) -> 0", "AddContourXYZ(0, 2, 40, 2) -> 1"}},
        {XYZChart::Scatter, 3, {"AddSeries(0) -> 0", "ChangeSeriesType(0, 4)", "SetSeriesColor(0, 16711680)",
                                "AddXY(0, 1, 2) -> 0", "AddXY(0, 2, 2) -> 1"}},
        // The scatter does not use Z: an empty choice draws the same.
        {XYZChart::Scatter, 0, {"AddSeries(0) -> 0", "ChangeSeriesType(0, 4)", "SetSeriesColor(0, 16711680)",
                                "AddXY(0, 1, 2) -> 0", "AddXY(0, 2, 2) -> 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls[0]);
        // New charts for each case, so that made holds just the one this case draws.
        StandinCharts charts;
        tess::RecordingFeedback feedback;
        EXPECT_TRUE(drawThreeColumns({f.at("xyz.txt"), 1, 2, c.z}, c.kind, feedback));
        EXPECT_EQ(feedback.failures, Texts{});
        ASSERT_EQ(charts.made.size(), 1u);
        Texts calls = charts.made[0]->calls;
        // Guards both calls[0] and begin() + 1 below, which need at least one call.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0], "Create(null, 1)");
        // The whole remainder is compared, so an additional or missing call fails as well as a
        // changed one.
        EXPECT_EQ(Texts(calls.begin() + 1, calls.end()), c.calls);
    }

    // A file without data rows: an empty chart; one that does not open: no chart.
    f.write("head.txt", "% X Y Z\n");
    StandinCharts charts;
    tess::RecordingFeedback feedback;
    EXPECT_TRUE(drawThreeColumns({f.at("head.txt"), 1, 2, 3}, XYZChart::Surface, feedback));
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(charts.made[0]->calls, (Texts{"Create(null, 1)", "AddSurfaceSeries() -> 0"}));
    EXPECT_FALSE(drawThreeColumns({f.at("nothing.txt"), 1, 2, 3}, XYZChart::Contour, feedback));
    EXPECT_EQ(feedback.failures, Texts{"打开文件失败!"});
    EXPECT_EQ(charts.made.size(), 1u);
}

}  // namespace
