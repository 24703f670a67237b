// Chart windows on a real X server, opened from the host's 查看 > 新视图 as
// a user opens them: each comes in front and takes its menu and the keys,
// Ctrl+Z goes to the window that has the keys only, and the close box
// removes each.
#include <gtest/gtest.h>

#include "host/tessaline_dialog.h"
#include "libs/common/library.h"
#include "real_display.h"

namespace {

using tess::host::CTessalineDlg;
using tess_smoke::RealDisplay;

constexpr int kLegend = 32774, kNew = 32804, kUndoCut = 32796;

TEST(ChartOnScreen, ChartWindowsTakeTheirMenuAndKeysAndClose) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    CTessalineDlg main;
    x.OnModal([&](QWidget*) {
        x.ChooseMenu(main, {"查看", "新视图"});
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIGURE").size() == 1; })) << "no chart window";
        plat::Dialog& first = *x.Windows("FIGURE")[0];
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(first.widget()); }));
        EXPECT_TRUE(x.IsAbove(first.widget(), main.widget()));

        x.ChooseMenu(first, {"编辑", "图注"});
        EXPECT_TRUE(x.WaitUntil([&] { return first.IsMenuItemChecked(kLegend); })) << "图注 took no click";

        // The cut tools bind 后退截线; here the test stands in for them.
        int undoFirst = 0, undoSecond = 0;
        first.EnableMenuItem(kUndoCut, true);
        first.OnCommand(kUndoCut, [&] { ++undoFirst; });
        x.ChooseMenu(first, {"文件", "新建"});
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIGURE").size() == 2; })) << "新建 opened no window";
        plat::Dialog& second = *(x.Windows("FIGURE")[0] == &first ? x.Windows("FIGURE")[1] : x.Windows("FIGURE")[0]);
        second.EnableMenuItem(kUndoCut, true);
        second.OnCommand(kUndoCut, [&] { ++undoSecond; });
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(second.widget()); }));
        x.Key("Control_L+z");
        EXPECT_TRUE(x.WaitUntil([&] { return undoSecond == 1; })) << "Ctrl+Z did not reach the active chart window";
        EXPECT_EQ(undoFirst, 0);

        x.Close(second.widget());
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIGURE").size() == 1; })) << "the close box left the window";
        x.Close(first.widget());
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIGURE").empty(); })) << "the close box left the window";

        x.ChooseMenu(main, {"文件", "退出"});
    });
    main.DoModal();
}

}  // namespace
