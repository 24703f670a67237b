// Lumaret's own windows on a real X server: a statistics window opens in
// front and goes by its 关闭; the edit plot's window takes a real click on
// 属性统计, and its statistics window and itself each go by their close box;
// the column view opens in front, takes a real click and goes by its close box.
#include <gtest/gtest.h>

#include <string>

#include "libs/common/library.h"
#include "libs/platform/dialog.h"
#include "plugins/view/column_view_dlg.h"
#include "plugins/view/lumaret_exports.h"
#include "real_display.h"
#include "test_files.h"

namespace {

using tess_smoke::RealDisplay;

TEST(ViewOnScreen, StatisticsAndEditPlotWindowsTakeClicksAndClose) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess_test::TempDir dir("view_smoke");
    const std::string path = dir.write("column.dat", "% t v\n1 1\n2 2\n3 4\n");
    // Kept loaded, as the host keeps it: its windows run its code.
    tess::LibHandle lumaret = tess::keepLibrary("Lumaret.dll");
    auto statistic = tess::findExportAs<lumaret::ColumnCommandFn>(lumaret, "Fun_Statistic");
    auto editPlot = tess::findExportAs<lumaret::EditPlotFn>(lumaret, "Fun_EditPlot");
    ASSERT_TRUE(statistic && editPlot);

    ASSERT_TRUE(statistic(path.c_str(), 2));
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("STATISTIC").size() == 1; })) << "no statistics window";
    plat::Dialog& stats = *x.Windows("STATISTIC")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(stats.widget()); }));
    EXPECT_EQ(stats.GetDlgItemText(1017), "3");
    x.Click(stats, plat::IDOK);
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("STATISTIC").empty(); })) << "关闭 left the window";

    editPlot(path.c_str(), 2, 0, -1, nullptr);
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("Dialog").size() == 1; })) << "no edit plot window";
    plat::Dialog& plot = *x.Windows("Dialog")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(plot.widget()); }));
    x.Click(plot, 1014);  // 属性统计
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("STATISTIC").size() == 1; })) << "属性统计 opened no window";
    plat::Dialog& shown = *x.Windows("STATISTIC")[0];
    EXPECT_EQ(shown.GetDlgItemText(1018), "1");

    x.Close(shown.widget());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("STATISTIC").empty(); })) << "the close box left the window";
    EXPECT_EQ(x.Windows("Dialog").size(), 1u);
    x.Close(plot.widget());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("Dialog").empty(); })) << "the close box left the window";
}

TEST(ViewOnScreen, ColumnViewTakesClicksAndCloses) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess_test::TempDir dir("view_smoke");
    const std::string path = dir.write("line.dat", "% t v\n1 1\n2 2\n");
    auto open = tess::findExportAs<lumaret::ColumnViewFn>(tess::keepLibrary("Lumaret.dll"), "Fun_Lumaret");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open(path.c_str()));
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("LUMARET--line").size() == 1; })) << "no column view";
    plat::Dialog& view = *x.Windows("LUMARET--line")[0];
    EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(view.widget()); }));
    x.Click(view, lumaret::IDC_VIEW_MULTI);
    EXPECT_TRUE(x.WaitUntil([&] { return !view.IsItemEnabled(lumaret::IDC_VIEW_X); })) << "多维变换 took no click";
    x.Close(view.widget());
    ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("LUMARET--line").empty(); })) << "the close box left the window";
}

}  // namespace
