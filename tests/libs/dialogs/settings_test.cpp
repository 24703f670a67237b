// The settings file: values kept on OK, nothing touched on Cancel or without
// the flag, remembered values merged into each kind of descriptor, values
// longer than the old fixed read buffers, and buffers that are never overrun.
#include <stdlib.h>

#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/profile.h"

namespace quesmer_test {
namespace {

std::string stored(const std::string& ini, const std::string& section, const std::string& key) {
    return plat::GetPrivateProfileString(section, key, "<none>", ini);
}

TEST_F(QuesmerTest, OkKeepsEveryRowValueWithoutLineFeeds) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, "/data/line 7.dat");
        d.Choose(kCombo[0], 1);
        d.Ok();
    });
    Rows rows;
    // An empty descriptor still makes a file row, whose Path is kept. Leaving rows.file unset
    // gives no row and no Path key, as NullRowNeitherReadsNorWritesItsKey shows.
    rows.file = "";
    // The line feed belongs to the second item, so choosing index 1 returns "2:b\n" while the
    // settings file gets "2:b". The 0 after it is not part of the item.
    rows.com[0] = "1 模式 1:a 2:b\n0";
    rows.com[1] = "-2 系数 1.5";
    Returned r = callOpen(rows, "说明文字\r行1", 1, "Brackwell.ini", "FileStartEnd");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.com[0], "2:b\n") << "the caller still gets the item as it stands";
    EXPECT_EQ(stored(iniPath(), "FileStartEnd", "Path"), "/data/line 7.dat");
    EXPECT_EQ(stored(iniPath(), "FileStartEnd", "Com1"), "2:b");
    EXPECT_EQ(stored(iniPath(), "FileStartEnd", "Com2"), "1.5");
    // The third row was not given, so OK writes no key for it, not even an empty one.
    EXPECT_EQ(stored(iniPath(), "FileStartEnd", "Com3"), "<none>");
    EXPECT_EQ(readFile(iniPath()).find("说明文字"), std::string::npos) << "the note is never kept";
}

TEST_F(QuesmerTest, CancelLeavesBuffersAndSettingsFileUntouched) {
    plat::WritePrivateProfileString("Op", "Path", fixture("five_columns.dat"), iniPath());
    plat::WritePrivateProfileString("Op", "Com1", "3:c", iniPath());
    // Taken after seeding, so the comparison at the end covers the whole text of the file and not
    // just the two keys.
    std::string before = readFile(iniPath());
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        // The stored value already shows in the dialog, so Cancel has to drop a merged value as
        // well as the choice made by the script.
        EXPECT_EQ(d.Text(kCombo[0]), "3:c");
        d.Choose(kCombo[0], 0);
        d.Cancel();
    });
    Rows rows;
    rows.file = "1 输入";
    rows.com[0] = "1 模式 1:a 2:b";
    Returned r = callOpen(rows, nullptr, 1, "Brackwell.ini", "Op");
    EXPECT_FALSE(r.ok);
    // After Cancel the buffers still hold the descriptors as passed in, not the stored values that
    // were merged for display.
    EXPECT_EQ(r.file, "1 输入");
    EXPECT_EQ(r.com[0], "1 模式 1:a 2:b");
    EXPECT_EQ(readFile(iniPath()), before);
}

TEST_F(QuesmerTest, WithoutTheFlagNoSettingsAreReadOrWritten) {
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    Rows rows;
    rows.com[0] = "1 模式 1:a 2:b";
    // With flag 0 the file name and section may both be null, and OK creates no settings file.
    EXPECT_TRUE(callOpen(rows, nullptr, 0, nullptr, nullptr).ok);
    EXPECT_FALSE(fs::exists(iniPath()));

    plat::WritePrivateProfileString("Op", "Com1", "2:b", iniPath());
    std::string before = readFile(iniPath());
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Items(kCombo[0]), (std::vector<std::string>{"1:a", "2:b"}));
        // Typing a value that differs from the stored "2:b" makes an unwanted write visible in the
        // comparison below.
        d.Type(kCombo[0], "9");
        d.Ok();
    });
    // Flag 2 comes with a valid file name and section, yet settings stay off. The flag must not be
    // treated as a plain zero or nonzero switch.
    EXPECT_TRUE(callOpen(rows, nullptr, 2, "Brackwell.ini", "Op").ok);
    EXPECT_EQ(readFile(iniPath()), before);
}

