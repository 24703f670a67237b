// The calendar program on a real X server, run as the program runs it:
// Start > 天数计算 opens the day-count dialog in front of the main window, its
// buttons take real clicks and its count box the keys, the "OverFlow!" box
// takes a click, and Esc closes the dialog.
#include <gtest/gtest.h>

#include <QWidget>

#include "companions/dates/hoverlin_dialog.h"
#include "real_display.h"

namespace {

using namespace hoverlin;
using tess_smoke::RealDisplay;

bool sameDay(const plat::DateTime& a, const plat::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

TEST(HoverlinOnScreen, DayCountOpensFromTheMenuAndAnswersClicks) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    CHoverlinDlg main;
    bool dayCountClosed = false;
    x.OnModal([&](QWidget*) {
        // Its own icon on the title bar and in the task bar.
        EXPECT_TRUE(x.HasIcon(main.widget()));
        x.Screenshot(main.widget(), true, "hoverlin");
        x.OnModal([&](QWidget* window) {
            plat::Dialog* d = plat::Dialog::FromWidget(window);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->GetWindowText(), "DayCount");
            EXPECT_EQ(x.TransientFor(window), x.XWindowOf(main.widget()));

            d->DateTimeAt(IDC_YEAR_DATE).SetTime({2024, 12, 31});
            x.Click(*d, IDC_YEAR_INFO);
            EXPECT_TRUE(x.WaitUntil([&] { return d->GetDlgItemText(IDC_YEAR_TEXT) == "当年第366天,当年第53周,星期2."; }))
                << "查询当年 took no click";

            d->DateTimeAt(IDC_FORWARD_FROM).SetTime({2000, 2, 28});
            x.Click(*d, IDC_FORWARD_DAYS);
            x.Key("Control_L+a");
            x.Type("2");
            ASSERT_TRUE(x.WaitUntil([&] { return d->GetDlgItemText(IDC_FORWARD_DAYS) == "2"; })) << "the count took no keys";
            x.Click(*d, IDC_FORWARD);
            EXPECT_TRUE(x.WaitUntil([&] { return sameDay(d->DateTimeAt(IDC_FORWARD_RESULT).GetTime(), {2000, 3, 1}); }))
                << "顺推 took no click";

            std::string told;
            x.OnMessageBox(&told);
            d->DateTimeAt(IDC_LUNAR_DATE).SetTime({2100, 1, 1});
            x.Click(*d, IDC_LUNAR);
            EXPECT_TRUE(x.WaitUntil([&] { return told == "OverFlow!"; })) << "no OverFlow! box";

            x.Click(*d, IDC_LUNAR_TEXT);  // the pointer, and so the keys, back on the dialog
            x.Key("Escape");
            dayCountClosed = x.WaitUntil([window] { return !window->isVisible(); });
        });
        x.ChooseMenu(main, {"Start", "天数计算"});
        EXPECT_TRUE(x.WaitUntil([&] { return dayCountClosed; })) << "DayCount did not close on Esc";
        main.EndDialog(plat::IDOK);
    });
    main.DoModal();
}

}  // namespace
