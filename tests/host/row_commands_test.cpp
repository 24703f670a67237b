// The main window's row commands driven as the user would: go to a line,
// query a field, find and find next, the page list's context menu, the
// comment copies, saving with an edited page, the two window messages, and
// Sieveron's FIND window moving this window through them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fake_probe.h"
#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "host/temp_files.h"
#include "main_window_fixture.h"
#include "libs/common/library.h"
#include "libs/condition/row_messages.h"
#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "test_files.h"

namespace {

using namespace tess::host;
using plat::testing::DialogDriver;
using tess::host::testing::fakeProbeCalls;
using tess::host::testing::MainWindowTest;
using tess::host::testing::TempDir;

const std::string kData = std::string(TESS_TEST_DATA) + "/host/";
using Texts = std::vector<std::string>;

using tess_test::readAll;

// 250 lines: three header lines, then data lines of which every line whose
// number is a multiple of 7 carries "flag".
std::string surveyLines() {
    std::string text = "% survey line 7\n% units: s m\n%time value\n";
    for (int n = 4; n <= 250; ++n)
        text += std::to_string(1600000000 + n) + (n % 7 == 0 ? " flag\n" : " ok\n");
    return text;
}

class RowCommands : public MainWindowTest {
protected:
    void Open(const std::string& path) {
        ClickOpen(path);
        ASSERT_EQ(driver->Text(IDC_PATH), path);
        ui.ClearMessages();
    }
    std::vector<int> Selected() { return dlg->ListBoxAt(IDC_PAGE_LIST).GetSelItems(); }

    TempDir files;
    TempDir noLibraries;
};

TEST_F(RowCommands, GoToQueryFindAndFindNext) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("survey.dat", surveyLines()));
    struct Step {
        int button;
        int box;              // typed into first (0: none)
        const char* typed;
        const char* message;  // expected, or null
        const char* current;  // current row afterwards
        const char* page;
        int selected;         // the one selected list row
    };
    const Step steps[] = {
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "250", nullptr, "250", "3/3", 49},
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "0", "转到行位置错误!", "250", "3/3", 49},
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "251", "转到行位置错误!", "250", "3/3", 49},
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "150", nullptr, "150", "2/3", 49},
        // A text only the header holds finds the header line.
        {IDC_FIND, IDC_FIND_TEXT, "units", nullptr, "2", "1/3", 1},
        {IDC_FIND, IDC_FIND_TEXT, "flag", nullptr, "7", "1/3", 6},
        // 下一个 right after 查找 finds the next match, not the same line.
        {IDC_FIND_NEXT, 0, nullptr, nullptr, "14", "1/3", 13},
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "99", nullptr, "99", "1/3", 98},
        {IDC_FIND_NEXT, 0, nullptr, nullptr, "105", "2/3", 4},
        {IDC_GOTO_ROW_BUTTON, IDC_GOTO_ROW, "240", nullptr, "240", "3/3", 39},
        {IDC_FIND_NEXT, 0, nullptr, nullptr, "245", "3/3", 44},
        {IDC_FIND_NEXT, 0, nullptr, "到达文件尾!", "245", "3/3", 44},
        {IDC_FIND, IDC_FIND_TEXT, "no such text", "未找到!", "245", "3/3", 44},
        // An empty text is in every line.
        {IDC_FIND, IDC_FIND_TEXT, "", nullptr, "1", "1/3", 0},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        ui.ClearMessages();
        if (s.box) d.Type(s.box, s.typed);
        d.Click(s.button);
        EXPECT_EQ(ui.MessageTexts(), s.message ? Texts{s.message} : Texts{});
        EXPECT_EQ(d.Text(IDC_CURRENT_ROW), s.current);
        EXPECT_EQ(d.Text(IDC_PAGE_TEXT), s.page);
        EXPECT_EQ(Selected(), std::vector<int>{s.selected});
    }
}

