// Ledrow loaded by name as the host loads it: its popup, and 列符替换 run
// whole through Quesmer's pages on copies of fixture workbooks (written by
// tests/data/workbook/make_workbooks.py: book_a/b/c.xlsx, sheets First and
// Second, a header row Time Depth and two rows a<n> / b<n>).
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/dialogs/list_driver.h"
#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/testing/scripted_ui.h"
#include "libs/workbook/package.h"
#include "libs/workbook/texts.h"
#include "libs/workbook/workbook.h"
#include "named_pipe.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using Strings = std::vector<std::string>;

// Quesmer's one-file page (template OPEN) and string table (STRMAP).
constexpr int kFileEdit = 1000;
// The pages reuse these ids, so an index has no fixed meaning. Index 4 takes the sheet position on
// the first page but the mode on the replace page, and index 0 takes the list-or-workbook choice
// on the first page but the separator when a sheet is saved as text.
constexpr int kCombo[9] = {18015, 18016, 18018, 18019, 18020, 18021, 18026, 18027, 18028};
// kTableAdd belongs to the table's own row menu. Its number equals kConditionRows further down, a
// Ledrow menu id. The two do not clash because a queued answer goes to the popup that opens next,
// so the order of the queue decides which menu gets it.
constexpr int kTable = 18057, kEditor = 18039, kTableAdd = 32777;

constexpr int kCharReplace = 32771;
// Compared as the whole list of messages, so a run that shows this text together with anything
// else fails too.
constexpr char kDone[] = "列符替换完成!";

// The defaults describe one workbook, every sheet, header row 1, so a test names only what
// differs: {at("book_a.xlsx"), false, 2, 2} means one workbook, sheet 2 alone.
struct First {
    std::string path;
    // True when path names a text file with one workbook per line, false when it names the
    // workbook itself.
    bool list = false;
    // 1 works on every sheet, 2 on the one sheet at position.
    int mode = 1;
    int position = 1;
    int header = 1;
};

// For the replacement, mode 1 changes the text wherever it occurs in a cell (a in a100 gives A100)
// and mode 2 changes only cells whose whole text matches. The fixed-length split sends its own
// mode through the same field.
struct Second {
    std::string column = "";  // nothing chosen: every column
    int mode = 1;
    Strings items;            // the column picker's items, when checked
};

using Pairs = std::vector<std::pair<std::string, std::string>>;

