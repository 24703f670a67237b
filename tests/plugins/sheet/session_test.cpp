// The workbook session and the cell text replacement, run in the test's own
// process on the layer's fixture workbooks.
#include <gtest/gtest.h>

#include <functional>

#include "libs/workbook/texts.h"
#include "plugins/sheet/char_replace.h"
#include "plugins/sheet/workbook_session.h"
#include "libs/workbook/failure_of.h"
#include "test_files.h"

namespace {

using Strings = std::vector<std::string>;

std::string layout() { return std::string(TESS_TEST_DATA) + "/workbook/layout.xlsx"; }

using tess_test::failureOf;

TEST(WorkbookSession, GeometryAndHeaderNamesOfTheSelectedSheet) {
    CWorkbookSession s;
    s.OpenWorkbook(layout().c_str(), 5);
    EXPECT_EQ(s.sheetCount(), 3);
    EXPECT_EQ(s.sheetNames(), (Strings{"Offset", "Empty", "Merged"}));
    // Used range from C5: rows and columns are still visited from 1.
    s.SelectSheet(1);
    EXPECT_EQ(s.firstRow(), 5);
    EXPECT_EQ(s.firstCol(), 3);
    EXPECT_EQ(s.lastRow(), 7);
    EXPECT_EQ(s.lastCol(), 5);
    EXPECT_EQ(*s.GetHeaderNames(), (Strings{"", "", "r5c3", "r5c4", "r5c5"}));
    // An empty sheet is its first cell.
    s.SelectSheet(2);
    EXPECT_EQ(s.usedRows(), 1);
    EXPECT_EQ(s.usedCols(), 1);
    EXPECT_EQ(*s.GetHeaderNames(), Strings{""});
    EXPECT_NE(failureOf([&] { s.SelectSheet(4); }).find(wb::kSheetIndexText), std::string::npos);

    // Without a header row no cell is read for names.
    s.OpenWorkbook(layout().c_str(), 0);
    s.SelectSheet(3);
    EXPECT_EQ(*s.GetHeaderNames(), (Strings{"", "", "", ""}));

    // Closed, it does nothing.
    s.CloseAndQuit();
    s.OpenWorkbook(layout().c_str(), 1);
    s.SelectSheet(1);
    EXPECT_EQ(s.sheet(), nullptr);
    EXPECT_EQ(s.CellText(1, 1), "");
}

TEST(WorkbookSession, KeepOnlySheet) {
    struct Case {
        int64_t keep;
        const char* left;
    };
    // 0 and beyond the count keep sheet 1; the count itself keeps the last.
    for (const Case& c : {Case{0, "Offset"}, Case{4, "Offset"}, Case{3, "Merged"}, Case{2, "Empty"}}) {
        SCOPED_TRACE(c.keep);
        tess_test::TempDir dir;
        CWorkbookSession s;
        s.OpenWorkbook(layout().c_str(), 1);
        s.KeepOnlySheet(c.keep);
        EXPECT_EQ(s.sheetCount(), 3);  // the count from before, as the joining commands read it
        const std::string out = dir.path() + "/kept.xlsx";
        s.SaveWorkbookAs(out.c_str());
        CWorkbookSession check;
        check.OpenWorkbook(out.c_str(), 1);
        EXPECT_EQ(check.sheetNames(), Strings{c.left});
    }
}

TEST(CharReplace, PairsInOrderOnOneText) {
    struct Case {
        const char* text;
        Strings olds, news;
        int64_t mode;
        const char* expected;
        bool changed;
    };
    const Case cases[] = {
        {"ab", {"a", "b"}, {"b", "c"}, 1, "cc", true},  // later pairs see what earlier ones made
        {"x", {"x", "y"}, {"y", "z"}, 2, "z", true},
        {"xx", {"x", "y"}, {"y", "z"}, 2, "xx", false},
        {"abc", {"", "b"}, {"Q", "B"}, 1, "aBc", true},  // an empty old replaces nothing inside
        {"", {""}, {"E"}, 2, "E", true},                  // but matches an empty whole text
        {"a", {""}, {"E"}, 2, "a", false},
        {"abc", {"a", "b", "c"}, {"A", "B"}, 1, "ABc", true},  // 3 and 2 texts make 2 pairs
        {"aaa", {"aa"}, {"b"}, 1, "ba", true},                  // from the left, not overlapping
        {"ab", {"a"}, {"b"}, 3, "ab", false},
        {"1.50", {"."}, {","}, 1, "1,50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(ledrow::replacePairs(text, c.olds, c.news, c.mode), c.changed);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(CharReplace, VisitsTheDataRowsOfOneOrEveryColumn) {
    // The sheet Empty of layout.xlsx filled as
    //   h.1  h.2  h.3
    //   a.b  x    1.5 (shown 1.50)
    //   xx   7    b.a
    auto run = [](int64_t headerRow, int64_t column, int64_t mode, const Strings& olds, const Strings& news) {
        auto s = std::make_unique<CWorkbookSession>();
        s->OpenWorkbook(layout().c_str(), headerRow);
        wb::Sheet& sheet = s->workbook()->sheet(2);
        const char* texts[3][3] = {{"h.1", "h.2", "h.3"}, {"a.b", "x", nullptr}, {"xx", nullptr, "b.a"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (texts[r][c]) sheet.setValue(r + 1, c + 1, wb::CellValue::ofText(texts[r][c]));
        sheet.setValue(2, 3, wb::CellValue::ofNumber(1.5));
        sheet.setNumberFormat(2, 3, "0.00");
        sheet.setValue(3, 2, wb::CellValue::ofNumber(7));
        s->SelectSheet(2);
        s->CharReplace(column, olds, news, mode);
        return s;
    };
    auto grid = [](CWorkbookSession& s) {
        std::string out;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c) out += s.CellText(r, c) + (c < 3 ? " " : r < 3 ? "|" : "");
        return out;
    };
    // Column 0: every column of every row below the header row.
    auto all = run(1, 0, 1, {"."}, {","});
    EXPECT_EQ(grid(*all), "h.1 h.2 h.3|a,b x 1,50|xx 7 b,a");
    // The number shown as 1.50 is now the text 1,50; the number nothing
    // matched is still a number.
    EXPECT_EQ(all->sheet()->value(2, 3), wb::CellValue::ofText("1,50"));
    EXPECT_EQ(all->sheet()->value(3, 2), wb::CellValue::ofNumber(7));
    // One column; the rows up to the header row keep their texts.
    EXPECT_EQ(grid(*run(2, 1, 1, {"."}, {","})), "h.1 h.2 h.3|a.b x 1.50|xx 7 b.a");
    EXPECT_EQ(grid(*run(1, 1, 1, {"."}, {","})), "h.1 h.2 h.3|a,b x 1.50|xx 7 b.a");
    // Whole texts.
    EXPECT_EQ(grid(*run(0, 0, 2, {"x", "y", "7"}, {"y", "z", "seven"})), "h.1 h.2 h.3|a.b z 1.50|xx seven b.a");
}

}  // namespace
