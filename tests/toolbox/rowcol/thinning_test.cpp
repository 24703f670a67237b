// 文件稀化 and 按序分组_排序提取: the rows each keeps, the numbers each refuses,
// and both through their pages.
#include "toolbox/rowcol/thinning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"

namespace {

using rowcol_test::pick;

// Writes small files of numbered rows, runs the two thinning operations on them and compares each
// output file whole with the rows that should remain. The same Rows object makes both the input
// and the expected text, so a kept row has to come out unchanged, under both header lines and in
// the stated order. The first tests call the run functions with filled-in parameters, and the last
// one drives the same work through the dialogs. Refusals are read from a feedback object or from
// the messages shown.
const char kHeader[] = "% thin\r\n% g k\r\n";

// Rows "<group> <key> r<n>" (n from 1) under kHeader, and the file of the
// rows named, in the order named.
struct Rows {
    // Held without line ends; row r is lines[r - 1].
    std::vector<std::string> lines;
    // Order is kept as given, so {3, 1} writes row 3 first; an empty list gives the header alone,
    // which is the output expected when nothing is chosen.
    std::string only(const std::vector<int>& rows) const {
        std::string text = kHeader;
        for (int r : rows) text += lines[static_cast<size_t>(r - 1)] + "\r\n";
        return text;
    }
    std::string file() const {
        std::vector<int> all;
        for (size_t i = 1; i <= lines.size(); ++i) all.push_back(static_cast<int>(i));
        return only(all);
    }
};
// Groups repeat in turn when there are fewer of them than keys: {"A"} with keys 2, 3, 1 gives "A 2
// r1", "A 3 r2", "A 1 r3". With any keys at all, groups must not be empty, as its size is the
// divisor.
Rows rowsOf(const std::vector<std::string>& groups, const std::vector<std::string>& keys) {
    Rows rows;
    for (size_t i = 0; i < keys.size(); ++i)
        rows.lines.push_back(groups[i % groups.size()] + " " + keys[i] + " r" + std::to_string(i + 1));
    return rows;
}
// Rows that differ only in their r number; n 0 leaves a file with nothing but the header.
Rows count(int n) { return rowsOf({"A"}, std::vector<std::string>(static_cast<size_t>(n), "0")); }

class Thinning : public rowcol_test::RowColTest {};

TEST_F(Thinning, FileWeakKeepsEveryGthLineAndEverySthPointOfIt) {
    struct Case {
        int rows;
        // Points in a line, step between kept lines, step between kept points within a line.
        uint64_t n, g, s;
        std::vector<int> kept;  // row numbers from 1
    };
    // With n 4 and s 2, eight rows make two lines, and points 0 and 2 of each are rows 1, 3, 5, 7.
    // With g 2, twelve rows make three lines, of which the middle one, rows 5 to 8, goes entirely.
    const Case cases[] = {
        {10, 1, 3, 1, {1, 4, 7, 10}},      // "1,n,1": every n-th row from the first
        {8, 4, 1, 2, {1, 3, 5, 7}},
        {12, 4, 2, 2, {1, 3, 9, 11}},      // lines 0 and 2 of four points, points 0 and 2
        {7, uint64_t(-1), 1, 3, {1, 4, 7}},  // a negative count is a very large one: one line
        {0, 1, 1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.n << "," << c.g << "," << c.s);
        const Rows rows = count(c.rows);
        brackwell::FileWeakParams p{write("w.dat", rows.file()), c.n, c.g, c.s};
        EXPECT_TRUE(brackwell::runFileWeak(p, feedback));
        EXPECT_EQ(read("w_Weak.dat"), rows.only(c.kept));
    }
    // The fixture's feedback gathers over every case, so one check at the end covers them all.
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Thinning, SortSelectChoosesByPositionOrCountInEachSortedGroup) {
    struct Case {
        const char* what;
        std::vector<std::string> groups, keys;
        // byCount takes the first p sorted rows instead of the p-th alone; fileOrder then writes
        // the chosen rows as they stood in the file.
        bool descending, byCount, fileOrder;
        int64_t p;
        std::vector<int> kept;
    };
    const std::vector<std::string> ab = {"A", "A", "A", "B", "B"};
    const std::vector<std::string> keys = {"3", "1", "2", "5", "4"};
    // Increasing keys sort group A as rows 2, 3, 1 and group B as 5, 4, so position 1 gives 2 and
    // 5, while position 3 exists only in A and gives row 1.
    const Case cases[] = {
        {"the minimum of each group", ab, keys, false, false, false, 1, {2, 5}},
        {"the maximum of each group", ab, keys, true, false, false, 1, {1, 4}},
        {"a position beyond a group's size: none from it", ab, keys, false, false, false, 3, {1}},
        {"position 0 chooses nothing", ab, keys, false, false, false, 0, {}},
        {"the first two, sorted order", {"A"}, {"2", "3", "1"}, false, true, false, 2, {3, 1}},
        {"the first two, file order", {"A"}, {"2", "3", "1"}, false, true, true, 2, {1, 3}},
        {"more than the group holds: all of it", {"A"}, {"2", "3", "1"}, false, true, false, 10, {3, 1, 2}},
        {"equal keys, decreasing: the later first", {"A"}, {"5", "5", "1"}, true, true, false, 2, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rows rows = rowsOf(c.groups, c.keys);
        brackwell::SortSelectParams p;
        p.path = write("s.dat", rows.file());
        p.grouping = {1, 1};
        p.sortColumn = 2;
        p.descending = c.descending;
        p.byCount = c.byCount;
        p.fileOrder = c.fileOrder;
        p.p = c.p;
        EXPECT_TRUE(brackwell::runSortSelect(p, feedback));
        EXPECT_EQ(read("s_SortSelect.dat"), rows.only(c.kept));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Thinning, ZeroCountsAreRefusedBeforeAnyOutput) {
    const std::string input = write("t.dat", count(4).file());
    const brackwell::FileWeakParams weak[] = {{input, 0, 1, 1}, {input, 1, 0, 1}, {input, 1, 1, 0}};
    for (const auto& p : weak) {
        // A new one for each refusal, so that the list must hold exactly one text.
        tess::RecordingFeedback fb;
        EXPECT_FALSE(brackwell::runFileWeak(p, fb));
        EXPECT_EQ(fb.failures, std::vector<std::string>{brackwell::kWeakZeroText});
    }
    brackwell::SortSelectParams select;
    select.path = input;
    // The last value, the count of rows in a group, is the zero being refused.
    select.grouping = {1, 3, 0.1, 0};
    tess::RecordingFeedback fb;
    EXPECT_FALSE(brackwell::runSortSelect(select, fb));
    EXPECT_EQ(fb.failures, std::vector<std::string>{brackwell::kGroupCountText});
    EXPECT_EQ(files(), std::vector<std::string>{"t.dat"});
}

TEST_F(Thinning, ThroughTheirPages) {
    const Rows rows = rowsOf({"A", "A", "B", "B"}, {"2", "1", "1", "2"});
    const std::string input = write("t.dat", rows.file());
    // The 2 is g: lines of one row each, every second line kept, hence rows 1 and 3.
    answer(input, {{2, "1"}, {5, "2"}, {8, "1"}});
    Fun_FileWeak();
    // Groups of two rows (3:固定个数), the largest key of each.
    answer(input, {pick(2, 2), {3, "2"}, {4, "2"}, pick(5, 1), pick(6, 0), {8, "1"}});
    Fun_SortSelect();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"文件稀化完成!", "按序分组排序提取完成!"}));
    EXPECT_EQ(read("t_Weak.dat"), rows.only({1, 3}));
    EXPECT_EQ(read("t_SortSelect.dat"), rows.only({1, 4}));

    // Earlier messages stay in the list, so only the last one belongs to this run.
    answer(path("missing.dat"), {{2, "1"}, {5, "1"}, {8, "1"}});
    Fun_FileWeak();
    EXPECT_EQ(ui.MessageTexts().back(), "打开文件失败!");
}

}  // namespace
