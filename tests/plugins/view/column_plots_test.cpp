// The plots of one column drawn into the stand-in's recording charts: the
// series each adds, its points, the runs of equal texts, and the time axis
// the dialog sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"

namespace {

using namespace view_test;
using lumaret::ColumnCommandFn;
using lumaret::ColumnProcedureFn;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;

// COLORREF values run blue, green, red from the high byte down, so 0xFF is red.
constexpr plat::COLORREF kBlue = 0xFF0000, kRed = 0xFF, kGreen = 0xFF00, kBlack = 0;

// Calls a plot by its export name. The name alone decides the function type: the two listed here
// return a result, which is checked, and the others return nothing, so their callers must judge
// them by the chart and messages.
void plot(const char* name, const std::string& path, int column) {
    if (std::string(name) == "Fun_SimplePlot" || std::string(name) == "Fun_DiffPlot")
        EXPECT_TRUE(lumaretExport<ColumnCommandFn>(name)(path.c_str(), column)) << name;
    else
        lumaretExport<ColumnProcedureFn>(name)(path.c_str(), column);
}

TEST(ColumnPlots, EachDrawsItsSeriesIntoANewChartWindow) {
    struct Series {
        int seriesClass;
        const char* title;
        plat::COLORREF colour;
        // Written as plainPoints gives them: x,y pairs with a space between, and "" for a series
        // without points.
        const char* points;
    };
    struct Case {
        const char* plot;
        const char* rows;
        const char* chartTitle;  // "" when the plot sets none
        std::vector<Series> series;
        std::vector<std::string> messages;
    };
    // The second column has four runs as text: 1 twice, 2 once, 2.0 twice, 1 once. Fun_StepPlot
    // draws each as value and length: 1,2 2,1 2,2 1,1.
    const char* rows = "1 1\n2 1\n3 2\n4 2.0\n5 2.0\n6 1\n";
    // The values 1 1 2 2 2 1 have the differences 0 1 0 0 -1, one fewer than the rows.
    // Fun_DiffPlot sets each against the earlier row's value, Fun_CntDiffPlot against its number
    // from 1. Fun_CntStepPlot places a run at its first row: the three 2s from row 3 give 3,3 for
    // the length and 3,2 for the value.
    const Case cases[] = {
        {"Fun_SimplePlot", rows, "", {{0, "第2列曲线(N-V)", kBlue, "1,1 2,1 3,2 4,2 5,2 6,1"}}, {}},
        {"Fun_DiffPlot", rows, "", {{37, "第2列差分(V-D)", kRed, "1,0 1,1 2,0 2,0 2,-1"}}, {}},
        {"Fun_CntDiffPlot", rows, "", {{37, "第2列差分(N-D)", kRed, "1,0 2,1 3,0 4,0 5,-1"}}, {}},
        // Runs of equal texts: "2" and "2.0" are different runs.
        {"Fun_StepPlot", rows, "第2列阶梯(V-Num)",
         {{0, "阶梯_连线", kBlue, "1,2 2,1 2,2 1,1"}, {4, "阶梯_点线", kRed, "1,2 2,1 2,2 1,1"}}, {"共计4组"}},
        {"Fun_CntStepPlot", "1 1\n2 1\n3 2\n4 2\n5 2\n6 1\n", "第2列阶梯(Cnt-Num(Val)",
         {{0, "阶梯_连线", kBlue, "1,2 3,3 6,1"},
          {4, "阶梯_点线", kRed, "1,2 3,3 6,1"},
          {0, "阶梯_值连线", kBlack, "1,1 3,2 6,1"},
          {4, "阶梯_值点线", kGreen, "1,1 3,2 6,1"}},
         {"共计3组"}},
        // One row: no difference, one run.
        {"Fun_DiffPlot", "1 7\n", "", {{37, "第2列差分(V-D)", kRed, ""}}, {}},
        {"Fun_StepPlot", "1 7\n", "第2列阶梯(V-Num)",
         {{0, "阶梯_连线", kBlue, "7,1"}, {4, "阶梯_点线", kRed, "7,1"}}, {"共计1组"}},
        {"Fun_StepPlot", "", "第2列阶梯(V-Num)", {{0, "阶梯_连线", kBlue, ""}, {4, "阶梯_点线", kRed, ""}},
         {"共计0组"}},
    };
    tess_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plot) + " on " + c.rows);
        ScriptedUi ui;
        // The charts and the scripted UI are new for each case, so neither series nor messages
        // carry over.
        StandinCharts charts;
        plot(c.plot, dataFile(dir, "column.dat", c.rows), 2);
        ASSERT_EQ(charts.made.size(), 1u);
        const RecordingFigure& chart = *charts.made[0];
        EXPECT_TRUE(chart.created);
        EXPECT_EQ(chart.callsOf("Create"), std::vector<std::string>{"Create(null, 1)"});
        // A chart that was never given a title counts as "", which is how the cases write it.
        EXPECT_EQ(chart.titleSet ? chart.title : "", c.chartTitle);
        // Ends the test before the loop could index past the recorded series.
        ASSERT_EQ(chart.series.size(), c.series.size());
        for (size_t s = 0; s < c.series.size(); ++s) {
            EXPECT_EQ(chart.series[s].seriesClass, c.series[s].seriesClass) << s;
            EXPECT_EQ(chart.series[s].title, c.series[s].title) << s;
            EXPECT_EQ(chart.series[s].colour, c.series[s].colour) << s;
            EXPECT_EQ(plainPoints(chart.series[s]), c.series[s].points) << s;
        }
        // The step plots report their number of runs, even 0 for an empty file; the other plots
        // must stay silent.
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
}

