// Workbooks as openpyxl writes them and as LibreOffice saves them
// (tests/data/workbook/annotated_*.xlsx, written by make_workbooks.py)
// through the commands that move, delete and copy rows: the outputs reopen in
// the workbook layer with the notes and links on the rows they belonged to,
// a formula without a stored value reads as an empty cell, and merged areas
// break into every cell they cover.
// The sheet Survey: Line Key Depth Double (=C*2) in row 1, then
// L1 k1 5, L1 k2 1, L1 k3 4, L2 k4 2, L2 k5 6, L2 k6 3; notes on k2's Key and
// k5's Depth, a link to a page on k1's Key and one to Survey!A1 on k5's
// Line, a format on k3's Key testing LEN of its own cell, F1:G2 merged
// around "merged".
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "libs/workbook/package.h"
#include "plugins/sheet/join_rows.h"
#include "plugins/sheet/row_random.h"
#include "plugins/sheet/workbook_session.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

std::string data(const std::string& name) { return std::string(TESS_TEST_DATA) + "/" + name; }

// Each row's key (column B) with what its cells carry, in key order:
// "k1@B->page k2@B=note k2 k5@A->#Survey!A1 k5@C=note k5"; a link to a
// place shows from its '#'.
std::string carriedByKey(const std::string& path, int64_t sheetIndex = 1) {
    auto book = wb::Workbook::open(path);
    const wb::Sheet& s = book->sheet(sheetIndex);
    std::map<std::string, std::string> byKey;
    for (int64_t r = 1; r <= s.usedRange().lastRow; ++r)
        for (int64_t c = 1; c <= 8; ++c) {
            const std::string at = s.text(r, 2) + "@" + std::string(1, char('A' + c - 1));
            if (std::string note = s.noteText(r, c); !note.empty()) byKey[at + "="] += at + "=" + note + " ";
            if (std::string link = s.linkTarget(r, c); !link.empty()) {
                if (const size_t hash = link.find('#'); hash != std::string::npos) link = link.substr(hash);
                byKey[at + "-"] += at + "->" + link + " ";
            }
        }
    std::string out;
    for (const auto& [key, text] : byKey) out += text;
    return out;
}

// Column B of rows 2..last: the keys in sheet order.
std::string keys(const std::string& path, int64_t sheetIndex = 1) {
    auto book = wb::Workbook::open(path);
    const wb::Sheet& s = book->sheet(sheetIndex);
    std::string out;
    for (int64_t r = 2; r <= s.usedRange().lastRow; ++r) out += s.text(r, 2) + " ";
    return out;
}

// The row of the first cell in column B reading key.
int64_t rowOf(const std::string& path, const std::string& key, int64_t sheetIndex = 1) {
    auto book = wb::Workbook::open(path);
    const wb::Sheet& s = book->sheet(sheetIndex);
    for (int64_t r = 1; r <= s.usedRange().lastRow; ++r)
        if (s.text(r, 2) == key) return r;
    return 0;
}

std::string sheetXml(const std::string& path) { return wb::Package(path, {}).read("xl/worksheets/sheet1.xml"); }

// Keeps rows whose third field (Depth) is above 2, as a Sieveron condition
// on column 3 would.
bool depthAboveTwo(int64_t, const char* rowText, int64_t) {
    std::istringstream fields(rowText);
    std::string line, key, depth;
    fields >> line >> key >> depth;
    return std::atof(depth.c_str()) > 2;
}

constexpr char kEveryRow[] = "k1@B->https://example.com/k1 k2@B=note k2 k5@A->#Survey!A1 k5@C=note k5 ";

class Carried : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        input = dir.path() + "/survey.xlsx";
        fs::copy_file(data("workbook/") + GetParam(), input);
    }
    bool openpyxl() const { return std::string(GetParam()).find("openpyxl") != std::string::npos; }
    // The work session on the copy, sheet 1 selected, header row 1.
    std::unique_ptr<CWorkbookSession> session() {
        auto s = std::make_unique<CWorkbookSession>();
        s->OpenWorkbook(input.c_str(), 1);
        s->SelectSheet(1);
        return s;
    }
    std::string save(CWorkbookSession& s, const std::string& suffix) {
        const std::string out = tess::outputPathFor(input, suffix);
        s.SaveWorkbookAs(out.c_str(), {input});
        return out;
    }
    tess_test::TempDir dir;
    std::string input;
};

TEST_P(Carried, AsWritten) {
    EXPECT_EQ(carriedByKey(input), kEveryRow);
    // openpyxl stores no value with its formulas: the cells read empty.
    auto book = wb::Workbook::open(input);
    EXPECT_EQ(book->sheet(1).text(2, 4), openpyxl() ? "" : "10");
    EXPECT_EQ(book->sheet(1).usedRange(), (wb::Area{1, 1, 7, 7}));
}

