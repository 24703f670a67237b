// 多配置曲线图, 时序区间图 and 跨文件作图 drawn into the stand-in's recording
// charts: the curve configuration, the expression references, the sections,
// intervals and comparison sections, titles, colours, conditions and gaps.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"
#include "toolbox/operations.h"
#include "toolbox/plots/curve_plots.h"

namespace {

using brackwell::CurveKind;
using tess_test::RecordingFigure;
using tess_test::titlesOf;
using toolbox_test::ProgramFolder;
// Draws curves from small files written on the spot and compares the recorded charts point by
// point. Most tests fill a parameter struct through a fixture helper and call the draw function
// directly; the two page tests go through the Fun_ entry points with scripted dialogs and then
// read the saved settings. Charts gather in charts.made in the order they are created and stay
// there until cleared, so a test either clears the list or indexes past earlier ones. Points are
// compared as text, "x,y x,y", where a leading ~ marks a break in the line.
constexpr auto pointsOf = &tess_test::pointsWithBreaks;

// Registered while globals are initialised, so the folder is set up before the first test runs.
// GoogleTest takes ownership of the object; the variable exists to make the call happen.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Morvath.so"}));

// The red byte is the lowest and the blue the highest: 255 is pure red, 0xFF0000 pure blue, and
// 33023 is 0x80FF, full red with half green.
constexpr unsigned kRed = 255, kBlue = 0xFF0000, kGreen = 0xFF00, kBlack = 0, kOrange = 33023, kAzure = 0xFF8000;

// Rows "t v" for t = from .. to.
std::string timeRows(int from, int to) {
    // The value is twice the time, so a point shows which row it came from: time 300 has to carry
    // 600.
    std::string rows = "% t v\r\n";
    for (int t = from; t <= to; ++t) rows += std::to_string(t) + " " + std::to_string(t * 2) + "\r\n";
    return rows;
}

class CurvePlots : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // at() throws when the chart was never made, so the test fails there instead of reading past
    // the list.
    const RecordingFigure& chart(size_t k) const { return *charts.made.at(k); }
    std::vector<std::string> chartTitles() const {
        std::vector<std::string> titles;
        for (const auto& c : charts.made) titles.push_back(c->title);
        return titles;
    }

    // 多配置曲线图 of kind 2 over path with the configuration text (name, X, Y a line).
    // Kind 1: x from the expression, y the error of P1 (columns 2, 3) to P2
    // (columns 4, 5); the configuration's first column names the curve.
    brackwell::MultiCurveParams positionError(const std::string& path, const std::string& config) {
        brackwell::MultiCurveParams p;
        p.path = path;
        // The kind is held in the settings and in the curve configuration, and the helpers set
        // both alike.
        p.settings.kind = p.config.kind = CurveKind::PositionError;
        p.config.path = dir.write("err.cfg", config);
        // Name and x expression share column 1, so the curve's title is the text of its
        // expression.
        p.config.nameColumn = p.config.xColumn = 1;
        p.config.x1Column = 2;
        p.config.y1Column = 3;
        p.config.x2Column = 4;
        p.config.y2Column = 5;
        return p;
    }

    brackwell::MultiCurveParams expressions(const std::string& path, const std::string& config) {
        brackwell::MultiCurveParams p;
        // Neither multiFigure nor a curve type is set here, so a test that needs other than the
        // defaults changes them on the returned struct.
        p.path = path;
        p.settings.kind = p.config.kind = CurveKind::Expressions;
        p.config.path = dir.write("curves.cfg", config);
        p.config.nameColumn = 1;
        p.config.xColumn = 2;
        p.config.yColumn = 3;
        return p;
    }
    brackwell::MultiCurveParams columns(const std::string& path, int x, int y) {
        brackwell::MultiCurveParams p;
        p.path = path;
        // This kind needs no configuration file: the one curve is described in config.single, with
        // column numbers instead of expressions.
        p.settings.kind = p.config.kind = CurveKind::SingleColumns;
        p.config.single.name = "Line";
        p.config.single.x1 = x;
        p.config.single.y1 = y;
        return p;
    }

    tess_test::TempDir dir{"tess_curve_plots"};
    plat::testing::ScriptedUi ui;
    toolbox_test::StandinCharts charts;
    tess::RecordingFeedback feedback;
};

// ------------------------------------------------------------ curve values

