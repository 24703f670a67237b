// The spreadsheet's row commands as worksheet operations: group rank and
// sort, same-value statistics, random order and the merged-cell break, on
// sheets filled in the layer's fixture workbook. Expected orders and
// statistics worked out by hand (and against pandas' groupby(sort=False),
// rank(method="first") and std(ddof=0)).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "libs/common/grouping.h"
#include "libs/workbook/package.h"
#include "libs/workbook/texts.h"
#include "plugins/sheet/group_sort.h"
#include "plugins/sheet/row_random.h"
#include "plugins/sheet/same_statis.h"
#include "plugins/sheet/workbook_session.h"
#include "test_files.h"

namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<int64_t>;

std::string layout() { return std::string(TESS_TEST_DATA) + "/workbook/layout.xlsx"; }

// The sheet Empty of layout.xlsx filled with rows of texts ("" leaves a
// cell empty; a text that reads as a number goes in as that number), then
// selected.
std::unique_ptr<CWorkbookSession> sheetOf(const std::vector<Strings>& rows, int64_t headerRow) {
    auto s = std::make_unique<CWorkbookSession>();
    s->OpenWorkbook(layout().c_str(), headerRow);
    wb::Sheet& sheet = s->workbook()->sheet(2);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) sheet.setValue(r + 1, c + 1, wb::CellValue::ofText(rows[r][c]));
    s->SelectSheet(2);
    return s;
}

// Rows 1..rows of columns 1..columns as shown: cells joined by ',', rows by '|'.
std::string grid(const CWorkbookSession& s, int64_t rows, int64_t columns) {
    std::string out;
    for (int64_t r = 1; r <= rows; ++r) {
        if (r > 1) out += '|';
        for (int64_t c = 1; c <= columns; ++c) out += (c > 1 ? "," : "") + s.CellText(r, c);
    }
    return out;
}

Strings texts(std::initializer_list<const char*> list) { return Strings(list.begin(), list.end()); }

TEST(GroupSort, GroupsOrdersAndRanks) {
    struct Case {
        const char* what;
        ledrow::GroupSortParams params;
        Strings groups, keys;
        Rows order, ranks;  // rows from 0
    };
    const Strings seven = texts({"7", "6", "5", "4", "3", "2", "1"});
    const Strings ten = texts({"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"});
    const Case cases[] = {
        {"rule 1: the last A is a group of its own", {1, 1, 0.1, 2, 1}, texts({"A", "A", "B", "B", "A"}),
         texts({"3", "1", "2", "2", "9"}), {1, 0, 2, 3, 4}, {2, 1, 1, 2, 1}},
        {"rule 2: steps of 0.4 and 0.5 stay, 1.1 cuts", {1, 2, 0.5, 2, 1}, texts({"1.0", "1.4", "1.9", "3.0"}),
         texts({"3", "2", "1", "0"}), {2, 1, 0, 3}, {3, 2, 1, 1}},
        {"rule 3, 2.6 on 7 rows: 3, 3, 1", {0, 3, 2.6, 2, 1}, {}, seven, {2, 1, 0, 5, 4, 3, 6}, {3, 2, 1, 3, 2, 1, 1}},
        {"rule 4: 1, 3, 3", {0, 4, 2.6, 2, 1}, {}, seven, {0, 3, 2, 1, 6, 5, 4}, {1, 3, 2, 1, 3, 2, 1}},
        {"rule 5, 3 on 10 rows: 4, 4, 2", {0, 5, 3, 2, 1}, {}, ten, {3, 2, 1, 0, 7, 6, 5, 4, 9, 8},
         {4, 3, 2, 1, 4, 3, 2, 1, 2, 1}},
        {"rule 6: 2, 4, 4", {0, 6, 3, 2, 1}, {}, ten, {1, 0, 5, 4, 3, 2, 9, 8, 7, 6}, {2, 1, 4, 3, 2, 1, 4, 3, 2, 1}},
        {"order 2: the later of equal keys first", {1, 1, 0.1, 2, 2}, texts({"g", "g", "g", "g"}),
         texts({"5", "9", "9", "1"}), {2, 1, 0, 3}, {3, 2, 1, 4}},
        {"order 3: runs of equal texts by first appearance", {1, 1, 0.1, 2, 3}, texts({"g", "g", "g", "g", "g"}),
         texts({"b", "a", "b", "c", "a"}), {0, 2, 1, 4, 3}, {1, 3, 2, 5, 4}},
        {"order 1: texts that are no number count as 0", {1, 1, 0.1, 2, 1}, texts({"g", "g", "g"}),
         texts({"1", "x", "-1"}), {2, 1, 0}, {3, 2, 1}},
        {"a rule outside 1-6: one group", {1, 9, 0.1, 2, 1}, texts({"a", "b", "c"}), texts({"3", "2", "1"}),
         {2, 1, 0}, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ledrow::GroupedRows got = ledrow::groupAndOrder(c.params, c.groups, c.keys);
        EXPECT_EQ(got.order, c.order);
        EXPECT_EQ(got.ranks, c.ranks);
    }
}

TEST(GroupSort, RefusesWhatCannotGroupOrOrder) {
    struct Case {
        int64_t rule;
        double threshold;
        int64_t order;
        const char* refusal;
    };
    const Case cases[] = {
        {3, 0.1, 1, tess::kGroupCountText},  // the page's first threshold item reads 0 rows a group
        {6, 0.49, 1, tess::kGroupCountText},  {5, -2, 1, tess::kGroupCountText},
        {3, 0.5, 1, nullptr},                  {1, 0.1, 1, nullptr},  // rule 1 reads no count
        {2, 0, 3, nullptr},                    {1, 0.1, 0, ledrow::kSortOrderText},
        {1, 0.1, 4, ledrow::kSortOrderText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rule) + " " + std::to_string(c.threshold) + " " + std::to_string(c.order));
        const char* got = ledrow::groupSortRefusal({1, c.rule, c.threshold, 1, c.order});
        EXPECT_STREQ(got ? got : "", c.refusal ? c.refusal : "");
    }
}

