// 合并行, 同步行(合稿), 存为TXT, 收集文件名 and 批文件重命名 on workbooks and
// lists written by the tests from the fixture book_a.xlsx.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "libs/workbook/texts.h"
#include "plugins/sheet/file_lists.h"
#include "plugins/sheet/join_rows.h"
#include "plugins/sheet/sep_break.h"
#include "plugins/sheet/sheet_text.h"
#include "plugins/sheet/workbook_session.h"
#include "libs/workbook/failure_of.h"
#include "named_pipe.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
// A sheet's rows, cells separated by '|'.
using Rows = Strings;

// Splits at each '|' and keeps the empty pieces, so column positions survive: "|d" gives an empty
// first cell and "d", and an empty row text still gives one empty cell. The last piece has no bar
// after it and is added behind the loop.
Strings cellsOf(const std::string& row) {
    Strings cells;
    size_t at = 0;
    for (size_t bar; (bar = row.find('|', at)) != std::string::npos; at = bar + 1) cells.push_back(row.substr(at, bar - at));
    cells.push_back(row.substr(at));
    return cells;
}

// A workbook of sheets First and Second (book_a.xlsx emptied), rows written
// from firstRow down.
std::string makeBook(const tess_test::TempDir& dir, const std::string& name, const std::vector<Rows>& sheets,
                     int64_t firstRow = 1) {
    auto book = wb::Workbook::open(std::string(TESS_TEST_DATA) + "/sheet/book_a.xlsx");
    // Only the sheets handed in are emptied and refilled. With one list of rows, the second sheet
    // keeps the fixture's own content, and a test that dumps such a book has to look at the first
    // sheet alone.
    for (size_t s = 0; s < sheets.size(); ++s) {
        wb::Sheet& sheet = book->sheet(static_cast<int64_t>(s) + 1);
        // The fixture's rows must go before the new ones are written. Otherwise leftovers below or
        // beside the new rows would stretch the used range and turn up in dump and in the joined
        // results.
        sheet.deleteRows(1, sheet.usedRange().lastRow);
        for (size_t r = 0; r < sheets[s].size(); ++r) {
            const Strings cells = cellsOf(sheets[s][r]);
            for (size_t c = 0; c < cells.size(); ++c)
                if (!cells[c].empty())
                    sheet.setValue(firstRow + static_cast<int64_t>(r), static_cast<int64_t>(c) + 1,
                                   wb::CellValue::ofText(cells[c]));
        }
    }
    const std::string path = dir.path() + "/" + name;
    book->saveAs(path);
    return path;
}

// Every sheet as "<name>:" and its rows 1..last as shown.
std::string dump(const std::string& path) {
    // Rows are joined by one blank with no marks around them, and counting starts at row 1
    // whatever the first used row is. Blanks inside a cell come through as they are, so a row
    // whose first cell is " K1 " shows two blanks in front of K1.
    auto book = wb::Workbook::open(path);
    std::string out;
    for (int64_t s = 1; s <= book->sheetCount(); ++s) {
        wb::Sheet& sheet = book->sheet(s);
        out += sheet.name() + ":";
        const wb::Area used = sheet.usedRange();
        for (int64_t r = 1; r <= used.lastRow; ++r) {
            out += r > 1 ? " " : "";
            for (int64_t c = 1; c <= used.lastColumn; ++c) out += (c > 1 ? "|" : "") + sheet.text(r, c);
        }
        out += ";";
    }
    return out;
}

using tess_test::failureOf;

// googletest builds a new object for each test, so the folder and the list of books start out
// empty every time. The cases within one test share the folder and write over the same file names.
// A test that indexes books has to call makeThree first.
class SheetFiles : public ::testing::Test {
protected:
    // Three workbooks of two sheets: header H|D, then rows <book><sheet>r<n>.
    void makeThree() {
        for (const char* b : {"a", "b", "c"}) {
            // The texts tell where a row came from: b2r1 is book b, sheet 2, first data row. A
            // joined dump therefore shows both which blocks were taken and in what order. The
            // paths go into books in the order a, b, c.
            std::vector<Rows> sheets;
            for (const char* s : {"1", "2"})
                sheets.push_back({"H|D", std::string(b) + s + "r1|1", std::string(b) + s + "r2|2"});
            books.push_back(makeBook(dir, std::string(b) + ".xlsx", sheets));
        }
    }
    std::string out() const { return dir.path() + "/a_JoinRow.xlsx"; }

