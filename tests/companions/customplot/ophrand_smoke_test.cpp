// Ophrand on a real X server, run as the program runs it: a window of the
// task bar that a real Enter leaves open, whose Start menu opens a plot's file
// dialog in front of it, and that a real Escape ends.
#include <gtest/gtest.h>

#include <QWidget>

#include "companions/customplot/ophrand_dialog.h"
#include "real_display.h"

namespace {

using namespace ophrand;
using tess_smoke::RealDisplay;

TEST(OphrandOnScreen, EnterKeepsItOpenItsMenuOpensAFileDialogAndEscapeEndsIt) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    COphrandDlg main;
    bool fileDialogClosed = false;
    x.OnModal([&](QWidget*) {
        EXPECT_EQ(x.TransientFor(main.widget()), 0u);
        EXPECT_TRUE(x.HasIcon(main.widget()));
        x.Screenshot(main.widget(), true, "ophrand");
        x.Click(main.widget());
        x.Key("Return");
        // Give the key time to act: the window must still be there after it.
        x.WaitUntil([] { return false; }, 300);
        EXPECT_TRUE(main.widget()->isVisible()) << "Enter ended the window";

        x.OnModal([&](QWidget* window) {
            EXPECT_TRUE(x.WaitUntil([&] { return x.IsAbove(window, main.widget()); })) << "the file dialog is behind";
            x.Click(window, QPoint(4, 4));  // the pointer, and so the keys, on the dialog's margin
            x.Key("Escape");
            fileDialogClosed = x.WaitUntil([window] { return !window->isVisible(); });
        });
        x.ChooseMenu(main, {"Start", "惯导仿真作图"});
        EXPECT_TRUE(x.WaitUntil([&] { return fileDialogClosed; })) << "the file dialog did not close on Escape";

        x.Click(main.widget());
        x.Key("Escape");
    });
    EXPECT_EQ(main.DoModal(), plat::IDCANCEL);
}

}  // namespace
