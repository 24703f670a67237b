// Column operations between two files and expression columns over two files,
// run without a window on small fixtures. Expected values are hand-computed
// from the fixture rows (noted beside each case).
#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "joins_fixture.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "plugins/joins/col_oper.h"
#include "read_failure.h"

namespace {

using namespace jessamond;
using namespace joins_test;
using Texts = std::vector<std::string>;

// Runs the two column operations without a window, on small sample files and on files written by
// the tests. Parameters name both inputs, and the result gives success, the output paths and notes
// on how many rows reused file two's last row or lacked a field. Rows are paired by position, not
// by the value of a key column. Failure texts collect in a feedback object shared by all runs of
// one test, so loops that expect failures clear it before each case. Further tests limit the file
// size or make a line read fail, to check what a run leaves behind when it breaks off.
constexpr char kOne[] = "three_rows_first_two_decimals.dat";  // % T A B / 1 2.50 3 / 2 4.25 5 / 3 1.5 7
constexpr char kTwo[] = "two_rows_second_file.dat";           // % T C / 1 0.1 / 2 5.5
constexpr char kTwoOneRow[] = "one_row_three_decimals.dat";   // % T C / 1 0.125
constexpr char kOneOut[] = "three_rows_first_two_decimals_OperCol.dat";
constexpr char kHeaderOne[] = "% T A B\r\n";

class ColOperTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        tess::setLibraryFolder(TESS_BIN_DIR);
    }
    // Columns go in as text, just as they are typed in the dialog. The expression is needed for
    // kOperExpression alone, so the other operations leave it empty.
    OperColParams pair(const char* columnsOne, const char* columnsTwo, int operation, const char* expression = "") {
        OperColParams p;
        p.pathOne = fixture(kOne);
        p.pathTwo = fixture(kTwo);
        p.columnsOne = columnsOne;
        p.columnsTwo = columnsTwo;
        p.operation = operation;
        p.expression = expression;
        return p;
    }
    tess::RecordingFeedback feedback;
};

TEST_F(ColOperTest, EachOperationOnColumnAWithColumnC) {
    // A = 2.50, 4.25, 1.5; C = 0.1, 5.5, and 5.5 again for the third row.
    // Two decimals throughout, from the first row's 2.50.
    struct Case {
        int operation;
        const char* expression;
        Texts values;
    } cases[] = {
        {kOperAdd, "", {"2.60", "9.75", "7.00"}},
        {kOperSubtract, "", {"2.40", "-1.25", "-4.00"}},
        {kOperAbsDifference, "", {"2.40", "1.25", "4.00"}},
        {kOperHypot, "", {"2.50", "6.95", "5.70"}},  // sqrt(6.26), sqrt(48.3125), sqrt(32.5)
        {kOperExpression, "X*2+Y", {"5.10", "14.00", "8.50"}},
    };
    for (const Case& c : cases) {
        // The operation constants double as positions in this list of texts, so both have to keep
        // the same order.
        SCOPED_TRACE(kOperationItems[c.operation]);
        // Every case writes the same path, so each comparison also needs the previous result to
        // have been replaced completely.
        const OperColResult r = runOperCol(pair("2", "2", c.operation, c.expression), feedback);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, in(kOneOut));
        // The new column is named after file one's column with _E added; file two's column name
        // does not appear.
        EXPECT_EQ(readAll(in(kOneOut)), std::string(kHeaderOne) + "% T A B A_E\r\n1 2.50 3 " + c.values[0] +
                                            "\r\n2 4.25 5 " + c.values[1] + "\r\n3 1.5 7 " + c.values[2] + "\r\n");
        EXPECT_EQ(r.notes.rows, 3);
        EXPECT_EQ(r.notes.rowsOnLastOfTwo, 1);
        EXPECT_EQ(r.notes.rowsMissingFields, 0);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ColOperTest, TwoPairsAndTheRowNumberOfFileTwo) {
    // B + Y0: 3 + 1, 5 + 2, and 7 + 2 with file two's last row number again.
    const OperColResult r = runOperCol(pair(" 2 3", "2\t0", kOperAdd), feedback);
    ASSERT_TRUE(r.ok);
    // Decimals are set for each pair on its own: A_E follows 2.50 with two, B_E follows 3 with
    // none.
    EXPECT_EQ(readAll(in(kOneOut)),
              "% T A B\r\n% T A B A_E B_E\r\n1 2.50 3 2.60 4\r\n2 4.25 5 9.75 7\r\n3 1.5 7 7.00 9\r\n");
}

