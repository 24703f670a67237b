// The 添加 commands that fit curves to a series and draw files over the
// chart, on chart windows offscreen, their dialogs answered by control id.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/figure_windows.h"
#include "chart/window/colour_maps.h"
#include "chart/window/date_plot.h"
#include "chart/window/file_marks.h"
#include "chart/window/picture_frame.h"
#include "chart/window/regressions.h"
#include "chart/window/track_replay.h"
#include "libs/dialogs/list_driver.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

// Holds what the tests share: a factory for offscreen windows, a scripted user interface that
// records messages and answers dialogs, and a temporary folder. One test may open several windows,
// but they all report to the same ui.
class ChartFits : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    // The windows are closed before the errors are read, so an error recorded while a window
    // closes also fails the test.
    void TearDown() override {
        windows.closeAll();
        EXPECT_TRUE(ui.Errors().empty());
    }
    CFigureDlg& open() { return windows.open(); }
    // Appends the points in the order given and returns the new series' index. On a fresh window
    // that is 0, so a fit's result lands at index 1.
    static int addSeries(CFigureDlg& w, const char* title, const Points& points) {
        const int s = w.AddSeries(figure::kLine);
        w.SetSeriesTitle(s, title);
        for (auto [x, y] : points) w.AddXY(s, x, y);
        return s;
    }
    // Keeps only x and y, dropping labels, colours and end points. The tests compare the result
    // with ==, so coordinates must match to the last bit.
    static Points pointsOf(const chart::Series& s) {
        Points out;
        for (const chart::Point& p : s.points) out.push_back({p.x, p.y});
        return out;
    }

    tess_test::FigureWindows windows;
    plat::testing::ScriptedUi ui;
    tess_test::TempDir dir{"tess_chart_fits"};
};

using Fit = void (*)(CFigureDlg&);

// Remain is the root of the squared residuals' sum over the points left after the coefficients.
// The level line at 1 misses 0, 1 and 2 by 1, 0 and 1, giving sqrt(2 / (3 - 2)) = 1.41421356. The
// parabola has three coefficients: residual sizes 1, 1.5, 1.5 and 1 give sqrt(6.5 / (4 - 3)) =
// 2.54950976.
TEST_F(ChartFits, FitsDrawTheirSeriesAndSayTheirFigures) {
    const std::string warning = chart::kSteepLineText;
    struct Case {
        Fit fit;
        Points points;
        const char* title;          // of the result; "" when nothing is drawn
        // The full list in the order shown: where there is a warning it comes before the figures,
        // and an empty list means the command must stay silent.
        std::vector<std::string> messages;
    };
    // A slope of 2 passes without a warning and one of 600 brings it; the table does not pin the
    // limit between them. In the four-point parabola case the means are 2 at x = 0 and 3.5 at x =
    // 1, hence the slope 1.5 and the constant 2.
    const Case cases[] = {
        {chart::OnLinearRegression, {{0, 1}, {1, 3}, {2, 5}}, "Linear_T",
         {"Y=2.00000000*X+1.00000000\r\nMin=0.00000000\r\nMax=0.00000000\r\nRemain=0.00000000"}},
        // Every x equal: a level line, after the warning.
        {chart::OnLinearRegression, {{1, 0}, {1, 1}, {1, 2}}, "Linear_T",
         {warning, "Y=0.00000000*X+1.00000000\r\nMin=-1.00000000\r\nMax=1.00000000\r\nRemain=1.41421356"}},
        {chart::OnLinearRegression, {{0, 0}, {1, 600}, {2, 1200}}, "Linear_T",
         {warning, "Y=600.00000000*X+0.00000000\r\nMin=0.00000000\r\nMax=0.00000000\r\nRemain=0.00000000"}},
        // Two points leave no degree of freedom: no Remain.
        {chart::OnLinearRegression, {{0, 0}, {1, 2}}, "Linear_T",
         {"Y=2.00000000*X+0.00000000\r\nMin=0.00000000\r\nMax=0.00000000"}},
        // Fewer than three distinct x leave the parabola undetermined: the
        // line through the means of each x, or the mean, and no warning.
        {chart::OnQuadraticRegression, {{0, 1}, {1, 2}, {1, 5}, {0, 3}}, "Second_T",
         {"Y=0.00000000*X^2+1.50000000*X+2.00000000\r\nMin=-1.50000000\r\nMax=1.50000000\r\nRemain=2.54950976"}},
        {chart::OnQuadraticRegression, {{2, 1}, {2, 5}, {2, 3}}, "Second_T",
         {"Y=0.00000000*X^2+0.00000000*X+3.00000000\r\nMin=-2.00000000\r\nMax=2.00000000"}},
        {chart::OnLinearRegression, {}, "", {}},
        {chart::OnQuadraticRegression, {}, "", {}},
        {chart::OnPlanarRegression, {}, "", {}},
    };
    for (const Case& c : cases) {
        CFigureDlg& w = open();
        addSeries(w, "T", c.points);
        // The ui outlives the pass, so messages from the case before must go or they would count
        // in this comparison.
        ui.ClearMessages();
        c.fit(w);
        EXPECT_EQ(ui.MessageTexts(), c.messages) << c.title;
        const chart::ChartModel& m = w.model();
        // An active series without points is passed over in silence: no message, and the window
        // keeps just its source series.
        if (*c.title == 0) {
            EXPECT_EQ(m.series.size(), 1u);
            continue;
        }
        ASSERT_EQ(m.series.size(), 2u);
        EXPECT_EQ(m.series[1].title, c.title);
        // The result has one point for each source point, at the same x and in the source's order,
        // so the last x values must agree.
        ASSERT_EQ(m.series[1].points.size(), c.points.size());
        EXPECT_DOUBLE_EQ(m.series[1].points.back().x, c.points.back().first);
    }
}

