// File check and repair without a window, on small fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "fileops_test_support.h"
#include "named_pipe.h"
#include "plugins/fileops/check.h"

using namespace cobbrin;
using namespace fileopstest;

namespace {

using Strings = std::vector<std::string>;

TEST(CheckFileTest, EachFaultIsReportedOnceWithItsText) {
    struct Case {
        const char* fixture;
        const char* failure;  // nullptr: the file passes
    };
    const Case cases[] = {
        {"check_good_header_crlf.dat", nullptr},
        {"check_good_no_final_lf.dat", nullptr},
        {"check_empty.dat", kCheckEmptyBodyText},
        {"check_header_only.dat", kCheckEmptyBodyText},
        {"check_zero_byte_in_header.dat", kCheckZeroByteText},
        {"check_blank_line_in_body.dat", kCheckBlankLineText},
        {"check_empty_line_at_end.dat", kCheckBlankLineText},
        {"check_header_then_empty_line.dat", kCheckBlankLineText},
        {"check_crlf_empty_line.dat", kCheckBlankLineText},
        {"check_comma_not_separator.dat", kCheckColumnCountText},
        {"check_percent_line_in_body.dat", kCheckColumnCountText},
        {"no_such_file.dat", kCheckOpenFailedText},
        {"", kCheckOpenFailedText},  // the folder itself: not a file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        tess::RecordingFeedback feedback;
        std::vector<int> positions;
        const bool passed = checkFile(fixturePath(c.fixture), feedback, [&](int p) { positions.push_back(p); });
        EXPECT_EQ(passed, c.failure == nullptr);
        EXPECT_EQ(feedback.failures, c.failure ? Strings{c.failure} : Strings{});
        for (int p : positions) EXPECT_TRUE(p >= 0 && p <= 100) << p;
    }
}

TEST(CheckFileTest, ProgressFillsHalfABarPerPassAboutAHundredTimesEach) {
    TempDir dir;
    std::string text = "% t v\r\n";
    for (int i = 0; i < 5000; ++i) text += std::to_string(i) + " 1.5\r\n";
    writeAll(dir.path("rows.dat"), text);

    tess::RecordingFeedback feedback;
    std::vector<int> positions;
    ASSERT_TRUE(checkFile(dir.path("rows.dat"), feedback, [&](int p) { positions.push_back(p); }));
    ASSERT_FALSE(positions.empty());
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_LE(positions[i - 1], positions[i]);
    // The byte pass ends at half; the line pass counts only the body, so it
    // stops a header's length short of the end.
    EXPECT_NE(std::find(positions.begin(), positions.end(), 50), positions.end());
    EXPECT_GE(positions.back(), 98);
    EXPECT_LE(positions.size(), 2u * 101u);
}

TEST(FixFileTest, DropsEmptyAndBlankLinesAndEndsEveryLineWithCrLf) {
    TempDir dir;
    const std::string input = copyFixture(dir, "fix_blank_lines_crlf.dat");
    tess::RecordingFeedback feedback;
    const FixResult result = fixFile(input, feedback);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(result.droppedLines, 3);
    EXPECT_EQ(result.outputPath, dir.path("fix_blank_lines_crlf_Fix.dat"));
    EXPECT_EQ(readAll(result.outputPath), expected("fix_blank_lines_crlf_Fix.dat"));
    EXPECT_EQ(fixCountText(result.droppedLines), "共修复3个空行!");

    // A repaired file has nothing left to drop.
    const FixResult again = fixFile(result.outputPath, feedback);
    EXPECT_EQ(again.droppedLines, 0);
    EXPECT_EQ(readAll(again.outputPath), readAll(result.outputPath));
    EXPECT_EQ(fixCountText(0), "共修复0个空行!");
}

TEST(FixFileTest, RefusesMissingInputsAndOutputsThatAreTheInput) {
    TempDir dir;
    tess::RecordingFeedback feedback;
    EXPECT_FALSE(fixFile(dir.path("missing.dat"), feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{kCheckOpenFailedText});

    // The output's name already leads to the input: writing it would empty
    // the file being read.
    const std::string input = copyFixture(dir, "fix_blank_lines_crlf.dat");
    fs::create_symlink(input, dir.path("fix_blank_lines_crlf_Fix.dat"));
    feedback.failures.clear();
    EXPECT_FALSE(fixFile(input, feedback).ok);
    EXPECT_EQ(feedback.failures, Strings{kCheckOpenFailedText});
    EXPECT_EQ(readAll(input), readAll(fixturePath("fix_blank_lines_crlf.dat")));
}

// A file saved by a Windows editor begins with a UTF-8 byte-order mark: its
// header behind the mark is a header still (read as data, its two lines
// would give the body three column counts), and the repaired copy keeps
// the mark.
TEST(FixFileTest, AByteOrderMarkHidesNoHeader) {
    TempDir dir;
    const std::string input = dir.path("bom.dat");
    fs::copy_file(std::string(TESS_TEST_DATA) + "/reader/utf8_bom_header.dat", input);
    tess::RecordingFeedback feedback;
    EXPECT_TRUE(checkFile(input, feedback, {}));
    const FixResult result = fixFile(input, feedback);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.droppedLines, 0);
    EXPECT_EQ(readAll(result.outputPath), readAll(input));
    EXPECT_TRUE(feedback.failures.empty());
}

// A named pipe is no file to check or repair: refused with the open-failure
// text at once, never waited on.
TEST(FixFileTest, NamedPipesAreRefusedAsInputs) {
    TempDir dir;
    tess_test::NamedPipe pipe(dir.path("pipe.dat"));
    ASSERT_TRUE(pipe.made());
    struct Case {
        const char* what;
        std::function<bool(tess::Feedback&)> run;
    };
    const Case cases[] = {
        {"文件检查", [&](tess::Feedback& f) { return checkFile(pipe.path(), f, {}); }},
        {"文件修复", [&](tess::Feedback& f) { return fixFile(pipe.path(), f).ok; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tess::RecordingFeedback feedback;
        bool ok = true;
        EXPECT_TRUE(pipe.runGuarded([&] { ok = c.run(feedback); })) << "waited on the pipe";
        EXPECT_FALSE(ok);
        EXPECT_EQ(feedback.failures, Strings{kCheckOpenFailedText});
        EXPECT_FALSE(fs::exists(dir.path("pipe_Fix.dat")));
    }
}

}  // namespace