TEST_F(QuesmerTest, NullRowNeitherReadsNorWritesItsKey) {
    // Seeds the key of a row the call does not pass. Its combo must stay hidden, and OK must leave
    // "zzz" alone instead of clearing it.
    plat::WritePrivateProfileString("Op", "Com2", "zzz", iniPath());
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_FALSE(d.Visible(kCombo[1]));
        d.Ok();
    });
    Rows rows;
    rows.com[0] = "-2 值 5";
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", "Op").ok);
    EXPECT_EQ(stored(iniPath(), "Op", "Com1"), "5");
    EXPECT_EQ(stored(iniPath(), "Op", "Com2"), "zzz");
    EXPECT_EQ(stored(iniPath(), "Op", "Path"), "<none>");
}

TEST_F(QuesmerTest, SettingsFileNameCannotLeaveTheProgramFolder) {
    // The process id keeps parallel runs from sharing this name. With process id 42 the name
    // passed is "../quesmer_escape_42.ini", which would land beside the program folder if it were
    // joined to the folder as it stands.
    std::string escaped = fs::path(folder).parent_path() / ("quesmer_escape_" + std::to_string(::getpid()) + ".ini");
    std::string name = "../" + fs::path(escaped).filename().string();
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    Rows rows;
    rows.com[0] = "-2 值 5";
    // The odd name does not make the dialog fail: OK still succeeds, and just the file outside the
    // folder must be absent.
    EXPECT_TRUE(callOpen(rows, nullptr, 1, name.c_str(), "Op").ok);
    EXPECT_FALSE(fs::exists(escaped));
    // EXPECT_FALSE lets the test go on after a failure, so this clears a file that would otherwise
    // stay in the parent folder and spoil a later run.
    fs::remove(escaped);
}

TEST_F(QuesmerTest, FlagWithoutFileNameOrSectionKeepsNothing) {
    // One script for each of the two calls below: the first lacks the file name, the second the
    // section. Either gap alone turns keeping off without making OK fail.
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    Rows rows;
    rows.com[0] = "-2 值 5";
    EXPECT_TRUE(callOpen(rows, nullptr, 1, nullptr, "Op").ok);
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", nullptr).ok);
    EXPECT_FALSE(fs::exists(iniPath()));
}

// A value remembered for a row, and what the row shows next time.
struct MergeCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // In value, file and fileEdit a placeholder such as {five} is replaced by expand() when the
    // test runs. The other fields are used literally, so a placeholder there would stay as it is.
    std::string key, value;  // stored
    std::string file, row;   // the caller's descriptors ("" row: none)
    std::string fileLabel, fileEdit;
    // Compared only when row is set; cases without a row leave items and text empty.
    std::vector<std::string> items;
    std::string text;  // row 1's combo text
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure.
// Without it the struct would be shown as raw bytes.
void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

// The items a column picker offers for the {five} file, as number and title. It must stay above
// kMergeCases, which copies it during initialization, and that runs from top to bottom within a
// file.
const std::vector<std::string> kFive = {"1:t", "2:x", "3:y", "4:z", "5:g"};