TEST_F(CurvePlots, PositionErrorLineTakesFirstRowAndMeansOfTheSection) {
    // Rows r: r, 120 + 0.1 r, 30 + 0.5 r, 0, 0, 0, P2 = (col 2 + 0.01 r, col 3 + 0.005).
    const std::string data = dir.write("ten.dat",
                                       "% r lon lat a b c lon2 lat2\r\n"
                                       "1 120.1 30.5 0 0 0 120.11 30.505\r\n2 120.2 31.0 0 0 0 120.22 31.005\r\n"
                                       "3 120.3 31.5 0 0 0 120.33 31.505\r\n4 120.4 32.0 0 0 0 120.44 32.005\r\n"
                                       "5 120.5 32.5 0 0 0 120.55 32.505\r\n6 120.6 33.0 0 0 0 120.66 33.005\r\n"
                                       "7 120.7 33.5 0 0 0 120.77 33.505\r\n8 120.8 34.0 0 0 0 120.88 34.005\r\n"
                                       "9 120.9 34.5 0 0 0 120.99 34.505\r\n10 121.0 35.0 0 0 0 121.10 35.005\r\n");
    // X is the current row, F the section's first row and M the section's mean. Column 2 averages
    // 120.55, so the first row's x is (30.5 - 30.5 - 120.55) / 60 = -2.00917. Columns 2, 3 and 7,
    // 8 hold the two positions.
    brackwell::MultiCurveParams p = positionError(data, "% curves\r\n(X3-F3-M2)/60,2,3,7,8\r\n");
    p.multiFigure = false;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_TRUE(feedback.failures.empty()) << feedback.failures[0];
    ASSERT_EQ(charts.made.size(), 1u);
    ASSERT_EQ(chart(0).series.size(), 1u);
    EXPECT_EQ(chart(0).series[0].title, "(X3-F3-M2)/60");
    // Python's math: x = (lat - 30.5 - mean(lon)) / 60,
    // y = 60 sqrt(((lon2 - lon) cos lat)^2 + (lat2 - lat)^2).
    const double x[] = {-2.0091666666666668, -2.0008333333333335, -1.9925, -1.9841666666666666,
                        -1.9758333333333333, -1.9675, -1.9591666666666667, -1.9508333333333332,
                        -1.9425, -1.9341666666666666};
    // First row by hand: 0.01 cos 30.5° is 0.008616 and the latitudes differ by 0.005, which makes
    // 0.009962 degrees, or 0.5977 minutes.
    const double y[] = {0.5977171000101791, 1.071456730440098, 1.5637981358149167, 2.057306224836494,
                        2.5478975995578224, 3.03408197765518, 3.51514559488979, 3.990672619515502,
                        4.460381676983015, 4.924059562988591};
    const auto& pts = chart(0).series[0].points;
    ASSERT_EQ(pts.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_NEAR(pts[i].x, x[i], 1e-12) << i;
        EXPECT_NEAR(pts[i].y, y[i], 1e-12) << i;
    }

    // Error mode 2: from P2 of the section's first row, 0 there.
    p.settings.errorMode = brackwell::ErrorMode::FromStart;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    // The first chart is still in the list, so the second drawing is chart 1.
    ASSERT_EQ(charts.made.size(), 2u);
    const auto& fromStart = chart(1).series[0].points;
    ASSERT_EQ(fromStart.size(), 10u);
    EXPECT_EQ(fromStart[0].y, 0.0);
    // Python's math: the second row's P2 (120.22, 31.005) from (120.11, 30.505).
    EXPECT_NEAR(fromStart[1].y, 60 * std::hypot(0.11 * std::cos(30.505 * M_PI / 180), 0.5), 1e-12);
}

