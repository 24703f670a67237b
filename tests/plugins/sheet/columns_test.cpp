// The column commands' worksheet operations on small sheets written into the
// empty sheet of layout.xlsx: joined, cut, split, regrouped and computed
// columns, and rows kept by a condition.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "libs/common/library.h"
#include "libs/workbook/texts.h"
#include "plugins/sheet/char_columns.h"
#include "plugins/sheet/row_values.h"
#include "plugins/sheet/sep_break.h"
#include "plugins/sheet/workbook_session.h"
#include "libs/workbook/failure_of.h"
#include "test_files.h"

namespace {

using Strings = std::vector<std::string>;
using Grid = std::vector<Strings>;
using wb::CellValue;

// The rows typed in as a user would ("7" becomes a number, "" stays empty),
// the sheet then selected with the header row h.
std::unique_ptr<CWorkbookSession> sheetOf(const Grid& rows, int64_t h) {
    auto s = std::make_unique<CWorkbookSession>();
    s->OpenWorkbook((std::string(TESS_TEST_DATA) + "/workbook/layout.xlsx").c_str(), h);
    wb::Sheet& sheet = s->workbook()->sheet(2);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) sheet.setValue(int64_t(r + 1), int64_t(c + 1), CellValue::ofText(rows[r][c]));
    s->SelectSheet(2);
    return s;
}

// The used range from A1 as shown: cells joined by '/', rows by '|', an
// empty cell as '~'.
std::string shown(const CWorkbookSession& s) {
    const wb::Area used = s.sheet()->usedRange();
    std::string out;
    for (int64_t r = 1; r <= used.lastRow; ++r) {
        if (r > 1) out += '|';
        for (int64_t c = 1; c <= used.lastColumn; ++c) {
            if (c > 1) out += '/';
            const std::string t = s.sheet()->text(r, c);
            out += t.empty() ? "~" : t;
        }
    }
    return out;
}

using tess_test::failureOf;

// ---------------------------------------------------------------- 列符合并添加

