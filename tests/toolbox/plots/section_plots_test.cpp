// 位置误差图, 方差范围图, 数据分布图, 里程变化图, 梯度(微分)图 and 文件边界框
// drawn into recording charts: values, sections, titles, colours, windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"
#include "toolbox/operations.h"
#include "toolbox/plots/section_plots.h"

namespace {

using tess_test::plainPoints;
using tess_test::RecordingFigure;
using tess_test::titlesOf;
using toolbox_test::ProgramFolder;
using Titles = std::vector<std::string>;

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Morvath.so"}));

// The red byte is the lowest one and the blue byte the third, so 0xFF0000 is blue here, the
// 16711680 seen in the recorded calls.
constexpr unsigned kRed = 255, kBlue = 0xFF0000;

class SectionPlots : public ::testing::Test {
protected:
    // Failures reported to the feedback object are checked here for the whole fixture, so the
    // tests below need not repeat it.
    void TearDown() override {
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_TRUE(feedback.failures.empty());
    }
    // Lists the titles in the order in which the windows were made, so a comparison checks the
    // number and order of windows as well as their names.
    Titles windowTitles() const {
        Titles titles;
        for (const auto& c : charts.made) titles.push_back(c->title);
        return titles;
    }

    tess_test::TempDir dir{"tess_section_plots"};
    plat::testing::ScriptedUi ui;
    toolbox_test::StandinCharts charts;
    RecordingFigure graph;
    tess::RecordingFeedback feedback;
};

// A header "North" and a second section "Leg2": the first section ends at a
// comment row, so it goes by the header name.
const char kTwoLegs[] = "% North\r\n% t a b\r\n1 0 0\r\n2 3 4\r\n% Leg2\r\n7 0 0\r\n8 6 8\r\n9 0 0\r\n";

// ------------------------------------------------------------ position error

TEST_F(SectionPlots, PositionErrorOfEachCoordinateKind) {
    // The two positions differ by 0.01 in x and not at all in y, so the error depends on the x
    // difference and its latitude factor alone.
    const std::string path = dir.write("p.dat", "% t x1 y1 x2 y2\r\n5 120 30 120.01 30\r\n");
    // Python's math: 60 × (120.01 - 120) × cos of 30 degrees, of 30 radians, and 1.
    const struct {
        int kind;
        double error;
    } cases[] = {{1, 0.519615242270929}, {2, 0.09255086993259777}, {3, 0.600000000000307}};
    // The kind says how the latitude 30 enters: as degrees (cosine 0.866), as radians (cosine
    // 0.154) or, in the plane, not at all.
    for (const auto& c : cases) {
        RecordingFigure chart;
        brackwell::PosErrorParams p;
        p.path = path;
        p.multiFigure = false;
        p.xAxis = 1;
        p.x1 = 2, p.y1 = 3, p.x2 = 4, p.y2 = 5;
        p.kind = c.kind;
        // Scales the x column: time 5 is drawn at 10.
        p.xGain = 2;
        brackwell::drawPosError(p, &chart, feedback);
        EXPECT_EQ(chart.title, "位置误差(-)");
        ASSERT_EQ(chart.series.size(), 1u);
        ASSERT_EQ(chart.series[0].points.size(), 1u);
        EXPECT_EQ(chart.series[0].points[0].x, 10);
        EXPECT_NEAR(chart.series[0].points[0].y, c.error, 1e-14) << c.kind;
    }
}

TEST_F(SectionPlots, PositionErrorFromTheStartRowNumbersAndWindowsPerSection) {
    brackwell::PosErrorParams p;
    p.path = dir.write("legs.dat", kTwoLegs);
    p.multiFigure = false;
    // The second position is then compared with the first row of its own section, so just x2 and
    // y2 are set. In Leg2 the row 6 8 lies hypot(6, 8) = 10 from the row 0 0.
    p.fromStart = true;
    p.x2 = 2, p.y2 = 3;
    p.kind = 3;
    p.errorGain = 1;
    brackwell::drawPosError(p, &graph, feedback);
    // Row numbers restart in each section; the track back to its start ends at 0.
    EXPECT_EQ(titlesOf(graph), (Titles{"North", "Leg2"}));
    ASSERT_EQ(graph.series.size(), 2u);
    EXPECT_EQ(plainPoints(graph.series[0]), "1,0 2,5");
    // The x values are 1 to 3, not the 7 to 9 of the time column, since no x column is set.
    EXPECT_EQ(plainPoints(graph.series[1]), "1,0 2,10 3,0");
    EXPECT_EQ(graph.series[0].colour, kRed);
    EXPECT_EQ(graph.series[1].colour, kBlue);

    // The order of the two calls matters: the first leaves two curves in the given chart, and
    // these are what the windows show before their own.
    p.multiFigure = true;
    brackwell::drawPosError(p, &graph, feedback);
    EXPECT_EQ(windowTitles(), (Titles{"North-位置误差(-)", "Leg2-位置误差(-)"}));
    for (const auto& window : charts.made) {
        ASSERT_EQ(window->series.size(), 3u);  // the given chart's two, then its own
        EXPECT_EQ(window->series[2].title, "位置误差");
        EXPECT_EQ(window->series[2].colour, kBlue);
    }
    EXPECT_EQ(plainPoints(charts.made[1]->series[2]), "1,0 2,10 3,0");
}

TEST_F(SectionPlots, TheSeventhCurveKeepsTheChartsColour) {
    std::string rows = "% H\r\n% t a\r\n1 1\r\n";
    // Together with H this makes seven sections of one row each, one more than there are colours
    // to hand out.
    for (int k = 2; k <= 7; ++k) rows += "% S" + std::to_string(k) + "\r\n1 1\r\n";
    brackwell::PosErrorParams p;
    p.path = dir.write("seven.dat", rows);
    p.multiFigure = false;
    brackwell::drawPosError(p, &graph, feedback);
    ASSERT_EQ(graph.series.size(), 7u);
    const Titles colours{"SetSeriesColor(0, 255)",     "SetSeriesColor(1, 16711680)", "SetSeriesColor(2, 65280)",
                         "SetSeriesColor(3, 0)",       "SetSeriesColor(4, 33023)",    "SetSeriesColor(5, 16744448)"};
    // The list has to match in full, so a colour call for series 6, or a start over with the first
    // colour, would fail.
    EXPECT_EQ(graph.callsOf("SetSeriesColor"), colours);
}

TEST_F(SectionPlots, PositionErrorAsksTwoPagesAndKeepsBoth) {
    const std::string path = dir.write("p.dat", "% t x1 y1 x2 y2\r\n5 120 30 120.01 30\r\n");
    // The two scripts answer the dialogs in the order of registration: this one the page with the
    // file and columns, the next one the page with the gains and the title.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, path);
        d.Choose(quesmer_test::kCombo[1], 0);  // one chart
        // The row numbers count from 1, like the saved settings, hence the row - 1 below. Row 9 is
        // thus read back as Com9.
        const std::pair<int, const char*> columns[] = {{3, "1"}, {5, "2"}, {6, "3"}, {8, "4"}, {9, "5"}};
        for (const auto& [row, column] : columns) d.Type(quesmer_test::kCombo[row - 1], column);
        d.Ok();
    });
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kCombo[1], "0.01666667=1/60");
        d.Type(quesmer_test::kFile2Edit, "误差");
        d.Ok();
    });
    Fun_PosError(&graph);
    EXPECT_EQ(ProgramFolder::setting("PosError", "Com2"), "1");
    EXPECT_EQ(ProgramFolder::setting("PosError", "Com9"), "5");
    // The second page's combos are saved after those of the first: its kCombo[1] becomes Com22.
    // The text is kept whole, with the explanation behind the equals sign.
    EXPECT_EQ(ProgramFolder::setting("PosError", "Com22"), "0.01666667=1/60");
    EXPECT_EQ(ProgramFolder::setting("PosError", "Path2"), "误差");
    EXPECT_EQ(graph.title, "误差");
    ASSERT_EQ(graph.series.size(), 1u);
    // The number before the equals sign is used as typed, so the expected value is 5 × 0.01666667
    // and not 5 / 60.
    EXPECT_NEAR(graph.series[0].points[0].x, 5 * 0.01666667, 1e-15);
    EXPECT_NEAR(graph.series[0].points[0].y, 0.519615242270929, 1e-14);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// ------------------------------------------------------------ bands

