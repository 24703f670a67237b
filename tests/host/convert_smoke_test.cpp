// The conversion and query plug-ins on a real X server, run from the main
// window as the program runs them: the year spin of 当年天-->UTC steps on a
// real click of its arrow, and 助手 > 查询 opens its calculator, whose own menu
// opens the second one over it; 关闭 closes each.
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <string>

#include "host/tessaline_dialog.h"
#include "libs/common/library.h"
#include "real_display.h"
#include "test_files.h"

namespace {

using tess::host::CTessalineDlg;
using tess_smoke::RealDisplay;

// Ids of the YDAYTOUTC dialog of Varnesk.
constexpr int kYear = 11012, kYearSpin = 11013, kDayColumns = 11011;

TEST(ConvertOnScreen, YearSpinAndTheTwoCalculatorsTakeRealInput) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    tess::setLibraryFolder(TESS_BIN_DIR);
    tess_test::TempDir dir("convert_smoke");
    const std::string data = dir.write("days.dat", "% d h m s\n1 0 0 0\n");

    CTessalineDlg main;
    x.OnModal([&](QWidget*) {
        main.OpenFile(data);

        x.OnModal([&](QWidget* window) {
            plat::Dialog& dlg = *plat::Dialog::FromWidget(window);
            QWidget* spin = dlg.itemWidget(kYearSpin);
            ASSERT_TRUE(spin);
            // The upper half of the arrows steps up.
            x.Click(spin, QPoint(spin->width() / 2, spin->height() / 4));
            ASSERT_TRUE(x.WaitUntil([&] { return dlg.GetDlgItemText(kYear) == "2013"; })) << "the arrow did not step the year";
            dlg.SetDlgItemText(kDayColumns, "1 2 3 4");
            x.Click(dlg, plat::IDOK);
        });
        std::string told;
        x.OnMessageBox(&told);
        x.ChooseMenu(main, {"转化", "时间转化", "当年天-->UTC"});
        EXPECT_TRUE(x.WaitUntil([&] { return told == "当年天-->UTC完成!"; })) << "the command ended with: " << told;

        bool earthShown = false;
        x.OnModal([&](QWidget* window) {
            plat::Dialog& check = *plat::Dialog::FromWidget(window);
            EXPECT_EQ(check.GetWindowText(), "CHECK");
            x.OnModal([&](QWidget* inner) {
                plat::Dialog& earth = *plat::Dialog::FromWidget(inner);
                earthShown = earth.GetWindowText() == "EARTH";
                x.Click(earth, plat::IDCANCEL);
            });
            x.ChooseMenu(check, {"更多", "大地椭球"});
            ASSERT_TRUE(x.WaitUntil([&] { return earthShown && x.Windows("EARTH").empty(); })) << "no EARTH window came and went";
            x.Click(check, plat::IDOK);
        });
        x.ChooseMenu(main, {"助手", "查询"});
        EXPECT_TRUE(x.WaitUntil([&] { return earthShown && x.Windows("CHECK").empty(); })) << "CHECK stayed open";

        x.ChooseMenu(main, {"文件", "退出"});
    });
    main.DoModal();

    // 2013-01-01 00:00:00 (GNU date -u -d 2013-01-01 +%s).
    const std::string out = tess_test::readAll(std::filesystem::path(dir.path()) / "days_YdaytoUTC.dat");
    EXPECT_NE(out.find("1 0 0 0 1356998400.00\r\n"), std::string::npos) << out;
}

}  // namespace
