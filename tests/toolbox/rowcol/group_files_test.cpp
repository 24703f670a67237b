// 相同分组提取 and 文件逻辑提取: the files each writes beside the data file,
// file names that stay in that folder whatever the data holds, the question
// asked before writing, the nine logic tests, and the refusals.
#include "toolbox/rowcol/group_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/platform/types.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"

namespace {

using rowcol_test::pick;
using toolbox_test::ProgramFolder;

// Lines end in \n here and in \r\n in kHeader below: the extracted files repeat both header lines
// and their rows with \r\n, whatever the input used. Column 2 holds one text twice, a number
// spelled in two ways, and two texts with a slash that could not serve as file names as they
// stand.
const char kData[] = "% run\n% t v\n1 1\n2 1.0\n3 ../x\n4 1\n5 a/b\n";
const char kHeader[] = "% run\r\n% t v\r\n";

class GroupFiles : public rowcol_test::RowColTest {};

TEST_F(GroupFiles, SameGroupBreakWritesOneFileAGroupAndNamesStayInTheFolder) {
    brackwell::SameGroupBreakParams p;
    p.path = write("d.dat", kData);
    p.column = 2;
    EXPECT_TRUE(brackwell::runSameGroupBreak(p, feedback));
    EXPECT_TRUE(feedback.failures.empty());
    // "1" and "1.0" are two groups; "../x" and "a/b" name files in the folder.
    EXPECT_EQ(files(), (std::vector<std::string>{"d.dat", "d_1_1.dat", "d_2_1.0.dat", "d_3_.._x.dat", "d_4_a_b.dat"}));
    // A file is named by the group's number in order of first appearance and then by its text,
    // with each slash turned into an underscore. Only the name changes: the row inside
    // d_3_.._x.dat still reads ../x.
    EXPECT_EQ(read("d_1_1.dat"), std::string(kHeader) + "1 1\r\n4 1\r\n");
    EXPECT_EQ(read("d_2_1.0.dat"), std::string(kHeader) + "2 1.0\r\n");
    EXPECT_EQ(read("d_3_.._x.dat"), std::string(kHeader) + "3 ../x\r\n");
}

TEST_F(GroupFiles, SameGroupBreakAsksBeforeWritingAndNoEndsEverything) {
    const std::string a = write("a.dat", "% t v\n1 p\n2 q\n");
    write("b.dat", "% t v\n");
    const std::string list = write("d.lst", "% files\na.dat\nb.dat\n");
    // Yes for the first file; the second has no rows, so no group.
    std::vector<std::string> asked;
    // The members are filled by position: path, kind of input, column and the question to ask. The
    // lambda holds asked by reference, so asked must outlive the run.
    brackwell::SameGroupBreakParams p{list, brackwell::Inputs::List, 2, [&](const std::string& q) {
                                          asked.push_back(q);
                                          return true;
                                      }};
    EXPECT_TRUE(brackwell::runSameGroupBreak(p, feedback));
    // The question already states how many files will be made, so the groups of a file are counted
    // before anything is written for it. A file without rows is asked about too, with a count of
    // 0.
    EXPECT_EQ(asked, (std::vector<std::string>{"File 1th:" + a + " Create 2 Sub Files,Continue?",
                                                "File 2th:" + path("b.dat") + " Create 0 Sub Files,Continue?"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"a.dat", "a_1_p.dat", "a_2_q.dat", "b.dat", "d.lst"}));

    // Through the page, answered No: nothing written, nothing said after.
    std::filesystem::remove(path("a_1_p.dat"));
    // With both outputs of the first run gone, the listing below can show that No wrote nothing.
    std::filesystem::remove(path("a_2_q.dat"));
    answer(list, {pick(2, 0), {5, "2"}, pick(8, 0)});
    // Has to be set before the page runs, as the question comes up during that call.
    ui.AnswerMessage(plat::IDNO);
    Fun_SameGroupBreak();
    // One message proves two things: No at the first file also skips the question for b.dat, and
    // no completion text follows. ASSERT guards the indexing below.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].caption, "WARNING");
    EXPECT_EQ(ui.Messages()[0].text, "File 1th:" + a + " Create 2 Sub Files,Continue?");
    EXPECT_EQ(files(), (std::vector<std::string>{"a.dat", "b.dat", "d.lst"}));

    // 2:否 asks nothing.
    ui.ClearMessages();
    answer(list, {pick(2, 0), {5, "2"}, pick(8, 1)});
    Fun_SameGroupBreak();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"相同分组提取完成!"});
    EXPECT_TRUE(exists("a_2_q.dat"));
}

