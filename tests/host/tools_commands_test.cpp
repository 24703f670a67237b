// The 工具 > 精度分析 items against the real Gristane: 对比精度 opens a COMPARE
// window that stays after the call, one more at each choice; the items whose
// exports the library does not have yet say so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_fixture.h"
#include "shown_windows.h"

namespace {

using tess::host::testing::MainWindowTest;
using Texts = std::vector<std::string>;

std::vector<plat::Dialog*> compareWindows() { return tess_test::shownWindows("COMPARE"); }

struct AccuracyToolItems : MainWindowTest {};

TEST_F(AccuracyToolItems, CompareLevelOpensItsWindowAndTheOtherToolsAreNotThereYet) {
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

    for (int id : {32810, 32842, 32843, 32848, 32809}) {
        SCOPED_TRACE(id);
        ui.ClearMessages();
        d.Click(id);
        EXPECT_EQ(ui.MessageTexts(), Texts{"内存映射读取失败!"});
    }
}

}  // namespace