TEST_F(RowCommands, QueryReadsOneFieldAndGoesToItsLine) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("survey.dat", surveyLines()));
    struct Case {
        const char* row;
        const char* column;
        const char* result;   // the query box afterwards
        const char* message;
    };
    const Case cases[] = {
        {"3", "2", "value", "查询完成!"},          // the mark stays part of the first token
        {"2", "1", "%", "查询完成!"},
        {"120", "2", "ok", "查询完成!"},
        {"120", "3", "ok", "查询完成!"},            // too few fields: the result stays
        {"0", "1", "ok", "转到行位置错误!"},
        {"251", "1", "ok", "转到行位置错误!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "," + c.column);
        ui.ClearMessages();
        d.Type(IDC_QUERY_ROW, c.row);
        d.Type(IDC_QUERY_COLUMN, c.column);
        d.Click(IDC_QUERY_BUTTON);
        EXPECT_EQ(d.Text(IDC_QUERY_RESULT), c.result);
        EXPECT_EQ(ui.MessageTexts(), Texts{c.message});
        if (std::string(c.message) == "查询完成!") EXPECT_EQ(d.Text(IDC_CURRENT_ROW), c.row);
    }
}

TEST_F(RowCommands, CommandsWithoutAFileAsk_ForOne) {
    DialogDriver& d = Start(noLibraries.path());
    for (int id : {IDC_GOTO_ROW_BUTTON, IDC_QUERY_BUTTON, IDC_FIND, IDC_FIND_NEXT, ID_FILE_SAVE, ID_ROW_COMMENT,
                   ID_ROW_UNCOMMENT}) {
        ui.ClearMessages();
        d.Click(id);
        EXPECT_EQ(ui.MessageTexts(), Texts{"请打开文件!"}) << id;
    }
}