TEST_F(SectionPlots, BandOfAColumnOrAnExpression) {
    const std::string path = dir.write("v.dat", "% t a b\r\n1 5 4\r\n2 7 5\r\n3 9 6\r\n");
    const struct {
        bool expression;
        std::string text;
        std::string values;
    } cases[] = {{false, "", "1,1 2,2 3,3"}, {true, "X2-X3", "1,1 2,2 3,3"}, {true, "X0", "1,1 2,2 3,3"}};
    // The cases reach the same values by different ways: the first column, the difference of the
    // other two (5 - 4, 7 - 5, 9 - 6) and X0, the row number. One set of band values therefore
    // serves them.
    for (const auto& c : cases) {
        RecordingFigure chart;
        brackwell::StdRangeParams p;
        p.path = path;
        p.multiFigure = false;
        p.expression = c.expression;
        p.column = 1;
        p.text = c.text;
        brackwell::drawStdRange(p, &chart, feedback);
        EXPECT_EQ(chart.title, "3.0倍方差图");
        // In a shared chart the curve titles carry the section's name, here the file's base name,
        // to keep sections apart.
        EXPECT_EQ(titlesOf(chart), (Titles{"v_Val", "v_Mean", "v_Rang1", "v_Rang2"}));
        ASSERT_EQ(chart.series.size(), 4u) << c.text;
        // Mean 2, sample deviation 1, three of them.
        EXPECT_EQ(plainPoints(chart.series[0]), c.values) << c.text;
        EXPECT_EQ(plainPoints(chart.series[1]), "1,2 2,2 3,2");
        // The lower edge is 2 - 3 × 1 = -1 and the upper one 2 + 3 × 1 = 5, drawn as a level line
        // over the same x values as the data.
        EXPECT_EQ(plainPoints(chart.series[2]), "1,-1 2,-1 3,-1");
        EXPECT_EQ(plainPoints(chart.series[3]), "1,5 2,5 3,5");
    }
}