TEST_P(Carried, GroupSortTakesThemAlong) {
    // 分组排序 by Line, Depth ascending.
    auto s = session();
    s->GroupSort(1, 1, 0.1, 3, 1);
    const std::string out = save(*s, "_GroupSort");
    EXPECT_EQ(keys(out), "k2 k3 k1 k4 k6 k5 ");
    EXPECT_EQ(carriedByKey(out), kEveryRow);
    const int64_t k3 = rowOf(out, "k3");
    EXPECT_NE(sheetXml(out).find("<formula>LEN(B" + std::to_string(k3) + ")&gt;1</formula>"), std::string::npos);
}

TEST_P(Carried, RandomOrderTakesThemAlong) {
    // 随机排序 with a seeded draw, twice: the rows differ, what they carry not.
    for (uint64_t seed : {5u, 6u}) {
        std::mt19937_64 random(seed);
        auto s = session();
        s->RowRandom(random);
        const std::string out = save(*s, "_RowRandom");
        EXPECT_EQ(carriedByKey(out), kEveryRow) << keys(out);
        const int64_t k3 = rowOf(out, "k3");
        EXPECT_NE(sheetXml(out).find("<formula>LEN(B" + std::to_string(k3) + ")&gt;1</formula>"), std::string::npos);
    }
}

TEST_P(Carried, DeletedRowsTakeThemAway) {
    // 行提取 keeping the rows deeper than 2: k2 and its note go, k4 too.
    auto s = session();
    s->KeepNeedRows(depthAboveTwo);
    const std::string out = save(*s, "_Sieveron");
    EXPECT_EQ(keys(out), "k1 k3 k5 k6 ");
    EXPECT_EQ(carriedByKey(out), "k1@B->https://example.com/k1 k5@A->#Survey!A1 k5@C=note k5 ");
    const std::string xml = sheetXml(out);
    EXPECT_NE(xml.find("<formula>LEN(B3)&gt;1</formula>"), std::string::npos) << xml;
    const std::string table = wb::Package(out, {}).read("xl/tables/table1.xml");
    EXPECT_NE(table.find("ref=\"A1:D5\""), std::string::npos) << table;
}

TEST_P(Carried, JoinedRowsBringThemIntoAnotherWorkbook) {
    // 合并行: the survey's data rows below book_a's sheet First (Time Depth,
    // a1, b1), then book_a below the survey.
    const std::string other = dir.path() + "/book_a.xlsx";
    fs::copy_file(data("sheet/book_a.xlsx"), other);
    const std::string joined = dir.path() + "/joined.xlsx";
    ledrow::joinWorkbooks({{other, 1, 1}, {input, 1, 1}}, joined, {other, input});
    EXPECT_EQ(keys(joined), "1.5 2.5 k1 k2 k3 k4 k5 k6 ");
    EXPECT_EQ(carriedByKey(joined), kEveryRow);
    EXPECT_NE(sheetXml(joined).find("<formula>LEN(B6)&gt;1</formula>"), std::string::npos);

    ledrow::joinWorkbooks({{input, 1, 1}, {other, 1, 1}}, joined, {other, input});
    EXPECT_EQ(keys(joined), "k1 k2 k3 k4 k5 k6 1.5 2.5 ");
    EXPECT_EQ(carriedByKey(joined), kEveryRow);
    // The survey's own formulas stay where they were, as written.
    EXPECT_NE(sheetXml(joined).find("C2*2</f>"), std::string::npos);
}

TEST_P(Carried, MergedAreaBrokenIntoEveryCellItCovers) {
    // 分解合并格: F1:G2 around "merged" reaches past the last stored cell in
    // openpyxl's file (no G1, F2, G2 there).
    auto s = session();
    EXPECT_EQ(s->lastCol(), 7);
    s->BreakMerge();
    const std::string out = save(*s, "_BreakMerge");
    auto book = wb::Workbook::open(out);
    const wb::Sheet& sheet = book->sheet(1);
    EXPECT_EQ(sheet.text(1, 6) + sheet.text(1, 7) + sheet.text(2, 6) + sheet.text(2, 7), "mergedmergedmergedmerged");
    EXPECT_TRUE(sheet.mergedAreas().empty());
    EXPECT_EQ(carriedByKey(out), kEveryRow);
}

INSTANTIATE_TEST_SUITE_P(Writers, Carried, ::testing::Values("annotated_openpyxl.xlsx", "annotated_libreoffice.xlsx"),
                         [](const auto& info) {
                             const std::string name = info.param;
                             return name.substr(10, name.size() - 15);
                         });

}  // namespace
