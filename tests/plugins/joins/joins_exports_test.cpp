// Jessamond's exports, loaded by name as the host loads them, driven through
// their dialogs with the scripted UI.
#include <string>
#include <vector>

#include "joins_exports_fixture.h"
#include "libs/common/command.h"
#include "named_pipe.h"
#include "plugins/joins/split_join.h"
#include "plugins/joins/split_join_dialog.h"
#include "plugins/joins/time_flag.h"
#include "plugins/joins/time_flag_dialog.h"

namespace {

using namespace jessamond;
using namespace joins_test;
using plat::testing::DialogDriver;
using Texts = std::vector<std::string>;

// Drives four exports through scripted dialogs. Each test queues its file answers, dialog scripts
// and message answers on ui before calling an export, because the dialog runs inside that call;
// checks on output files and recorded messages follow it.
class JoinsExportsTest : public JessamondExportsTest {
protected:
    void SetUp() override {
        JessamondExportsTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the lookups below would go on with a library that did not load.
        if (HasFatalFailure()) return;
        breakFile = lib->find<Command>("Fun_Break");
        joinRow = lib->find<Command>("Fun_JoinRow");
        joinCol = lib->find<Command>("Fun_JoinCol");
        extractTflag = lib->find<Procedure>("Fun_ExtractTflag");
        // One missing export fails the setup, and the test body, which would call a null pointer,
        // is then not run.
        ASSERT_TRUE(breakFile && joinRow && joinCol && extractTflag);
    }

    // Adds the files with "新添" and double-clicks each into the right list.
    static void pick(DialogDriver& d, size_t count) {
        d.Click(IDC_SEL_ADD);
        // A double-click leaves the row in the left list, so index i still means the i-th added
        // file after earlier picks.
        for (size_t i = 0; i < count; ++i) {
            d.Choose(IDC_SEL_ORIGINAL, static_cast<int>(i));
            d.Notify(IDC_SEL_ORIGINAL, plat::Notify::DblClk);
        }
    }

    Command breakFile = nullptr, joinRow = nullptr, joinCol = nullptr;
    Procedure extractTflag = nullptr;
};

// The count is typed before browsing to show that choosing a file fills in the path and leaves the
// 3 alone.
TEST_F(JoinsExportsTest, BreakSplitsTheBrowsedFile) {
    const std::string path = fixture("thirteen_lines_header3.dat");
    ui.AnswerFile(path);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "BREAK");
        EXPECT_EQ(d.Text(IDC_BREAK_COUNT), "0");
        d.Type(IDC_BREAK_COUNT, "3");
        d.Click(IDC_BREAK_BROWSE);
        EXPECT_EQ(d.Text(IDC_BREAK_PATH), path);
        EXPECT_EQ(d.Text(IDC_BREAK_COUNT), "3");
        d.Check(IDC_BREAK_BODY, true);
        d.Ok();
    });
    EXPECT_TRUE(breakFile());
    // With the body option the 10 data lines are shared out as 3, 3 and 4, each piece after the
    // whole header, so piece 3 holds the three header lines and rows 7 to 10. Counting all 13
    // lines would give 4, 4 and 5 instead.
    EXPECT_EQ(readAll(in("thirteen_lines_header3_Sub3.dat")),
              "% survey A\r\n% ship 7\r\n% t g\r\n7 70\r\n8 80\r\n9 90\r\n10 100\r\n");
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// The two scripts are used in order, one for each call below. The first leaves the count at 0 and
// is refused with a message; the second has a valid path and count, so only Cancel can be what
// stops it.
TEST_F(JoinsExportsTest, BreakReportsAndCancels) {
    const std::string path = fixture("thirteen_lines_header3.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_BREAK_PATH, path);
        d.Ok();  // 0 pieces
    });
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_BREAK_PATH, path);
        d.Type(IDC_BREAK_COUNT, "2");
        d.Cancel();
    });
    EXPECT_FALSE(breakFile());
    EXPECT_FALSE(breakFile());
    // Comparing the whole list also shows that the cancelled call added no message.
    EXPECT_EQ(ui.MessageTexts(), Texts{kPieceCountText});
    EXPECT_FALSE(fs::exists(in("thirteen_lines_header3_Sub1.dat")));
    EXPECT_TRUE(ui.Errors().empty());
}