TEST_F(ChartFits, TheParabolaMatchesAReferenceFit) {
    // numpy.polyfit([-1, 0, 1, 2], [1, 0, 1, 4], 2) = [1, 0, 0].
    CFigureDlg& w = open();
    addSeries(w, "P", {{-1, 1}, {0, 0}, {1, 1}, {2, 4}});
    chart::OnQuadraticRegression(w);
    const chart::Series& s = w.model().series.at(1);
    // Colours keep red in the low byte, then green, then blue, as rgb() further down packs them.
    // This one is blue 255, green 128, red 0.
    EXPECT_EQ(s.colour, 0xFF8000u);
    for (const chart::Point& p : s.points) EXPECT_NEAR(p.y, p.x * p.x, 1e-12);
    double a, b, c, lo, hi, remain;
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // sscanf returns how many numbers it read, so 6 proves that the Remain line is there. Its
    // white space matches any run of white space, so this check does not pin the line ends.
    ASSERT_EQ(std::sscanf(ui.MessageTexts()[0].c_str(), "Y=%lf*X^2+%lf*X+%lf\r\nMin=%lf\r\nMax=%lf\r\nRemain=%lf", &a, &b, &c, &lo,
                          &hi, &remain),
              6);
    EXPECT_NEAR(a, 1, 1e-8);
    EXPECT_NEAR(b, 0, 1e-8);
    EXPECT_NEAR(c, 0, 1e-8);
    EXPECT_NEAR(remain, 0, 1e-8);

    // Far from zero: y = (x - 45000)² by hand (numpy.polyfit agrees), the
    // curve through every point.
    CFigureDlg& far = open();
    Points square;
    // The points are (45000, 0), (45001, 1), (45002, 4) and so on to (45009, 81). Expanded, the
    // square is x² - 90000x + 2025000000, which gives the coefficients expected below.
    for (int i = 0; i < 10; ++i) square.push_back({45000.0 + i, double(i) * i});
    addSeries(far, "P", square);
    ui.ClearMessages();
    chart::OnQuadraticRegression(far);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // The plus signs in the format are literal, so a negative coefficient has to be printed as
    // "+-90000..." for its number to be read.
    ASSERT_EQ(std::sscanf(ui.MessageTexts()[0].c_str(), "Y=%lf*X^2+%lf*X+%lf\r\nMin=%lf\r\nMax=%lf\r\nRemain=%lf", &a, &b, &c, &lo,
                          &hi, &remain),
              6);
    EXPECT_NEAR(a, 1, 1e-9);
    EXPECT_NEAR(b, -90000, 1e-4);
    // The tolerance grows with the power of 45000 involved: a change of 1e-9 in the first
    // coefficient, held against 45000², moves the constant by about 2.
    EXPECT_NEAR(c, 2.025e9, 2);
    EXPECT_NEAR(lo, 0, 1e-8);
    EXPECT_NEAR(hi, 0, 1e-8);
    EXPECT_NEAR(remain, 0, 1e-8);
    // At x² near 2e9 neighbouring doubles lie about 2.4e-7 apart, so evaluating the expanded
    // polynomial cannot be relied on for 1e-9. A fit worked out around a centre close to the data
    // can keep this precision.
    for (const chart::Point& p : far.model().series.at(1).points) EXPECT_NEAR(p.y, (p.x - 45000) * (p.x - 45000), 1e-9);

    // Three points fit exactly: no Remain.
    CFigureDlg& three = open();
    // These lie on y = x² + 1. Three points less three coefficients leave nothing to divide the
    // squared residuals by.
    addSeries(three, "P", {{0, 1}, {1, 2}, {2, 5}});
    ui.ClearMessages();
    chart::OnQuadraticRegression(three);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // Reading stops where the Remain line would begin, so five numbers are converted and remain
    // keeps its value from the fit before.
    EXPECT_EQ(std::sscanf(ui.MessageTexts()[0].c_str(), "Y=%lf*X^2+%lf*X+%lf\r\nMin=%lf\r\nMax=%lf\r\nRemain=%lf", &a, &b, &c, &lo,
                          &hi, &remain),
              5);
    EXPECT_NEAR(a, 1, 1e-8);
    EXPECT_NEAR(c, 1, 1e-8);
}