TEST_F(ColOperTest, MissingFieldsAreEmptyValuesAndCounted) {
    // Column 5 of file one and column 7 of file two do not exist: their names
    // and values are empty (0), never the reader's placeholder text.
    struct Case {
        const char* one;
        const char* two;
        std::string expected;
    } cases[] = {
        {"5", "2", "% T A B\r\n% T A B _E\r\n1 2.50 3 0\r\n2 4.25 5 6\r\n3 1.5 7 6\r\n"},
        // 2^32 + 2 is not column 2.
        {"4294967298", "2", "% T A B\r\n% T A B _E\r\n1 2.50 3 0\r\n2 4.25 5 6\r\n3 1.5 7 6\r\n"},
        {"2", "7", "% T A B\r\n% T A B A_E\r\n1 2.50 3 2.50\r\n2 4.25 5 4.25\r\n3 1.5 7 1.50\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.one);
        const OperColResult r = runOperCol(pair(c.one, c.two, kOperAdd), feedback);
        ASSERT_TRUE(r.ok);
        const std::string out = readAll(in(kOneOut));
        // The number of decimals comes from file one's field. An empty one gives none, so 0 + 0.1
        // is written as 0 and 0 + 5.5 as 6, while 2.50 plus an empty value stays 2.50.
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(out.find("0_"), std::string::npos);
        // Counts rows, and all three lack the field, since the column is missing from the whole
        // file.
        EXPECT_EQ(r.notes.rowsMissingFields, 3);
    }
    // The first number, the count of all rows, has no line of its own; the other two give one line
    // each.
    EXPECT_EQ(rowNoteLines(RowNotes{3, 1, 3}), (Texts{"1 行使用第二文件末行", "3 行缺少字段,按空值计"}));
}

TEST_F(ColOperTest, FailuresAndRefusalsLeaveNoOutput) {
    struct Case {
        const char* name;
        OperColParams params;
        // An empty list means that the run is refused without any message, as happens for an
        // operation outside the known ones.
        Texts failures;
    } cases[] = {
        {"unequal lists", pair("2 3", "2", kOperAdd), {kPairCountText}},
        {"no operation", pair("2", "2", -1), {}},
        {"unknown operation", pair("2", "2", 7), {}},
        {"file one missing", pair("2", "2", kOperAdd), {kOpenFileOneFailedText}},
        {"file two missing", pair("2", "2", kOperAdd), {kOpenFileTwoFailedText}},
    };
    // These two lines address cases by position, so a case added or moved above "file one missing"
    // means changing the indexes.
    cases[3].params.pathOne = in("missing.dat");
    cases[4].params.pathTwo = in("missing.dat");
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.failures.clear();
        EXPECT_FALSE(runOperCol(c.params, feedback).ok);
        EXPECT_EQ(feedback.failures, c.failures);
        EXPECT_FALSE(fs::exists(in(kOneOut)));
    }
}

