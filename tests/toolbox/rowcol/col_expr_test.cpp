// 列值整理 and 列值整理(增强) run whole: the first page, the condition and the
// column dialog answered, the outputs compared byte for byte.
#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/col_expr.h"

namespace rowcol_test {
namespace {

constexpr int kSingleFile = 1, kListFile = 0;  // items of the file-type row
constexpr int kKeepHeader = 0, kDropHeader = 1;

struct Case {
    const char* what;
    std::string input;
    int header;
    std::vector<AddColumn> columns;
    std::string output;
};

class ColAdd : public RowColTest {
protected:
    void run(const std::string& file, int fileType, int header, const std::vector<AddColumn>& columns) {
        answer(file, {pick(2, fileType), pick(5, header)});
        answerColumns(columns);
        Fun_ColAdd();
    }
};

TEST_F(ColAdd, CopiesAndExpressionsOfEachRow) {
    const Case cases[] = {
        // A copy takes the reader's field (commas separate); X splits at
        // blanks only, so X1 is the text 1.5,2.5, which is no number.
        {"fields", "% survey\r\n% a b c\r\n1.5,2.5 7\r\n", kKeepHeader,
         {{2}, {0, "x1", "X1", "2"}, {0, "x2", "X2", "0"}}, "% survey\r\n% b x1 x2\r\n2.5 0.00 7\r\n"},
        // Names lose their blanks, an empty one is None; decimals 6 (the
        // preset), 0 and below 0 write no fraction.
        {"names and decimals", "% t v\r\n1 3.25\r\n", kDropHeader,
         {{0, "Sea Level", "X2", ""}, {0, "", "X2", "0"}, {0, "w", "X2", "-1"}}, "% SeaLevel None w\r\n3.250000 3 3\r\n"},
        // Each value one operand; X12 in a row of ten fields stays X12 (0),
        // and P is not a letter here.
        {"references", "-3 2 3 4 5 6 7 8 9 10\n", kDropHeader,
         {{0, "sq", "X1^2", "0"}, {0, "far", "X12+1", "0"}, {0, "row", "X0+X10", "0"}, {0, "p", "P1+1", "0"}},
         "% sq far row p\r\n9 1 11 1\r\n"},
        // The other header lines stay; the output's rows are rebuilt.
        {"header", "% one\r\n% two\r\n% t v\r\n1\t2\r\n3,4\r\n", kKeepHeader, {{2}, {1}},
         "% one\r\n% two\r\n% v t\r\n2 1\r\n4 3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", c.input);
        run(in, kSingleFile, c.header, c.columns);
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColAddDoneText});
        EXPECT_EQ(read("in_ColAdd.dat"), c.output);
    }
    EXPECT_EQ(toolbox_test::ProgramFolder::setting("ColAdd", "Com5"), "1:保留");
}

TEST_F(ColAdd, AListsColumnLineFeedsTheDialogAndAnEmptyListWritesNothing) {
    write("sub/a.dat", "% x y\r\n1 2\r\n");
    const std::string list = write("runs.lst", "% t v\r\nsub/a.dat\r\n");
    answer(list, {pick(2, kListFile), pick(5, kDropHeader)});
    ui.OnDialog([](DialogDriver& d) {
        // The list's own names, and no sample row.
        EXPECT_EQ(quesmer_test::cells(d, kAddFile), (std::vector<std::vector<std::string>>{{"1", "t", ""}, {"2", "v", ""}}));
        EXPECT_EQ(quesmer_test::titles(d, kAddResult), (Texts{"Num", "Name", "ColCnt_or_Trans", "Point"}));
        quesmer_test::doubleClick(d, kAddFile, 1, 0);
        d.Ok();
    });
    Fun_ColAdd();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColAddDoneText});
    EXPECT_EQ(read("sub/a_ColAdd.dat"), "% v\r\n2\r\n");
    EXPECT_FALSE(exists("runs_ColAdd.lst"));

    ui.ClearMessages();
    const std::string empty = write("empty.lst", "% t v\r\n");
    run(empty, kListFile, kDropHeader, {{1}});
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColAddDoneText});
    EXPECT_FALSE(exists("empty_ColAdd.lst"));
}

TEST_F(ColAdd, CopiesAloneNeedNoExpressionLibrary) {
    // A program folder with Penwold only.
    const std::string folder = path("libs");
    fs::create_directory(folder);
    fs::create_symlink(fs::path(TESS_BIN_DIR) / "Penwold.so", fs::path(folder) / "Penwold.so");
    tess::setLibraryFolder(folder);
    const std::string in = write("in.dat", "% t v\r\n1 2\r\n");
    brackwell::ColExprParams params;
    params.path = in;
    params.plan = {{false, "v", "2", 0}};
    tess::RecordingFeedback feedback;
    EXPECT_TRUE(brackwell::runColExpr(params, feedback));
    EXPECT_EQ(read("in_ColAdd.dat"), "% v\r\n2\r\n");
    params.plan.push_back({true, "e", "X1", 0});
    EXPECT_FALSE(brackwell::runColExpr(params, feedback));
    tess::setLibraryFolder(toolbox_test::ProgramFolder::s_path);
    EXPECT_EQ(feedback.failures, Texts{"Not Find Morvath!"});
}

class ColForm : public RowColTest {
protected:
    // condition: 0 on (a NEED dialog follows), 1 off.
    void ask(const std::string& file, int fileType, int condition, const std::string& fixedRow, int header) {
        answer(file, {pick(2, fileType), pick(5, condition), Entry{8, fixedRow}, pick(9, header)});
    }
    static constexpr int kConditionOn = 0, kConditionOff = 1;
    const std::string kThreeRows = "% t v\r\n1 10\r\n4 20\r\n9 30\r\n";
};