// N is the section's number and X0 the row's number in it; G is the spread of a column, its
// largest value less its smallest. In the first section G2 is 100 - 1 = 99, so row 1 gives x =
// 1*100+1 = 101 and y = 1-1+99 = 99. In the second, G2 is 2 and row 2 gives 202 and 3. M0 is a
// whole number: 5 for rows 1 to 10, not 5.5.
TEST_F(CurvePlots, ReferencesOfMiddleSpanAndSectionNumber) {
    // Two sections of ten and three rows.
    std::string rows = "% r v\r\n";
    // Squares keep the column's spread, 99, apart from that of the row numbers, 9, so mixing up G2
    // and G0 would show.
    for (int r = 1; r <= 10; ++r) rows += std::to_string(r) + " " + std::to_string(r * r) + "\r\n";
    rows += "% Leg2\r\n1 1\r\n2 2\r\n3 3\r\n";
    const std::string data = dir.write("two.dat", rows);
    struct Case {
        std::string config;
        std::vector<std::string> points;  // per series
    };
    const Case cases[] = {
        {"MG M0 G0\r\n", {"5,9 5,9 5,9 5,9 5,9 5,9 5,9 5,9 5,9 5,9", "2,2 2,2 2,2"}},
        {"N N*100+X0 X2-F2+G2\r\n",
         {"101,99 102,102 103,107 104,114 105,123 106,134 107,147 108,162 109,179 110,198", "201,2 202,3 203,4"}},
    };
    for (const Case& c : cases) {
        charts.made.clear();
        brackwell::MultiCurveParams p = expressions(data, c.config);
        brackwell::drawMultiCurve(p, nullptr, feedback);
        ASSERT_EQ(charts.made.size(), 2u) << c.config;
        // Section k is drawn in chart k, each with the same single curve.
        for (size_t k = 0; k < 2; ++k) EXPECT_EQ(pointsOf(chart(k).series.at(0)), c.points[k]) << c.config;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(CurvePlots, SinglePositionErrorOnASphereInDegrees) {
    const std::string data = dir.write("p.dat", "% x1 y1 x2 y2\r\n120 30 120.01 30\r\n");
    brackwell::MultiCurveParams p;
    p.path = data;
    p.settings.kind = p.config.kind = CurveKind::SinglePositionError;
    // The numbers are the columns of x1, y1, x2 and y2, then the column for the x axis, here 1, so
    // x is the first longitude.
    p.config.single = {"", "PosErr", "", "", "", 1, 2, 3, 4, 1};
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    const auto& pt = chart(0).series.at(0).points.at(0);
    EXPECT_EQ(pt.x, 120);
    // By hand: 0.01 cos 30° = 0.0086603 degrees, 60 times that in minutes.
    EXPECT_NEAR(pt.y, 0.01 * std::sqrt(3.0) / 2 * 60, 1e-12);
    EXPECT_NEAR(pt.y, 0.5196, 1e-4);

    // The x column left at its preset -2 lies outside every row: x = 0.
    p.config.single.xAxis = -2;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    EXPECT_EQ(chart(1).series.at(0).points.at(0).x, 0);
    EXPECT_TRUE(feedback.failures.empty());
}

// A blank line closes a group, and several in a row count as one. A line of nothing but a comma
// and blanks counts as blank too. Blank lines before the first curve make no empty group, and a
// configuration of comments alone draws no chart and reports no failure.
TEST_F(CurvePlots, ConfigurationGroupsCommentsAndBlankLines) {
    const std::string data = dir.write("d.dat", "% a b c\r\n1 2 3\r\n");
    struct Case {
        std::string config;
        std::vector<size_t> seriesPerChart;  // single figure: one chart per group
    };
    const Case cases[] = {
        {"% only\r\n% comments\r\n", {}},
        {"% names\r\nA X1 X2\r\nB X1 X3\r\n\r\nC X2 X3\r\n", {2, 1}},
        {"\r\n  \r\n% names\r\nA X1 X2\r\nB X1 X3\r\n\r\n\r\n, \r\nC X2 X3\r\n", {2, 1}},
    };
    for (const Case& c : cases) {
        charts.made.clear();
        brackwell::MultiCurveParams p = expressions(data, c.config);
        p.multiFigure = false;
        brackwell::drawMultiCurve(p, nullptr, feedback);
        ASSERT_EQ(charts.made.size(), c.seriesPerChart.size()) << c.config;
        for (size_t k = 0; k < c.seriesPerChart.size(); ++k)
            EXPECT_EQ(chart(k).series.size(), c.seriesPerChart[k]) << c.config;
    }
    // Looks at the charts the last case left behind: A and B share the first, C has the second to
    // itself.
    EXPECT_EQ(titlesOf(chart(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(pointsOf(chart(1).series[0]), "2,3");
    EXPECT_TRUE(feedback.failures.empty());

    // The helper writes its configuration as usual; pointing the path elsewhere afterwards gives
    // one that cannot be opened. That is reported once and no chart is made.
    brackwell::MultiCurveParams missing = expressions(data, "");
    missing.config.path = dir.path() + "/none.cfg";
    charts.made.clear();
    brackwell::drawMultiCurve(missing, nullptr, feedback);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File2 Failed!"});
    EXPECT_TRUE(charts.made.empty());
}

TEST_F(CurvePlots, ExpandedExpressionsHaveNoLengthLimit) {
    // A first row of 2000 fields of 10 bytes and an expression naming them
    // all through F: far past any fixed buffer, and every term is counted.
    std::string row, expr;
    // Each field is 1, so x has to come out as the number of terms, 2000. A term cut off anywhere
    // would make it smaller. The row alone is 21999 bytes long.
    for (int c = 1; c <= 2000; ++c) {
        row += (c > 1 ? " " : "") + std::string("1.00000000");
        expr += (c > 1 ? "+" : "") + std::string("F") + std::to_string(c);
    }
    const std::string data = dir.write("wide.dat", "% wide\r\n" + row + "\r\n");
    brackwell::MultiCurveParams p = expressions(data, "Wide " + expr + " M1*3\r\n");
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(pointsOf(chart(0).series.at(0)), "2000,3");
}

TEST_F(CurvePlots, EveryFieldIsOneOperandInEveryConfiguredPlot) {
    // X1 the row number; column 2 is -3 on both rows, column 3 -2 and -4:
    // F3 = -2, M2 = M3 = -3, G3 = 2. Values by hand: each field, first-row
    // field, mean or span goes in between parentheses of its own, so X2^2 is
    // (-3)^2 = 9 where the text "-3^2" would be -9.
    const std::string data = dir.write("neg.dat", "% t a b\r\n1 -3 -2\r\n2 -3 -4\r\n");
    struct Case {
        const char* y;
        const char* points;
        // 时序区间图 puts no G in: the reference stays and counts 0.
        const char* withoutSpans = nullptr;
    };
    // For "X3^G3", (-2)^2 is 4 and (-4)^2 is 16. With G3 left standing as 0, both rows give 1,
    // which is why that case has a second expectation. "X3-X2" gives -2+3 = 1 and -4+3 = -1.
    const Case cases[] = {
        {"X2^2", "1,9 2,9"},
        {"-X2^2", "1,-9 2,-9"},  // a minus typed before it binds looser
        {"F3^2", "1,4 2,4"},
        {"M2^2+M3^2", "1,18 2,18"},
        {"X3^G3", "1,4 2,16", "1,1 2,1"},
        {"X3-X2", "1,1 2,-1"},
        // A reference past the row's fields stays whole and counts 0, never
        // X1 followed by "2".
        {"X12+1", "1,1 2,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // 多配置曲线图, kind 2.
        charts.made.clear();
        brackwell::MultiCurveParams multi = expressions(data, std::string("Neg X1 ") + c.y + "\r\n");
        brackwell::drawMultiCurve(multi, nullptr, feedback);
        ASSERT_EQ(charts.made.size(), 1u);
        EXPECT_EQ(pointsOf(chart(0).series.at(0)), c.points);

        // 时序区间图, kind 6: one interval holding both rows.
        charts.made.clear();
        brackwell::TimePartParams part;
        part.parentPath = data;
        // The interval from 0 to 10 takes in times 1 and 2, so the result can be held against the
        // other two plots, which use the whole file.
        part.sequencePath = dir.write("seq.dat", "% name start end\r\nAll 0 10\r\n");
        part.settings.kind = part.config.kind = CurveKind::SingleExpressions;
        part.config.single.name = "Neg";
        part.config.single.x = "X1";
        part.config.single.y = c.y;
        brackwell::drawTimePart(part, nullptr, feedback);
        ASSERT_EQ(charts.made.size(), 1u);
        // Null means that the interval plot is expected to agree with the others.
        EXPECT_EQ(pointsOf(chart(0).series.at(0)), c.withoutSpans ? c.withoutSpans : c.points);

        // 跨文件作图: the file and its curve on one configuration line.
        charts.made.clear();
        brackwell::FileGroupParams groups;
        // The data file is named without a folder and is found beside the configuration that names
        // it.
        groups.configPath = dir.write("groups.cfg", std::string("% file x y\r\nneg.dat X1 ") + c.y + "\r\n");
        groups.settings.kind = CurveKind::Expressions;
        groups.fileColumn = 1;
        groups.xColumn = 2;
        groups.yColumn = 3;
        brackwell::drawFileGroups(groups, feedback);
        ASSERT_EQ(charts.made.size(), 1u);
        EXPECT_EQ(pointsOf(chart(0).series.at(0)), c.points);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(CurvePlots, TheXExpressionOfAPositionErrorLineTakesOperandsToo) {
    // The error here is 0. By hand: X1 and F1 (the one row's) are -3,
    // (-3)^2 + (-3)^2 = 18.
    const std::string data = dir.write("pe.dat", "% a lon lat lon2 lat2\r\n-3 120 30 120 30\r\n");
    // The configuration line is split at commas here, so the expression may hold any operators as
    // long as it has no comma itself.
    brackwell::MultiCurveParams p = positionError(data, "X1^2+F1^2,2,3,4,5\r\n");
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(pointsOf(chart(0).series.at(0)), "18,0");
    EXPECT_TRUE(feedback.failures.empty());
}

// ------------------------------------------------------------ 多配置曲线图

TEST_F(CurvePlots, FilesOfAListInOneChartOrOneChartEach) {
    dir.write("a.dat", "% a\r\n1 10\r\n");
    dir.write("b.dat", "% b\r\n2 20\r\n");
    dir.write("c.dat", "% c\r\n3 30\r\n");
    // The list names its files without a folder; they lie beside it.
    const std::string list = dir.write("set.lst", "% files\r\na.dat\r\nb.dat\r\nc.dat\r\n");
    brackwell::MultiCurveParams p = columns(list, 1, 2);
    p.title = "T";
    p.multiFigure = false;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(chart(0).title, "T");
    // Several files in one chart are told apart by file name without extension, and the configured
    // name "Line" does not appear.
    EXPECT_EQ(titlesOf(chart(0)), (std::vector<std::string>{"a", "b", "c"}));
    std::vector<unsigned> colours;
    for (const auto& s : chart(0).series) colours.push_back(s.colour);
    // Colours go by the order of the files, starting with red.
    EXPECT_EQ(colours, (std::vector<unsigned>{kRed, kBlue, kGreen}));
    EXPECT_EQ(pointsOf(chart(0).series[2]), "3,30");

    charts.made.clear();
    p.multiFigure = true;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    // With a chart per file, the file's name goes in front of the common title.
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"a-T", "b-T", "c-T"}));
    EXPECT_EQ(chart(0).calls[1], "SetTitle(\"T\")") << "the first window is retitled only later";
    EXPECT_TRUE(feedback.failures.empty());
}

// Two comment rows open the first section, and it takes its name from the first of them, "North".
// The "% end" at the close of the file starts no third section, so two charts are made.
TEST_F(CurvePlots, CommentRowsCutSectionsAndHeaderOnlyFilesStillGetTheirCurves) {
    const std::string data = dir.write("legs.dat", "% North\r\n% x y\r\n1 1\r\n2 2\r\n% leg2\r\n3 3\r\n% end\r\n");
    brackwell::MultiCurveParams p = columns(data, 1, 2);
    p.title = "T";
    brackwell::drawMultiCurve(p, nullptr, feedback);
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"North-T", "leg2-T"}));
    EXPECT_EQ(titlesOf(chart(0)), std::vector<std::string>{"North"});
    EXPECT_EQ(pointsOf(chart(1).series.at(0)), "3,3");

    charts.made.clear();
    // A file without data rows still yields its chart and an empty series, in both the single and
    // the multiple chart mode.
    p.path = dir.write("empty.dat", "% x y\r\n");
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    ASSERT_EQ(chart(0).series.size(), 1u);
    EXPECT_TRUE(chart(0).series[0].points.empty());
    p.multiFigure = false;
    brackwell::drawMultiCurve(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 2u);
    ASSERT_EQ(chart(1).series.size(), 1u);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(CurvePlots, CurveTypesConditionsAndGaps) {
    const std::string data = dir.write("g.dat", timeRows(1, 8));
    // Rows 3, 4 and 6 fail the row condition.
    auto meets = [](int64_t r, const char*, int64_t n) { return n == 8 && r != 3 && r != 4 && r != 6; };
    struct Case {
        int type;
        bool gapBlank;
        bool byResult;  // the same rows rejected by the result condition instead
        std::string line, points;
    };
    // A gap is marked by repeating the last accepted point as a break: rows 3 and 4 together give
    // one "~2,4", row 6 gives "~5,10". Type 3 adds a series of the accepted points to the broken
    // line. Type 4 runs its line through all rows, whatever gapBlank says, and filters the points
    // alone. Type 2 draws points without a line, so it has no breaks.
    const Case cases[] = {
        {1, false, false, "1,2 2,4 5,10 7,14 8,16", ""},
        {1, true, false, "1,2 2,4 ~2,4 5,10 ~5,10 7,14 8,16", ""},
        {1, true, true, "1,2 2,4 ~2,4 5,10 ~5,10 7,14 8,16", ""},
        {3, true, false, "1,2 2,4 ~2,4 5,10 ~5,10 7,14 8,16", "1,2 2,4 5,10 7,14 8,16"},
        {4, true, false, "1,2 2,4 3,6 4,8 5,10 6,12 7,14 8,16", "1,2 2,4 5,10 7,14 8,16"},
        {4, false, true, "1,2 2,4 3,6 4,8 5,10 6,12 7,14 8,16", "1,2 2,4 5,10 7,14 8,16"},
        {2, true, false, "1,2 2,4 5,10 7,14 8,16", ""},
    };
    for (const Case& c : cases) {
        charts.made.clear();
        brackwell::MultiCurveParams p = columns(data, 1, 2);
        p.curveType = c.type;
        p.gapBlank = c.gapBlank;
        if (c.byResult)
            p.accepts = [](double y) { return y != 6 && y != 8 && y != 12; };
        else
            p.meets = meets;
        brackwell::drawMultiCurve(p, nullptr, feedback);
        ASSERT_EQ(charts.made.size(), 1u);
        const auto& s = chart(0).series;
        // An empty points column in the case stands for a drawing with a single series.
        ASSERT_EQ(s.size(), c.points.empty() ? 1u : 2u) << c.type;
        // Class 37 is the line series and 4 the points series; type 2 has the points series in
        // first place.
        EXPECT_EQ(s[0].seriesClass, c.type == 2 ? 4 : 37) << c.type;
        EXPECT_EQ(pointsOf(s[0]), c.line) << c.type << c.gapBlank;
        if (!c.points.empty()) {
            EXPECT_EQ(s[1].seriesClass, 4);
            EXPECT_EQ(pointsOf(s[1]), c.points) << c.type;
        }
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// Both dialog answers are queued before the operation starts, page 1 first, because the pages open
// within the call. The chart passed in is drawn into directly, so the results are read from graph.
TEST_F(CurvePlots, MultiCurvePagesKeepTheirValues) {
    const std::string data = dir.write("in.dat", "% t v\r\n1 5\r\n2 6\r\n");
    // Page 1: single figure, kind 4; page 2: X column 1, Y column 2.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, data);
        d.Choose(quesmer_test::kCombo[0], 0);
        d.Choose(quesmer_test::kCombo[1], 3);
        d.Type(quesmer_test::kCombo[5], "Tracks");
        d.Ok();
    });
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kCombo[4], "1");
        d.Type(quesmer_test::kCombo[7], "2");
        d.Type(quesmer_test::kCombo[8], "2.0");
        d.Ok();
    });
    RecordingFigure graph;
    Fun_MutiPosError(&graph);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(graph.title, "Tracks");
    ASSERT_EQ(graph.series.size(), 1u);
    EXPECT_EQ(graph.series[0].title, "in");
    // The 2.0 typed on page 2 scales y: 5 and 6 become 10 and 12, while x stays as read.
    EXPECT_EQ(pointsOf(graph.series[0]), "1,10 2,12");
    EXPECT_EQ(ProgramFolder::setting("MutiPosError", "Com2"), "1");
    // Choices are saved counting from 1: index 3 in the dialog is stored as 4.
    EXPECT_EQ(ProgramFolder::setting("MutiPosError", "Com3"), "4");
    EXPECT_EQ(ProgramFolder::setting("MutiPosError", "Com7"), "Tracks");
    EXPECT_EQ(ProgramFolder::setting("MutiPosError", "Com58"), "2");
    EXPECT_EQ(ProgramFolder::setting("MutiPosError", "Com59"), "2.0");
}

