// The recursion without a window: each kind on small fixtures, the result
// texts, the final value, and the failures the command reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "plugins/recursion/recursion.h"
#include "test_files.h"

namespace fs = std::filesystem;
using namespace cumbrel;

namespace {

using tess_test::readAll;

// Gives each test a temporary folder and the normal library folder. The tests call the recursion
// directly, without a dialog, and read what went wrong from a RecordingFeedback.
struct RecursionTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_recursion");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        // One test points the library folder into dir. It is put back before dir is deleted, so
        // that no later load looks in a folder that is gone.
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(dir);
    }
    // Overwriting is allowed because several cases, and both passes over them, use the same
    // fixture.
    std::string fixture(const std::string& name) {
        fs::copy_file(fs::path(TESS_TEST_DATA) / "recursion" / name, dir / name, fs::copy_options::overwrite_existing);
        return (dir / name).string();
    }
    fs::path dir;
};

RecursionParams params(int kind, double initial, const char* expression, int decimals) {
    RecursionParams p;
    p.kind = kind;
    p.initial = initial;
    p.expression = expression;
    p.decimals = decimals;
    return p;
}

TEST_F(RecursionTest, EachKindOnSmallFiles) {
    // Expected values worked out by hand, row by row, from the fixture's
    // columns and the recursion of each kind.
    struct Case {
        const char* file;
        RecursionParams params;
        const char* output;
    };
    // Xn is column n, X0 the row number, Pn column n of the previous row, and Y the previous
    // result, starting from the initial value. The standard kind applies the expression from the
    // first row on: Y*2 from 1 gives 2. The mixed kind has no previous row there and writes the
    // initial value as it is, hence 10 and 0 in its two cases. The last header line is written a
    // second time with the new column's name, and lines end in CRLF.
    const Case cases[] = {
        // Running sum of column 2 (1, 2, 3): 1, 3, 6.
        {"column2_is_1_2_3.dat", params(kStandard, 0, "X2+Y", 0),
         "% survey line 7\r\n% t v\r\n% t v Recursion\r\n10 1 1\r\n20 2 3\r\n30 3 6\r\n"},
        // Gradient of column 1 (5, 7, 4) from 10: 10, 10+2, 12-3.
        {"column1_is_5_7_4.dat", params(kGradient, 10, "X1+Y", 2),
         "% a\r\n% a Recursion\r\n5  10.00\r\n7  12.00\r\n4  9.00\r\n"},
        // The same through the previous row's value.
        {"column1_is_5_7_4.dat", params(kMixed, 10, "X1-P1+Y", 2),
         "% a\r\n% a Recursion\r\n5  10.00\r\n7  12.00\r\n4  9.00\r\n"},
        // X from this row, P from the previous one: 0, 2*10+0, 3*20+20.
        {"column2_is_1_2_3.dat", params(kMixed, 0, "X2*P1+Y", 0),
         "% survey line 7\r\n% t v\r\n% t v Recursion\r\n10 1 0\r\n20 2 20\r\n30 3 80\r\n"},
        // The row number rises by 1 a row: 0, 1, 2.
        {"column1_is_5_7_4.dat", params(kGradient, 0, "X0+Y", 0),
         "% a\r\n% a Recursion\r\n5 0\r\n7 1\r\n4 2\r\n"},
        // No column at all: doubling from 1.
        {"column1_is_5_7_4.dat", params(kStandard, 1, "Y*2", 0),
         "% a\r\n% a Recursion\r\n5 2\r\n7 4\r\n4 8\r\n"},
        // Column 12 is not taken for column 1 and a 2: 12-1, 100-2+11.
        {"twelve_columns_crlf.dat", params(kStandard, 0, "X12-X1+Y", 0),
         "% c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 c12\r\n% c1 c2 c3 c4 c5 c6 c7 c8 c9 c10 c11 c12 Recursion\r\n"
         "1 2 3 4 5 6 7 8 9 10 11 12 11\r\n2 0 0 0 0 0 0 0 0 0 0 100 109\r\n"},
        // Cut, not rounded; truncated toward zero without decimals.
        {"no_header_fractions_and_negatives.dat", params(kStandard, 0, "X1", 2),
         "2.4999  2.49\r\n-2.7 -2.70\r\n-0.25 -0.25\r\n"},
        {"no_header_fractions_and_negatives.dat", params(kStandard, 0, "X1", 0),
         "2.4999 2\r\n-2.7 -2\r\n-0.25 0\r\n"},
        // Each value is one operand: (-2.7)^2, not -2.7^2.
        {"no_header_fractions_and_negatives.dat", params(kStandard, 0, "X1^2", 2),
         "2.4999  6.24\r\n-2.7  7.29\r\n-0.25  0.06\r\n"},
        // No data rows: the header part only.
        {"header_only.dat", params(kGradient, 5, "X1+Y", 3), "% t v\r\n% t v Recursion\r\n"},
    };
    // The same cases run through both ways of evaluating, and the texts must agree to the last
    // character, so a difference in precedence or in the handling of negative values shows up
    // here.
    for (EvalPath path : {EvalPath::Fastest, EvalPath::Text}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + " " + c.params.expression);
            const std::string input = fixture(c.file);
            tess::RecordingFeedback feedback;
            tess::CommandResult result = runRecursionCommand(input, c.params, feedback, path);
            EXPECT_TRUE(result.ok);
            EXPECT_TRUE(feedback.failures.empty());
            // Cases that share a fixture also share its output name, so the result is read before
            // the next run replaces it.
            EXPECT_EQ(readAll(result.outputPath), c.output);
        }
    }
}

