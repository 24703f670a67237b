// The string table dialog: column modes 0 to 3, the table's menu, and loading
// columns from a data file with one message for all unknown words.
#include "libs/dialogs/list_fixture.h"
#include "named_pipe.h"
#include "test_files.h"

namespace quesmer_test {
namespace {

using plat::testing::DialogDriver;
using Strings = QuesmerStringList;
using Table = std::vector<std::vector<std::string>>;

// Runs the dialog opened by CreateStrMap from queued scripts and checks the three string lists it
// hands back. A column text holds a mode, a title and words; a line feed separates the starting
// words from the choices. In the table, column 0 is the row number and columns 1 to 3 are the
// texts. Menu answers, and the script for the nested load dialog, are used up in the order they
// were queued, so the table's own script has to come before answerLoad.
constexpr int kTable = 18057, kPrompt = 18032;
// Indexed from 0 while table columns count from 1: a double click in table column 1 opens
// kChoice[0], one in column 2 opens kChoice[1].
constexpr int kChoice[3] = {18061, 18062, 18063};
// These are the answers to give the menu, not positions in it: in the recorded popup, open is
// entry 1 and delete is entry 2.
constexpr int kMenuAdd = 32777, kMenuOpen = 32778, kMenuDelete = 32771, kMenuClear = 32773;

// Nothing here frees the lists. Starting from null lets a test see that a cancelled call handed
// out none.
struct MapOut {
    bool ok = false;
    Strings *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
};

class StrMapTest : public ListDialogTest {
protected:
    // A null text goes on as null, meaning a column that is not given, which differs from an empty
    // text. The others are copied into writable buffers that live until the call returns.
    MapOut call(bool editable, const char* t1, const char* t2, const char* t3, const char* prompt = nullptr) {
        auto strMap = exportOf<CreateStrMapFn>("CreateStrMap");
        std::vector<char> b1 = buffer(t1 ? t1 : ""), b2 = buffer(t2 ? t2 : ""), b3 = buffer(t3 ? t3 : "");
        MapOut o;
        o.ok = strMap(editable, t1 ? b1.data() : nullptr, t2 ? b2.data() : nullptr, t3 ? b3.data() : nullptr, prompt,
                      &o.c1, &o.c2, &o.c3);
        return o;
    }
};

TEST_F(StrMapTest, ReadOnlyFreeTextAndMissingColumns) {
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "STRMAP");
        EXPECT_EQ(d.Text(kPrompt), "替换表");
        EXPECT_EQ(titles(d, kTable), (std::vector<std::string>{"Num", "Old", "New", ""}));
        EXPECT_EQ(cells(d, kTable), (Table{{"1", "a", "", ""}, {"2", "b", "", ""}, {"3", "c,d", "", ""}}));
        // Row number, mode 0 column and missing column: a double click must open no editor in any
        // of them. Column 2, in mode 1, is the one that can be edited.
        for (int col : {0, 1, 3}) {
            doubleClick(d, kTable, 0, col);
            EXPECT_FALSE(d.Visible(kEditor)) << col;
        }
        editCell(d, kTable, 1, 2, kEditor, "B");
        d.Ok();
    });
    // Commas belong to the words of a column text.
    MapOut o = call(false, "0 Old a b c,d", "1 New", nullptr, "替换表");
    ASSERT_TRUE(o.ok);
    // The longest column sets the number of rows, here three, and each list gets that many
    // entries, even the one for the missing column.
    EXPECT_EQ(*o.c1, (Strings{"a", "b", "c,d"}));
    EXPECT_EQ(*o.c2, (Strings{"", "B", ""}));
    EXPECT_EQ(*o.c3, (Strings{"", "", ""}));
}

