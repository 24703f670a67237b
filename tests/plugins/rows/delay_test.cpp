// Delay of chosen columns by k rows, in one file and in every file of a list.
#include "plugins/rows/delay.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/plugins/rows/rows_test_util.h"

using namespace rows_test;
using tollivar::DelayParams;

namespace {

// Builds the parameters for one run. Columns are given as the text a user would type and pass
// through parseColumnList, so the runs below depend on that parser too. The batch flag keeps its
// default, and tests that use a list set it themselves.
struct DelayTest : TempDirTest {
    DelayParams params(const std::string& path, int64_t rows, const std::string& columns) {
        DelayParams p;
        p.path = path;
        p.rows = rows;
        p.columns = tollivar::parseColumnList(columns);
        return p;
    }
};

const char kFile[] = "delay_irregular_blanks_short_row.dat";

// Blanks and tabs separate the tokens, and no token is refused: "4c" stops at the letter and gives
// 4, "x" gives 0. Zero and negative numbers therefore reach runDelay, which has to cope with them.
TEST(ParseColumnList, TokensReadAsAtoi) {
    EXPECT_EQ(tollivar::parseColumnList(" 2 \t3  "), (std::vector<int64_t>{2, 3}));
    EXPECT_EQ(tollivar::parseColumnList("0 x 4c -1"), (std::vector<int64_t>{0, 0, 4, -1}));
    EXPECT_TRUE(tollivar::parseColumnList("").empty());
    // The way back from ticks to text: flags at indexes 1 and 3 become columns 2 and 4, each
    // followed by a blank.
    EXPECT_EQ(tollivar::columnListText({0, 1, 0, 1}), "2 4 ");
}

TEST_F(DelayTest, ChosenColumnsTakeTheirValuesFromAnotherRow) {
    // Rows by hand: the file holds t = 1..5, a = 10..50, b = 100..400 and a
    // last row without b, which the reader gives as "0_3".
    struct Case {
        int64_t rows;
        const char* columns;
        std::vector<std::string> expected;
    };
    // Source rows are held within the file at both ends. The smallest int64_t is listed because
    // subtracting it from a row number, or negating it, would overflow. It has to behave like any
    // other shift past the end, as -9 does.
    const Case cases[] = {
        // Row k takes a from row max(1, k - 2).
        {2, "2", {"1 10 100", "2 10 200", "3 10 300", "4 20 400", "5 30 0_3"}},
        // Row k takes b from row min(k + 2, 5).
        {-2, "3", {"1 10 300", "2 20 400", "3 30 0_3", "4 40 0_3", "5 50 0_3"}},
        // Nothing chosen, or no shift: only the blanks change.
        {0, "2 3", {"1 10 100", "2 20 200", "3 30 300", "4 40 400", "5 50 0_3"}},
        {1, "", {"1 10 100", "2 20 200", "3 30 300", "4 40 400", "5 50 0_3"}},
        // Further than the file is long: all from the first or the last row.
        {9, "2 3", {"1 10 100", "2 10 100", "3 10 100", "4 10 100", "5 10 100"}},
        {-9, "2", {"1 50 100", "2 50 200", "3 50 300", "4 50 400", "5 50 0_3"}},
        {std::numeric_limits<int64_t>::min(), "2", {"1 50 100", "2 50 200", "3 50 300", "4 50 400", "5 50 0_3"}},
        // Numbers that name no column are passed over.
        {1, "0 x -3 2", {"1 10 100", "2 10 200", "3 20 300", "4 30 400", "5 40 0_3"}},
    };
    const std::string path = fixture(kFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " / " + c.columns);
        tess::RecordingFeedback fb;
        tollivar::DelayResult r = tollivar::runDelay(params(path, c.rows, c.columns), fb);
        EXPECT_TRUE(r.completed);
        EXPECT_TRUE(fb.failures.empty());
        // Fatal, because outputs[0] is read below. The cases share one output path, so each run
        // replaces the file of the run before.
        ASSERT_EQ(r.outputs, std::vector<std::string>{(dir / "delay_irregular_blanks_short_row_Delay.dat").string()});
        // Fields come out separated by single blanks and lines end in CRLF, whatever the input
        // used. The header keeps its text.
        std::string text = "% t a b\r\n";
        for (const std::string& line : c.expected) text += line + "\r\n";
        EXPECT_EQ(readAll(r.outputs[0]), text);
    }
}

TEST_F(DelayTest, AColumnPastTheLastEndsTheCommandWithTheHeaderWritten) {
    tess::RecordingFeedback fb;
    // The file has three columns, so column 4 is an error, unlike 0 or -3, which are passed over.
    // The header is already written by then and the output stays behind with that line alone,
    // though column 2 was valid.
    tollivar::DelayResult r = tollivar::runDelay(params(fixture(kFile), 1, "2 4"), fb);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tollivar::kColumnOverflowText});
    EXPECT_EQ(readAll(dir / "delay_irregular_blanks_short_row_Delay.dat"), "% t a b\r\n");
}

// Having nothing to delay counts as success, but no output is listed for the file.
TEST_F(DelayTest, AFileWithoutDataRowsIsDoneAtOnce) {
    tess::RecordingFeedback fb;
    tollivar::DelayResult r = tollivar::runDelay(params(fixture("header_only.dat"), 1, "1"), fb);
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_TRUE(fb.failures.empty());
}