// ------------------------------------------------------------ 时序区间图

class TimeParts : public CurvePlots {
protected:
    brackwell::TimePartParams params(const std::string& sequence) {
        brackwell::TimePartParams p;
        // 501 rows, times 0 to 500, in which row number and time differ by one.
        p.parentPath = dir.write("parent.dat", timeRows(0, 500));
        // The sequence file has a header row; the lines passed in are name, start and end.
        p.sequencePath = dir.write("seq.dat", "% name start end\r\n" + sequence);
        p.settings.kind = p.config.kind = CurveKind::SingleColumns;
        p.config.single.name = "Ser";
        p.config.single.figureName = "Fig";
        p.config.single.x1 = 1;
        p.config.single.y1 = 2;
        return p;
    }
};

TEST_F(TimeParts, EachIntervalIsItsOwnFileOfTheRowsInside) {
    // Both ends of an interval belong to it, so 100 to 200 gives 101 rows. E lies past the
    // parent's last time and still gets its chart, with an empty series.
    brackwell::TimePartParams p = params("A 100 200\r\nB 300 400\r\nO1 150 350\r\nE 600 700\r\n");
    brackwell::drawTimePart(p, nullptr, feedback);
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"A Fig", "B Fig", "O1 Fig", "E Fig"}));
    // Sums a curve up as "count:first-last" by its x values, or "-" when it has no points.
    auto span = [&](size_t k) {
        const auto& pts = chart(k).series.at(0).points;
        return pts.empty() ? std::string("-")
                           : std::to_string(pts.size()) + ":" + std::to_string(static_cast<int>(pts.front().x)) + "-" +
                                 std::to_string(static_cast<int>(pts.back().x));
    };
    EXPECT_EQ(span(0), "101:100-200");
    EXPECT_EQ(span(1), "101:300-400");
    EXPECT_EQ(span(2), "201:150-350") << "rows of overlapping intervals go to both";
    EXPECT_EQ(span(3), "-");
    EXPECT_EQ(titlesOf(chart(0)), std::vector<std::string>{"Ser"});

    // X0 counts the parent's rows: time 300 is the 301st row.
    charts.made.clear();
    p.settings.kind = p.config.kind = CurveKind::SingleExpressions;
    p.config.single.x = "X0";
    // F2 is the first row of the parent, whose value is 0, and not the first row of the interval.
    // That is why time 300 gives 600 below and not 0.
    p.config.single.y = "X2-F2";
    brackwell::drawTimePart(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 4u);
    const auto& b = chart(1).series.at(0).points;
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front().x, 301);
    EXPECT_EQ(b.front().y, 600);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TimeParts, OneCurveInOneChartColoursTheIntervalsInTurn) {
    std::string sequence;
    // The end is 5 throughout, so I1 runs from 0 to 5 and has six points, while the later ones
    // start after they end and stay empty. They still take a series and a colour.
    for (int k = 0; k < 8; ++k) sequence += "I" + std::to_string(k + 1) + " " + std::to_string(k * 10) + " 5\r\n";
    brackwell::TimePartParams p = params(sequence);
    p.multiFigure = false;
    brackwell::drawTimePart(p, nullptr, feedback);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(chart(0).title, "Fig");
    std::vector<unsigned> colours;
    for (const auto& s : chart(0).series) colours.push_back(s.colour);
    // Six colours are given out in order; the seventh and eighth intervals both get red, so the
    // sequence does not start over.
    EXPECT_EQ(colours, (std::vector<unsigned>{kRed, kBlue, kGreen, kBlack, kOrange, kAzure, kRed, kRed}));
    EXPECT_EQ(titlesOf(chart(0))[1], "I2");
    EXPECT_EQ(chart(0).series[0].points.size(), 6u);
    EXPECT_TRUE(chart(0).series[1].points.empty());

    // A sequence file that cannot be opened is reported as one failure.
    charts.made.clear();
    p.sequencePath = dir.path() + "/none.dat";
    brackwell::drawTimePart(p, nullptr, feedback);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
}

