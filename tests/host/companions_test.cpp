// 助手 > 日期 / 计算 and 附件 > 计算器 / 记事本 / 日志本.
#include "host/companions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "host/temp_files.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "main_window_fixture.h"

namespace {

using namespace tess::host;
using tess::host::testing::TempDir;

TEST(Companions, ChoicesAreSplitAtSemicolonsAndBlanks) {
    using Choices = std::vector<std::vector<std::string>>;
    struct Case {
        std::string value;
        Choices choices;
    };
    // Semicolons separate the choices, and runs of blanks separate the words of one choice. A
    // choice of blanks only is dropped, so " xterm -e  bc ; ;kcalc" gives two choices and not
    // three.
    const std::vector<Case> cases = {
        {"gedit", {{"gedit"}}},
        {"gedit;kate", {{"gedit"}, {"kate"}}},
        {" xterm -e  bc ; ;kcalc", {{"xterm", "-e", "bc"}, {"kcalc"}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SplitChoices(c.value), c.choices);
    }
}

TEST(Companions, ProgramsAreFoundOnThePathOrInTheProgramFolderNeverInTheCurrentFolder) {
    TempDir folder;
    // The library folder is a setting of the whole process, so each test here sets the one it
    // needs before resolving anything.
    tess::setLibraryFolder(folder.path());
    const std::string tool = folder.write("tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    folder.write("plain", "not executable");

    // A relative path is joined to the program folder as it stands, which is why the ./ remains in
    // the middle of the result.
    EXPECT_EQ(ResolveProgram("./tool"), folder.path() + "/./tool");
    EXPECT_EQ(ResolveProgram(tool), tool);
    // The file exists but may not be executed, and that counts as not found: the result is an
    // empty text.
    EXPECT_EQ(ResolveProgram("./plain"), "");
    EXPECT_EQ(ResolveProgram("no-such-program-anywhere"), "");
    // Found through PATH. Only a non-empty result is checked, since the folder of sh differs
    // between systems.
    EXPECT_NE(ResolveProgram("sh"), "");
}

TEST(Companions, BuiltCompanionsAreWhereTheLaunchersLook) {
    // Uses the real build folder, so the test fails if a companion is built under another name or
    // in another place.
    tess::setLibraryFolder(TESS_BIN_DIR);
    for (const char* name : {"Hoverlin", "Pindrake"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ResolveProgram(CompanionPath(name)), std::string(TESS_BIN_DIR) + "/" + name);
    }
}

class CompanionsInWindow : public tess::host::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(folder.path());
        ASSERT_FALSE(HasFailure());
    }

    std::vector<std::string> Choose(int id) {
        ui.ClearMessages();
        driver->Click(id);
        return ui.MessageTexts();
    }
    // The mode bits matter: ResolveProgram returns an empty text for a file that cannot be
    // executed.
    void AddProgram(const std::string& name) {
        // Ends at once; nothing waits for it.
        ::chmod(folder.write(name, "#!/bin/sh\nexit 0\n").c_str(), 0755);
    }

    TempDir folder;
};

TEST_F(CompanionsInWindow, MissingCompanionsAreNamed) {
    EXPECT_EQ(Choose(ID_HELPER_DATE), std::vector<std::string>{"找不到程序: Hoverlin"});
    EXPECT_EQ(Choose(ID_HELPER_MATRIX), std::vector<std::string>{"找不到程序: Pindrake"});
    // Added while the window is open, so the same commands succeed only if the program is looked
    // up again at each click.
    AddProgram("Hoverlin");
    AddProgram("Pindrake");
    EXPECT_TRUE(Choose(ID_HELPER_DATE).empty());
    EXPECT_TRUE(Choose(ID_HELPER_MATRIX).empty());
}

TEST_F(CompanionsInWindow, CalculatorAndEditorTryTheChoicesOfTheSetting) {
    AddProgram("mycalc");
    // The first calculator does not exist, so the command has to go on to ./mycalc in the program
    // folder. Neither editor exists, and the message then quotes the whole setting, not just the
    // last choice tried.
    folder.write("Brackwell.ini",
                 "[Tessaline]\r\nCalculator=no-such-calc-1;./mycalc\r\nEditor=no-such-editor;/no/such/editor\r\n");
    EXPECT_TRUE(Choose(ID_TOOL_CALCULATOR).empty());
    EXPECT_EQ(Choose(ID_TOOL_EDITOR), std::vector<std::string>{"找不到程序: no-such-editor;/no/such/editor"});
}

TEST_F(CompanionsInWindow, MissingLogFileIsNamed) {
    // The log is expected in the program folder, and the message gives its full path.
    EXPECT_EQ(Choose(ID_TOOL_LOG), std::vector<std::string>{"找不到文件: " + folder.path() + "/Log.txt"});
}

}  // namespace