// The leading number of a descriptor decides how a stored value is merged. In "-1 X1 2" the 2
// picks a column of the stored file, giving "2:x". A list takes "0.5" in front of "0.1 0.2", and
// "x y" becomes two items because blanks separate items. A stored "2:单文件" selects the item
// "2:单文件\n", since the line feed was dropped when the value was kept. The information file shows "
// abc" with a leading blank, and a fixed input keeps the caller's path whatever is stored.
const MergeCase kMergeCases[] = {
    {"open_file_becomes_read_at_once", "Path", "{five}", "", "-1 X1 2", "文件", "{five}", kFive, "2:x"},
    {"labelled_open_becomes_read_at_once", "Path", "{five}", "1 输入 /old", "-1 X1 3", "输入", "{five}", kFive, "3:y"},
    {"read_at_once_keeps_label", "Path", "{five}", "4 配置 /old", "", "配置", "{five}", {}, ""},
    {"free_text_file", "Path", "abc", "-1 名称 old", "", "名称", "abc", {}, ""},
    {"information_file", "Path", "abc", "-2 old", "", "文件", " abc", {}, ""},
    {"save_file", "Path", "/tmp/out.txt", "2 /old", "", "保存为", "/tmp/out.txt", {}, ""},
    {"labelled_save_file", "Path", "/tmp/out.txt", "3 输出 /old", "", "输出", "/tmp/out.txt", {}, ""},
    {"fixed_input_ignores_stored_path", "Path", "/tmp/other", "-3 输入 {crlf}", "", "输入", "{crlf}", {}, ""},
    {"free_text_row", "Com1", "2.5", "", "-2 系数 1", "文件", "", {"2.5"}, "2.5"},
    {"picker_row", "Com1", "4:z", "-3 输入 {five}", "-1 X1 2", "输入", "{five}", kFive, "4:z"},
    {"drop_down_list_selects_stored_item", "Com1", "2:单文件", "", "1 文件类型 1:文件集 2:单文件\n0", "文件", "",
     {"1:文件集", "2:单文件\n"}, "2:单文件\n"},
    {"editable_list_puts_value_first", "Com1", "0.5", "", "2 阈值 0.1 0.2", "文件", "", {"0.5", "0.1", "0.2"}, "0.5"},
    {"value_with_blank_splits", "Com1", "x y", "", "1 名称 a b", "文件", "", {"x", "y", "a", "b"}, "x"},
};

// TEST_P needs a fixture that also carries the parameter, so the table gets its own suite on top
// of the ordinary fixture.
class MergeTable : public QuesmerTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTable, StoredValueShowsInRow) {
    const MergeCase& c = GetParam();
    plat::WritePrivateProfileString("Op", c.key, expand(c.value), iniPath());
    // Capturing by reference works because the script runs inside callOpen, while c is still
    // alive.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileLabel), c.fileLabel);
        EXPECT_EQ(d.Text(kFileEdit), expand(c.fileEdit));
        if (!c.row.empty()) {
            EXPECT_EQ(d.Items(kCombo[0]), c.items);
            EXPECT_EQ(d.Text(kCombo[0]), c.text);
        }
        d.Ok();
    });
    Rows rows;
    // Set for every case, even to "", so that a file row exists and its label can be checked; the
    // label is then "文件".
    rows.file = expand(c.file);
    // An empty row leaves com[0] unset, which means no row at all and not a row with an empty
    // descriptor.
    if (!c.row.empty()) rows.com[0] = c.row;
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", "Op").ok);
    EXPECT_TRUE(ui.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Settings, MergeTable, ::testing::ValuesIn(kMergeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuesmerTest, HiddenRowIgnoresStoredValue) {
    plat::WritePrivateProfileString("Op", "Com1", "zzz", iniPath());
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_FALSE(d.Visible(kCombo[0]));
        d.Ok();
    });
    Rows rows;
    // For a row, -3 means hidden, while in a file descriptor it marks a fixed input. On OK the
    // buffer comes back empty, holding neither "-3" nor the stored "zzz".
    rows.com[0] = "-3";
    Returned r = callOpen(rows, nullptr, 1, "Brackwell.ini", "Op");
    EXPECT_EQ(r.com[0], "");
}

TEST_F(QuesmerTest, TwoFileDialogKeepsItsOwnKeys) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(kFile1Edit, "/a.dat");
        d.Type(kFile2Edit, "/b.dat");
        d.Ok();
    });
    Rows rows;
    rows.file = "";
    rows.file2 = "";
    // Row i gets the value i + 1, the same number as in its key, so a value kept under the wrong
    // key shows up: com[3] holds "4" and belongs to Com4.
    for (int i = 0; i < 6; ++i) rows.com[i] = "-2 v " + std::to_string(i + 1);
    ASSERT_TRUE(callParm(rows, nullptr, 1, "Brackwell.ini", "Two").ok);
    EXPECT_EQ(stored(iniPath(), "Two", "Path"), "/a.dat");
    EXPECT_EQ(stored(iniPath(), "Two", "Path2"), "/b.dat");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(stored(iniPath(), "Two", "Com" + std::to_string(i + 1)), std::to_string(i + 1));

    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFile1Edit), "/a.dat");
        EXPECT_EQ(d.Text(kFile2Edit), "/b.dat");
        EXPECT_EQ(d.Text(kCombo[5]), "6");
        d.Ok();
    });
    // A new default of "x" proves that the numbers seen in the second dialog come from the
    // settings file and not from the descriptors.
    for (int i = 0; i < 6; ++i) rows.com[i] = "-2 v x";
    Returned r = callParm(rows, nullptr, 1, "Brackwell.ini", "Two");
    EXPECT_EQ(r.file2, "/b.dat");
    EXPECT_EQ(r.com[3], "4");
}