TEST_F(RowCommands, CommentAndUncommentCopies) {
    struct Case {
        const char* name;
        std::string content;
        std::vector<int> rows;  // selected list rows
        int command;
        const char* copyName;
        std::string copy;
    };
    const Case cases[] = {
        {"a.txt", "x1\nx2\nx3\nx4\nx5", {2, 4}, ID_ROW_COMMENT, "a_Note.txt", "x1\r\nx2\r\n% x3\r\nx4\r\n% x5\r\n"},
        // The whole run of marks goes; the blank after it stays.
        {"b.dat", "%%% one\r\n%two\nthree\n", {0, 2}, ID_ROW_UNCOMMENT, "b_DeNote.dat", " one\r\n%two\r\nthree\r\n"},
        {"noext", "p\nq\n", {1}, ID_ROW_COMMENT, "noext_Note", "p\r\n% q\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogDriver& d = Start(noLibraries.path());
        Open(files.write(c.name, c.content));
        d.Select(IDC_PAGE_LIST, c.rows);
        d.Click(c.command);
        const std::string copy = files.path() + "/" + c.copyName;
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_EQ(readAll(copy), c.copy);
        EXPECT_EQ(readAll(files.path() + "/" + c.name), c.content);
        // The copy is shown from then on.
        EXPECT_EQ(d.Text(IDC_PATH), copy);
    }
}

TEST_F(RowCommands, ACommentCopyThatIsTheShownFileIsRefused) {
    DialogDriver& d = Start(noLibraries.path());
    const std::string shown = files.write("a.txt", "x1\nx2\n");
    std::filesystem::create_symlink(shown, files.path() + "/a_Note.txt");
    Open(shown);
    d.Select(IDC_PAGE_LIST, {0});
    d.Click(ID_ROW_COMMENT);
    EXPECT_EQ(ui.MessageTexts(), Texts{"打开失败!"});
    EXPECT_EQ(readAll(shown), "x1\nx2\n");
    EXPECT_EQ(d.Text(IDC_PATH), shown);
}

TEST_F(RowCommands, SaveWritesTheEditedPage) {
    DialogDriver& d = Start(noLibraries.path());
    const std::string shown = files.write("pages.dat", tess::host::testing::numberedLines(250, "\n", "\n"));
    Open(shown);
    d.Click(IDC_NEXT_PAGE);
    d.Select(IDC_PAGE_LIST, {0, 1});
    d.Click(ID_ROW_DELETE);
    // A changed rows-per-page box does not move the page being saved.
    d.Type(IDC_ROWS_PER_PAGE, "30");
    const std::string saved = files.path() + "/saved.dat";
    ui.AnswerFile(saved);
    d.Click(ID_FILE_SAVE);
    EXPECT_EQ(ui.MessageTexts(), Texts{"保存完成!"});
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    const plat::FileDialogSpec& spec = ui.FileDialogs()[1];
    EXPECT_FALSE(spec.open);
    EXPECT_EQ(spec.title, "Save");
    EXPECT_EQ(spec.defaultExt, "dat");
    EXPECT_TRUE(spec.overwritePrompt);
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(spec.filters, (Filters{{"All(*.*)", "*.*"}}));

    std::string expected;
    for (int i = 1; i <= 250; ++i)
        if (i != 101 && i != 102) expected += "line " + std::to_string(i) + "\r\n";
    EXPECT_EQ(readAll(saved), expected);
    // The view is unchanged and the saved file not opened.
    EXPECT_EQ(d.Text(IDC_PATH), shown);
    EXPECT_EQ(d.Items(IDC_PAGE_LIST).size(), 98u);

    // Saving over the shown file would truncate what is being read.
    ui.ClearMessages();
    ui.AnswerFile(shown);
    d.Click(ID_FILE_SAVE);
    EXPECT_EQ(ui.MessageTexts(), Texts{"写入文件失败!"});
    EXPECT_EQ(readAll(shown), tess::host::testing::numberedLines(250, "\n", "\n"));
}

TEST_F(RowCommands, SaveKeepsTheBytesOfRowsThatAreNotUtf8) {
    DialogDriver& d = Start(noLibraries.path());
    // A GBK row ("测 1") and a Latin-1 row, then a UTF-8 row and a GBK row
    // the user edits.
    Open(files.write("bytes.dat", "\xB2\xE2 1\n\xE9t\xE9 2\nr3\n\xB2\xE2 4\n"));
    // Opened in the editor, shown decoded, and left as it was shown.
    d.Select(IDC_PAGE_LIST, {0});
    d.Click(ID_ROW_EDIT);
    EXPECT_EQ(d.Text(IDC_ROW_EDITOR), "测 1");
    d.Notify(IDC_ROW_EDITOR, plat::Notify::KillFocus);
    d.Select(IDC_PAGE_LIST, {2});
    d.Click(ID_ROW_EDIT);
    d.Type(IDC_ROW_EDITOR, "r3 改");
    d.Notify(IDC_ROW_EDITOR, plat::Notify::KillFocus);
    d.Select(IDC_PAGE_LIST, {3});
    d.Click(ID_ROW_EDIT);
    d.Type(IDC_ROW_EDITOR, "测 4 改");
    d.Notify(IDC_ROW_EDITOR, plat::Notify::KillFocus);
    const std::string saved = files.path() + "/saved.dat";
    ui.AnswerFile(saved);
    d.Click(ID_FILE_SAVE);
    EXPECT_EQ(ui.MessageTexts(), Texts{"保存完成!"});
    // 改 is B8C4 in GBK (Python's gb18030 codec).
    EXPECT_EQ(readAll(saved), "\xB2\xE2 1\r\n\xE9t\xE9 2\r\nr3 改\r\n\xB2\xE2 4 \xB8\xC4\r\n");
}

TEST_F(RowCommands, AByteOrderMarkIsNoPartOfTheFirstRowAndEveryCopyKeepsIt) {
    const std::string mark = "\xEF\xBB\xBF";
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("track.dat", readAll(std::string(TESS_TEST_DATA) + "/reader/utf8_bom_header.dat")));
    EXPECT_EQ(d.Text(IDC_LINE_COUNT), "5");
    EXPECT_EQ(d.Text(IDC_DATA_ROW_COUNT), "3");
    EXPECT_EQ(d.Text(IDC_COLUMN_COUNT), "2");
    EXPECT_EQ(d.Items(IDC_PAGE_LIST),
              (Texts{"% track saved by a Windows editor", "% lon lat", "120.0 30.0", "120.5 30.0", "120.5 30.5"}));
    d.Type(IDC_QUERY_ROW, "1");
    d.Type(IDC_QUERY_COLUMN, "1");
    d.Click(IDC_QUERY_BUTTON);
    EXPECT_EQ(d.Text(IDC_QUERY_RESULT), "%");

    // The first data row commented out: the copy begins with the mark, and
    // is shown from then on.
    ui.ClearMessages();
    d.Select(IDC_PAGE_LIST, {2});
    d.Click(ID_ROW_COMMENT);
    const std::string note = files.path() + "/track_Note.dat";
    const std::string noted = "% track saved by a Windows editor\r\n% lon lat\r\n% 120.0 30.0\r\n120.5 30.0\r\n120.5 30.5\r\n";
    EXPECT_EQ(readAll(note), mark + noted);
    ASSERT_EQ(d.Text(IDC_PATH), note);
    EXPECT_EQ(d.Text(IDC_DATA_ROW_COUNT), "2");

    // Saved with its first line deleted from the page: still the mark first.
    d.Select(IDC_PAGE_LIST, {0});
    d.Click(ID_ROW_DELETE);
    const std::string saved = files.path() + "/saved.dat";
    ui.AnswerFile(saved);
    d.Click(ID_FILE_SAVE);
    EXPECT_EQ(ui.MessageTexts(), Texts{"保存完成!"});
    EXPECT_EQ(readAll(saved), mark + noted.substr(noted.find("% lon")));
}