// A command run is scripted backwards: popup answers and dialog handlers are queued first, in the
// order the pages will open, then createMenu shows the popup and ProcessEvents runs the command
// through them. The workbooks are copies in a folder of the test's own, so a test may add, damage
// or overwrite files there.
class LedrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library folder is process-wide, so it is set before anything is loaded by name.
        tess::setLibraryFolder(TESS_BIN_DIR);
        // Kept loaded, as the host keeps it: its one menu lives as long as it does.
        const tess::LibHandle lib = tess::keepLibrary("Ledrow.dll");
        // A fatal failure in SetUp keeps the test body from running, so no test gets as far as
        // calling a null createMenu.
        ASSERT_NE(lib, nullptr);
        createMenu = tess::findExportAs<tess::FunSheetCreateMenu>(lib, "Fun_CreateMenu");
        ASSERT_NE(createMenu, nullptr);
        for (const char* name : {"book_a.xlsx", "book_b.xlsx", "book_c.xlsx"})
            fs::copy_file(std::string(TESS_TEST_DATA) + "/sheet/" + name, dir.path() + "/" + name);
    }
    // Two tests point the library folder at a temporary directory. Without this reset the setting
    // would outlive that directory and reach whatever runs next in the same process.
    void TearDown() override { tess::setLibraryFolder(TESS_BIN_DIR); }

    std::string at(const std::string& name) const { return dir.path() + "/" + name; }

    // The popup answered with id; the command runs from the message loop.
    void choose(int id) {
        // Queued before createMenu, because a popup that finds no answer waiting counts as
        // dismissed and no command would run.
        ui.AnswerPopup(id);
        createMenu(100, 200, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
    }

    void answerFirst(const First& f) {
        // f is captured by value: callers pass a temporary, and the handler runs later, from
        // ProcessEvents, when that temporary is gone.
        ui.OnDialog([f](DialogDriver& d) {
            d.Type(kFileEdit, f.path);
            // The page takes 1 for a list of workbooks and 2 for a single one.
            d.Type(kCombo[0], f.list ? "1" : "2");
            d.Type(kCombo[3], std::to_string(f.mode));
            d.Type(kCombo[4], std::to_string(f.position));
            d.Type(kCombo[6], std::to_string(f.header));
            d.Ok();
        });
    }

    void answerSecond(const Second& s) {
        ui.OnDialog([s](DialogDriver& d) {
            // Checked while the page is open, since the picker's items can only be read then.
            // Tests that do not care leave items empty and skip the check.
            if (!s.items.empty()) EXPECT_EQ(d.Items(kCombo[1]), s.items);
            // The column may be typed as the picker shows it ("1:Time"), as a bare number ("40"),
            // or left empty for every column.
            d.Type(kCombo[1], s.column);
            d.Type(kCombo[4], std::to_string(s.mode));
            d.Ok();
        });
    }

    // The pairs typed into the table, each in a row added from its menu.
    void answerPairs(const Pairs& pairs) {
        ui.OnDialog([pairs](DialogDriver& d) {
            for (size_t i = 0; i < pairs.size(); ++i) {
                // Opens the table's menu, which takes one of the kTableAdd answers queued by
                // runReplace. Row i exists only after that, so the two cell edits must follow it.
                quesmer_test::rightClick(d, kTable, -1);
                // Column 1 takes the text to find and column 2 its replacement.
                quesmer_test::editCell(d, kTable, static_cast<int>(i), 1, kEditor, pairs[i].first);
                quesmer_test::editCell(d, kTable, static_cast<int>(i), 2, kEditor, pairs[i].second);
            }
            d.Ok();
        });
    }

    // 列符替换 with every page answered; the table's row menu answers are
    // queued after the popup's own.
    void runReplace(const First& f, const Second& s, const Pairs& pairs) {
        // The command's answer has to be first in the queue, followed by exactly one kTableAdd per
        // pair. One too few and a row is never added; one too many and the spare answers the next
        // popup of the test.
        ui.AnswerPopup(kCharReplace);
        for (size_t i = 0; i < pairs.size(); ++i) ui.AnswerPopup(kTableAdd);
        // The three handlers are queued in the order the pages open: file page, column page, table
        // of pairs.
        answerFirst(f);
        answerSecond(s);
        answerPairs(pairs);
        createMenu(100, 200, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
    }

    // Column 1 of rows 1..3 of each sheet: "Time a1 b1|Time a1 b1".
    static std::string firstColumns(const std::string& path) {
        // Reopens the saved file, so the result is judged by what was written to disk. Three rows
        // are enough because the fixture sheets hold a header and two data rows.
        auto book = wb::Workbook::open(path);
        std::string out;
        for (int64_t s = 1; s <= book->sheetCount(); ++s) {
            if (s > 1) out += '|';
            for (int64_t r = 1; r <= 3; ++r) out += book->sheet(s).text(r, 1) + (r < 3 ? " " : "");
        }
        return out;
    }

    Strings filesInDir() const {
        Strings names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order; sorting makes the list comparable with a
        // literal.
        std::sort(names.begin(), names.end());
        return names;
    }

    tess_test::TempDir dir;
    plat::testing::ScriptedUi ui;
    tess::FunSheetCreateMenu createMenu = nullptr;
};

TEST_F(LedrowTest, PopupOnlyForTheHostAndEachItemReachesItsCommand) {
    // The identification text guards the popup: a different text and a null pointer both leave it
    // closed.
    createMenu(1, 2, "somebody");
    createMenu(1, 2, nullptr);
    EXPECT_TRUE(ui.Popups().empty());

    createMenu(1, 2, tess::kSheetMenuIdentification);  // dismissed
    plat::ProcessEvents();
    ASSERT_EQ(ui.Popups().size(), 1u);
    const auto& items = ui.Popups()[0];
    // The count includes separators, such as the one at index 7, so 21 is the index of the last
    // item.
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(items[0].text, "列符替换");
    EXPECT_EQ(items[0].id, kCharReplace);
    EXPECT_TRUE(items[7].separator);
    EXPECT_EQ(items[21].text, "批文件重命名");
    // A dismissed popup must not reach a command: no page and no message after the events have
    // run.
    EXPECT_TRUE(ui.DialogCaptions().empty());
    EXPECT_TRUE(ui.Messages().empty());

    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    choose(kCharReplace);  // its first page, cancelled quietly
    // Captions pile up over the whole test, so this single entry also shows that cancelling the
    // first page opened no second one.
    EXPECT_EQ(ui.DialogCaptions(), Strings{"OPEN"});
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(LedrowTest, ThreeWorkbooksOfAListEverySheet) {
    // A bare name comes from the list's folder; a path is used as written.
    const std::string list = dir.write("list.txt", "book_a.xlsx\r\n" + at("book_b.xlsx") + "\r\nbook_c.xlsx\n");
    // The list mixes CRLF and LF line ends with bare names and a full path, and each line must
    // still give an output. Mode 1 replaces inside the text, so a10 becomes A10 and a100 becomes
    // A100.
    runReplace({list, true}, {"", 1, {"1:Time", "2:Depth"}}, {{"a", "A"}});
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
    EXPECT_EQ(ui.MessageTexts(), Strings{kDone});
    EXPECT_EQ(firstColumns(at("book_a_CharReplace.xlsx")), "Time A1 b1|Time A1 b1");
    EXPECT_EQ(firstColumns(at("book_b_CharReplace.xlsx")), "Time A10 b10|Time A10 b10");
    EXPECT_EQ(firstColumns(at("book_c_CharReplace.xlsx")), "Time A100 b100|Time A100 b100");
    // The result goes to a file with the command's suffix; the source workbook stays as it was.
    EXPECT_EQ(firstColumns(at("book_a.xlsx")), "Time a1 b1|Time a1 b1");
}

TEST_F(LedrowTest, OneSheetByPositionWholeTexts) {
    // The second pair would turn the header into T if the header row were searched, so the
    // unchanged Time shows that replacing starts below it.
    runReplace({at("book_a.xlsx"), false, 2, 2}, {"1:Time", 2}, {{"b1", "B"}, {"Time", "T"}});
    EXPECT_EQ(ui.MessageTexts(), Strings{kDone});
    // Sheet 2 alone changes, below the header row.
    EXPECT_EQ(firstColumns(at("book_a_CharReplace.xlsx")), "Time a1 b1|Time a1 B");
}

TEST_F(LedrowTest, CancelOnTheSecondPageSavesNothing) {
    ui.AnswerPopup(kCharReplace);
    answerFirst({at("book_a.xlsx")});
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    // Both pages opened and the table of pairs did not, so the cancel took effect on the second
    // page.
    EXPECT_EQ(ui.DialogCaptions().size(), 2u);
    EXPECT_TRUE(ui.Messages().empty());
    // The three copies from SetUp are still the only files, so no output was begun either.
    EXPECT_EQ(filesInDir(), (Strings{"book_a.xlsx", "book_b.xlsx", "book_c.xlsx"}));
}

TEST_F(LedrowTest, FailuresEndTheCommandWithOneMessage) {
    const std::string empty = dir.write("empty.txt", "");
    const std::string old = dir.write("old.xls", "a binary workbook");
    struct Case {
        const char* what;
        First first;
        bool pages;           // the failure comes after the command's own pages
        std::string message;  // the one message shown
    };
    const Case cases[] = {
        {"list missing", {at("nolist.txt"), true}, false, "Open File Failed!"},
        {"list empty", {empty, true}, false, empty + ": 文件集中没有工作簿!"},
        {"binary workbook", {old}, false, old + ": " + wb::kXlsxOnlyText},
        {"sheet beyond the count", {at("book_a.xlsx"), false, 2, 3}, false, at("book_a.xlsx") + ": " + wb::kSheetIndexText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripted UI lives for the whole test; without clearing, the count of one message
        // would include those of earlier cases.
        ui.ClearMessages();
        ui.AnswerPopup(kCharReplace);
        answerFirst(c.first);
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        ASSERT_EQ(ui.Messages().size(), 1u);
        // rfind with position 0 is a starts-with test: a message may carry more detail after the
        // expected text.
        EXPECT_EQ(ui.Messages()[0].text.rfind(c.message, 0), 0u) << ui.Messages()[0].text;
    }
    // None of the refused runs left an output behind, only the fixtures and the two inputs written
    // above.
    EXPECT_EQ(filesInDir(), (Strings{"book_a.xlsx", "book_b.xlsx", "book_c.xlsx", "empty.txt", "old.xls"}));
    {
        // A named pipe chosen as the list, which nothing writes to: refused
        // at once, never waited on.
        tess_test::NamedPipe pipe(at("pipe.txt"));
        ASSERT_TRUE(pipe.made());
        ui.ClearMessages();
        ui.AnswerPopup(kCharReplace);
        answerFirst({pipe.path(), true});
        EXPECT_TRUE(pipe.runGuarded([&] {
            createMenu(0, 0, tess::kSheetMenuIdentification);
            plat::ProcessEvents();
        }));
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "Open File Failed!");
    }

    // A workbook of the list that does not open: the ones before it are
    // saved, nothing after it is touched, and no completion text.
    ui.ClearMessages();
    const std::string list = dir.write("list.txt", "book_a.xlsx\nmissing.xlsx\nbook_c.xlsx\n");
    // Workbooks are finished one by one in list order: book_a is already saved when missing.xlsx
    // fails, and book_c is never reached.
    runReplace({list, true}, {}, {{"a", "A"}});
    ASSERT_EQ(ui.Messages().size(), 1u);
    // The message names the full path, which shows that the bare name from the list was joined
    // with the list's folder.
    EXPECT_EQ(ui.Messages()[0].text.rfind(at("missing.xlsx") + ": " + wb::kOpenFailedText, 0), 0u);
    EXPECT_TRUE(fs::exists(at("book_a_CharReplace.xlsx")));
    EXPECT_FALSE(fs::exists(at("book_c_CharReplace.xlsx")));

    // Quesmer missing from the program's folder.
    ui.ClearMessages();
    // Ledrow itself stays loaded, so its menu still opens; only what it loads by name afterwards,
    // Quesmer here, is looked for in this folder and not found.
    tess::setLibraryFolder(dir.path());
    choose(kCharReplace);
    EXPECT_EQ(ui.MessageTexts(), Strings{"Load QuesmerDll failed!"});
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(LedrowTest, OutputNamesAndLongColumnLists) {
    // A workbook without an extension in a folder whose name has a '.':
    // the suffix goes at the end of the file name.
    fs::create_directory(at("v1.2"));
    // The last '.' of the full path sits in the folder name. Placing the suffix there would give
    // v1_CharReplace.2/book, so only a '.' after the last '/' may count as the start of an
    // extension.
    fs::copy_file(at("book_a.xlsx"), at("v1.2/book"));
    runReplace({at("v1.2/book")}, {}, {{"b", "B"}});
    EXPECT_EQ(ui.MessageTexts(), Strings{kDone});
    EXPECT_EQ(firstColumns(at("v1.2/book_CharReplace")), "Time a1 B1|Time a1 B1");

    // Forty long header names: the column row is far longer than a row
    // buffer's 260 bytes and still offered whole.
    {
        // The inner block destroys the workbook object before the command opens the saved file.
        auto book = wb::Workbook::open(at("book_b.xlsx"));
        for (int64_t c = 1; c <= 40; ++c) book->sheet(1).setText(1, c, "Column number " + std::to_string(c));
        book->saveAs(at("wide.xlsx"));
    }
    Strings items;
    // A blank in a header is offered as '_', which keeps an item one word. The forty items come to
    // 742 characters (9 of 17 and 31 of 19) before anything that joins them.
    for (int c = 1; c <= 40; ++c) items.push_back(std::to_string(c) + ":Column_number_" + std::to_string(c));
    ui.ClearMessages();
    // Column 40 has a header and nothing below it, so the pair finds nothing to replace and the
    // run must still complete.
    runReplace({at("wide.xlsx")}, {"40", 1, items}, {{"10", "ten"}});
    EXPECT_EQ(ui.MessageTexts(), Strings{kDone});
    EXPECT_TRUE(ui.Errors().empty());
}

// ---------------------------------------------------------------- column commands

constexpr int kCharSepBreak = 32774, kColDataRegroup = 32783, kConditionRows = 32777;

// Column 1..3 of rows 1..3 of each sheet, cells joined by '/', rows by ' '.
std::string sheetCells(const std::string& path) {
    // An empty cell leaves nothing between its slashes, so "a1/1.5/" is a row whose third cell is
    // empty and "//" a row with no text at all.
    auto book = wb::Workbook::open(path);
    std::string out;
    for (int64_t s = 1; s <= book->sheetCount(); ++s) {
        if (s > 1) out += '|';
        for (int64_t r = 1; r <= 3; ++r)
            for (int64_t c = 1; c <= 3; ++c) out += book->sheet(s).text(r, c) + (c < 3 ? "/" : r < 3 ? " " : "");
    }
    return out;
}

TEST_F(LedrowTest, SeparatorSplitThroughItsPageAndAnEmptySetRefused) {
    struct Case {
        const char* separators;
        Strings messages;
        const char* cells;  // of the output, "" for none
    };
    const Case cases[] = {
        // Sheet 1 alone: Depth shown 1.5 and 2.5, cut at the point in place.
        {".", {"列分隔符分解完成!"}, "Time/Depth_Sub1/Depth_Sub2 a1/1/5 b1/2/5|Time/Depth/ a1/1.5/ b1/2.5/"},
        {"", {"分隔符集为空!"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separators);
        ui.ClearMessages();
        // Removes the output of the case before, otherwise the existence check for the refused
        // case would find the old file.
        fs::remove(at("book_a_CharSepBreak.xlsx"));
        ui.AnswerPopup(kCharSepBreak);
        // Mode 2 with position 1: the first sheet is split, and the second appears in the expected
        // text only to show that it was left alone.
        answerFirst({at("book_a.xlsx"), false, 2, 1});
        const std::string separators = c.separators;
        ui.OnDialog([separators](DialogDriver& d) {
            EXPECT_EQ(d.Items(kCombo[1]), (Strings{"1:Time", "2:Depth"}));
            // On this page the file field holds the set of separators.
            d.Type(kFileEdit, separators);
            d.Type(kCombo[1], "2:Depth");
            d.Type(kCombo[4], "1");
            d.Ok();
        });
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        // An empty cells string means that no output may exist, so one comparison covers both the
        // split and the refusal.
        EXPECT_EQ(fs::exists(at("book_a_CharSepBreak.xlsx")), *c.cells != '\0');
        if (*c.cells) EXPECT_EQ(sheetCells(at("book_a_CharSepBreak.xlsx")), c.cells);
    }
}

TEST_F(LedrowTest, MissingMorvathOrSieveronEndsBeforeAnyWorkbookIsSaved) {
    // A program folder with Quesmer and Penwold only.
    tess_test::TempDir folder;
    // With these two present the first page still opens, so the failure comes from the absent
    // library and not from Quesmer.
    for (const char* lib : {"Quesmer.so", "Penwold.so"})
        fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(folder.path()) / lib);
    tess::setLibraryFolder(folder.path());
    struct Case {
        int id;
        const char* message;
    };
    for (const Case& c : {Case{kColDataRegroup, "Not Find Morvath!"}, Case{kConditionRows, "Load Sieveron failed!"}}) {
        SCOPED_TRACE(c.message);
        ui.ClearMessages();
        ui.AnswerPopup(c.id);
        answerFirst({at("book_a.xlsx")});
        // The regroup command shows its entry list before it asks for Morvath. The condition
        // command stops earlier, as its page belongs to the missing Sieveron, so a handler queued
        // for it would be left over.
        if (c.id == kColDataRegroup) ui.OnDialog([](DialogDriver& d) { d.Ok(); });  // an empty entry list
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        EXPECT_EQ(ui.MessageTexts(), Strings{c.message});
    }
    // The symbolic links are in a folder of their own, so they do not show up in this list.
    EXPECT_EQ(filesInDir(), (Strings{"book_a.xlsx", "book_b.xlsx", "book_c.xlsx"}));
}

TEST_F(LedrowTest, JoinedColumnThroughTheTwoFilePageAndTheEntryList) {
    // Quesmer's two-file page (PARM) and column-entry list (COLADD).
    constexpr int kParmFile = 18034, kParmSecondFile = 6021, kParmType = 18016, kParmMode = 18019,
                  kParmPosition = 18020, kParmHeader = 18021, kAddFile = 18045;
    ui.AnswerPopup(32772);
    const std::string book = at("book_a.xlsx");
    // Capturing by reference is fine here because the dialog runs inside ProcessEvents below,
    // while book is still in scope.
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kParmFile, book);
        d.Type(kParmType, "2");
        // This command uses the second file field for the name of the new column.
        d.Type(kParmSecondFile, "Joined");
        d.Type(kParmMode, "2");
        d.Type(kParmPosition, "1");
        d.Type(kParmHeader, "1");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        // The entries are joined in the order they are picked. Depth is picked before Time, so the
        // row a1, 1.5 gives 1.5a1 and not a11.5.
        quesmer_test::doubleClick(d, kAddFile, 1, 0);
        quesmer_test::doubleClick(d, kAddFile, 0, 0);
        d.Ok();
    });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), Strings{"列符添加完成!"});
    // Mode 2 with position 1 joins on the first sheet only; the trailing '/' in the second sheet's
    // rows is its still empty third column.
    EXPECT_EQ(sheetCells(at("book_a_CharAdd.xlsx")), "Time/Depth/Joined a1/1.5/1.5a1 b1/2.5/2.5b1|Time/Depth/ a1/1.5/ b1/2.5/");
}

