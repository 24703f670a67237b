// The 函数求值 window on a real X server: it opens in front beside the host,
// a real click on OK shows the result window over it, 关闭 ends that, and the
// window goes by its close box.
#include <gtest/gtest.h>

#include <string>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/compute/compute_dialogs.h"
#include "plugins/compute/put_out_dialog.h"
#include "real_display.h"
#include "test_files.h"

namespace {

using tess_smoke::RealDisplay;

TEST(ComputeOnScreen, FunctionWindowShowsTheValueAndCloses) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess_test::TempDir dir("compute_smoke");
    const std::string path = dir.write("f.dat", "% a b\n1 1\n1.5 2\n");
    // Kept loaded, as the host keeps it: the window runs its code.
    auto function = tess::findExportAs<void (*)(const char*)>(tess::keepLibrary("Abaquin.dll"), "Fun_Funtion");
    ASSERT_NE(function, nullptr);

    function(path.c_str());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("函数求值").size() == 1; })) << "no function window";
    plat::Dialog& window = *x.Windows("函数求值")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(window.widget()); }));
    window.SetDlgItemText(abaquin::IDC_FUNC_EXPR, "X1+X2");
    window.SetDlgItemText(abaquin::IDC_FUNC_ROW, "2");

    std::string shown;
    x.OnModal([&](QWidget* result) {
        plat::Dialog* d = plat::Dialog::FromWidget(result);
        ASSERT_NE(d, nullptr);
        shown = d->GetDlgItemText(abaquin::IDC_PUTOUT_TEXT);
        x.Click(*d, plat::IDCANCEL);
    });
    x.Click(window, plat::IDOK);
    ASSERT_TRUE(x.WaitUntil([&] { return !shown.empty(); })) << "OK showed no result";
    EXPECT_EQ(shown, "X1+X2第2行值:3.50000000.");
    EXPECT_EQ(x.Windows("函数求值").size(), 1u);

    x.Close(window.widget());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("函数求值").empty(); })) << "the close box left the window";
}

}  // namespace