TEST_F(ColForm, PreviousRowFixedRowMeansAndSpans) {
    struct FormCase {
        const char* what;
        std::string input;
        std::string fixedRow;
        std::vector<AddColumn> columns;
        std::string output;
    };
    std::string hundredAndOne = "% k d\r\n", deviations = "% dev mid last span\r\n";
    for (int k = 1; k <= 101; ++k) {
        hundredAndOne += std::to_string(k) + " " + std::to_string(2 * k) + "\r\n";
        deviations += std::to_string(2 * k - 102) + " 51 100 100\r\n";  // mean of column 2 is 102
    }
    const FormCase cases[] = {
        // P has no row before row 1; from row 2 on X1-P1 is the step.
        {"previous row", kThreeRows, "1", {{0, "d", "X1-P1", ""}}, "% d\r\n0.000000\r\n3.000000\r\n5.000000\r\n"},
        {"fixed row", kThreeRows, "2", {{0, "f", "X2-F2", "0"}, {0, "f0", "F0*P0", "0"}, {2}},
         "% f f0 v\r\n-10 0 10\r\n0 2 20\r\n10 4 30\r\n"},
        {"means and spans", hundredAndOne, "1",
         {{0, "dev", "X2-M2", "0"}, {0, "mid", "M0", "0"}, {0, "last", "G0", "0"}, {0, "span", "G1", "0"}}, deviations},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", c.input);
        ask(in, kSingleFile, kConditionOff, c.fixedRow, kDropHeader);
        answerColumns(c.columns);
        Fun_ColForm();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColFormDoneText});
        EXPECT_EQ(read("in_ColForm.dat"), c.output);
    }
}

TEST_F(ColForm, TheConditionChoosesTheExpressionOfEachRow) {
    const std::string in = write("in.dat", kThreeRows);
    ask(in, kSingleFile, kConditionOn, "1", kKeepHeader);
    answerCondition("1", "4");
    answerColumns({{0, "c", "X1*2;X1", "0"}, {0, "z", "X1*2", "0"}, {0, "p", "X1;P1", "0"}});
    Fun_ColForm();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColFormDoneText});
    // Row 2 meets; the others take the text after ';' (a blank: 0), and the
    // previous row where that text reads it.
    EXPECT_EQ(read("in_ColForm.dat"), "% c z p\r\n1 0 0\r\n8 8 4\r\n9 0 4\r\n");
}

TEST_F(ColForm, AFixedRowTheFileLacksLeavesFAsWrittenAndTheWalkGoesOn) {
    // b.dat has one row, a.dat three, c.dat a hundred; the list names them
    // in that order, so a fixed row b.dat lacks comes first.
    std::string hundred = "% t v\r\n", hundredOut = "% f g\r\n";
    for (int k = 1; k <= 100; ++k) {
        hundred += std::to_string(k) + " " + std::to_string(3 * k) + "\r\n";
        hundredOut += std::to_string(3 * k) + " 0\r\n";  // F2 reads 0: X2-F2 is X2
    }
    write("b.dat", "% t v\r\n5 50\r\n");
    write("a.dat", kThreeRows);
    write("c.dat", hundred);
    const std::string list = write("runs.lst", "% t v\r\nb.dat\r\na.dat\r\nc.dat\r\n");
    struct FixedCase {
        const char* fixedRow;
        std::string b, a;
    };
    const FixedCase cases[] = {
        // Row 2 of a.dat; b.dat lacks it.
        {"2", "% f g\r\n50 0\r\n", "% f g\r\n-10 20\r\n0 20\r\n10 20\r\n"},
        // 7200 in a file of 100 rows: no file has it.
        {"7200", "% f g\r\n50 0\r\n", "% f g\r\n10 0\r\n20 0\r\n30 0\r\n"},
        {"0", "% f g\r\n50 0\r\n", "% f g\r\n10 0\r\n20 0\r\n30 0\r\n"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.fixedRow);
        ui.ClearMessages();
        ask(list, kListFile, kConditionOff, c.fixedRow, kDropHeader);
        answerColumns({{0, "f", "X2-F2", "0"}, {0, "g", "F2", "0"}});
        Fun_ColForm();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColFormDoneText});
        EXPECT_EQ(read("b_ColForm.dat"), c.b);
        EXPECT_EQ(read("a_ColForm.dat"), c.a);
        if (std::string(c.fixedRow) != "2") EXPECT_EQ(read("c_ColForm.dat"), hundredOut);
    }
}

TEST_F(ColForm, TheConditionReadsAFieldAsTheColumnsDo) {
    // The condition X1^2 = 9 and the column X1^2 read -3 alike: (-3)^2.
    const std::string in = write("in.dat", "% t\r\n-3\r\n3\r\n2\r\n");
    ask(in, kSingleFile, kConditionOn, "1", kDropHeader);
    ui.OnDialog([](DialogDriver& d) {
        d.Check(5032, true);
        d.Type(5033, "X1^2");
        d.Check(5004, true);
        d.Type(5009, "9");
        d.Ok();
    });
    answerColumns({{0, "sq", "X1^2;-1", "0"}});
    Fun_ColForm();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kColFormDoneText});
    EXPECT_EQ(read("in_ColForm.dat"), "% sq\r\n9\r\n9\r\n-1\r\n");
}

}  // namespace
}  // namespace rowcol_test