TEST_F(ColOperTest, MapRowsAndTheColumnListsTheyGive) {
    MapSource source;
    ASSERT_TRUE(readMapSource(fixture(kOne), source));
    EXPECT_EQ(source.columnLine, "% T A B");
    EXPECT_EQ(source.firstRow, "1 2.50 3");
    const std::string noHeader = write("no_header.dat", "7\t8 9 10\r\n11 12\r\n");
    ASSERT_TRUE(readMapSource(noHeader, source));
    // The same object is filled again, so this also shows that the column line of the earlier file
    // is not left in it.
    EXPECT_EQ(source.columnLine, "");
    // The longer side decides the number of rows: two names but three values give three. The %
    // mark does not count as a name.
    const std::vector<MapRow> rows = mapRows(MapSource{"% T A", "1\t2.5 9"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].column, "Column1");
    EXPECT_EQ(rows[1].name, "A");
    EXPECT_EQ(rows[1].row1, "2.5");
    EXPECT_EQ(rows[2].name, "");  // past the names
    EXPECT_FALSE(readMapSource(in("missing.dat"), source));

    // A ticked row without a partner pairs with 0, file two's row number.
    std::string one, two;
    // Each entry is a tick and the paired column of file two, and its position gives the column of
    // file one. The second entry has a partner but no tick, so it is left out of both lists.
    columnListsFromMap({{true, 2}, {false, 3}, {true, 0}}, one, two);
    EXPECT_EQ(one, " 1 3");
    EXPECT_EQ(two, " 2 0");
    // A token that is no number becomes 0, a sign is kept, and 3.9 is cut to 3.
    EXPECT_EQ(parseColumnList(" 1 x\t-2 3.9"), (std::vector<int64_t>{1, 0, -2, 3}));
}

