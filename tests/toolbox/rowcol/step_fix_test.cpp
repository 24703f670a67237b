// 阶跃修复 run whole: the first page, the condition and the columns answered,
// the outputs and the step record compared byte for byte.
#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/step_fix.h"

namespace rowcol_test {
namespace {

constexpr int kListFile = 0, kSingleFile = 1;  // items of the file-type row
constexpr int kForward = 0, kBackward = 1;
constexpr int kAtRow = 0, kAtCondition = 1;
constexpr int kReplace = 0, kAppend = 1;
constexpr int kRecord = 0, kNoRecord = 1;

const std::string kStep = "% v\r\n10.25\r\n10.26\r\n15.31\r\n15.30\r\n";

class StepFix : public RowColTest {
protected:
    void ask(const std::string& file, int fileType, int repair, int mode, const std::string& row, int result,
             int record, const std::string& factor = "1.0") {
        std::vector<Entry> entries{pick(1, fileType), pick(2, repair), pick(4, mode), pick(7, result), pick(8, record)};
        if (mode == kAtRow) entries.push_back(Entry{5, row});
        if (record == kRecord) entries.push_back(Entry{9, factor});
        answer(file, entries);
    }
    void chooseColumns(const std::vector<int>& columns) {
        ui.OnDialog([columns](DialogDriver& d) {
            for (int k : columns) quesmer_test::treeOf(d, kSelectList)->topLevelItem(k - 1)->setCheckState(0, Qt::Checked);
            d.Ok();
        });
    }
};

TEST_F(StepFix, ForwardAndBackwardReplacingOrAppending) {
    struct Case {
        const char* what;
        std::string input;
        int repair, result;
        std::vector<int> columns;
        const char* row;
        std::string output;
    };
    const Case cases[] = {
        // The step 15.31 - 10.26 is taken from row 3 on, with the two
        // decimals of the step row's text; rebuilt rows begin with a blank.
        {"forward, replaced", kStep, kForward, kReplace, {1}, "3", "% v\r\n10.25\r\n10.26\r\n 10.26\r\n 10.25\r\n"},
        {"backward, replaced", kStep, kBackward, kReplace, {1}, "3", "% v\r\n 15.30\r\n 15.31\r\n15.31\r\n15.30\r\n"},
        {"forward, appended", kStep, kForward, kAppend, {1}, "3",
         "% v v_Fix\r\n10.25 10.25\r\n10.26 10.26\r\n15.31 10.26\r\n15.30 10.25\r\n"},
        {"backward, appended", kStep, kBackward, kAppend, {1}, "3",
         "% v v_Fix\r\n10.25 15.30\r\n10.26 15.31\r\n15.31 15.31\r\n15.30 15.30\r\n"},
        // A step row without '.' writes no decimals: 15 - 4.74, 15.3 - 4.74.
        {"no decimals", "% v\r\n10.25\r\n10.26\r\n15\r\n15.3\r\n", kForward, kReplace, {1}, "3",
         "% v\r\n10.25\r\n10.26\r\n 10\r\n 11\r\n"},
        // A rebuilt row holds the dialog's columns only, the ones not chosen
        // as read.
        {"two columns", "% t v\r\n1 1.5\r\n2 2.5 x\r\n3,3.5\r\n", kForward, kReplace, {2}, "2",
         "% t v\r\n1 1.5\r\n 2 1.5\r\n 3 2.5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", c.input);
        ask(in, kSingleFile, c.repair, kAtRow, c.row, c.result, kNoRecord);
        chooseColumns(c.columns);
        Fun_StepFix();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kStepFixDoneText});
        EXPECT_EQ(read("in_StepFix.dat"), c.output);
    }
}

TEST_F(StepFix, TheRecordHoldsEachFilesStepsAndAFileWithoutAStepIsLeftAsItIs) {
    write("a.dat", kStep);
    write("short.dat", "% v\r\n1.5\r\n2.5\r\n");
    const std::string list = write("runs.lst", "% level\r\na.dat\r\nshort.dat\r\n");
    ask(list, kListFile, kForward, kAtRow, "3", kAppend, kRecord, "60.0");
    chooseColumns({1});
    Fun_StepFix();
    EXPECT_EQ(ui.MessageTexts(),
              (Texts{"以下文件没有可用的阶跃行,未作修复:\n" + path("short.dat"), brackwell::kStepFixDoneText}));
    EXPECT_EQ(read("runs_StepVar.lst"), "% File level_FixVar\r\na 303.00\r\n");
    EXPECT_EQ(read("short_StepFix.dat"), "% v v_Fix\r\n1.5 1.5\r\n2.5 2.5\r\n");

    ui.ClearMessages();
    const std::string empty = write("empty.lst", "% level\r\n");
    ask(empty, kListFile, kForward, kAtRow, "3", kAppend, kRecord, "60.0");
    chooseColumns({1});
    Fun_StepFix();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kStepFixDoneText});
    EXPECT_EQ(read("empty_StepVar.lst"), "% File level_FixVar\r\n");
}

TEST_F(StepFix, TheFirstRowMeetingTheConditionIsTheStepRow) {
    struct Case {
        const char* value;  // of column 1 on the step row
        std::string output;
    };
    const Case cases[] = {
        {"3", "% t v\r\n1 10.25\r\n2 10.26\r\n 3 10.26\r\n 4 10.25\r\n"},
        // On row 1 there is no row before: no step, the decimals of row 1.
        {"1", "% t v\r\n 1 10.25\r\n 2 10.26\r\n 3 15.31\r\n 4 15.30\r\n"},
    };
    const std::string in = write("in.dat", "% t v\r\n1 10.25\r\n2 10.26\r\n3 15.31\r\n4 15.30\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ui.ClearMessages();
        ask(in, kSingleFile, kForward, kAtCondition, "", kReplace, kNoRecord);
        answerCondition("1", c.value);
        chooseColumns({2});
        Fun_StepFix();
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kStepFixDoneText});
        EXPECT_EQ(read("in_StepFix.dat"), c.output);
    }
    // No row meets: the file is left as it is, and named.
    ui.ClearMessages();
    ask(in, kSingleFile, kForward, kAtCondition, "", kReplace, kNoRecord);
    answerCondition("1", "7");
    chooseColumns({2});
    Fun_StepFix();
    EXPECT_EQ(ui.MessageTexts(), (Texts{"以下文件没有可用的阶跃行,未作修复:\n" + in, brackwell::kStepFixDoneText}));
    EXPECT_EQ(read("in_StepFix.dat"), "% t v\r\n1 10.25\r\n2 10.26\r\n3 15.31\r\n4 15.30\r\n");
}

}  // namespace
}  // namespace rowcol_test