TEST_F(LedrowTest, FixedLengthSplitShowsTheLengthsOfEveryChosenSheet) {
    constexpr int kPrompt = 18032;
    ui.AnswerPopup(32773);
    const std::string list = dir.write("list.txt", "book_a.xlsx\nbook_c.xlsx\n");
    answerFirst({list, true});
    answerSecond({"1:Time", 3});
    std::string prompt;
    ui.OnDialog([&prompt](DialogDriver& d) {
        // The text is copied out while the page is open and compared after the command has ended.
        // The lengths span the whole list: 2 comes from book_a's a1 and 4 from book_c's a100.
        prompt = d.Text(kPrompt);
        d.Ok();  // no range
    });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    // a1 and b1 in book_a, a100 and b100 in book_c.
    EXPECT_EQ(prompt, "字符长度: 最小2,最大4");
    EXPECT_EQ(ui.MessageTexts(), Strings{"列符定长分解完成!"});
    // With no range entered there is nothing to cut, yet the workbooks are still saved and the
    // completion text shown.
    EXPECT_TRUE(fs::exists(at("book_c_CharBreak.xlsx")));
}

TEST_F(LedrowTest, RowsKeptBySieveronsCondition) {
    // Sieveron's condition dialog (NEED): column 2 between 2 and 3.
    constexpr int kValueColumn = 5000, kBetween = 5002, kLow = 5006, kHigh = 5007;
    ui.AnswerPopup(kConditionRows);
    answerFirst({at("book_a.xlsx")});
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Items(kValueColumn), (Strings{"1:Time", "2:Depth"}));
        d.ChooseText(kValueColumn, "2:Depth");
        // The limits are 2 and 3, so Depth 1.5 fails and 2.5 passes: row a1 goes and b1 stays.
        d.Check(kBetween, true);
        d.Type(kLow, "2");
        d.Type(kHigh, "3");
        d.Ok();
    });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), Strings{"条件行提取完成!"});
    // The kept row moves up under the header and leaves row 3 empty. Both sheets change because
    // the first page asked for every sheet.
    EXPECT_EQ(sheetCells(at("book_a_Sieveron.xlsx")), "Time/Depth/ b1/2.5/ //|Time/Depth/ b1/2.5/ //");
}