TEST_F(SectionPlots, BandExpressionTakesEachFieldAsOneOperand) {
    // Values by hand: column 2 goes in between parentheses of its own, so
    // X2^2 with X2 = -3 is 9 where the text "-3^2" would be -9.
    const std::string path = dir.write("neg.dat", "% t a\r\n1 -3\r\n2 3\r\n3 -1\r\n");
    // X0-X2 shows why a field must stay one operand: in the first row it is 1 - (-3) = 4, while
    // pasted text would read 1--3.
    const struct {
        const char* text;
        const char* values;
    } cases[] = {
        {"X2^2", "1,9 2,9 3,1"},
        {"-X2^2", "1,-9 2,-9 3,-1"},  // a minus typed before it binds looser
        {"X0-X2", "1,4 2,-1 3,4"},
        // A reference past the row's fields stays whole and counts 0, never
        // X1 followed by "2".
        {"X12+1", "1,1 2,1 3,1"},
    };
    for (const auto& c : cases) {
        RecordingFigure chart;
        brackwell::StdRangeParams p;
        p.path = path;
        p.multiFigure = false;
        p.expression = true;
        p.text = c.text;
        brackwell::drawStdRange(p, &chart, feedback);
        ASSERT_EQ(chart.series.size(), 4u) << c.text;
        EXPECT_EQ(plainPoints(chart.series[0]), c.values) << c.text;
    }
}

