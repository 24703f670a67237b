// Ophrand's run plots drawn into recording charts, section by section, and
// once into real chart windows.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "companions/customplot/run_plots.h"
#include "libs/common/library.h"
#include "read_failure.h"
#include "test_files.h"

namespace {

using tess_test::RecordingFigure;

// Draws runs from small data files into charts that record what they are told, then checks
// windows, series and points. makeRecording() is handed over as the chart factory, so each window
// joins g_made in the order it is opened, and the tests address it by that index. row() builds the
// data lines and draw() writes them to a file, runs the plot and expects no failure. Tests with
// lists or real charts call drawRunPlot themselves. g_made owns the recording charts, so clearing
// it ends the pointers drawRunPlot returned.
std::vector<std::unique_ptr<RecordingFigure>> g_made;
IFigure* makeRecording() {
    // Held by pointer, so the address given out stays good when the vector grows.
    g_made.push_back(std::make_unique<RecordingFigure>());
    return g_made.back().get();
}

// A data row of count columns, all 0 but those given, ending in eol.
std::string row(int count, const std::map<int, double>& values, const char* eol = "\r\n") {
    std::string line;
    for (int c = 1; c <= count; ++c) {
        // Columns count from 1: row(27, {{10, 120}}) gives nine zeros, 120.000000 and seventeen
        // more zeros. to_string keeps six decimals, so a finer value would be rounded.
        if (c > 1) line += ' ';
        auto v = values.find(c);
        line += v == values.end() ? "0" : std::to_string(v->second);
    }
    return line + eol;
}

class RunPlots : public ::testing::Test {
protected:
    RunPlots() : penwold("Penwold.dll") {
        libs.createReader = penwold.find<PenwoldCreateFn>("Fun_Create");
        libs.createFileSet = penwold.find<PenwoldCreateFileSetFn>("Fun_CreatFileSet");
        libs.createFigure = &makeRecording;
        // The list is global and would otherwise still hold the charts of the test before.
        g_made.clear();
    }
    void draw(ophrand::RunPlot plot, const std::string& text) {
        const std::vector<IFigure*> made = ophrand::drawRunPlot(plot, dir.write("run.dat", text), libs, feedback);
        // Nothing may be given up in a draw without failures: each chart made is also returned.
        EXPECT_EQ(made.size(), g_made.size());
        EXPECT_TRUE(feedback.failures.empty());
    }
    // (x, y, null) of a series.
    static std::vector<std::tuple<double, double, bool>> points(const RecordingFigure& f, size_t series) {
        std::vector<std::tuple<double, double, bool>> out;
        for (const auto& p : f.series[series].points) out.emplace_back(p.x, p.y, p.isNull);
        return out;
    }