TEST_F(RecursionTest, TheCompiledFormIsTheOneThatRuns) {
    // Otherwise the two passes above compare the text path with itself.
    LibHolder morvath("Morvath.dll");
    tess::expr::SlotList slots;
    // The evaluator receives the slots when it is built, so the name Y has to be in the list by
    // then.
    slots.add("Y", 0);
    EXPECT_TRUE(tess::expr::RowEvaluator(morvath, "Y*2", slots).compiled());
}

TEST_F(RecursionTest, AnExpressionNamingAHundredColumnsIsNotTakenForOneNamingNone) {
    // Fun_ExprtoI's callers give the list 100 entries; an expression naming
    // exactly 100 columns fills it to the same length.
    std::string expression, row;
    for (int k = 1; k <= 100; ++k) {
        expression += "X" + std::to_string(k) + "+";
        // The last number gets no space after it, so the expected line is just the row, one space
        // and the result.
        row += std::to_string(k) + (k < 100 ? " " : "");
    }
    // Closes the trailing plus sign left by the loop and carries the sum from row to row.
    expression += "Y";
    const fs::path input = dir / "hundred_columns.dat";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the command opens the file. There is no header, and the lines end in a bare LF although the
    // result has CRLF.
    std::ofstream(input, std::ios::binary) << row << "\n" << row << "\n";
    tess::RecordingFeedback feedback;
    tess::CommandResult result = runRecursionCommand(input.string(), params(kStandard, 0, expression.c_str(), 0), feedback);
    ASSERT_TRUE(result.ok);
    // 1 + 2 + ... + 100 = 5050 a row.
    EXPECT_EQ(readAll(result.outputPath), row + " 5050\r\n" + row + " 10100\r\n");
}

// The expression is refused only once the output has been created and its header written, so the
// command fails and still leaves a file with the two header lines. A query fails with the same
// text.
TEST_F(RecursionTest, StrayLettersAreRejectedAfterTheHeader) {
    struct Case {
        int kind;
        const char* expression;
    };
    // An X or P has to be followed directly by a column number. X01 is refused although X1 is a
    // column: a leading zero does not count as part of a number.
    const Case cases[] = {
        {kStandard, "X1+Xa"},
        {kGradient, "X+Y"},
        {kStandard, "X01+Y"},
        {kMixed, "X1-P+Y"},
        {kMixed, "X1-Pb1+Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        const std::string input = fixture("column1_is_5_7_4.dat");
        tess::RecordingFeedback feedback;
        tess::CommandResult result = runRecursionCommand(input, params(c.kind, 0, c.expression, 2), feedback);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(feedback.failures, std::vector<std::string>{kExpressionErrorText});
        EXPECT_EQ(readAll(result.outputPath), "% a\r\n% a Recursion\r\n");
        tess::RecordingFeedback queried;
        EXPECT_FALSE(queryFinalValue(input, params(c.kind, 0, c.expression, 2), queried));
        EXPECT_EQ(queried.failures, std::vector<std::string>{kExpressionErrorText});
    }
}

// Kind and decimals are checked before the output is created, unlike the expression, so a failure
// here leaves no file. The command and the query report the same text.
TEST_F(RecursionTest, WrongKindOrDecimalsWriteNothing) {
    struct Case {
        int kind;
        int decimals;
        const char* message;
    };
    const Case cases[] = {
        {3, 2, kBadKindText},
        {-1, 2, kBadKindText},
        {kStandard, 16, kBadDecimalsText},
        {kMixed, -1, kBadDecimalsText},
    };
    // Copied once, outside the loop: no case may write anything, so one copy serves them and a
    // file left by an earlier case would be noticed.
    const std::string input = fixture("column1_is_5_7_4.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tess::RecordingFeedback feedback;
        tess::CommandResult result = runRecursionCommand(input, params(c.kind, 0, "X1+Y", c.decimals), feedback);
        EXPECT_FALSE(result.ok);
        // A refused parameter is a failure and not a cancel; a caller can tell the two apart by
        // this flag.
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(feedback.failures, std::vector<std::string>{c.message});
        EXPECT_FALSE(fs::exists(dir / "column1_is_5_7_4_Recursion.dat"));
        tess::RecordingFeedback queried;
        EXPECT_FALSE(queryFinalValue(input, params(c.kind, 0, "X1+Y", c.decimals), queried));
        EXPECT_EQ(queried.failures, std::vector<std::string>{c.message});
    }
}

TEST_F(RecursionTest, MissingMorvathIsReportedBeforeTheOutputIsCreated) {
    // A program folder holding the reader but not the expression library.
    const fs::path folder = dir / "bin";
    fs::create_directory(folder);
    // The reader has to be there. Without it the load could fail for that reason, and the message
    // would not show that the expression library was the one missed.
    fs::copy_file(fs::path(TESS_BIN_DIR) / "Penwold.so", folder / "Penwold.so");
    tess::setLibraryFolder(folder.string());
    const std::string input = fixture("column1_is_5_7_4.dat");
    tess::RecordingFeedback feedback;
    // The file and the parameters are good, so the missing library is the one thing left to fail.
    // It is noticed before any output exists, not at the first row.
    EXPECT_FALSE(runRecursionCommand(input, params(kStandard, 0, "X1+Y", 2), feedback).ok);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kLoadFailedText});
    EXPECT_FALSE(fs::exists(dir / "column1_is_5_7_4_Recursion.dat"));
}