TEST_F(SectionPlots, BandKeepsASmallSpreadOnLargeValues) {
    // 978000 + 0.01 z, z the sum of 12 uniforms less 6, the uniforms the top
    // 53 bits of a 64-bit LCG; written with six decimals.
    std::string rows = "% v\r\n";
    // The fixed start value gives the same rows on every run, which the two expected constants
    // below depend on.
    uint64_t state = 0x2545F4914F6CDD1DULL;
    char text[64];
    for (int i = 0; i < 100000; ++i) {
        double t = 0;
        for (int k = 0; k < 12; ++k) {
            // Unsigned arithmetic wraps modulo 2^64, which is defined behaviour and part of the
            // generator. A signed type would not do here.
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The shift leaves 53 bits, as many as a double holds exactly, and the factor 2^-53
            // brings them into the range from 0 up to but not including 1.
            t += static_cast<double>(state >> 11) * 0x1p-53;
        }
        std::snprintf(text, sizeof text, "%.6f\r\n", 978000.0 + 0.01 * (t - 6.0));
        rows += text;
    }
    brackwell::StdRangeParams p;
    p.path = dir.write("gravity.dat", rows);
    p.multiFigure = false;
    p.column = 1;
    // With one deviation as the band width, the upper edge less the mean is the deviation itself.
    p.k = 1;
    brackwell::drawStdRange(p, &graph, feedback);
    ASSERT_EQ(graph.series.size(), 4u);
    // Equal counts show that no row was dropped, which would change the mean and the deviation.
    ASSERT_EQ(graph.series[3].points.size(), 100000u);
    // Python's statistics.stdev and mean of the same texts (exact arithmetic);
    // the sum of squares less the squared mean gives 0.167.
    const double mean = graph.series[1].points[0].y;
    EXPECT_NEAR(mean, 977999.9999880259, 1e-7);
    // Near 978000 neighbouring doubles are about 1.2e-10 apart, and the band edge is rounded to
    // that. The tolerance 1e-9 allows a few such steps but no real loss in the deviation.
    EXPECT_NEAR(graph.series[3].points[0].y - mean, 0.009994568393598314, 1e-9);
}

TEST_F(SectionPlots, BandWindowsPerSectionAndAOneRowSectionOnItsValue) {
    brackwell::StdRangeParams p;
    p.path = dir.write("three.dat", "% Head\r\n% a\r\n1\r\n2\r\n3\r\n% B\r\n4\r\n6\r\n% C\r\n5\r\n");
    p.column = 1;
    // Without a chart to draw into, the curves go to windows of their own, one window for each
    // section.
    brackwell::drawStdRange(p, nullptr, feedback);
    EXPECT_EQ(windowTitles(), (Titles{"Head_3.0倍方差图", "B_3.0倍方差图", "C_3.0倍方差图"}));
    ASSERT_EQ(charts.made.size(), 3u);
    // The window title already names the section, so the curve titles drop the prefix they have in
    // a shared chart.
    EXPECT_EQ(titlesOf(*charts.made[1]), (Titles{"Val", "Mean", "Rang1", "Rang2"}));
    // Python's statistics.stdev([4, 6]) = 1.4142135623730951, three of them.
    EXPECT_NEAR(charts.made[1]->series[3].points[0].y, 5 + 3 * 1.4142135623730951, 1e-12);
    // One row has no spread: the band lies on the value, not at 0/0.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(plainPoints(charts.made[2]->series[s]), "1,5") << s;
}

TEST_F(SectionPlots, BandExpressionThroughItsPage) {
    const std::string path = dir.write("v.dat", "% t a b\r\n1 5 4\r\n2 7 5\r\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFile1Edit, path);
        d.Choose(quesmer_test::kCombo[0], 0);
        d.Choose(quesmer_test::kCombo[1], 1);
        // The expression goes into the second file field of the page, which is why it is saved
        // under Path2.
        d.Type(quesmer_test::kFile2Edit, "X2*X3");
        d.Type(quesmer_test::kCombo[4], "6.0");
        d.Ok();
    });
    Fun_StdRange(&graph);
    EXPECT_EQ(ProgramFolder::setting("StdRange", "Path2"), "X2*X3");
    EXPECT_EQ(ProgramFolder::setting("StdRange", "Com2"), "2");
    EXPECT_EQ(graph.title, "6.0倍方差图");
    ASSERT_EQ(graph.series.size(), 4u);
    // The fields of each row are multiplied: 5 × 4 = 20 and 7 × 5 = 35.
    EXPECT_EQ(plainPoints(graph.series[0]), "1,20 2,35");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// ------------------------------------------------------------ distribution