// The files are added as b, a but picked as a, b. The output follows the picked order, in its rows
// and in its name, which comes from the first picked file.
TEST_F(JoinsExportsTest, JoinRowOfTheFilesPickedInOrder) {
    const std::string a = fixture("two_rows_header.dat");
    const std::string b = fixture("three_rows_no_header.dat");
    ui.AnswerFiles({b, a});
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "STRSELECT");
        d.Click(IDC_SEL_ADD);
        EXPECT_EQ(d.Items(IDC_SEL_ORIGINAL), (Texts{b, a}));
        d.Choose(IDC_SEL_ORIGINAL, 1);
        d.Notify(IDC_SEL_ORIGINAL, plat::Notify::DblClk);
        d.Choose(IDC_SEL_ORIGINAL, 0);
        d.Notify(IDC_SEL_ORIGINAL, plat::Notify::DblClk);
        // Row 0 is still chosen, so this adds b a second time and the right list becomes a, b, b;
        // index 2 below is that duplicate.
        d.Notify(IDC_SEL_ORIGINAL, plat::Notify::DblClk);
        // A double-click in the right list takes the row out again.
        d.Choose(IDC_SEL_SELECTED, 2);
        d.Notify(IDC_SEL_SELECTED, plat::Notify::DblClk);
        EXPECT_EQ(d.Items(IDC_SEL_SELECTED), (Texts{a, b}));
        d.Ok();
    });
    // No to the header question leaves out the headers of later files only: the first file's "%
    // first" and "% t v" still stand in the output.
    ui.AnswerMessage(plat::IDNO);
    EXPECT_TRUE(joinRow());
    EXPECT_EQ(readAll(in("two_rows_header_JoinRow.dat")),
              "% two_rows_header.dat\r\n% three_rows_no_header.dat\r\n% first\r\n% t v\r\n1 x\r\n2 y\r\n"
              "1 a\r\n2 b\r\n3 c\r\n");
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, kIncludeHeadersQuestion);
    EXPECT_EQ(ui.Messages()[0].type, plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(JoinsExportsTest, JoinRowTakesADoubleClickedFileOnceAndShowsItsSelectedRow) {
    const std::string a = fixture("two_rows_header.dat");
    ui.AnswerFiles({a});
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_SEL_ADD);
        // The mouse's own double click, through the list.
        d.DoubleClickRow(IDC_SEL_ORIGINAL, 0);
        // One entry, not two: a real double click must not be handled twice on its way through the
        // list.
        EXPECT_EQ(d.Items(IDC_SEL_SELECTED), Texts{a});
        EXPECT_TRUE(d.RowTextVisible(IDC_SEL_ORIGINAL, 0));
        d.Ok();
    });
    ui.AnswerMessage(plat::IDNO);
    EXPECT_TRUE(joinRow());
    EXPECT_EQ(readAll(in("two_rows_header_JoinRow.dat")), "% two_rows_header.dat\r\n% first\r\n% t v\r\n1 x\r\n2 y\r\n");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(JoinsExportsTest, JoinsEndOnCancelAndOnAnEmptyChoice) {
    const std::string a = fixture("two_rows_header.dat");
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(joinRow());
    EXPECT_TRUE(ui.MessageTexts().empty());
    // OK with nothing picked ends the command as Cancel does, but with a message.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    EXPECT_FALSE(joinCol());
    EXPECT_EQ(ui.MessageTexts(), Texts{kNoFileChosenText});
    // Cleared so that the comparison below sees only the header question.
    ui.ClearMessages();
    // Cancel in the header question.
    ui.AnswerFiles({a});
    ui.OnDialog([](DialogDriver& d) { pick(d, 1); d.Ok(); });
    ui.AnswerMessage(plat::IDCANCEL);
    EXPECT_FALSE(joinCol());
    EXPECT_EQ(ui.MessageTexts(), Texts{kIncludeHeadersQuestion});
    EXPECT_FALSE(fs::exists(in("two_rows_header_JoinCol.dat")));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(JoinsExportsTest, JoinColAsksBeforeJoiningUnequalFiles) {
    const std::string a = fixture("three_rows_no_header.dat");
    const std::string b = fixture("five_rows_header_xy_crlf.dat");
    // No comes first because Yes leaves an output file behind, which would break the check that No
    // writes none.
    for (int answer : {plat::IDNO, plat::IDYES}) {
        ui.AnswerFiles({a, b});
        ui.OnDialog([](DialogDriver& d) { pick(d, 2); d.Ok(); });
        // The header question is answered first, then the one about unequal rows, 3 against 5
        // here.
        ui.AnswerMessage(plat::IDYES);
        ui.AnswerMessage(answer);
        EXPECT_EQ(joinCol(), answer == plat::IDYES);
        EXPECT_EQ(fs::exists(in("three_rows_no_header_JoinCol.dat")), answer == plat::IDYES);
        ASSERT_EQ(ui.Messages().size(), 2u);
        EXPECT_EQ(ui.Messages()[1].text, kUnequalRowsQuestion);
        EXPECT_EQ(ui.Messages()[1].caption, "Warning");
        ui.ClearMessages();
    }
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(JoinsExportsTest, OpenTakesTheLinesOfAListFileUpToItsLimit) {
    std::string lines = "% a list\r\n";
    // With the header line this makes 1101 lines, more than the list takes.
    for (int i = 0; i < 1100; ++i) lines += "f" + std::to_string(i) + ".dat\n";
    const std::string list = write("many.lst", lines);
    ui.AnswerFile(list);
    ui.AnswerFile(in("missing.lst"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_SEL_OPEN);
        const Texts items = d.Items(IDC_SEL_ORIGINAL);
        ASSERT_EQ(items.size(), static_cast<size_t>(kListFileLineLimit));
        EXPECT_EQ(items[0], "% a list");
        // The header line is kept as item 0, so f999.dat, the 1000th name, stands at index 1000.
        EXPECT_EQ(items[1000], "f999.dat");
        // This second open gets the missing file and adds the second of the two messages expected
        // below.
        d.Click(IDC_SEL_OPEN);
        d.Click(IDC_SEL_RESET);
        EXPECT_TRUE(d.Items(IDC_SEL_ORIGINAL).empty());
        d.Cancel();
    });
    EXPECT_FALSE(joinRow());
    EXPECT_EQ(ui.MessageTexts(), (Texts{kTooManyLinesText, tess::kOpenFailedText}));
    EXPECT_TRUE(ui.Errors().empty());
}

// A list saved by a Windows editor: its byte-order mark is no part of the
// first item. A named pipe chosen as the list is refused at once, never
// waited on.
TEST_F(JoinsExportsTest, OpenPassesOverAByteOrderMarkAndRefusesANamedPipe) {
    ui.AnswerFile(write("bom.lst", "\xEF\xBB\xBF% a list\r\na.dat\r\n"));
    tess_test::NamedPipe pipe(in("pipe.lst"));
    ASSERT_TRUE(pipe.made());
    ui.AnswerFile(pipe.path());
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_SEL_OPEN);
        EXPECT_EQ(d.Items(IDC_SEL_ORIGINAL), (Texts{"% a list", "a.dat"}));
        d.Click(IDC_SEL_OPEN);
        d.Cancel();
    });
    // Starts as true so that the check below passes only if joinRow really ran and returned false.
    bool joined = true;
    EXPECT_TRUE(pipe.runGuarded([&] { joined = joinRow(); })) << "waited on the pipe";
    EXPECT_FALSE(joined);
    EXPECT_EQ(ui.MessageTexts(), Texts{tess::kOpenFailedText});
}