// Files may grow only to a few kilobytes while it lives; a write past that
// fails (EFBIG) instead of stopping the process.
class SmallFileLimit {
public:
    explicit SmallFileLimit(rlim_t bytes) {
        // Has to come before the limit is lowered: by default SIGXFSZ ends the process, and only
        // when it is ignored does the write return an error.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // Starts from the current values so that the hard limit stays as it was. A process without
        // privileges could not raise a lowered hard limit again.
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SmallFileLimit() {
        // Undone in reverse order, so the signal is still ignored for as long as the small limit
        // holds. The limit applies to the whole process, so the object should live no longer than
        // the runs it is meant for.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST_F(ColOperTest, AnOutputThatCannotBeWrittenWholeIsAFailure) {
    std::string rows = "% t v\n";
    // 3000 rows of more than ten bytes each come to well over the 8192 bytes allowed below. The
    // input itself is written before the limit starts.
    for (int i = 1; i <= 3000; ++i) rows += std::to_string(i) + " 1.25\n";
    const std::string one = write("long.dat", rows);
    const std::string two = fixture(kTwo);
    {
        // The inner block ends the limit before the results are compared.
        SmallFileLimit limit(8192);
        EXPECT_FALSE(runOperCol(OperColParams{one, two, "2", "2", kOperAdd, ""}, feedback).ok);
        EXPECT_FALSE(runOperColEx(OperColExParams{one, two, false, {"X2+Y2"}}, feedback).ok);
    }
    EXPECT_EQ(feedback.failures, (Texts{tess::kWriteFailedText, tess::kWriteFailedText}));
}

// A file that runs out of memory in the middle (Penwold's seam): the command
// says which file cannot be opened, once, and leaves no output; the passes
// over a file set before it keep theirs. The next run is whole.
TEST_F(ColOperTest, AFileReadInPartLeavesNoOutput) {
    std::string rows = "% t v\n";
    for (int i = 1; i <= 200; ++i) rows += std::to_string(i) + " 1.25\n";
    const std::string longOne = write("long.dat", rows);
    const std::string longTwo = write("long2.dat", rows);
    const std::string two = fixture(kTwo);
    // The line starting with % is no entry. The first entry is a full path, the second a name
    // looked up beside the list.
    write("ones.lst", "% files\n" + fixture(kOne) + "\nlong.dat\n");
    write("twos.lst", "% files\n" + two + "\n");
    struct Case {
        const char* name;
        std::function<bool()> run;
        // Reads from the 15th on alternate, file two on odd numbers, so 61 falls on long2.dat. In
        // the first case file two ends after two rows, so read 60 falls on long.dat.
        int64_t failingRead;
        const char* failed;
        // Outputs that must be absent after the failure, and those that an earlier pair had
        // already finished and that stay.
        Texts gone, kept;
    };
    // Each Open reads 4 lines; then the rows, from the 15th line read on,
    // file two's and file one's in turn while both have one.
    const Case cases[] = {
        {"文件操作列, file one",
         [&] { return runOperCol(OperColParams{longOne, two, "2", "2", kOperAdd, ""}, feedback).ok; }, 60,
         kOpenFileOneFailedText, {"long_OperCol.dat"}, {}},
        {"文件操作列, file two",
         [&] { return runOperCol(OperColParams{longOne, longTwo, "2", "2", kOperAdd, ""}, feedback).ok; }, 61,
         kOpenFileTwoFailedText, {"long_OperCol.dat"}, {}},
        {"列操作 over file sets",
         [&] { return runOperColEx(OperColExParams{in("ones.lst"), in("twos.lst"), true, {"X2+Y2"}}, feedback).ok; },
         60, kOpenSubFileOneFailedText, {"long_OperCol.dat"}, {kOneOut}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so that a file found below was made by this case.
        for (const char* name : {"long_OperCol.dat", kOneOut}) fs::remove(dir / name);
        feedback.failures.clear();
        {
            // Lives only in this block, so the repeated run further down reads its files to the
            // end.
            tess_test::FailingLineRead seam(c.failingRead);
            // If the failure were not set up, the run would succeed and the case would test
            // nothing.
            ASSERT_TRUE(seam.armed());
            EXPECT_FALSE(c.run());
        }
        EXPECT_EQ(feedback.failures, Texts{c.failed});
        for (const std::string& name : c.gone) EXPECT_FALSE(fs::exists(dir / name)) << name;
        for (const std::string& name : c.kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_TRUE(c.run());
        // Still the one text from the broken run, so the repeated run has added no failure.
        EXPECT_EQ(feedback.failures.size(), 1u);
        for (const std::string& name : c.gone) EXPECT_TRUE(fs::exists(dir / name)) << name;
    }
}

// ---------------------------------------------------------------- 列操作

class ColOperExTest : public ColOperTest {
protected:
    // The false means that both paths are data files, not lists of files.
    OperColExParams pairEx(const char* two, Texts expressions) {
        return OperColExParams{fixture(kOne), fixture(two), false, std::move(expressions)};
    }
};

TEST_F(ColOperExTest, ExpressionsOverBothRowsWithTheirDecimals) {
    // X2 has two decimals and Y2 three: X2-Y2 gets three. X3 and Y0 have none.
    // 2.50-0.125, 3*1; then file two's only row again: 4.25-0.125, 5*1; 1.5-0.125, 7*1.
    const OperColExResult r = runOperColEx(pairEx(kTwoOneRow, {"X2-Y2", "X3*Y0"}), feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputs, Texts{in(kOneOut)});
    EXPECT_EQ(readAll(in(kOneOut)), "% T A B\r\n% T A B X2-Y2 X3*Y0\r\n1 2.50 3 2.375 3\r\n"
                                    "2 4.25 5 4.125 5\r\n3 1.5 7 1.375 7\r\n");
    // Three rows against one: the second and third reuse it. The first row is a regular pair and
    // is not counted.
    EXPECT_EQ(r.notes.rowsOnLastOfTwo, 2);
    EXPECT_EQ(r.notes.rowsMissingFields, 0);
    EXPECT_EQ(withRowNotes(kOperColExDoneText, r.notes), "列操作完成! (2 行使用第二文件末行)");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ColOperExTest, EmptyListMissingFieldAndStrayMark) {
    OperColExResult r = runOperColEx(pairEx(kTwo, {}), feedback);
    ASSERT_TRUE(r.ok);
    // Without expressions the rows are copied unchanged, and the column line is still written a
    // second time.
    EXPECT_EQ(readAll(in(kOneOut)), "% T A B\r\n% T A B\r\n1 2.50 3\r\n2 4.25 5\r\n3 1.5 7\r\n");

    r = runOperColEx(pairEx(kTwo, {"X9+Y1"}), feedback);
    ASSERT_TRUE(r.ok);
    // X9 does not exist and counts as 0, so the column shows Y1 alone: 1, 2, and 2 again from the
    // last row.
    EXPECT_EQ(readAll(in(kOneOut)), "% T A B\r\n% T A B X9+Y1\r\n1 2.50 3 1\r\n2 4.25 5 2\r\n3 1.5 7 2\r\n");
    EXPECT_EQ(r.notes.rowsMissingFields, 3);
    EXPECT_TRUE(feedback.failures.empty());

    // EXP holds an X not followed by a column number.
    fs::remove(in(kOneOut));
    // The valid X1 ahead of it does not help: one bad expression fails the run as a whole, and no
    // file with only the good column is left.
    r = runOperColEx(pairEx(kTwo, {"X1", "EXP(X1)"}), feedback);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(feedback.failures, Texts{kOperExpressionErrorText});
    EXPECT_FALSE(fs::exists(in(kOneOut)));
}

TEST_F(ColOperExTest, FileSetsPairTheListedFiles) {
    write("a.txt", "% t v\n1 1.5\n2 2.5\n");
    write("b.txt", "% t v\n1 10\n");
    // The decimals are fixed by the first row: 0.25 has two, so 2.5 + 0.5 in the second row is
    // written as 3.00.
    write("c.txt", "% t w\n1 0.25\n2 0.5\n");
    write("d.txt", "% t w\n1 3\n");
    const std::string listOne = write("one.lst", "a.txt\n" + in("b.txt") + "\n");  // relative, absolute
    struct Case {
        const char* listTwo;
        std::string a, b;
    } cases[] = {
        // Two pairs: a with c, b with d.
        {"c.txt\nd.txt\n", "% t v\r\n% t v X2+Y2\r\n1 1.5 1.75\r\n2 2.5 3.00\r\n",
         "% t v\r\n% t v X2+Y2\r\n1 10 13\r\n"},
        // List two names one file: it serves both passes.
        {"c.txt\n", "% t v\r\n% t v X2+Y2\r\n1 1.5 1.75\r\n2 2.5 3.00\r\n",
         "% t v\r\n% t v X2+Y2\r\n1 10 10.25\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listTwo);
        const OperColExParams params{listOne, write("two.lst", c.listTwo), true, {"X2+Y2"}};
        const OperColExResult r = runOperColEx(params, feedback);
        ASSERT_TRUE(r.ok);
        // The paths follow the order of list one, and each output lies beside its input.
        EXPECT_EQ(r.outputs, (Texts{in("a_OperCol.txt"), in("b_OperCol.txt")}));
        EXPECT_EQ(readAll(in("a_OperCol.txt")), c.a);
        EXPECT_EQ(readAll(in("b_OperCol.txt")), c.b);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ColOperExTest, FailuresOfFilesAndEntries) {
    // The second entry does not exist, so a run over this list finishes one pair and then fails.
    const std::string listOne = write("one.lst", "a.txt\nmissing.txt\n");
    write("a.txt", "% t v\n1 1.5\n");
    const std::string listTwo = write("two.lst", "a.txt\n");
    struct Case {
        const char* name;
        OperColExParams params;
        Texts failures;
        // Pairs finished before the failure stay in the result, so the "second entry" case expects
        // 1 although the run as a whole failed.
        size_t outputs;
    } cases[] = {
        {"file one", {in("nothing.txt"), listTwo, false, {"X1"}}, {kOpenFileOneFailedText}, 0},
        {"file two", {listOne, in("nothing.txt"), false, {"X1"}}, {kOpenFileTwoFailedText}, 0},
        {"second entry", {listOne, listTwo, true, {"X1"}}, {kOpenSubFileOneFailedText}, 1},
        {"empty list two", {listOne, write("empty.lst", "% none\n"), true, {"X1"}}, {kOpenSubFileTwoFailedText}, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        feedback.failures.clear();
        const OperColExResult r = runOperColEx(c.params, feedback);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(feedback.failures, c.failures);
        // A caller can rely on this count even when ok is false, as it tells which files were
        // already made.
        EXPECT_EQ(r.outputs.size(), c.outputs);
    }
    // A first file without data rows: done, nothing written.
    feedback.failures.clear();
    // Having no rows counts as success here, so ok alone does not promise an output; the list of
    // outputs has to be checked as well.
    const OperColExResult r = runOperColEx({write("header_only.txt", "% t v\n"), listTwo, false, {"X1"}}, feedback);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