// The result is a segment of two points, not one point per source point. Its ends are the
// outermost points along the line whatever their place in the input: (3, 3) is third of four in
// the first case and still becomes an end.
TEST_F(ChartFits, ThePlanarFitSpansItsPointsAlongTheLineAndTakesVerticalLines) {
    struct Case {
        Points points;
        Points segment;
    };
    // The order of the ends matters, since they are compared by index. The second case has one x
    // throughout, where a form y = aX + b has no slope to give; the form aX + bY + k = 0 takes it
    // with b = 0.
    const Case cases[] = {
        {{{0, 0}, {1, 1}, {3, 3}, {2, 2}}, {{3, 3}, {0, 0}}},
        {{{1, 0}, {1, 2}, {1, 1}}, {{1, 2}, {1, 0}}},
    };
    for (const Case& c : cases) {
        CFigureDlg& w = open();
        addSeries(w, "L", c.points);
        ui.ClearMessages();
        chart::OnPlanarRegression(w);
        const chart::Series& s = w.model().series.at(1);
        EXPECT_EQ(s.title, "Planar_L");
        EXPECT_EQ(s.colour, 0x00FF00u);
        ASSERT_EQ(s.points.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(s.points[i].x, c.segment[i].first, 1e-12);
            EXPECT_NEAR(s.points[i].y, c.segment[i].second, 1e-12);
        }
        double a, b, k, lo, hi, remain;
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        ASSERT_EQ(std::sscanf(ui.MessageTexts()[0].c_str(), "%lf*X+%lf*Y+%lf=0\r\nMin=%lf\r\nMax=%lf\r\nRemain=%lf", &a, &b, &k, &lo,
                              &hi, &remain),
                  6);
        // With a normal of length 1, aX + bY + k is the signed distance of a point from the line.
        // The next check puts the first source point at distance 0.
        EXPECT_NEAR(std::hypot(a, b), 1, 1e-8);
        EXPECT_NEAR(a * c.points[0].first + b * c.points[0].second + k, 0, 1e-8);
        // Points exactly on the line leave all three figures at zero; a printed "-0" passes too,
        // because negative zero equals zero.
        EXPECT_EQ(lo + hi + remain, 0);
    }
    // On y = x both normal components are 1/√2 in size.
    CFigureDlg& w = open();
    addSeries(w, "L", {{0, 0}, {2, 2}});
    ui.ClearMessages();
    chart::OnPlanarRegression(w);
    double a, b;
    // Only the two leading numbers are read. The normal may point to either side of the line, so
    // its components are compared by size and not by sign.
    ASSERT_EQ(std::sscanf(ui.MessageTexts().at(0).c_str(), "%lf*X+%lf*Y", &a, &b), 2);
    EXPECT_NEAR(std::fabs(a), std::sqrt(0.5), 1e-8);
    EXPECT_NEAR(std::fabs(b), std::sqrt(0.5), 1e-8);
}

TEST_F(ChartFits, TheFirstActiveSeriesIsFittedAndNoneIsSaid) {
    CFigureDlg& w = open();
    const int first = addSeries(w, "A", {{0, 0}, {1, 1}, {2, 2}});
    addSeries(w, "B", {{0, 1}, {1, 3}, {2, 5}});
    // Switching A off makes the search go on to B. The result is still appended after both, at
    // index 2, and its title names the series that was fitted.
    w.chart()->setSeriesActive(first, false);
    chart::OnLinearRegression(w);
    ASSERT_EQ(w.model().series.size(), 3u);
    EXPECT_EQ(w.model().series[2].title, "Linear_B");
    // B lies on y = 2x + 1, so the fitted points are the source points themselves.
    EXPECT_EQ(pointsOf(w.model().series[2]), (Points{{0, 1}, {1, 3}, {2, 5}}));

    for (Fit fit : {chart::OnLinearRegression, chart::OnQuadraticRegression, chart::OnPlanarRegression}) {
        CFigureDlg& none = open();
        addSeries(none, "A", {{0, 0}, {1, 1}, {2, 2}});
        none.chart()->setSeriesActive(0, false);
        ui.ClearMessages();
        fit(none);
        // No active series brings one message and adds nothing, unlike an active series without
        // points, which is passed over in silence.
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kNoSeriesText});
        EXPECT_EQ(none.model().series.size(), 1u);
    }
}

// One drawn circle as a test expects it. The defaulted comparison is exact in all four fields, so
// the expected radii must be exact doubles.
struct Bubble {
    double x, y, radius;
    std::string label;
    bool operator==(const Bubble&) const = default;
};

// Reads the radius from the series' third value and the label by the same index as the point, so a
// shift between these lists would show up in the comparison.
std::vector<Bubble> bubblesOf(const chart::Series& s) {
    std::vector<Bubble> out;
    for (int64_t i = 0; i < s.count(); ++i) out.push_back({s.points[i].x, s.points[i].y, s.thirdValue(i), s.label(i)});
    return out;
}

