// The 编辑 view settings (正方, 等比, 名称, 线宽) and the 添加 note and colour
// bands on a chart window offscreen, their dialogs answered by control id.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/figure_windows.h"
#include "chart/window/note_bands.h"
#include "chart/window/view_settings.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

using chart::AxisId;
using plat::testing::DialogDriver;
namespace Id = chart::FigureId;

// Fixture for the view commands: each test clicks a menu item, answers its page through `ui` and
// then reads the chart's model or geometry. An OnDialog handler has to be set before the click
// that opens its page.
class ViewSettings : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    void TearDown() override {
        // Closing first lets errors recorded during the close reach the check below.
        windows.closeAll();
        EXPECT_TRUE(ui.Errors().empty());
    }
    CFigureDlg& open() { return windows.open(); }
    // The distance between opposite axes in pixels is the plot area alone, without the labels and
    // margins around it.
    static int plotWidth(CFigureDlg& w) { return w.chart()->axisPosition(AxisId::Right) - w.chart()->axisPosition(AxisId::Left); }
    // Pixel rows grow downwards, so the bottom axis has the larger position.
    static int plotHeight(CFigureDlg& w) { return w.chart()->axisPosition(AxisId::Bottom) - w.chart()->axisPosition(AxisId::Top); }

    tess_test::FigureWindows windows;
    plat::testing::ScriptedUi ui;
    tess_test::TempDir dir{"tess_view_settings"};
};

TEST(ViewGeometry, SquareAndEqualScaleByHand) {
    // A 400 × 300 plot area loses 100 pixels of width; a tall one height.
    EXPECT_EQ(chart::squareExtent(812, 358, 400, 300).width, 712);
    EXPECT_EQ(chart::squareExtent(812, 358, 400, 300).height, 358);
    // The plot is 150 pixels taller than wide, so 600 loses 150.
    EXPECT_EQ(chart::squareExtent(500, 600, 300, 450).height, 450);
    // 0.2 and 0.04 units per pixel: both take 0.2, with 10 pixels margin.
    chart::EqualScale s;
    // The negative height stands for an axis whose pixels run against its values; only its size
    // counts.
    ASSERT_TRUE(chart::equalScale(0, 100, 500, 0, 10, -250, s));
    // 250 pixels at 0.2 are 50 units, centred on 5: -20 to 30. The margin adds five pixels, or 1
    // unit, at each end, giving -21 and 31. The bottom axis already has 0.2 and only gains the
    // margin.
    EXPECT_DOUBLE_EQ(s.leftMin, -21);
    EXPECT_DOUBLE_EQ(s.leftMax, 31);
    EXPECT_DOUBLE_EQ(s.bottomMin, -1);
    EXPECT_DOUBLE_EQ(s.bottomMax, 101);
    // An axis with no pixels has no scale, so the call reports failure.
    EXPECT_FALSE(chart::equalScale(0, 100, 0, 0, 10, 250, s));
}

TEST_F(ViewSettings, SquareMakesThePlotAreaSquareAndGivesTheExtentBack) {
    CFigureDlg& w = open();
    w.SetClientSize(600, 300);
    const plat::Rect normal = w.GetItemRect(CFigureDlg::kChartItem);
    // The plot must start out wider than tall, or the width would not be the side that shrinks.
    ASSERT_GT(plotWidth(w), plotHeight(w));
    DialogDriver(w).Click(Id::kSquare);
    EXPECT_TRUE(w.IsMenuItemChecked(Id::kSquare));
    // One pixel of difference is allowed.
    EXPECT_NEAR(plotWidth(w), plotHeight(w), 1);
    EXPECT_EQ(w.GetItemRect(CFigureDlg::kChartItem).Height(), normal.Height());
    DialogDriver(w).Click(Id::kSquare);
    EXPECT_FALSE(w.IsMenuItemChecked(Id::kSquare));
    // Choosing the command again must bring back the earlier extent, not keep the squared width.
    const plat::Rect back = w.GetItemRect(CFigureDlg::kChartItem);
    EXPECT_EQ(back.Width(), normal.Width());
    EXPECT_EQ(back.left, normal.left);
}