TEST_F(TimeParts, PagesKeepTheirValues) {
    // Serves to write the two files and supply their paths; the struct itself is never drawn, and
    // the operation gets its values from the pages.
    const brackwell::TimePartParams p = params("A 100 102\r\nB 300 301\r\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFile1Edit, p.parentPath);
        d.Type(quesmer_test::kCombo[0], "1");
        d.Choose(quesmer_test::kCombo[2], 3);  // 单XY列
        d.Type(quesmer_test::kFile2Edit, p.sequencePath);
        d.Ok();
    });
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kCombo[0], "Win");
        d.Type(quesmer_test::kCombo[4], "1");
        d.Type(quesmer_test::kCombo[7], "2");
        d.Ok();
    });
    // Without a chart of the caller's the operation makes its own, one per interval.
    Fun_TimePartFig(nullptr);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"A Win", "B Win"}));
    EXPECT_EQ(pointsOf(chart(1).series.at(0)), "300,600 301,602");
    // Nothing typed above says "Ser", so this title comes from what the operation fills in by
    // itself.
    EXPECT_EQ(titlesOf(chart(1)), std::vector<std::string>{"Ser"});
    EXPECT_EQ(ProgramFolder::setting("TimePartFig", "PathY"), p.sequencePath);
    EXPECT_EQ(ProgramFolder::setting("TimePartFig", "Com3"), "4");
    EXPECT_EQ(ProgramFolder::setting("TimePartFig", "Com51"), "Win");
    EXPECT_EQ(ProgramFolder::setting("TimePartFig", "Com58"), "2");
}

