// What travels with cells besides their values: notes, links, conditional
// formats, data validations and tables, on the survey sheet that openpyxl
// wrote and LibreOffice saved again (tests/data/workbook/make_workbooks.py).
// The sheet Survey: Line Key Depth Double in row 1, k1 .. k6 in rows 2-7;
// notes on B3 (k2) and C6 (k5), links on B2 (k1, a page) and A6 (k5, a place
// in the workbook), formats over C2:C7 and on B4 (LEN(B4)>1), validations
// over A2:A7 and on C7, the table Lines over A1:D7.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "libs/workbook/model.h"
#include "libs/workbook/package.h"
#include "libs/workbook/workbook.h"
#include "test_files.h"

namespace {

using wb::Area;

std::string fixture(const std::string& name) { return std::string(TESS_TEST_DATA) + "/workbook/" + name; }

std::string part(const std::string& path, const std::string& name) { return wb::Package(path, {}).read(name); }

std::string cellName(int64_t row, int64_t column) {
    std::string out;
    wb::appendCellRef(out, row, column);
    return out;
}

// Every note and link of rows 1..12, columns 1..8: "B2=note k2" and
// "B4->https://...", in row order.
std::string notesAndLinks(const wb::Sheet& s) {
    std::string out;
    for (int64_t r = 1; r <= 12; ++r)
        for (int64_t c = 1; c <= 8; ++c) {
            if (std::string note = s.noteText(r, c); !note.empty()) out += " " + cellName(r, c) + "=" + note;
            if (std::string link = s.linkTarget(r, c); !link.empty()) out += " " + cellName(r, c) + "->" + link;
        }
    return out;
}

// The values of one attribute, or the texts of one element, in a part.
std::string all(const std::string& xml, const std::string& pattern) {
    std::string out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
        out += (out.empty() ? "" : " ") + (*it)[1].str();
    for (const auto& [entity, c] : {std::pair{"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}})
        for (size_t at; (at = out.find(entity)) != std::string::npos;) out.replace(at, std::strlen(entity), c);
    return out;
}

// Formats, their formulas, validations, and the table: what the saved parts say.
std::string rules(const std::string& path) {
    const std::string sheet = part(path, "xl/worksheets/sheet1.xml");
    std::string out = "cf " + all(sheet, "<conditionalFormatting sqref=\"([^\"]*)\"") + " (" +
                      all(sheet, "<formula>([^<]*)</formula>") + ") dv " +
                      all(sheet, "<dataValidation [^>]*sqref=\"([^\"]*)\"");
    for (const std::string name : {"xl/tables/table1.xml", "xl/tables/table2.xml"}) {
        if (!wb::Package(path, {}).has(name)) continue;
        const std::string table = part(path, name);
        out += " table " + all(table, "<table [^>]*ref=\"([^\"]*)\"") + " " +
               all(table, "<tableColumn [^>]*name=\"([^\"]*)\"");
    }
    return out;
}

// The cells the drawing's note boxes belong to ("B2 C7"), and their anchors.
std::string noteBoxes(const std::string& path) {
    const std::string rels = part(path, "xl/worksheets/_rels/sheet1.xml.rels");
    std::smatch m;
    if (!std::regex_search(rels, m, std::regex("Target=\"([^\"]*\\.vml)\""))) return "none";
    std::string target = m[1];
    target = target[0] == '/' ? target.substr(1) : "xl/" + target.substr(3);  // "../drawings/x.vml"
    const std::string vml = part(path, target);
    std::string out;
    const std::regex cell("Row>(\\d+)</[a-z0-9]*:Row><([a-z0-9]*:)?Column>(\\d+)<");
    for (auto it = std::sregex_iterator(vml.begin(), vml.end(), cell); it != std::sregex_iterator(); ++it)
        out += (out.empty() ? "" : " ") + cellName(std::stoll((*it)[1]) + 1, std::stoll((*it)[3]) + 1);
    const std::string anchors = all(vml, ":Anchor>([^<]+)<");
    return anchors.empty() ? out : out + " | " + anchors;
}

TEST(Attachments, FormulasMoveWithTheirCells) {
    struct Case {
        const char* formula;
        int64_t rows, columns;
        const char* expected;
    };
    const Case cases[] = {
        {"LEN(B4)>1", -1, 0, "LEN(B3)>1"},
        {"$A$1+A1", 2, 1, "$A$1+B3"},
        {"A$1+$A1", 2, 1, "B$1+$A3"},
        {"SUM(A1:B2)", 1, 0, "SUM(A2:B3)"},
        {"\"A1\"&'My Sheet'!A1&Sheet1!B2", 1, 0, "\"A1\"&'My Sheet'!A2&Sheet1!B3"},
        {"LOG10(A1)+ATAN2(B1,C1)", 1, 0, "LOG10(A2)+ATAN2(B2,C2)"},
        {"Lines[Depth]+A1", 1, 0, "Lines[Depth]+A2"},
        {"A:A+$B:B", 0, 1, "B:B+$B:C"},
        {"SUM(2:3)", 1, 0, "SUM(3:4)"},
        {"1.5E+3*A1>TRUE", 1, 0, "1.5E+3*A2>TRUE"},
        {"A1+B2", -1, 0, "#REF!+B1"},
        {"XFD1", 0, 1, "#REF!"},
        {"SUM(A1:A3)", -1, 0, "SUM(#REF!)"},
        {"A1", 0, 0, "A1"},
    };
    for (const Case& c : cases) EXPECT_EQ(wb::shiftFormula(c.formula, c.rows, c.columns), c.expected) << c.formula;
}

class Attached : public ::testing::TestWithParam<const char*> {
protected:
    std::string input() const { return fixture(GetParam()); }
    // The original's link targets: LibreOffice names the file it read.
    void SetUp() override {
        auto book = wb::Workbook::open(input());
        page = book->sheet(1).linkTarget(2, 2);
        place = book->sheet(1).linkTarget(6, 1);
    }
    std::string saved(wb::Workbook& book) {
        const std::string path = dir.path() + "/out.xlsx";
        book.saveAs(path);
        return path;
    }
    tess_test::TempDir dir;
    std::string page, place;
};

TEST_P(Attached, AsWritten) {
    auto book = wb::Workbook::open(input());
    EXPECT_EQ(page, "https://example.com/k1");
    EXPECT_EQ(place.substr(place.find('#')), "#Survey!A1");
    EXPECT_EQ(notesAndLinks(book->sheet(1)), " B2->" + page + " B3=note k2 A6->" + place + " C6=note k5");
    book->sheet(1).setText(1, 9, "x");  // saved unmoved
    const std::string out = saved(*book);
    EXPECT_EQ(rules(out), "cf C2:C7 B4 (3 LEN(B4)>1) dv A2:A7 C7 table A1:D7 Line Key Depth Double");
    EXPECT_EQ(notesAndLinks(wb::Workbook::open(out)->sheet(1)), notesAndLinks(book->sheet(1)));
}

TEST_P(Attached, RowsInANewOrder) {
    // Rows 2-7 become k2 k3 k1 k4 k6 k5, as 分组排序 by Line and Depth puts them.
    auto book = wb::Workbook::open(input());
    book->sheet(1).reorderRows(2, std::vector<int64_t>{1, 2, 0, 3, 5, 4});
    const std::string out = saved(*book);
    auto again = wb::Workbook::open(out);
    const wb::Sheet& s = again->sheet(1);
    EXPECT_EQ(s.text(2, 2) + s.text(4, 2) + s.text(7, 2), "k2k1k5");
    EXPECT_EQ(notesAndLinks(s), " B2=note k2 B4->" + page + " A7->" + place + " C7=note k5");
    // k3's format moved to B3 and tests its own cell there; k6's validation
    // to C6; the column-wide ones and the table keep their rows.
    EXPECT_EQ(rules(out), "cf C2:C7 B3 (3 LEN(B3)>1) dv A2:A7 C6 table A1:D7 Line Key Depth Double");
    // The boxes of the notes go along; LibreOffice anchored both of them
    // at rows 0 to 4 (from 0), each box now one row up or down with its note.
    const bool libreOffice = std::string(GetParam()).find("libreoffice") != std::string::npos;
    EXPECT_EQ(noteBoxes(out), libreOffice ? "B2 C7 | 0, 79, 0, 2, 2, 64, 3, 1 0, 79, 1, 2, 2, 64, 5, 1" : "B2 C7");
}

TEST_P(Attached, DeletedRowsTakeTheirsAlong) {
    // k2 (its note) and k4 go; k5's note and link move up two rows.
    auto book = wb::Workbook::open(input());
    book->sheet(1).deleteRows(5, 1);
    book->sheet(1).deleteRows(3, 1);
    const std::string out = saved(*book);
    auto again = wb::Workbook::open(out);
    EXPECT_EQ(notesAndLinks(again->sheet(1)), " B2->" + page + " A4->" + place + " C4=note k5");
    EXPECT_EQ(rules(out), "cf C2:C5 B3 (3 LEN(B3)>1) dv A2:A5 C5 table A1:D5 Line Key Depth Double");

    // Every data row gone: the notes' parts go too; the table keeps one
    // empty row, as the spreadsheet does.
    auto empty = wb::Workbook::open(input());
    empty->sheet(1).deleteRows(2, 6);
    const std::string bare = saved(*empty);
    EXPECT_EQ(notesAndLinks(wb::Workbook::open(bare)->sheet(1)), "");
    EXPECT_EQ(rules(bare), "cf  () dv  table A1:D2 Line Key Depth Double");
    const std::string rels = part(bare, "xl/worksheets/_rels/sheet1.xml.rels");
    EXPECT_EQ(rels.find("comments"), std::string::npos) << rels;
    EXPECT_EQ(rels.find("hyperlink"), std::string::npos) << rels;
    EXPECT_EQ(part(bare, "[Content_Types].xml").find("comments"), std::string::npos);

    // The header row itself deleted: the table goes with it.
    auto headless = wb::Workbook::open(input());
    headless->sheet(1).deleteRows(1, 1);
    const std::string noTable = saved(*headless);
    EXPECT_EQ(rules(noTable).find("table"), std::string::npos) << rules(noTable);
    EXPECT_EQ(part(noTable, "xl/worksheets/sheet1.xml").find("tablePart"), std::string::npos);
}

TEST_P(Attached, ATotalsRowGoesWithItsRow) {
    // The table Lines with row 7 (k6) as its totals row.
    const std::string withTotals = dir.path() + "/totals.xlsx";
    {
        wb::Package p(input(), {});
        std::string table = p.read("xl/tables/table1.xml");
        table = std::regex_replace(table, std::regex(" totalsRowCount=\"0\""), "");
        table = std::regex_replace(table, std::regex("headerRowCount=\"1\""), "$& totalsRowCount=\"1\"");
        table = std::regex_replace(table, std::regex("<autoFilter ref=\"A1:D7\""), "<autoFilter ref=\"A1:D6\"");
        p.put("xl/tables/table1.xml", table);
        p.writeTo(withTotals);
    }
    struct Case {
        int64_t row, count;
        const char* expected;  // the table's ref, its filter's, its totals row count
    };
    const Case cases[] = {
        {3, 1, "A1:D6 A1:D5 1"},  // a data row: the totals row moves up with the rest
        {7, 1, "A1:D6 A1:D6 "},   // the totals row: k5's row is no total
        {2, 5, "A1:D2 A1:D2 "},   // every data row: the total is the one row left below the header
        {2, 6, "A1:D2 A1:D2 "},   // all but the header: one empty data row
    };
    for (const Case& c : cases) {
        auto book = wb::Workbook::open(withTotals);
        book->sheet(1).deleteRows(c.row, c.count);
        const std::string table = part(saved(*book), "xl/tables/table1.xml");
        EXPECT_EQ(all(table, "<table [^>]*ref=\"([^\"]*)\"") + " " + all(table, "<autoFilter ref=\"([^\"]*)\"") + " " +
                      all(table, "totalsRowCount=\"([^\"]*)\""),
                  c.expected)
            << c.row << "+" << c.count;
    }
}

TEST_P(Attached, CopiesIntoAnotherWorkbookCarryThem) {
    // Rows 3-7 of Survey below the two of another workbook's sheet, as 合并行
    // joins them: the copies have notes, links, formats (with their looks)
    // and validations of their own; the table stays behind.
    auto from = wb::Workbook::open(input());
    auto to = wb::Workbook::open(fixture("values.xlsx"));
    from->sheet(1).copyTo({3, 1, 7, 4}, to->sheet(1), 4, 1);
    const std::string out = saved(*to);
    auto again = wb::Workbook::open(out);
    const wb::Sheet& s = again->sheet(1);
    EXPECT_EQ(s.text(4, 2) + s.text(8, 2), "k2k6");
    EXPECT_EQ(notesAndLinks(s), " B4=note k2 A7->" + place + " C7=note k5");
    EXPECT_EQ(rules(out), "cf C4:C8 B5 (3 LEN(B5)>1) dv A4:A8 C8");
    EXPECT_EQ(noteBoxes(out).substr(0, 5), "B4 C7");
    const std::string styles = part(out, "xl/styles.xml");
    EXPECT_NE(styles.find("<dxfs count=\"1\">"), std::string::npos) << styles;
    EXPECT_NE(part(out, "[Content_Types].xml").find("comments"), std::string::npos);

    // Whole rows onto rows that had their own: theirs are replaced.
    auto self = wb::Workbook::open(input());
    self->sheet(1).copyRowsTo(6, 1, self->sheet(1), 3);  // k5 over k2
    const std::string over = saved(*self);
    EXPECT_EQ(notesAndLinks(wb::Workbook::open(over)->sheet(1)),
              " B2->" + page + " A3->" + place + " C3=note k5 A6->" + place + " C6=note k5");
    EXPECT_EQ(rules(over), "cf C2:C7 B4 (3 LEN(B4)>1) dv A2:A7 C7 table A1:D7 Line Key Depth Double");
}

TEST_P(Attached, CellsMovedSideways) {
    // Two cells inserted at A4 (k3's row): its format moves to D4, and the
    // validation over column A leaves that row for C4.
    auto book = wb::Workbook::open(input());
    book->sheet(1).insertCellsRight(4, 1, 2);
    book->sheet(1).deleteCellsLeft(6, 1, 1);  // k5's row: its link goes, its note moves to B6
    const std::string out = saved(*book);
    EXPECT_EQ(notesAndLinks(wb::Workbook::open(out)->sheet(1)), " B2->" + page + " B3=note k2 B6=note k5");
    EXPECT_EQ(rules(out),
              "cf C2:C3 E4 C5 B6 C7 D4 (3 LEN(D4)>1) dv A2:A3 C4 A5 A7 C7 table A1:D7 Line Key Depth Double");
}

TEST_P(Attached, NotesFoundWhereEditsLeaveThem) {
    // Edits that move a note past others, then copy and delete around it:
    // each note is found at its cell before saving and after.
    auto book = wb::Workbook::open(input());
    wb::Sheet& s = book->sheet(1);
    s.deleteCellsUp(2, 3, 4);  // k5's note from C6 up to C2, before k2's on B3
    EXPECT_EQ(notesAndLinks(s), " B2->" + page + " C2=note k5 B3=note k2 A6->" + place);
    s.copyTo({2, 3, 2, 3}, s, 3, 1);  // onto A3, beside k2's
    s.insertCellsRight(3, 1, 1);      // A3 and B3 move right: k2's note to C3
    s.deleteRows(2, 1);
    EXPECT_EQ(notesAndLinks(s), " B2=note k5 C2=note k2 A5->" + place);
    EXPECT_EQ(notesAndLinks(wb::Workbook::open(saved(*book))->sheet(1)), notesAndLinks(s));
}

TEST_P(Attached, HeaderTextsNameTheTableColumns) {
    auto book = wb::Workbook::open(input());
    book->sheet(1).setText(1, 2, "Name");
    book->sheet(1).setText(1, 3, "line");  // the same as Line but for case
    book->sheet(1).setValue(1, 4, wb::CellValue::empty());
    const std::string out = saved(*book);
    EXPECT_EQ(rules(out), "cf C2:C7 B4 (3 LEN(B4)>1) dv A2:A7 C7 table A1:D7 Line Name line2 Column4");
}

INSTANTIATE_TEST_SUITE_P(Writers, Attached, ::testing::Values("annotated_openpyxl.xlsx", "annotated_libreoffice.xlsx"),
                         [](const auto& info) {
                             return std::string(info.param).substr(10, std::string(info.param).size() - 15);
                         });

}  // namespace