TEST(CharAdd, JoinsColumnsAndFixedTextsIntoANewLastColumn) {
    struct Case {
        Grid rows;
        int64_t h;
        std::vector<uint32_t> kinds;
        Strings texts;
        const char* expected;
    };
    const Grid ab = {{"Time", "Depth"}, {"A", "B"}, {"", "D"}};
    const Case cases[] = {
        {ab, 1, {0, 1, 0}, {"1", "-", "2"}, "Time/Depth/Joined|A/B/A-B|~/D/-D"},
        // Header row 0: every row is joined, no name is written.
        {ab, 0, {0, 1, 0}, {"1", "-", "2"}, "Time/Depth/Time-Depth|A/B/A-B|~/D/-D"},
        // Header row 3: rows 1 and 2 get nothing.
        {{{"x", "y"}, {"p", "q"}, {"H1", "H2"}, {"A", "B"}}, 3, {0, 0}, {"2", "1"}, "x/y/~|p/q/~|H1/H2/Joined|A/B/BA"},
        // No entry: empty texts; more kinds than texts: the shorter list.
        {ab, 1, {}, {}, "Time/Depth/Joined|A/B/~|~/D/~"},
        {ab, 1, {1, 0}, {"<"}, "Time/Depth/Joined|A/B/<|~/D/<"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(c.rows, c.h);
        s->CharAdd("Joined", c.kinds, c.texts);
        EXPECT_EQ(shown(*s), c.expected);
    }
    // The new cells are texts, empty ones included.
    auto s = sheetOf({{"7", "8"}}, 0);
    s->CharAdd("", {0, 0}, {"1", "2"});
    EXPECT_EQ(s->sheet()->value(1, 3), CellValue::ofText("78"));
    s = sheetOf({{"7", "8"}}, 0);
    s->CharAdd("", {}, {});
    EXPECT_EQ(s->sheet()->value(1, 3), CellValue::ofText(""));
}

// ---------------------------------------------------------------- 列符定长分解

TEST(CharBreak, AnsiByteRangesDropACutCharacter) {
    struct Case {
        const char* text;
        int64_t start, end;
        const char* expected;
    };
    // CP936 bytes of "中文ab" (iconv -t CP936 | xxd): d6d0 cec4 61 62, so
    // 中 is bytes 1-2, 文 3-4, a 5, b 6.
    const Case cases[] = {
        {"20240101", 1, 4, "2024"},
        {"20240101", 5, 6, "01"},
        {"20240101", 9, 9, ""},     // starts beyond the text
        {"20240101", 7, 12, "01"},  // cut at its end
        {"20240101", 0, 3, ""},
        {"20240101", 4, 3, ""},
        {"中文ab", 1, 2, "中"},
        {"中文ab", 2, 3, ""},  // half of each: neither is written
        {"中文ab", 2, 5, "文a"},
        {"中文ab", 3, 9, "文ab"},
        {"a中", 1, 2, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + ".." + std::to_string(c.end));
        EXPECT_EQ(ledrow::cutAnsiBytes(c.text, c.start, c.end), c.expected);
    }
}

TEST(CharBreak, RangesIntoNewColumnsByMode) {
    const Grid dates = {{"Name", "Date", "X"}, {"n1", "20240101", "x1"}};
    const Strings heads = {"Y", "M", "D"}, starts = {"1", "5", "7"}, ends = {"4", "6", "8"};
    struct Case {
        Grid rows;
        int64_t h, column, mode;
        const char* expected;
    };
    const Case cases[] = {
        {dates, 1, 2, 1, "Name/Y/M/D/X|n1/2024/01/01/x1"},
        {dates, 1, 2, 2, "Name/Date/Y/M/D/X|n1/20240101/2024/01/01/x1"},
        {dates, 1, 2, 3, "Name/Date/X/Y/M/D|n1/20240101/x1/2024/01/01"},
        {dates, 1, 2, 4, "Y/M/D|2024/01/01"},
        {dates, 1, 2, 5, "Name/Date/X|n1/20240101/x1"},  // one column, no mode: nothing
        // The whole row: its cells joined without a separator.
        {{{"A", "BC", "D"}}, 0, 0, 3, "A/BC/D/ABCD/~/~"},
        {{{"A", "BC", "D"}}, 0, 0, 1, "ABCD/~/~"},
        {{{"A", "BC", "D"}}, 0, 0, 7, "A/BC/D/ABCD/~/~"},  // no mode: appended
        {{{"P", "Q", "R"}, {"A", "BC", "D"}}, 1, 0, 4, "Y/M/D|ABCD/~/~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(c.rows, c.h);
        s->CharBreak(c.column, heads, starts, ends, c.mode);
        EXPECT_EQ(shown(*s), c.expected);
    }
}

TEST(CharBreak, ShortestAndLongestTextInAnsiBytes) {
    auto s = sheetOf({{"H", "G"}, {"abc", "1"}, {"中文x", ""}}, 1);
    EXPECT_EQ(s->MinTextLength(1), 3);
    EXPECT_EQ(s->MaxTextLength(1), 5);
    EXPECT_EQ(s->MinTextLength(0), 4);  // the row's cells together
    EXPECT_EQ(s->MaxTextLength(0), 5);
    // No data row: the scan's starting values.
    s = sheetOf({{"H", "G"}}, 1);
    EXPECT_EQ(s->MinTextLength(1), ledrow::kNoShortestLength);
    EXPECT_EQ(s->MaxTextLength(1), 0);
}

// ---------------------------------------------------------------- 列符重组

TEST(ColCharRegroup, CopiesAndFixedTextsReplaceTheUsedColumns) {
    const Grid abc = {{"A", "B", "C"}, {"a1", "b1", "c1"}};
    struct Case {
        int64_t h;
        std::vector<uint32_t> kinds;
        Strings names, texts;
        const char* expected;
    };
    const Case cases[] = {
        {1, {0, 0, 1}, {"", "", "Flag"}, {"3", "1", "X"}, "C/A/Flag|c1/a1/X"},
        {0, {0, 0, 1}, {"", "", "Flag"}, {"3", "1", "X"}, "C/A/X|c1/a1/X"},
        {1, {}, {}, {}, "~"},  // nothing left
        {1, {1, 1}, {"N"}, {"v", "w"}, "N|v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(abc, c.h);
        s->ColCharRegroup(c.kinds, c.names, c.texts);
        EXPECT_EQ(shown(*s), c.expected);
    }
    // A copied date keeps its format (and stays a number); a fixed text is a text.
    auto s = sheetOf({{"T", "D"}, {"t", "45296"}}, 1);
    s->sheet()->setNumberFormat(2, 2, "yyyy-mm-dd");
    s->ColCharRegroup({0, 1}, {"", "F"}, {"2", "7"});
    EXPECT_EQ(shown(*s), "D/F|2024-01-05/7");
    EXPECT_EQ(s->sheet()->value(2, 1), CellValue::ofNumber(45296));
    EXPECT_EQ(s->sheet()->value(2, 2), CellValue::ofText("7"));
}

// ---------------------------------------------------------------- 列/行分割符分解

TEST(SepBreak, PiecesAreRunsOfWholeCharactersOutsideTheSet) {
    struct Case {
        const char* text;
        const char* separators;
        bool emptyPiece;
        Strings expected;
    };
    const Case cases[] = {
        {";a;;b;", ";", false, {"a", "b"}},
        {"x, y,z", ", ", false, {"x", "y", "z"}},
        {"甲，乙", "，", false, {"甲", "乙"}},  // a full-width comma splits, both its bytes go
        // A byte inside a character never matches: 0xBC is a byte of "，".
        {"甲，乙", "\xbc", false, {"甲，乙"}},
        {"", ";", false, {}},
        {";;", ";", false, {}},
        {"", ";", true, {""}},    // the whole-row and row splits keep one piece
        {";;", ";", true, {""}},
        {"a;b", "", true, {}},    // no set, no pieces
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Strings pieces = {"left over"};
        ledrow::splitAtSeparators(c.text, c.separators, c.emptyPiece, pieces);
        EXPECT_EQ(pieces, c.expected);
    }
}

TEST(SepBreak, RefusedBeforeAnySheet) {
    EXPECT_STREQ(ledrow::sepBreakRefusal("", 1, false), ledrow::kEmptySeparatorsText);
    EXPECT_STREQ(ledrow::sepBreakRefusal("", 0, true), ledrow::kEmptySeparatorsText);
    for (int64_t mode : {0, 5, -1}) EXPECT_STREQ(ledrow::sepBreakRefusal(";", mode, false), ledrow::kBadSplitModeText);
    for (int64_t mode : {1, 4}) EXPECT_EQ(ledrow::sepBreakRefusal(";", mode, false), nullptr);
    EXPECT_EQ(ledrow::sepBreakRefusal(";", 0, true), nullptr);
    // The operations themselves change nothing when called so.
    auto s = sheetOf({{"H", "V"}, {"1", "a;b"}}, 1);
    s->CharSepBreak(2, "", 1);
    s->CharSepBreak(2, ";", 9);
    s->CharSepBreakRow(2, "");
    EXPECT_EQ(shown(*s), "H/V|1/a;b");
}

TEST(SepBreak, ColumnSplitByMode) {
    // Rows of 1, 3 and 2 pieces: every row gets 3 cells.
    const Grid rows = {{"Id", "Val", "Z"}, {"1", "a", "z1"}, {"2", "a;b;c", "z2"}, {"3", ";d;e", "z3"}};
    struct Case {
        Grid rows;
        int64_t h, column, mode;
        const char* separators;
        const char* expected;
    };
    const Case cases[] = {
        {rows, 1, 2, 1, ";", "Id/Val_Sub1/Val_Sub2/Val_Sub3/Z|1/a/~/~/z1|2/a/b/c/z2|3/d/e/~/z3"},
        {rows, 1, 2, 2, ";",
         "Id/Val/Val_Sub1/Val_Sub2/Val_Sub3/Z|1/a/a/~/~/z1|2/a;b;c/a/b/c/z2|3/;d;e/d/e/~/z3"},
        {rows, 1, 2, 3, ";",
         "Id/Val/Z/Val_Sub1/Val_Sub2/Val_Sub3|1/a/z1/a/~/~|2/a;b;c/z2/a/b/c|3/;d;e/z3/d/e/~"},
        {rows, 1, 2, 4, ";", "Val_Sub1/Val_Sub2/Val_Sub3|a/~/~|a/b/c|d/e/~"},
        // Header row 0: no names, every row split.
        {{{"a;b", "z"}, {"c", "y"}}, 0, 1, 1, ";", "a/b/z|c/~/y"},
        // The whole row, joined without a separator.
        {{{"a b", "c"}}, 0, 0, 3, " ", "a b/c/a/bc"},
        {{{"H1", "H2"}, {"a b", "c"}, {" ", " "}}, 1, 0, 1, " ", "Sub1/Sub2|a/bc|~/~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(c.rows, c.h);
        s->CharSepBreak(c.column, c.separators, c.mode);
        EXPECT_EQ(shown(*s), c.expected);
    }
    // Pieces are texts: 007 stays 007.
    auto s = sheetOf({{"x;007"}}, 0);
    s->CharSepBreak(1, ";", 1);
    EXPECT_EQ(s->sheet()->value(1, 2), CellValue::ofText("007"));
}

TEST(SepBreak, RowSplitRepeatsTheRowPerPiece) {
    struct Case {
        Grid rows;
        int64_t h;
        const char* expected;
    };
    const Case cases[] = {
        {{{"K", "V"}, {"k1", "x,y,z"}, {"k2", ""}, {"k3", "w"}}, 1, "K/V|k1/x|k1/y|k1/z|k2/~|k3/w"},
        {{{"k1", "x,y"}}, 0, "k1/x|k1/y"},
        {{{"K", "V"}}, 1, "K/V"},  // no data rows: all rows kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(c.rows, c.h);
        s->CharSepBreakRow(2, ",");
        EXPECT_EQ(shown(*s), c.expected);
    }
    // Column 0 names no cell: the layer's failure.
    auto s = sheetOf({{"K", "V"}, {"k1", "x,y"}}, 1);
    EXPECT_NE(failureOf([&] { s->CharSepBreakRow(0, ","); }).find(wb::kCellIndexText), std::string::npos);
}

// ---------------------------------------------------------------- 列值重组

class ColDataRegroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        ASSERT_NE(morvath.handle(), nullptr);
    }
    LibHolder morvath{"Morvath.dll"};
};

TEST_F(ColDataRegroupTest, CopiesAndExpressionsReplaceTheUsedColumns) {
    struct Case {
        Grid rows;
        int64_t h;
        std::vector<uint32_t> kinds;
        Strings names, sources, decimals;
        const char* expected;
    };
    const Grid ad = {{"A", "B", "C", "D"}, {"2", "b", "c1", "d"}, {"3.5", "b", "c2", "d"}};
    const Case cases[] = {
        {ad, 1, {0, 1, 0}, {"", "Dbl", ""}, {"3", "X1*2", "1"}, {"", "2", ""}, "C/Dbl/A|c1/4.00/2|c2/7.00/3.5"},
        // Decimals 0 and below: whole numbers; X0 is the data-row number.
        {ad, 1, {1, 1}, {"R", "S"}, {"X1*0.7", "X0"}, {"0", "-1"}, "R/S|1/1|2/2"},
        // Header row 0: X0 counts from row 1.
        {{{"5"}, {"6"}}, 0, {1}, {"N"}, {"X0*100+X1"}, {"1"}, "105.0|206.0"},
        // '1 234' is 1234; an empty cell is "_", which counts as 0.
        {{{"1 234", "", "9"}}, 0, {1, 1}, {"", ""}, {"X1+X3", "X2+1"}, {"0", "6"}, "1243/1.000000"},
        // More names than kinds: as many entries as the shortest list.
        {ad, 1, {1}, {"P", "Q"}, {"X1", "X1"}, {"1", "1"}, "P|2.0|3.5"},
        // No entry: the used columns go from the header row down.
        {{{"keep", "me"}, {"H", "G"}, {"1", "2"}}, 2, {}, {}, {}, {}, "keep/me"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        auto s = sheetOf(c.rows, c.h);
        s->ColDataRegroup(c.kinds, c.names, c.sources, c.decimals, morvath.handle());
        EXPECT_EQ(shown(*s), c.expected);
    }
}

TEST_F(ColDataRegroupTest, ACellShownWithSeparatorsStaysOneColumn) {
    // 1250 shown as "1,250", then a cell holding a TAB: X3 is still column 3.
    auto s = sheetOf({{"1250", "a\tb", "4"}}, 0);
    s->sheet()->setNumberFormat(1, 1, "#,##0");
    ASSERT_EQ(s->CellText(1, 1), "1,250");
    s->ColDataRegroup({1}, {""}, {"X1+X3"}, {"0"}, morvath.handle());
    EXPECT_EQ(shown(*s), "1254");
}

// ---------------------------------------------------------------- 行提取

struct Tested {
    int64_t number;
    std::string text;
    int64_t count;
};
std::vector<Tested> g_tested;
std::function<bool(const Tested&)> g_keep;

bool recordingTest(int64_t number, const char* text, int64_t count) {
    g_tested.push_back({number, text, count});
    return g_keep(g_tested.back());
}

double fieldOf(const std::string& text, int k) {
    size_t at = 0;
    for (int i = 0; i < k; ++i) {
        at = text.find_first_not_of(' ', at);
        if (i + 1 < k) at = text.find(' ', at);
    }
    return std::atof(text.c_str() + at);
}

TEST(KeepNeedRows, RowsFailingTheTestAreDeletedBottomUp) {
    struct Case {
        Grid rows;
        int64_t h;
        std::function<bool(const Tested&)> keep;
        const char* expected;
    };
    const Grid survey = {{"T", "B"}, {"t1", "50"}, {"t2", "150"}, {"t3", "101"}, {"t4", "100"}};
    const Case cases[] = {
        {survey, 1, [](const Tested& t) { return fieldOf(t.text, 2) > 100; }, "T/B|t2/150|t3/101"},
        {survey, 1, [](const Tested& t) { return t.number <= 2; }, "T/B|t1/50|t2/150"},
        {survey, 0, [](const Tested& t) { return t.number % 2 == 0; }, "t1/50|t3/101"},
        {survey, 2, [](const Tested&) { return false; }, "T/B|t1/50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        g_tested.clear();
        g_keep = c.keep;
        auto s = sheetOf(c.rows, c.h);
        s->KeepNeedRows(recordingTest);
        EXPECT_EQ(shown(*s), c.expected);
        // Every data row once, from the bottom, under its number from before
        // the walk.
        const int64_t rows = int64_t(c.rows.size()) - c.h;
        ASSERT_EQ(int64_t(g_tested.size()), rows);
        for (int64_t k = 0; k < rows; ++k) {
            EXPECT_EQ(g_tested[size_t(k)].number, rows - k);
            EXPECT_EQ(g_tested[size_t(k)].count, rows);
        }
    }
}

TEST(KeepNeedRows, RowTextIsOneFieldPerColumn) {
    g_tested.clear();
    g_keep = [](const Tested&) { return true; };
    auto s = sheetOf({{"12:00:01", "30.5", "", "1250", "a\tb", "N 1"}}, 0);
    s->sheet()->setNumberFormat(1, 4, "#,##0");
    s->KeepNeedRows(recordingTest);
    ASSERT_EQ(g_tested.size(), 1u);
    EXPECT_EQ(g_tested[0].text, " 12:00:01 30.5 _ 1250 ab N1");
    EXPECT_EQ(ledrow::conditionColumnLine({"Time", "Lat N", "", "Depth"}), "% Time Lat_N _ Depth");
}

}  // namespace