TEST_F(DelayTest, FailuresEndTheCommand) {
    tess::RecordingFeedback fb;
    EXPECT_FALSE(tollivar::runDelay(params((dir / "missing.dat").string(), 1, "1"), fb).completed);
    // Has to follow the first call: it changes where the library is looked for from here on. The
    // file itself exists this time, so the second failure can only come from loading.
    tess::setLibraryFolder(dir.string());  // no Penwold there
    EXPECT_FALSE(tollivar::runDelay(params(fixture(kFile), 1, "1"), fb).completed);
    EXPECT_EQ(fb.failures, (std::vector<std::string>{tess::kOpenFailedText, tess::kLoadFailedText}));
}

TEST_F(DelayTest, BatchWritesOneOutputPerFileOfTheList) {
    fixture(kFile, "a.dat");
    // The files differ in length, and the last has neither a header nor a second row. Each is
    // delayed on its own: row 1 of b.dat keeps its own 1 and does not take a value from the end of
    // a.dat.
    writeAll(dir / "b.dat", "% t a b\n1 1 1\n2 2 2\n");
    writeAll(dir / "c.dat", "7 8 9\n");
    // Relative entries are taken from the list's folder.
    writeAll(dir / "runs.txt", "a.dat\nb.dat\nc.dat\n");
    DelayParams p = params((dir / "runs.txt").string(), 1, "3");
    p.batch = true;
    tess::RecordingFeedback fb;
    tollivar::DelayResult r = tollivar::runDelay(p, fb);
    EXPECT_TRUE(r.completed);
    EXPECT_TRUE(fb.failures.empty());
    EXPECT_EQ(r.outputs, (std::vector<std::string>{(dir / "a_Delay.dat").string(), (dir / "b_Delay.dat").string(),
                                                   (dir / "c_Delay.dat").string()}));
    EXPECT_EQ(readAll(dir / "a_Delay.dat"), "% t a b\r\n1 10 100\r\n2 20 100\r\n3 30 200\r\n4 40 300\r\n5 50 400\r\n");
    EXPECT_EQ(readAll(dir / "b_Delay.dat"), "% t a b\r\n1 1 1\r\n2 2 1\r\n");
    // With one row and a delay of 1, the source is row max(1, 1 - 1) = 1, so the row keeps its 9.
    // No header is made up.
    EXPECT_EQ(readAll(dir / "c_Delay.dat"), "7 8 9\r\n");
}

TEST_F(DelayTest, BatchStopsAtAnEntryThatCannotBeOpened) {
    fixture(kFile, "a.dat");
    fixture(kFile, "c.dat");
    writeAll(dir / "runs.txt", "a.dat\nmissing.dat\nc.dat\n");
    DelayParams p = params((dir / "runs.txt").string(), 1, "2");
    p.batch = true;
    tess::RecordingFeedback fb;
    tollivar::DelayResult r = tollivar::runDelay(p, fb);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kOpenFailedText});
    // Work finished before the bad entry is kept and listed. The entry after it is not reached,
    // although c.dat exists.
    EXPECT_EQ(r.outputs, std::vector<std::string>{(dir / "a_Delay.dat").string()});
    EXPECT_FALSE(fs::exists(dir / "c_Delay.dat"));
}

TEST_F(DelayTest, AListNamedLikeTheOutputOfItsOwnEntryIsNotOverwritten) {
    fixture(kFile, "a.dat");
    const std::string list = "a.dat\n";
    writeAll(dir / "a_Delay.dat", list);
    // The output for a.dat would be a_Delay.dat, the very list being read. Writing it would
    // destroy the list, so the command has to refuse and leave the list's text as it was.
    DelayParams p = params((dir / "a_Delay.dat").string(), 1, "2");
    p.batch = true;
    tess::RecordingFeedback fb;
    EXPECT_FALSE(tollivar::runDelay(p, fb).completed);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kWriteFailedText});
    EXPECT_EQ(readAll(dir / "a_Delay.dat"), list);
}

TEST_F(DelayTest, ColumnViewOfAFileAndOfAList) {
    tollivar::DelayColumnView view;
    tess::RecordingFeedback fb;
    const std::string path = fixture(kFile);
    ASSERT_TRUE(tollivar::readDelayColumnView(path, false, view, fb));
    EXPECT_EQ(view.columnCount, 3);
    EXPECT_EQ(view.columnLine, "% t a b");
    // Rows are given as they stand in the file, with their blanks and tabs. Splitting them into
    // fields is left to the caller.
    EXPECT_EQ(view.rows[0], "1  10\t100");
    EXPECT_EQ(view.rows[2], "3 30   300");

    // A list: the count of its first file, the list's own column-name line,
    // no rows.
    writeAll(dir / "runs.txt", "% runs\n" + std::string(kFile) + "\n");
    ASSERT_TRUE(tollivar::readDelayColumnView((dir / "runs.txt").string(), true, view, fb));
    EXPECT_EQ(view.columnCount, 3);
    EXPECT_EQ(view.columnLine, "% runs");
    // The same view object is filled twice, so this also shows that rows from the earlier call do
    // not linger.
    EXPECT_EQ(view.rows[0], "");

    // A list with a header but no entries has no first file to take the column count from, and
    // that is reported as an open failure.
    writeAll(dir / "empty.txt", "% runs\n");
    EXPECT_FALSE(tollivar::readDelayColumnView((dir / "empty.txt").string(), true, view, fb));
    // The feedback is shared by all three calls, so a single entry also means that the first two
    // reported nothing.
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kOpenFailedText});
}

}  // namespace