// ---- the row commands ------------------------------------------------------

constexpr int kGroupSortAdd = 32785, kGroupSort = 32778, kRowRandom = 32779, kSameStatis = 32786,
              kBreakMerge = 32788;
constexpr int kColSelectList = 18038;

// rows.xlsx: book_a.xlsx with its sheet First holding these rows from row 1.
std::string rowsBook(const std::string& folder, const std::vector<Strings>& rows) {
    // Writes over book_a's cells without clearing them, so rows must cover the fixture's three
    // rows and two columns or old cells would show through.
    auto book = wb::Workbook::open(folder + "/book_a.xlsx");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            book->sheet(1).setValue(r + 1, c + 1, wb::CellValue::ofText(rows[r][c]));
    const std::string path = folder + "/rows.xlsx";
    book->saveAs(path);
    return path;
}

// Rows 1..rows of columns 1..columns of a sheet as shown.
std::string sheetGrid(const std::string& path, int64_t sheet, int64_t rows, int64_t columns) {
    // The caller chooses the extent. Asking for a row or column more than expected, as several
    // tests do, makes a surplus cell show up in the comparison.
    auto book = wb::Workbook::open(path);
    std::string out;
    for (int64_t r = 1; r <= rows; ++r) {
        if (r > 1) out += '|';
        for (int64_t c = 1; c <= columns; ++c) out += (c > 1 ? "," : "") + book->sheet(sheet).text(r, c);
    }
    return out;
}