    tess_test::TempDir dir;
    Strings books;
};

TEST_F(SheetFiles, JoinRowAppendsDataBlocksBelowOneSheetOfTheFirst) {
    makeThree();
    struct Case {
        const char* what;
        int64_t sheet, otherSheet, headerRow;
        const char* expected;
    };
    // A sheet position of -1 takes all sheets of a workbook. The result keeps one sheet of the
    // first book, the chosen one or First when all are taken, and the other blocks go below it. In
    // "position 3" book a gives its 2 rows of sheet 2, while b and c have no third sheet and give
    // 4 rows each: 10 data rows under one header.
    const Case cases[] = {
        {"every sheet", -1, -1, 1,
         "First:H|D a1r1|1 a1r2|2 a2r1|1 a2r2|2 b1r1|1 b1r2|2 b2r1|1 b2r2|2 c1r1|1 c1r2|2 c2r1|1 c2r2|2;"},
        {"sheet 2", 2, 2, 1, "Second:H|D a2r1|1 a2r2|2 b2r1|1 b2r2|2 c2r1|1 c2r2|2;"},
        // A position beyond a workbook's sheets means all of them.
        {"position 3", 2, 3, 1, "Second:H|D a2r1|1 a2r2|2 b1r1|1 b1r2|2 b2r1|1 b2r2|2 c1r1|1 c1r2|2 c2r1|1 c2r2|2;"},
        // No header row: the whole used blocks.
        {"header 0", 1, 1, 0, "First:H|D a1r1|1 a1r2|2 H|D b1r1|1 b1r2|2 H|D c1r1|1 c1r2|2;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ledrow::joinWorkbooks({{books[0], c.sheet, c.headerRow}, {books[1], c.otherSheet, c.headerRow},
                               {books[2], c.otherSheet, c.headerRow}},
                              out(), books);
        EXPECT_EQ(dump(out()), c.expected);
        // Looks at the name of the first sheet alone. A book overwritten by one of the sheet 2
        // results would begin with "Second:" here.
        for (const std::string& b : books) EXPECT_EQ(dump(b).substr(0, 6), "First:");  // inputs untouched
    }
    // Header row 3 leaves sheets without data rows: they add nothing.
    ledrow::joinWorkbooks({{books[0], 1, 1}, {books[1], -1, 3}, {books[2], 2, 2}}, out(), books);
    // Each entry goes by its own header row. Book a gives both data rows of sheet 1, b has nothing
    // below row 3, and c with header row 2 loses H|D and c2r1, which leaves c2r2.
    EXPECT_EQ(dump(out()), "First:H|D a1r1|1 a1r2|2 c2r2|2;");
    // The output never replaces an input.
    EXPECT_NE(failureOf([&] { ledrow::joinWorkbooks({{books[0], 1, 1}}, books[1], books); })
                  .find(wb::kOverwriteText),
              std::string::npos);
}

