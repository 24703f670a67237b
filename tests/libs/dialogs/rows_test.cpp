// Row descriptors: what the dialogs show for each kind of file row and
// parameter row, and what comes back on OK.
#include <QLineEdit>

#include "file_dialog_checks.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "named_pipe.h"
#include "test_files.h"

namespace quesmer_test {
namespace {

// The defaults describe a plain open-file row with nothing in it, so {} in the table still checks
// all three controls and the label.
struct FileShows {
    bool label = true, edit = true, browse = true;
    std::string labelText = "文件";
    std::string editText;
    bool readOnly = false;
};

// What row 1 should look like just before OK. The text is compared after any typing, while the
// items are compared before it.
struct RowShows {
    bool visible = true;
    std::string labelText;
    std::vector<std::string> items;
    std::string text;
    // True for a list that allows no typing. Its width is then the number after the line feed, 0
    // when that is "0".
    bool dropList = false;
    int droppedWidth = 0;
};

// An empty row stands for a null buffer, and then rowShows and rowBack are not looked at.
// Placeholders such as "{five}" are allowed in file, shows.editText and fileBack, the three fields
// the test expands.
struct RowCase {
    const char* name;
    std::string file;  // file row descriptor
    std::string row;   // descriptor of parameter row 1; "" for a null buffer
    std::string typed;  // typed into row 1 before OK, "" for nothing
    FileShows shows;
    RowShows rowShows;
    std::string fileBack, rowBack;
};

// Makes failures name the case, since GoogleTest would otherwise dump the bytes of the struct.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kFive = {"1:t", "2:x", "3:y", "4:z", "5:g"};

// The number at the front selects the kind of row. "7 x" is no known file kind, so the row opens
// files and keeps the whole text, while "-1 名称 abc" is split into label and value. For parameter
// rows, -1 lists the columns of the file: "-1 X1 2" shows "2:x", and "-1 X1 7" shows the bare "7"
// because the file has five columns. A positive number preselects that item. "\n150" makes a
// drop-down list 150 wide and leaves the line feed in the last item; "\r200" sets the width of an
// editable list.
const RowCase kRowCases[] = {
    // File rows.
    {"empty_is_open_file", "", "", "", {true, true, true, "文件", ""}, {}, "", ""},
    {"zero_stays_in_edit", "0", "", "", {true, true, true, "文件", "0"}, {}, "0", ""},
    {"above_four_is_open_file", "7 x", "", "", {true, true, true, "文件", "7 x"}, {}, "7 x", ""},
    {"hidden_file_comes_back_unchanged", "-5 a", "", "", {false, false, false, "文件", "-5 a"}, {}, "-5 a", ""},
    {"fixed_input_reads_columns", "-3 输入 {five}", "-1 X1 2", "", {true, true, false, "输入", "{five}", true},
     {true, "X1", kFive, "2:x"}, "{five}", "2:x"},
    {"information_line_keeps_leading_blanks", "-2  信息 行", "", "", {false, true, false, "文件", "  信息 行", true},
     {}, "  信息 行", ""},
    {"free_text", "-1 名称 abc", "", "", {true, true, false, "名称", "abc"}, {}, "abc", ""},
    {"labelled_open", "1 输入 /tmp/a.dat", "", "", {true, true, true, "输入", "/tmp/a.dat"}, {}, "/tmp/a.dat", ""},
    {"save", "2   /tmp/out.txt", "", "", {true, true, true, "保存为", "/tmp/out.txt"}, {}, "/tmp/out.txt", ""},
    {"labelled_save", "3 输出 /tmp/out.txt", "", "", {true, true, true, "输出", "/tmp/out.txt"}, {}, "/tmp/out.txt", ""},
    {"open_read_at_once_no_preselection", "4 配置 {five}", "-1 列", "", {true, true, true, "配置", "{five}"},
     {true, "列", kFive, ""}, "{five}", ""},
    // Column pickers on a five-column file.
    {"picker_column_zero", "4 配置 {five}", "-1 X1 0", "", {true, true, true, "配置", "{five}"}, {true, "X1", kFive, "0"},
     "{five}", "0"},
    {"picker_column_beyond_file", "4 配置 {five}", "-1 X1 7", "", {true, true, true, "配置", "{five}"},
     {true, "X1", kFive, "7"}, "{five}", "7"},
    {"drop_down_picker_cannot_show_zero", "4 配置 {five}", "-1 X1 0\n0", "", {true, true, true, "配置", "{five}"},
     {true, "X1", kFive, "", true}, "{five}", ""},
    {"picker_file_without_header", "4 配置 {no_header}", "-1 X1 3", "", {true, true, true, "配置", "{no_header}"},
     {true, "X1", {}, "3"}, "{no_header}", "3"},
    {"picker_first_line_empty", "4 配置 {first_empty}", "-1 X1 1", "", {true, true, true, "配置", "{first_empty}"},
     {true, "X1", {}, "1"}, "{first_empty}", "1"},
    {"picker_crlf_header", "4 配置 {crlf}", "-1 X1 3", "", {true, true, true, "配置", "{crlf}"},
     {true, "X1", {"1:t", "2:lon", "3:lat"}, "3:lat"}, "{crlf}", "3:lat"},
    {"picker_comma_separates_names", "-3 输入 {comma}", "-1 X1", "", {true, true, false, "输入", "{comma}", true},
     {true, "X1", {"1:x", "2:y", "3:z"}, ""}, "{comma}", ""},
    {"picker_without_file_is_empty", "", "-1 X1 2", "", {true, true, true, "文件", ""}, {true, "X1", {}, ""}, "", ""},
    // Parameter rows.
    {"hidden_row_comes_back_empty", "", "-4 隐藏 a b", "", {}, {false, "", {}, ""}, "", ""},
    {"free_text_row", "", "-2 系数 1.5 2", "", {}, {true, "系数", {"1.5 2"}, "1.5 2"}, "", "1.5 2"},
    {"list_first_selected", "", "1 提取模式 1:单提取 2:多量提取 3:分割提取", "", {},
     {true, "提取模式", {"1:单提取", "2:多量提取", "3:分割提取"}, "1:单提取"}, "", "1:单提取"},
    {"list_none_selected", "", "0 模式 1:a 2:b", "", {}, {true, "模式", {"1:a", "2:b"}, ""}, "", ""},
    {"list_kind_beyond_items", "", "5 模式 1:a 2:b", "", {}, {true, "模式", {"1:a", "2:b"}, ""}, "", ""},
    {"drop_down_list_keeps_line_feed", "", "2 模式 1:a 2:b\n0", "", {}, {true, "模式", {"1:a", "2:b\n"}, "2:b\n", true, 0},
     "", "2:b\n"},
    {"drop_down_list_width", "", "1 曲线类型 1:边框线 2:区域着色(无边)\n150", "", {},
     {true, "曲线类型", {"1:边框线", "2:区域着色(无边)\n"}, "1:边框线", true, 150}, "", "1:边框线"},
    {"editable_list_width", "", "1 阈值 1.0e-4 8.999280e-5=10/1852/60 \r200", "", {},
     {true, "阈值", {"1.0e-4", "8.999280e-5=10/1852/60"}, "1.0e-4", false, 200}, "", "1.0e-4"},
    {"typed_value_comes_back", "", "1 Y系数 2.5", "3.75", {}, {true, "Y系数", {"2.5"}, "3.75"}, "", "3.75"},
    // A drop-down list with nothing chosen shows nothing and hands back nothing.
    {"drop_down_list_kind_zero_selects_none", "", "0 模式 1:a 2:b\n120", "", {},
     {true, "模式", {"1:a", "2:b\n"}, "", true, 120}, "", ""},
    {"drop_down_list_kind_beyond_items_selects_none", "", "5 模式 1:a 2:b\n0", "", {},
     {true, "模式", {"1:a", "2:b\n"}, "", true, 0}, "", ""},
    {"drop_down_picker_without_preselection", "4 配置 {five}", "-1 X1\n0", "", {true, true, true, "配置", "{five}"},
     {true, "X1\n", kFive, "", true}, "{five}", ""},
};

// Every case runs against its own program folder with Penwold present, so commas separate column
// names here.
class RowTable : public QuesmerTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTable, ShowsAndReturns) {
    const RowCase& c = GetParam();
    // The table is constant and holds placeholders, so the expected path is filled in on a copy.
    FileShows want = c.shows;
    want.editText = expand(want.editText);
    // The references stay valid because the script runs within callOpen below.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "OPEN");
        EXPECT_EQ(d.Visible(kFileLabel), want.label);
        EXPECT_EQ(d.Visible(kFileEdit), want.edit);
        EXPECT_EQ(d.Visible(kBrowse), want.browse);
        // The text of a hidden label is not part of what a case promises, so it is skipped.
        if (want.label) EXPECT_EQ(d.Text(kFileLabel), want.labelText);
        EXPECT_EQ(d.Text(kFileEdit), want.editText);
        auto* edit = qobject_cast<QLineEdit*>(d.dialog().itemWidget(kFileEdit));
        // The assertion leaves only this script, not the test. It guards the dereference in the
        // next check.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->isReadOnly(), want.readOnly);
        // With a null buffer row 1 has no descriptor, and its controls have nothing to be compared
        // with.
        if (!c.row.empty()) {
            const RowShows& r = c.rowShows;
            EXPECT_EQ(d.Visible(kCombo[0]), r.visible);
            EXPECT_EQ(d.Visible(kLabel[0]), r.visible);
            if (r.visible) EXPECT_EQ(d.Text(kLabel[0]), r.labelText);
            EXPECT_EQ(d.Items(kCombo[0]), r.items);
            plat::ComboBox cb = d.dialog().ComboBoxAt(kCombo[0]);
            EXPECT_EQ(cb.IsDropDownList(), r.dropList);
            EXPECT_EQ(cb.GetDroppedWidth(), r.droppedWidth);
            // Typing comes before the text check: the case with item "2.5" types "3.75", and that
            // is both the text shown and the value returned.
            if (!c.typed.empty()) d.Type(kCombo[0], c.typed);
            EXPECT_EQ(d.Text(kCombo[0]), r.text);
        }
        // Rows without a buffer stay hidden.
        for (int i = 1; i < 9; ++i) EXPECT_FALSE(d.Visible(kCombo[i])) << "row " << i + 1;
        d.Ok();
    });
    Rows rows;
    rows.file = expand(c.file);
    // Left unset for an empty descriptor, so that the dialog receives a null pointer and not an
    // empty string.
    if (!c.row.empty()) rows.com[0] = c.row;
    Returned r = callOpen(rows);
    // Reports a script that did not fit the dialog, which could otherwise look like a wrong row.
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, expand(c.fileBack));
    if (!c.row.empty()) EXPECT_EQ(r.com[0], c.rowBack);
}