// ------------------------------------------------------------ 跨文件作图

class FileGroups : public CurvePlots {
protected:
    void SetUp() override {
        // The files hold the same two rows, so the tests tell them apart by title and by the
        // colour of their group.
        for (const char* name : {"a1", "a2", "a3", "b1", "b2", "c1"})
            dir.write(std::string(name) + ".dat", "% " + std::string(name) + "\r\n1 1\r\n2 4\r\n");
        dir.write("a.lst", "% set\r\na1.dat\r\na2.dat\r\na3.dat\r\n");
        dir.write("b.lst", "% set\r\nb1.dat\r\nb2.dat\r\n");
        // Names itself only: a set of no file at all.
        dir.write("none.lst", "% set\r\nnone.lst\r\n");
    }
    brackwell::FileGroupParams params(const std::string& config) {
        brackwell::FileGroupParams p;
        // Configuration columns are file, x, y and name; the helper sets the column numbers below
        // to match.
        p.configPath = dir.write("groups.cfg", "% file x y name\r\n" + config);
        p.settings.kind = CurveKind::Expressions;
        p.fileColumn = 1;
        p.xColumn = 2;
        p.yColumn = 3;
        p.curveNameColumn = 4;
        return p;
    }
    // One string per chart and one letter per series: "br" is a blue curve followed by a red one.
    // Any colour other than blue or red comes out as g.
    std::vector<std::string> colours() const {
        std::vector<std::string> out;
        for (const auto& c : charts.made) {
            std::string text;
            for (const auto& s : c->series) text += s.colour == kBlue ? "b" : s.colour == kRed ? "r" : "g";
            out.push_back(text);
        }
        return out;
    }
};

