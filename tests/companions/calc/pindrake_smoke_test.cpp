// The calculator on a real X server, run as the program runs it: the typed
// keys reach the transcript, Enter runs the line instead of breaking it, Up
// recalls, a key typed into the answered lines is undone, "show" brings up
// the variables and "esc" ends the program's loop.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "companions/calc/pindrake_dialog.h"
#include "real_display.h"

namespace {

using namespace pindrake;
using tess_smoke::RealDisplay;

TEST(PindrakeOnScreen, TheTranscriptTakesTheKeysLikeAConsole) {
    RealDisplay x;
    ASSERT_TRUE(x.Connected());
    CPindrakeDlg dlg;
    auto text = [&] { return dlg.GetDlgItemText(IDC_TRANSCRIPT); };
    x.OnModal([&](QWidget*) {
        // A window of the task bar with its own minimise and maximise buttons.
        EXPECT_EQ(x.TransientFor(dlg.widget()), 0u);
        EXPECT_TRUE(x.AsksForMinimize(dlg.widget()));
        EXPECT_TRUE(x.AsksForMaximize(dlg.widget()));
        EXPECT_TRUE(x.HasIcon(dlg.widget()));
        x.Screenshot(dlg.widget(), true, "pindrake");

        QWidget* transcript = dlg.itemWidget(IDC_TRANSCRIPT);
        x.Click(transcript, QPoint(transcript->width() / 2, transcript->height() - 10));  // below the text: the end
        x.Type("a = [1 2;3 4]");
        x.Key("Return");
        ASSERT_TRUE(x.WaitUntil([&] { return text() == ">>>a = [1 2;3 4]\r\n>>>a=\r\n1.00 2.00;\r\n3.00 4.00\r\n>>>"; }))
            << text();
        const std::string before = text();
        x.Type("det(a)");
        x.Key("Return");
        ASSERT_TRUE(x.WaitUntil([&] { return text() == before + "det(a)\r\nans=\r\n-2.00\r\n>>>"; })) << text();
        const std::string transcript_ = text();
        x.Key("Up");
        EXPECT_TRUE(x.WaitUntil([&] { return text() == transcript_ + "ans"; })) << text();
        x.Key("Up");
        EXPECT_TRUE(x.WaitUntil([&] { return text() == transcript_ + "det(a)"; })) << text();

        // Into the first line and back out: the key typed there is undone and
        // the caret goes back to the end, where the next key lands.
        x.Click(transcript, QPoint(12, 8));
        x.Type("x1");
        EXPECT_TRUE(x.WaitUntil([&] { return text() == transcript_ + "det(a)1"; })) << text();
        x.Key("Control_L+a");
        x.Type("z");
        EXPECT_TRUE(x.WaitUntil([&] { return text() == transcript_; })) << text();

        x.Type("show");
        x.Key("Return");
        EXPECT_TRUE(x.WaitUntil([&] { return dlg.itemWidget(IDC_VARIABLES)->isVisible(); })) << "the list did not show";
        x.Type("esc");
        x.Key("Return");
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDOK);
}

}  // namespace