TEST(LogicRow, EachTestJudgesTheValueAgainstAAndB) {
    // 中 is E4 B8 AD and 丸 E4 B8 B8: one character in common is not one byte.
    struct Case {
        int64_t test;
        // All three are texts: tests 1 to 6 read them as numbers, with x counting as 0, and tests
        // 7 to 9 compare them as they stand.
        const char* v;
        const char* a;
        const char* b;
        bool passes;
    };
    // Test 2 keeps both ends of its range. Test 5 lets 3.9 match 3 but not 4. Test 6 asks whether
    // v - B is a multiple of A: 7 - 1 = 6 passes for 3, 8 - 1 = 7 does not, and -2 - 1 = -3 does.
    // With the smallest 64-bit value, v - 1 would leave the range, yet the case must pass. Test 8
    // looks for v inside A, so an empty v passes, while test 9 needs a shared character and an
    // empty A has none. Test number 0 keeps nothing.
    const Case cases[] = {
        {1, "3", "3", "", true},      {1, "3.1", "3", "", false},   {1, "x", "0", "", true},
        {2, "3", "1", "5", true},     {2, "5", "1", "5", true},     {2, "3", "5", "1", false},  // a > b keeps none
        {3, "3", "3", "", true},      {3, "2.9", "3", "", false},
        {4, "3", "1", "5", false},    {4, "3", "5", "1", true},     {4, "9", "5", "5", true},   // a >= b keeps all
        {5, "3.9", "3", "", true},    {5, "4", "3", "", false},
        {6, "7", "3", "1", true},     {6, "8", "3", "1", false},    {6, "-2", "3", "1", true},
        {6, "-9223372036854775808", "-1", "1", true},  // no overflow at the ends of the range
        {7, "abc", "abc", "", true},  {7, "ab", "abc", "", false},
        {8, "b", "abc", "", true},    {8, "", "abc", "", true},     {8, "d", "abc", "", false},
        {9, "x中y", "丸中", "", true}, {9, "x中y", "丸", "", false}, {9, "abc", "", "", false},
        {0, "1", "1", "", false},
    };
    for (const Case& c : cases) {
        const brackwell::LogicRow row(c.test, c.a, c.b);
        EXPECT_EQ(row.passes(brackwell::LogicRow::Value::of(c.v)), c.passes)
            << "test " << c.test << " v " << c.v << " a " << c.a << " b " << c.b;
    }
}

TEST_F(GroupFiles, FileLogicWritesAFileForEveryLogicRow) {
    const std::string data = write("d.dat", "% t v\n1 1\n2 5\n3 9\n");
    brackwell::FileLogicParams p;
    p.path = data;
    p.column = 2;
    // Each row below the header gives one output file, named by its row number, A and B. In the
    // third row ../up counts as 0, and no value lies between 0 and -1.
    p.logicPath = write("logic.dat", "% a b\n1 5\n6 9\n../up -1\n");
    p.test = static_cast<int64_t>(brackwell::LogicTest::Between);
    EXPECT_TRUE(brackwell::runFileLogic(p, feedback));
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_EQ(read("d_1_1_5.dat"), "% t v\r\n1 1\r\n2 5\r\n");
    EXPECT_EQ(read("d_2_6_9.dat"), "% t v\r\n3 9\r\n");
    EXPECT_EQ(read("d_3_.._up_-1.dat"), "% t v\r\n") << "a file also for a row that keeps none";

    // The one-bound tests name their files by A alone.
    p.test = static_cast<int64_t>(brackwell::LogicTest::AtLeast);
    EXPECT_TRUE(brackwell::runFileLogic(p, feedback));
    EXPECT_EQ(read("d_2_6.dat"), "% t v\r\n3 9\r\n");
}

