// Ophrand's window through the scripted UI: Enter keeps it open, Escape
// ends it, and its menu starts the commands.
#include "companions/customplot/ophrand_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"

namespace {

using plat::testing::DialogDriver;

TEST(OphrandWindow, EnterKeepsItOpenAndTheMenuStartsItsCommands) {
    plat::testing::ScriptedUi ui;
    ophrand::COphrandDlg dlg;
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Ophrand");
        EXPECT_FALSE(d.Visible(plat::IDOK));
        d.PressEnter();
        // Each plot asks for its file first; cancelled, it ends silently.
        ui.CancelFile();
        d.Click(ophrand::ID_INS_SIMULATION);
        ui.CancelFile();
        d.Click(ophrand::ID_MATCH_SYSTEM);
        ui.OnDialog([](DialogDriver& about) {
            EXPECT_EQ(about.Caption(), "关于 Ophrand");
            about.Ok();
        });
        d.Click(ophrand::IDM_ABOUTBOX);
        d.PressEscape();
    });
    EXPECT_EQ(dlg.DoModal(), plat::IDCANCEL);
    EXPECT_EQ(ui.FileDialogs().size(), 2u);
    EXPECT_TRUE(ui.MessageTexts().empty());
    for (const std::string& e : ui.Errors()) ADD_FAILURE() << e;
}

}  // namespace
