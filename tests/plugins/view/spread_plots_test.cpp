// The spread, distribution and spectrum plots of one column as a caller runs
// them: the parameter asked through Quesmer's dialog, the chart window each
// opens, its series and points, and what each failure leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"

namespace {

using namespace view_test;
using lumaret::ColumnProcedureFn;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;

constexpr plat::COLORREF kBlue = 0xFF0000, kRed = 0xFF, kGreen = 0xFF00;
constexpr int kSecondRow = 18016;  // the parameter row every one of them asks in

// The export run on column 2 with the parameter answered (none when empty).
void run(ScriptedUi& ui, const char* name, const std::string& path, const std::string& parameter) {
    if (!parameter.empty())
        ui.OnDialog([parameter](DialogDriver& d) {
            d.Type(kSecondRow, parameter);
            d.Ok();
        });
    lumaretExport<ColumnProcedureFn>(name)(path.c_str(), 2);
}

struct Series {
    const char* title;
    plat::COLORREF colour;
    const char* points;
};

TEST(SpreadPlots, EachOpensOneChartWithItsSeries) {
    struct Case {
        const char* plot;
        const char* parameter;
        const char* rows;
        const char* chartTitle;  // "" when the plot sets none
        std::vector<Series> series;
    };
    const Case cases[] = {
        {"Fun_SmoothStdPlot", "", "1 1\n2 2\n3 3\n4 4\n5 5\n6 6\n7 7\n8 8\n", "",
         {{"第2列平滑方差图(N-Vstd)", kBlue, "1,2.29129 2,2.23607 3,1.5 4,2 5,0 6,0 7,0 8,0"}}},
        // mean 2, s = sqrt(2/3): the band is 2 -+ 2.449490.
        {"Fun_StdRange", "3", "1 1\n2 2\n3 3\n", "3.0倍方差图",
         {{"Val", kBlue, "1,1 2,2 3,3"},
          {"Mean", kGreen, "1,2 2,2 3,2"},
          {"Rang1", kRed, "1,-0.44949 2,-0.44949 3,-0.44949"},
          {"Rang2", kRed, "1,4.44949 2,4.44949 3,4.44949"}}},
        {"Fun_StdRange", "2.5", "1 -1\n", "2.5倍方差图",
         {{"Val", kBlue, "1,-1"}, {"Mean", kGreen, "1,-1"}, {"Rang1", kRed, "1,-1"}, {"Rang2", kRed, "1,-1"}}},
        // numpy.histogram(0..4, bins=4, density=True); the maximum falls into the last group.
        {"Fun_Distribute", "4", "1 0\n2 1\n3 2\n4 3\n5 4\n", "数据分布图",
         {{"分布曲线", kBlue, "0.5,0.2 1.5,0.2 2.5,0.2 3.5,0.4"}}},
        {"Fun_Distribute", "2", "1 7\n2 7\n3 7\n", "数据分布图", {{"分布曲线", kBlue, ""}}},
        {"Fun_Distribute", "0", "1 0\n2 4\n", "数据分布图", {{"分布曲线", kBlue, ""}}},
        {"Fun_Distribute", "-3", "1 0\n2 4\n", "数据分布图", {{"分布曲线", kBlue, ""}}},
        // The mean 0.5 removed: only the Nyquist bin is left, at fs/2.
        {"Fun_FFT", "1", "1 1\n2 0\n3 1\n4 0\n5 1\n6 0\n7 1\n8 0\n", "频谱图(Hz-)",
         {{"频谱曲线", kBlue, "0,0 0.125,0 0.25,0 0.375,0 0.5,4"}}},
        {"Fun_FFT", "10", "1 1\n2 0\n3 1\n4 0\n5 1\n6 0\n7 1\n8 0\n", "频谱图(Hz-)",
         {{"频谱曲线", kBlue, "0,0 1.25,0 2.5,0 3.75,0 5,4"}}},
        // Without data rows the transform has no size: no point.
        {"Fun_FFT", "1", "", "频谱图(Hz-)", {{"频谱曲线", kBlue, ""}}},
    };
    tess_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plot) + " " + c.parameter + " on " + c.rows);
        ScriptedUi ui;
        StandinCharts charts;
        run(ui, c.plot, dataFile(dir, "column.dat", c.rows), c.parameter);
        ASSERT_EQ(charts.made.size(), 1u);
        const RecordingFigure& chart = *charts.made[0];
        EXPECT_EQ(chart.callsOf("Create"), std::vector<std::string>{"Create(null, 1)"});
        EXPECT_EQ(chart.titleSet ? chart.title : "", c.chartTitle);
        ASSERT_EQ(chart.series.size(), c.series.size());
        for (size_t s = 0; s < c.series.size(); ++s) {
            EXPECT_EQ(chart.series[s].seriesClass, 0) << s;
            EXPECT_EQ(chart.series[s].title, c.series[s].title) << s;
            EXPECT_EQ(chart.series[s].colour, c.series[s].colour) << s;
            // Transform noise far below the values printed.
            std::string points = plainPoints(chart.series[s]);
            for (const auto& p : chart.series[s].points)
                if (p.y != 0 && std::abs(p.y) < 1e-12) points = "noise at " + std::to_string(p.x);
            EXPECT_EQ(points, c.series[s].points) << s;
        }
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST(SpreadPlots, BandKeepsTheSpreadOfValuesFarFromZero) {
    // The values of the core test, as texts that read back to the same doubles.
    std::string rows;
    uint64_t s = 12345;
    for (int i = 1; i <= 100000; ++i) {
        uint64_t t = 0;
        for (int j = 0; j < 12; ++j) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            t += s >> 52;
        }
        rows += tess::formatC("%d %.17g\n", i, 1.7e9 + (static_cast<double>(t) / 4096.0 - 6.0) / 128.0);
    }
    tess_test::TempDir dir;
    ScriptedUi ui;
    StandinCharts charts;
    // k large enough that the band's edges keep the deviation's digits.
    run(ui, "Fun_StdRange", dataFile(dir, "stamps.dat", rows), "1000000");
    ASSERT_EQ(charts.made.size(), 1u);
    const auto& series = charts.made[0]->series;
    ASSERT_EQ(series.size(), 4u);
    ASSERT_EQ(series[2].points.size(), 100000u);
    // numpy.std of the values, ddof 0.
    const double reference = 0.007803897264640648;
    EXPECT_NEAR((series[3].points[0].y - series[2].points[0].y) / 2e6, reference, 1e-6 * reference);
}