TEST_F(SectionPlots, DistributionIsADensityPerSection) {
    brackwell::DistributeParams p;
    p.path = dir.write("d.dat",
                       "% H\r\n% a\r\n0\r\n1\r\n2\r\n3\r\n4\r\n% S2\r\n2\r\n9\r\n5\r\n5\r\n% Flat\r\n7\r\n7\r\n");
    p.multiFigure = false;
    p.column = 1;
    // The groups divide the range of the section, not that of the file. For 0 to 4 they are 1
    // wide, with centres at 0.5 to 3.5.
    p.groups = 4;
    brackwell::drawDistribute(p, &graph, feedback);
    EXPECT_EQ(graph.title, "数据分布图");
    // The first curve goes by the file's name and not by the header H. The later ones go by their
    // comment rows.
    EXPECT_EQ(titlesOf(graph), (Titles{"d_分布曲线", "S2_分布曲线", "Flat_分布曲线"}));
    ASSERT_EQ(graph.series.size(), 3u);
    // numpy.histogram(range(5), 4, density=True): the greatest value in the last group.
    EXPECT_EQ(plainPoints(graph.series[0]), "0.5,0.2 1.5,0.2 2.5,0.2 3.5,0.4");
    // Equal values have no group width: nothing is drawn.
    EXPECT_TRUE(graph.series[2].points.empty());

    // The second section counted as a file of its own.
    RecordingFigure alone;
    p.path = dir.write("s2.dat", "% a\r\n2\r\n9\r\n5\r\n5\r\n");
    brackwell::drawDistribute(p, &alone, feedback);
    ASSERT_EQ(alone.series.size(), 1u);
    // If range or counts carried over from the first section, the two curves would differ.
    EXPECT_EQ(plainPoints(graph.series[1]), plainPoints(alone.series[0]));
    // The range 2 to 9 gives groups 1.75 wide. The counts 1, 2, 0 and 1 over 4 × 1.75 = 7 give
    // 1/7, 2/7, 0 and 1/7. The empty group is still drawn, at 0.
    EXPECT_EQ(plainPoints(alone.series[0]), "2.875,0.142857 4.625,0.285714 6.375,0 8.125,0.142857");
}

TEST_F(SectionPlots, DistributionWindowsAreNamedBySection) {
    brackwell::DistributeParams p;
    p.path = dir.write("d.dat", "% H\r\n% a\r\n0\r\n1\r\n% S2\r\n2\r\n3\r\n");
    p.column = 1;
    p.groups = 2;
    brackwell::drawDistribute(p, nullptr, feedback);
    EXPECT_EQ(windowTitles(), (Titles{"d_分布图", "S2_分布图"}));
    EXPECT_EQ(titlesOf(*charts.made[1]), Titles{"分布曲线"});
    // Two groups of 0.5 with one value in each: 1 / (2 × 0.5) = 1. A density may thus reach or
    // pass 1; it is the area that adds up to 1.
    EXPECT_EQ(plainPoints(charts.made[1]->series[0]), "2.25,1 2.75,1");
}

// A group count no memory holds is refused as typed, once and before any
// window; the next plot draws as ever.
TEST_F(SectionPlots, DistributionRefusesAGroupCountMemoryCannotHold) {
    const std::string path = dir.write("d.dat", "% a\r\n0\r\n1\r\n2\r\n3\r\n4\r\n");
    // The refused count comes first, so the second pass also shows that the refusal leaves nothing
    // behind that would disturb a normal plot.
    for (const char* groups : {"10000000000", "4"}) {
        // The lambda captures groups by reference. That holds because the dialog runs inside the
        // call below, within the same pass of the loop.
        ui.OnDialog([&](plat::testing::DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, path);
            d.Choose(quesmer_test::kCombo[1], 1);
            d.Type(quesmer_test::kCombo[4], "1");
            d.Type(quesmer_test::kCombo[7], groups);
            d.Ok();
        });
        Fun_Distribute(nullptr);
    }
    EXPECT_EQ(ui.MessageTexts(), Titles{"分组数过大,内存不足!"});
    // Two calls but a single window: the refused one must not open an empty window before it gives
    // up.
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(plainPoints(charts.made[0]->series[0]), "0.5,0.2 1.5,0.2 2.5,0.2 3.5,0.4");
}

// ------------------------------------------------------------ mileage and gradient

