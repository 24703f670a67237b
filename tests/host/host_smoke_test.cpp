// The main window on a real X server, run as the program runs it (its modal
// loop is the program's loop), with clicks and keys through the X server:
// Sieveron's modeless FIND window takes input and moves the main window, a
// second 更多查找 opens a second window, 关闭 removes each, and a command's
// modal dialogs and message box answer real clicks.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "libs/common/library.h"
#include "real_display.h"
#include "test_files.h"

namespace {

using tess::host::CTessalineDlg;
using tess_smoke::RealDisplay;

// Ids of the FIND window and of the column viewer of 度弧替换.
constexpr int kFindColumn = 5000, kFindGreater = 5003, kFindGreaterBound = 5008;
constexpr int kFindSearch = 5021, kFindNext = 5022;
constexpr int kViewColumnsList = 14000;

// The drop-down's list opened by a click on its arrow, and its item chosen by a click.
void chooseFromDropDown(RealDisplay& x, plat::Dialog& dlg, int id, int index) {
    auto* combo = qobject_cast<QComboBox*>(dlg.itemWidget(id));
    ASSERT_TRUE(combo);
    ASSERT_GT(combo->count(), index);
    x.Click(combo, QPoint(combo->width() - 6, combo->height() / 2));
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(x.WaitUntil([list] { return list->isVisible(); })) << "the drop-down did not open";
    x.Click(list->viewport(), list->visualRect(combo->model()->index(index, 0)).center());
    ASSERT_TRUE(x.WaitUntil([combo, index] { return !combo->view()->isVisible() && combo->currentIndex() == index; }));
}

// The check box at the start of a list-view row, clicked.
void tickRow(RealDisplay& x, plat::Dialog& dlg, int id, int row) {
    auto* tree = qobject_cast<QTreeWidget*>(dlg.itemWidget(id));
    ASSERT_TRUE(tree);
    QTreeWidgetItem* item = tree->topLevelItem(row);
    ASSERT_TRUE(item);
    const QRect r = tree->visualItemRect(item);
    const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    x.Click(tree->viewport(), QPoint(r.left() + 4 + box / 2, r.center().y()));
    ASSERT_TRUE(x.WaitUntil([item] { return item->checkState(0) == Qt::Checked; })) << "the row was not ticked";
}

TEST(HostOnScreen, FindWindowAndCommandDialogsTakeRealInput) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess_test::TempDir dir("host_smoke");
    // Three header lines; the values 5 12 7 15 20 on lines 4 to 8.
    const std::string data = dir.write("track.dat", tess_test::readAll(std::string(TESS_TEST_DATA) + "/host/header3_values_and_tags.dat"));

    CTessalineDlg main;
    x.OnModal([&](QWidget*) {
        EXPECT_TRUE(x.HasIcon(main.widget()));
        main.OpenFile(data);
        x.Click(main, tess::host::IDC_MORE_FIND);
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIND").size() == 1; })) << "no FIND window";
        plat::Dialog& find = *x.Windows("FIND")[0];
        // It comes in front of the main window, stays there as the main
        // window's own, and takes the keys.
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(find.widget()); }));
        EXPECT_TRUE(x.IsAbove(find.widget(), main.widget()));
        EXPECT_EQ(x.TransientFor(find.widget()), x.XWindowOf(main.widget()));

        chooseFromDropDown(x, find, kFindColumn, 1);  // column 2, the values
        x.Click(find, kFindGreater);
        ASSERT_TRUE(x.WaitUntil([&] { return find.IsDlgButtonChecked(kFindGreater) == plat::BST_CHECKED; })) << "大于 took no click";
        // The box starts with 0: select it, and the keys replace it.
        x.Click(find, kFindGreaterBound);
        x.Key("Control_L+a");
        x.Type("10");
        ASSERT_TRUE(x.WaitUntil([&] { return find.GetDlgItemText(kFindGreaterBound) == "10"; })) << "the bound took no keys";
        x.Click(find, kFindSearch);
        EXPECT_TRUE(x.WaitUntil([&] { return main.GetDlgItemText(tess::host::IDC_CURRENT_ROW) == "5"; })) << "查找 did not move the main window";
        x.Click(find, kFindNext);
        EXPECT_TRUE(x.WaitUntil([&] { return main.GetDlgItemText(tess::host::IDC_CURRENT_ROW) == "7"; })) << "下一个 did not move the main window";

        // A second 更多查找 opens a second window in front; 关闭 removes each.
        x.Click(main, tess::host::IDC_MORE_FIND);
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIND").size() == 2; }));
        plat::Dialog* second = x.Windows("FIND")[0] == &find ? x.Windows("FIND")[1] : x.Windows("FIND")[0];
        EXPECT_TRUE(x.WaitUntil([&] { return x.IsActive(second->widget()); }));
        EXPECT_TRUE(x.IsAbove(second->widget(), find.widget()));
        x.Click(*second, plat::IDCANCEL);
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIND").size() == 1; })) << "关闭 left the second window";
        x.Click(find, plat::IDCANCEL);
        ASSERT_TRUE(x.WaitUntil([&] { return x.Windows("FIND").empty(); })) << "关闭 left the first window";

        // A command's modal dialogs, then its message box.
        x.OnModal([&](QWidget* window) {
            plat::Dialog* viewer = plat::Dialog::FromWidget(window);
            ASSERT_TRUE(viewer);
            tickRow(x, *viewer, kViewColumnsList, 1);
            x.Click(*viewer, plat::IDOK);
        });
        x.OnModal([&](QWidget* window) { x.Click(*plat::Dialog::FromWidget(window), plat::IDOK); });
        std::string told;
        x.OnMessageBox(&told);
        x.ChooseMenu(main, {"编辑", "行操作", "度弧替换"});
        EXPECT_TRUE(x.WaitUntil([&] { return told == "度弧转化完成!"; })) << "the command ended with: " << told;

        x.ChooseMenu(main, {"文件", "退出"});
    });
    main.DoModal();

    const std::string out = tess_test::readAll(std::filesystem::path(dir.path()) / "track_DegRad.dat");
    // 5 degrees in radians, to six decimals.
    EXPECT_NE(out.find(" 0.087266 "), std::string::npos) << out;
}

}  // namespace
