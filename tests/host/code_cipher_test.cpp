// CodeCipher and 文件 > 文件加密.
#include "libs/common/code_cipher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "named_pipe.h"
#include "test_files.h"

namespace {

using tess::CipherStatus;
using tess::CodeAddends;
using tess::CodeCipher;
using tess::host::testing::TempDir;

using tess_test::readAll;

// Goes through unsigned char because plain char may be signed: a byte such as 200 would otherwise
// become -56 and never match the numbers in a test. Comparing numbers also keeps unprintable bytes
// readable in a failure.
std::vector<int> Bytes(const std::string& s) {
    std::vector<int> v;
    for (char c : s) v.push_back(static_cast<unsigned char>(c));
    return v;
}

// Byte i takes addend (i + 1) % 4, so the first byte uses the second addend and the first addend
// has its turn only at the fourth byte. Five bytes are enough to show the cycle starting again.
TEST(CodeCipher, FiveBytesTakeAddendsOneTwoThreeZeroOne) {
    TempDir dir;
    const std::string plain = dir.write("five.txt", "hello");
    const std::string coded = dir.path() + "/five_Code.txt";
    const std::string back = dir.path() + "/five_Code_Code.txt";
    // 250 is large enough to push a letter past 255: 108 + 250 = 358 is stored as 358 - 256 = 102.
    // Deciphering has to wrap the other way to get 108 back.
    CodeCipher cipher(CodeAddends{1, 2, 3, 250});
    ASSERT_EQ(cipher.encipherFile(plain, coded), CipherStatus::Done);
    // h e l l o = 104 101 108 108 111, plus 2, 3, 250, 1, 2 with wrap-around.
    EXPECT_EQ(Bytes(readAll(coded)), (std::vector<int>{106, 104, 102, 109, 113}));
    ASSERT_EQ(cipher.decipherFile(coded, back), CipherStatus::Done);
    EXPECT_EQ(readAll(back), "hello");
}

TEST(CodeCipher, LargerThanOneBlockFollowsTheFilePosition) {
    TempDir dir;
    // 1048576 + 7 bytes, which is not a multiple of four, so the file ends inside a cycle of
    // addends. The last seven bytes take addends 1, 2, 3, 0, 1, 2, 3.
    std::string text((size_t{1} << 20) + 7, '\0');
    // 131 is odd, so the low byte of i * 131 + 7 takes all 256 values before it repeats (7, 138,
    // 13, ...). Bytes that wrap around and bytes that do not are therefore both present.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(i * 131 + 7);
    const std::string plain = dir.write("big.dat", text);
    const CodeAddends a = tess::kDefaultCodeAddends;
    CodeCipher cipher(a);
    ASSERT_EQ(cipher.encipherFile(plain, dir.path() + "/big_Code.dat"), CipherStatus::Done);
    const std::string coded = readAll(dir.path() + "/big_Code.dat");
    // Fatal, because the loop below indexes the coded text by the length of the plain one and
    // would run past the end of a shorter copy.
    ASSERT_EQ(coded.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The sum is computed as an int and may be negative or above 255; the cast to unsigned
        // char reduces it modulo 256, the same wrap-around the cipher applies. The loop stops at
        // the first wrong byte, so a wrong addend gives one failure and not a million.
        if (static_cast<unsigned char>(coded[i]) != static_cast<unsigned char>(text[i] + a[(i + 1) % 4])) {
            ADD_FAILURE() << "byte " << i;
            break;
        }
    }
}

TEST(CodeCipher, EmptyFileGivesEmptyCopy) {
    TempDir dir;
    const std::string plain = dir.write("empty.txt", "");
    // An empty input counts as success, not as a file that could not be read. The addends do not
    // matter here, since there is no byte to add them to.
    ASSERT_EQ(CodeCipher().encipherFile(plain, dir.path() + "/empty_Code.txt"), CipherStatus::Done);
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/empty_Code.txt"));
    EXPECT_EQ(std::filesystem::file_size(dir.path() + "/empty_Code.txt"), 0u);
}

TEST(CodeCipher, FilesThatCannotBeOpenedAreRefusedAndTheInputIsNeverOverwritten) {
    TempDir dir;
    const std::string plain = dir.write("a.txt", "abc");
    CodeCipher cipher;
    EXPECT_EQ(cipher.encipherFile(dir.path() + "/missing.txt", dir.path() + "/x.txt"), CipherStatus::OpenFailed);
    // The input is fine this time; the output fails because its folder does not exist, and the
    // cipher is not expected to create folders.
    EXPECT_EQ(cipher.encipherFile(plain, dir.path() + "/no/such/folder/a_Code.txt"), CipherStatus::OpenFailed);
    // Opening the output for writing would empty the input before it was read, so the same path
    // for both has to be refused before anything is truncated. The next check shows the bytes are
    // still there.
    EXPECT_EQ(cipher.encipherFile(plain, plain), CipherStatus::OpenFailed);
    EXPECT_EQ(readAll(plain), "abc");
    // A named pipe, which nothing writes to: refused at once, never waited on.
    tess_test::NamedPipe pipe(dir.path() + "/pipe.txt");
    ASSERT_TRUE(pipe.made());
    for (const bool forward : {true, false}) {
        // Starts as Done, so a call that never comes back to set it cannot pass for a refusal.
        CipherStatus status = CipherStatus::Done;
        const std::string output = dir.path() + "/pipe_Code.txt";
        EXPECT_TRUE(pipe.runGuarded([&] {
            status = forward ? cipher.encipherFile(pipe.path(), output) : cipher.decipherFile(pipe.path(), output);
        }));
        EXPECT_EQ(status, CipherStatus::OpenFailed);
        // A refused input must not leave an empty copy behind.
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}

TEST(CodeCipher, OutputNameCarriesCodeBeforeTheExtension) {
    struct Case {
        const char* input;
        const char* output;
    };
    // Only a dot in the last path component starts an extension: the one in /d.old belongs to a
    // folder, so _Code goes at the end. With several dots the last one counts, as in a.b_Code.txt.
    for (const Case& c : {Case{"/d/run.dat", "/d/run_Code.dat"}, Case{"/d/run", "/d/run_Code"},
                          Case{"/d.old/run", "/d.old/run_Code"}, Case{"/d/a.b.txt", "/d/a.b_Code.txt"}}) {
        EXPECT_EQ(CodeCipher::outputPathFor(c.input), c.output);
    }
}

TEST(CodeCipher, AddendsSettingFallsBackToTheBuiltInValues) {
    struct Case {
        const char* value;
        CodeAddends addends;
    };
    const CodeAddends d = tess::kDefaultCodeAddends;
    // Blanks around a number are accepted, and 0 and 255 are the ends of the range. One bad item
    // rejects the whole setting: 1,2,3,256 gives the four built-in values, not three of its own
    // and one built-in.
    for (const Case& c : {Case{"1,2,3,4", {1, 2, 3, 4}}, Case{" 0 , 255,7 ,9 ", {0, 255, 7, 9}}, Case{"", d},
                          Case{"1,2,3", d}, Case{"1,2,3,256", d}, Case{"1,2,3,4,5", d}, Case{"1,2,x,4", d},
                          Case{"-1,2,3,4", d}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tess::codeAddendsFromSetting(c.value), c.addends);
    }
}

// Keeps the program's folder, where Brackwell.ini is looked for, apart from the folder of the
// files to encipher, so a test can set up either without touching the other.
class EncipherCommand : public tess::host::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Start(programFolder.path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks in a
        // window that did not start properly.
        ASSERT_FALSE(HasFailure());
    }

    TempDir programFolder;
    TempDir files;
};

TEST_F(EncipherCommand, WritesTheCopyWithTheAddendsOfTheSetting) {
    // Written after SetUp has started the window, so the test passes only if the command reads the
    // setting when it is chosen and not once at the start.
    programFolder.write("Brackwell.ini", "[CodeCipher]\r\nAddends=10,20,30,40\r\n");
    // The answer has to be waiting before the click, since the click runs the whole command, file
    // dialog included.
    ui.AnswerFile(files.write("run.dat", "AAAAA"));
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"加密完成!"});
    EXPECT_EQ(readAll(files.path() + "/run_Code.dat"), "U_iKU");  // 65 + 20, 30, 40, 10, 20
    EXPECT_EQ(ui.FileDialogs().at(0).title, "Open");
}