TEST_F(SheetFiles, ListLinesCarryMissingTokensFromTheLineBefore) {
    // One line for each form the reader has to take: tabs and repeated blanks between tokens, a
    // carriage return at the end, a bare name, a fourth token that is dropped, and a missing third
    // token.
    const std::string list = dir.write("join.txt", "a 1 1\nb\t2  3\r\nc\n/x/d 4 5 more\nsub/e K2\n");
    std::optional<std::vector<ledrow::ListLine>> lines = ledrow::readListLines(list, "K1");
    ASSERT_TRUE(lines);
    const std::string d = dir.path() + "/";
    // Bare names get the folder of the list in front. Names with a slash in them, /x/d as well as
    // sub/e, stay as written. Line c takes both 2 and 3 from line b, and the last line takes just
    // the 5.
    const Strings expected = {d + "a 1 1", d + "b 2 3", d + "c 2 3", "/x/d 4 5", "sub/e K2 5"};
    Strings got;
    for (const ledrow::ListLine& l : *lines) got.push_back(l.path + " " + l.second + " " + l.third);
    EXPECT_EQ(got, expected);
    // A second token only: the key stays the line before's, the sheet reads 0.
    const std::string synch = dir.write("synch.txt", "a 2 K1\nb K2\n");
    lines = ledrow::readListLines(synch, "");
    ASSERT_EQ(lines->size(), 2u);
    // Tokens are filled by position and not by meaning, so a lone key lands in the place of the
    // sheet.
    EXPECT_EQ((*lines)[1].second, "K2");
    EXPECT_EQ((*lines)[1].third, "K1");
    // A list that cannot be read gives no value at all, while an empty one gives a list of no
    // lines, so a caller can tell the two apart.
    EXPECT_FALSE(ledrow::readListLines(dir.path() + "/missing.txt", ""));
    EXPECT_TRUE(ledrow::readListLines(dir.write("empty.txt", ""), "")->empty());
}

TEST_F(SheetFiles, SynchRowReplacesDeletesAndAppendsTheRowsOfOneKey) {
    struct Case {
        const char* what;
        Rows master, sub;
        const char* expected;
    };
    // Rows of the key are paired in order of appearance. A paired master row takes the sub's
    // columns and keeps its further ones, as x1 in column X. Master rows left over are deleted,
    // sub rows left over go to the end with X empty, and rows of other keys stay: in "three to
    // one" the sub's K2|t leaves the master's K2|m3|x3 alone.
    const Case cases[] = {
        {"three to three", {"K|V|X", "K1|m1|x1", "K2|m2|x2", "K1|m3|x3", "K1|m4|x4"}, {"K|V", "K1|s1", "K1|s2", "K1|s3"},
         "First:K|V|X K1|s1|x1 K2|m2|x2 K1|s2|x3 K1|s3|x4;"},
        {"three to one", {"K|V|X", "K1|m1|x1", "K1|m2|x2", "K2|m3|x3", "K1|m4|x4"}, {"K|V", "K2|t", "K1|s1"},
         "First:K|V|X K1|s1|x1 K2|m3|x3;"},
        {"one to three", {"K|V|X", "K1|m1|x1", "K2|m2|x2"}, {"K|V", "K1|s1", "K1|s2", "K1|s3"},
         "First:K|V|X K1|s1|x1 K2|m2|x2 K1|s2| K1|s3|;"},
        {"not in the master", {"K|V|X", "K2|m1|x1"}, {"K|V", "K1|s1", "K1|s2"}, "First:K|V|X K2|m1|x1 K1|s1| K1|s2|;"},
        {"not in the sub", {"K|V|X", "K1|m1|x1", "K2|m2|x2", "K1|m3|x3"}, {"K|V", "K2|s1"}, "First:K|V|X K2|m2|x2;"},
        {"blanks ignored", {"K|V|X", "K 1|m1|x1"}, {"K|V", " K1 |s1"}, "First:K|V|X  K1 |s1|x1;"},  // the sub row comes whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string master = makeBook(dir, "master.xlsx", {c.master});
        const std::string sub = makeBook(dir, "sub.xlsx", {c.sub});
        CWorkbookSession m;
        m.OpenWorkbook(master.c_str(), 1);
        m.SelectSheet(1);
        m.SynchRow(1, sub.c_str(), 1, 1, 1, "K1", CWorkbookSession::kSynchValues);
        const std::string out = dir.path() + "/master_SynchRow.xlsx";
        m.SaveWorkbookAs(out.c_str(), {master, sub});
        // Compares up to the first ';', which is the sheet First. The sheet Second still holds the
        // fixture's rows, since makeBook was given one sheet.
        EXPECT_EQ(dump(out).substr(0, dump(out).find(';') + 1), c.expected);
    }
}

