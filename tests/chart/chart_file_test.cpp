// Chart files on their own: every member of a chart comes back, and bytes
// that are not a whole chart file of ours are refused.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/chart_file.h"
#include "named_pipe.h"
#include "test_files.h"

namespace chart {
namespace {

// A chart that uses every member the file stores.
ChartModel everything() {
    ChartModel m;
    m.titleLines = {"第一行", "line\r\n2"};
    m.titleVisible = false;
    m.titleColour = 0x123456;
    m.titleFontPixels = 21;
    m.legendVisible = false;
    m.legendFontPixels = 12;
    m.background = 0xEEEEEE;
    m.view3D = true;
    m.axis(AxisId::Left) = fixedAxis(-1e300, 1e-300, true);
    m.axis(AxisId::Bottom).title = "时间";
    m.axis(AxisId::Bottom).labelFormat = "yyyy-MM-dd";
    m.axis(AxisId::Bottom).labelStyle = 2;
    m.axis(AxisId::Top).labelFontPixels = 9;

    Series line;
    line.seriesClass = figure::kSurveyLine;
    line.colour = 0xFF00FF;
    line.title = std::string("nul\0byte", 8);
    line.active = false;
    line.style.lineWidth = 3;
    line.style.lineStyle = 2;
    line.style.xDateTime = true;
    line.append({0, 1});
    line.append({1, -0.0}, "标签", 0x00FF00, true);
    line.append({2, 3});
    line.setThird(2, 9.5);
    line.setEnd(0, {4, 4});
    m.series.push_back(line);

    Series map;
    map.seriesClass = figure::kMap;
    map.style.outlineVisible = false;
    map.style.rangeLow = 1;
    map.style.markerHollow = true;
    map.style.markerOutlineWidth = 2;
    map.addShape(0xABCDEF);
    map.addShapePoint(0, {0, 0});
    map.addShapePoint(0, {1, 0});
    map.addShape(0x111111);
    map.addShapePoint(1, {5, 5});
    m.series.push_back(map);

    Tool band;
    band.kind = ToolKind::ColourBand;
    band.active = true;
    band.axis = AxisId::Left;
    band.start = 1;
    band.end = 2;
    band.transparency = 70;
    Tool picture;
    picture.kind = ToolKind::Picture;
    picture.image = std::string("\x89PNG\0\xff", 6);
    picture.series = 1;
    picture.text = "note";
    picture.corner = 3;
    m.tools = {band, picture};
    m.texts = {{10, -20, "注释"}};
    return m;
}

TEST(ChartFile, EveryMemberComesBack) {
    const ChartModel m = everything();
    const std::string bytes = encodeChart(m);
    EXPECT_EQ(bytes.substr(0, 18), "Tessaline chart 3\n");
    const std::optional<ChartModel> back = decodeChart(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(encodeChart(*back), bytes);
    // A few members read directly, so an encoder that dropped a member on
    // both sides would still be caught.
    EXPECT_EQ(back->titleLines, m.titleLines);
    EXPECT_EQ(back->series[0].title, m.series[0].title);
    EXPECT_EQ(back->series[0].nulls, m.series[0].nulls);
    EXPECT_EQ(back->series[0].label(1), "标签");
    EXPECT_EQ(back->series[0].thirdValue(2), 9.5);
    EXPECT_EQ(back->series[0].end(0).x, 4);
    EXPECT_TRUE(std::signbit(back->series[0].points[1].y));
    EXPECT_EQ(back->series[1].shapeStarts, m.series[1].shapeStarts);
    EXPECT_EQ(back->series[1].shapeColours, m.series[1].shapeColours);
    EXPECT_EQ(back->tools[1].image, m.tools[1].image);
    EXPECT_EQ(back->axis(AxisId::Left).minimum, -1e300);
    EXPECT_EQ(back->axis(AxisId::Bottom).labelFormat, "yyyy-MM-dd");
    EXPECT_EQ(back->texts[0].y, -20);
    EXPECT_TRUE(back->view3D);
    EXPECT_TRUE(back->series[1].style.markerHollow);
    EXPECT_EQ(back->series[1].style.markerOutlineWidth, 2);
}

TEST(ChartFile, AFileOfTheFirstVersionReadsWithFilledMarks) {
    // The chart of everything() as the first version wrote it, before marks
    // could be hollow.
    const std::optional<ChartModel> old =
        decodeChart(tess_test::readAll(std::string(TESS_TEST_DATA) + "/chart/all_members_v1.tee"));
    ASSERT_TRUE(old);
    ChartModel expected = everything();
    expected.series[1].style.markerHollow = false;
    expected.series[1].style.markerOutlineWidth = 1;
    // Its line did not colour each point, so its green point was drawn red.
    expected.series[0].colours.clear();
    EXPECT_EQ(encodeChart(*old), encodeChart(expected));
}

TEST(ChartFile, PointsOfOlderFilesKeepTheColourTheyWereDrawnIn) {
    // Up to version 2 a point's own colour showed only where its series
    // coloured each point; since version 3 it always does.
    ChartModel m;
    for (bool each : {false, true}) {
        Series s;
        s.seriesClass = figure::kPoint;
        s.colour = kBlue;
        s.style.colourEach = each;
        s.append({0, 0});
        s.append({1, 1}, "", kRed);
        m.series.push_back(s);
    }
    const std::string bytes = encodeChart(m);
    ASSERT_EQ(bytes.substr(0, 18), "Tessaline chart 3\n");
    struct Case {
        int version;
        Colour plain, each;  // the second point of each series
    };
    // Version 2 stored the same records (version 1: the fixture above).
    const Case cases[] = {{2, kBlue, kRed}, {3, kRed, kRed}};
    for (const Case& c : cases) {
        const std::string file = "Tessaline chart " + std::to_string(c.version) + "\n" + bytes.substr(18);
        const std::optional<ChartModel> back = decodeChart(file);
        ASSERT_TRUE(back) << c.version;
        EXPECT_EQ(back->series[0].pointColour(1), c.plain) << c.version;
        EXPECT_EQ(back->series[1].pointColour(1), c.each) << c.version;
        EXPECT_EQ(back->series[0].pointColour(0), kBlue) << c.version;
    }
}

TEST(ChartFile, BytesThatAreNotAWholeChartAreRefused) {
    const std::string good = encodeChart(everything());
    // A chart without title lines: the count of its lines follows the magic
    // line, the title's shown flag follows that count.
    ChartModel plain;
    plain.titleLines.clear();
    const std::string bare = encodeChart(plain);
    std::string hugeCount = bare;
    for (int i = 0; i < 8; ++i) hugeCount[18 + i] = '\x7f';
    std::string badFlag = bare;
    badFlag[18 + 8] = 2;
    ASSERT_TRUE(decodeChart(bare));

    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a data file", "% lon lat\r\n1 2\r\n"},
        {"a later version", "Tessaline chart 4\n" + good.substr(18)},
        {"no version", "Tessaline chart \n" + good.substr(18)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"one byte more", good + "x"},
        {"magic line only", good.substr(0, 18)},
        {"a count beyond the file", hugeCount},
        {"a flag that is neither 0 nor 1", badFlag},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeChart(c.bytes)) << c.name;
}

TEST(ChartFile, ColumnsThatDoNotFitTheirPointsAreRefused) {
    const struct {
        const char* name;
        void (*damage)(Series&);
    } cases[] = {
        {"a label column one short", [](Series& s) { s.labels.pop_back(); }},
        {"a null column one long", [](Series& s) { s.nulls.push_back(0); }},
        {"shapes out of order", [](Series& s) { s.shapeStarts = {2, 1}; s.shapeColours = {0, 0}; }},
        {"a shape past the points", [](Series& s) { s.shapeStarts = {0, 9}; s.shapeColours = {0, 0}; }},
    };
    for (const auto& c : cases) {
        ChartModel m = everything();
        c.damage(m.series[0]);
        EXPECT_FALSE(decodeChart(encodeChart(m))) << c.name;
    }
    ChartModel m = everything();
    m.tools[1].series = 2;  // a picture over a series the chart does not hold
    EXPECT_FALSE(decodeChart(encodeChart(m)));
}

TEST(ChartFile, FilesOnDisk) {
    const std::string dir = tess_test::makeTempDir("tess_chart_file");
    const std::string path = dir + "/a.tee";
    EXPECT_TRUE(saveChartFile(everything(), path));
    const std::optional<ChartModel> back = loadChartFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(encodeChart(*back), encodeChart(everything()));
    EXPECT_FALSE(loadChartFile(dir + "/missing.tee"));
    EXPECT_FALSE(saveChartFile(everything(), dir + "/missing/a.tee"));
    {
        // A named pipe, which nothing writes to: refused at once.
        tess_test::NamedPipe pipe(dir + "/pipe.tee");
        ASSERT_TRUE(pipe.made());
        bool loaded = true;
        EXPECT_TRUE(pipe.runGuarded([&] { loaded = loadChartFile(pipe.path()).has_value(); }));
        EXPECT_FALSE(loaded);
    }
    tess_test::removeTempDir(dir);
}

}  // namespace
}  // namespace chart