TEST_F(LedrowTest, GroupSortAndRankThroughTheirPage) {
    // The L1 rows come in descending key order (3, 1) and the L2 rows in ascending order (2, 5),
    // so only L1 has to change when sorted. Both commands read this one file and write outputs of
    // their own.
    const std::string in = rowsBook(dir.path(), {{"Line", "Key", "Depth"},
                                                 {"L1", "3", "a"},
                                                 {"L1", "1", "b"},
                                                 {"L2", "2", "c"},
                                                 {"L2", "5", "d"}});
    struct Case {
        int id;
        const char* output;
        const char* done;
        const char* first;  // sheet First afterwards
    };
    // Sorting moves whole rows within their group, so b travels with key 1. Ranking leaves the
    // rows in place and adds a column that starts again at 1 in each group: keys 3 and 1 get 2 and
    // 1, keys 2 and 5 get 1 and 2.
    const Case cases[] = {
        {kGroupSort, "rows_GroupSort.xlsx", "分组排序完成!", "Line,Key,Depth,|L1,1,b,|L1,3,a,|L2,2,c,|L2,5,d,"},
        {kGroupSortAdd, "rows_GroupSortAdd.xlsx", "分组排序添加完成!",
         "Line,Key,Depth,Rank|L1,3,a,2|L1,1,b,1|L2,2,c,1|L2,5,d,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        ui.ClearMessages();
        ui.AnswerPopup(c.id);
        answerFirst({in});
        ui.OnDialog([](DialogDriver& d) {
            EXPECT_EQ(d.Items(kCombo[0]), (Strings{"1:Line", "2:Key", "3:Depth"}));
            d.Type(kCombo[0], "1:Line");
            d.Type(kCombo[1], "1");
            d.Type(kCombo[3], "2:Key");
            d.Type(kCombo[4], "1");
            d.Ok();
        });
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_EQ(ui.MessageTexts(), Strings{c.done});
        EXPECT_EQ(sheetGrid(at(c.output), 1, 5, 4), c.first);
    }
    // Counting rules with the page's first threshold item make groups of 0
    // rows, and an order outside the list places no row: refused before any
    // workbook is opened for work.
    struct Refusal {
        const char *rule, *threshold, *order, *message;
    };
    for (const Refusal& r : {Refusal{"3", "0.1", "1", "分组阈值(个数或组数)必须大于0!"},
                             Refusal{"1", "0.1", "7", "排序方式必须是1、2或3!"}}) {
        SCOPED_TRACE(r.message);
        // The sort case above wrote this very file; it has to go before its absence can prove a
        // refusal.
        fs::remove(at("rows_GroupSort.xlsx"));
        ui.ClearMessages();
        ui.AnswerPopup(kGroupSort);
        answerFirst({in});
        ui.OnDialog([r](DialogDriver& d) {
            d.Type(kCombo[0], "1");
            d.Type(kCombo[1], r.rule);
            d.Type(kCombo[2], r.threshold);
            d.Type(kCombo[3], "2");
            d.Type(kCombo[4], r.order);
            d.Ok();
        });
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        EXPECT_EQ(ui.MessageTexts(), Strings{r.message});
        EXPECT_FALSE(fs::exists(at("rows_GroupSort.xlsx")));
    }
}

TEST_F(LedrowTest, SameStatisReportsTheTickedColumns) {
    // Line A occurs twice and not in adjacent rows, so its values must be gathered across the B
    // row: 1.5 + 2.5 gives 4.0, while B keeps its single 2.
    const std::string in =
        rowsBook(dir.path(), {{"Line", "Depth", "Speed"}, {"A", "1.5", "3"}, {"B", "2", "4"}, {"A", "2.5", "5"}});
    ui.AnswerPopup(kSameStatis);
    answerFirst({in, false, 2, 1});
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kCombo[1], "1:Line");
        d.Type(kCombo[4], "6");  // Sum
        d.Type(kCombo[7], "1");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "COLSEL");
        // Top-level items count from 0, so item 1 is Depth. Speed is not ticked and therefore
        // keeps its name but gets no values.
        quesmer_test::treeOf(d, kColSelectList)->topLevelItem(1)->setCheckState(0, Qt::Checked);
        d.Ok();
    });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_EQ(ui.MessageTexts(), Strings{"相同分组统计完成!"});
    // Three data rows become one per group, so a fourth row is read to show that it is now empty.
    EXPECT_EQ(sheetGrid(at("rows_SameStatis.xlsx"), 1, 4, 3), "Line,Depth,Speed|A,4.0,|B,2,|,,");
    // Sheet mode 2: the other sheet is saved as it was.
    EXPECT_EQ(sheetGrid(at("rows_SameStatis.xlsx"), 2, 3, 2), "Time,Depth|a1,1.5|b1,2.5");

    // A statistic typed outside the list is refused before the column choice.
    ui.ClearMessages();
    ui.AnswerPopup(kSameStatis);
    answerFirst({in});
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kCombo[4], "12");
        d.Ok();
    });
    createMenu(0, 0, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), Strings{"统计量必须是1到9!"});
    // The column choice has the caption COLSEL. With OPEN still the last caption, the refusal came
    // before that page.
    EXPECT_EQ(ui.DialogCaptions().back(), "OPEN");
}

