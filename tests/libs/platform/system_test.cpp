// Program start, clipboard and the file dialogs' answers.
#include <gtest/gtest.h>

#include <filesystem>

#include <QClipboard>
#include <QGuiApplication>

#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/file_dialog.h"
#include "libs/platform/process.h"
#include "libs/platform/testing/scripted_ui.h"

using namespace plat;
using plat::testing::ScriptedUi;

namespace {

TEST(StartProgram, MissingProgramFails) {
    EXPECT_FALSE(StartProgram("/nonexistent/Preferences/Hoverlin"));
    EXPECT_FALSE(StartProgram(""));
}

TEST(StartProgram, ArgumentsReachTheProgramUnchanged) {
    namespace fs = std::filesystem;
    fs::path marker = fs::temp_directory_path() / ("tess_start_" + std::to_string(::getpid()) + "; touch x");
    fs::remove(marker);
    // Blanks and a semicolon in one argument: no shell takes it apart.
    ASSERT_TRUE(StartProgram("/usr/bin/touch", {marker.string()}));
    for (int i = 0; i < 500 && !fs::exists(marker); ++i) ::usleep(10000);
    EXPECT_TRUE(fs::exists(marker));
    fs::remove(marker);
}

TEST(Clipboard, TextRoundTrip) {
    EnsureApplication();
    if (!QGuiApplication::clipboard()) GTEST_SKIP() << "no clipboard on this platform";
    ASSERT_TRUE(SetClipboardText("1 2 3\r\n第二行\r\n"));
    std::string back = GetClipboardText();
    if (back.empty()) GTEST_SKIP() << "the clipboard keeps no text on this platform";
    EXPECT_EQ(back, "1 2 3\r\n第二行\r\n");
}

TEST(FileDialog, ScriptedAnswersGetTheDefaultExtension) {
    ScriptedUi ui;
    FileDialogSpec save;
    save.open = false;
    save.title = "Save";
    save.defaultExt = "txt";
    save.filters = {{"All(*.*)", "*.*"}};
    save.overwritePrompt = true;
    ui.AnswerFile("/data/out");
    ui.AnswerFile("/data/out.dat");
    ui.CancelFile();
    EXPECT_EQ(FileDialog(save), (std::vector<std::string>{"/data/out.txt"}));
    EXPECT_EQ(FileDialog(save), (std::vector<std::string>{"/data/out.dat"}));
    EXPECT_TRUE(FileDialog(save).empty());
    ASSERT_EQ(ui.FileDialogs().size(), 3u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Save");
    EXPECT_EQ(ui.FileDialogs()[0].filters[0].second, "*.*");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(FileDialog, DefaultExtensionRule) {
    struct Case {
        const char* path;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"/d/a", "txt", "/d/a.txt"},
        {"/d/a.dat", "txt", "/d/a.dat"},
        {"/d.x/a", "txt", "/d.x/a.txt"},
        {"/d/a", "", "/d/a"},
        {"/d/a", ".txt", "/d/a.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, c.ext), c.expected) << c.path;
}

TEST(FileDialog, UnansweredDialogsAreErrors) {
    ScriptedUi ui;
    EXPECT_TRUE(FileDialog(FileDialogSpec{}).empty());
    EXPECT_EQ(PickFolder("选择文件夹"), "");
    ui.AnswerFolder("/data");
    EXPECT_EQ(PickFolder("选择文件夹"), "/data");
    EXPECT_EQ(ui.Errors().size(), 2u);
}

TEST(TextPolicy, FileNamesRoundTripAsBytes) {
    EnsureApplication();
    const std::string names[] = {"/data/测试.txt", "/data/plain.dat", "/data/with blank;semi.txt"};
    for (const std::string& n : names) EXPECT_EQ(PathFromQt(PathToQt(n)), n);
    EXPECT_EQ(Utf8(Ui("行列")), "行列");
}

}  // namespace
