// The plot frame and the per-row shape plots, drawn into recording charts:
// the given chart or the stand-in chart library's windows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "program_folder.h"
#include "read_failure.h"
#include "test_files.h"
#include "toolbox/frame/plot_frame.h"
#include "toolbox/frame/shape_plots.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using tess_test::RecordingFigure;
using toolbox_test::ProgramFolder;

std::string fixture(const std::string& name) { return std::string(TESS_TEST_DATA) + "/toolbox/" + name; }


using tess_test::titlesOf;
// Writes a series as x,y pairs in the order they were added. A pair marked ~ is a null point,
// which breaks the line there; in the plots below it repeats the coordinates of the point before
// it.
constexpr auto pointsOf = &tess_test::pointsWithBreaks;

// Gives a plot two places to draw: graph is the caller's chart, and charts.made collects the
// windows that a plot opens when it is given none. The Fun_ entry points report through ui, the
// draw functions through feedback.
class Plots : public ::testing::Test {
protected:
    // Each test starts from the defaults.
    void SetUp() override { fs::remove(ProgramFolder::ini()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // Answers one page: the file, then each row either typed or, as "#n", its n-th item chosen.
    void answer(const std::string& path, std::vector<std::pair<int, std::string>> rows) {
        // Rows are numbered from 1 and items too, while kCombo and Choose count from 0: {9, "#2"}
        // chooses index 1 of kCombo[8]. Path and rows are copied because the answer runs after
        // this method has returned.
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            // An empty path leaves the file edit alone, for pages that have no file or should keep
            // the one preselected.
            if (!path.empty()) d.Type(kFileEdit, path);
            for (const auto& [row, value] : rows) {
                // A "#" on its own is typed as text. Anything after the "#" has to start with a
                // number, or std::stoi throws.
                if (value.size() > 1 && value[0] == '#')
                    d.Choose(kCombo[row - 1], std::stoi(value.substr(1)) - 1);
                else
                    d.Type(kCombo[row - 1], value);
            }
            d.Ok();
        });
    }

    tess_test::TempDir dir{"tess_plots"};
    plat::testing::ScriptedUi ui;
    toolbox_test::StandinCharts charts;
    RecordingFigure graph;
    tess::RecordingFeedback feedback;
};