TEST_F(SheetFiles, SynchRowFormatsAndRefusals) {
    const std::string master = makeBook(dir, "master.xlsx", {{"K|V|X", "K1|2|x1"}});
    const std::string sub = makeBook(dir, "sub.xlsx", {{"K|V", "K1|1.5"}});
    {
        // The format goes into a copy, sub3.xlsx. It makes the 1.5 show as 1.500, so the shown
        // text tells whether the sub's format came along with the value.
        auto book = wb::Workbook::open(sub);
        book->sheet(1).setNumberFormat(2, 2, "0.000");
        book->saveAs(dir.path() + "/sub3.xlsx");
    }
    const std::string sub3 = dir.path() + "/sub3.xlsx";
    // Values only keep the master's look; whole rows bring the sub row's
    // formats and leave nothing of the master row.
    for (auto [format, expected] : {std::pair{CWorkbookSession::kSynchValues, "K1|1.5|x1"},
                                    std::pair{CWorkbookSession::kSynchWholeRows, "K1|1.500|"}}) {
        // A new session for each format: the changes stay in memory and are never saved, so the
        // second pass meets the same master.xlsx as the first.
        CWorkbookSession m;
        m.OpenWorkbook(master.c_str(), 1);
        m.SelectSheet(1);
        m.SynchRow(1, sub3.c_str(), 1, 1, 1, "K1", format);
        EXPECT_EQ(m.CellText(2, 1) + "|" + m.CellText(2, 2) + "|" + m.CellText(2, 3), expected);
    }
    // Sheet 0 (a line without its sheet token) and column 0 are refused.
    CWorkbookSession m;
    m.OpenWorkbook(master.c_str(), 1);
    m.SelectSheet(1);
    EXPECT_NE(failureOf([&] { m.SynchRow(1, sub.c_str(), 1, 0, 1, "K1", 1); }).find(wb::kSheetIndexText),
              std::string::npos);
    // Each of the two calls has one bad argument, the sheet of the sub in the first and the key
    // column of the master here. Matching the refusal's text shows that the intended check stopped
    // it.
    EXPECT_NE(failureOf([&] { m.SynchRow(0, sub.c_str(), 1, 1, 1, "K1", 1); }).find(wb::kCellIndexText),
              std::string::npos);
}

TEST(SheetText, SeparatorRunsBecomeOneReplacement) {
    struct Case {
        const char* text;
        const char* separators;
        const char* replacement;
        const char* expected;
    };
    // The separators are a set of characters and not one string: with ", ;" the text ",, ;" is a
    // single run and becomes one x. Runs at either end are replaced too, and an empty set changes
    // nothing.
    const Case cases[] = {
        {"a,,b", ",", ";", "a;b"},    {"a,,b", ",", "", "ab"},   {",a,", ",", "-", "-a-"},
        {",, ;", ", ;", "x", "x"},    {"a,b", "", ";", "a,b"},    {"甲，乙", "，", "|", "甲|乙"},
        {"\xe4\xb8\x80", "\xe4", "_", "\xe4\xb8\x80"},  // a separator byte never splits a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ledrow::replaceSeparatorRuns(c.text, c.separators, c.replacement), c.expected);
    }
}

