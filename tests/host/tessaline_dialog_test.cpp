/*
 * Drives the main window through its menu, buttons and boxes, then checks what the boxes, the page
 * list and the recorded messages show. A test calls Start() for a window and its driver, mostly
 * loads a file through Open(), and acts through the driver from there. Message boxes and file
 * dialogs end up in `ui`, whose message record grows until ClearMessages(), so exact comparisons
 * need it cleared or still empty. The library folder is set before Start(), because the separators
 * the window works with depend on it.
 */
#include "host/tessaline_dialog.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QPixmap>

#include <filesystem>
#include <string>
#include <vector>

#include "file_dialog_checks.h"
#include "host/host_ids.h"
#include "host/temp_files.h"
#include "main_window_fixture.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace {

using namespace tess::host;
using plat::testing::DialogDriver;
using tess::host::testing::MainWindowTest;
using tess::host::testing::TempDir;
using tess::host::testing::numberedLines;

const std::string kData = std::string(TESS_TEST_DATA) + "/host/";

// Both ends are included, so linesFromTo(201, 250) gives 50 entries. The text must match what
// numberedLines() writes, less the line end, since the two are compared through the page list.
std::vector<std::string> linesFromTo(int first, int last) {
    std::vector<std::string> lines;
    for (int i = first; i <= last; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// The main window built as the program builds it, without its loop. By
// default no Penwold can be found, so the fallback separators are in force.
class MainWindow : public MainWindowTest {
protected:
    // The folder is switched here, ahead of the Start() in each test, so the window is built with
    // the fallback separators in force.
    void SetUp() override {
        MainWindowTest::SetUp();
        tess::setLibraryFolder(noLibraries.path());
    }
    // Checks nothing itself, so the tests can also use it for files the window refuses.
    void Open(const std::string& path) { ClickOpen(path); }

    // Nothing is ever written into this folder, which is why no library turns up in it.
    TempDir noLibraries;
    TempDir files;
};

TEST_F(MainWindow, OpenShowsPathSizeCountsAndFirstPage) {
    DialogDriver& d = Start();
    const std::string path = kData + "header3_data10.dat";
    Open(path);

    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    tess_test::expectDataFileOpen(ui.FileDialogs()[0]);

    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(d.Text(IDC_PATH), path);
    // The expected text comes from FormatSizeText() and the size on disk, so the check holds
    // whatever the wording of the size is.
    EXPECT_EQ(d.Text(IDC_SIZE_TEXT), FormatSizeText(std::filesystem::file_size(path)));
    // Three header lines and ten data rows make 13 lines; only the data rows enter the next count.
    EXPECT_EQ(d.Text(IDC_LINE_COUNT), "13");
    EXPECT_EQ(d.Text(IDC_DATA_ROW_COUNT), "10");
    EXPECT_EQ(d.Text(IDC_COLUMN_COUNT), "4");
    EXPECT_EQ(d.Text(IDC_PAGE_TEXT), "1/1");
    EXPECT_EQ(d.Text(IDC_CURRENT_ROW), "1");
    std::vector<std::string> items = d.Items(IDC_PAGE_LIST);
    ASSERT_EQ(items.size(), 13u);  // header lines are shown too
    EXPECT_EQ(items[0], "% gravity survey, line 7");
    EXPECT_EQ(items[12], "1600000010 116.010 39.020 979.030");
}

TEST_F(MainWindow, PagingMessagesAndPages) {
    DialogDriver& d = Start();
    // Without a file every page command refuses.
    for (int button : {IDC_FIRST_PAGE, IDC_NEXT_PAGE, IDC_PREVIOUS_PAGE, IDC_LAST_PAGE, IDC_GOTO_PAGE_BUTTON}) {
        // Cleared for each button, so the comparison proves exactly one message per click.
        ui.ClearMessages();
        d.Click(button);
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请打开文件!"}) << button;
    }

    // The last line has no LF: going back from page 3 must still land on 101.
    Open(files.write("pages.dat", numberedLines(250, "\n", "")));
    // The steps run on one window and each starts from the page the one before left. At 100 rows a
    // page, 250 lines make three pages, the last holding 201 to 250.
    struct Step {
        int button;
        const char* gotoPage;  // typed into the go-to box first, or null
        const char* message;   // expected message, or null when a page is shown
        const char* pageText;
        int first, last;       // lines on show afterwards
    };
    const Step steps[] = {
        {IDC_NEXT_PAGE, nullptr, nullptr, "2/3", 101, 200},
        {IDC_NEXT_PAGE, nullptr, nullptr, "3/3", 201, 250},
        {IDC_NEXT_PAGE, nullptr, "已经到达最后一页!", "3/3", 201, 250},
        {IDC_PREVIOUS_PAGE, nullptr, nullptr, "2/3", 101, 200},
        {IDC_FIRST_PAGE, nullptr, nullptr, "1/3", 1, 100},
        {IDC_PREVIOUS_PAGE, nullptr, "已经到达首页!", "1/3", 1, 100},
        {IDC_GOTO_PAGE_BUTTON, "4", "转到位置错误!", "1/3", 1, 100},
        {IDC_GOTO_PAGE_BUTTON, "0", "转到位置错误!", "1/3", 1, 100},
        {IDC_GOTO_PAGE_BUTTON, "2", nullptr, "2/3", 101, 200},
        {IDC_LAST_PAGE, nullptr, nullptr, "3/3", 201, 250},
        {IDC_PREVIOUS_PAGE, nullptr, nullptr, "2/3", 101, 200},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        ui.ClearMessages();
        if (s.gotoPage) d.Type(IDC_GOTO_PAGE, s.gotoPage);
        d.Click(s.button);
        EXPECT_EQ(ui.MessageTexts(), s.message ? std::vector<std::string>{s.message} : std::vector<std::string>{});
        EXPECT_EQ(d.Text(IDC_PAGE_TEXT), s.pageText);
        // Checked after refused steps too: a message must leave the page on show as it was.
        EXPECT_EQ(d.Items(IDC_PAGE_LIST), linesFromTo(s.first, s.last));
    }
}

TEST_F(MainWindow, ListSelectionSetsTheCurrentFileLine) {
    DialogDriver& d = Start();
    Open(files.write("pages.dat", numberedLines(250, "\n", "\n")));
    d.Click(IDC_NEXT_PAGE);
    EXPECT_EQ(d.Text(IDC_CURRENT_ROW), "101");
    d.Choose(IDC_PAGE_LIST, 5);
    EXPECT_EQ(d.Text(IDC_CURRENT_ROW), "106");
}

TEST_F(MainWindow, CloseClearsEverything) {
    DialogDriver& d = Start();
    Open(files.write("pages.dat", numberedLines(250, "\n", "\n")));
    // Values unlike the defaults go in before closing, so the checks below can tell a reset from a
    // box that was never touched.
    d.Type(IDC_ROWS_PER_PAGE, "50");
    d.Type(IDC_FIND_TEXT, "line");
    d.Click(IDC_FIRST_PAGE);  // the page count follows the rows per page here
    d.Type(IDC_GOTO_PAGE, "2");
    d.Click(IDC_GOTO_PAGE_BUTTON);
    // 250 lines at 50 a page make five pages. An assertion, since the rest proves little if the
    // window never left its first state.
    ASSERT_EQ(d.Text(IDC_PAGE_TEXT), "2/5");

    d.Click(ID_FILE_CLOSE);
    EXPECT_TRUE(d.Items(IDC_PAGE_LIST).empty());
    for (int id : {IDC_PATH, IDC_SIZE_TEXT, IDC_PAGE_TEXT, IDC_FIND_TEXT, IDC_QUERY_RESULT})
        EXPECT_EQ(d.Text(id), "") << id;
    // Number boxes go back to "0" rather than to empty text; only the rows per page return to 100.
    for (int id : {IDC_LINE_COUNT, IDC_DATA_ROW_COUNT, IDC_COLUMN_COUNT, IDC_CURRENT_ROW, IDC_GOTO_ROW,
                   IDC_QUERY_ROW, IDC_QUERY_COLUMN, IDC_GOTO_PAGE})
        EXPECT_EQ(d.Text(id), "0") << id;
    EXPECT_EQ(d.Text(IDC_ROWS_PER_PAGE), "100");
    d.Click(IDC_NEXT_PAGE);
    // Closing must also make page commands refuse again, as they do before a first file is opened.
    EXPECT_EQ(ui.MessageTexts().back(), "请打开文件!");
}

TEST_F(MainWindow, FilesThatCannotBeShown) {
    DialogDriver& d = Start();
    struct Case {
        std::string path;
        const char* message;
    };
    // A file that does not exist, a folder, and a line of 70000 characters. The long line follows
    // a good row, so the refusal must also leave nothing of that row in the list.
    const Case cases[] = {
        {files.path() + "/missing.dat", "打开失败!"},
        {files.path(), "打开失败!"},
        {files.write("long.dat", "1 2\n" + std::string(70000, '7') + "\n"), "行大小溢出!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A good file is shown first, so the empty list and zero count below prove that a failed
        // open also drops the earlier file.
        Open(kData + "header3_data10.dat");
        ui.ClearMessages();
        Open(c.path);
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(d.Items(IDC_PAGE_LIST).empty());
        EXPECT_EQ(d.Text(IDC_LINE_COUNT), "0");
        EXPECT_FALSE(dlg->ShownFile().IsOpen());
        // No progress bar is left over the list.
        EXPECT_FALSE(dlg->HasItem(IDC_SCAN_PROGRESS));
    }
}

TEST_F(MainWindow, SeparatorsComeFromPenwoldOrFallBack) {
    // The Penwold case is skipped where the library has not been built.
    const bool havePenwold = std::filesystem::exists(std::string(TESS_BIN_DIR) + "/Penwold.so");
    struct Case {
        const char* folder;
        char mark;
        const char* seps;
        const char* columns;
    };
    // With Penwold the comma separates fields too.
    const std::vector<Case> cases = {
        {"", '%', " \r\t", "4"},
        {TESS_BIN_DIR, '%', " ,\r\t", "5"},
    };
    for (const Case& c : cases) {
        if (c.folder[0] && !havePenwold) continue;
        SCOPED_TRACE(c.folder);
        tess::setLibraryFolder(c.folder[0] ? c.folder : noLibraries.path());
        // A new window for each case, started after the folder is set, so that it picks up that
        // folder's separators.
        DialogDriver& d = Start();
        EXPECT_EQ(dlg->CommentMark(), c.mark);
        EXPECT_EQ(dlg->Separators(), c.seps);
        Open(kData + "commas_and_blanks.dat");
        EXPECT_EQ(d.Text(IDC_COLUMN_COUNT), c.columns);
    }
}

TEST_F(MainWindow, DroppedFilesOpenOnlyTheFirst) {
    DialogDriver& d = Start();
    d.DropFiles({kData + "header_crlf.dat", kData + "header3_data10.dat", kData + "empty.dat"});
    EXPECT_EQ(d.Text(IDC_PATH), kData + "header_crlf.dat");
    // CRs are not shown.
    EXPECT_EQ(d.Items(IDC_PAGE_LIST), (std::vector<std::string>{"% crlf file", "% a b", "1 2", "3 4"}));
}

TEST_F(MainWindow, TabsWidenTheListLikeEightDigits) {
    DialogDriver& d = Start();
    Open(files.write("tabs.dat", "1\t2\n"));
    int withTab = dlg->ListBoxAt(IDC_PAGE_LIST).GetHorizontalExtent();
    // One digit, a tab worth eight and one more digit are as wide as these ten digits.
    Open(files.write("digits.dat", "1888888882\n"));
    EXPECT_EQ(dlg->ListBoxAt(IDC_PAGE_LIST).GetHorizontalExtent(), withTab);
    // The width must shrink again for a shorter file, not stay at the widest seen.
    Open(files.write("short.dat", "12\n"));
    EXPECT_LT(dlg->ListBoxAt(IDC_PAGE_LIST).GetHorizontalExtent(), withTab);
    (void)d;
}

TEST_F(MainWindow, EndsOnlyByExitOrCloseBox) {
    DialogDriver& d = Start();
    d.PressEnter();
    d.PressEscape();
    EXPECT_FALSE(dlg->HasEnded());

    // A box without a number keeps the window open with the standard message.
    d.Type(IDC_ROWS_PER_PAGE, "many");
    dlg->SimulateClose();
    EXPECT_FALSE(dlg->HasEnded());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请输入整数!"});

    d.Type(IDC_ROWS_PER_PAGE, "100");
    dlg->SimulateClose();
    EXPECT_TRUE(dlg->HasEnded());
    // The close box ends the window with the same code as OK.
    EXPECT_EQ(dlg->EndCode(), plat::IDOK);

    // The first window has ended, so the exit command needs a new one.
    Start();
    driver->Click(ID_APP_EXIT);
    EXPECT_TRUE(dlg->HasEnded());
}

TEST_F(MainWindow, MenuAndBoxes) {
    DialogDriver& d = Start();
    EXPECT_FALSE(dlg->HasMenuItem(ID_FILE_DECRYPT));
    for (int id : {ID_FILE_OPEN, ID_FILE_CLOSE, ID_APP_EXIT, ID_RECENT_PLACEHOLDER, 32861, 32869, 32873, ID_HELP})
        EXPECT_TRUE(dlg->HasMenuItem(id)) << id;

    d.Click(ID_HELP);
    d.Click(ID_APP_AUTHOR);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].caption, "HELP");
    EXPECT_EQ(ui.Messages()[1].caption, "AUTHOR");

    std::string owner;
    // Set before the click, because this handler is what reads the box and closes it. If it never
    // ran, `owner` would stay empty and the last check would fail.
    ui.OnDialog([&](DialogDriver& about) {
        EXPECT_EQ(about.Caption(), "关于 Tessaline");
        owner = about.Text(IDC_ABOUT_OWNER);
        about.Ok();
    });
    d.Click(ID_APP_ABOUT);
    EXPECT_FALSE(owner.empty());
}

TEST_F(MainWindow, ProgramIconOnTheWindowAndInTheAboutBox) {
    DialogDriver& d = Start();
    // Built into the program: the window has it in every size asked for.
    EXPECT_FALSE(dlg->widget()->windowIcon().pixmap(16, 16).isNull());
    EXPECT_FALSE(dlg->widget()->windowIcon().pixmap(32, 32).isNull());
    // A default QSize is invalid (-1 by -1), so the final comparison fails if no label with a
    // picture is found.
    QSize shown;
    ui.OnDialog([&](DialogDriver& about) {
        for (QLabel* l : about.dialog().widget()->findChildren<QLabel*>())
            if (!l->pixmap().isNull()) shown = l->size();
        about.Ok();
    });
    d.Click(ID_APP_ABOUT);
    EXPECT_EQ(shown, QSize(32, 32));
}

TEST_F(MainWindow, ResizeMovesAnchorsAndFollowers) {
    Start();
    const plat::Size start = dlg->GetClientSize();
    const plat::Rect list = dlg->GetItemRect(IDC_PAGE_LIST);
    const plat::Rect last = dlg->GetItemRect(IDC_LAST_PAGE);
    const plat::Rect first = dlg->GetItemRect(IDC_FIRST_PAGE);
    const plat::Rect editor = dlg->GetItemRect(IDC_ROW_EDITOR);
    // Building the window and its menu moves nothing off the template.
    const plat::Rect templateLast = dlg->MapDialogRect({540, 288, 585, 303});
    // Asserted before resizing, since the expected shift below is worked out from these starting
    // edges.
    ASSERT_EQ(last.left, templateLast.left);
    ASSERT_EQ(last.top, templateLast.top);

    dlg->SetClientSize(start.cx * 2, start.cy + 40);
    // The centre of 尾页 keeps its share of the width: it moves by half the
    // sum of its edges; 首页 moves along by the same amount.
    const int shift = (last.left + last.right) / 2;
    const plat::Rect list2 = dlg->GetItemRect(IDC_PAGE_LIST);
    EXPECT_EQ(list2.left, list.left);
    // The right edge follows the window's own growth, start.cx, while the left edge stays, so the
    // list widens.
    EXPECT_EQ(list2.right, list.right + start.cx);
    EXPECT_EQ(list2.bottom, list.bottom + 40);
    EXPECT_EQ(dlg->GetItemRect(IDC_LAST_PAGE).left, last.left + shift);
    EXPECT_EQ(dlg->GetItemRect(IDC_LAST_PAGE).top, last.top + 40);
    EXPECT_EQ(dlg->GetItemRect(IDC_FIRST_PAGE).left, first.left + shift);
    EXPECT_EQ(dlg->GetItemRect(IDC_FIRST_PAGE).Width(), first.Width());
    EXPECT_EQ(dlg->GetItemRect(IDC_ROW_EDITOR).left, editor.left);

    dlg->SetClientSize(start.cx, start.cy);
    EXPECT_EQ(dlg->GetItemRect(IDC_PAGE_LIST).right, list.right);
    // One pixel of slack, as a position kept as a share of the width can round on the way out and
    // back. The list's edge and the tops move by plain differences and must return exactly.
    EXPECT_NEAR(dlg->GetItemRect(IDC_LAST_PAGE).left, last.left, 1);
    EXPECT_EQ(dlg->GetItemRect(IDC_LAST_PAGE).top, last.top);
}

}  // namespace
