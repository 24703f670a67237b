// The text column tools run whole: their pages, the column list and the
// string tables answered, the outputs compared byte for byte.
#include <string>
#include <vector>

#include "libs/dialogs/list_fixture.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/text_columns.h"

namespace rowcol_test {
namespace {

using namespace brackwell;

// Runs the tools that split, join, cut, replace and pad text columns, on small files whose outputs
// are compared as whole texts. A page test writes its input, queues the answers for each page in
// the order the pages open, then calls the menu function, which uses them up; queueing after the
// call would be too late. Loops over cases reuse the same file names and clear the messages first,
// so each case is judged on its own messages. Helpers for pieces, bit groups, string maps and
// widths are also called directly, without pages or files.
constexpr int kSingle = 1;                  // file-type item "2:单文件"
constexpr int kTable = 18057, kMenuAdd = 32777;  // STRMAP's list and its "添加"

// Adds to the row and column fixture an answer for pages that hold a table, which need popup
// choices as well as dialog input.
class TextColumns : public RowColTest {
protected:
    // The string table: one row added per entry, its cells typed in order.
    void answerTable(const std::vector<std::vector<std::string>>& rows, const std::string& note = "") {
        // Each right click in the dialog below uses up one popup answer, so one per row has to be
        // queued before the page opens.
        for (size_t i = 0; i < rows.size(); ++i) ui.AnswerPopup(kMenuAdd);
        // The lambda runs later, inside the menu function, when the caller's temporary table is
        // already gone; rows and note are therefore captured by value.
        ui.OnDialog([rows, note](DialogDriver& d) {
            if (!note.empty()) EXPECT_EQ(d.Text(quesmer_test::kNote), note);
            for (size_t r = 0; r < rows.size(); ++r) {
                // The click on no row (-1) brings up the menu whose queued answer adds row r, so
                // the row must exist before its cells are edited.
                quesmer_test::rightClick(d, kTable, -1);
                // Texts go to cells from column 1 on: {"A", "1", "2"} fills columns 1, 2 and 3. An
                // empty text leaves its cell untouched.
                for (size_t c = 0; c < rows[r].size(); ++c)
                    if (!rows[r][c].empty())
                        quesmer_test::editCell(d, kTable, static_cast<int>(r), static_cast<int>(c + 1),
                                               quesmer_test::kEditor, rows[r][c]);
            }
            d.Ok();
        });
    }
    // The comparison with a one-element list also fails on an extra message, not just on a missing
    // one.
    Texts done(const char* text) const { return Texts{text}; }
};

// ------------------------------------------------------------ 列符分解

struct BreakCase {
    const char* what;
    std::string input;
    // False cuts a single column, column 2 in each case here.
    bool wholeRow;
    std::string separator;  // "" a blank
    // The open piece, last from the left and first from the right, takes whatever remains, so its
    // length does not limit it.
    std::string lengths, names;
    int priority;  // list item: 0 left, 1 right
    std::string output;
};

TEST_F(TextColumns, CharBreakCutsAtFixedByteLengths) {
    // From the left, 2 3 9 on eight bytes gives AB, CDE and the remaining FGH. From the right, 9 2
    // 3 takes FGH, then DE, and leaves ABC; on ten bytes the first piece grows to ABCDE. A
    // whole-row cut writes its names line even without a header, while a column cut writes one
    // only below an existing header, with the new names in place of the old one. One name for
    // three pieces is accepted.
    const BreakCase cases[] = {
        {"left", "ABCDEFGH\r\n", true, "", "2 3 9", "A B C", 0, "% A B C\r\nAB CDE FGH\r\n"},
        {"right", "ABCDEFGH\r\n", true, "", "9 2 3", "A B C", 1, "% A B C\r\nABC DE FGH\r\n"},
        {"chosen separator", "ABCDEFGH\r\nABCDEFGHIJ\r\n", true, ":", "9 2 3", "n", 1, "% n\r\nABC:DE:FGH\r\nABCDE:FG:HIJ\r\n"},
        {"column", "% t code v\r\n1 ABCDEFGH 7\r\n", false, "", "2 3 9", "c1 c2 c3", 0,
         "% t code v\r\n% t c1 c2 c3 v\r\n1 AB CDE FGH 7\r\n"},
        {"no header, no names line", "1,ABCDEFGH\t7\r\n", false, "", "2 3 9", "c1 c2 c3", 0, "1 AB CDE FGH 7\r\n"},
    };
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        const std::string in = write("in.dat", c.input);
        answer(in, {pick(1, kSingle), pick(2, 0), Entry{3, c.separator.empty() ? "1:空格" : "2:其他"}, pick(5, c.wholeRow ? 1 : 0),
                    Entry{6, c.separator}, Entry{8, "2"}});
        // The second page takes the lengths and the names in its two path boxes, which is why the
        // lengths are later found under the setting Path.
        answerTwoFiles(c.lengths, c.names, {pick(1, c.priority)});
        Fun_CharBreak();
        EXPECT_EQ(ui.MessageTexts(), done(kCharBreakDoneText));
        EXPECT_EQ(read("in_CharBreak.dat"), c.output);
    }
    // The setting holds the lengths of the last case that ran.
    EXPECT_EQ(toolbox_test::ProgramFolder::setting("CharBreak2", "Path"), "2 3 9");
}

TEST_F(TextColumns, CharBreakRefusesLengthsBeforeWritingAnything) {
    struct Case {
        std::string lengths;
        int priority;
        const char* message;
    };
    // The shortest row has 8 bytes, and the lengths apart from the open piece must add up to less
    // than that. The first two cases have small enough sums (2 from the front, -1 + 3 = 2 from the
    // back), so only the sign check can refuse them. In the last one the back lengths 5 + 3 reach
    // 8.
    const Case cases[] = {
        {"2 0 3", 0, "SubNumber Must >0!"},
        {"9 -1 3", 1, "SubNumber Must >0!"},
        {"5 3 1", 0, "Sum of Front (N-1) Must < LenMin!"},  // 5 + 3 reaches the shortest row (8)
        {"1 5 3", 1, "Sum of Back (N-1) Must < LenMin!"},
    };
    const std::string in = write("in.dat", "ABCDEFGH\r\nABCDEFGHIJ\r\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengths);
        ui.ClearMessages();
        answer(in, {pick(1, kSingle), pick(2, 0), pick(5, 1)});
        answerTwoFiles(c.lengths, "n", {pick(1, c.priority)});
        Fun_CharBreak();
        EXPECT_EQ(ui.MessageTexts(), Texts{c.message});
        // Both checks must come before the output is created, or a refused run would leave a file
        // behind.
        EXPECT_FALSE(exists("in_CharBreak.dat"));
    }
}

TEST_F(TextColumns, CharBreakAtSeparatorsRepeatsTheLastPieceUpToTheMostPieces) {
    // Column 2 over ";,/": short rows repeat their last piece, a target of
    // separators only is NONE in every new column.
    const std::string in = write("in.dat", "% t s\r\n1 a;b//c\r\n2 a;b\r\n3 ;/\r\n");
    answer(in, {pick(1, kSingle), pick(2, 1), pick(5, 0), Entry{8, "2"}});
    answerTwoFiles(";,/", "", {});
    Fun_CharBreak();
    EXPECT_EQ(ui.MessageTexts(), done(kCharBreakDoneText));
    // Adjacent separators make no empty piece, so a;b//c has three, the most of any row, and sets
    // the number of new columns. With no names given they are built from the old column name.
    EXPECT_EQ(read("in_CharBreak.dat"),
              "% t s\r\n% t s_Sub1 s_Sub2 s_Sub3\r\n1 a b c\r\n2 a b b\r\n3 NONE NONE NONE\r\n");
    EXPECT_EQ(toolbox_test::ProgramFolder::setting("CharBreak3", "Path"), ";,/");

    // The whole row over a fullwidth separator (three bytes) that leads the
    // row and is removed whole; the missing pieces joined by S like the rest.
    ui.ClearMessages();
    const std::string wide = write("wide.dat", "；a；；b\r\nc\r\n");
    answer(wide, {pick(1, kSingle), pick(2, 1), Entry{3, "2:其他"}, pick(5, 1), Entry{6, ":"}});
    answerTwoFiles("；", "", {});
    Fun_CharBreak();
    // The file has no header and the whole row is split, so the names are plain Sub1 and Sub2. Row
    // 1 has two pieces, so c is repeated once.
    EXPECT_EQ(read("wide_CharBreak.dat"), "% Sub1 Sub2\r\na:b\r\nc:c\r\n");
}

TEST(TextColumnPieces, SeparatorCharactersAreWholeUtf8Sequences) {
    struct Case {
        std::string text, set;
        std::vector<std::string> pieces;
    };
    // Runs of separators count as one, a text without any other character gives no piece at all,
    // and an empty set leaves the text whole.
    const Case cases[] = {
        {"a;b,,c", ";,/", {"a", "b", "c"}},
        {";,/", ";,/", {}},
        {"", ";", {}},
        {"ab", "", {"ab"}},
        // "；" is EF BC 9B and "＂" EF BC 82: sharing two bytes makes no separator.
        {"x＂y；z", "；", {"x＂y", "z"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        // The pieces arrive as views, so they are copied into strings to compare with the expected
        // list.
        for (std::string_view p : separatorPieces(c.text, c.set)) got.emplace_back(p);
        EXPECT_EQ(got, c.pieces) << c.text;
    }
}

// ------------------------------------------------------------ 位标志分解

TEST_F(TextColumns, BitTagBreakWritesBitsAndGroupsOfTheFlagWord) {
    // 116 is 1110100 in binary; -1 and 4294967295 are the same 32-bit word.
    const std::string in = write("in.dat", "% id flag\r\n1 116\r\n2 -1\r\n3 4294967295\r\n");
    struct Case {
        int mode;  // list item: 0 append, 1 new columns alone
        std::string output;
    };
    // Bits are numbered from 1 at the low end. 116 has bits 3, 5, 6 and 7 set, so bit 2 is 0 and
    // bits 4 to 6 read 110, which is 6. The full range 1-32 is written as a signed number, so
    // 4294967295 comes out as -1.
    const Case cases[] = {
        {0, "% id flag b2 b46 b32 all\r\n1 116 0 6 0 116\r\n2 -1 1 7 1 -1\r\n3 4294967295 1 7 1 -1\r\n"},
        {1, "% b2 b46 b32 all\r\n0 6 0 116\r\n1 7 1 -1\r\n1 7 1 -1\r\n"},
    };
    for (const Case& c : cases) {
        ui.ClearMessages();
        answer(in, {pick(2, kSingle), Entry{5, "2"}, pick(8, c.mode)});
        answerTwoFiles("2 4-6 32 1-32", "b2 b46 b32 all", {});
        Fun_BitTagBreak();
        EXPECT_EQ(ui.MessageTexts(), done(kBitTagBreakDoneText));
        EXPECT_EQ(read("in_BitTagBreak.dat"), c.output);
    }
    ui.ClearMessages();
    answer(in, {pick(2, kSingle), Entry{5, "2"}, pick(8, 0)});
    // One bad entry refuses the whole list, though the 2 before it is valid.
    answerTwoFiles("2 6-4", "a b", {});
    Fun_BitTagBreak();
    EXPECT_EQ(ui.MessageTexts(), Texts{"Pos Error!"});
}

TEST(TextColumnBits, EntriesOutsideBitsOneTo32AreRefused) {
    std::vector<BitGroup> groups;
    for (const char* bad : {"6-4", "0", "33", "1-33", "x", "2-", "-3"}) EXPECT_FALSE(parseBitGroups(bad, groups)) << bad;
    ASSERT_TRUE(parseBitGroups("2 4-6 8 9", groups));
    // The neighbours 8 and 9 stay two groups, giving four, and nothing from the refused lists
    // above remains in the same vector.
    ASSERT_EQ(groups.size(), 4u);
    // For 4-6 the shift is 4 - 1 = 3 and the width 6 - 4 + 1 = 3.
    EXPECT_EQ(groups[1].shift, 3);
    EXPECT_EQ(groups[1].width, 3);
}

// ------------------------------------------------------------ 列符添加

TEST_F(TextColumns, CharAddJoinsColumnsAndTextsInTheChosenOrder) {
    const std::string in = write("in.dat", "% a b\r\n12 34\r\n");
    struct Case {
        int mode;
        std::string output;
    };
    const Case cases[] = {{0, "% a b ab\r\n12 34 12-34\r\n"}, {1, "% ab\r\n12-34\r\n"}};
    for (const Case& c : cases) {
        ui.ClearMessages();
        answerTwoFiles(in, "ab", {pick(1, kSingle), pick(2, c.mode)});
        // Column 1, the literal text "-" and column 2, in that order, join 12 and 34 to 12-34.
        answerColumns({{1}, {0, "", "-"}, {2}});
        Fun_CharAdd();
        EXPECT_EQ(ui.MessageTexts(), done(kCharAddDoneText));
        EXPECT_EQ(read("in_CharAdd.dat"), c.output);
    }

    // A column beyond the row stands as the reader's "0_" and its number,
    // column 0 as the row number.
    CharAddParams p;
    p.path = in;
    p.appendToRow = false;
    p.name = "n";
    // The flag tells a column number from a literal text. The row number counts data rows, so the
    // row below the header is 1.
    p.items = {{true, "5"}, {false, "/"}, {true, "0"}};
    EXPECT_TRUE(runCharAdd(p, feedback));
    EXPECT_EQ(read("in_CharAdd.dat"), "% n\r\n0_5/1\r\n");
}

// ------------------------------------------------------------ 位置抽取字符

TEST_F(TextColumns, CharPosMakeCutsBytePositionsUnderTheirNames) {
    const std::string in = write("in.dat", "abcdef\r\nabcde\r\n");
    answer(in, {pick(2, kSingle), pick(5, 0)});
    // A blank name is None; last before first cuts nothing; a short row
    // gives what it has.
    answerTable({{"A", "1", "2"}, {" ", "2", "1"}, {"B", "3", "4"}, {"C", "5", "6"}}, "字符长度: 最小5,最大6");
    Fun_CharPosMake();
    EXPECT_EQ(ui.MessageTexts(), done(kCharPosMakeDoneText));
    // The empty second cut still keeps its place, which leaves two blanks between ab and cd. In
    // the five-byte row the last cut starts at 5, still inside the row, and gives only e.
    EXPECT_EQ(read("in_CharPosMake.dat"), "% A None B C\r\nab  cd ef\r\nab  cd e\r\n");
}

TEST_F(TextColumns, CharPosMakeStopsAtAStartBeyondARowAndKeepsTheRowsBefore) {
    const std::string in = write("in.dat", "% t code\r\n1 abcdef\r\n2 abc\r\n3 abcdef\r\n");
    CharPosMakeParams p;
    p.path = in;
    p.target = {false, 2};
    p.cuts = {{"A", 1, 2}, {"B", 5, 6}};
    EXPECT_FALSE(runCharPosMake(p, feedback));
    // The row is counted without the header, and the length 3 is that of the field abc, not of the
    // whole line.
    EXPECT_EQ(feedback.failures, Texts{"File:" + in + " Row:2 Length:3,But Colum:2 Start:5,OverFlow!"});
    // Row 3 is long enough but is not written, since the run ends at row 2.
    EXPECT_EQ(read("in_CharPosMake.dat"), "% A B\r\nab ef\r\n");

    // An empty row passes the check and writes an empty line.
    feedback.failures.clear();
    // The same cuts now apply to whole rows, with a row of length 0 in the middle. Start 5 lies
    // beyond it too, yet it does not stop the run.
    p.path = write("blank.dat", "abcdef\r\n\r\nabcdef\r\n");
    p.target = {true, 0};
    EXPECT_TRUE(runCharPosMake(p, feedback));
    EXPECT_EQ(read("blank_CharPosMake.dat"), "% A B\r\nab ef\r\n\r\nab ef\r\n");
}

// ------------------------------------------------------------ 列符替换

TEST(TextColumnMap, PairsApplyInOrderEachToTheResultBefore) {
    struct Case {
        const char* what;
        std::vector<StringPair> map;
        bool whole;
        std::string text, result;
    };
    // In the first case 12 becomes 22 and then 33, since the second pair also sees what the first
    // one wrote. In aaa the search goes on behind the replaced aa, so the last a stays. An empty
    // search text does nothing inside a text but does match a text that is empty as a whole.
    const Case cases[] = {
        {"chained substrings", {{"1", "2"}, {"2", "3"}}, false, "12", "33"},
        {"not overlapping", {{"aa", "b"}}, false, "aaa", "ba"},
        {"empty search ignored", {{"", "x"}}, false, "ab", "ab"},
        {"chained whole", {{"a", "b"}, {"b", "c"}}, true, "a", "c"},
        {"whole only", {{"a", "b"}}, true, "ab", "ab"},
        {"empty whole", {{"", "x"}}, true, "", "x"},
        {"empty map", {}, false, "a b", "a b"},
    };
    for (const Case& c : cases) {
        // The map is applied in place, so it works on a copy of the constant case.
        std::string t = c.text;
        applyStringMap(t, c.map, c.whole);
        EXPECT_EQ(t, c.result) << c.what;
    }
}

TEST_F(TextColumns, CharReplaceRewritesRowsOrOneColumnAndKeepsTheHeader) {
    const std::string in = write("in.dat", "% a\r\n% t v w\r\n1,a\tb\r\n12 a\r\n");
    struct Case {
        const char* what;
        int target;  // list item: 0 the row, 1 a column
        std::string column;
        int mode;  // 0 substring, 1 whole
        std::vector<std::vector<std::string>> map;
        std::string output;
    };
    // In row mode 12 a first becomes 1X and then 2X, the match reaching across the blank. Column
    // mode rebuilds the row with blanks even when nothing is replaced, as the last two cases show:
    // column 0 alters no field, and an empty map changes only the separators.
    const Case cases[] = {
        // Across fields, separators kept.
        {"row", 0, "", 0, {{"2 a", "X"}, {"1", "2"}}, "% a\r\n% t v w\r\n2,a\tb\r\n2X\r\n"},
        // Rebuilt from blanks; the short row keeps its own two fields.
        {"column", 1, "2", 1, {{"a", "b"}, {"b", "c"}}, "% a\r\n% t v w\r\n1 c b\r\n12 c\r\n"},
        {"row number column", 1, "0", 1, {{"1", "x"}}, "% a\r\n% t v w\r\n1 a b\r\n12 a\r\n"},
        {"empty map", 1, "2", 0, {}, "% a\r\n% t v w\r\n1 a b\r\n12 a\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        answer(in, {pick(2, kSingle), pick(5, c.target), Entry{6, c.column}, pick(8, c.mode)});
        answerTable(c.map);
        Fun_CharReplace();
        EXPECT_EQ(ui.MessageTexts(), done(kCharReplaceDoneText));
        EXPECT_EQ(read("in_CharReplace.dat"), c.output);
    }
}

// ------------------------------------------------------------ 统一列宽

TEST_F(TextColumns, SameWidePadsEveryColumnToItsWidestField) {
    struct Case {
        const char* what;
        std::string input;
        // 1 is left, 2 right and 3 centred.
        int64_t align;
        bool merge;
        std::string output;
    };
    // The widths in the first case are 4, 2 and 3, and no blanks are added after the last column.
    // Centring ab in 5 leaves 3 blanks, one before and two after. With marks merged, "% name"
    // makes the first column 6 wide; with names copied, the widest first field is "%ABC", so it is
    // 4. Lines with a mark further down are treated as rows in both cases.
    const Case cases[] = {
        {"left", "1 22 333\r\n4444 5 6\r\n", 1, false, "1    22 333\r\n4444 5  6\r\n"},
        {"right", "1 22 333\r\n4444 5 6\r\n", 2, false, "   1 22 333\r\n4444  5   6\r\n"},
        {"centred", "ab 1\r\nabcde 2\r\n", 3, false, " ab   1\r\nabcde 2\r\n"},
        {"commas and tabs", "a,bb\tc\r\ndd e f\r\n", 1, false, "a  bb c\r\ndd e  f\r\n"},
        {"wide characters", "名称一 x\r\nab y\r\n", 1, false, "名称一 x\r\nab     y\r\n"},
        // The names widen their columns and are aligned; a lone mark joins the
        // field after it, "%ABC" stays one field.
        {"marks merged", "% h\r\n% name val\r\n1 2\r\n% ABC log\r\n%ABC log\r\n", 1, true,
         "% h\r\n% name val\r\n1      2\r\n% ABC  log\r\n%ABC   log\r\n"},
        {"names copied", "% h\r\n% name val\r\n1 2\r\n% ABC log\r\n%ABC log\r\n", 1, false,
         "% h\r\n% name val\r\n1    2\r\n%    ABC log\r\n%ABC log\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SameWideParams p;
        p.path = write("in.dat", c.input);
        p.align = c.align;
        p.mergeMarks = c.merge;
        EXPECT_TRUE(runSameWide(p, feedback));
        EXPECT_EQ(read("in_SameWide.dat"), c.output);
    }
    // Each of these characters counts as two columns, although it takes three bytes.
    EXPECT_EQ(displayWidth("名称一"), 6);
    EXPECT_EQ(displayWidth("ＡＢ"), 4);
}

TEST_F(TextColumns, SameWideThroughItsPageAndAnEmptyList) {
    const std::string in = write("in.dat", "% t v\r\n1 22\r\n333 4\r\n");
    // The items count from 0, so item 1 of row 5 is right alignment, value 2 in the parameters
    // above.
    answer(in, {pick(2, kSingle), pick(5, 1), pick(8, 0)});
    Fun_SameWide();
    EXPECT_EQ(ui.MessageTexts(), done(kSameWideDoneText));
    EXPECT_EQ(read("in_SameWide.dat"), "% t  v\r\n  1 22\r\n333  4\r\n");

    ui.ClearMessages();
    const std::string list = write("none.lst", "% files\r\n");
    answer(list, {pick(2, 0), pick(5, 0), pick(8, 0)});
    Fun_SameWide();
    EXPECT_EQ(ui.MessageTexts(), done(kSameWideDoneText));
    // An empty list is reported as done and adds no file to the folder.
    EXPECT_EQ(files(), (Texts{"in.dat", "in_SameWide.dat", "none.lst"}));
}

}  // namespace
}  // namespace rowcol_test