TEST(GroupSort, SheetRowsReorderedOrRankedWithTheirCellsAndFormats) {
    const std::vector<Strings> rows = {{"G", "K", "V"}, {"A", "3", "1.5"}, {"A", "1", "x"},
                                       {"B", "2", "y"}, {"B", "2", "z"},   {"A", "9", "w"}};
    auto prepared = [&](int64_t header) {
        auto s = sheetOf(rows, header);
        s->workbook()->sheet(2).setNumberFormat(2, 3, "0.00");
        s->SelectSheet(2);
        return s;
    };
    auto sorted = prepared(1);
    sorted->GroupSort(1, 1, 0.1, 2, 1);
    EXPECT_EQ(grid(*sorted, 7, 4), "G,K,V,|A,1,x,|A,3,1.50,|B,2,y,|B,2,z,|A,9,w,|,,,");
    EXPECT_EQ(sorted->sheet()->value(3, 3), wb::CellValue::ofNumber(1.5));  // moved as a number, format and all

    auto ranked = prepared(1);
    ranked->GroupSortAdd(1, 1, 0.1, 2, 1);
    EXPECT_EQ(grid(*ranked, 7, 4), "G,K,V,Rank|A,3,1.50,2|A,1,x,1|B,2,y,1|B,2,z,2|A,9,w,1|,,,");
    EXPECT_EQ(ranked->sheet()->value(2, 4), wb::CellValue::ofText("2"));

    // Without a header row every row is data and there is no "Rank" title:
    // the title row G K V is ranked with the A rows (G, A differ: a group).
    auto whole = prepared(0);
    whole->GroupSortAdd(1, 1, 0.1, 2, 1);
    EXPECT_EQ(grid(*whole, 2, 4), "G,K,V,1|A,3,1.50,2");
    // A header row below the last used row: nothing to group, no title.
    auto none = prepared(9);
    none->GroupSortAdd(1, 1, 0.1, 2, 1);
    none->GroupSort(1, 1, 0.1, 2, 2);
    EXPECT_EQ(grid(*none, 2, 4), "G,K,V,|A,3,1.50,");
    // Sort column 0 names no cell: the layer refuses it.
    auto zero = prepared(1);
    EXPECT_THROW(zero->GroupSort(1, 1, 0.1, 0, 1), wb::Error);
}

