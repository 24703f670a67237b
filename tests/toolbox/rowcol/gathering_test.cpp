// 相同分组, 等间隔排序 and 二维排序: the orders they write, the buckets they
// hold rows in (also when those outgrow memory), and their pages.
#include "toolbox/rowcol/gathering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/row_buckets.h"

namespace {

using rowcol_test::pick;
using toolbox_test::ProgramFolder;

// Every expected file starts with these lines. Rows below them end in a label r<n>, which still
// names a row's original place after sorting, even when its other fields equal those of another
// row.
const char kHeader[] = "% gather\r\n% k p q\r\n";

// Rows "<k> <p> <q> r<n>" under kHeader, n from 1, and the file of the same
// rows in the order named.
struct Rows {
    // Held without line breaks, which in() adds; row n is at index n - 1.
    std::vector<std::string> lines;
    std::string file() const { return in({}); }
    std::string in(const std::vector<int>& order) const {
        std::string text = kHeader;
        // An empty order stands for file order, not for no rows. A test that expects no rows has
        // to compare with kHeader itself, as the gap sort does.
        if (order.empty())
            for (const std::string& l : lines) text += l + "\r\n";
        for (int r : order) text += lines[static_cast<size_t>(r - 1)] + "\r\n";
        return text;
    }
};
// {{"A"}, {"B"}} becomes the lines "A r1" and "B r2".
Rows rowsOf(const std::vector<std::vector<std::string>>& fields) {
    Rows rows;
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string line;
        for (const std::string& f : fields[i]) line += f + " ";
        rows.lines.push_back(line + "r" + std::to_string(i + 1));
    }
    return rows;
}
Rows numbered(int n) {
    std::vector<std::vector<std::string>> fields;
    for (int i = 1; i <= n; ++i) fields.push_back({std::to_string(i)});
    return rowsOf(fields);
}

class Gathering : public rowcol_test::RowColTest {};