TEST_F(LedrowTest, RandomOrderAndMergedCellBreakAskOnlyTheFirstPage) {
    const std::string list = dir.write("list.txt", "book_a.xlsx\nbook_b.xlsx\n");
    struct Case {
        int id;
        const char* suffix;
        const char* done;
    };
    for (const Case& c : {Case{kRowRandom, "_RowRandom", "行随机排序完成!"},
                          Case{kBreakMerge, "_BreakMerge", "分解合并单元格完成!"}}) {
        SCOPED_TRACE(c.suffix);
        ui.ClearMessages();
        // ClearMessages does not reset the captions, so the pages of this run are counted from the
        // number before it.
        const size_t dialogs = ui.DialogCaptions().size();
        ui.AnswerPopup(c.id);
        answerFirst({list, true});
        createMenu(0, 0, tess::kSheetMenuIdentification);
        plat::ProcessEvents();
        EXPECT_TRUE(ui.Errors().empty());
        EXPECT_EQ(ui.MessageTexts(), Strings{c.done});
        EXPECT_EQ(ui.DialogCaptions().size(), dialogs + 1);
        for (const char* name : {"book_a", "book_b"}) {
            // Every sheet keeps its header row and its two data rows.
            std::string rows = sheetGrid(at(std::string(name) + c.suffix + ".xlsx"), 1, 3, 2);
            // "Time,Depth|" is 11 characters long. The header must stay on top, while the two data
            // rows are only searched for because the random order may place them either way round.
            EXPECT_EQ(rows.substr(0, 11), "Time,Depth|");
            const std::string n = name == std::string("book_a") ? "1" : "10";
            EXPECT_NE(rows.find("a" + n), std::string::npos);
            EXPECT_NE(rows.find("b" + n), std::string::npos);
        }
    }
}

}  // namespace