TEST_F(RowCommands, PreviousPageAfterDeletingRowsStillShowsThePageBefore) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("pages.dat", tess::host::testing::numberedLines(250, "\n", "")));
    d.Click(IDC_LAST_PAGE);
    d.Select(IDC_PAGE_LIST, {0, 1, 2});
    d.Click(ID_ROW_DELETE);
    d.Click(IDC_PREVIOUS_PAGE);
    std::vector<std::string> items = d.Items(IDC_PAGE_LIST);
    ASSERT_EQ(items.size(), 100u);
    EXPECT_EQ(items.front(), "line 101");
}

TEST_F(RowCommands, InsertEditAndCopy) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("rows.dat", "r1\nr2\nr3\n"));
    d.Select(IDC_PAGE_LIST, {1});
    d.Click(ID_ROW_INSERT);
    EXPECT_EQ(d.Items(IDC_PAGE_LIST), (Texts{"r1", "", "r2", "r3"}));

    d.Select(IDC_PAGE_LIST, {3});
    d.Click(ID_ROW_EDIT);
    EXPECT_TRUE(d.Visible(IDC_ROW_EDITOR));
    EXPECT_EQ(d.Text(IDC_ROW_EDITOR), "r3");
    d.Type(IDC_ROW_EDITOR, "r3 edited");
    d.Notify(IDC_ROW_EDITOR, plat::Notify::KillFocus);
    EXPECT_FALSE(d.Visible(IDC_ROW_EDITOR));
    EXPECT_EQ(d.Items(IDC_PAGE_LIST), (Texts{"r1", "", "r2", "r3 edited"}));

    d.Select(IDC_PAGE_LIST, {0, 3});
    d.Click(ID_ROW_COPY);
    EXPECT_EQ(plat::GetClipboardText(), "r1\r\nr3 edited\r\n");
}

TEST_F(RowCommands, ContextMenuOverThePageList) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("rows.dat", "r1\nr2\nr3\n"));
    auto rightClick = [&] {
        QWidget* list = dlg->itemWidget(IDC_PAGE_LIST);
        QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list, &e);
    };
    struct Case {
        std::vector<int> selected;
        bool oneRowCommands;  // 插入 and 编辑
    };
    for (const Case& c : {Case{{1}, true}, Case{{0, 2}, false}}) {
        d.Select(IDC_PAGE_LIST, c.selected);
        ui.AnswerPopup(ID_ROW_COPY);
        rightClick();
        ASSERT_FALSE(ui.Popups().empty());
        const std::vector<plat::MenuItem>& items = ui.Popups().back();
        Texts texts;
        for (const plat::MenuItem& m : items) {
            texts.push_back(m.text);
            const bool oneRow = m.id == ID_ROW_INSERT || m.id == ID_ROW_EDIT;
            EXPECT_EQ(m.disabled, oneRow && !c.oneRowCommands) << m.text;
        }
        EXPECT_EQ(texts, (Texts{"查看", "查看more", "复制", "注释", "反注释", "插入", "删除", "编辑"}));
    }
    EXPECT_EQ(plat::GetClipboardText(), "r1\r\nr3\r\n");
    // Recorded in 文件 > 最近 with an empty text.
    ASSERT_FALSE(dlg->RecentItems().empty());
    EXPECT_EQ(dlg->RecentItems().front().id, ID_ROW_COPY);
    EXPECT_EQ(dlg->RecentItems().front().text, "");
}

