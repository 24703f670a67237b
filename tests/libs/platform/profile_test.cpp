// INI files: reading, writing in place and the files a write leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/platform/profile.h"
#include "test_files.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

using tess_test::readAll;
using tess_test::writeAll;

// Runs the profile calls against a real INI file in a temporary folder and compares the resulting
// bytes, line ends included. The fixture makes the folder and names the file without creating it;
// a test seeds it with writeAll, calls the read or write functions and often reads it back raw.
// Tests that count directory entries rely on the folder starting empty.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_profile");
        // A fatal failure here makes gtest skip the test body, so no test goes on to use a bare
        // relative file name in the working directory.
        ASSERT_FALSE(dir.empty());
        file = (dir / "Brackwell.ini").string();
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    fs::path dir;
    std::string file;
};

struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file yet
    const char* section;
    const char* key;
    const char* value;   // nullptr: delete the key
    const char* after;
};

TEST_F(ProfileTest, WritesKeepEverythingElseInPlace) {
    // Expected bytes pin the layout too: a new key goes before the blank line that ends its
    // section, while a new section replaces a trailing blank line. In the last row CR and LF each
    // become a space, so the value stays on one line.
    const WriteCase cases[] = {
        {"new file", nullptr, "Drift", "Path", "/data/a.txt",
         "[Drift]\r\nPath=/data/a.txt\r\n"},
        {"new section after the others", "[A]\r\nx=1\r\n\r\n", "B", "y", "2",
         "[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"new key at the end of its section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"replaced key keeps its place", "[A]\r\nx=1\r\nw=0\r\n[B]\r\nx=9\r\n", "A", "x", "new",
         "[A]\r\nx=new\r\nw=0\r\n[B]\r\nx=9\r\n"},
        {"names match whatever their case", "[Drift]\r\nCom1=1\r\n", "DRIFT", "com1", "2",
         "[Drift]\r\ncom1=2\r\n"},
        {"deleted key", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", nullptr,
         "[A]\r\ny=2\r\n"},
        {"LF file comes back with CRLF", "; note\n[A]\nx=1\n[B]\ny=2\n", "B", "y", "3",
         "; note\r\n[A]\r\nx=1\r\n[B]\r\ny=3\r\n"},
        {"line end in a value cannot start a new key", "", "A", "x", "1\r\n[B]",
         "[A]\r\nx=1  [B]\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's result, so a row with a null before really starts without a
        // file.
        fs::remove(file);
        // Null and "" differ: "" creates an empty file, as the last row needs.
        if (c.before) writeAll(file, c.before);
        // Stays nullopt for a null value, which asks for deletion; building a std::string from a
        // null pointer would be undefined.
        std::optional<std::string> value;
        if (c.value) value = c.value;
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, value, file));
        EXPECT_EQ(readAll(file), c.after);
    }
    // Nothing but the settings file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

struct ReadCase {
    const char* section;
    const char* key;
    const char* expected;
};

TEST_F(ProfileTest, ReadsValuesTrimmedFromCrLfAndLfFiles) {
    // Mixes CRLF and LF in one file. The quotes around Com2 are dropped but the spaces inside them
    // survive, and the semicolon hides Com3, so it reads as the default.
    writeAll(file, "[Fir]\r\nPath = /data/in.dat \r\nCom1=\r\nCom2=\"  padded  \"\n; Com3=hidden\n[Other]\nPath=elsewhere\n");
    const ReadCase cases[] = {
        {"Fir", "Path", "/data/in.dat"},
        {"fir", "PATH", "/data/in.dat"},
        {"Fir", "Com1", ""},
        {"Fir", "Com2", "  padded  "},
        {"Fir", "Com3", "default"},
        {"Other", "Path", "elsewhere"},
        {"Missing", "Path", "default"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "default", file), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileString("Fir", "Path", "none", (dir / "absent.ini").string()), "none");
}

TEST_F(ProfileTest, ReadsWholeNumbers) {
    writeAll(file, "[N]\r\na=42\r\nb=-7\r\nc=12abc\r\nd=abc\r\ne=\r\nf=9000000000\r\n");
    struct Case {
        const char* key;
        int64_t expected;
    } cases[] = {{"a", 42}, {"b", -7}, {"c", 12}, {"d", -1}, {"e", -1}, {"f", 9000000000LL}, {"missing", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetPrivateProfileInt("N", c.key, -1, file), c.expected);
    }
}

TEST_F(ProfileTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    std::string bad = (dir / "no" / "such" / "x.ini").string();
    EXPECT_FALSE(WritePrivateProfileString("A", "x", std::string("1"), bad));
    // Checking the topmost missing folder covers everything below it.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(ProfileTest, WriteThroughASymbolicLinkKeepsTheLink) {
    writeAll(file, "[A]\r\nx=1\r\n");
    const fs::path link = dir / "link.ini";
    // The relative target resolves against the link's own folder, so it names the same file as the
    // fixture's path.
    fs::create_symlink("Brackwell.ini", link);
    EXPECT_TRUE(WritePrivateProfileString("A", "x", std::string("2"), link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readAll(file), "[A]\r\nx=2\r\n");
}

TEST_F(ProfileTest, ReadOnlyFileIsNotReplaced) {
    writeAll(file, "[A]\r\nx=1\r\n");
    // Replacing a file by rename needs write access to the folder only, so the refusal has to come
    // from the file's own mode.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(CanWriteProfile(file));
    EXPECT_FALSE(WritePrivateProfileString("A", "x", std::string("2"), file));
    EXPECT_EQ(readAll(file), "[A]\r\nx=1\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, KeyWrittenBehindTwoByteOrderMarksReadsBack) {
    writeAll(file, "\xEF\xBB\xBF\xEF\xBB\xBF[A]\r\nx=1\r\n");
    EXPECT_EQ(GetPrivateProfileString("A", "x", "", file), "1");
    EXPECT_TRUE(WritePrivateProfileString("A", "y", std::string("2"), file));
    EXPECT_EQ(GetPrivateProfileString("A", "y", "", file), "2");
    // The write drops both marks, so the section header starts the file.
    EXPECT_EQ(readAll(file), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST_F(ProfileTest, DeletingAMissingKeyLeavesTheFileAlone) {
    // LF line ends act as a probe: a rewrite would turn them into CRLF, so unchanged bytes show
    // that nothing was written.
    writeAll(file, "[A]\nx=1\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "y", std::nullopt, file));
    EXPECT_EQ(readAll(file), "[A]\nx=1\n");
}

}  // namespace