TEST_F(SectionPlots, MileageInNauticalMilesOnEitherAxis) {
    brackwell::MileParams p;
    // The track runs due north on one meridian, so the cosine of the latitude has no part in the
    // result: 0.5 degrees × 60 = 30.
    p.path = dir.write("north.dat", "% lon lat v\r\n120 30 1\r\n120 30.5 2\r\n120 31 3\r\n");
    p.multiFigure = false;
    p.x = 1, p.y = 2, p.v = 3;
    p.factor = 60;
    brackwell::drawMileGragh(p, &graph, feedback);
    EXPECT_EQ(graph.title, "里程图");
    ASSERT_EQ(graph.series.size(), 1u);
    // Mileage is on the y axis against the row number. It adds up along the track and starts at 0.
    EXPECT_EQ(plainPoints(graph.series[0]), "1,0 2,30 3,60");
    EXPECT_EQ(graph.series[0].seriesClass, figure::kSurveyLine);

    RecordingFigure along;
    // Swaps the roles: mileage becomes x and the value column v becomes y.
    p.mileageOnY = false;
    p.kind = 4;  // plane radians: 0.5 rad is 28.6478897565412 degrees
    p.factor = 1;
    brackwell::drawMileGragh(p, &along, feedback);
    EXPECT_EQ(plainPoints(along.series[0]), "0,1 28.6479,2 57.2958,3");
}

TEST_F(SectionPlots, GradientsAlongATrack) {
    const struct {
        const char* name;
        std::string rows;  // x y v
        // Kind 3 measures plain distances, while kind 1 takes x and y as longitude and latitude in
        // degrees.
        int kind;
        // A gradient above this is replaced by the last one kept. The value 1e100 is out of reach
        // and so switches the limit off.
        double limit;
        std::string points;
    } cases[] = {
        // numpy.gradient([0, 2, 4, 6, 8]): one-sided at the ends.
        {"linear", "0 0 0\r\n1 0 2\r\n2 0 4\r\n3 0 6\r\n4 0 8\r\n", 3, 1e100, "1,2 2,2 3,2 4,2 5,2"},
        // numpy.gradient([0, 1, 3, 500, 502, 505]) is 1, 1.5, 249.5, 249.5, 2.5, 3:
        // the two over 100 repeat 1.5.
        {"limit", "0 0 0\r\n1 0 1\r\n2 0 3\r\n3 0 500\r\n4 0 502\r\n5 0 505\r\n", 3, 100,
         "1,1 2,1.5 3,1.5 4,1.5 5,2.5 6,3"},
        {"one row", "4 4 9\r\n", 3, 1e100, "1,0"},
        // Python's math. The middle point's latitude 60: its neighbours 2
        // apart in longitude are 1 apart, so (10 - 0) / 1; the ends at latitudes 0 and 60 go by
        // the earlier point's: hypot(1, 60) from (0, 0), hypot(0.5, 60) to (2, 0).
        {"middle latitude", "0 0 0\r\n1 60 5\r\n2 0 10\r\n", 1, 1e100, "1,0.0833218 2,10 3,0.0833304"},
    };
    for (const auto& c : cases) {
        RecordingFigure chart;
        brackwell::GradParams p;
        // The same file name is written again for each case, so a case must be drawn before the
        // next one replaces its rows.
        p.path = dir.write("g.dat", "% x y v\r\n" + c.rows);
        p.multiFigure = false;
        p.kind = c.kind;
        p.x = 1, p.y = 2, p.v = 3;
        p.limit = c.limit;
        brackwell::drawGradGragh(p, &chart, feedback);
        EXPECT_EQ(chart.title, "梯度图");
        ASSERT_EQ(chart.series.size(), 1u) << c.name;
        EXPECT_EQ(plainPoints(chart.series[0]), c.points) << c.name;
    }
}