TEST(SameStatis, ColumnStatisticsAfterTheRemovals) {
    struct Case {
        const char* what;
        std::vector<double> values;
        int64_t condition;
        std::map<int64_t, double> expected;  // statistic -> value
    };
    const Case cases[] = {
        {"all", {1.5, 2.5, 4.0}, 1, {{1, 3}, {2, 1.5}, {3, 4}, {4, 2.5}, {5, 2.5}, {6, 8}, {7, 8.0 / 3}}},
        {"without one smallest and the largest", {3, 1, 4, 1, 5}, 4, {{1, 3}, {2, 1}, {3, 4}, {7, 8.0 / 3}, {4, 3}}},
        {"without the smallest of one value", {5}, 2, {{1, 0}, {2, 0}, {7, 0}, {8, 0}}},
        {"without the largest", {2, 2, 5}, 3, {{3, 2}, {4, 2}, {6, 4}}},
        {"median of an even count", {1, 7, 3, 9}, 1, {{4, 5}}},
        {"divisor n", {1, 2, 3, 4}, 1, {{8, std::sqrt(1.25)}, {9, std::sqrt(7.5)}}},
        // Offset values, as times are: the spread survives the offset.
        {"offset values", {1700000001, 1700000002, 1700000003, 1700000004}, 1, {{8, std::sqrt(1.25)}}},
        {"offset values, the ends removed", {1700000004, 1700000001, 1700000003, 1700000002, 1700000009}, 4,
         {{8, std::sqrt(2.0 / 3)}, {4, 1700000003}}},
        {"a statistic outside 1-9", {1, 2}, 1, {{0, 0}, {10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [statistic, expected] : c.expected) {
            ledrow::GroupColumnStats stats(statistic == ledrow::kMid);
            for (double v : c.values) stats.add(v);
            stats.applyCondition(c.condition);
            EXPECT_NEAR(stats.value(statistic), expected, 1e-9 * std::max(1.0, std::fabs(expected))) << statistic;
        }
    }
}

TEST(SameStatis, OneRowPerGroupText) {
    struct Case {
        const char* what;
        std::vector<Strings> rows;  // the header row first
        int64_t group, statistic, condition, compare;
        std::vector<uint8_t> flags;
        const char* expected;  // rows 1-4, columns 1-3
    };
    const std::vector<Strings> abab = {{"G", "V", "W"}, {"A", "1.5", "10"}, {"B", "2", "20"}, {"A", "2.5", "30"},
                                       {"B", "4", "40"}, {"A", "4.0", "50"}};
    const Case cases[] = {
        {"groups need not be contiguous", abab, 1, 7, 1, 0, {1, 1, 1}, "G,V,W|A,2.7,30|B,3,30|,,"},
        {"Num with no decimals, Max-Min with the first row's", abab, 1, 1, 1, 0, {0, 1, 0}, "G,V,W|A,3,|B,2,|,,"},
        {"Max-Min", abab, 1, 5, 1, 0, {0, 1, 1}, "G,V,W|A,2.5,40|B,2,20|,,"},
        {"group column 0: one row, unticked columns empty", abab, 0, 6, 1, 0, {0, 0, 1}, "G,V,W|,,150|,,|,,"},
        {"blanks removed: one group, shown as its first row", {{"G", "V"}, {"A 1", "1"}, {"A1", "3"}}, 1, 6, 1, 0,
         {0, 1}, "G,V,|A 1,4,|,,|,,"},
        {"condition 5: rows equal to the group text count for nothing",
         {{"G", "V", "C"}, {"A", "1", "A"}, {"A", "2", "x"}, {"B", "5", "B"}}, 1, 6, 5, 3, {0, 1, 0},
         "G,V,C|A,2,|B,0,|,,"},
        {"flags beyond the probe's columns report nothing", abab, 1, 6, 1, 0, {0, 1}, "G,V,W|A,8.0,|B,6,|,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = sheetOf(c.rows, 1);
        s->SameStatis(c.group, c.statistic, c.condition, c.compare, c.flags);
        EXPECT_EQ(grid(*s, 4, 3), c.expected);
    }
    // Times shown with three decimals: the population deviation of offset
    // values keeps its digits.
    auto times = sheetOf({{"T"}, {"1700000001"}, {"1700000002"}, {"1700000003"}, {"1700000004"}}, 1);
    for (int64_t r = 2; r <= 5; ++r) times->sheet()->setNumberFormat(r, 1, "0.000");
    times->SameStatis(0, 8, 1, 0, {1});
    EXPECT_EQ(grid(*times, 3, 1), "T|1.118|");
    // Results are texts; with header row 0 the first row is data too.
    auto s = sheetOf(abab, 0);
    s->SameStatis(1, 1, 1, 0, {0, 1, 0});
    EXPECT_EQ(grid(*s, 4, 3), "G,1,|A,3,|B,2,|,,");
    EXPECT_EQ(s->sheet()->value(2, 2), wb::CellValue::ofText("3"));
    // Condition 5 with compare column 0 names no cell.
    EXPECT_THROW(sheetOf(abab, 1)->SameStatis(1, 6, 5, 0, {0, 1, 0}), wb::Error);
}

TEST(RowRandom, EveryOrderEquallyLikely) {
    std::mt19937_64 random(56);
    for (int64_t n : {0, 1, 2, 20}) {
        Rows order = ledrow::shuffledOrder(n, random);
        std::sort(order.begin(), order.end());
        Rows expected(static_cast<size_t>(n));
        for (int64_t i = 0; i < n; ++i) expected[static_cast<size_t>(i)] = i;
        EXPECT_EQ(order, expected) << n;
    }
    // The six orders of three rows, 6000 draws: each within 5 standard
    // deviations (sqrt(6000 * 1/6 * 5/6) = 28.9) of 1000. The swap with a
    // position drawn over all three rows would give 4/27 and 5/27.
    std::map<Rows, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[ledrow::shuffledOrder(3, random)];
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 145);
}

TEST(RowRandom, DataRowsShuffledHeaderKept) {
    std::vector<Strings> rows = {{"top"}, {"head"}};
    for (int i = 1; i <= 20; ++i) rows.push_back({"r" + std::to_string(i), std::to_string(i)});
    std::mt19937_64 random = ledrow::commandRandom();
    auto shuffled = [&] {
        auto s = sheetOf(rows, 2);
        s->RowRandom(random);
        Strings out;
        for (int64_t r = 1; r <= 23; ++r) out.push_back(s->CellText(r, 1) + "=" + s->CellText(r, 2));
        return out;
    };
    const Strings a = shuffled(), b = shuffled();
    EXPECT_NE(a, b);  // one command's sheets draw orders of their own
    EXPECT_EQ(Strings(a.begin(), a.begin() + 2), (Strings{"top=", "head="}));
    Strings kept(a.begin() + 2, a.begin() + 22), expected;
    for (int i = 1; i <= 20; ++i) expected.push_back("r" + std::to_string(i) + "=" + std::to_string(i));
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(a[22], "=");

    auto one = sheetOf({{"h"}, {"only", "1"}}, 1);
    one->RowRandom(random);
    EXPECT_EQ(grid(*one, 3, 2), "h,|only,1|,");
}

TEST(BreakMerge, MergedCellsTakeTheirTopLeftCell) {
    // The sheet Merged: 11..14, 21..24 and so on, B2:C3 merged around 22.
    struct Case {
        int64_t header;
        const char* cells;
        std::vector<wb::Area> merges;
    };
    const Case cases[] = {
        {1, "11,12,13,14|21,22,22,24|31,22,22,34|41,42,43,44", {}},
        // Rows above the header row stay; the area keeps its part there.
        {3, "11,12,13,14|21,22,,24|31,22,22,34|41,42,43,44", {{2, 2, 2, 3}}},
        {0, "11,12,13,14|21,22,22,24|31,22,22,34|41,42,43,44", {}},
        {9, "11,12,13,14|21,22,,24|31,,,34|41,42,43,44", {{2, 2, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        CWorkbookSession s;
        s.OpenWorkbook(layout().c_str(), c.header);
        s.SelectSheet(3);
        s.BreakMerge();
        EXPECT_EQ(grid(s, 5, 4), std::string(c.cells) + "|,,,");
        EXPECT_EQ(s.sheet()->mergedAreas(), c.merges);
    }
    // Without merged cells the rows come back as they were.
    CWorkbookSession plain;
    plain.OpenWorkbook(layout().c_str(), 5);
    plain.SelectSheet(1);
    const std::string before = grid(plain, 8, 5);
    plain.BreakMerge();
    EXPECT_EQ(grid(plain, 8, 5), before);
}

TEST(BreakMerge, AreaReachingPastTheLastStoredCell) {
    // E1:F2 merged around "merged" in E1, no records for F1, E2 and F2, the
    // sheet's declared extent A1:F30: every cell of the area is filled.
    tess_test::TempDir dir;
    const std::string path = dir.path() + "/merged.xlsx";
    {
        wb::Package p(layout(), {});
        std::string rows;
        for (int r = 1; r <= 30; ++r)
            rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" + std::to_string(r) +
                    "</v></c>" + (r == 1 ? "<c r=\"E1\" t=\"inlineStr\"><is><t>merged</t></is></c>" : "") + "</row>";
        p.put("xl/worksheets/sheet1.xml",
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1:F30\"/>"
              "<sheetData>" + rows + "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"E1:F2\"/></mergeCells></worksheet>");
        p.writeTo(path);
    }
    CWorkbookSession s;
    s.OpenWorkbook(path.c_str(), 1);
    s.SelectSheet(1);
    EXPECT_EQ(s.lastCol(), 6);
    s.BreakMerge();
    EXPECT_EQ(grid(s, 3, 6), "1,,,,merged,merged|2,,,,merged,merged|3,,,,,");
    EXPECT_TRUE(s.sheet()->mergedAreas().empty());
}

}  // namespace