TEST_F(StrMapTest, ChoiceColumnsPickOrTypeAndFurtherValuesAddRows) {
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(titles(d, kTable), (std::vector<std::string>{"Num", "Type", "Kind", "Note"}));
        EXPECT_EQ(cells(d, kTable), (Table{{"1", "int", "a", ""}, {"2", "", "b", ""}}));
        doubleClick(d, kTable, 0, 1);
        ASSERT_TRUE(d.Visible(kChoice[0]));
        // Mode 3 accepts only a listed choice, while mode 2 below also takes typed text such as
        // "typed", which is not among "x y".
        EXPECT_TRUE(d.dialog().ComboBoxAt(kChoice[0]).IsDropDownList());
        EXPECT_EQ(d.Items(kChoice[0]), (std::vector<std::string>{"int", "short", "char"}));
        d.Choose(kChoice[0], 1);
        // Sent by hand, as the script moves no real focus; losing it is what hides the combo.
        d.Notify(kChoice[0], plat::Notify::KillFocus);
        EXPECT_FALSE(d.Visible(kChoice[0]));
        doubleClick(d, kTable, 1, 2);
        EXPECT_FALSE(d.dialog().ComboBoxAt(kChoice[1]).IsDropDownList());
        d.Type(kChoice[1], "typed");
        d.Notify(kChoice[1], plat::Notify::KillFocus);
        d.Ok();
    });
    // "int" before the line feed fills row 1 and the words after it are the choices. The second
    // column has two starting words, so there are two rows and Type is empty in row 2.
    MapOut o = call(false, "3 Type int\nint short char", "2 Kind a b\nx y", "0 Note");
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(*o.c1, (Strings{"short", ""}));
    EXPECT_EQ(*o.c2, (Strings{"a", "typed"}));
}

TEST_F(StrMapTest, TableMenuOnlyWhenRowsAreEditable) {
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, 0);
        d.Ok();
    });
    // Column 1 is in mode 1, so its cells can be edited, but with editable false the rows are
    // fixed and a right click opens no menu.
    call(false, "1 Name a", nullptr, nullptr);
    EXPECT_TRUE(ui.Popups().empty());

    // One answer for each right click below. Two adds take the table from one row to three,
    // deleting row 0 removes "a" and renumbers the rest, 0 picks nothing, clear empties the table
    // and the last add leaves a single empty row.
    for (int id : {kMenuAdd, kMenuAdd, kMenuDelete, 0, kMenuClear, kMenuAdd}) ui.AnswerPopup(id);
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, -1);
        rightClick(d, kTable, -1);
        EXPECT_EQ(cells(d, kTable).size(), 3u);
        rightClick(d, kTable, 0);
        EXPECT_EQ(cells(d, kTable), (Table{{"1", "", "", ""}, {"2", "", "", ""}}));
        rightClick(d, kTable, -1);
        rightClick(d, kTable, 0);
        rightClick(d, kTable, -1);
        d.Ok();
    });
    MapOut o = call(true, "1 Name a", nullptr, nullptr);
    ASSERT_EQ(ui.Popups().size(), 6u);
    // The first menu was opened at row -1, the empty space, where there is nothing to delete. The
    // third was opened on row 0, so the entry is enabled.
    EXPECT_TRUE(ui.Popups()[0][2].disabled);  // "删除" on empty space
    EXPECT_FALSE(ui.Popups()[2][2].disabled);
    EXPECT_EQ(ui.Popups()[0][1].text, "打开");
    EXPECT_EQ(*o.c1, Strings{""});
}

// The load asks for the file and one column per given table column; queued
// after the table's own script, as the dialogs open in that order.
void answerLoad(plat::testing::ScriptedUi& ui, const std::string& path) {
    ui.AnswerPopup(kMenuOpen);
    // The path is captured by value because the script runs only after this helper has returned.
    ui.OnDialog([path](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "OPEN");
        EXPECT_TRUE(d.Visible(kCombo[3]));
        // The given columns start at index 3, so index 4 is the second and index 5 the third.
        // Callers must therefore pass a second column titled "Type" and no third one.
        EXPECT_EQ(d.Text(kLabel[4]), "Type");
        EXPECT_FALSE(d.Visible(kCombo[5]));
        d.Type(kFileEdit, path);
        // A column can be given as a bare number or, as below, as number and title.
        d.Type(kCombo[3], "1");
        d.Type(kCombo[4], "2:type");
        d.Ok();
    });
}