TEST_F(ViewSettings, EqualScaleGivesBothAxesOneUnitPerPixelUntilChosenAgain) {
    CFigureDlg& w = open();
    const int s = w.AddSeries(figure::kLine);
    w.AddXY(s, 0, 0);
    w.AddXY(s, 100, 10);
    chart::ChartWidget& c = *w.chart();
    c.setAxisRange(AxisId::Bottom, 0, 100);
    c.setAxisRange(AxisId::Left, 0, 10);
    DialogDriver(w).Click(Id::kEqualScale);
    EXPECT_TRUE(w.IsMenuItemChecked(Id::kEqualScale));
    // Units per pixel of one axis. The absolute value is needed because the left axis has its
    // larger values at smaller pixel positions.
    auto perPixel = [&](AxisId id) {
        const double lo = c.axisMinimum(id), hi = c.axisMaximum(id);
        return (hi - lo) / std::abs(c.valueToPixel(id, hi) - c.valueToPixel(id, lo));
    };
    EXPECT_NEAR(perPixel(AxisId::Bottom) / perPixel(AxisId::Left), 1.0, 0.02);
    // The left range grows equally both ways, so its middle stays at 5.
    EXPECT_NEAR((c.axisMinimum(AxisId::Left) + c.axisMaximum(AxisId::Left)) / 2, 5, 1e-9);
    DialogDriver(w).Click(Id::kEqualScale);
    EXPECT_FALSE(w.IsMenuItemChecked(Id::kEqualScale));
    // Switching off hands both axes back to automatic ranges; it does not restore the 0..100 and
    // 0..10 set above.
    EXPECT_TRUE(c.axis(AxisId::Left).automatic);
    EXPECT_TRUE(c.axis(AxisId::Bottom).automatic);
}

TEST_F(ViewSettings, NamesRenameByNumberAndPassOverNumbersOfNoSeries) {
    CFigureDlg& w = open();
    for (const char* t : {"a", "b"}) w.SetSeriesTitle(w.AddSeries(figure::kLine), t);
    // Without a title line, the first typed title has to create one instead of replacing it.
    w.chart()->clearTitle();
    struct Case {
        std::string title, series;
        std::vector<std::string> titles;
    };
    // The cases build on each other, each starting from the titles the one before left. In the
    // second, 5 and 0 match no series and Z has no number, so only series 1 changes, and its name
    // keeps everything after the first colon. In the third, the later line for series 2 wins.
    const Case cases[] = {
        {"Track", "2:Depth\r\n1:Speed", {"Speed", "Depth"}},
        {"Track", "5:X\r\n0:Y\r\nZ\r\n1:Lat:Lon\r\n", {"Lat:Lon", "Depth"}},
        {"Track", "2:\r\n2:Last", {"Lat:Lon", "Last"}},
    };
    std::string shown;
    for (const Case& c : cases) {
        // The handler holds references to `c` and `shown`; the page opens within the Click below,
        // while both are alive.
        ui.OnDialog([&](DialogDriver& d) {
            shown = d.Text(chart::CNameDlg::kSeries);
            d.Type(chart::CNameDlg::kTitle, c.title);
            d.Type(chart::CNameDlg::kBottom, "Lon");
            d.Type(chart::CNameDlg::kSeries, c.series);
            d.Ok();
        });
        DialogDriver(w).Click(Id::kNames);
        std::vector<std::string> titles;
        for (const chart::Series& s : w.model().series) titles.push_back(s.title);
        EXPECT_EQ(titles, c.titles) << c.series;
    }
    // `shown` was last filled when the third page opened, before its edit, so it lists the titles
    // as the second case left them.
    EXPECT_EQ(shown, "1:Lat:Lon\r\n2:Depth\r\n");
    // The chart had no title line: the typed title became its first.
    EXPECT_EQ(w.model().titleLines, std::vector<std::string>{"Track"});
    EXPECT_EQ(w.model().axis(AxisId::Bottom).title, "Lon");
    ui.OnDialog([](DialogDriver& d) {
        d.Type(chart::CNameDlg::kTitle, "Other");
        d.Cancel();
    });
    DialogDriver(w).Click(Id::kNames);
    EXPECT_EQ(w.model().titleLines, std::vector<std::string>{"Track"});
}