TEST_F(RowCommands, ColumnViewThroughQuesmer) {
    DialogDriver& d = Start(HOST_FAKE_PLUGINS);
    Open(files.write("view.dat", "%% t lon lat\r\n1 2 3\n4 5 6 7\n8 9\n"));
    struct Case {
        int row;
        int command;
        const char* arguments;
    };
    const Case cases[] = {
        {2, ID_ROW_VIEW, "4| t lon lat|4 5 6 7|-|-|-|-"},
        {2, ID_ROW_VIEW_MORE, "4| t lon lat|1 2 3|-|-|RowCur 4 5 6 7|Row3 8 9"},
        {1, ID_ROW_VIEW_MORE, "3| t lon lat|%% t lon lat|-|-|RowCur 1 2 3|Row3 4 5 6 7"},
        // The first row of the page has no row above, the last none below.
        {0, ID_ROW_VIEW_MORE, "4| t lon lat||-|-|RowCur %% t lon lat|Row3 1 2 3"},
        {3, ID_ROW_VIEW_MORE, "2| t lon lat|4 5 6 7|-|-|RowCur 8 9|Row3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        fakeProbeCalls().clear();
        d.Select(IDC_PAGE_LIST, {c.row});
        d.Click(c.command);
        ASSERT_EQ(fakeProbeCalls().size(), 1u);
        EXPECT_EQ(fakeProbeCalls()[0].exportName, "CreateColSelect");
        EXPECT_EQ(fakeProbeCalls()[0].text, c.arguments);
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(RowCommands, ColumnViewWithoutQuesmer) {
    DialogDriver& d = Start(HOST_BARE_PLUGINS);
    Open(files.write("view.dat", "1 2 3\n"));
    for (int id : {ID_ROW_VIEW, ID_ROW_VIEW_MORE}) {
        ui.ClearMessages();
        d.Click(id);
        EXPECT_EQ(ui.MessageTexts(), Texts{"Load QuesmerDll Failed!"});
    }
    ui.ClearMessages();
    d.Click(IDC_MORE_FIND);
    EXPECT_EQ(ui.MessageTexts(), Texts{"内存映射读取失败!"});
}

// A window that asks the host for its current line as the find window does.
class Asker : public plat::Dialog {
public:
    Asker() : plat::Dialog(spec()) {
        OnMessage(WM_GOTO_ROW, [this](uintptr_t wParam, intptr_t) {
            answers.push_back(static_cast<int64_t>(wParam));
            return intptr_t{1};
        });
    }
    static const plat::DialogSpec& spec() {
        static plat::DialogSpec s = [] {
            plat::DialogSpec d;
            d.caption = "asker";
            d.w = 50;
            d.h = 20;
            return d;
        }();
        return s;
    }
    std::vector<int64_t> answers;
};

TEST_F(RowCommands, WindowMessagesMoveAndAnswer) {
    DialogDriver& d = Start(noLibraries.path());
    Open(files.write("survey.dat", surveyLines()));
    Asker asker;
    ASSERT_TRUE(asker.Create());
    EXPECT_EQ(dlg->SendMessage(WM_GOTO_ROW, 180), 1);
    EXPECT_EQ(d.Text(IDC_CURRENT_ROW), "180");
    EXPECT_EQ(d.Text(IDC_GOTO_ROW), "180");
    EXPECT_EQ(d.Text(IDC_PAGE_TEXT), "2/3");
    EXPECT_EQ(dlg->SendMessage(WM_QUERY_ROW, reinterpret_cast<uintptr_t>(asker.GetSafeHwnd())), 1);
    EXPECT_EQ(asker.answers, std::vector<int64_t>{180});
    EXPECT_TRUE(ui.MessageTexts().empty());
    dlg->SendMessage(WM_GOTO_ROW, 0);
    EXPECT_EQ(ui.MessageTexts(), Texts{"转到行位置错误!"});
    EXPECT_EQ(d.Text(IDC_CURRENT_ROW), "180");
}

// The FIND window as the user sees it: found among the top-level windows and
// worked through its widgets, since the export hands back no handle.
class FindWindow {
public:
    explicit FindWindow(QWidget* w) : m_w(w) {}
    static std::set<QWidget*> All() {
        std::set<QWidget*> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == "FIND" && w->isVisible()) all.insert(w);
        return all;
    }
    bool Open() const { return All().count(m_w) != 0; }
    QAbstractButton* Button(const QString& text) const {
        for (QAbstractButton* b : m_w->findChildren<QAbstractButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    void Click(const QString& text) const {
        QAbstractButton* b = Button(text);
        ASSERT_NE(b, nullptr) << text.toStdString();
        b->click();
    }
    // The edits in the order the window makes them.
    void Type(int id, const QString& text) const {
        const int order[] = {5005, 5006, 5007, 5008, 5009, 5018, 5023, 5016, 5024, 5020, 5031};
        std::vector<QLineEdit*> edits;
        for (QLineEdit* e : m_w->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(e->parent())) edits.push_back(e);
        ASSERT_EQ(edits.size(), std::size(order));
        for (size_t i = 0; i < edits.size(); ++i)
            if (order[i] == id) edits[i]->setText(text);
    }
    QComboBox* Columns() const { return m_w->findChild<QComboBox*>(); }

private:
    QWidget* m_w;
};

TEST_F(RowCommands, FindWindowMovesTheHost) {
    DialogDriver& d = Start(TESS_BIN_DIR);
    Open(kData + "header3_values_and_tags.dat");
    std::set<QWidget*> before = FindWindow::All();
    d.Click(IDC_MORE_FIND);
    std::set<QWidget*> after = FindWindow::All();
    ASSERT_EQ(after.size(), before.size() + 1);
    QWidget* w = nullptr;
    for (QWidget* x : after)
        if (!before.count(x)) w = x;
    FindWindow find(w);
    ASSERT_NE(find.Columns(), nullptr);
    QStringList names;
    for (int i = 0; i < find.Columns()->count(); ++i) names << find.Columns()->itemText(i);
    EXPECT_EQ(names, (QStringList{"1:time", "2:value", "3:tag"}));

    struct Step {
        const char* radio;   // chosen first (null: keep)
        int edit;            // typed first (0: none)
        const char* typed;
        const char* column;
        const char* button;
        const char* message;
        const char* current;  // host's current line afterwards
    };
    const Step steps[] = {
        {"大于", 5008, "10", "2:value", "查找", nullptr, "5"},
        {nullptr, 0, nullptr, "2:value", "下一个", nullptr, "7"},
        {nullptr, 0, nullptr, "2:value", "下一个", nullptr, "8"},
        {nullptr, 0, nullptr, "2:value", "下一个", "到达文件尾!", "8"},
        {"含字符串", 5020, "b", "3:tag", "查找", nullptr, "5"},
        {nullptr, 0, nullptr, "3:tag", "下一个", nullptr, "6"},
        // Even file line numbers, header lines counted.
        {"行号整除(a*k+b)", 5016, "2", "1:time", "查找", nullptr, "4"},
        {nullptr, 0, nullptr, "1:time", "下一个", nullptr, "6"},
        // Column 0 is the data row number.
        {"等于", 5009, "3", "0", "查找", nullptr, "6"},
        {"小于", 5005, "0", "2:value", "查找", "未找到!", "6"},
    };
    int index = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        ui.ClearMessages();
        if (s.radio) find.Click(QString::fromUtf8(s.radio));
        if (s.edit) find.Type(s.edit, QString::fromUtf8(s.typed));
        find.Columns()->setEditText(QString::fromUtf8(s.column));
        find.Click(QString::fromUtf8(s.button));
        EXPECT_EQ(ui.MessageTexts(), s.message ? Texts{s.message} : Texts{});
        EXPECT_EQ(d.Text(IDC_CURRENT_ROW), s.current);
    }
    // A search that runs out of memory in the middle of the file (Penwold's
    // seam) has found nothing in part of it: said as a file that cannot be
    // opened, not as one without the row.
    ui.ClearMessages();
    {
        // Open reads 6 lines, the search's first move 4: the 12th line read
        // is data row 3.
        tess_test::FailingLineRead seam(12);
        ASSERT_TRUE(seam.armed());
        find.Click("查找");  // still 小于 0 in 2:value
    }
    EXPECT_EQ(ui.MessageTexts(), Texts{"打开文件失败!"});
    ui.ClearMessages();
    find.Click("查找");
    EXPECT_EQ(ui.MessageTexts(), Texts{"未找到!"});
    find.Click("关闭");
    EXPECT_FALSE(find.Open());
}

TEST_F(RowCommands, FindWindowWithoutAFile) {
    DialogDriver& d = Start(TESS_BIN_DIR);
    std::set<QWidget*> before = FindWindow::All();
    d.Click(IDC_MORE_FIND);
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
    QWidget* w = nullptr;
    for (QWidget* x : FindWindow::All())
        if (!before.count(x)) w = x;
    ASSERT_NE(w, nullptr);
    FindWindow find(w);
    EXPECT_EQ(find.Columns()->count(), 0);
    for (const char* button : {"查找", "下一个"}) {
        ui.ClearMessages();
        find.Click(QString::fromUtf8(button));
        EXPECT_EQ(ui.MessageTexts(), Texts{"打开文件失败!"});
    }
    find.Click("关闭");
}

}  // namespace