namespace {

// Quesmer's two-file page (PARM) and file collection (STRSEL).
constexpr int kPageFile = 18034, kPageSecondFile = 6021, kPageCom1 = 18015, kPageCom4 = 18019,
              kPageCom6 = 18021;
constexpr int kSelectFiles = 18048, kSelectAddAll = 18049;

// Column 1 of every used row of sheet 1, and the sheet count.
std::string columnOne(const std::string& path) {
    // The sheet count goes in front so that the text also shows how many sheets the joined
    // workbook has.
    auto book = wb::Workbook::open(path);
    std::string out = std::to_string(book->sheetCount()) + ":";
    wb::Sheet& sheet = book->sheet(1);
    for (int64_t r = 1; r <= sheet.usedRange().lastRow; ++r) out += " " + sheet.text(r, 1);
    return out;
}

}  // namespace

TEST_F(LedrowTest, JoinRowOfASelectionLeavesTheClipboardAlone) {
    // Set before the command and read again at the end: joining must not pass through the user's
    // clipboard.
    ASSERT_TRUE(plat::SetClipboardText("the user's copy"));
    ui.AnswerPopup(32787);
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kPageCom1, "1");  // uniform
        d.Type(kPageCom4, "1");  // every sheet
        d.Type(kPageCom6, "1");
        d.Ok();
    });
    // Taken by the file chooser that the kSelectFiles button opens in the next handler;
    // kSelectAddAll then moves the chosen files into the collection.
    ui.AnswerFiles({at("book_a.xlsx"), at("book_b.xlsx"), at("book_c.xlsx")});
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kSelectFiles);
        d.Click(kSelectAddAll);
        d.Ok();
    });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
    EXPECT_EQ(ui.MessageTexts(), Strings{"行合并完成!"});
    // Three workbooks of two sheets with two data rows each give twelve rows under a single
    // header, on one sheet, in the order of the selection.
    EXPECT_EQ(columnOne(at("book_a_JoinRow.xlsx")), "1: Time a1 b1 a1 b1 a10 b10 a10 b10 a100 b100 a100 b100");
    EXPECT_EQ(plat::GetClipboardText(), "the user's copy");
}

TEST_F(LedrowTest, BatchRenameAsksUnderWarningAndNeverReplaces) {
    // Each file holds its own name as content, so reading a file afterwards tells which one it was
    // before the renaming.
    for (const char* name : {"one", "two", "kept"}) dir.write(name, name);
    // The '%' line is not a name. That leaves three old names against two new ones, hence the
    // first question, and the shorter list sets the count of 2. The second pair aims at kept,
    // which exists.
    const std::string olds = dir.write("old.txt", "% current names\none\ntwo\nthree\n");
    const std::string news = dir.write("new.txt", "uno\nkept\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kPageFile, olds);
        d.Type(kPageSecondFile, news);
        d.Ok();
    });
    choose(32782);
    EXPECT_EQ(ui.MessageTexts(), (Strings{"File Number Unequal,Continue?", "Will rename 2 files,Continue?",
                                          "The 2th file:two rename failed,Continue?", "文件重命名完成!"}));
    EXPECT_EQ(ui.Messages()[0].caption, "Warning");
    EXPECT_EQ(tess_test::readAll(at("uno")), "one");
    EXPECT_EQ(tess_test::readAll(at("kept")), "kept");
    // The failed rename leaves two under its old name, and kept above still has its own content.
    EXPECT_EQ(tess_test::readAll(at("two")), "two");
}

TEST_F(LedrowTest, SaveAsTextWritesTheSheetBesideItsWorkbookAndSavesNoWorkbook) {
    ui.AnswerPopup(32780);
    answerFirst({at("book_a.xlsx"), false, 2, 2, 1});
    ui.OnDialog([](DialogDriver& d) {
        // The separator also occurs inside the numbers, where the ';' typed below takes its place:
        // 1.5 is written as 1;5 and can still be told from two fields.
        d.Type(kCombo[0], ".");  // the separator, also inside 1.5
        d.Type(kCombo[3], "2");
        d.Type(kCombo[4], ";");
        d.Type(kCombo[6], "NaN");
        d.Ok();
    });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
    EXPECT_EQ(ui.MessageTexts(), Strings{"存为TXT完成!"});
    // The header line starts with "% ", lines end with CRLF, and a separator follows the last
    // field too.
    EXPECT_EQ(tess_test::readAll(at("book_a_Second.txt")), "% Time.Depth.\r\na1.1;5.\r\nb1.2;5.\r\n");
    // The text file is named after the workbook and its sheet, and it is the only new file.
    EXPECT_EQ(filesInDir(), (Strings{"book_a.xlsx", "book_a_Second.txt", "book_b.xlsx", "book_c.xlsx"}));
}

namespace {

// A workbook named name in folder: book_a.xlsx with its sheet First holding
// only these rows ("" leaves a cell empty).
std::string bookOf(const std::string& folder, const std::string& name, const std::vector<Strings>& rows) {
    auto book = wb::Workbook::open(std::string(TESS_TEST_DATA) + "/sheet/book_a.xlsx");
    wb::Sheet& sheet = book->sheet(1);
    // Unlike rowsBook, this empties the sheet first, so a table smaller than the fixture's leaves
    // no old cell behind. The sheet Second stays as it is.
    sheet.deleteRows(1, sheet.usedRange().lastRow);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].empty()) sheet.setValue(r + 1, c + 1, wb::CellValue::ofText(rows[r][c]));
    const std::string path = folder + "/" + name;
    book->saveAs(path);
    return path;
}

// Quesmer's two-file page (PARM): com2, com3 and com5.
constexpr int kPageCom2 = 18016, kPageCom3 = 18018, kPageCom5 = 18020;

}  // namespace