// A column the rows do not have is no failure: the chart is still made, with one point of value 0
// for each row.
TEST(ColumnPlots, ColumnBeyondTheRowPlotsZeros) {
    tess_test::TempDir dir;
    StandinCharts charts;
    plot("Fun_SimplePlot", dataFile(dir, "column.dat", "1 5\n2 6\n"), 9);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(plainPoints(charts.made[0]->series[0]), "1,0 2,0");
}

TEST(ColumnPlots, FailuresOpenNoChart) {
    ScriptedUi ui;
    StandinCharts charts;
    // Called directly, since plot() expects success from this export.
    EXPECT_FALSE(lumaretExport<ColumnCommandFn>("Fun_SimplePlot")("/nonexistent/none.dat", 1));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"打开文件失败!"});
    EXPECT_TRUE(charts.made.empty());
}

TEST(TimePlot, TheDialogSetsTheStepTheUnitAndTheTitle) {
    struct Case {
        std::function<void(DialogDriver&)> answer;
        double step;
        const char* title;
    };
    // Step sizes are in the chosen unit. Frequency 2 is a row every half second, and 0.5 / 60 is
    // 1/120 of a minute. An interval of 3600000 ms is one hour, 1/24 of a day.
    const Case cases[] = {
        // The defaults: 100 ms in seconds; the first point is one step in.
        {[](DialogDriver&) {}, 0.1, "曲线(sec-)"},
        {[](DialogDriver& d) {
             // The radio comes before the number, because the number's box is locked until its
             // radio is chosen.
             d.Check(1026, true);
             d.Type(1032, "2");
             d.Check(1028, true);
             d.Type(1034, "重力");
             d.Type(1033, "mGal");
         },
         1.0 / 120, "重力(min-mGal)"},
        {[](DialogDriver& d) {
             d.Check(1025, true);
             d.Type(1031, "3600000");
             d.Check(1030, true);
         },
         1.0 / 24, "曲线(day-)"},
    };
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "column.dat", "1 5\n2 6\n3 7\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedUi ui;
        StandinCharts charts;
        // frequency starts as true, the opposite of what is expected, so the check below also
        // fails if the dialog never opened.
        bool interval = false, frequency = true;
        ui.OnDialog([&](DialogDriver& d) {
            // Both states are read before the case's answer, which may choose a radio and unlock a
            // box.
            interval = d.Enabled(1031);
            frequency = d.Enabled(1032);
            if (c.answer) c.answer(d);
            d.Ok();
        });
        EXPECT_TRUE(lumaretExport<ColumnCommandFn>("Fun_TimePlot")(path.c_str(), 2));
        EXPECT_FALSE(interval);  // both numbers wait for their radio
        EXPECT_FALSE(frequency);
        ASSERT_EQ(charts.made.size(), 1u);
        const RecordingFigure::Series& s = charts.made[0]->series.at(0);
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.colour, kBlue);
        ASSERT_EQ(s.points.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // The first row lies at one step, not at zero: with the defaults the three rows are at
            // 0.1, 0.2 and 0.3.
            EXPECT_DOUBLE_EQ(s.points[k].x, (k + 1) * c.step);
            EXPECT_EQ(s.points[k].y, 5 + k);
        }
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// Presses OK twice on choices that give no usable step, then cancels, all within one opening of
// the dialog.
TEST(TimePlot, ChoicesWithoutAStepAreRefusedAndCancelDrawsNothing) {
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "column.dat", "1 5\n");
    ScriptedUi ui;
    StandinCharts charts;
    bool stillOpen = false;
    ui.OnDialog([&](DialogDriver& d) {
        d.Check(1026, true);
        // Choosing the frequency radio unlocks its own number and leaves the interval's box
        // locked.
        EXPECT_TRUE(d.Enabled(1032));
        EXPECT_FALSE(d.Enabled(1031));
        d.Type(1032, "0");  // an infinite step
        d.Ok();
        d.Check(1027, false);  // no unit at all
        // A valid frequency is put back so that the missing unit is the one thing left to refuse.
        d.Type(1032, "1");
        d.Ok();
        // Read before Cancel, which ends the dialog itself; here it shows that neither refused OK
        // closed it.
        stillOpen = !d.dialog().HasEnded();
        d.Cancel();
    });
    EXPECT_FALSE(lumaretExport<ColumnCommandFn>("Fun_TimePlot")(path.c_str(), 2));
    EXPECT_TRUE(stillOpen);
    // One message for each refused OK, in order: the zero frequency, then the missing unit.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"录数时间错误!", "X坐标错误!"}));
    EXPECT_TRUE(charts.made.empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
