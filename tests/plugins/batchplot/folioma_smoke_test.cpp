// The batch plot window on a real X server: it opens in front, takes real
// clicks on its buttons and goes by its close box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/batchplot/folioma_dlg.h"
#include "real_display.h"

namespace {

using tess_smoke::RealDisplay;

TEST(BatchPlotOnScreen, WindowTakesClicksAndCloses) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    // Kept loaded, as the host keeps it: its window runs its code.
    auto open = tess::findExportAs<bool (*)()>(tess::keepLibrary("Folioma.dll"), "Fun_Folioma");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FOLIOMA").size() == 1; })) << "no batch plot window";
    plat::Dialog& w = *x.Windows("FOLIOMA")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(w.widget()); }));
    x.Click(w, folioma::IDC_FIGURE_ADD);
    EXPECT_TRUE(x.WaitUntil([&] { return w.ListBoxAt(folioma::IDC_FIGURE_LIST).GetCount() == 1; }))
        << "添加 took no click";
    x.Click(w, folioma::IDC_FOLIOMA_CONDITION);
    EXPECT_TRUE(x.WaitUntil([&] { return w.IsItemEnabled(folioma::IDC_FOLIOMA_CONDITION_SETUP); }));
    x.Close(w.widget());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FOLIOMA").empty(); })) << "the close box left the window";
}

}  // namespace
