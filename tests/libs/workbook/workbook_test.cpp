// The workbook layer on fixture workbooks written by openpyxl
// (tests/data/workbook/make_workbooks.py): reading cells as shown, the
// edits the commands make, saving, and files that are not what they claim.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "libs/workbook/package.h"
#include "libs/workbook/texts.h"
#include "libs/workbook/workbook.h"
#include "libs/workbook/failure_of.h"
#include "named_pipe.h"
#include "test_files.h"

namespace {

using wb::Area;
using wb::CellValue;

std::string fixture(const std::string& name) { return std::string(TESS_TEST_DATA) + "/workbook/" + name; }

// The texts of rows 1..rows and columns 1..columns: cells joined by ',',
// rows by '|'.
std::string grid(const wb::Sheet& sheet, int64_t rows, int64_t columns) {
    // Texts go in unescaped, so a comma inside a cell looks like a separator: E2 shown as
    // 1,234,567.89 adds two commas to its row in the expected strings.
    std::string out;
    for (int64_t r = 1; r <= rows; ++r) {
        if (r > 1) out += '|';
        for (int64_t c = 1; c <= columns; ++c) {
            if (c > 1) out += ',';
            out += sheet.text(r, c);
        }
    }
    return out;
}

// Opens the file anew on each call, so it sees what is on disk: a workbook must be saved before
// its parts are looked at here.
std::string part(const std::string& path, const std::string& name) { return wb::Package(path, {}).read(name); }

// A copy of src with one part replaced.
void withPart(const std::string& src, const std::string& dst, const std::string& name, const std::string& bytes) {
    wb::Package p(src, {});
    // Put replaces the part in the opened package and writeTo sends the result to dst, so the
    // fixture at src stays as it is for the other tests.
    p.put(name, bytes);
    p.writeTo(dst);
}

// The message of the wb::Error that fn throws ("" when it throws none).
using tess_test::failureOf;

// Sets the uncompressed size that the zip file at path declares for the
// entry `name`, in its central directory and in its local header.
void declareSize(const std::string& path, const std::string& name, uint32_t size) {
    // Works on the raw bytes, because the package class would write sizes that fit the data. The
    // entry's own data is left alone, so afterwards the declared size and the content disagree.
    std::string zip = tess_test::readAll(path);
    // Zip numbers are stored lowest byte first: the bytes 34 12 read as 0x1234. The cast to
    // uint8_t matters where char is signed, since a byte of 0x80 or more would otherwise fill the
    // upper bits with ones.
    auto u16 = [&](size_t at) { return uint32_t(uint8_t(zip[at])) | uint32_t(uint8_t(zip[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    auto put32 = [&](size_t at, uint32_t v) {
        // Writes the lowest byte first as well: 1000 is 0x3E8 and goes in as E8 03 00 00.
        for (int k = 0; k < 4; ++k) zip[at + k] = char(v >> (8 * k));
    };
    // The end record sits behind all entries, so the search runs from the back; from the front,
    // the same four bytes inside packed data could be met first.
    const size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    // A failed ASSERT returns from this helper alone; the calling test goes on with the file
    // unchanged.
    ASSERT_NE(end, std::string::npos);
    // The end record holds the offset of the central directory at 16 and the number of its entries
    // at 10.
    size_t at = u32(end + 16);
    for (uint32_t entry = 0; entry < u16(end + 10); ++entry) {
        const size_t nameLength = u16(at + 28);
        // An entry of the central directory has 46 fixed bytes and then its name. The compare
        // takes the entry's own name length, so a name that is merely a prefix of the wanted one
        // does not match.
        if (zip.compare(at + 46, nameLength, name) == 0) {
            put32(at + 24, size);
            // The central entry keeps the uncompressed size at 24 and, at 42, the offset of the
            // local header, which keeps its copy of the size at 22. Both are set so that the two
            // headers agree with each other.
            put32(u32(at + 42) + 22, size);
        }
        // Name, extra field and comment follow the fixed bytes with lengths of their own; leaving
        // one out would put the next read in the middle of an entry.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    // Bytes were overwritten in place and the length is the same, so the offsets stored in the zip
    // still hold.
    tess_test::writeAll(path, zip);
}

TEST(Workbook, CellsReadAsTheirFormatsShowThem) {
    auto book = wb::Workbook::open(fixture("values.xlsx"));
    ASSERT_EQ(book->sheetCount(), 1);
    const wb::Sheet& s = book->sheet(1);
    EXPECT_EQ(s.name(), "Values");
    // Shared (C1 in two runs), inline with an escaped tab; General, "0.00",
    // a date, a time, grouping, a text formatted "@", a boolean; a formula
    // as openpyxl writes it, with an empty value, shows nothing.
    EXPECT_EQ(grid(s, 3, 7),
              "Name,in\tline,Date,,,,|0.3,1.50,2024-01-05,12:00:00,1,234,567.89,007,TRUE|,12,,,,,");
    // A formula without a stored result is an empty value, neither the number 0 nor the formula's
    // text.
    EXPECT_EQ(s.value(3, 1), CellValue::empty());
    // The value keeps the full double although the text above shows 0.3: formatting happens on the
    // way to text and does not round what is stored.
    EXPECT_EQ(s.value(2, 1), CellValue::ofNumber(0.30000000000000004));
    EXPECT_EQ(s.value(2, 6), CellValue::ofText("007"));
    EXPECT_EQ(s.value(1, 3), CellValue::ofText("Date"));
    EXPECT_EQ(s.value(2, 7), CellValue::ofBoolean(true));
    // A cell outside the used range but within the sheet's limits reads as empty rather than
    // failing.
    EXPECT_EQ(s.value(9, 9), CellValue::empty());
    // An Area is first row, first column, last row, last column, so this is A1:G3. The parentheses
    // keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(s.usedRange(), (Area{1, 1, 3, 7}));

    // A date stored as ISO text (t="d") is a day number like any other.
    tess_test::TempDir dir;
    const std::string dated = dir.path() + "/dated.xlsx";
    withPart(fixture("values.xlsx"), dated, "xl/worksheets/sheet1.xml",
             "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
             "<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-01-05T12:00:00</v></c></row></sheetData></worksheet>");
    // 2024-01-05 is day 45296, and noon adds half a day.
    EXPECT_EQ(wb::Workbook::open(dated)->sheet(1).value(1, 1), CellValue::ofNumber(45296.5));
}

TEST(Workbook, SheetsUsedRangesAndMergedAreas) {
    auto book = wb::Workbook::open(fixture("layout.xlsx"));
    ASSERT_EQ(book->sheetCount(), 3);
    EXPECT_EQ(book->sheetName(1), "Offset");
    EXPECT_EQ(book->sheetName(3), "Merged");
    EXPECT_EQ(book->sheet(1).usedRange(), (Area{5, 3, 7, 5}));  // from C5
    EXPECT_EQ(book->sheet(1).text(5, 3), "r5c3");
    EXPECT_EQ(book->sheet(2).usedRange(), (Area{1, 1, 1, 1}));  // nothing: A1 alone
    const wb::Sheet& m = book->sheet(3);
    // All four cells of B2:C3 answer with the whole area, not just the top-left one that holds the
    // value.
    for (auto [r, c] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}}) {
        EXPECT_TRUE(m.isMerged(r, c));
        EXPECT_EQ(m.mergeArea(r, c), (Area{2, 2, 3, 3}));
    }
    EXPECT_FALSE(m.isMerged(1, 2));
    // A cell outside any merged area is its own area of one cell.
    EXPECT_EQ(m.mergeArea(1, 2), (Area{1, 2, 1, 2}));
}

TEST(Workbook, AddressesOutsideTheWorkbookFail) {
    auto book = wb::Workbook::open(fixture("layout.xlsx"));
    wb::Sheet& s = book->sheet(3);
    // Rows and columns count from 1, so 0 and one past the maximum are the nearest bad values on
    // either side. The first pair spells out its types because the list takes its element type
    // from it.
    for (auto [r, c] : {std::pair<int64_t, int64_t>{0, 1}, {1, 0}, {wb::kMaxRows + 1, 1}, {1, wb::kMaxColumns + 1}})
        EXPECT_NE(failureOf([&] { s.text(r, c); }).find(wb::kCellIndexText), std::string::npos) << r << "," << c;
    EXPECT_NE(failureOf([&] { s.setText(0, 1, "x"); }).find(wb::kCellIndexText), std::string::npos);
    // Sheets count from 1 too: with three of them, 0 and 4 lie just outside.
    for (int64_t index : {0, 4})
        EXPECT_NE(failureOf([&] { book->sheet(index); }).find(wb::kSheetIndexText), std::string::npos);
    // A push that would move a value off the sheet's last column.
    s.setText(1, wb::kMaxColumns, "edge");
    // The text stands in the last column, so one cell inserted at A1 would need a column that does
    // not exist. The insert is refused instead of dropping the text.
    EXPECT_NE(failureOf([&] { s.insertCellsRight(1, 1, 1); }).find(wb::kShiftOffText), std::string::npos);
}

TEST(Workbook, InsertsAndDeletesMoveCellsAndMergedAreas) {
    // The sheet Merged: rows 1-4 hold 11..14, 21..24 and so on, B2:C3 merged
    // (its top-left 22 being the only value in it).
    struct Case {
        const char* what;
        // Run on a freshly opened sheet, so a case may make several edits in a row without
        // affecting the next case.
        std::function<void(wb::Sheet&)> edit;
        const char* cells;
        std::vector<Area> merges;
    };
    const Area b2c3{2, 2, 3, 3};
    // The expected cells are rows 1-4 and columns 1-5; the fifth column catches what a push
    // carries past D. With two cells inserted at A4, 41 to 44 land in C4:F4, and 44 falls outside
    // the grid. A merged area stays when a sideways or upward shift leaves its cells alone, and is
    // dissolved when the shift would move just some of them. Deleted rows shrink or move it
    // instead.
    const Case cases[] = {
        {"nothing", [](wb::Sheet&) {}, "11,12,13,14,|21,22,,24,|31,,,34,|41,42,43,44,", {b2c3}},
        {"insert 2 at A4", [](wb::Sheet& s) { s.insertCellsRight(4, 1, 2); },
         "11,12,13,14,|21,22,,24,|31,,,34,|,,41,42,43", {b2c3}},
        {"insert into a merged row", [](wb::Sheet& s) { s.insertCellsRight(2, 1, 1); },
         "11,12,13,14,|,21,22,,24|31,,,34,|41,42,43,44,", {}},
        {"delete 2 at B1", [](wb::Sheet& s) { s.deleteCellsLeft(1, 2, 2); },
         "11,14,,,|21,22,,24,|31,,,34,|41,42,43,44,", {b2c3}},
        {"delete 1 at D3, right of the area", [](wb::Sheet& s) { s.deleteCellsLeft(3, 4, 1); },
         "11,12,13,14,|21,22,,24,|31,,,,|41,42,43,44,", {b2c3}},
        {"delete up 2 at A1", [](wb::Sheet& s) { s.deleteCellsUp(1, 1, 2); },
         "31,12,13,14,|41,22,,24,|,,,34,|,42,43,44,", {b2c3}},
        {"delete up through the area", [](wb::Sheet& s) { s.deleteCellsUp(1, 2, 1); },
         "11,22,13,14,|21,,,24,|31,42,,34,|41,,43,44,", {}},
        {"delete row 1", [](wb::Sheet& s) { s.deleteRows(1, 1); },
         "21,22,,24,|31,,,34,|41,42,43,44,|,,,,", {{1, 2, 2, 3}}},
        {"delete row 3: the area shrinks", [](wb::Sheet& s) { s.deleteRows(3, 1); },
         "11,12,13,14,|21,22,,24,|41,42,43,44,|,,,,", {{2, 2, 2, 3}}},
        {"delete rows 2-3: the area goes", [](wb::Sheet& s) { s.deleteRows(2, 2); },
         "11,12,13,14,|41,42,43,44,|,,,,|,,,,", {}},
        {"delete rows 2-9 (beyond the used rows)", [](wb::Sheet& s) { s.deleteRows(2, 8); },
         "11,12,13,14,|,,,,|,,,,|,,,,", {}},
        {"reorder rows 2-4: an area across two of them is unmerged",
         [](wb::Sheet& s) { s.reorderRows(2, std::vector<int64_t>{2, 0, 1}); },
         "11,12,13,14,|41,42,43,44,|21,22,,24,|31,,,34,", {}},
        {"reorder rows 1-3: an area within one row moves with it",
         [](wb::Sheet& s) {
             s.deleteRows(3, 1);  // B2:C3 becomes B2:C2
             // Entry k of the order names the old row, counted from 0 at the first row, that ends
             // up at place k. With {1, 2, 0} the old second row comes first and the old first row
             // last, so the area in B2:C2 goes to B1:C1.
             s.reorderRows(1, std::vector<int64_t>{1, 2, 0});
         },
         "21,22,,24,|41,42,43,44,|11,12,13,14,|,,,,", {{1, 2, 1, 3}}},
        {"reorder rows 4-6, some of them empty, the area outside",
         [](wb::Sheet& s) { s.reorderRows(4, std::vector<int64_t>{2, 1, 0}); },
         "11,12,13,14,|21,22,,24,|31,,,34,|,,,,", {b2c3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened again for each case, since the edits change the sheet in memory.
        auto book = wb::Workbook::open(fixture("layout.xlsx"));
        wb::Sheet& s = book->sheet(3);
        c.edit(s);
        EXPECT_EQ(grid(s, 4, 5), c.cells);
        // Compared as a list: an area that should have been dissolved shows up here even when the
        // cell texts are right.
        EXPECT_EQ(s.mergedAreas(), c.merges);
    }
}

TEST(Workbook, ReorderedRowsKeepStylesAndLoseFormulas) {
    auto book = wb::Workbook::open(fixture("layout.xlsx"));
    wb::Sheet& s = book->sheet(3);
    // E1 gets a number whose format is visible in its text. After {3, 0, 1, 2} the old row 1 is
    // row 2, and 1.50 there instead of 1.5 shows that the format travelled with the value.
    s.setValue(1, 5, CellValue::ofNumber(1.5));
    s.setNumberFormat(1, 5, "0.00");
    s.reorderRows(1, std::vector<int64_t>{3, 0, 1, 2});
    EXPECT_EQ(grid(s, 4, 5), "41,42,43,44,|11,12,13,14,1.50|21,22,,24,|31,,,34,");
    // Not a permutation: refused before anything moves.
    EXPECT_THROW(s.reorderRows(1, std::vector<int64_t>{0, 0}), std::invalid_argument);
    // Two rows allow the indexes 0 and 1, so 2 is out of range; the call before it fails for
    // naming 0 twice.
    EXPECT_THROW(s.reorderRows(1, std::vector<int64_t>{0, 2}), std::invalid_argument);
    // The refused calls left both rows as they were.
    EXPECT_EQ(grid(s, 2, 5), "41,42,43,44,|11,12,13,14,1.50");
    // A valid permutation, but its second row would lie one past the last row of a sheet, so it
    // fails as a bad address and with the workbook's own error type.
    EXPECT_NE(failureOf([&] { s.reorderRows(wb::kMaxRows, std::vector<int64_t>{1, 0}); }).find(wb::kCellIndexText),
              std::string::npos);
}

TEST(Workbook, BulkDeletesAreOneCallOverTheSheet) {
    auto book = wb::Workbook::open(fixture("layout.xlsx"));
    wb::Sheet& s = book->sheet(2);
    // 100,000 cells, each holding its row times ten plus its column, so a value tells where it
    // came from: 200003 was in row 20000, column 3.
    for (int64_t r = 1; r <= 20000; ++r)
        for (int64_t c = 1; c <= 5; ++c) s.setValue(r, c, CellValue::ofNumber(double(r * 10 + c)));
    // Takes out rows 2 to 19999; the old row 20000 moves up to row 2.
    s.deleteRows(2, 19998);
    EXPECT_EQ(grid(s, 3, 5), "11,12,13,14,15|200001,200002,200003,200004,200005|,,,,");
    s.deleteCellsLeft(1, 1, 4);
    EXPECT_EQ(grid(s, 1, 2), "15,");
    // Row 1 has one cell left, but row 2 still reaches column 5, and the used range covers both.
    EXPECT_EQ(s.usedRange(), (Area{1, 1, 2, 5}));
}

TEST(Workbook, WritingTextsNumbersAndFormats) {
    tess_test::TempDir dir;
    auto book = wb::Workbook::open(fixture("values.xlsx"));
    wb::Sheet& s = book->sheet(1);
    // A number shown as 1.50 becomes the text 1,50 under "@".
    s.setText(2, 2, "1,50");
    // setText does not try to read a number, unlike setValue below, so the comma stays part of a
    // text.
    EXPECT_EQ(s.value(2, 2), CellValue::ofText("1,50"));
    // A typed text becomes a number unless the cell is formatted as text.
    s.setValue(4, 1, CellValue::ofText(" 12.5e1 "));
    // The whole text must read as a number; digits followed by a letter leave it a text.
    s.setValue(4, 2, CellValue::ofText("12a"));
    s.setValue(2, 6, CellValue::ofText("12"));  // F2 is "@"
    // Blanks around the number are ignored and the exponent is read: 12.5e1 is 125.
    EXPECT_EQ(s.value(4, 1), CellValue::ofNumber(125));
    EXPECT_EQ(s.value(4, 2), CellValue::ofText("12a"));
    EXPECT_EQ(s.value(2, 6), CellValue::ofText("12"));
    // Only the format changes: the 12 already in B3 now shows three decimals.
    s.setNumberFormat(3, 2, "0.000");
    EXPECT_EQ(s.text(3, 2), "12.000");
    // E2 is bold under "#,##0.00": as text it keeps its font.
    s.setText(2, 5, "big");
    // Texts that XML cannot carry as they are come back the same, and bytes
    // that are not UTF-8 come back as the replacement character.
    const std::string awkward = std::string("a<b&c\r\x01_x0041_ ") + "\xff";
    // The format writes characters XML cannot hold as _xHHHH_. A text that already contains
    // _x0041_ must therefore be escaped itself, or it would come back as the letter A.
    s.setText(5, 1, awkward);
    // Emptying a cell that had nothing in it must leave no trace in the saved grid.
    s.setValue(5, 2, CellValue::empty());
    s.setValue(3, 1, CellValue::ofNumber(7));  // overwrites the formula
    // Row numbers and values past five digits, written as the format reads them.
    s.setValue(100000, 2, CellValue::ofNumber(100000));
    s.setValue(100000, 3, CellValue::ofNumber(-1.25e-7));

    const std::string out = dir.path() + "/values_out.xlsx";
    book->saveAs(out);
    auto again = wb::Workbook::open(out);
    const wb::Sheet& t = again->sheet(1);
    // B2's text 1,50 brings a comma of its own, so row 2 seems to have one cell more than the
    // others.
    EXPECT_EQ(grid(t, 5, 6),
              "Name,in\tline,Date,,,|0.3,1,50,2024-01-05,12:00:00,big,12|7,12.000,,,,|125,12a,,,,|"
              "a<b&c\r\x01_x0041_ \xEF\xBF\xBD,,,,,");
    // The grid shows just texts, and 125 looks the same as a number or as a text; the kind of the
    // value is checked separately.
    EXPECT_EQ(t.value(4, 1), CellValue::ofNumber(125));
    EXPECT_EQ(t.text(100000, 2), "100000");
    // Equality is exact, so a small number must be written with enough digits to give back the
    // same double.
    EXPECT_EQ(t.value(100000, 3), CellValue::ofNumber(-1.25e-7));
    // Row 100000 comes from the cells written above, column 7 from the boolean that the file had
    // in G2.
    EXPECT_EQ(t.usedRange(), (Area{1, 1, 100000, 7}));
    EXPECT_EQ(t.value(2, 2), CellValue::ofText("1,50"));

    // E2's new style: the text format with the bold font of its old one.
    const std::string styles = part(out, "xl/styles.xml");
    const std::string sheet = part(out, "xl/worksheets/sheet1.xml");
    const size_t at = sheet.find("<c r=\"E2\" s=\"");
    ASSERT_NE(at, std::string::npos);
    // The searched prefix is 13 characters long, so stoi starts at the first digit of the style
    // index and stops at the closing quote.
    const int style = std::stoi(sheet.substr(at + 13));
    size_t xf = styles.find("<cellXfs");
    // The index counts from 0, so the loop takes one step more than its value to arrive at that
    // xf. It starts at cellXfs because a styles part can have other xf lists before it.
    for (int k = 0; k <= style; ++k) xf = styles.find("<xf ", xf + 1);
    const std::string newXf = styles.substr(xf, styles.find('>', xf) - xf);
    EXPECT_NE(newXf.find("numFmtId=\"49\""), std::string::npos) << newXf;
    EXPECT_NE(newXf.find("fontId=\"1\""), std::string::npos) << newXf;
    // A3 held a formula until 7 was written over it; the formula must not be saved next to the new
    // value.
    EXPECT_EQ(sheet.find("<f>"), std::string::npos);
}

TEST(Workbook, SavingKeepsWhatItDoesNotTouch) {
    tess_test::TempDir dir;
    const std::string in = fixture("layout.xlsx");
    const std::string same = dir.path() + "/same.xlsx", changed = dir.path() + "/changed.xlsx";
    {
        auto book = wb::Workbook::open(in);
        book->sheet(1);  // read, not changed
        book->saveAs(same);
    }
    wb::Package original(in, {}), copy(same, {});
    // Parts are compared by their unpacked content, so it does not matter how the saved zip packs
    // or orders them.
    for (const char* name : {"[Content_Types].xml", "xl/workbook.xml", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                             "xl/worksheets/sheet3.xml", "docProps/core.xml", "xl/theme/theme1.xml"})
        EXPECT_EQ(copy.read(name), original.read(name)) << name;

    auto book = wb::Workbook::open(in);
    book->sheet(3).setText(1, 1, "x");
    book->saveAs(changed);
    wb::Package after(changed, {});
    EXPECT_EQ(after.read("xl/worksheets/sheet1.xml"), original.read("xl/worksheets/sheet1.xml"));
    // Guards the check before it: the edit did reach the file, and in the edited sheet's part
    // rather than in the untouched one.
    EXPECT_NE(after.read("xl/worksheets/sheet3.xml"), original.read("xl/worksheets/sheet3.xml"));
    auto reopened = wb::Workbook::open(changed);
    EXPECT_EQ(grid(reopened->sheet(3), 4, 4), "x,12,13,14|21,22,,24|31,,,34|41,42,43,44");
    EXPECT_EQ(reopened->sheet(3).mergedAreas(), (std::vector<Area>{{2, 2, 3, 3}}));
    EXPECT_EQ(grid(reopened->sheet(1), 1, 1), "");

    // Parts nobody reads come through byte for byte.
    const std::string values = dir.path() + "/values.xlsx";
    auto v = wb::Workbook::open(fixture("values.xlsx"));
    v->sheet(1).deleteRows(1, 1);  // moves the formula cell up: the formula goes
    v->saveAs(values);
    for (const char* name : {"customXml/item1.xml", "xl/media/blob.bin", "xl/sharedStrings.xml"})
        EXPECT_EQ(part(values, name), part(fixture("values.xlsx"), name)) << name;
    EXPECT_EQ(part(values, "xl/worksheets/sheet1.xml").find("<f>"), std::string::npos);

    // A formula cell whose value the spreadsheet stored (LibreOffice did)
    // keeps that value when it moves; a formula left in place stays.
    const std::string stored = dir.path() + "/stored.xlsx";
    auto l = wb::Workbook::open(fixture("annotated_libreoffice.xlsx"));
    EXPECT_EQ(l->sheet(1).text(2, 4), "10");  // =C2*2 with C2 5
    // Takes out k2's row. k3 moves from row 4 to row 3, while row 2 lies above the deletion and
    // does not move.
    l->sheet(1).deleteRows(3, 1);
    l->saveAs(stored);
    auto w = wb::Workbook::open(stored);
    // k3's Double still shows 8, the stored result, though its cell lost the formula on moving.
    EXPECT_EQ(grid(w->sheet(1), 3, 4), "Line,Key,Depth,Double|L1,k1,5,10|L1,k3,4,8");
    const std::string xml = part(stored, "xl/worksheets/sheet1.xml");
    // D2 did not move, so its formula is written back with its attribute and its stored value.
    EXPECT_NE(xml.find("<c r=\"D2\"><f aca=\"false\">C2*2</f><v>10</v></c>"), std::string::npos) << xml;
    // C4*2 was the formula in k3's old row; kept in row 3 it would point at the wrong row.
    EXPECT_EQ(xml.find("C4*2"), std::string::npos);
}

TEST(Workbook, SavingRefusesInputsAndLeavesNothingHalfWritten) {
    tess_test::TempDir dir;
    const std::string in = dir.path() + "/in.xlsx";
    // Works on a copy, because a save that wrongly went through would otherwise destroy the shared
    // fixture.
    tess_test::writeAll(in, tess_test::readAll(fixture("layout.xlsx")));
    auto book = wb::Workbook::open(in);
    book->sheet(1).setText(1, 1, "x");
    // The path the workbook was opened from is refused without being listed.
    EXPECT_NE(failureOf([&] { book->saveAs(in); }).find(wb::kOverwriteText), std::string::npos);
    const std::string other = dir.path() + "/other.xlsx";
    tess_test::writeAll(other, "keep");
    // The second argument names further files that must not be overwritten. Here that is the
    // output itself, and its old content has to survive the refusal.
    EXPECT_NE(failureOf([&] { book->saveAs(other, {other}); }).find(wb::kOverwriteText), std::string::npos);
    EXPECT_EQ(tess_test::readAll(other), "keep");
    // The folder does not exist, so the output cannot be created; this is a failed save, not a
    // refused overwrite.
    EXPECT_NE(failureOf([&] { book->saveAs(dir.path() + "/missing/out.xlsx"); }).find(wb::kSaveFailedText),
              std::string::npos);
    // An unrelated file of the output's name is replaced, readable as files are.
    book->saveAs(other);
    EXPECT_EQ(wb::Workbook::open(other)->sheet(1).text(1, 1), "x");
    struct stat st {};
    ASSERT_EQ(::stat(other.c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IRUSR);
    // After all the saves, refused and done, the input still has its original bytes.
    EXPECT_EQ(tess_test::readAll(in), tess_test::readAll(fixture("layout.xlsx")));
}

TEST(Workbook, DeletingSheetsKeepsNamesAndViewsInStep) {
    tess_test::TempDir dir;
    auto book = wb::Workbook::open(fixture("layout.xlsx"));
    book->deleteSheet(2);
    ASSERT_EQ(book->sheetCount(), 2);
    EXPECT_EQ(book->sheetName(2), "Merged");
    // Reads through the new index: the content must have moved up along with the name.
    EXPECT_EQ(book->sheet(2).text(1, 1), "11");
    const std::string out = dir.path() + "/two.xlsx";
    book->saveAs(out);
    auto again = wb::Workbook::open(out);
    EXPECT_EQ(again->sheetCount(), 2);
    EXPECT_EQ(again->sheetName(1), "Offset");
    EXPECT_EQ(grid(again->sheet(2), 1, 2), "11,12");
    const std::string workbook = part(out, "xl/workbook.xml");
    // A name local to a sheet refers to it by position, counted from 0. Merged was at 2 and is now
    // at 1; an index left at 2 would point past the last sheet.
    EXPECT_NE(workbook.find("localSheetId=\"1\""), std::string::npos) << workbook;
    EXPECT_FALSE(wb::Package(out, {}).has("xl/worksheets/sheet2.xml"));
    // The content types must not list a part that is no longer in the package.
    EXPECT_EQ(part(out, "[Content_Types].xml").find("sheet2.xml"), std::string::npos);

    again->deleteSheet(2);  // the sheet the local name belonged to
    // One sheet is left by now, and a workbook has to keep at least one.
    EXPECT_NE(failureOf([&] { again->deleteSheet(1); }).find(wb::kLastSheetText), std::string::npos);
    const std::string one = dir.path() + "/one.xlsx";
    again->saveAs(one);
    EXPECT_EQ(part(one, "xl/workbook.xml").find("Corner"), std::string::npos);
    EXPECT_EQ(wb::Workbook::open(one)->sheetName(1), "Offset");
}

TEST(Workbook, CopiesCarryValuesAndLooksIntoAnotherWorkbook) {
    tess_test::TempDir dir;
    auto from = wb::Workbook::open(fixture("values.xlsx"));
    auto to = wb::Workbook::open(fixture("layout.xlsx"));
    wb::Sheet& target = to->sheet(3);
    // A1:E2 goes to B3 as its top-left cell and so fills B3:F4, the block read below.
    from->sheet(1).copyTo({1, 1, 2, 5}, target, 3, 2);
    const std::string copied = "Name,in\tline,Date,,|0.3,1.50,2024-01-05,12:00:00,1,234,567.89";
    // Reads B3:F4 in the form grid uses: a comma between cells, a bar after the first row and
    // nothing after the last.
    auto block = [](const wb::Sheet& s) {
        std::string out;
        for (int64_t r = 3; r <= 4; ++r)
            for (int64_t c = 2; c <= 6; ++c) out += s.text(r, c) + (c < 6 ? "," : r < 4 ? "|" : "");
        return out;
    };
    EXPECT_EQ(block(target), copied);
    // Whole rows within one sheet, the empty cells of the source included.
    target.copyRowsTo(1, 2, target, 10);
    // The grid of 11 rows begins with the grid of 9 rows; cutting that and one bar off leaves rows
    // 10 and 11.
    EXPECT_EQ(grid(target, 11, 4).substr(grid(target, 9, 4).size() + 1), "11,12,13,14|21,22,,24");
    const std::string out = dir.path() + "/copied.xlsx";
    to->saveAs(out);
    auto again = wb::Workbook::open(out);
    EXPECT_EQ(block(again->sheet(3)), copied);
    // Checked after saving and opening again, so the text must have gone into the target's own
    // file and not hang on the source workbook.
    EXPECT_EQ(again->sheet(3).value(3, 2), CellValue::ofText("Name"));
}

// A named pipe chosen as a workbook is refused at once, never waited on.
TEST(Workbook, NamedPipeIsNoWorkbook) {
    tess_test::TempDir dir;
    tess_test::NamedPipe pipe(dir.path() + "/pipe.xlsx");
    ASSERT_TRUE(pipe.made());
    std::string message;
    EXPECT_TRUE(pipe.runGuarded([&] { message = tess_test::failureOf([&] { wb::Workbook::open(pipe.path()); }); }));
    // The whole message is compared: the path, a colon and the text for a file that cannot be
    // opened.
    EXPECT_EQ(message, pipe.path() + ": " + wb::kOpenFailedText);
}

TEST(Workbook, DamagedAndHostileFilesFailWithAMessage) {
    tess_test::TempDir dir;
    const std::string good = fixture("values.xlsx");
    const std::string bytes = tess_test::readAll(good);
    // A zip keeps its directory at the end, so the first half of the bytes has none.
    const std::string truncated = dir.write("truncated.xlsx", bytes.substr(0, bytes.size() / 2));
    const std::string text = dir.write("text.xlsx", "Time Depth\r\n1 2\r\n");
    const std::string xls = dir.write("old.xls", "not a zip at all");
    // Has an .xlsx name yet expects the same answer as old.xls, so here the first bytes decide and
    // not the name.
    const std::string ole = dir.write("ole.xlsx", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest");
    auto patched = [&](const std::string& name, const std::string& xml) {
        const std::string path = dir.path() + "/" + name;
        withPart(good, path, "xl/worksheets/sheet1.xml", xml);
        return path;
    };
    const std::string head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    const std::string malformed = patched("malformed.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A1\">");
    // Rows count from 1, so A0 names no cell.
    const std::string badRef = patched("badref.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"
                                                             "</sheetData></worksheet>");
    // The cell points at shared string 99, far beyond those the workbook has.
    const std::string badShared = patched("badshared.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\">"
                                                                   "<v>99</v></c></row></sheetData></worksheet>");
    const std::string badNumber = patched("badnumber.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A1\"><v>1x</v>"
                                                                   "</c></row></sheetData></worksheet>");
    // One row past the 1,048,576 a sheet can have; the row is refused even though it holds no
    // cells.
    const std::string bigRow = patched("bigrow.xlsx", head + "<sheetData><row r=\"1048577\"/></sheetData></worksheet>");
    // 200,000 elements nested in one cell's text (7 KB zipped): pugixml
    // recursed through them on removing the cells and overflowed the stack.
    // Any part that nests that deep is damaged before anything walks it.
    auto nested = [](int levels) {
        // Opening and closing tags balance, so the XML is well formed and the depth is its one
        // oddity.
        std::string xml;
        for (int k = 0; k < levels; ++k) xml += "<a>";
        for (int k = 0; k < levels; ++k) xml += "</a>";
        return xml;
    };
    const std::string deepCell = nested(200000);
    const std::string deepSheet = patched("deepsheet.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                                  "<is><t>x</t>" + deepCell + "</is></c></row></sheetData></worksheet>");
    const std::string deepStrings = dir.path() + "/deepstrings.xlsx";
    // The same nesting in the shared strings and, below, in the styles: the depth limit has to
    // hold for these parts too, not just for sheets.
    withPart(good, deepStrings, "xl/sharedStrings.xml",
             "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Name</t>" + deepCell +
                 "</si><si><t>Date</t></si></sst>");
    const std::string deepStyles = dir.path() + "/deepstyles.xlsx";
    withPart(good, deepStyles, "xl/styles.xml",
             "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + deepCell + "</styleSheet>");
    // 3 MiB of blanks (a few KB zipped) against a part limit of 1 MiB: as
    // it declares, declaring less than it holds, or declaring 2 GiB while
    // holding little.
    const std::string bomb = patched("bomb.xlsx", head + "<sheetData/>" + std::string(3 << 20, ' ') + "</worksheet>");
    const std::string lyingSmall = dir.write("lyingsmall.xlsx", tess_test::readAll(bomb));
    // With 1000 declared, a check of the declared size alone would let the part through; the limit
    // has to be applied to the bytes that really come out.
    declareSize(lyingSmall, "xl/worksheets/sheet1.xml", 1000);
    const std::string lyingLarge = dir.write("lyinglarge.xlsx", bytes);
    // Refused under the default limits and by the declaration, since the part itself is as small
    // as in the good file.
    declareSize(lyingLarge, "xl/worksheets/sheet1.xml", 0x80000000u);

    struct Case {
        std::string path;
        const char* text;
        wb::Limits limits;
    };
    // Each of these changes one limit and keeps the defaults for the rest, so a refusal can be put
    // down to that limit.
    wb::Limits smallParts, fewCells, oneMiB, smallTotal;
    smallParts.maxPartBytes = 500;
    fewCells.maxCells = 5;
    oneMiB.maxPartBytes = 1 << 20;
    smallTotal.maxTotalBytes = 5000;
    const Case cases[] = {
        {truncated, wb::kOpenFailedText, {}},
        {text, wb::kOpenFailedText, {}},
        {dir.path() + "/missing.xlsx", wb::kOpenFailedText, {}},
        {xls, wb::kXlsxOnlyText, {}},
        {ole, wb::kXlsxOnlyText, {}},
        {malformed, wb::kDamagedText, {}},
        {badRef, wb::kDamagedText, {}},
        {badShared, wb::kDamagedText, {}},
        {badNumber, wb::kDamagedText, {}},
        {bigRow, wb::kDamagedText, {}},
        {good, wb::kTooLargeText, smallParts},
        {good, wb::kTooLargeText, fewCells},
        {good, wb::kTooLargeText, smallTotal},
        {deepSheet, wb::kDamagedText, {}},
        {deepStrings, wb::kDamagedText, {}},
        {deepStyles, wb::kDamagedText, {}},
        {bomb, wb::kTooLargeText, oneMiB},
        {lyingSmall, wb::kTooLargeText, oneMiB},
        {lyingLarge, wb::kTooLargeText, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string message = failureOf([&] {
            auto book = wb::Workbook::open(c.path, c.limits);
            // The sheet is asked for as well, so the case passes whether the failure comes on
            // opening or on reading the cells.
            book->sheet(1);
        });
        // rfind with position 0 tests whether the message begins with the path, which tells the
        // user which file is meant.
        EXPECT_EQ(message.rfind(c.path + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(c.text), std::string::npos) << message;
    }
    // Nesting as deep as real parts have opens as usual; the bomb within
    // the limits too.
    const std::string shallow = patched("shallow.xlsx", head + "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                                "<is><t>x</t>" + nested(100) + "</is></c></row></sheetData></worksheet>");
    // 100 levels of unknown elements next to the text are accepted, and they add nothing to the
    // text.
    EXPECT_EQ(wb::Workbook::open(shallow)->sheet(1).text(1, 1), "x");
    // Under the default limits the same file opens, and its empty cell data gives the used range
    // of an empty sheet, A1 alone.
    EXPECT_EQ(wb::Workbook::open(bomb)->sheet(1).usedRange(), (Area{1, 1, 1, 1}));
}

TEST(Workbook, UsedRangeTakesInMergedAreasAndTheDeclaredExtent) {
    // A merged area reaching past the last stored cell, and an extent the
    // file declares beyond both: the spreadsheet's own used range.
    tess_test::TempDir dir;
    const std::string head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
    // Cells at A1, E1 and D3: the last row comes from one cell and the last column from another,
    // which gives A1:E3.
    const std::string cells = "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"E1\" t=\"inlineStr\"><is><t>merged"
                              "</t></is></c></row><row r=\"3\"><c r=\"D3\"><v>3</v></c></row></sheetData>";
    // Reaches one column past E1, the last stored cell of its row, so it widens the used range to
    // column 6.
    const std::string merge = "<mergeCells count=\"1\"><mergeCell ref=\"E1:F2\"/></mergeCells>";
    struct Case {
        const char* what;
        std::string xml;
        Area used, afterDeletingRows2To6;
    };
    // After rows 2-6 are gone only row 1 has cells, and E1:F2 shrinks to E1:F1 but still reaches
    // column 6. A declared extent of 30 rows loses the five deleted ones and ends at 25. One that
    // cannot be read is ignored, and the cells alone decide.
    const Case cases[] = {
        {"cells only", head + cells + "</worksheet>", {1, 1, 3, 5}, {1, 1, 1, 5}},
        {"a merged area", head + cells + merge + "</worksheet>", {1, 1, 3, 6}, {1, 1, 1, 6}},
        {"and the declared extent", head + "<dimension ref=\"A1:F30\"/>" + cells + merge + "</worksheet>",
         {1, 1, 30, 6}, {1, 1, 25, 6}},
        {"an extent that does not read", head + "<dimension ref=\"A1:?\"/>" + cells + "</worksheet>", {1, 1, 3, 5},
         {1, 1, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path() + "/used.xlsx";
        // Every case writes over the same file; the workbook is opened after that, so it reads the
        // sheet of its own case.
        withPart(fixture("layout.xlsx"), path, "xl/worksheets/sheet1.xml", c.xml);
        auto book = wb::Workbook::open(path);
        EXPECT_EQ(book->sheet(1).usedRange(), c.used);
        book->sheet(1).deleteRows(2, 5);
        EXPECT_EQ(book->sheet(1).usedRange(), c.afterDeletingRows2To6);
        // Saved, the extent is written as it stands.
        book->saveAs(dir.path() + "/used_out.xlsx");
        // Opened from the saved file, so the range comes from what was written and not from the
        // state in memory.
        EXPECT_EQ(wb::Workbook::open(dir.path() + "/used_out.xlsx")->sheet(1).usedRange(), c.afterDeletingRows2To6);
    }
}

}  // namespace