// The case name ends up in the test name, where only letters, digits and underscores are allowed
// and duplicates are rejected.
INSTANTIATE_TEST_SUITE_P(Descriptors, RowTable, ::testing::ValuesIn(kRowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both the file edit and the list are changed before Cancel, yet the buffers must still hold the
// descriptors as passed, including the leading kind number, not the values shown.
TEST_F(QuesmerTest, CancelLeavesBuffersAsTheyWere) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, "/tmp/other.dat");
        d.ChooseText(kCombo[0], "2:b");
        d.Cancel();
    });
    Rows rows;
    rows.file = "";
    rows.com[0] = "1 模式 1:a 2:b";
    Returned r = callOpen(rows);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.file, "");
    EXPECT_EQ(r.com[0], "1 模式 1:a 2:b");
}

// The row starts on the columns of the CRLF fixture. After Browse it lists the five names of the
// new file and goes back to the column its descriptor asks for, 2, whatever was chosen meanwhile.
// There is no line feed in the file row, so the dialog stays open until OK.
TEST_F(QuesmerTest, BrowseFillsPathAndShowsPreselectedColumnsAgain) {
    ui.AnswerFile(fixture("five_columns.dat"));
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Choose(kCombo[0], 3);
        d.Click(kBrowse);
        EXPECT_EQ(d.Items(kCombo[0]), (std::vector<std::string>{"1:t", "2:x", "3:y", "4:z", "5:g"}));
        EXPECT_EQ(d.Text(kCombo[0]), "2:x");
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Ok();
    });
    Rows rows;
    rows.file = "4 配置 {crlf}";
    rows.file = expand(*rows.file);
    rows.com[0] = "-1 X1 2";
    Returned r = callOpen(rows);
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& spec = ui.FileDialogs()[0];
    tess_test::expectDataFileOpen(spec);
    // The request starts without a file name even though the row already holds a path.
    EXPECT_EQ(spec.fileName, "");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, fixture("five_columns.dat"));
    EXPECT_EQ(r.com[0], "2:x");
}

