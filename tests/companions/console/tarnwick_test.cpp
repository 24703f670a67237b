// Tarnwick's commands through the dialog seam: the word typed as a file
// name, the inputs picked, what the console shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "companions/console/tarnwick.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using tarnwick::Command;

// Runs the console commands from the typed word to the files they leave. Each run() answers the
// first file dialog with a path whose title is the command word, queues the answers for the
// dialogs that follow, and returns the console text. Inputs are written to a temporary folder
// beforehand and results are read back from it. The scripted dialogs, the addends and the pause
// count belong to the fixture, so they add up over several runs within one test. Two plain tests
// check the settings lookup and the word table without opening a dialog.
class Tarnwick : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()) << "a dialog nobody answered"; }

    // Types word into the first dialog, queues the answers of the next ones,
    // and returns what the console showed.
    std::string run(const std::string& word, const std::function<void()>& answers = {}) {
        // The word becomes a path in the test's folder. An empty word gives the folder with a
        // trailing slash, a path whose file title is empty.
        ui.AnswerFile(path(word));
        // An empty std::function tests false here; calling it would throw.
        if (answers) answers();
        std::ostringstream out;
        // The pause callback just counts, so a test can tell how many commands got as far as
        // pausing.
        tarnwick::Console console{out, [this] { ++pauses; }};
        tarnwick::run(console, addends);
        return out.str();
    }
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }
    // Writes a file of the test's folder, making the folders on its way.
    std::string write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(path(name)).parent_path());
        return dir.write(name, bytes);
    }

    tess_test::TempDir dir{"tess_tarnwick"};
    plat::testing::ScriptedUi ui;
    // With 250 among the addends, most byte sums pass 255, so the tests also cover the wrap round
    // to a byte.
    tess::CodeAddends addends{3, 250, 7, 128};
    int pauses = 0;
};

TEST(TarnwickSettings, AddendsFromTheSettingsFileTheHostReads) {
    // A program folder whose settings file cannot be written: the user's
    // configuration folder holds the settings, once it has a file; the host
    // and the dialogs read the same one.
    struct Case {
        const char* what;
        bool besideReadOnly, userFile;
        tess::CodeAddends expected;
    };
    const Case cases[] = {
        {"writable program folder", false, true, {10, 20, 30, 40}},
        {"read-only, nothing kept elsewhere yet", true, false, {10, 20, 30, 40}},
        {"read-only, the user's file", true, true, {1, 2, 3, 4}},
    };
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied before the loop, because setenv may invalidate the pointer getenv returned. The
    // pointer itself then serves just to tell unset from set.
    const std::string saved = before ? before : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so that a user's file written for one case cannot be found by
        // the next.
        tess_test::TempDir program, config;
        const std::string beside = program.write("Brackwell.ini", "[CodeCipher]\r\nAddends=10,20,30,40\r\n");
        // fs::permissions replaces the mode by default, so no write bit is left on the file.
        if (c.besideReadOnly) fs::permissions(beside, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (c.userFile) {
            // The first case has this file too and must still get 10,20,30,40, since its program
            // folder is writable.
            fs::create_directories(config.path() + "/Tessaline");
            tess_test::writeAll(config.path() + "/Tessaline/Brackwell.ini", "[CodeCipher]\r\nAddends=1,2,3,4\r\n");
        }
        ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        tess::setLibraryFolder(program.path());
        EXPECT_EQ(tarnwick::settingAddends(), c.expected);
    }
    // The environment and the library folder belong to the whole process, so both are put back for
    // later tests; a variable that was unset is unset again, not left empty.
    if (before) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    tess::setLibraryFolder(TESS_BIN_DIR);
}

TEST(TarnwickWords, FileTitleComparedExactly) {
    struct Case {
        const char* typed;
        Command command;
    };
    const Case cases[] = {
        {"/d/jiami.txt", Command::Encipher}, {"jiami", Command::Encipher},
        {"/d/plovbrentuca", Command::Encipher}, {"/d/plovbrentuce.dat", Command::Decipher},
        {"/d/jiaya.txt", Command::PackFolder}, {"/d/yasuo", Command::PackFiles},
        {"/d/jieya.x", Command::Expand}, {"/d/Jiami.txt", Command::None},
        {"/d/jiami.old.txt", Command::None}, {"/jiami/x.txt", Command::None},
    };
    // The title is the name without its folder and its last extension: "jiami.old.txt" leaves
    // "jiami.old", which matches no word.
    for (const Case& c : cases) EXPECT_EQ(tarnwick::commandOf(c.typed), c.command) << c.typed;
}