    LibHolder penwold;
    ophrand::PlotLibraries libs;
    tess_test::TempDir dir{"tess_runplots"};
    tess::RecordingFeedback feedback;
};

TEST_F(RunPlots, HeaderOnlyOpensOneSetOfEmptyWindows) {
    draw(ophrand::RunPlot::InsSimulation, "% ins run\r\n% columns\r\n");
    ASSERT_EQ(g_made.size(), 4u);
    struct Window {
        const char* title;
        // A COLORREF has red in its low byte: 255 is red, 65280 green and 0xff0000 blue.
        std::vector<std::pair<const char*, plat::COLORREF>> series;
    };
    const Window expected[] = {
        {"位置误差(h_nmile)", {{"dLon", 255}, {"dLat", 0xff0000}, {"dPos", 65280}}},
        {"速度误差(h_m/s)", {{"dVe", 255}, {"dVn", 0xff0000}}},
        {"方位误差(h_')", {{"dKr", 255}}},
        {"水平姿态误差(h_\")", {{"dKx", 255}, {"dKy", 0xff0000}}},
    };
    for (size_t w = 0; w < 4; ++w) {
        const RecordingFigure& f = *g_made[w];
        SCOPED_TRACE(expected[w].title);
        EXPECT_EQ(f.title, expected[w].title);
        EXPECT_EQ(f.callsOf("Create").size(), 1u);
        // The first call a chart records must end its arguments with 1.
        EXPECT_NE(f.calls[0].find(", 1)"), std::string::npos) << f.calls[0];
        ASSERT_EQ(f.series.size(), expected[w].series.size());
        for (size_t s = 0; s < f.series.size(); ++s) {
            EXPECT_EQ(f.series[s].seriesClass, 37);
            EXPECT_EQ(f.series[s].title, expected[w].series[s].first);
            EXPECT_EQ(f.series[s].colour, expected[w].series[s].second);
            EXPECT_TRUE(f.series[s].points.empty());
        }
    }
}

// A listed run that runs out of memory in the middle (Penwold's seam): said
// as a file that cannot be opened, once; its windows are given up, those of
// the run before stay, and the next draw is whole.
TEST_F(RunPlots, ARunReadInPartGivesUpItsWindows) {
    const std::string a = row(27, {{10, 120}, {11, 60}, {19, 120.5}, {20, 60.25}});
    dir.write("short.dat", "% short\r\n" + a + a);
    std::string rows = "% long\r\n";
    for (int r = 0; r < 200; ++r) rows += a;
    dir.write("long.dat", rows);
    const std::string list = dir.write("runs.lst", "% runs\r\nshort.dat\r\nlong.dat\r\n");
    {
        // The list and short.dat read under 20 lines: the 60th is a row of long.dat.
        tess_test::FailingLineRead seam(60);
        // The seam ends with this block, so the second draw below reads the same files without a
        // failure.
        ASSERT_TRUE(seam.armed());
        const std::vector<IFigure*> left = ophrand::drawRunPlot(ophrand::RunPlot::InsSimulation, list, libs, feedback);
        // Both files had opened their four windows when the read failed. The result keeps the
        // first four, and g_made still holds all eight because it owns them.
        ASSERT_EQ(g_made.size(), 8u);
        ASSERT_EQ(left.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(left[k], g_made[k].get());
    }
    EXPECT_EQ(feedback.failures, std::vector<std::string>{ophrand::kPlotOpenFailedText});

    g_made.clear();
    feedback.failures.clear();
    EXPECT_EQ(ophrand::drawRunPlot(ophrand::RunPlot::InsSimulation, list, libs, feedback).size(), 8u);
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(g_made[4]->series[0].points.size(), 200u);
}

TEST_F(RunPlots, InsSectionsRestartTheirHours) {
    // Reference at 120 E 60 N; simulated half a degree east, a quarter north.
    const std::string a = row(27, {{10, 120}, {11, 60}, {19, 120.5}, {20, 60.25}, {13, 1}, {22, 3}, {16, 10},
                                   {25, 10.5}, {17, 1}, {26, 1.001}, {18, 2}, {27, 1.998}});
    // Two comment lines in a row start one new set, not two. The first set gets two rows, the
    // second one row and an empty line.
    draw(ophrand::RunPlot::InsSimulation, "% header\r\n" + a + a + "% next\r\n% more\r\n" + a + "\r\n% end\r\n% end\r\n");
    ASSERT_EQ(g_made.size(), 8u) << "a file ending in comments opens no third set";
    // Rows count as seconds and are drawn in hours, so the second row of a section lies at 2/3600.
    const double h = 1.0 / 3600;
    // The longitude difference shrinks with the cosine of the latitude: 0.5 degrees times cos 60
    // is 0.25, and with 0.25 in latitude the root of 0.125 times 60 gives about 21.21 nautical
    // miles.
    const double dPos = 60 * std::sqrt(std::pow(std::cos(60 * 0.017453292519943295) * 0.5, 2) + 0.0625);
    auto expectPoint = [](const RecordingFigure::Point& p, double x, double y) {
        EXPECT_DOUBLE_EQ(p.x, x);
        EXPECT_NEAR(p.y, y, 1e-9);
    };
    const RecordingFigure& first = *g_made[0];
    ASSERT_EQ(first.series[0].points.size(), 2u);
    // dLon itself is not shrunk by the cosine: 0.5 degrees times 60 is 30.
    expectPoint(first.series[0].points[1], 2 * h, 30);
    expectPoint(first.series[1].points[1], 2 * h, 15);
    expectPoint(first.series[2].points[1], 2 * h, dPos);
    // Simulated minus reference: 3 - 1 is 2 for the speed. Below, half a degree of heading is 30
    // minutes of arc, and 0.001 and -0.002 degrees are 3.6 and -7.2 seconds.
    expectPoint(g_made[1]->series[0].points[0], h, 2);
    expectPoint(g_made[2]->series[0].points[0], h, 30);
    expectPoint(g_made[3]->series[0].points[0], h, 3.6);
    expectPoint(g_made[3]->series[1].points[0], h, -7.2);
    // The second set counts from 1 again; its empty line is a point of zeros.
    const RecordingFigure& second = *g_made[4];
    ASSERT_EQ(second.series[0].points.size(), 2u);
    expectPoint(second.series[0].points[0], h, 30);
    expectPoint(second.series[2].points[1], 2 * h, 0);
}

TEST_F(RunPlots, MatchPassesOverBrokenLinesAndBreaksConditionalWindows) {
    // c2 time, c22 GPS flag, c46 and c52 matching flags; positions 0.1
    // degree east of the reference at the equator: 6 nautical miles.
    auto rec = [](double utc, int gps, int match, const char* eol = "\r\n") {
        // Both matching flags take the same value. Columns 7 and 8 hold 3 and 4, whose root of
        // squares is the 5 expected below.
        return row(58, {{2, utc}, {22, gps}, {46, match}, {52, match}, {4, 0.1}, {33, 0.1}, {38, 0.1}, {47, 0.1},
                        {53, 0.1}, {7, 3}, {8, 4}},
                   eol);
    };
    // Five records count: 10, 11, 13, 14 and 15. The empty lines, the record of 99 ended by a bare
    // line feed and the last one without a line end are passed over.
    draw(ophrand::RunPlot::MatchSystem, "% match run\r\n" + rec(10, 1, 1) + "\r\n" + rec(11, 1, 0) + "\n" +
                                            rec(99, 1, 1, "\n") + rec(13, 0, 0) + rec(14, 0, 0) + rec(15, 1, 0) +
                                            rec(16, 1, 1, ""));
    ASSERT_EQ(g_made.size(), 9u);
    const double d = 1.0 / 86400;
    using P = std::tuple<double, double, bool>;
    // Each point is the time since the record before: 11 - 10 is 1, 13 - 11 is 2, then 1 and 1.
    // Had 99 been taken, 88 would appear here.
    EXPECT_EQ(points(*g_made[0], 0), (std::vector<P>{{1, 1, false}, {2, 2, false}, {3, 1, false}, {4, 1, false}}));
    EXPECT_EQ(points(*g_made[2], 0).size(), 5u);
    EXPECT_EQ(std::get<1>(points(*g_made[2], 0)[0]), 5);
    for (size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        // Records 3 and 4 have no GPS, which adds one null point, not two. It repeats the last
        // drawn point, and drawing resumes at record 5.
        EXPECT_EQ(points(*g_made[7], s), (std::vector<P>{{d, 6, false}, {2 * d, 6, false}, {2 * d, 6, true}, {5 * d, 6, false}}));
        // The flag drops at record 2 and never returns, so one point and its break are left.
        EXPECT_EQ(points(*g_made[8], s), (std::vector<P>{{d, 6, false}, {d, 6, true}}));
    }
    EXPECT_EQ(g_made[8]->series[1].title, "mch1");
}

TEST_F(RunPlots, UnopenableFileOfAListEndsTheWalk) {
    const std::string a = row(27, {});
    dir.write("one.dat", a);
    const std::string list = dir.write("runs.txt", "one.dat\r\nmissing.dat\r\none.dat\r\n");
    ophrand::drawRunPlot(ophrand::RunPlot::InsSimulation, list, libs, feedback);
    // The first entry gives four windows. The third names the same readable file, but the walk has
    // ended at the missing one.
    EXPECT_EQ(g_made.size(), 4u);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{ophrand::kPlotOpenFailedText});
}

TEST_F(RunPlots, RealChartWindowsTakeThePoints) {
    // Kept loaded: the windows stay until the program ends.
    libs.createFigure = tess::findExportAs<ScovelCreateFn>(tess::keepLibrary("Scovel.dll"), "Fun_Create");
    ASSERT_NE(libs.createFigure, nullptr);
    // draw() would not do here: it compares with g_made, which stays empty when the charts are
    // real.
    const std::vector<IFigure*> made = ophrand::drawRunPlot(
        ophrand::RunPlot::InsSimulation, dir.write("run.dat", row(27, {}) + row(27, {}) + row(27, {})), libs, feedback);
    ASSERT_EQ(made.size(), 4u);
    // Series 2 is the last of the first window, and below, series 1 the last of the fourth; each
    // must hold the three rows.
    EXPECT_EQ(made[0]->GetPointCount(2), 3);
    EXPECT_EQ(made[3]->GetPointCount(1), 3);
}

}  // namespace