// A named pipe chosen in the file row lists no columns and is never waited
// on: nothing ever writes to it.
TEST_F(QuesmerTest, BrowseToANamedPipeListsNoColumns) {
    // The directory is declared before the pipe, so the pipe object is destroyed first.
    tess_test::TempDir dir("tess_rows_pipe");
    tess_test::NamedPipe pipe(dir.path() + "/pipe.dat");
    ASSERT_TRUE(pipe.made());
    ui.AnswerFile(pipe.path());
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Click(kBrowse);
        EXPECT_TRUE(d.Items(kCombo[0]).empty());
        d.Ok();
    });
    Rows rows;
    rows.file = expand("4 配置 {crlf}");
    rows.com[0] = "-1 X1 2";
    // Declared outside the guarded call so that its result can be checked after the guard returns.
    Returned r;
    // The whole dialog call runs under the guard, because opening a pipe for reading can block
    // until a writer appears. A false result means the dialog was waiting.
    EXPECT_TRUE(pipe.runGuarded([&] { r = callOpen(rows); })) << "waited on the pipe";
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, pipe.path());
}

// Kind 3 turns the request into a save with an overwrite prompt, and the chosen path replaces the
// old one in the edit.
TEST_F(QuesmerTest, BrowseOnSaveRowAsksForSaveFile) {
    ui.AnswerFile("/tmp/result.txt");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Click(kBrowse);
        d.Ok();
    });
    Rows rows;
    rows.file = "3 输出 /tmp/old.txt";
    Returned r = callOpen(rows);
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_FALSE(ui.FileDialogs()[0].open);
    EXPECT_TRUE(ui.FileDialogs()[0].overwritePrompt);
    EXPECT_EQ(r.file, "/tmp/result.txt");
}

// The first click gets the cancelled reply and must change nothing; the second gets a file and
// closes the dialog, so Ok() is never called. Closing still counts as success and fills all
// buffers. Column 4 is looked up in the file just picked and gives "4:z", and the "42" typed
// before both clicks is kept.
TEST_F(QuesmerTest, LineFeedInFileRowClosesAfterBrowse) {
    // Replies are handed out in the order they are queued, so the cancel has to be queued before
    // the file.
    ui.CancelFile();
    ui.AnswerFile(fixture("five_columns.dat"));
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(kCombo[1], "42");
        d.Click(kBrowse);
        EXPECT_FALSE(d.dialog().HasEnded()) << "a cancelled file dialog leaves the dialog open";
        d.Click(kBrowse);
        EXPECT_TRUE(d.dialog().HasEnded());
    });
    Rows rows;
    rows.file = "1 文件\n";
    rows.com[0] = "-1 X1 4";
    rows.com[1] = "-2 值 1";
    Returned r = callOpen(rows);
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, fixture("five_columns.dat"));
    EXPECT_EQ(r.com[0], "4:z");
    EXPECT_EQ(r.com[1], "42");
}

}  // namespace
}  // namespace quesmer_test
