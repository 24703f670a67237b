// The two-file dialog: each file row feeds only its own three rows.
#include "libs/dialogs/quesmer_fixture.h"

namespace quesmer_test {
namespace {

// Header names of five_columns.dat, each with its column number from 1 in front, as the pickers
// list them.
const std::vector<std::string> kFive = {"1:t", "2:x", "3:y", "4:z", "5:g"};
// The columns of header_crlf.dat; the carriage return that ends its header line must not stick to
// "3:lat".
const std::vector<std::string> kCrlf = {"1:t", "2:lon", "3:lat"};

// Rows 1 to 3 depend on the first file and rows 4 to 6 on the second. Browse on the first file
// lists its new columns and applies the preselected column 2 again, so "2:lon" becomes "2:x". Row
// 4 starts with column 3 preselected, is changed to "1:t" by hand and must keep that, which shows
// that it was not refilled.
TEST_F(QuesmerTest, BrowseOnFirstFileRefillsOnlyItsRows) {
    ui.AnswerFile(fixture("five_columns.dat"));
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "PARM");
        EXPECT_EQ(d.Items(kCombo[0]), kCrlf);
        EXPECT_EQ(d.Items(kCombo[3]), kCrlf);
        d.Choose(kCombo[3], 0);
        d.Click(kBrowse1);
        EXPECT_EQ(d.Items(kCombo[0]), kFive);
        EXPECT_EQ(d.Text(kCombo[0]), "2:x");
        EXPECT_EQ(d.Items(kCombo[3]), kCrlf);
        EXPECT_EQ(d.Text(kCombo[3]), "1:t");
        d.Ok();
    });
    Rows rows;
    rows.file = expand("4 甲 {crlf}");
    rows.com[0] = "-1 X 2";
    rows.file2 = expand("4 乙 {crlf}");
    rows.com[3] = "-1 Y 3";
    Returned r = callParm(rows);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, fixture("five_columns.dat"));
    EXPECT_EQ(r.com[0], "2:x");
    EXPECT_EQ(r.com[3], "1:t");
}

// The two answers are used up in the order of the clicks. Kind 1 asks for a file to open and kind
// 3 for one to save, so the recorded open flags tell which row each request served.
TEST_F(QuesmerTest, EachBrowseButtonAsksWhatItsRowNeeds) {
    ui.AnswerFile("/tmp/in.dat");
    ui.AnswerFile("/tmp/out.txt");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Click(kBrowse1);
        d.Click(kBrowse2);
        d.Ok();
    });
    Rows rows;
    rows.file = "1 输入";
    rows.file2 = "3 输出 /tmp/old.txt";
    Returned r = callParm(rows);
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    EXPECT_TRUE(ui.FileDialogs()[0].open);
    EXPECT_FALSE(ui.FileDialogs()[1].open);
    EXPECT_EQ(r.file, "/tmp/in.dat");
    EXPECT_EQ(r.file2, "/tmp/out.txt");
}

// The line feed at the end of a file row makes a successful Browse close the dialog as OK does,
// hence no Ok() here. The first row was never browsed and had no path after its label, so it comes
// back empty.
TEST_F(QuesmerTest, FirstChosenFileClosesWhenBothRowsAskForIt) {
    ui.AnswerFile("/tmp/second.dat");
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Click(kBrowse2);
        EXPECT_TRUE(d.dialog().HasEnded());
    });
    Rows rows;
    rows.file = "1 甲\n";
    rows.file2 = "1 乙\n";
    Returned r = callParm(rows);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.file, "");
    EXPECT_EQ(r.file2, "/tmp/second.dat");
}

// Kind -4 hides the file row but not the rows below it. With no file to read, a picker asking for
// column 3 stays blank, while one asking for column 0 shows "0"; the plain list in row 1 needs no
// file.
TEST_F(QuesmerTest, HiddenFirstFileLeavesItsRowsUsable) {
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        EXPECT_FALSE(d.Visible(kFile1Edit));
        EXPECT_EQ(d.Text(kCombo[0]), "2:b");
        EXPECT_TRUE(d.Items(kCombo[1]).empty());
        EXPECT_EQ(d.Text(kCombo[1]), "");
        EXPECT_EQ(d.Text(kCombo[3]), "0");
        d.Ok();
    });
    Rows rows;
    rows.file = "-4";
    rows.com[0] = "2 模式 1:a 2:b";
    rows.com[1] = "-1 X 3";
    rows.com[3] = "-1 Y 0";
    Returned r = callParm(rows);
    EXPECT_EQ(r.file, "-4");
    EXPECT_EQ(r.com[0], "2:b");
    EXPECT_EQ(r.com[3], "0");
}

// A size of 8 leaves 7 bytes for text and one for the terminator. The 21-byte path is refused with
// a message and the dialog stays open; "/b.dat" has 6 bytes and is accepted.
TEST_F(QuesmerTest, SizedTwoFileDialogWritesNoMoreThanTheBuffer) {
    auto sized = quesmer->find<CreatFileParmDlgSizedFn>("CreatFileParmDlgSized");
    ASSERT_NE(sized, nullptr);
    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(kFile2Edit, "/tmp/far/too/long.dat");
        d.Ok();
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(kFile2Edit, "/b.dat");
        d.Ok();
    });
    // Both descriptors must fit in 8 bytes themselves: "-2 v 1" takes 7 with its terminator.
    Buffer file2("", 8), row4("-2 v 1", 8);
    EXPECT_TRUE(sized(nullptr, nullptr, nullptr, nullptr, file2.data(), row4.data(), nullptr, nullptr, nullptr, 0,
                      nullptr, nullptr, 8));
    EXPECT_EQ(file2.text(), "/b.dat");
    EXPECT_EQ(row4.text(), "1");
    EXPECT_TRUE(file2.guardIntact());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"请输入不超过7字节!"});
}

}  // namespace
}  // namespace quesmer_test