// One file is drawn as a frame, as points and as a line. The first line gives the column names.
// The later "% note" row counts as a point only for the frame, so the frame has four points and
// the other two have three.
TEST_F(ChartFits, MarksTakeTheirRowsAndFramesCloseWithAnArrow) {
    const std::string path = dir.write("marks.dat", "% x y name\r\n0 0 A12\r\n1 0 B\r\n% note\r\n1 1 C\r\n");
    const chart::PenwoldBinding penwold = chart::bindPenwold();
    // Collects failure texts across all the draws below, so the list is checked empty before the
    // missing file is tried and must then hold exactly one entry.
    tess::RecordingFeedback feedback;
    chart::MarkSettings p;
    p.path = path;

    CFigureDlg& frame = open();
    ASSERT_TRUE(chart::drawMarks(chart::MarkKind::Frame, p, frame, penwold, feedback));
    const chart::ChartModel& f = frame.model();
    ASSERT_EQ(f.series.size(), 2u);
    EXPECT_EQ(f.series[0].title, "CutLine");
    EXPECT_EQ(f.series[0].colour, 0xFF0080u);
    // The comment row is a point of the frame, its fields read as 0.
    EXPECT_EQ(pointsOf(f.series[0]), (Points{{0, 0}, {1, 0}, {0, 0}, {1, 1}}));
    EXPECT_EQ(f.series[1].title, "MoveLine");
    EXPECT_EQ(f.series[1].seriesClass, figure::kArrow);
    ASSERT_EQ(f.series[1].count(), 1);
    // The arrow closes the outline: it starts at the last row, (1, 1), and its end is the first
    // row, (0, 0).
    EXPECT_EQ(pointsOf(f.series[1]), (Points{{1, 1}}));
    EXPECT_EQ(f.series[1].end(0).x, 0);
    EXPECT_EQ(f.series[1].end(0).y, 0);

    CFigureDlg& points = open();
    ASSERT_TRUE(chart::drawMarks(chart::MarkKind::Points, p, points, penwold, feedback));
    const chart::Series& mark = points.model().series.at(0);
    EXPECT_EQ(mark.title, "Mark");
    EXPECT_EQ(pointsOf(mark), (Points{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(mark.label(0), "A12");
    // The note row takes no index here, so C, the fourth row after the column names, is point 2.
    EXPECT_EQ(mark.label(2), "C");
    EXPECT_EQ(mark.pointColour(1), chart::kRed);
    EXPECT_TRUE(mark.style.showLabels);

    CFigureDlg& line = open();
    ASSERT_TRUE(chart::drawMarks(chart::MarkKind::Line, p, line, penwold, feedback));
    EXPECT_EQ(line.model().series.at(0).title, "Line");
    // With red in the low byte this value is pure blue, not red.
    EXPECT_EQ(line.model().series.at(0).colour, 0xFF0000u);
    EXPECT_EQ(pointsOf(line.model().series.at(0)), (Points{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(feedback.failures.empty());

    p.path = dir.path() + "/missing.dat";
    CFigureDlg& none = open();
    // A file that cannot be opened returns false with one failure text, before a series is added
    // to the window.
    EXPECT_FALSE(chart::drawMarks(chart::MarkKind::Line, p, none, penwold, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    EXPECT_TRUE(none.model().series.empty());
}

TEST_F(ChartFits, PositionPointsAreRedOverAChartThatAlreadyHasSeries) {
    // Marked over a track, which took the first colour of the palette: the
    // marks' series has another one, and every mark is still red.
    const std::string path = dir.write("marks.dat", "% x y name\r\n2 2 A\r\n8 6 B\r\n");
    const chart::PenwoldBinding penwold = chart::bindPenwold();
    tess::RecordingFeedback feedback;
    chart::MarkSettings p;
    p.path = path;
    CFigureDlg& w = open();
    // The track is added first so that the marks' series is not the first of the chart. It also
    // runs through (2, 2), where the red pixel below shows that the mark lies over the line.
    addSeries(w, "Track", {{0, 0}, {10, 10}});
    ASSERT_TRUE(chart::drawMarks(chart::MarkKind::Points, p, w, penwold, feedback));
    chart::ChartWidget& c = *w.chart();
    ASSERT_EQ(c.seriesTitle(1), "Mark");
    // If the series' own colour were red, the pixels could not tell whether the colour came from
    // the points or from the series.
    EXPECT_NE(c.seriesColour(1), chart::kRed);
    // Set ranges keep both marks inside the plot. The image is rendered before the pixel positions
    // are asked for, so both come from the same layout.
    c.setAxisRange(chart::AxisId::Bottom, 0, 10);
    c.setAxisRange(chart::AxisId::Left, 0, 10);
    const QImage image = c.renderImage();
    for (auto [x, y] : Points{{2, 2}, {8, 6}}) {
        const QColor drawn = image.pixelColor(c.valueToPixel(chart::AxisId::Bottom, x), c.valueToPixel(chart::AxisId::Left, y));
        EXPECT_EQ(drawn, QColor(255, 0, 0)) << x << " " << y;
    }
}

// The radius is the value's size over the largest size, times 6 at these ranges. The largest is 4,
// from -4, so 2 gives 3, 1 gives 1.5 and -4 gives 6. The note row's 9 must stay out, or it would
// shrink them all.
TEST_F(ChartFits, CrossMarksAreSizedByTheLargestValueOverTheShownRange) {
    const chart::PenwoldBinding penwold = chart::bindPenwold();
    tess::RecordingFeedback feedback;
    chart::MarkSettings p;
    p.path = dir.write("cross.dat", "% x y v\r\n10 20 2\r\n% 0 0 9\r\n30 40 -4\r\n50 60 1\r\n");
    CFigureDlg& w = open();
    // One hundredth of the ranges: sx = 1, sy = 2.
    w.chart()->setAxisRange(chart::AxisId::Bottom, 0, 100);
    w.chart()->setAxisRange(chart::AxisId::Left, 0, 200);
    ASSERT_TRUE(chart::drawMarks(chart::MarkKind::Cross, p, w, penwold, feedback));
    const chart::ChartModel& m = w.model();
    ASSERT_EQ(m.series.size(), 3u);
    EXPECT_EQ(m.series[0].title, "Cross+");
    EXPECT_EQ(bubblesOf(m.series[0]), (std::vector<Bubble>{{10, 20, 3, ""}, {50, 60, 1.5, ""}}));
    EXPECT_EQ(m.series[1].title, "Cross-");
    EXPECT_EQ(bubblesOf(m.series[1]), (std::vector<Bubble>{{30, 40, 6, ""}}));
    // All green; negative values look hollow, positive ones and the scale
    // are filled.
    for (const chart::Series& s : m.series) EXPECT_EQ(s.colour, 0x00FF00u) << s.title;
    EXPECT_FALSE(m.series[0].style.markerHollow);
    EXPECT_TRUE(m.series[1].style.markerHollow);
    EXPECT_EQ(m.series[1].style.markerOutlineWidth, 2);
    EXPECT_FALSE(m.series[2].style.markerHollow);
    EXPECT_EQ(m.series[2].title, "Scale");
    // The scale's labels run the same rule backwards: radius 1 stands for 4 × 1 / 6 = 0.67, shown
    // as 0.7, and radius 6 for the full 4.0.
    EXPECT_EQ(bubblesOf(m.series[2]), (std::vector<Bubble>{
                                          {75, 16, 1, "0.7"}, {80, 16, 2, "1.3"}, {85, 16, 3, "2.0"}, {90, 16, 4, "2.7"}, {95, 16, 6, "4.0"}}));
    EXPECT_EQ(m.series[2].pointColour(0), 0x00FF00u);

    // Nothing to size by: no series at all rather than bubbles of no finite size.
    for (const char* text : {"% x y v\r\n1 1 0\r\n2 2 0\r\n", "% x y v\r\n% only a note\r\n"}) {
        CFigureDlg& empty = open();
        p.path = dir.write("flat.dat", text);
        EXPECT_TRUE(chart::drawMarks(chart::MarkKind::Cross, p, empty, penwold, feedback));
        EXPECT_TRUE(empty.model().series.empty()) << text;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ChartFits, MarkCommandsAskTheirColumnsAndStopOnCancel) {
    const std::string path = dir.write("names.dat", "% name x y\r\nP1 5 6\r\n");
    CFigureDlg& w = open();
    // The answer is registered before the command runs, since the command opens the dialog and
    // reads its settings from it. The hidden first combo shows that this command does not offer
    // that choice.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_FALSE(d.Visible(quesmer_test::kCombo[0]));
        d.Type(quesmer_test::kFileEdit, path);
        // Combos 1, 4 and 7 take the columns for x, y and label. With 2, 3 and 1 the row "P1 5 6"
        // becomes the point (5, 6) labelled P1, so the columns need not stand in file order.
        d.Type(quesmer_test::kCombo[1], "2");
        d.Type(quesmer_test::kCombo[4], "3");
        d.Type(quesmer_test::kCombo[7], "1");
        d.Ok();
    });
    chart::OnPositionPoints(w);
    ASSERT_EQ(w.model().series.size(), 1u);
    EXPECT_EQ(pointsOf(w.model().series[0]), (Points{{5, 6}}));
    EXPECT_EQ(w.model().series[0].label(0), "P1");

    // Cancelling leaves the one series already there and says nothing.
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    chart::OnCrossMarks(w);
    EXPECT_EQ(w.model().series.size(), 1u);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// Day 25569 is 1970-01-01, 36526 is 2000-01-01 and 41035 is 2012-05-06. A time is a fraction of a
// day: 12:30:15 is 45015 / 86400 = 0.521006944.
TEST_F(ChartFits, DatesOfEveryKindBecomeDayNumbersAndRowsWithoutADateAreLeftOut) {
    // Day numbers by Python: (datetime(...) - datetime(1899, 12, 30)) / timedelta(days=1).
    struct Case {
        int kind;
        double zone;
        const char* rows;  // after the column-name line "% a b c d e f g"
        std::vector<double> days;
    };
    // The zone is added for kind 1, where second 0 at zone 8 reads 08:00, and taken off for kinds
    // 2 and 3: zone 8 moves 36526 back to 36525 + 16/24, and zone -1.5 moves the time on by 1.5
    // hours. Kind 2 does not read the date column, here "x", but counts one second per row. Month
    // 0 or 13, 30 February and a date without a day drop the row; a date without a time is
    // midnight.
    const Case cases[] = {
        {1, 8, "0 3.5\r\n", {25569 + 8.0 / 24}},
        {2, 0, "x 3.5\r\nx 3.5\r\nx 3.5\r\n", {36526, 36526 + 1 / 86400.0, 36526 + 2 / 86400.0}},
        {2, 8, "x 3.5\r\n", {36525 + 16.0 / 24}},
        {3, 0, "2012.05.06;12:30:15 3.5\r\n2012.00.06 3.5\r\n2012.05.06 3.5\r\n2012.05 3.5\r\n", {41035.521006944, 41035}},
        {3, -1.5, "2012.05.06;12:30:15 3.5\r\n", {41035.521006944 + 1.5 / 24}},
        {4, 0, "2012.05.06 3.5 12:30:15\r\n2012.02.30 3.5 12:30:15\r\n", {41035.521006944}},
        {5, 0, "2012 3.5 5 6 12 30 15\r\n2012 3.5 13 6 12 30 15\r\n", {41035.521006944}},
    };
    const chart::PenwoldBinding penwold = chart::bindPenwold();
    for (const Case& c : cases) {
        // Columns count from 1. The settings are filled for every kind at once: kind 4 joins
        // columns 1 and 3, and kind 5 takes year to second from the list of six, stepping over the
        // value in column 2.
        chart::DatePlotSettings p;
        p.kind = c.kind;
        p.zoneHours = c.zone;
        p.value = 2;
        p.lutc = 1;
        p.dateColumn = 1;
        p.timeColumn = 3;
        p.columns = {1, 3, 4, 5, 6, 7};
        ReaderHolder<IDataReader> reader(penwold.create());
        // plotDates is handed a reader that is already open. Each pass writes the same file name
        // again, so the reader is created inside the loop and does not outlive its pass.
        ASSERT_TRUE(reader->Open(dir.write("dates.dat", std::string("% a b c d e f g\r\n") + c.rows).c_str()));
        CFigureDlg& w = open();
        const int s = chart::plotDates(p, w, *reader.get());
        const chart::Series& series = w.model().series.at(s);
        EXPECT_EQ(series.title, "Date_Val");
        EXPECT_TRUE(series.style.xDateTime);
        // The count is checked before the values, so a row wrongly kept or dropped stops here and
        // the loop cannot index past the end.
        ASSERT_EQ(series.points.size(), c.days.size()) << c.kind << " " << c.rows;
        for (size_t i = 0; i < c.days.size(); ++i) {
            // One part in 1e9 of a day is about 86 microseconds, far below the one-second steps of
            // kind 2.
            EXPECT_NEAR(series.points[i].x, c.days[i], 1e-9) << c.kind << " " << c.rows;
            EXPECT_EQ(series.points[i].y, 3.5);
        }
    }
    EXPECT_EQ(chart::formatDateTime(25569 + 8.0 / 24, "yyyy-MM-dd HH:mm:ss"), "1970-01-01 08:00:00");
}

TEST_F(ChartFits, TheDatePlotAsksItsColumnsForTheKindChosen) {
    const std::string path = dir.write("six.dat", "% y mo d h mi s v\r\n2012 5 6 12 30 15 3.5\r\n");
    // The inner lambda copies what it uses, because it runs only when the dialog opens, after this
    // helper has returned and its parameter is gone. Item 4, counted from 0, is the choice that
    // needs six date columns; the value is in column 7.
    auto firstPage = [&](int kindItem) {
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, path);
            d.Choose(quesmer_test::kCombo[0], kindItem);
            d.Type(quesmer_test::kCombo[4], "7");
            d.Ok();
        });
    };
    // Double-clicking a row of the list picks that column. The picks go from year to second, in
    // the order of the file's columns.
    auto pickColumns = [&](std::vector<int> rows) {
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            for (int r : rows) quesmer_test::doubleClick(d, 18045, r, 0);
            d.Ok();
        });
    };
    CFigureDlg& w = open();
    // The command opens two dialogs in turn, so their answers are registered in that order. Five
    // picks leave the seconds unchosen, and the plot is refused before any series is made.
    firstPage(4);
    pickColumns({0, 1, 2, 3, 4});
    chart::OnDatePlot(w);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Date Select Error!"});
    EXPECT_TRUE(w.model().series.empty());

    // Both pages are answered again, as each run of the command starts from its first dialog. With
    // all six columns the row becomes 2012-05-06 12:30:15.
    firstPage(4);
    pickColumns({0, 1, 2, 3, 4, 5});
    chart::OnDatePlot(w);
    ASSERT_EQ(w.model().series.size(), 1u);
    ASSERT_EQ(w.model().series[0].points.size(), 1u);
    EXPECT_NEAR(w.model().series[0].points[0].x, 41035.521006944, 1e-9);
    EXPECT_EQ(w.model().series[0].points[0].y, 3.5);
}

// Packs red into the lowest byte. Parts are not masked, so each must lie in 0..255 or it would
// spill into its neighbour.
constexpr chart::Colour rgb(int r, int g, int b) { return static_cast<chart::Colour>(r | g << 8 | b << 16); }

TEST(ColourRules, LayersSplitAtTheThresholdAndTheGradientAtTheMiddle) {
    struct Case {
        double v;
        chart::Colour layered, gradient;  // t = 0 on -10..10
    };
    // Below the threshold the layered rule goes from blue towards white; from the threshold up it
    // goes from yellow to red. The gradient goes from blue through yellow at the middle to red.
    // Halfway is 127.5, cut down to 127: at -5 that gives (127, 127, 255) layered but (127, 127,
    // 127) in the gradient.
    const Case cases[] = {
        {-10, rgb(0, 0, 255), rgb(0, 0, 255)},       {-5, rgb(127, 127, 255), rgb(127, 127, 127)},
        {0, rgb(255, 255, 0), rgb(255, 255, 0)},     {5, rgb(255, 127, 0), rgb(255, 127, 0)},
        {10, rgb(255, 0, 0), rgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::layeredColour(c.v, 0, -10, 10), c.layered) << c.v;
        EXPECT_EQ(chart::gradientColour(c.v, -10, 10), c.gradient) << c.v;
    }
    // The middle follows the range and not zero: on 0..10 it is 5, so 2.5 is halfway from blue to
    // yellow.
    EXPECT_EQ(chart::gradientColour(2.5, 0, 10), rgb(127, 127, 127));
    // One value throughout: no range, every point yellow.
    EXPECT_EQ(chart::layeredColour(3, 3, 3, 3), rgb(255, 255, 0));
    EXPECT_EQ(chart::gradientColour(3, 3, 3), rgb(255, 255, 0));
    // The limit belongs to the larger style: 100000 still gets rectangles, and one more turns to
    // small dots.
    EXPECT_EQ(chart::colourMarkStyle(100000), chart::Marker::Rectangle);
    EXPECT_EQ(chart::colourMarkStyle(100001), chart::Marker::SmallDot);
}

TEST_F(ChartFits, ColourMapsDrawCellsInTheirLayerOrMarks) {
    const chart::PenwoldBinding penwold = chart::bindPenwold();
    tess::RecordingFeedback feedback;
    chart::ColourMapSettings p;
    p.path = dir.write("field.dat", "% x y v\r\n120 30 -10\r\n121 30 0\r\n122 30 10\r\n");
    // Half a cell is 0.0083335, so the cell around 120 reaches from 119.9916665 to 120.0083335.
    p.halfWidth = p.halfHeight = 0.5 * 0.016667;

    CFigureDlg& layered = open();
    ASSERT_TRUE(chart::drawColourMap(p, layered, penwold, feedback));
    const chart::ChartModel& m = layered.model();
    EXPECT_EQ(m.titleLines, std::vector<std::string>{"平面图(Lon-Lat)"});
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[0].title, "等高图High");
    EXPECT_EQ(m.series[1].title, "等高图Low");
    EXPECT_FALSE(m.series[0].style.outlineVisible);
    // A value equal to the threshold, here 0, belongs to the high layer. The colours keep the row
    // order: yellow for 0, then red for 10.
    EXPECT_EQ(m.series[0].shapeColours, (std::vector<chart::Colour>{rgb(255, 255, 0), rgb(255, 0, 0)}));
    EXPECT_EQ(m.series[1].shapeColours, std::vector<chart::Colour>{rgb(0, 0, 255)});
    // Each cell is a polygon of four corners, starting at the lower left and going anticlockwise.
    EXPECT_EQ(pointsOf(m.series[1]), (Points{{119.9916665, 29.9916665}, {120.0083335, 29.9916665}, {120.0083335, 30.0083335},
                                             {119.9916665, 30.0083335}}));

    // A threshold above every value leaves the high layer empty.
    p.threshold = 11;
    CFigureDlg& high = open();
    chart::drawColourMap(p, high, penwold, feedback);
    // Both layers are still created, so the series indexes stay the same even when one of them has
    // no cells.
    EXPECT_EQ(high.model().series.at(0).shapeCount(), 0);
    EXPECT_EQ(high.model().series.at(1).shapeCount(), 3);

    // The threshold is still 11 but plays no part in the gradient: 0 is yellow because it is the
    // middle of -10..10.
    p.layered = false;
    p.marks = true;
    CFigureDlg& marks = open();
    chart::drawColourMap(p, marks, penwold, feedback);
    ASSERT_EQ(marks.model().series.size(), 1u);
    const chart::Series& s = marks.model().series[0];
    EXPECT_EQ(s.title, "渐变图");
    EXPECT_EQ(s.seriesClass, figure::kPoint);
    EXPECT_EQ(s.style.markerStyle, chart::Marker::Rectangle);
    EXPECT_EQ(s.colours, (std::vector<chart::Colour>{rgb(0, 0, 255), rgb(255, 255, 0), rgb(255, 0, 0)}));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ChartFits, TheCellFactorIsReadFromItsListItem) {
    const std::string path = dir.write("one.dat", "% x y v\r\n120 30 1\r\n");
    CFigureDlg& w = open();
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, path);
        // Combos 3, 4 and 5 receive 1, 2 and 3, the columns of x, y and value. The combo set next
        // holds the cell factor, chosen by item and not typed.
        for (int row : {4, 5, 6}) d.Type(quesmer_test::kCombo[row - 1], std::to_string(row - 3));
        d.Choose(quesmer_test::kCombo[8], 1);
        d.Ok();
    });
    chart::OnGradientMap(w);
    ASSERT_EQ(w.model().series.size(), 1u);
    const chart::Series& s = w.model().series[0];
    ASSERT_EQ(s.count(), 4);
    // Points 0 and 1 are the lower corners, so half a cell on either side of 120 shows which
    // factor the item gave.
    EXPECT_DOUBLE_EQ(s.points[0].x, 120 - 0.5 * 0.016667);
    EXPECT_DOUBLE_EQ(s.points[1].x, 120 + 0.5 * 0.016667);
}