TEST_F(LedrowTest, SynchRowThroughItsTwoPages) {
    // A master whose K1 rows take the sub workbook's K1 rows in order (the
    // fourth is appended), and whose K2 row goes, the second sub workbook
    // having none; values only, so the master's other cells stay.
    const std::string master = bookOf(dir.path(), "master.xlsx",
                                      {{"Key", "Value", "Note"},
                                       {"K1", "m1", "n1"},
                                       {"K2", "m2", "n2"},
                                       {"K 1", "m3", "n3"},  // its blank does not count
                                       {"K1", "m4", "n4"},
                                       {"K3", "m5", "n5"}});
    // Four K1 rows against the master's three: s4 has no row to go to and is appended. The X row
    // does not match the key asked for and is passed over.
    bookOf(dir.path(), "sub1.xlsx", {{"Key", "Value"}, {"K1", "s1"}, {"X", "x"}, {"K1", "s2"}, {"K1", "s3"}, {"K1", "s4"}});
    bookOf(dir.path(), "sub2.xlsx", {{"Key", "Value"}, {"K1", "t1"}});
    // The fields of a line may be parted by blanks or by TABs, and a bare name is looked up in the
    // list's own folder.
    const std::string list = dir.write("subs.txt", "sub1.xlsx 1 K1\r\n" + at("sub2.xlsx") + "\t1\tK2\r\n");
    ui.AnswerPopup(32784);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "PARM");
        d.Type(kPageFile, master);
        d.Type(kPageCom1, "1");
        d.Type(kPageCom2, "1");
        d.Type(kPageCom3, "1");
        d.Type(kPageSecondFile, list);
        d.Type(kPageCom5, "1");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {
        // The master's columns and the first sub workbook's.
        EXPECT_EQ(d.Items(kPageCom2), (Strings{"1:Key", "2:Value", "3:Note"}));
        EXPECT_EQ(d.Items(kPageCom5), (Strings{"1:Key", "2:Value"}));
        d.Type(kPageCom2, "1:Key");
        d.Type(kPageCom5, "1:Key");
        d.Ok();
    });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
    EXPECT_EQ(ui.MessageTexts(), Strings{"同步行完成!"});
    // The appended row has an empty Note, as the sub workbook has no such column. The seventh row
    // shows that nothing follows it.
    EXPECT_EQ(sheetGrid(at("master_SynchRow.xlsx"), 1, 7, 3),
              "Key,Value,Note|K1,s1,n1|K1,s2,n3|K1,s3,n4|K3,m5,n5|K1,s4,|,,");
    // The result is a new file; the master keeps its old values, the removed K2 row included.
    EXPECT_EQ(sheetGrid(master, 1, 3, 2), "Key,Value|K1,m1|K2,m2");

    // Cancel on the second page saves nothing.
    fs::remove(at("master_SynchRow.xlsx"));
    ui.ClearMessages();
    ui.AnswerPopup(32784);
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kPageFile, master);
        d.Type(kPageSecondFile, list);
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(fs::exists(at("master_SynchRow.xlsx")));
}

TEST_F(LedrowTest, SaveAsTextOfAWorkbookOpenpyxlWroteWithFormulas) {
    // Its formulas carry no value: their cells are empty, not a damage.
    fs::copy_file(std::string(TESS_TEST_DATA) + "/workbook/annotated_openpyxl.xlsx", at("survey.xlsx"));
    ui.AnswerPopup(32780);
    answerFirst({at("survey.xlsx")});
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kCombo[0], ",");
        // Fills the cells that have no value, so that a line keeps one field per column.
        d.Type(kCombo[6], "NaN");
        d.Ok();
    });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), Strings{"存为TXT完成!"});
    const std::string text = tess_test::readAll(at("survey_Survey.txt"));
    // Cuts the text after its second CRLF: the inner find locates the first line end, the outer
    // one searches from just behind it. There are seven fields because the used range reaches G,
    // where the merged area ends.
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2) + 2),
              "% Line,Key,Depth,Double,NaN,merged,NaN,\r\nL1,k1,5,NaN,NaN,NaN,NaN,\r\n");
}

TEST_F(LedrowTest, SaveAsTextFailingPartWayLeavesNoTextOfThatWorkbook) {
    // book_c's second sheet is damaged: the text of its first sheet, written
    // before, goes again; book_a's, a workbook done before, stays.
    {
        wb::Package p(at("book_c.xlsx"), {});
        // The cell is a number cell, and 1x does not read as a number, so the failure comes when
        // the second sheet is read, after the first has been written.
        p.put("xl/worksheets/sheet2.xml",
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
              "<row r=\"1\"><c r=\"A1\"><v>1x</v></c></row></sheetData></worksheet>");
        p.writeTo(at("broken.xlsx"));
    }
    // The damaged workbook is in the middle, so one run shows what happens to the workbook before
    // it and to the one after it.
    const std::string list = dir.write("list.txt", "book_a.xlsx\nbroken.xlsx\nbook_b.xlsx\n");
    ui.AnswerPopup(32780);
    answerFirst({list, true});
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kCombo[0], ",");
        d.Ok();
    });
    createMenu(100, 200, tess::kSheetMenuIdentification);
    plat::ProcessEvents();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text.rfind(at("broken.xlsx") + ": " + wb::kDamagedText, 0), 0u) << ui.Messages()[0].text;
    // book_a has both its texts, broken has none although its first sheet had been written, and
    // book_b, which comes later in the list, was never begun.
    EXPECT_EQ(filesInDir(), (Strings{"book_a.xlsx", "book_a_First.txt", "book_a_Second.txt", "book_b.xlsx",
                                     "book_c.xlsx", "broken.xlsx", "list.txt"}));
}
