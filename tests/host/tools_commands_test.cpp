// The 工具 items of Gristane against the real library: 对比精度, 重复精度 and
// 轨迹网格 open their windows, which stay after the call, one more at each
// choice; the 地理信息 charts ask for their file and columns first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "main_window_fixture.h"
#include "shown_windows.h"

namespace {

using tess::host::testing::MainWindowTest;
using Texts = std::vector<std::string>;

std::vector<plat::Dialog*> compareWindows() { return tess_test::shownWindows("COMPARE"); }

struct AccuracyToolItems : MainWindowTest {};

TEST_F(AccuracyToolItems, ToolWindowsStayAndTheChartsAskFirst) {
    plat::testing::DialogDriver& d = Start(TESS_BIN_DIR);
    d.Click(32808);
    d.Click(32808);
    EXPECT_TRUE(ui.MessageTexts().empty());
    std::vector<plat::Dialog*> windows = compareWindows();
    ASSERT_EQ(windows.size(), 2u);
    // The library stayed loaded: the window still runs its code.
    plat::testing::DialogDriver(*windows[0]).Click(7034);
    EXPECT_EQ(windows[0]->GetDlgItemText(7034), "更多<<");
    for (plat::Dialog* w : windows) plat::testing::DialogDriver(*w).Cancel();
    EXPECT_TRUE(compareWindows().empty());

    for (const auto& [id, caption] : {std::pair{32810, "REPEAT"}, std::pair{32809, "GRIDDING"}}) {
        SCOPED_TRACE(caption);
        d.Click(id);
        std::vector<plat::Dialog*> opened = tess_test::shownWindows(caption);
        ASSERT_EQ(opened.size(), 1u);
        plat::testing::DialogDriver(*opened[0]).Cancel();
    }
    for (int id : {32842, 32843, 32848}) {
        SCOPED_TRACE(id);
        ui.OnDialog([](plat::testing::DialogDriver& dlg) { dlg.Cancel(); });
        d.Click(id);
    }
    EXPECT_EQ(ui.DialogCaptions(), (Texts{"Dialog", "Dialog", "Dialog"}));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