TEST_F(RecursionTest, QueryGivesTheFinalValueAndWritesNothing) {
    struct Case {
        const char* file;
        RecursionParams params;
        const char* shown;
    };
    // The value shown is the result of the last row, cut to the given decimals but without the
    // padding of the column. For the mixed case that is 9.00, the last value of the same run in
    // the table of kinds above.
    const Case cases[] = {
        {"column2_is_1_2_3.dat", params(kStandard, 0, "X2+Y", 0), "6."},  // the point stays
        {"column1_is_5_7_4.dat", params(kMixed, 10, "X1-P1+Y", 2), "9.00"},
        {"no_header_fractions_and_negatives.dat", params(kStandard, 0, "X1", 3), "-0.250"},
        {"header_only.dat", params(kStandard, 2.5, "X1+Y", 1), "2.5"},  // no rows: the initial value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string input = fixture(c.file);
        tess::RecordingFeedback feedback;
        EXPECT_EQ(queryFinalValue(input, c.params, feedback), std::optional<std::string>(c.shown));
        EXPECT_TRUE(feedback.failures.empty());
    }
    // The four cases use four different fixtures, so four entries are just the copied inputs; a
    // result file from any of the queries would make it five.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4);
    tess::RecordingFeedback feedback;
    // The expression is valid and names no column, so the failure can only come from opening the
    // file.
    EXPECT_FALSE(queryFinalValue((dir / "missing.dat").string(), params(kStandard, 0, "Y", 0), feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kOpenFailedText});
}

TEST(RecursionTextTest, ResultAndFinalValueTexts) {
    struct Case {
        double value;
        int decimals;
        const char* result;  // appended to the row
        const char* shown;   // 终值
    };
    // Digits are cut, not rounded: 2.4999 gives 2.49. With decimals the column text has a place
    // for the sign after its separating space, so 2.49 gets two spaces and -2.49 one. Without
    // decimals it drops the point, and -0.25 becomes a plain 0. The shown text has no leading
    // space and keeps both the point and the sign: -0.25 becomes -0.
    const Case cases[] = {
        {3.0, 0, " 3", "3."},
        {-2.7, 0, " -2", "-2."},
        {-0.25, 0, " 0", "-0."},
        {2.4999, 2, "  2.49", "2.49"},
        {-2.4999, 2, " -2.49", "-2.49"},
        {12.0, 2, "  12.00", "12.00"},
        {1.0 / 3.0, 15, "  0.333333333333333", "0.333333333333333"},
        // Past the range of a 32-bit (and a 64-bit) integer every digit stays.
        {3e9, 0, " 3000000000", "3000000000."},
        {1e20, 1, "  100000000000000000000.0", "100000000000000000000.0"},
        {1e20, 0, " 100000000000000000000", "100000000000000000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(resultText(c.value, c.decimals), c.result);
        EXPECT_EQ(finalValueText(c.value, c.decimals), c.shown);
    }
}

}  // namespace