TEST_F(QuesmerTest, LongStoredValuesComeBackWhole) {
    // Longer than the 260 and 100 characters the values were once read into.
    std::string path = "/tmp/" + std::string(300, 'p') + ".dat";
    // With 309 characters in the path and 150 here, both values are past the sizes named above.
    std::string value = std::string(150, '7');
    plat::WritePrivateProfileString("Op", "Path", path, iniPath());
    plat::WritePrivateProfileString("Op", "Com1", value, iniPath());
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), path);
        EXPECT_EQ(d.Text(kCombo[0]), value);
        d.Ok();
    });
    Rows rows;
    rows.file = "1 输入";
    rows.com[0] = "-2 值 1";
    // The larger size is needed because the path's 309 characters would not fit the default
    // 256-byte buffers, and OK would be refused.
    Returned r = callOpen(rows, nullptr, 1, "Brackwell.ini", "Op", 1024);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, path);
    EXPECT_EQ(r.com[0], value);
}

TEST_F(QuesmerTest, ValueLongerThanTheBufferIsRefusedNotCut) {
    std::string tooLong(300, 'x');
    // Answers the file chooser that the Browse click opens later. With "/tmp/" in front the path
    // has 305 bytes, too many for its buffer.
    ui.AnswerFile("/tmp/" + tooLong);
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kCombo[0], tooLong);
        d.Ok();
        EXPECT_FALSE(d.dialog().HasEnded());
        // Shortening the combo first leaves the path as the one value that is too long, so the
        // second message can come only from Browse.
        d.Type(kCombo[0], "short");
        // A chosen path that does not fit keeps the dialog open too.
        d.Click(kBrowse);
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(kFileEdit, "/tmp/a.dat");
        d.Ok();
    });
    Rows rows;
    rows.file = "1 输入\n";
    rows.com[0] = "-2 值 1";
    Returned r = callOpen(rows);  // 256-byte buffers, each followed by a guard
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.com[0], "short");
    EXPECT_EQ(r.file, "/tmp/a.dat");
    // One message for the refused OK and one for the refused path. 255 bytes is the limit because
    // a 256-byte buffer also holds the terminating zero.
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"请输入不超过255字节!", "请输入不超过255字节!"}));
}

TEST_F(QuesmerTest, UnwritableProgramFolderKeepsSettingsInUserConfig) {
    // A folder in the way of the file makes it unwritable even for root.
    fs::create_directory(iniPath());
    std::string config = folder + "/config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // The first dialog keeps the value and the second must show it again, so both writing and
    // reading have to use the user's folder.
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kCombo[0]), "5");
        d.Ok();
    });
    Rows rows;
    rows.com[0] = "-2 值 5";
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", "Op").ok);
    EXPECT_EQ(stored(config + "/Tessaline/Brackwell.ini", "Op", "Com1"), "5");
    // The default differs from the kept "5", so seeing "5" in the second dialog proves it was read
    // back.
    rows.com[0] = "-2 值 1";
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", "Op").ok);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(QuesmerTest, ReadOnlySettingsFileKeepsSettingsInUserConfig) {
    plat::WritePrivateProfileString("Op", "Com1", "7", iniPath());
    const std::string before = readFile(iniPath());
    // Replaces all permission bits, so nobody keeps write permission, while the stored "7" can
    // still be read.
    fs::permissions(iniPath(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string config = folder + "/config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        // Nothing is in the user's folder yet, so the value comes from the read-only file. What is
        // typed next goes to the user's folder, and the read-only file must keep its old text.
        EXPECT_EQ(d.Text(kCombo[0]), "7") << "read from beside the program until one is kept";
        d.Type(kCombo[0], "5");
        d.Ok();
    });
    Rows rows;
    rows.com[0] = "-2 值 1";
    EXPECT_TRUE(callOpen(rows, nullptr, 1, "Brackwell.ini", "Op").ok);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(stored(config + "/Tessaline/Brackwell.ini", "Op", "Com1"), "5");
    EXPECT_EQ(readFile(iniPath()), before);
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
}  // namespace quesmer_test
