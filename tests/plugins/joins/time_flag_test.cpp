// Time-flag extraction without a window, on lists written into a temp folder.
#include <unistd.h>

#include <string>
#include <vector>

#include "joins_fixture.h"
#include "libs/common/command.h"
#include "plugins/joins/time_flag.h"

namespace {

using namespace jessamond;
using namespace joins_test;
using Texts = std::vector<std::string>;

// Listed names are opened from the current folder: the tests run in theirs.
class TimeFlagTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        char* cwd = ::getcwd(nullptr, 0);
        saved = cwd;
        ::free(cwd);
        ASSERT_EQ(::chdir(dir.c_str()), 0);
        write("d1.txt", "% t v\n100 1\n180 2\n250 3\n");
        write("d2.txt", "% t v\r\n300 5\r\n420 6\r\n");
        write("headers.txt", "% t v\n% only\n");
        write("empty_last.txt", "7 8\n9 1\n\n");
    }
    void TearDown() override {
        ASSERT_EQ(::chdir(saved.c_str()), 0);
        TempFolderTest::TearDown();
    }

    std::string saved;
    tess::RecordingFeedback feedback;
};

TEST_F(TimeFlagTest, OneRowPerListedFile) {
    struct Case {
        std::string list;
        int64_t column;
        std::string expected;
    };
    const std::string head = "% my set\r\n% File Start End\r\n";
    const Case cases[] = {
        {"% my set\nd1.txt\nd2.txt\n", 1, head + "d1 100 250\r\nd2 300 420\r\n"},
        {"% my set\nd1.txt\r\nd2.txt", 2, head + "d1 1 3\r\nd2 5 6\r\n"},
        {"% my set\nd1.txt\nheaders.txt\n", 1, head + "d1 100 250\r\nheaders  \r\n"},
        {"% my set\nd1.txt\n", 0, head + "d1  \r\n"},
        {"% my set\nd1.txt\n", 3, head + "d1  \r\n"},
        {"% my set\nempty_last.txt\n", 1, head + "empty_last 7 \r\n"},
    };
    for (const Case& c : cases) {
        const std::string list = write("set.lst", c.list);
        const ExtractTflagResult r = runExtractTflag({list, c.column}, feedback);
        ASSERT_TRUE(r.ok) << c.list;
        EXPECT_EQ(r.outputPath, in("set_ExtractTflag.lst"));
        EXPECT_EQ(readAll(r.outputPath), c.expected) << c.list;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(TimeFlagTest, FailuresAndWhatStays) {
    struct Case {
        std::string list;
        const char* text;
        std::string output;  // "" when nothing is written
    };
    const std::string head = "% File Start End\r\n";
    const Case cases[] = {
        {"% only a header\n", kEmptyFileSetText, ""},
        {"% h\n\nd1.txt\n", kEmptyFileSetText, ""},
        {"d1.txt\nmissing.txt\nd2.txt\n", kSubFileFailedText, head + "d1 100 250\r\n"},
        // An empty line after the last entry is an entry too.
        {"d1.txt\n\n", kSubFileFailedText, head + "d1 100 250\r\n"},
    };
    for (const Case& c : cases) {
        tess::RecordingFeedback fb;
        fs::remove(in("set_ExtractTflag.lst"));
        const std::string list = write("set.lst", c.list);
        EXPECT_FALSE(runExtractTflag({list, 1}, fb).ok);
        EXPECT_EQ(fb.failures, Texts{c.text}) << c.list;
        if (c.output.empty())
            EXPECT_FALSE(fs::exists(in("set_ExtractTflag.lst")));
        else
            EXPECT_EQ(readAll(in("set_ExtractTflag.lst")), c.output);
    }
    tess::RecordingFeedback fb;
    EXPECT_FALSE(runExtractTflag({in("none.lst"), 1}, fb).ok);
    EXPECT_EQ(fb.failures, Texts{tess::kOpenFailedText});
}

// A listed file whose read fails (the system's memory file, which a read at
// its start refuses with an I/O error) has no first and last line to show:
// said as a file that cannot be opened, and no list of times stays, where a
// missing file keeps the rows before it.
TEST_F(TimeFlagTest, AFileThatCannotBeReadLeavesNoList) {
    const std::string list = write("set.lst", "d1.txt\n/proc/self/mem\nd2.txt\n");
    EXPECT_FALSE(runExtractTflag({list, 1}, feedback).ok);
    EXPECT_EQ(feedback.failures, Texts{kSubFileFailedText});
    EXPECT_FALSE(fs::exists(in("set_ExtractTflag.lst")));
    feedback.failures.clear();
    write("set.lst", "d1.txt\nd2.txt\n");
    EXPECT_TRUE(runExtractTflag({list, 1}, feedback).ok);
    EXPECT_EQ(readAll(in("set_ExtractTflag.lst")), "% File Start End\r\nd1 100 250\r\nd2 300 420\r\n");
}

TEST_F(TimeFlagTest, ColumnEntriesComeFromTheListsLastHeaderLine) {
    std::vector<std::string> items;
    ASSERT_TRUE(tflagColumnItems(write("set.lst", "% my set\r\n% t\tlon lat\r\nd1.txt\n"), items));
    EXPECT_EQ(items, (Texts{"1:t", "2:lon", "3:lat"}));
    EXPECT_FALSE(tflagColumnItems(in("none.lst"), items));
}

}  // namespace