TEST_F(FileGroups, KthSectionsOfEveryGroupShareChartK) {
    struct Case {
        bool multi;
        std::string config;
        std::vector<std::string> colours;
    };
    // a.lst has three files and b.lst two, so with several charts the third holds a3 alone: "br",
    // "br", "b". A blank line in the configuration starts new charts and the colours begin again
    // at blue. In the last case none.lst uses up blue without drawing, so the two curves of b.lst
    // are red.
    const Case cases[] = {
        {true, "a.lst X1 X2 G\r\nb.lst X1 X2 G\r\n", {"br", "br", "b"}},
        {false, "a.lst X1 X2 G\r\nb.lst X1 X2 G\r\n", {"bbbrr"}},
        {true, "a.lst X1 X2 G\r\nb.lst X1 X2 G\r\n\r\nc1.dat X1 X2 G\r\n", {"br", "br", "b", "b"}},
        {false, "a.lst X1 X2 G\r\nb.lst X1 X2 G\r\n\r\nc1.dat X1 X2 G\r\n", {"bbbrr", "b"}},
        // A first group without files: the next group makes the chart.
        {false, "a.lst X1 X2 G\r\n\r\nnone.lst X1 X2 G\r\nb.lst X1 X2 G\r\n", {"bbb", "rr"}},
    };
    for (const Case& c : cases) {
        charts.made.clear();
        brackwell::FileGroupParams p = params(c.config);
        p.multiFigure = c.multi;
        brackwell::drawFileGroups(p, feedback);
        EXPECT_EQ(colours(), c.colours) << c.config;
    }
    EXPECT_TRUE(feedback.failures.empty());
    // These are the charts of the last case, which by default are titled after the first file
    // drawn in them.
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(titlesOf(chart(1)), (std::vector<std::string>{"b1", "b2"}));
}