TEST_F(ViewSettings, LineWidthGoesToActiveLineSeriesOnly) {
    CFigureDlg& w = open();
    // With no line series on the chart there is nothing to set, so a message appears and no page.
    DialogDriver(w).Click(Id::kLineWidth);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kNoLineTypeText});
    // The point series comes first, so a preset taken simply from series 0 would not be 3.
    const int points = w.AddPointSeries(1, false);
    const int off = w.AddSeries(figure::kLine);
    const int on = w.AddSeries(figure::kSurveyLine);
    chart::SeriesStyle style = w.chart()->seriesStyle(off);
    style.lineWidth = 3;
    w.chart()->setSeriesStyle(off, style);
    w.chart()->setSeriesActive(off, false);
    int preset = 0;
    ui.OnDialog([&](DialogDriver& d) {
        preset = std::stoi(d.Text(chart::CWidthDlg::kWidth));
        d.Type(chart::CWidthDlg::kWidth, "5");
        d.Ok();
    });
    DialogDriver(w).Click(Id::kLineWidth);
    EXPECT_EQ(preset, 3) << "the first line series, switched off or not";
    EXPECT_EQ(w.chart()->seriesStyle(on).lineWidth, 5);
    // The page takes its preset from this series, but the new width passes it by because it is
    // switched off.
    EXPECT_EQ(w.chart()->seriesStyle(off).lineWidth, 3);
    EXPECT_EQ(w.chart()->seriesStyle(points).lineWidth, 1);
}

TEST_F(ViewSettings, NoteWritesAtItsPositionUnlessCancelled) {
    CFigureDlg& w = open();
    ui.OnDialog([](DialogDriver& d) {
        d.Type(chart::CNoteDlg::kNoteText, "gone");
        d.Cancel();
    });
    DialogDriver(w).Click(Id::kNote);
    EXPECT_TRUE(w.model().texts.empty());
    // Fixed ranges, so that 2.5 and 7 map to definite pixels inside the plot.
    w.chart()->setAxisRange(AxisId::Bottom, 0, 10);
    w.chart()->setAxisRange(AxisId::Left, 0, 10);
    ui.OnDialog([](DialogDriver& d) {
        d.Type(chart::CNoteDlg::kX, "2.5");
        d.Type(chart::CNoteDlg::kY, "7");
        d.Type(chart::CNoteDlg::kNoteText, "站点 A");
        d.Ok();
    });
    DialogDriver(w).Click(Id::kNote);
    ASSERT_EQ(w.model().texts.size(), 1u);
    EXPECT_EQ(w.model().texts[0].text, "站点 A");
    // The page takes axis values, but the text is stored at the pixel they map to.
    EXPECT_EQ(w.model().texts[0].x, w.chart()->valueToPixel(AxisId::Bottom, 2.5));
    EXPECT_EQ(w.model().texts[0].y, w.chart()->valueToPixel(AxisId::Left, 7));
}

TEST_F(ViewSettings, ColourBandsOnePerDataRow) {
    CFigureDlg& w = open();
    struct Case {
        std::string file;
        std::vector<std::pair<double, double>> bands;
        std::vector<std::string> messages;
    };
    // The header line makes no band. A field that is not a number reads as 0, so "x 6" becomes a
    // band from 0 to 6. A file with only a header is no error, while an empty `file` stands for a
    // path that does not exist.
    const Case cases[] = {
        {"% t0 t1\r\n1 2\r\n3.5 4\r\nx 6\r\n", {{1, 2}, {3.5, 4}, {0, 6}}, {}},
        {"% t0 t1\r\n", {}, {}},
        {"", {}, {"Open File Failed!"}},
    };
    for (const Case& c : cases) {
        // Removing from the back keeps the remaining indices valid; each case starts without
        // bands.
        for (int i = w.chart()->toolCount(); i > 0; --i) w.chart()->removeTool(i - 1);
        ui.ClearMessages();
        const std::string path = c.file.empty() ? dir.path() + "/missing.dat" : dir.write("bands.dat", c.file);
        // Browsing fills the column pickers from the chosen file.
        ui.AnswerFile(path);
        ui.OnDialog([&](DialogDriver& d) {
            d.Click(quesmer_test::kBrowse);
            d.Ok();
        });
        DialogDriver(w).Click(Id::kBands);
        // Must hold before the loop, which reads a tool at each expected index.
        ASSERT_EQ(w.chart()->toolCount(), static_cast<int>(c.bands.size())) << c.file;
        for (size_t i = 0; i < c.bands.size(); ++i) {
            const chart::Tool t = w.chart()->tool(static_cast<int>(i));
            EXPECT_EQ(t.kind, chart::ToolKind::ColourBand);
            EXPECT_EQ(t.colour, chart::kBandColour);
            EXPECT_EQ(t.axis, AxisId::Bottom);
            EXPECT_EQ(t.start, c.bands[i].first);
            EXPECT_EQ(t.end, c.bands[i].second);
        }
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
}

}  // namespace