TEST_F(Plots, FileFrameWholeOutlinesAreClosedAndBrokenApart) {
    // Row 7 chooses the style of the shapes, row 8 one series for the whole file or one per row,
    // and row 9 whether labels are drawn. This is an outline, whole, without labels.
    answer(fixture("two_rectangles.dat"), {{7, "#1"}, {8, "#1"}, {9, "#2"}});
    Fun_FileFrame(&graph);
    EXPECT_EQ(graph.title, "平面图(Lon(o)-Lat(o))");
    ASSERT_EQ(graph.series.size(), 1u);
    EXPECT_EQ(graph.series[0].seriesClass, 37);
    // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue and 255 is
    // red.
    EXPECT_EQ(graph.series[0].colour, 0xFF0000u);
    EXPECT_EQ(graph.series[0].title, "框线图");
    // A rectangle takes six points: its four corners, the first corner again to close it, and a
    // break that keeps the line from running on to the next rectangle.
    EXPECT_EQ(pointsOf(graph.series[0]), "0,0 2,0 2,1 0,1 0,0 ~0,0 10,10 12,10 12,14 10,14 10,10 ~10,10");
    EXPECT_TRUE(charts.made.empty()) << "drawn into the chart it was given";
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(Plots, FileFrameFilledPerRowIsABorderedPolygonTitledByItsName) {
    answer(fixture("two_rectangles.dat"), {{7, "#3"}, {8, "#2"}, {9, "#1"}});
    Fun_FileFrame(&graph);
    // The labels' series is created before the polygons and takes index 0, which is why the map
    // series below get the indexes 1 and 2.
    EXPECT_EQ(titlesOf(graph), (std::vector<std::string>{"Mark", "A", "B"}));
    EXPECT_EQ(graph.callsOf("AddMapSeries"),
              (std::vector<std::string>{"AddMapSeries(true, 11202800) -> 1", "AddMapSeries(true, 11202800) -> 2"}));
    using Shape = std::vector<std::pair<double, double>>;
    // A polygon lists its four corners once; unlike the outline it needs neither a closing point
    // nor a break.
    EXPECT_EQ(graph.series[1].shapes, std::vector<Shape>{Shape({{0, 0}, {2, 0}, {2, 1}, {0, 1}})});
    EXPECT_EQ(graph.series[2].shapes, std::vector<Shape>{Shape({{10, 10}, {12, 10}, {12, 14}, {10, 14}})});
    // The labels at the centres, in a red point series.
    EXPECT_EQ(graph.series[0].seriesClass, 4);
    EXPECT_EQ(graph.series[0].colour, 255u);
    // The centre is the mean of opposite corners: for B, (10 + 12) / 2 = 11 and (10 + 14) / 2 =
    // 12.
    EXPECT_EQ(pointsOf(graph.series[0]), "1,0.5 11,12");
    EXPECT_EQ(graph.series[0].points[1].label, "B");
}

// A file that runs out of memory in the middle (Penwold's seam): the plot
// says it cannot be opened, once, and the window it made closes again. The
// next plot is whole.
TEST_F(Plots, AFileReadInPartClosesTheWindowThePlotMade) {
    std::string rows = "% name x1 y1 x2 y2\r\n";
    // Row r runs from r to r + 1, which makes 200 rectangles, so the failing line lies far from
    // both ends of the file.
    for (int r = 0; r < 200; ++r) rows += "R " + std::to_string(r) + " 0 " + std::to_string(r + 1) + " 1\r\n";
    const std::string path = dir.write("rectangles.dat", rows);
    const std::vector<std::pair<int, std::string>> rowsOfPage = {{7, "#1"}, {8, "#1"}, {9, "#2"}};
    answer(path, rowsOfPage);
    {
        // Open reads 4 lines: the 60th line read is a rectangle of the walk.
        tess_test::FailingLineRead seam(60);
        // If the seam were not armed the plot would succeed, and the checks on the message and the
        // closed window would say nothing about a failed read.
        ASSERT_TRUE(seam.armed());
        // Without a chart the plot makes its own window and is therefore the one that has to close
        // it after a failure.
        Fun_FileFrame(nullptr);
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_TRUE(charts.made[0]->closed);

    ui.ClearMessages();
    answer(path, rowsOfPage);
    Fun_FileFrame(nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(charts.made.size(), 2u);
    // The window of a successful plot stays open; only the failure closes it.
    EXPECT_FALSE(charts.made[1]->closed);
    // All 200 rectangles are there with six points each, so nothing of the failed run carries
    // over.
    EXPECT_EQ(charts.made[1]->series[0].points.size(), 200u * 6);
}

TEST_F(Plots, StraightLinesOnANumberLineWithTheirBorder) {
    const std::string path = dir.write("line.dat", "% name x y x2\r\nA 0 5 3\r\nB 4 5 6\r\n");
    // Column 3 is given for both Y values, which lays every line flat at its own height: row A
    // runs from 0,5 to 3,5. Columns 2 and 4 are the two ends in X, and column 1 is the name.
    answer(path, {{2, "2"}, {3, "3"}, {4, "1"}, {5, "4"}, {6, "3"}, {7, "#1"}, {8, "#1"}, {9, "#2"}});
    Fun_StraightLine(&graph);
    ASSERT_EQ(titlesOf(graph), (std::vector<std::string>{"line", "边界线"}));
    EXPECT_EQ(pointsOf(graph.series[0]), "0,5 3,5 ~3,5 4,5 6,5 ~6,5");
    // The border is the box around all lines, from X 0 to 6. Since all Y values are 5 it has no
    // height, but it still gets its five points.
    EXPECT_EQ(pointsOf(graph.series[1]), "0,5 6,5 6,5 0,5 0,5");
    EXPECT_EQ(graph.series[1].colour, 255u);
    EXPECT_EQ(graph.series[1].seriesClass, 37);
}

TEST_F(Plots, ASplitFormatFileDrawsACurvePerSectionNamedByTheHeaderNameAndItsHeads) {
    answer(fixture("three_sections_segments.dat"), {{7, "#1"}, {8, "#1"}, {9, "#2"}});
    Fun_StraightLine(&graph);
    // Each section adds two series, its curve and then its border, so curves have even indexes and
    // borders odd ones. The first curve takes the header name, the later ones the heads of their
    // sections.
    EXPECT_EQ(titlesOf(graph), (std::vector<std::string>{"North", "边界线", "East", "边界线", "South", "边界线"}));
    EXPECT_EQ(pointsOf(graph.series[0]), "0,0 1,1 ~1,1 1,1 2,2 ~2,2");
    EXPECT_EQ(pointsOf(graph.series[2]), "2,2 3,3 ~3,3");
    // The border encloses its own section only: the box of South is 3,3 to 4,4 and takes in
    // nothing from North or East.
    EXPECT_EQ(pointsOf(graph.series[5]), "3,3 4,3 4,4 3,4 3,3");
}

TEST_F(Plots, AOneRowFileWithLabelsGivesOneFigureOneCurveAndOneLabel) {
    const std::string path = dir.write("one.dat", "% name x1 y1 x2 y2\r\nC 1 2 3 4\r\n");
    answer(path, {{7, "#1"}, {8, "#1"}, {9, "#1"}});
    Fun_FileFrame(&graph);
    // Here the labels' series comes after the outline, while in the filled plot with one polygon
    // per row it comes first.
    ASSERT_EQ(titlesOf(graph), (std::vector<std::string>{"框线图", "Mark"}));
    EXPECT_EQ(pointsOf(graph.series[0]), "1,2 3,2 3,4 1,4 1,2 ~1,2");
    ASSERT_EQ(graph.series[1].points.size(), 1u);
    EXPECT_EQ(graph.series[1].points[0].label, "C");
    // The label sits at the centre of the rectangle: (1 + 3) / 2 = 2 and (2 + 4) / 2 = 3.
    EXPECT_EQ(pointsOf(graph.series[1]), "2,3");
}

// Points run counter-clockwise from the angle of rotation. Four divisions give five points, the
// last one on the first; turned by 90 degrees, the plane square starts at 120,61 instead of
// 121,60. With zero or negative divisions a single point is left, at the starting angle.
TEST_F(Plots, CirclesAndRegularPolygons) {
    struct Case {
        const char* name;
        int coordinates;
        int64_t divisions;
        double rotation;
        std::vector<std::pair<double, double>> points;  // the closing point last
    };
    // Centre (120, 60), radius 1: at latitude 60 a degree of longitude is
    // half as long, so on the sphere the X half-axis is 2.
    const Case cases[] = {
        {"square on the sphere", 2, 4, 0, {{122, 60}, {120, 61}, {118, 60}, {120, 59}, {122, 60}}},
        {"plane square turned 90", 1, 4, 90, {{120, 61}, {119, 60}, {120, 59}, {121, 60}, {120, 61}}},
        {"no divisions", 1, 0, 0, {{121, 60}}},
        {"negative divisions", 2, -3, 0, {{122, 60}}},
    };
    const std::string path = dir.write("centre.dat", "% name x y r\r\nC 120 60 1\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new chart for each case, since the checks count the series and would otherwise see
        // those of earlier cases.
        RecordingFigure chart;
        brackwell::CircleFigParams p;
        p.path = path;
        p.coordinates = c.coordinates;
        p.divisions = c.divisions;
        p.rotation = c.rotation;
        p.whole = true;
        brackwell::drawCircleFig(p, &chart, feedback);
        ASSERT_EQ(chart.series.size(), 1u);
        EXPECT_EQ(chart.series[0].title, "Circle");
        const auto& points = chart.series[0].points;
        // One more than the expected points, for the break. It is an ASSERT because the loop below
        // indexes by the expected size.
        ASSERT_EQ(points.size(), c.points.size() + 1);
        for (size_t i = 0; i < c.points.size(); ++i) {
            // A tolerance is needed because the points come from sines and cosines, where for
            // instance the cosine of 90 degrees is not exactly zero.
            EXPECT_NEAR(points[i].x, c.points[i].first, 1e-12) << i;
            EXPECT_NEAR(points[i].y, c.points[i].second, 1e-12) << i;
            EXPECT_FALSE(points[i].isNull);
        }
        EXPECT_TRUE(points.back().isNull) << "a break after the closing point";
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Plots, CircleFigKeepsBothPagesAndCancelOnThePageTwoKeepsPageOne) {
    const std::string path = dir.write("centre.dat", "% name x y r\r\nC 120 60 1\r\n");
    answer(path, {{2, "#2"}, {4, "#1"}, {5, "#2"}});
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_CircleFig(&graph);
    EXPECT_TRUE(graph.calls.empty());
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Path"), path);
    // A plot page keeps just the number of the item chosen, 2, where the operation pages keep the
    // number with its label.
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Com2"), "2");
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Com4"), "1");
    // Row 9 was not answered: accepting a page keeps its untouched rows as well, with their
    // defaults.
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Com9"), "4");

    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), path);
        // The kept number 2 has to be matched to its item again, so that the page shows the whole
        // label.
        EXPECT_EQ(d.Text(kCombo[1]), "2:球面-度");
        d.Ok();
    });
    // The answer for page two, queued after that for page one. The empty path fits a page on which
    // no file is typed.
    answer("", {{4, "4"}, {5, "45.50"}});
    Fun_CircleFig(&graph);
    // Page two shares the section of page one and puts its page number into the key: row 4 becomes
    // Com24. That keeps it apart from the Com4 of page one.
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Com24"), "4");
    EXPECT_EQ(ProgramFolder::setting("CircleFig", "Com25"), "45.50") << "the rotation as typed";
    ASSERT_EQ(graph.series.size(), 1u);
    // Four divisions give four corners, then the closing point and the break.
    EXPECT_EQ(graph.series[0].points.size(), 4u + 1u + 1u);
    // The sphere was chosen on page one, so at latitude 60 the X half-axis is 2, and the first
    // point lies at the typed rotation of 45.5 degrees.
    EXPECT_NEAR(graph.series[0].points[0].x, 120 + 2 * std::cos(45.5 * M_PI / 180), 1e-12);
}