TEST_F(StrMapTest, LoadShowsOneMessageForEveryUnknownWord) {
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, -1);
        // Loaded rows go after the existing "p". Unknown words stay in the table, and the message
        // counts table rows: "long" is the second row of the file but is reported as 3.
        EXPECT_EQ(cells(d, kTable), (Table{{"1", "p", "", ""}, {"2", "x", "int", ""}, {"3", "y", "long", ""},
                                           {"4", "z", "short", ""}, {"5", "w", "float", ""}}));
        d.Ok();
    });
    answerLoad(ui, fixture("types_two_unknown.dat"));
    MapOut o = call(true, "1 Name p", "3 Type\nint short", nullptr);
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Type Error!\n3: long\n5: float"});
    EXPECT_EQ(*o.c2, (Strings{"", "int", "long", "short", "float"}));
}

TEST_F(StrMapTest, ManyUnknownWordsStillGiveOneMessage) {
    const std::string path = folder + "/many_unknown.dat";
    std::ofstream out(path, std::ios::binary);
    out << "% name type\n";
    for (int i = 0; i < 25; ++i) out << "v" << i << " long\n";
    // Closing flushes the text to disk; the dialog opens the file by its path while out is still
    // in scope.
    out.close();
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, -1);
        EXPECT_EQ(cells(d, kTable).size(), 25u);
        d.Ok();
    });
    answerLoad(ui, path);
    ASSERT_TRUE(call(true, "1 Name", "3 Type\nint short", nullptr).ok);
    ASSERT_EQ(ui.Messages().size(), 1u);
    const std::string& text = ui.Messages()[0].text;
    // rfind with position 0 matches only at the start, so this checks how the message begins.
    EXPECT_EQ(text.rfind("Type Error!\n1: long\n", 0), 0u) << text;
    // The count follows row 10 directly, so no eleventh row is listed; 25 is the total of unknown
    // words.
    EXPECT_NE(text.find("\n10: long\n... (25)"), std::string::npos) << text;
}

TEST_F(StrMapTest, LoadOfAMissingFileAndCancelKeepTheLists) {
    ui.OnDialog([](DialogDriver& d) {
        editCell(d, kTable, 0, 1, kEditor, "kept");
        d.Ok();
    });
    // This list is read again at the end, to show that a later cancelled call leaves lists already
    // handed out as they were.
    MapOut first = call(false, "1 Name a", nullptr, nullptr);
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, -1);
        // The failed load has shown its message by now, and the row from before must still be
        // there.
        EXPECT_EQ(cells(d, kTable).size(), 1u);
        d.Cancel();
    });
    answerLoad(ui, "/no/such/file.dat");
    MapOut second = call(true, "1 Name a", "1 Type", nullptr);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.c1, nullptr);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File failed!"});
    EXPECT_EQ(*first.c1, Strings{"kept"});
}

// A named pipe typed as the file to load is refused as a file that cannot be
// opened, at once: nothing ever writes to it.
TEST_F(StrMapTest, ANamedPipeIsNoFileToLoad) {
    tess_test::TempDir dir("tess_strmap_pipe");
    // Declared after dir, so it is destroyed first, while its folder still exists.
    tess_test::NamedPipe pipe(dir.path() + "/pipe.dat");
    // Without a pipe the path would simply be missing, and the same message would let the test
    // pass for the wrong reason.
    ASSERT_TRUE(pipe.made());
    ui.OnDialog([](DialogDriver& d) {
        rightClick(d, kTable, -1);
        d.Cancel();
    });
    answerLoad(ui, pipe.path());
    // Lives outside the guarded call so that its result can still be checked afterwards.
    MapOut out;
    EXPECT_TRUE(pipe.runGuarded([&] { out = call(true, "1 Name a", "1 Type", nullptr); })) << "waited on the pipe";
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File failed!"});
}

}  // namespace
}  // namespace quesmer_test