TEST_F(JoinsExportsTest, ExtractTflagOfABrowsedList) {
    write("d1.txt", "% t v\n100 1\n250 3\n");
    write("d2.txt", "% t v\n300 5\n420 6\n");
    // The list holds full paths because listed names are otherwise opened from the current folder,
    // which this test does not change.
    const std::string list = write("set.lst", "% t v\n" + in("d1.txt") + "\n" + in("d2.txt") + "\n");
    ui.AnswerFile(list);
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_TFLAG_BROWSE);
        EXPECT_EQ(d.Text(IDC_TFLAG_PATH), list);
        // Entries pair a column's number with its name from the list's own header; column 1 then
        // gives 100 and 250 for d1.
        EXPECT_EQ(d.Items(IDC_TFLAG_COLUMN), (Texts{"1:t", "2:v"}));
        d.ChooseText(IDC_TFLAG_COLUMN, "1:t");
        d.Ok();
    });
    extractTflag();
    EXPECT_EQ(readAll(in("set_ExtractTflag.lst")), "% t v\r\n% File Start End\r\nd1 100 250\r\nd2 300 420\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{kExtractTflagDoneText});

    ui.ClearMessages();
    // The first round's output is removed so that its absence later shows that Cancel wrote
    // nothing.
    fs::remove(in("set_ExtractTflag.lst"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_TFLAG_PATH, list);
        d.Cancel();
    });
    extractTflag();
    EXPECT_FALSE(fs::exists(in("set_ExtractTflag.lst")));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