// Values are kept whole, however long, and preselected next time.
TEST_F(Plots, PlotValuesAreKeptWholeAndOfferedAgain) {
    // Each part adds 43 characters with its slash. Six parts and the file name come to 6 * 43 + 19
    // = 277, past the 260 asserted below whatever the temporary folder is called, while no single
    // name gets too long.
    std::string folder = dir.path();
    for (int i = 0; i < 6; ++i) folder += "/a_rather_long_folder_name_of_survey_runs_" + std::to_string(i);
    fs::create_directories(folder);
    const std::string path = tess_test::writeFile(folder, "two_rectangles.dat",
                                                  tess_test::readAll(fixture("two_rectangles.dat")));
    ASSERT_GT(path.size(), 260u);
    answer(path, {{2, "4"}, {5, "2"}, {7, "#2"}, {8, "#1"}, {9, "#1"}});
    Fun_FileFrame(&graph);
    EXPECT_EQ(ProgramFolder::setting("FileFrame", "Path"), path);
    // Rows 2 and 5 were typed and rows 7 to 9 chosen; rows 3, 4 and 6 were left alone and are kept
    // with their defaults 3, 1 and 5.
    const std::pair<const char*, const char*> kept[] = {{"Com2", "4"}, {"Com3", "3"}, {"Com4", "1"}, {"Com5", "2"},
                                                        {"Com6", "5"}, {"Com7", "2"}, {"Com8", "1"}, {"Com9", "1"}};
    for (auto [key, value] : kept) EXPECT_EQ(ProgramFolder::setting("FileFrame", key), value) << key;

    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), path);
        EXPECT_EQ(d.Text(kCombo[6]), "2:区域着色(无边)");
        d.Cancel();
    });
    Fun_FileFrame(&graph);
}