TEST_F(Gathering, SameGroupGathersEqualTextsInTheOrderTheyFirstCome) {
    // Expected from awk gathering the rows by first appearance of column 1.
    const Rows rows = rowsOf({{"A"}, {"B"}, {"A"}, {"C"}, {"B"}, {"1"}, {"1.0"}, {"1"}});
    brackwell::SameGroupParams p;
    p.path = write("g.dat", rows.file());
    EXPECT_TRUE(brackwell::runSameGroup(p, feedback));
    // Texts are compared and not numbers: rows 6 and 8 hold "1" and come together, while "1.0" in
    // row 7 is a group of its own and follows them.
    EXPECT_EQ(read("g_SameGroup.dat"), rows.in({1, 3, 2, 5, 4, 6, 8, 7}));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Gathering, GapSortInterleavesByTheRowGap) {
    struct Case {
        int rows;
        int64_t gap;
        std::vector<int> order;  // empty: the header only
    };
    // A gap of 4 over ten rows takes rows 1, 5, 9, then 2, 6, 10, then 3, 7 and last 4, 8. A gap
    // of 1, or one larger than the row count, leaves the file order. Gaps of 0 and below still
    // succeed but write the header only.
    const Case cases[] = {
        {10, 4, {1, 5, 9, 2, 6, 10, 3, 7, 4, 8}},
        {10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 100, {1, 2, 3}},
        {3, 0, {}},
        {3, -2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, gap " << c.gap);
        const Rows rows = numbered(c.rows);
        brackwell::GapSortParams p;
        p.path = write("g.dat", rows.file());
        p.gap = c.gap;
        EXPECT_TRUE(brackwell::runGapSort(p, feedback));
        EXPECT_EQ(read("g_GapSort.dat"), c.order.empty() ? std::string(kHeader) : rows.in(c.order));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Gathering, Sort2DFormsClassesFromTheSmallestValueUp) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> fields;  // p q
        bool descending1, descending2;
        std::vector<int> order;
    };
    // Rows are put into classes by p, and q orders the rows inside each class. With p descending
    // and q ascending, the class of 2 comes first with row 4 (q 1) before row 1 (q 5), then the
    // class of 1 with row 3 before row 2. In the last case x joins the class of 0, where row 3
    // with q 0 goes before row 1 with q 1.
    const Case cases[] = {
        // 1.00012 is 0.00004 from its neighbour but 0.00012 above its class's
        // smallest value: a class of its own, else its q of 0 would lead.
        {"classes within the tolerance", {{"1.00000", "5"}, {"1.00008", "1"}, {"1.00012", "0"}}, false, false,
         {2, 1, 3}},
        {"ascending, ascending", {{"2", "5"}, {"1", "7"}, {"1", "3"}, {"2", "1"}}, false, false, {3, 2, 4, 1}},
        {"descending, ascending", {{"2", "5"}, {"1", "7"}, {"1", "3"}, {"2", "1"}}, true, false, {4, 1, 3, 2}},
        {"ascending, descending", {{"2", "5"}, {"1", "7"}, {"1", "3"}, {"2", "1"}}, false, true, {2, 3, 1, 4}},
        // Both descending: the walk reversed, so equal q come last row first.
        {"descending, descending, equal q", {{"1", "4"}, {"1", "4"}, {"2", "4"}}, true, true, {3, 2, 1}},
        {"no number counts as 0", {{"x", "1"}, {"-1", "1"}, {"0", "0"}}, false, false, {2, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> fields;
        // The filler "k" moves p and q to columns 2 and 3, the ones set below.
        for (const auto& f : c.fields) fields.push_back({"k", f[0], f[1]});
        const Rows rows = rowsOf(fields);
        brackwell::Sort2DParams p;
        p.path = write("g.dat", rows.file());
        p.column1 = 2;
        p.column2 = 3;
        p.descending1 = c.descending1;
        p.descending2 = c.descending2;
        EXPECT_TRUE(brackwell::runSort2D(p, feedback));
        EXPECT_EQ(read("g_Sort2D.dat"), rows.in(c.order));
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Gathering, BucketsBeyondTheirMemoryComeBackInOrderAndLeaveNoFileBehind) {
    const std::string beside = path("out.dat");
    // A budget of a few rows: nearly every row goes through the temporary file.
    brackwell::RowBuckets buckets(beside, 64);
    std::vector<std::string> expected(5);
    for (int i = 0; i < 40; ++i) {
        // The numbers run 0, 2, 4, 1, 3 and repeat, so neighbouring rows go to different buckets
        // and each bucket gets eight rows. All rows together take about 300 bytes against the
        // budget of 64.
        const int64_t bucket = (i * 7) % 5;
        const std::string row = "row " + std::to_string(i);
        ASSERT_TRUE(buckets.add(bucket, row));
        // Rows are added without a line break and come back with \r\n after each.
        expected[static_cast<size_t>(bucket)] += row + "\r\n";
    }
    std::vector<std::string> got;
    std::vector<int64_t> seen;
    EXPECT_TRUE(buckets.forEachBucket([&](int64_t bucket, const std::vector<std::string_view>& pieces) {
        seen.push_back(bucket);
        got.emplace_back();
        // A bucket may arrive in several pieces, so they are joined here; only their order and
        // total text are checked, not where they are cut.
        for (std::string_view p : pieces) got.back() += p;
        return true;
    }));
    // Buckets come in the order of their numbers, although they were first filled in the order 0,
    // 2, 4, 1, 3.
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(got, expected);
    // The buckets object still exists at this point, so a temporary file with a name would be
    // listed. The path out.dat passed to it is not created either.
    EXPECT_TRUE(files().empty()) << "the temporary file has no name";
}

TEST_F(Gathering, ThroughTheirPages) {
    // Chosen so that gathering column 1 and a row gap of 2 both give 1, 3, 2, while descending p
    // gives 3, 2, 1.
    const Rows rows = rowsOf({{"b", "1", "1"}, {"a", "2", "1"}, {"b", "3", "1"}});
    const std::string input = write("sub/g.dat", rows.file());
    write("runs.lst", "% list\r\nsub/g.dat\r\n");

    // pick counts items from 0: item 0 of field 2 goes with a list and item 1 with a single file.
    // The list names sub/g.dat relative to its own folder, and the output lands beside the data
    // file, not beside the list.
    answer(path("runs.lst"), {pick(2, 0), {5, "1"}});
    Fun_SameGroup();
    answer(input, {pick(2, 1), {5, "2"}});
    Fun_GapSort();
    // With 0.5 in field 6 the p values 1, 2 and 3 stay three classes, being 1 apart.
    answer(input, {pick(2, 1), {4, "2"}, pick(5, 1), {6, "0.5"}, {7, "3"}, pick(8, 0)});
    Fun_Sort2D();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"相同分组整理完成!", "等间隔排序完成!", "二维排序完成!"}));
    EXPECT_EQ(read("sub/g_SameGroup.dat"), rows.in({1, 3, 2}));
    EXPECT_EQ(read("sub/g_GapSort.dat"), rows.in({1, 3, 2}));
    EXPECT_EQ(read("sub/g_Sort2D.dat"), rows.in({3, 2, 1}));
    // Answers are stored under the field's number. The section carries the Fun_ prefix for this
    // page but not for GapSort, so the two names cannot be built by one rule.
    EXPECT_EQ(ProgramFolder::setting("Fun_Sort2D", "Com6"), "0.5");
    EXPECT_EQ(ProgramFolder::setting("GapSort", "Com5"), "2");

    answer(path("missing.dat"), {pick(2, 1)});
    Fun_GapSort();
    EXPECT_EQ(ui.MessageTexts().back(), "Open File Failed!");
}

}  // namespace