TEST_F(GroupFiles, FileLogicFillsMoreFilesThanItKeepsOpen) {
    std::string logic = "% a\n";
    // The 70 rows run through the texts 1, 2, 3, 0 again and again. Equal rows still get files of
    // their own, because the row number is part of the name.
    for (int k = 1; k <= 70; ++k) logic += std::to_string(k % 4) + "\n";
    brackwell::FileLogicParams p;
    p.path = write("d.dat", "1 0\n2 1\n3 2\n4 3\n5 1\n");
    p.column = 2;
    p.logicPath = write("logic.dat", logic);
    p.test = static_cast<int64_t>(brackwell::LogicTest::TextEqual);
    EXPECT_TRUE(brackwell::runFileLogic(p, feedback));
    // 70 outputs plus d.dat and logic.dat.
    EXPECT_EQ(files().size(), 72u);
    EXPECT_EQ(read("d_1_1.dat"), "2 1\r\n5 1\r\n");
    EXPECT_EQ(read("d_64_0.dat"), "1 0\r\n");
    // Row 65 asks for the same text as row 1 (65 % 4 = 1), so an early and a late file must end up
    // with equal contents.
    EXPECT_EQ(read("d_65_1.dat"), "2 1\r\n5 1\r\n");
    EXPECT_EQ(read("d_70_2.dat"), "3 2\r\n");
}

TEST_F(GroupFiles, FileLogicRefusesADivisorOfZeroAndAMissingLogicFileBeforeAnyOutput) {
    const std::string data = write("d.dat", "% t v\n1 1\n");
    struct Case {
        const char* what;
        std::string logic;
        int64_t test;
        const char* text;
    };
    // zero.dat is written while this table is built, so it is already in the folder for both
    // cases. Its x counts as 0, and the message says row 2 because the header line is not counted.
    const Case cases[] = {
        {"A of 0 under 整除, named by its row", write("zero.dat", "% a b\n2 0\nx 1\n"), 6,
         "逻辑文件第2行的条件列A为0,不能整除!"},
        {"no logic file", path("gone.dat"), 7, "Open File Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tess::RecordingFeedback fb;
        brackwell::FileLogicParams p{data, brackwell::Inputs::OneFile, 2, c.logic, c.test, 1, 2};
        EXPECT_FALSE(brackwell::runFileLogic(p, fb));
        EXPECT_EQ(fb.failures, std::vector<std::string>{c.text});
        // Only the two inputs are listed, so the refusal came before the first output was made.
        EXPECT_EQ(files(), (std::vector<std::string>{"d.dat", "zero.dat"}));
    }
}

TEST_F(GroupFiles, FileLogicFillsTheFilesMadeBeforeOneThatCannotBe) {
    brackwell::FileLogicParams p;
    p.path = write("d.dat", "1 a\n2 b\n3 a\n");
    p.column = 2;
    p.logicPath = write("logic.dat", "a\nb\na\n");
    std::filesystem::create_directories(path("d_2_b.dat"));  // a folder where the second file would go
    EXPECT_FALSE(brackwell::runFileLogic(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Write File Failed!"});
    // Making files stops at the first one that fails, but the data rows still go into those
    // already made: d_1_a.dat gets both its rows although the run returns false.
    EXPECT_EQ(read("d_1_a.dat"), "1 a\r\n3 a\r\n");
    EXPECT_FALSE(exists("d_3_a.dat"));
}

TEST_F(GroupFiles, FileLogicThroughItsPage) {
    const std::string data = write("sub/d.dat", "% t v\n1 ab\n2 cd\n");
    const std::string list = write("d.lst", "% files\nsub/d.dat\n");
    const std::string logic = write("logic.dat", "% k\nb\nz\n");
    // A list; judged column 2; 9:含字符之一 (item 9); A in column 1.
    answerTwoFiles(list, logic, {pick(1, 0), {2, "2"}, pick(4, 8), {5, "1"}, {6, "2"}});
    Fun_FileLogic();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"文件逻辑提取完成!"});
    // Text ab shares b with the first logic row. The second row's z occurs in neither data row,
    // and its file holds the header alone.
    EXPECT_EQ(read("sub/d_1_b.dat"), "% t v\r\n1 ab\r\n");
    EXPECT_EQ(read("sub/d_2_z.dat"), "% t v\r\n");
    // The item's text is stored, not its position in the list.
    EXPECT_EQ(ProgramFolder::setting("FileLogic", "Com4"), "9:含字符之一");
}

}  // namespace
