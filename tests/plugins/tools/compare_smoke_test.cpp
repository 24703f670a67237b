// The COMPARE window on a real X server: it opens in front, collapsed; real
// clicks on 更多>> and 更多<< resize it although its size is otherwise fixed;
// typed keys reach its path box, and the close box ends it.
#include <gtest/gtest.h>

#include <QWidget>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/tools/compare_dlg.h"
#include "plugins/tools/gristane_exports.h"
#include "real_display.h"

namespace {

using tess_smoke::RealDisplay;

TEST(CompareOnScreen, MoreResizesTheWindowAndTheCloseBoxEndsIt) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    // Kept loaded, as the host keeps it: its windows run its code.
    auto open = tess::findExportAs<gristane::ToolWindowFn>(tess::keepLibrary("Gristane.dll"), "Fun_CompareLevel");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("COMPARE").size() == 1; })) << "no COMPARE window";
    plat::Dialog& window = *x.Windows("COMPARE")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(window.widget()); }));
    const int collapsed = window.widget()->width();

    x.Click(window, gristane::IDC_COMPARE_MORE);
    ASSERT_TRUE(x.WaitUntil([&] { return window.widget()->width() > collapsed; })) << "更多>> left the size";
    EXPECT_EQ(window.GetDlgItemText(gristane::IDC_COMPARE_MORE), "更多<<");
    x.Click(window, gristane::IDC_COMPARE_MORE);
    EXPECT_TRUE(x.WaitUntil([&] { return window.widget()->width() == collapsed; })) << "更多<< left the size";

    x.Click(window, gristane::IDC_COMPARE_PATH_A);
    x.Type("a.txt");
    EXPECT_TRUE(x.WaitUntil([&] { return window.GetDlgItemText(gristane::IDC_COMPARE_PATH_A) == "a.txt"; }));

    x.Close(window.widget());
    EXPECT_TRUE(x.WaitUntil([&] { return x.Windows("COMPARE").empty(); })) << "the close box left the window";
}

}  // namespace