TEST_F(FileGroups, NamesConditionsAndGaps) {
    dir.write("Line1.dat", "% Head\r\n% x y\r\n1 1\r\n2 5\r\n3 5\r\n4 1\r\n5 5\r\n% leg2\r\n9 9\r\n");
    brackwell::FileGroupParams p = params("Line1.dat X1 X2 GPS\r\n");
    p.multiFigure = true;
    // Mode 3 joins the section's name with the configured one, by an underscore for the curve and
    // a space for the chart. The first section goes by its file name here, the second by its
    // comment row.
    p.curveNameMode = 3;
    p.figureNameMode = 3;
    p.figureNameColumn = 4;
    p.gapBlank = true;
    // y runs 1, 5, 5, 1, 5, so rows 1 and 4 are kept. The rejected last row leaves a break at the
    // end as well, "~4,1". The only row of leg2 is rejected, yet its chart is made.
    p.accepts = [](double y) { return y < 3; };
    brackwell::drawFileGroups(p, feedback);
    ASSERT_EQ(charts.made.size(), 2u);
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"Line1 GPS", "leg2 GPS"}));
    EXPECT_EQ(titlesOf(chart(0)), std::vector<std::string>{"Line1_GPS"});
    EXPECT_EQ(pointsOf(chart(0).series[0]), "1,1 ~1,1 4,1 ~4,1");

    // Name mode 1: a first section closed by a comment row takes the header name.
    charts.made.clear();
    p.curveNameMode = p.figureNameMode = 1;
    // A null condition accepts each row again.
    p.accepts = nullptr;
    brackwell::drawFileGroups(p, feedback);
    EXPECT_EQ(chartTitles(), (std::vector<std::string>{"Head", "leg2"}));
    EXPECT_EQ(titlesOf(chart(1)), std::vector<std::string>{"leg2"});
    EXPECT_EQ(titlesOf(chart(0)), std::vector<std::string>{"Head"});
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
