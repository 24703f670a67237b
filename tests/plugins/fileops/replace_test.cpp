// Text replacement (through Penwold) and byte replacement without a window.
#include <gtest/gtest.h>

#include <vector>

#include "fileops_test_support.h"
#include "libs/common/library.h"
#include "named_pipe.h"
#include "plugins/fileops/replace.h"

using namespace cobbrin;
using namespace fileopstest;

namespace {

using Strings = std::vector<std::string>;

// Each result pins one rule of the scan. "ababa" with "aba" gives "xba": the match at 0 uses up
// three characters and the scan goes on at "ba", so the overlapping match at 2 is never taken.
// Replaced text is not searched again, or "," to ", " would find its own comma.
TEST(ReplaceAllTest, LeftToRightWithoutOverlapCaseSensitive) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"abab", "ab", "x", "xx"},
        {"ababa", "aba", "x", "xba"},
        {"aaa", "aa", "b", "ba"},
        {"Ab aB", "ab", "x", "Ab aB"},
        {"abc", "", "x", "abc"},
        {"", "ab", "x", ""},
        {"1,2,3", ",", ", ", "1, 2, 3"},
        {"abab", "ab", "", ""},
        {"ab", "abc", "x", "ab"},
    };
    for (const Case& c : cases) {
        // The std::string in the middle makes both additions string concatenation; two char
        // pointers cannot be added.
        SCOPED_TRACE(c.text + std::string(" / ") + c.search);
        EXPECT_EQ(replaceAll(c.text, c.search, c.replacement), c.expected);
    }
}

struct ReplaceTextTest : ::testing::Test {
    // Runs before each test, so the folder that FailuresHaveTheirTexts changes does not carry over
    // into the next test of this fixture.
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
    TempDir dir;
    tess::RecordingFeedback feedback;
};

TEST_F(ReplaceTextTest, DataLinesChangeAndTheHeaderStays) {
    const std::string input = copyFixture(dir, "replace_ab_header_crlf.dat");
    const tess::CommandResult result = replaceText({input, "ab", "x"}, feedback);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(feedback.failures.empty());
    // The output name comes from the input: "_Replace" goes before the extension, in the same
    // folder.
    EXPECT_EQ(result.outputPath, dir.path("replace_ab_header_crlf_Replace.dat"));
    EXPECT_EQ(readAll(result.outputPath), expected("replace_ab_header_crlf_Replace.dat"));
}