TEST_F(ChartFits, APictureFrameStretchesThePictureOverItsRectangle) {
    // One flat colour, so any pixel inside the stretched picture must have it wherever it is
    // sampled.
    QImage green(8, 8, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    const std::string png = dir.path() + "/map.png";
    ASSERT_TRUE(green.save(QString::fromStdString(png)));
    const std::string notPicture = dir.write("map.txt", "not a picture");
    tess::RecordingFeedback feedback;

    CFigureDlg& w = open();
    ASSERT_TRUE(chart::addPictureFrame({png, 100, 130, 20, 45}, w, feedback));
    chart::ChartWidget& c = *w.chart();
    const chart::Series& frame = w.model().series.at(0);
    EXPECT_EQ(frame.title, "Frame");
    EXPECT_FALSE(frame.style.lineVisible);
    // The settings read left, right, bottom, top, and the series holds the lower left and upper
    // right corners. Its line is hidden; the two points make the automatic axes cover the
    // picture's rectangle.
    EXPECT_EQ(pointsOf(frame), (Points{{100, 20}, {130, 45}}));
    ASSERT_EQ(c.toolCount(), 1);
    EXPECT_EQ(c.tool(0).kind, chart::ToolKind::Picture);
    EXPECT_EQ(c.tool(0).series, 0);
    EXPECT_TRUE(c.tool(0).active);

    // Rendering comes before the axis limits and pixel positions are read, since both depend on
    // the laid-out chart.
    const QImage image = c.renderImage();
    EXPECT_LE(c.axisMinimum(chart::AxisId::Bottom), 100);
    EXPECT_GE(c.axisMaximum(chart::AxisId::Bottom), 130);
    EXPECT_LE(c.axisMinimum(chart::AxisId::Left), 20);
    EXPECT_GE(c.axisMaximum(chart::AxisId::Left), 45);
    // The centre and points one unit inside three corners. An 8 by 8 picture drawn at its own size
    // would not reach all of them.
    for (auto [x, y] : Points{{115, 32.5}, {101, 21}, {129, 44}, {101, 44}}) {
        const QColor at = image.pixelColor(c.valueToPixel(chart::AxisId::Bottom, x), c.valueToPixel(chart::AxisId::Left, y));
        EXPECT_EQ(at.green(), 200) << x << " " << y;
        EXPECT_EQ(at.red(), 0) << x << " " << y;
    }

    // A second frame is a second tool; a file that is no picture is said
    // and its frame stays.
    EXPECT_FALSE(chart::addPictureFrame({notPicture, 0, 1, 0, 1}, w, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    EXPECT_EQ(w.model().series.size(), 2u);
    EXPECT_EQ(c.toolCount(), 2);
}

TEST_F(ChartFits, PictureFrameRowsLeftEmptyReadZero) {
    CFigureDlg& w = open();
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, dir.path() + "/none.png");
        // Only the right edge is typed. The other three rows are empty and read as 0, which gives
        // corners (0, 0) and (5, 0), a frame without height.
        d.Type(quesmer_test::kCombo[1], "5");
        d.Ok();
    });
    chart::OnPictureFrame(w);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    EXPECT_EQ(pointsOf(w.model().series.at(0)), (Points{{0, 0}, {5, 0}}));
}

}  // namespace