// A group count no memory holds (ten thousand million groups of a count and
// a point each) is refused as typed: before any chart or allocation, once,
// and the next plot draws as ever.
TEST(SpreadPlots, AGroupCountMemoryCannotHoldIsRefusedBeforeAnyChart) {
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "column.dat", "1 0\n2 1\n3 2\n4 3\n5 4\n");
    for (const char* groups : {"10000000000", "9223372036854775807"}) {
        SCOPED_TRACE(groups);
        ScriptedUi ui;
        StandinCharts charts;
        run(ui, "Fun_Distribute", path, groups);
        EXPECT_TRUE(charts.made.empty());
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"分组数过大,内存不足!"});
        run(ui, "Fun_Distribute", path, "4");
        ASSERT_EQ(charts.made.size(), 1u);
        ASSERT_EQ(charts.made[0]->series.size(), 1u);
        EXPECT_EQ(plainPoints(charts.made[0]->series[0]), "0.5,0.2 1.5,0.2 2.5,0.2 3.5,0.4");
        EXPECT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST(SpreadPlots, FailuresAndCancel) {
    struct Case {
        const char* plot;
        const char* parameter;  // "" cancels the dialog
        const char* path;
        size_t charts;  // Distribute and FFT make theirs before the file is opened; it stays empty
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"Fun_SmoothStdPlot", nullptr, "/nonexistent/none.dat", 0, {"打开文件失败!"}},
        {"Fun_StdRange", "3", "/nonexistent/none.dat", 0, {"Open File Failed!"}},
        {"Fun_Distribute", "4", "/nonexistent/none.dat", 1, {"Open File Failed!"}},
        {"Fun_FFT", "1", "", 1, {"Open File Failed!"}},
        {"Fun_StdRange", "", "/nonexistent/none.dat", 0, {}},
        {"Fun_Distribute", "", "/nonexistent/none.dat", 0, {}},
        {"Fun_FFT", "", "/nonexistent/none.dat", 0, {}},
        // A sample rate that is not a positive number is refused before any
        // chart or file.
        {"Fun_FFT", "abc", "/nonexistent/none.dat", 0, {"采样率错误!"}},
        {"Fun_FFT", "0", "/nonexistent/none.dat", 0, {"采样率错误!"}},
        {"Fun_FFT", "-10", "/nonexistent/none.dat", 0, {"采样率错误!"}},
        {"Fun_FFT", "1e999", "/nonexistent/none.dat", 0, {"采样率错误!"}},
        {"Fun_FFT", "nan", "/nonexistent/none.dat", 0, {"采样率错误!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.plot) + " on " + c.path);
        ScriptedUi ui;
        StandinCharts charts;
        if (c.parameter && !*c.parameter) ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
        run(ui, c.plot, c.path, c.parameter ? c.parameter : "");
        ASSERT_EQ(charts.made.size(), c.charts);
        if (c.charts) EXPECT_TRUE(charts.made[0]->series.empty());
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_TRUE(ui.Errors().empty());
    }
}

}  // namespace
