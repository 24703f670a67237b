// 按序分组排序 and 按序分组倒序: orders inside sequential groups, the refusals
// that keep the rule from dividing by zero, and both through their pages.
#include "toolbox/rowcol/grouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"

namespace {

using brackwell::GroupingChoice;
using rowcol_test::pick;
using toolbox_test::ProgramFolder;

// An array and not a std::string, so that reordered can get its length from sizeof. The tests sort
// or reverse rows built under it and compare the output with the same rows put in the expected
// order, so they state only row numbers. The labels r<n> keep rows with equal keys apart.
const char kHeader[] = "% run 7\r\n% g k id\r\n";

// A file of rows "<group> <key> r<n>", n from 1, under kHeader.
std::string rowsFile(const std::vector<std::string>& groups, const std::vector<std::string>& keys) {
    std::string text = kHeader;
    // The keys set the number of rows and the groups are repeated to fit: {"A"} puts all rows in
    // one group, and {"A", "B"} with four keys gives A, B, A, B. An empty groups list would divide
    // by zero here.
    for (size_t i = 0; i < keys.size(); ++i)
        text += groups[i % groups.size()] + " " + keys[i] + " r" + std::to_string(i + 1) + "\r\n";
    return text;
}

// The same rows in the order named (row numbers from 1).
std::string reordered(const std::string& file, const std::vector<int>& rows) {
    std::vector<std::string> lines;
    // sizeof counts the closing zero byte, hence the - 1 to reach the first row. The loop depends
    // on every row ending in \r\n, as rowsFile writes them; without one, find would return npos
    // and the position would wrap round to the start.
    for (size_t at = sizeof kHeader - 1; at < file.size();) {
        const size_t end = file.find("\r\n", at);
        lines.push_back(file.substr(at, end + 2 - at));
        at = end + 2;
    }
    std::string text = kHeader;
    // Row numbers must lie between 1 and the number of rows; they are not checked.
    for (int r : rows) text += lines[static_cast<size_t>(r - 1)];
    return text;
}

std::vector<std::string> keysOf(int n) {
    std::vector<std::string> keys;
    for (int i = 1; i <= n; ++i) keys.push_back(std::to_string(i));
    return keys;
}

class Grouping : public rowcol_test::RowColTest {};

TEST_F(Grouping, GroupSortOrdersTheRowsOfEachGroupAndKeepsTheGroupsInPlace) {
    // Orders from GNU sort -s -g (increasing), its output through tac
    // (decreasing) and awk gathering by first appearance (texts), per group.
    struct Case {
        const char* what;
        std::vector<std::string> groups, keys;
        // In order: the group column, the number of the criterion, a tolerance for value changes
        // and a count. {1, 1} starts a group where the text of column 1 changes, and {1, 3, 0, 2}
        // makes groups of two rows from the head.
        GroupingChoice grouping;
        tess::GroupSortMode mode;
        std::vector<int> rows;
        // Column 2 is the key column of rowsFile; only the case with a column beyond the row sets
        // another.
        int sortColumn = 2;
    };
    using M = tess::GroupSortMode;
    // Decreasing is the increasing order read backwards: keys 2, 1, 2, 1 give rows 2, 4, 1, 3 and
    // then 3, 1, 4, 2, so equal keys swap places too. In the drift case each step is 0.05 but the
    // whole way is 0.15, more than the tolerance of 0.1, so a row is measured against the one
    // before it and not against the first of its group.
    const Case cases[] = {
        {"one group, increasing", {"A"}, {"2", "1", "2", "1"}, {1, 1}, M::Increasing, {2, 4, 1, 3}},
        {"one group, decreasing: equal keys last row first", {"A"}, {"2", "1", "2", "1"}, {1, 1}, M::Decreasing,
         {3, 1, 4, 2}},
        {"one group, gathered by text", {"A"}, {"x", "y", "x", "z", "y"}, {1, 1}, M::Gathered, {1, 3, 2, 5, 4}},
        {"text groups; a run that comes back is a group of its own", {"A", "A", "B", "B", "A"},
         {"3", "1", "2", "2", "9"}, {1, 1}, M::Increasing, {2, 1, 3, 4, 5}},
        {"groups of two from the head", {"A"}, {"5", "4", "3", "2", "1"}, {1, 3, 0, 2}, M::Increasing,
         {2, 1, 4, 3, 5}},
        {"value change: a slow drift stays one group", {"1.00", "1.05", "1.10", "1.15"}, {"4", "3", "2", "1"},
         {1, 2, 0.1, 0}, M::Increasing, {4, 3, 2, 1}},
        {"a key that is no number sorts as 0", {"A"}, {"1", "x", "-1"}, {1, 1}, M::Increasing, {3, 2, 1}},
        {"a sort column beyond the row: one text, file order", {"A"}, {"3", "1"}, {1, 1}, M::Increasing, {1, 2}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string input = rowsFile(c.groups, c.keys);
        brackwell::GroupSortParams p;
        p.path = write("run.dat", input);
        p.grouping = c.grouping;
        p.sortColumn = c.sortColumn;
        p.mode = c.mode;
        EXPECT_TRUE(brackwell::runGroupSort(p, feedback));
        EXPECT_EQ(read("run_GroupSort.dat"), reordered(input, c.rows));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Grouping, GroupReverseLaysBlocksFromTheHeadOrTheTailOfEachGroup) {
    // Ten rows in one group; orders from awk numbering the blocks and
    // sort -s -k1,1nr.
    struct Case {
        brackwell::Reversal reversal;
        int64_t number;
        GroupingChoice grouping;
        std::vector<int> rows;
    };
    using R = brackwell::Reversal;
    // All ten rows carry the group text A, so this choice makes a single group of them.
    const GroupingChoice one{1, 1};
    // A count of 4 from the head cuts the rows into 1-4, 5-8 and 9-10 and lays the last block
    // first; from the tail the blocks are 7-10, 3-6 and 1-2, and the short one ends up last.
    // Asking for 3 blocks gives the same cuts, as 10 / 3 rounds up to 4. A block larger than the
    // group leaves the order alone. Rows inside a block keep their order.
    const Case cases[] = {
        {R::CountHead, 4, one, {9, 10, 5, 6, 7, 8, 1, 2, 3, 4}},
        {R::CountTail, 4, one, {7, 8, 9, 10, 3, 4, 5, 6, 1, 2}},
        {R::BlocksHead, 3, one, {9, 10, 5, 6, 7, 8, 1, 2, 3, 4}},
        {R::BlocksTail, 3, one, {7, 8, 9, 10, 3, 4, 5, 6, 1, 2}},
        {R::CountHead, 20, one, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Groups of three from the head, each reversed row by row.
        {R::CountHead, 1, {1, 3, 0, 3}, {3, 2, 1, 6, 5, 4, 9, 8, 7, 10}},
        // Groups of three from the tail.
        {R::CountHead, 1, {1, 4, 0, 3}, {1, 4, 3, 2, 7, 6, 5, 10, 9, 8}},
    };
    const std::string input = rowsFile({"A"}, keysOf(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reversal " << static_cast<int>(c.reversal) << " r " << c.number);
        brackwell::GroupReverseParams p;
        p.path = write("run.dat", input);
        p.grouping = c.grouping;
        p.reversal = c.reversal;
        p.number = c.number;
        EXPECT_TRUE(brackwell::runGroupReverse(p, feedback));
        EXPECT_EQ(read("run_GroupReverse.dat"), reordered(input, c.rows));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Grouping, CountsBelowOneAndGroupNumbersOfAnEmptyFileAreRefusedBeforeAnyOutput) {
    const std::string rows = write("run.dat", rowsFile({"A"}, keysOf(3)));
    const std::string empty = write("empty.dat", kHeader);
    struct Case {
        const char* what;
        std::string path;
        GroupingChoice grouping;
        int64_t reversalNumber;
        const char* text;
    };
    // Criteria 3 to 6 work with a count, which must be at least 1. Criteria 5 and 6 set the number
    // of groups, and a file without rows is refused for them with a text of its own.
    const Case cases[] = {
        {"count 0 (the preset 0.1)", rows, {1, 3, 0.1, 0}, 1, brackwell::kGroupCountText},
        {"a negative number of groups", rows, {1, 6, -2, -2}, 1, brackwell::kGroupCountText},
        {"number of groups of an empty file", empty, {1, 5, 4, 4}, 1, brackwell::kGroupNoRowsText},
        {"number of groups of an empty file, tail first", empty, {1, 6, 1, 1}, 1, brackwell::kGroupNoRowsText},
        {"reversal number 0", rows, {1, 1}, 0, brackwell::kReversalNumberText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Separate recorders, so that each operation is shown to report the refusal itself, and
        // once.
        tess::RecordingFeedback sort, reverse;
        brackwell::GroupSortParams s;
        s.path = c.path;
        s.grouping = c.grouping;
        brackwell::GroupReverseParams r;
        r.path = c.path;
        r.grouping = c.grouping;
        r.number = c.reversalNumber;
        // The group sort has no reversal number to refuse.
        if (c.reversalNumber >= 1) {
            EXPECT_FALSE(brackwell::runGroupSort(s, sort));
            EXPECT_EQ(sort.failures, std::vector<std::string>{c.text});
        }
        EXPECT_FALSE(brackwell::runGroupReverse(r, reverse));
        EXPECT_EQ(reverse.failures, std::vector<std::string>{c.text});
        // Checked after both operations, so neither leaves even an empty output behind.
        EXPECT_EQ(files(), (std::vector<std::string>{"empty.dat", "run.dat"})) << "nothing is written";
    }
    // With rows, a number of groups makes groups of one file that has them.
    brackwell::GroupSortParams s;
    s.path = rows;
    // Nine groups asked of three rows: more groups than rows is not refused.
    s.grouping = {1, 5, 9, 9};
    EXPECT_TRUE(brackwell::runGroupSort(s, feedback));
}

TEST_F(Grouping, GroupSortThroughItsPageOnAList) {
    const std::string a = rowsFile({"A"}, {"3", "1", "2"});
    const std::string b = rowsFile({"A", "B"}, {"5", "4", "3", "2"});
    write("sub/a.dat", a);
    const std::string bPath = write("other/b.dat", b);
    // One member is named relative to the list's folder and the other by its full path; each
    // result goes beside its own data file.
    const std::string list = write("runs.lst", "% files\r\nsub/a.dat\r\n" + bPath + "\r\n");
    // File type 1:文件集, criterion 3:个数--首优先 with 2 rows, sort column 2, 2:递减.
    answer(list, {pick(1, 0), pick(4, 2), {6, "2"}, {7, "2"}, pick(8, 1)});
    Fun_GroupSort();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"分组排序完成!"});
    // Groups of two make rows 1-2 (keys 3, 1) and row 3 (key 2), which are already decreasing.
    // Were the file one group, the order would be 1, 3, 2, so an unchanged file shows that the
    // grouping took effect.
    EXPECT_EQ(read("sub/a_GroupSort.dat"), reordered(a, {1, 2, 3}));
    EXPECT_EQ(read("other/b_GroupSort.dat"), reordered(b, {1, 2, 3, 4}));
    EXPECT_EQ(ProgramFolder::setting("GroupSort", "Com4"), "3:个数--首优先");
    EXPECT_EQ(ProgramFolder::setting("GroupSort", "Com6"), "2");

    // The chosen file and the files of its list fail in different words.
    ui.ClearMessages();
    answer(path("none.lst"), {pick(1, 0)});
    Fun_GroupSort();
    write("gap.lst", "% files\r\nsub/a.dat\r\nmissing.dat\r\n");
    // The list itself opens here and only its second member is missing, which gives the other
    // text.
    answer(path("gap.lst"), {pick(1, 0)});
    Fun_GroupSort();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Open File Failed!", "打开文件失败!"}));
}

TEST_F(Grouping, GroupReverseThroughItsPage) {
    const std::string input = rowsFile({"A", "A", "A", "B", "B"}, keysOf(5));
    const std::string file = write("run.dat", input);
    // Single file, group column 1, 1:符值改变, 1:个数--首优先 with r = 1.
    answer(file, {pick(2, 1), {4, "1"}, pick(5, 0), pick(7, 0), {8, "1"}});
    Fun_GroupReverse();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"分组倒序完成!"});
    // Rows 1 to 3 are group A and rows 4 and 5 group B. Blocks of one row turn each group round in
    // its place.
    EXPECT_EQ(read("run_GroupReverse.dat"), reordered(input, {3, 2, 1, 5, 4}));

    answer(file, {pick(2, 1), {8, "0"}});
    Fun_GroupReverse();
    // back(), because the completion text of the first run is still in the list.
    EXPECT_EQ(ui.MessageTexts().back(), "逆序数必须大于0!");
}

}  // namespace