TEST_F(SectionPlots, GradientAgainstMileageAndWindowsPerSection) {
    brackwell::GradParams p;
    p.path = dir.write("legs.dat", "% North\r\n% x y v\r\n0 0 0\r\n3 4 5\r\n% Leg2\r\n0 0 0\r\n0 1 1\r\n");
    p.kind = 3;
    p.x = 1, p.y = 2, p.v = 3;
    // The factor 60 belongs to the axis alone. The first leg is hypot(3, 4) = 5 long and is drawn
    // up to 300, but its gradient is 5 / 5 = 1, with the plain distance.
    p.xAxis = 3;  // mileage × 60
    brackwell::drawGradGragh(p, nullptr, feedback);
    EXPECT_EQ(windowTitles(), (Titles{"North_梯度图", "Leg2_梯度图"}));
    ASSERT_EQ(charts.made.size(), 2u);
    EXPECT_EQ(titlesOf(*charts.made[0]), Titles{"梯度图"});
    EXPECT_EQ(plainPoints(charts.made[0]->series[0]), "0,1 300,1");
    // The mileage begins again at 0 in the second section; it does not go on from the 300 of the
    // first.
    EXPECT_EQ(plainPoints(charts.made[1]->series[0]), "0,1 60,1");
}

// ------------------------------------------------------------ bounding boxes

TEST_F(SectionPlots, BoundingBoxesOfAFileSetWithLabels) {
    dir.write("a.dat", "% x y\r\n0 0\r\n1 2\r\n");
    dir.write("b.dat", "% x y\r\n5 5\r\n7 6\r\n");
    dir.write("c.dat", "% x y\r\n3 3\r\n3 3\r\n");
    brackwell::FileBorderParams p;
    // The list gives bare file names, which are looked up beside the list itself, so the data
    // files must be in the same folder.
    p.path = dir.write("set.lst", "% files\r\na.dat\r\nb.dat\r\nc.dat\r\n");
    p.x = 1, p.y = 2;
    brackwell::drawFileBorder(p, &graph, feedback);
    EXPECT_EQ(graph.title, "框线图(Lon(o)-Lat(o))");
    // The label series is created before the boxes and therefore has index 0, which shifts the box
    // of file number n to index n.
    EXPECT_EQ(titlesOf(graph), (Titles{"Mark", "a", "b", "c"}));
    ASSERT_EQ(graph.series.size(), 4u);
    EXPECT_EQ(graph.series[0].colour, kRed);
    for (int s = 1; s < 4; ++s) EXPECT_EQ(graph.series[s].colour, kBlue);
    // Five points: the corners from the lower left, counter-clockwise, and the first one again to
    // close the line.
    EXPECT_EQ(plainPoints(graph.series[1]), "0,0 1,0 1,2 0,2 0,0");
    // One repeated point: a rectangle of no size.
    EXPECT_EQ(plainPoints(graph.series[3]), "3,3 3,3 3,3 3,3 3,3");
    const auto& labels = graph.series[0].points;
    ASSERT_EQ(labels.size(), 3u);
    // A label stands at the middle of its box: for b.dat at (5 + 7) / 2 = 6 and (5 + 6) / 2 = 5.5.
    EXPECT_EQ(plainPoints(graph.series[0]), "0.5,1 6,5.5 3,3");
    EXPECT_EQ(labels[1].label, "b");
}

TEST_F(SectionPlots, BoundingBoxTransformThenConversion) {
    const std::string path = dir.write("r.dat", "% x y\r\n0 1\r\n5 2\r\n");
    const struct {
        double kx, bx;
        int conversion;
        std::string box;
    } cases[] = {
        {2, 10, 1, "10,1 20,1 20,2 10,2 10,1"},
        {1, 0, 2, "0,57.2958 286.479,57.2958 286.479,114.592 0,114.592 0,57.2958"},
        {1, 0, 3, "0,0.0174533 0.0872665,0.0174533 0.0872665,0.0349066 0,0.0349066 0,0.0174533"},
        // A negative factor swaps the ends; the rectangle is the same.
        {-1, 0, 1, "0,1 -5,1 -5,2 0,2 0,1"},
    };
    for (const auto& c : cases) {
        RecordingFigure chart;
        brackwell::FileBorderParams p;
        p.path = path;
        // With labels off there is no Mark series, so the box is series 0 here.
        p.labels = false;
        p.x = 1, p.y = 2;
        p.kx = c.kx, p.bx = c.bx;
        p.conversion = c.conversion;
        brackwell::drawFileBorder(p, &chart, feedback);
        ASSERT_EQ(chart.series.size(), 1u);
        EXPECT_EQ(plainPoints(chart.series[0]), c.box) << c.conversion;
    }
}

}  // namespace