TEST_F(EncipherCommand, TakesTheAddendsFromTheUsersSettingsWhenTheProgramFolderIsReadOnly) {
    // The program's settings file cannot be written, so the dialogs keep
    // theirs in the user's configuration folder: the cipher's key is read
    // from there too.
    const std::string beside = programFolder.write("Brackwell.ini", "[CodeCipher]\r\nAddends=10,20,30,40\r\n");
    std::filesystem::permissions(beside, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    TempDir config;
    std::filesystem::create_directories(config.path() + "/Tessaline");
    tess_test::writeAll(config.path() + "/Tessaline/Brackwell.ini", "[CodeCipher]\r\nAddends=1,2,3,4\r\n");
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied at once, because setenv may invalidate the text getenv pointed to. Afterwards the
    // pointer only tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    ui.AnswerFile(files.write("run.dat", "AAAAA"));
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    // Put back before the checks so that later tests in this process see their own environment. A
    // variable that was not set is removed, which is not the same as setting it to an empty text.
    if (before) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"加密完成!"});
    EXPECT_EQ(readAll(files.path() + "/run_Code.dat"), "CDEBC");  // 65 + 2, 3, 4, 1, 2
}

TEST_F(EncipherCommand, CancelDoesNothingAndAMissingFileFailsToOpen) {
    // A cancelled dialog ends the command silently, whereas a name that cannot be opened is
    // reported and leaves no copy.
    ui.CancelFile();
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    EXPECT_TRUE(ui.MessageTexts().empty());
    ui.AnswerFile(files.path() + "/missing.dat");
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open Failed!"});
    EXPECT_FALSE(std::filesystem::exists(files.path() + "/missing_Code.dat"));
}

TEST_F(EncipherCommand, ACopyThatWouldLandOnTheShownFileCannotBeCreated) {
    // The name is exactly what the cipher derives for run.dat, so the copy would replace the file
    // the window is showing.
    const std::string shown = files.write("run_Code.dat", "1 2\n3 4\n");
    ui.AnswerFile(shown);
    driver->Click(tess::host::ID_FILE_OPEN);
    ASSERT_EQ(driver->Text(tess::host::IDC_PATH), shown);
    ui.ClearMessages();

    ui.AnswerFile(files.write("run.dat", "AAAAA"));
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open Failed!"});
    // The refusal must come before the output is truncated: both the file on disk and the lines in
    // the page list stay as they were.
    EXPECT_EQ(readAll(shown), "1 2\n3 4\n");
    EXPECT_EQ(driver->Items(tess::host::IDC_PAGE_LIST), (std::vector<std::string>{"1 2", "3 4"}));

    // Once it is closed the copy is written as usual.
    driver->Click(tess::host::ID_FILE_CLOSE);
    ui.ClearMessages();
    ui.AnswerFile(files.path() + "/run.dat");
    driver->Click(tess::host::ID_FILE_ENCRYPT);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"加密完成!"});
    // The old text had 8 bytes, so a size of 5 shows that it was replaced by the coded AAAAA.
    EXPECT_EQ(readAll(shown).size(), 5u);
}

}  // namespace
