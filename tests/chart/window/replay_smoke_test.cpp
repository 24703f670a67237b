// The track replay of a chart window on a real X server: chosen from the
// window's menu, stepped by arrow keys typed through the server, its end
// shown in a message box, and stopped from the menu.
#include <gtest/gtest.h>

#include <string>

#include "chart/figure_dlg.h"
#include "chart/figure_registry.h"
#include "libs/platform/app.h"
#include "real_display.h"

namespace {

using tess_smoke::RealDisplay;

TEST(ReplayOnScreen, ArrowKeysStepTheMarkerToTheEnd) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    auto* w = new CFigureDlg;
    w->Create(nullptr, plat::SW_SHOWNORMAL);
    const uint64_t id = w->figureId();
    const int s = w->AddSeries(figure::kLine);
    for (int i = 0; i < 5; ++i) w->AddXY(s, i, 0);
    w->chart()->setAxisRange(chart::AxisId::Bottom, 0, 4);
    w->chart()->setAxisRange(chart::AxisId::Left, 0, 4);
    auto markerX = [&] { return w->chart()->value(w->replay().marker, chart::ValueList::X, 0); };

    x.ChooseMenu(*w, {"视图", "轨迹重放"});
    ASSERT_TRUE(x.WaitUntil([&] { return w->replay().running; })) << "轨迹重放 took no click";
    for (int step = 1; step <= 3; ++step) {
        x.Key("Right");
        EXPECT_TRUE(x.WaitUntil([&] { return markerX() == step; })) << "the arrow did not reach the replay";
    }
    std::string shown;
    x.OnMessageBox(&shown);
    x.Key("Right");
    EXPECT_TRUE(x.WaitUntil([&] { return shown == "End Reached!"; })) << shown;
    EXPECT_EQ(markerX(), 4);

    x.ChooseMenu(*w, {"视图", "停止回放"});
    EXPECT_TRUE(x.WaitUntil([&] { return w->model().series.size() == 1; })) << "the marker stayed";
    x.Close(w->widget());
    EXPECT_TRUE(x.WaitUntil([&] { return chart::findFigure(id) == nullptr; }));
}

}  // namespace