TEST_F(Plots, AFileOfTheSetThatCannotBeOpenedStopsThePlotAfterTheFirstIsDrawn) {
    fs::copy_file(fixture("two_rectangles.dat"), dir.path() + "/a.dat");
    // The same valid file stands before and after the missing one, so a plot that went on would
    // show its series twice.
    const std::string list = dir.write("runs.lst", "% files\r\na.dat\r\nmissing.dat\r\na.dat\r\n");
    answer(list, {{7, "#1"}, {8, "#1"}, {9, "#1"}});
    Fun_FileFrame(&graph);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    EXPECT_EQ(titlesOf(graph), (std::vector<std::string>{"a_框线图", "a_Mark"})) << "named by file in a list";
    // Two rectangles of six points: the first file is complete, and what is drawn stays in the
    // chart after the failure.
    EXPECT_EQ(graph.series[0].points.size(), 12u);
}

TEST_F(Plots, WithoutAChartAPlotOpensOneWindow) {
    brackwell::FileFrameParams p;
    // Only the path is set; the defaults draw one curve per row and no labels, which gives the two
    // series counted below.
    p.path = fixture("two_rectangles.dat");
    brackwell::drawFileFrame(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    const RecordingFigure& made = *charts.made[0];
    // An ASSERT, because the next two lines index the first two calls.
    ASSERT_GE(made.calls.size(), 2u);
    EXPECT_EQ(made.calls[0], "Create(null, 1)");
    EXPECT_EQ(made.calls[1], "SetTitle(\"平面图(Lon(o)-Lat(o))\")");
    EXPECT_EQ(made.series.size(), 2u) << "one curve per row";
}

TEST_F(Plots, InTheMultiFigureFormEveryWindowStartsAsACopyOfTheChart) {
    // A series that can be recognised in the copies. Its title has to turn up in every window.
    graph.SetSeriesTitle(graph.AddSeries(0), "old");
    // Counted after the preparation above, so that any later call on the chart itself shows up in
    // the last check.
    const size_t graphCalls = graph.calls.size();
    brackwell::PlotRun run("Fun_PosError", &graph, feedback);
    ASSERT_TRUE(run.bind());
    std::vector<std::string> heads;
    EXPECT_TRUE(run.forEachFile(fixture("three_sections_segments.dat"), [&](brackwell::PlotFile& file) {
        EXPECT_EQ(file.headerName, "North");
        // The walker is given the file's title and not its header name, so the first section is
        // named three_sections_segments here and not North; later sections go by their own heads.
        brackwell::SectionWalker walk(file.reader, file.title, run.readerMaker());
        while (walk.nextSection()) {
            IFigure* chart = run.sectionChart(walk.name() + "-位置误差(-)");
            EXPECT_NE(chart, nullptr);
            if (!chart) return false;
            // The copied series has index 0, so the new one gets 1, the index read below.
            const int curve = chart->AddSeries(0);
            while (walk.nextRow()) chart->AddXY(curve, 0, 0);
            // Goes back to the first row of the current section, not of the file, so the section
            // can be walked twice before nextSection moves on.
            EXPECT_TRUE(walk.rewind());
            while (walk.nextRow()) chart->AddXY(curve, 1, 1);
        }
        return true;
    }));
    ASSERT_EQ(charts.made.size(), 3u);
    const char* titles[] = {"three_sections_segments-位置误差(-)", "East-位置误差(-)", "South-位置误差(-)"};
    for (size_t i = 0; i < 3; ++i) {
        const RecordingFigure& made = *charts.made[i];
        EXPECT_EQ(made.calls[0], "Create(ptr, 1)") << "owned by the desktop";
        EXPECT_EQ(made.calls[1], "CopyFrom(ptr)");
        EXPECT_EQ(made.title, titles[i]);
        EXPECT_EQ(titlesOf(made), (std::vector<std::string>{"old", ""}));
    }
    // The first section has two rows: the first pass adds 0,0 twice and the second adds 1,1 twice.
    EXPECT_EQ(pointsOf(charts.made[0]->series[1]), "0,0 0,0 1,1 1,1") << "both passes of the section";
    EXPECT_EQ(graph.calls.size(), graphCalls) << "the chart itself is left as it was";
}

// "%1 Run7" gives Run7. The file with the single header "% x" and the one without a header both
// fall back to the title, which is the file name without folder and extension.
TEST_F(Plots, TheHeaderNameIsTheFirstHeadersSecondFieldOrTheTitle) {
    const std::pair<std::string, std::string> cases[] = {
        {"%1 Run7\r\n% x\r\n1\r\n", "Run7"},
        {"% x\r\n1\r\n", "h"},
        {"1\r\n", "h"},
    };
    brackwell::PlotRun run("Fun_FileFrame", &graph, feedback);
    ASSERT_TRUE(run.bind());
    for (const auto& [text, name] : cases) {
        // Every case overwrites the same h.dat, so the title stays h and only the content decides
        // the header name.
        run.forEachFile(dir.write("h.dat", text), [&](brackwell::PlotFile& file) {
            EXPECT_EQ(file.title, "h");
            EXPECT_EQ(file.headerName, name) << text;
            EXPECT_FALSE(file.fromList);
            return true;
        });
    }
}

// Curves count from 1 and six of them have a colour of their own. From the 7th on there is no
// value, so the caller leaves the chart's default. 33023 is 0x80FF, red 255 with green 128, an
// orange.
TEST(PlotColours, OneCurvePerSectionTakesTheSequenceThenTheDefault) {
    const std::pair<int64_t, std::optional<plat::COLORREF>> cases[] = {
        {1, 255},   {2, 0xFF0000}, {3, 0xFF00},       {4, 0},
        {5, 33023}, {6, 0xFF8000}, {7, std::nullopt}, {100, std::nullopt},
    };
    for (auto [k, colour] : cases) EXPECT_EQ(brackwell::curveColour(k), colour) << k;
}

TEST_F(Plots, NewFigOpensAnEmptyChartWindow) {
    Fun_NewFig();
    ASSERT_EQ(charts.made.size(), 1u);
    // One call and no more: the window gets neither a title nor a series.
    EXPECT_EQ(charts.made[0]->calls, std::vector<std::string>{"Create(null, 1)"});
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(Plots, WithoutTheChartLibraryNothingIsDrawn) {
    tess_test::TempDir folder("tess_plots_noscovel");
    // Links in the two other libraries, so that the chart library is the one missing and the
    // failure has to name it.
    for (const char* lib : {"Quesmer.so", "Penwold.so"})
        fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(folder.path()) / lib);
    tess::setLibraryFolder(folder.path());
    Fun_NewFig();
    brackwell::FileFrameParams p;
    p.path = fixture("two_rectangles.dat");
    // A chart is passed in, and still nothing may be drawn on it: the library is required even
    // when no window has to be made.
    brackwell::drawFileFrame(p, &graph, feedback);
    // Set back before the checks, because the folder holds for the whole program and the tests
    // that follow need the full set of libraries.
    tess::setLibraryFolder(ProgramFolder::s_path);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Not Find Scovel!"});
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Not Find Scovel!"});
    EXPECT_TRUE(graph.calls.empty());
    EXPECT_TRUE(charts.made.empty());
}

}  // namespace