TEST_F(Tarnwick, EncipherThenDecipherGivesTheBytesBack) {
    static const char kPlain[] = "line 1\r\n\0\xff\x80 end";  // a NUL and high bytes inside
    // The length is passed because a plain C string would end at the NUL; the minus one drops the
    // literal's own terminator.
    const std::string plain(kPlain, sizeof kPlain - 1);
    write("a.txt", plain);
    EXPECT_EQ(run("jiami.txt", [&] { ui.AnswerFile(path("a.txt")); }), "OK\n");
    ASSERT_FALSE(ui.FileDialogs().empty());
    EXPECT_FALSE(ui.FileDialogs()[0].mustExist) << "the word names no file";
    const std::string coded = read("a_Code.txt");
    ASSERT_EQ(coded.size(), plain.size());
    EXPECT_NE(coded, plain);
    // The first byte takes the second addend: 'l' is 108, plus 250 makes 358, which as a byte is
    // 102.
    EXPECT_EQ(static_cast<uint8_t>(coded[0]), static_cast<uint8_t>('l' + addends[1]));

    EXPECT_EQ(run("plovbrentuce", [&] { ui.AnswerFile(path("a_Code.txt")); }), "OK\n");
    // The suffix is added again rather than replaced, so a_Code.txt gives a_Code_Code.txt and
    // a.txt is not overwritten.
    EXPECT_EQ(read("a_Code_Code.txt"), plain);
    EXPECT_EQ(pauses, 2);

    write("empty.txt", "");
    EXPECT_EQ(run("plovbrentuca.txt", [&] { ui.AnswerFile(path("empty.txt")); }), "OK\n");
    EXPECT_EQ(read("empty_Code.txt"), "");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(Tarnwick, OtherWordsDoNothing) {
    write("a.txt", "x");
    for (const char* word : {"Jiami.txt", "jiemi", ""}) {
        EXPECT_EQ(run(word), "");
    }
    EXPECT_EQ(ui.FileDialogs().size(), 3u) << "no further dialog";
    // Counts the folder's entries: a.txt must still be alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_EQ(pauses, 0);
}

TEST_F(Tarnwick, PackAndExpandAFolderTree) {
    write("run1/a.txt", "1 2\r\n");
    write("run1/sub/b.dat", std::string("\0\1\2", 3));
    fs::create_directories(path("run1/empty"));
    EXPECT_EQ(run("jiaya", [&] { ui.AnswerFolder(path("run1")); }), "File Merge Done!\n");
    ASSERT_TRUE(fs::exists(path("run1.dcl")));

    EXPECT_EQ(run("jieya.txt", [&] { ui.AnswerFile(path("run1.dcl")); }), "File Expansion OK!\n");
    EXPECT_EQ(read("run1_dcl/sub/b.dat"), std::string("\0\1\2", 3));
    // diff -r exits with 0 just when both trees match, so the empty folder must have come back as
    // well.
    EXPECT_EQ(std::system(("diff -r '" + path("run1") + "' '" + path("run1_dcl") + "'").c_str()), 0);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(ui.Messages().empty());

    // An archive cut inside its last record restores what it holds whole and
    // is never called OK.
    const std::string whole = read("run1.dcl");
    write("cut.dcl", whole.substr(0, whole.size() - 2));
    EXPECT_EQ(run("jieya", [&] { ui.AnswerFile(path("cut.dcl")); }), "");
    // The cut is told in a message box while the console stays empty. The rfind at position 0
    // below tests the start of the text.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text.rfind("Archive Truncated!", 0), 0u) << ui.Messages()[0].text;
}

TEST_F(Tarnwick, PackChosenFilesUnderTheProposedName) {
    const std::string a = write("run2/a.txt", "a"), b = write("run2/b.txt", "bb");
    EXPECT_EQ(run("yasuo", [&] { ui.AnswerFiles({a, b}); ui.AnswerFile(path("packed.dcl")); }), "File Merge Done!\n");
    ASSERT_EQ(ui.FileDialogs().size(), 3u);
    EXPECT_TRUE(ui.FileDialogs()[1].multiSelect);
    // Dialog 0 took the word, 1 the files and 2 the archive's name, for which the files' folder is
    // proposed.
    EXPECT_EQ(ui.FileDialogs()[2].fileName, "run2");
    EXPECT_EQ(ui.FileDialogs()[2].defaultExt, "dcl");

    EXPECT_EQ(run("jieya", [&] { ui.AnswerFile(path("packed.dcl")); }), "File Expansion OK!\n");
    EXPECT_EQ(read("packed_dcl/a.txt"), "a");
    EXPECT_EQ(read("packed_dcl/b.txt"), "bb");

    // A chosen file gone before packing: the walk says so, then "Failed!".
    EXPECT_EQ(run("yasuo", [&] { ui.AnswerFiles({a, path("run2/gone.txt")}); ui.AnswerFile(path("second.dcl")); }), "Failed!\n");
    // Messages add up over the test, so this also shows that the two earlier runs raised none.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"No File Found!"});
}

}  // namespace