TEST_F(ReplaceTextTest, EmptySearchCopiesTheLinesWithCrLf) {
    // Line feeds only, and no line end after the last row: the output still ends all three lines
    // with CR LF, so even an empty search is not a plain byte copy.
    writeAll(dir.path("lf.dat"), "% a\nab 1\nab 2");
    EXPECT_TRUE(replaceText({dir.path("lf.dat"), "", "x"}, feedback).ok);
    EXPECT_EQ(readAll(dir.path("lf_Replace.dat")), "% a\r\nab 1\r\nab 2\r\n");

    // The searched "a" occurs in the header alone. It stays, and a file without data lines still
    // counts as a success.
    writeAll(dir.path("header_only.dat"), "% a b\r\n");
    EXPECT_TRUE(replaceText({dir.path("header_only.dat"), "a", "x"}, feedback).ok);
    EXPECT_EQ(readAll(dir.path("header_only_Replace.dat")), "% a b\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ReplaceTextTest, FailuresHaveTheirTexts) {
    EXPECT_FALSE(replaceText({dir.path("missing.dat"), "a", "b"}, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{tess::kOpenFailedText});

    feedback.failures.clear();
    const std::string input = copyFixture(dir, "replace_ab_header_crlf.dat");
    // The output name now leads to the input itself, so opening it for writing would empty the
    // file being read. The call has to refuse, and the comparison below shows that the input kept
    // its bytes.
    fs::create_symlink(input, dir.path("replace_ab_header_crlf_Replace.dat"));
    EXPECT_FALSE(replaceText({input, "ab", "x"}, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{tess::kWriteFailedText});
    EXPECT_EQ(readAll(input), readAll(fixturePath("replace_ab_header_crlf.dat")));

    feedback.failures.clear();
    // The link is still in place, yet only the load failure is expected: the run has to stop at
    // the library, before it gets as far as the output.
    tess::setLibraryFolder(dir.path());  // no Penwold there
    EXPECT_FALSE(replaceText({input, "ab", "x"}, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{tess::kLoadFailedText});
}

// Escapes are taken in one pass from the left. Three backslashes and an n pair up as an escaped
// backslash and a line feed; replacing one kind of escape after another would misread such text.
// Unknown pairs and a lone backslash at the end stay as typed.
TEST(DecodeByteEscapesTest, OnlyBackslashCrAndLfAreEscapes) {
    struct Case {
        const char* typed;
        std::string bytes;
    };
    const Case cases[] = {
        {"\\\\", "\\"},
        {"\\r\\n", "\r\n"},
        {"\\\\r", "\\r"},  // the escaped backslash is taken first
        {"\\\\\\n", "\\\n"},
        {"\\t\\0", "\\t\\0"},
        {"end\\", "end\\"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(decodeByteEscapes(c.typed), c.bytes);
    }
}

TEST(ReplaceBytesTest, MatchesAcrossBlockBoundariesAreFoundLikeAnyOther) {
    struct Case {
        // Strings with their own length, because the last case holds zero bytes; made from a bare
        // literal they would end at the first one.
        std::string content;
        std::string search;       // as typed
        std::string replacement;  // as typed
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"aaa", "aa", "x", "xa"},
        {"line1\nline2\n", "\\n", "\\r\\n", "line1\r\nline2\r\n"},
        {"a\\rb\r", "\\\\r", "R", "aRb\r"},
        {"abcabcab", "abc", "", "ab"},
        {"0123456789abcdef", "789a", "<>", "0123456<>bcdef"},
        {"zzab", "ab", "X", "zzX"},
        {"ab", "abc", "x", "ab"},
        {"xyz", "", "Q", "xyz"},
        {"", "a", "b", ""},
        {std::string("\0\1\0\1\0", 5), std::string("\1\0", 2), "-", std::string("\0--", 3)},
    };
    // Every block size from one byte, so a match is cut at each of its places.
    for (size_t block : {size_t(1), size_t(2), size_t(3), size_t(5), size_t(8), size_t(1) << 20}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("block " + std::to_string(block) + ", search " + c.search);
            // A new folder for each case, so the output of an earlier case cannot pass for this
            // one's.
            TempDir dir;
            writeAll(dir.path("in.bin"), c.content);
            tess::RecordingFeedback feedback;
            // With block 5, "0123456789abcdef" is cut into "01234", "56789", "abcde" and "f":
            // "789a" starts in the second block and ends in the third, so a search of each block
            // by itself would miss it.
            const ByteReplaceResult result = replaceBytes({dir.path("in.bin"), c.search, c.replacement}, feedback, block);
            EXPECT_TRUE(result.ok);
            EXPECT_TRUE(feedback.failures.empty());
            EXPECT_EQ(result.outputPath, dir.path("in_ReplaceBin.bin"));
            EXPECT_EQ(readAll(result.outputPath), c.expected);
        }
    }
}

TEST(ReplaceBytesTest, FailuresHaveTheirTextsAndTheInputIsNeverWritten) {
    TempDir dir;
    tess::RecordingFeedback feedback;
    EXPECT_FALSE(replaceBytes({dir.path("missing.bin"), "a", "b"}, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{tess::kOpenFailedText});
    // A failed open leaves no empty output behind.
    EXPECT_FALSE(fs::exists(dir.path("missing_ReplaceBin.bin")));

    feedback.failures.clear();
    writeAll(dir.path("in.bin"), "aaaa");
    fs::create_symlink(dir.path("in.bin"), dir.path("in_ReplaceBin.bin"));
    EXPECT_FALSE(replaceBytes({dir.path("in.bin"), "a", "bb"}, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{tess::kWriteFailedText});
    EXPECT_EQ(readAll(dir.path("in.bin")), "aaaa");

    // A named pipe is no input: refused at once, never waited on.
    feedback.failures.clear();
    tess_test::NamedPipe pipe(dir.path("pipe.bin"));
    // Without the pipe the path would just be missing, which gives the same text, and the check
    // below would pass without having met a pipe.
    ASSERT_TRUE(pipe.made());
    // Opening a pipe for reading normally blocks until a writer opens it, so a plain open could
    // hang the whole test run here.
    EXPECT_TRUE(pipe.runGuarded([&] { EXPECT_FALSE(replaceBytes({pipe.path(), "a", "b"}, feedback).ok); }));
    EXPECT_EQ(feedback.failures, Strings{tess::kOpenFailedText});
}

}  // namespace
