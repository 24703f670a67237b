// The track replay on a chart window offscreen, stepped by the window's
// arrow keys: jumps by the shown ranges, ends reported once per press,
// points that go during a replay, and two windows keeping their own keys.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/figure_windows.h"
#include "chart/window/cut_tools.h"
#include "chart/window/track_replay.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace {

using chart::AxisId;
using plat::testing::DialogDriver;
namespace Id = chart::FigureId;

class TrackReplay : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    void TearDown() override {
        windows.closeAll();
        EXPECT_TRUE(ui.Errors().empty());
    }
    // Five points at x = 0..4 on y = 0, both axes showing 0..range.
    CFigureDlg& open(double range) {
        CFigureDlg* w = &windows.open();
        const int s = w->AddSeries(figure::kLine);
        for (int x = 0; x < 5; ++x) w->AddXY(s, x, 0);
        w->chart()->setAxisRange(AxisId::Bottom, 0, range);
        w->chart()->setAxisRange(AxisId::Left, 0, range);
        return *w;
    }
    static double markerX(CFigureDlg& w) { return w.chart()->value(w.replay().marker, chart::ValueList::X, 0); }
    static void key(CFigureDlg& w, int vk) { DialogDriver(w).PressKey(0, vk); }
    // Presses as a held key sends them: repeated, with no release between.
    static void hold(CFigureDlg& w, Qt::Key k, int presses) {
        for (int i = 0; i < presses; ++i) {
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), i > 0);
            QCoreApplication::sendEvent(w.widget(), &press);
        }
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w.widget(), &release);
    }

    tess_test::FigureWindows windows;
    plat::testing::ScriptedUi ui;
};

TEST_F(TrackReplay, ArrowsStepByTheShownRangesAndEndsShowOncePerPress) {
    CFigureDlg& w = open(4);
    DialogDriver(w).Click(Id::kReplay);
    ASSERT_TRUE(w.IsMenuItemEnabled(Id::kStopReplay));
    const chart::Series& marker = w.model().series[w.replay().marker];
    EXPECT_EQ(marker.seriesClass, figure::kPoint);
    EXPECT_EQ(marker.pointColour(0), chart::kMarkerColour);
    EXPECT_EQ(markerX(w), 0);
    // 1% of 4 + 4: each right arrow reaches the next point.
    for (int x = 1; x <= 3; ++x) {
        key(w, plat::VK_RIGHT);
        EXPECT_EQ(markerX(w), x);
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
    hold(w, Qt::Key_Right, 3);
    EXPECT_EQ(markerX(w), 4);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kEndReachedText});
    key(w, plat::VK_UP);
    EXPECT_EQ(markerX(w), 4);
    key(w, plat::VK_DOWN);
    EXPECT_EQ(markerX(w), 3);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>(2, chart::kEndReachedText)));
    for (int i = 0; i < 3; ++i) key(w, plat::VK_LEFT);
    EXPECT_EQ(markerX(w), 0);
    EXPECT_EQ(ui.MessageTexts().back(), chart::kStartReachedText);

    DialogDriver(w).Click(Id::kStopReplay);
    EXPECT_EQ(w.model().series.size(), 1u) << "the marker went";
    EXPECT_FALSE(w.IsMenuItemEnabled(Id::kStopReplay));
    ui.ClearMessages();
    key(w, plat::VK_RIGHT);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(TrackReplay, WideAxesJumpToTheEndAtOnce) {
    CFigureDlg& w = open(400);
    DialogDriver(w).Click(Id::kReplay);
    key(w, plat::VK_RIGHT);  // no point lies 8 away
    EXPECT_EQ(markerX(w), 4);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kEndReachedText});
}

TEST_F(TrackReplay, PointsThatGoDuringAReplayAreNeverRead) {
    CFigureDlg& w = open(4);
    DialogDriver(w).Click(Id::kReplay);
    key(w, plat::VK_UP);
    key(w, plat::VK_UP);
    key(w, plat::VK_UP);
    w.chart()->removePoints(0, 1, 3);  // two points left
    key(w, plat::VK_UP);
    EXPECT_EQ(markerX(w), 4);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kEndReachedText});
    key(w, plat::VK_DOWN);
    EXPECT_EQ(markerX(w), 0);
    w.chart()->clearPoints(0);
    ui.ClearMessages();
    key(w, plat::VK_RIGHT);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kNoSeriesText});

    // Nothing to replay: no series on, or one without points.
    ui.ClearMessages();
    DialogDriver(w).Click(Id::kReplay);
    w.chart()->addPoint(0, 1, 1);
    for (int i = 0; i < w.chart()->seriesCount(); ++i) w.chart()->setSeriesActive(i, false);
    DialogDriver(w).Click(Id::kReplay);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>(2, chart::kNoSeriesText)));
}

TEST_F(TrackReplay, AReplayAndAToolInTwoWindowsKeepTheirKeys) {
    CFigureDlg& a = open(4);
    CFigureDlg& b = open(4);
    DialogDriver(a).Click(Id::kReplay);
    DialogDriver(b).Click(32786);  // segments
    const int cut = b.cutTool().cutSeries;
    const QPointF at(b.chart()->valueToPixel(AxisId::Bottom, 1), b.chart()->valueToPixel(AxisId::Left, 1));
    chart::OnCutMouseDown(b, {2, 0, static_cast<int>(at.x()), static_cast<int>(at.y())});
    chart::OnCutMouseDown(b, {2, 0, static_cast<int>(at.x()) + 5, static_cast<int>(at.y())});
    ASSERT_EQ(b.chart()->pointCount(cut), 3);
    key(a, plat::VK_RIGHT);
    DialogDriver(b).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(markerX(a), 1);
    EXPECT_EQ(b.chart()->pointCount(cut), 0);
    // The arrows of the window with the tool step no replay, its own or
    // the other's.
    key(b, plat::VK_RIGHT);
    EXPECT_EQ(markerX(a), 1);
    // A tool started in the replaying window holds its arrows back.
    DialogDriver(a).Click(32786);
    key(a, plat::VK_RIGHT);
    EXPECT_EQ(markerX(a), 1);
    DialogDriver(a).Click(Id::kFinishCut);
    key(a, plat::VK_RIGHT);
    EXPECT_EQ(markerX(a), 2);
}

}  // namespace