TEST(SheetText, FileNamesStayBesideTheWorkbook) {
    struct Case {
        const char* path;
        const char* sheet;
        const char* expected;
    };
    // The extension is cut from the last path component only, so the dot in /d.x stays and
    // b.v.xlsx becomes b.v. In the sheet name, slashes and control characters each turn into '_'.
    // A sheet called ".." cannot climb out of the folder because it follows "book_".
    const Case cases[] = {
        {"/d/book.xlsx", "Data", "/d/book_Data.txt"}, {"/d.x/book", "S", "/d.x/book_S.txt"},
        {"/d/book.xlsx", "a/b", "/d/book_a_b.txt"},  {"/d/book.xlsx", "..", "/d/book_...txt"},
        {"/d/b.v.xlsx", "t\x01\n", "/d/b.v_t__.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(ledrow::sheetTextPathFor(c.path, c.sheet), c.expected) << c.path;
}

TEST_F(SheetFiles, SaveSheetTextWritesEveryCellClosedByTheSeparator) {
    struct Case {
        const char* what;
        int64_t headerRow;
        const char* separators;
        int64_t treatment;
        const char* emptyText;
        const char* expected;
    };
    // Rows 2-4 used: row 1 above them is written as empty cells.
    const Case cases[] = {
        {"replace", 0, ",", 2, "", ",,\r\nh,,\r\na;b,c,\r\n,d,\r\n"},
        {"delete", 0, ",", 1, "", ",,\r\nh,,\r\nab,c,\r\n,d,\r\n"},
        {"header", 2, ",", 2, "NaN", "% NaN,NaN,\r\n% h,NaN,\r\na;b,c,\r\nNaN,d,\r\n"},
        {"no separator", 0, "", 2, "", "\r\nh\r\na,,bc\r\nd\r\n"},
        {"empty text converted", 0, ",", 2, "x,y", "x;y,x;y,\r\nh,x;y,\r\na;b,c,\r\nx;y,d,\r\n"},
    };
    // Row 3 holds "a,,b" and "c", row 4 an empty cell and "d". The workbook's name has no
    // extension, so the text file is book_First.txt.
    const std::string book = makeBook(dir, "book", {{"h", "a,,b|c", "|d"}}, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWorkbookSession s;
        s.OpenWorkbook(book.c_str(), c.headerRow);
        s.SelectSheet(1);
        // The replacement ";" is passed in every case, but treatment 1 drops the separator runs
        // and gives "ab", where treatment 2 gives "a;b". The text for empty cells goes through the
        // same treatment, hence x;y.
        ASSERT_TRUE(s.SaveSheetText(c.separators, ";", c.emptyText, c.treatment));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/book_First.txt"), c.expected);
    }
    // A folder in the way of the file: the sheet is not written.
    fs::create_directory(dir.path() + "/book_Second.txt");
    CWorkbookSession s;
    s.OpenWorkbook(book.c_str(), 0);
    s.SelectSheet(2);
    EXPECT_FALSE(s.SaveSheetText(",", "", "", 1));
}

TEST_F(SheetFiles, CollectFileNames) {
    const std::string a = dir.write("a.dat", "% title\r\n% X Y Z\r\n1 2 3\r\n");
    const std::string b = dir.write("b.dat", "1 2 3\n");
    const std::string list = dir.path() + "/names.txt";
    struct Case {
        Strings files;
        bool head, fullPaths;
        ledrow::CollectResult result;
        std::string expected;
    };
    // The head is the last '%' line at the top of the first file. With b first there is none, even
    // though a has one. Files are opened only for the head, so a missing file is still listed when
    // no head is asked for.
    const Case cases[] = {
        {{a, b}, false, false, ledrow::CollectResult::Done, "a.dat\r\nb.dat\r\n"},
        {{a, b}, true, false, ledrow::CollectResult::Done, "% X Y Z\r\na.dat\r\nb.dat\r\n"},
        {{b, a}, true, true, ledrow::CollectResult::Done, b + "\r\n" + a + "\r\n"},
        {{dir.path() + "/gone.dat", a}, true, false, ledrow::CollectResult::ReadFailed, ""},
        {{dir.path() + "/gone.dat", a}, false, false, ledrow::CollectResult::Done, "gone.dat\r\na.dat\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ledrow::collectFileNames({c.files, list, c.head, c.fullPaths}), c.result);
        // The cases share one list file, so the failed read must leave nothing of the list written
        // by the case before it.
        EXPECT_EQ(tess_test::readAll(list), c.expected);
    }
    // The list is never one of the files it names.
    EXPECT_EQ(ledrow::collectFileNames({{a, b}, b, false, false}), ledrow::CollectResult::WriteFailed);
    EXPECT_EQ(tess_test::readAll(b), "1 2 3\n");
}

// A named pipe chosen as a list, or as the file whose header heads the
// list, is refused as a file that cannot be read, at once: nothing ever
// writes to it, so a read that waited would never come back.
TEST_F(SheetFiles, NamedPipesAreRefusedAsLists) {
    tess_test::NamedPipe pipe(dir.path() + "/pipe.txt");
    ASSERT_TRUE(pipe.made());
    const std::string fifo = pipe.path();
    const std::string a = dir.write("a.dat", "1\r\n");
    struct Case {
        const char* what;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"合并行 list", [&] { return !ledrow::readListLines(fifo, ""); }},
        {"批文件重命名 list", [&] { return !ledrow::readNameList(fifo); }},
        {"收集文件名 head", [&] {
             // The pipe comes first and the head is asked for, because without the head no file
             // would be opened and the pipe would simply be listed.
             return ledrow::collectFileNames({{fifo, a}, dir.path() + "/names.txt", true, false}) ==
                    ledrow::CollectResult::ReadFailed;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as false, so a call that never finishes cannot pass for a refusal.
        bool refused = false;
        EXPECT_TRUE(pipe.runGuarded([&] { refused = c.refused(); })) << "waited on the pipe";
        EXPECT_TRUE(refused);
    }
}

// A list saved by a Windows editor begins with a byte-order mark, which is
// no part of its first name.
TEST_F(SheetFiles, AByteOrderMarkIsNoPartOfTheFirstName) {
    // The mark stands before a '%' line on purpose: if it were kept, the line would no longer
    // begin with '%' and would come back as a third name.
    const std::optional<Strings> names = ledrow::readNameList(dir.write("bom.txt", "\xEF\xBB\xBF% old\r\na\r\nb\r\n"));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (Strings{"a", "b"}));
}

TEST_F(SheetFiles, BatchRenameByTwoLists) {
    fs::create_directory(dir.path() + "/new");
    // Each file contains its own name, so its content later shows which file ended up under which
    // path.
    for (const char* name : {"a", "b", "c", "taken"}) dir.write(name, name);
    // Old names from the list's folder, new names from the other list's.
    const std::string olds = dir.write("old.txt", "% names\r\na\r\nb\r\n\r\nc\r\n");
    const std::string news = dir.write("new/new.txt", "A\r\n../B\r\nX\r\n../taken\r\n");
    const std::optional<Strings> o = ledrow::readNameList(olds), n = ledrow::readNameList(news);
    ASSERT_TRUE(o && n);
    // The '%' line is skipped but the blank line stays as an empty name. Dropping it would move c
    // up to third place and pair it with X instead of ../taken.
    EXPECT_EQ(*o, (Strings{"a", "b", "", "c"}));
    Strings asked;
    auto yes = [&](const std::string& q) {
        asked.push_back(q);
        return true;
    };
    EXPECT_TRUE(ledrow::renameByLists(*o, olds, *n, news, yes));
    // Positions count from 1 and include the blank line. The third pair has no old name to show,
    // and the fourth fails because its target exists. Each Yes lets the run go on to the next
    // pair, and the result is true despite the two failures.
    EXPECT_EQ(asked, (Strings{"Will rename 4 files,Continue?", "The 3th file: rename failed,Continue?",
                              "The 4th file:c rename failed,Continue?"}));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/new/A"), "a");
    EXPECT_EQ(tess_test::readAll(dir.path() + "/B"), "b");
    EXPECT_EQ(tess_test::readAll(dir.path() + "/taken"), "taken");  // never replaced
    EXPECT_EQ(tess_test::readAll(dir.path() + "/c"), "c");

    // Three against two: the count question, then two renames; a No stops.
    asked.clear();
    // Pairs are made up to the shorter list: c becomes c2, taken becomes t2, and B has no partner
    // and stays. Both names resolve against the folder of old.txt.
    EXPECT_TRUE(ledrow::renameByLists({"c", "taken", "B"}, olds, {"c2", "t2"}, olds, yes));
    EXPECT_EQ(asked, (Strings{"File Number Unequal,Continue?", "Will rename 2 files,Continue?"}));
    EXPECT_TRUE(fs::exists(dir.path() + "/c2") && fs::exists(dir.path() + "/t2") && fs::exists(dir.path() + "/B"));
    asked.clear();
    auto no = [&](const std::string& q) {
        asked.push_back(q);
        return false;
    };
    EXPECT_FALSE(ledrow::renameByLists({"c2"}, olds, {"c3"}, olds, no));
    EXPECT_EQ(asked, Strings{"Will rename 1 files,Continue?"});
    EXPECT_TRUE(fs::exists(dir.path() + "/c2"));
    EXPECT_FALSE(ledrow::readNameList(dir.path() + "/none.txt"));
}

}  // namespace
