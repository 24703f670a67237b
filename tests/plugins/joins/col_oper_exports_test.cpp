// Fun_OperCol and Fun_OperColEx loaded by name as the host loads them, driven
// through their dialogs with the scripted UI.
#include <string>
#include <vector>

#include "joins_exports_fixture.h"
#include "libs/common/command.h"
#include "plugins/joins/col_oper.h"
#include "plugins/joins/col_oper_dialog.h"
#include "plugins/joins/split_join_dialog.h"

namespace {

using namespace jessamond;
using namespace joins_test;
using plat::testing::DialogDriver;
using Texts = std::vector<std::string>;

// Runs the two column operation exports through their dialogs, with the scripts queued before the
// export is called and played in the order in which the dialogs open. Fun_OperCol reports by its
// return value whether it made an output, while Fun_OperColEx is called without a result and is
// judged by its files and messages. The base fixture supplies the loaded library, the scripted UI
// and the folder with the sample files. Messages and output files outlive a single call, so tests
// that call an export repeatedly clear them where a later check depends on it.
constexpr char kOne[] = "three_rows_first_two_decimals.dat";  // % T A B / 1 2.50 3 / 2 4.25 5 / 3 1.5 7
constexpr char kTwo[] = "two_rows_second_file.dat";           // % T C / 1 0.1 / 2 5.5
// The result takes file one's name with _OperCol put before the extension.
constexpr char kOneOut[] = "three_rows_first_two_decimals_OperCol.dat";

class ColOperExportsTest : public JessamondExportsTest {
protected:
    void SetUp() override {
        JessamondExportsTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lookups below would go on with a library that may not have loaded.
        if (HasFatalFailure()) return;
        operCol = lib->find<Command>("Fun_OperCol");
        operColEx = lib->find<Procedure>("Fun_OperColEx");
        ASSERT_TRUE(operCol && operColEx);
    }

    Command operCol = nullptr;
    Procedure operColEx = nullptr;
};

TEST_F(ColOperExportsTest, OperColPairsInTheMappingDialog) {
    const std::string one = fixture(kOne), two = fixture(kTwo);
    // Answers the file dialog that the browse click for file two opens; path one is typed, so one
    // answer is enough.
    ui.AnswerFile(two);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Dialog");
        EXPECT_EQ(d.Items(IDC_OPER_KIND), (Texts{"X+Y", "X-Y", "|X-Y|", "sqrt(X^2+Y^2)", "ELSE"}));
        EXPECT_FALSE(d.Enabled(IDC_OPER_EXPRESSION));
        d.Type(IDC_OPER_PATH_ONE, one);
        d.Click(IDC_OPER_BROWSE_TWO);
        EXPECT_EQ(d.Text(IDC_OPER_PATH_TWO), two);
        d.Click(IDC_OPER_MAP);  // runs MAPSELECT, scripted below
        // The leading space is part of the format: the mapping dialog puts a space before each
        // column number it adds.
        EXPECT_EQ(d.Text(IDC_OPER_COLUMNS_ONE), " 2");
        EXPECT_EQ(d.Text(IDC_OPER_COLUMNS_TWO), " 2");
        d.Choose(IDC_OPER_KIND, kOperExpression);
        EXPECT_TRUE(d.Enabled(IDC_OPER_EXPRESSION));
        d.Type(IDC_OPER_EXPRESSION, "X*2+Y");
        d.Ok();
    });
    // The second script in the queue, used when the first one clicks IDC_OPER_MAP. That click
    // returns only after this dialog has closed, so the lists can be checked on the next line.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "MAPSELECT");
        EXPECT_EQ(d.Items(IDC_MAP_LEFT), (Texts{"Column1", "Column2", "Column3"}));
        EXPECT_EQ(d.Items(IDC_MAP_RIGHT), (Texts{"Column1", "Column2"}));
        plat::ListView left = d.dialog().ListViewAt(IDC_MAP_LEFT);
        // Row 1 is column 2 of file one: text column 1 holds its name from the header and text
        // column 2 its value in the first data row, as written there.
        EXPECT_EQ(left.GetItemText(1, 1), "A");
        EXPECT_EQ(left.GetItemText(1, 2), "2.50");
        // Ticking row A's box makes it the row a double-click on the right pairs.
        left.SetCheck(1, true);
        d.Notify(IDC_MAP_LEFT, plat::Notify::ItemChanged);
        EXPECT_EQ(left.GetNextSelected(-1), 1);
        d.Choose(IDC_MAP_RIGHT, 0);
        d.Notify(IDC_MAP_RIGHT, plat::Notify::DblClk);
        d.Choose(IDC_MAP_RIGHT, 1);  // pairing again replaces
        d.Notify(IDC_MAP_RIGHT, plat::Notify::DblClk);
        EXPECT_EQ(left.GetItemText(1, kMapColPaired), "2");
        EXPECT_EQ(left.GetItemText(1, kMapColPairedName), "C");
        EXPECT_EQ(left.GetItemText(1, kMapColPairedRow1), "0.1");
        EXPECT_TRUE(d.RowTextVisible(IDC_MAP_LEFT, 1));  // the selected row, drawn with its texts
        // Row T paired and unpaired by a double-click on it.
        d.Choose(IDC_MAP_LEFT, 0);
        // The right list still has its second column selected, so T gets column 2 as well, while A
        // keeps it: one column of file two may be paired with several rows.
        d.Notify(IDC_MAP_RIGHT, plat::Notify::DblClk);
        EXPECT_EQ(left.GetItemText(0, kMapColPaired), "2");
        d.Notify(IDC_MAP_LEFT, plat::Notify::DblClk);
        EXPECT_EQ(left.GetItemText(0, kMapColPaired), "");
        // Unpairing T took it out of the result too, as the lists that come back hold the one pair
        // of A and C.
        d.Ok();
    });
    EXPECT_TRUE(operCol());
    // 2.50*2+0.1, 4.25*2+5.5, 1.5*2+5.5 with file two's last row again.
    EXPECT_EQ(readAll(in(kOneOut)),
              "% T A B\r\n% T A B A_E\r\n1 2.50 3 5.10\r\n2 4.25 5 14.00\r\n3 1.5 7 8.50\r\n");
    // File one has three rows and file two has two, so one row had to reuse the last row.
    EXPECT_EQ(ui.MessageTexts(), Texts{"1 行使用第二文件末行"});
    EXPECT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColOperExportsTest, OperColCancelNoChoiceAndUnreadableFile) {
    const std::string one = fixture(kOne), two = fixture(kTwo);
    // Fills in everything except the operation, so each script below decides by itself whether and
    // what to choose.
    auto fill = [&](DialogDriver& d) {
        d.Type(IDC_OPER_PATH_ONE, one);
        d.Type(IDC_OPER_PATH_TWO, two);
        d.Type(IDC_OPER_COLUMNS_ONE, "2");
        d.Type(IDC_OPER_COLUMNS_TWO, "2");
    };
    // The form is complete here, so Cancel is the only reason for the false result.
    ui.OnDialog([&](DialogDriver& d) { fill(d); d.Choose(IDC_OPER_KIND, kOperAdd); d.Cancel(); });
    EXPECT_FALSE(operCol());
    // OK without an operation: refused quietly before any output.
    ui.OnDialog([&](DialogDriver& d) { fill(d); d.Ok(); });
    EXPECT_FALSE(operCol());
    // Covers both runs above, since neither may have written the file.
    EXPECT_FALSE(fs::exists(in(kOneOut)));
    EXPECT_TRUE(ui.MessageTexts().empty());
    // "选择" with file two missing: told, and the lists stay as typed.
    ui.OnDialog([&](DialogDriver& d) {
        fill(d);
        // Replaces the path that fill has just typed. No script for MAPSELECT is queued, because
        // the dialog is not expected to open when a file cannot be read.
        d.Type(IDC_OPER_PATH_TWO, in("missing.dat"));
        d.Click(IDC_OPER_MAP);
        EXPECT_EQ(d.Text(IDC_OPER_COLUMNS_ONE), "2");
        d.Cancel();
    });
    EXPECT_FALSE(operCol());
    EXPECT_EQ(ui.MessageTexts(), Texts{tess::kOpenFailedText});
    // Cancel in the mapping dialog leaves the lists.
    ui.ClearMessages();
    ui.OnDialog([&](DialogDriver& d) {
        fill(d);
        d.Click(IDC_OPER_MAP);
        EXPECT_EQ(d.Text(IDC_OPER_COLUMNS_TWO), "2");
        d.Choose(IDC_OPER_KIND, kOperSubtract);
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_TRUE(operCol());
    // The columns typed by fill are still in use: 2.50 - 0.1, 4.25 - 5.5 and 1.5 - 5.5.
    EXPECT_EQ(readAll(in(kOneOut)),
              "% T A B\r\n% T A B A_E\r\n1 2.50 3 2.40\r\n2 4.25 5 -1.25\r\n3 1.5 7 -4.00\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{"1 行使用第二文件末行"});
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColOperExportsTest, OperColExKeepsAListOfExpressions) {
    const std::string one = fixture(kOne), two = fixture("one_row_three_decimals.dat");
    ui.AnswerFile(one);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "OPERCOLEX");
        d.Click(IDC_OPER_BROWSE_ONE);
        EXPECT_EQ(d.Text(IDC_OPER_PATH_ONE), one);
        // Choosing file one by browsing fills this list from its header, each name behind its
        // column number.
        EXPECT_EQ(d.Items(IDC_OPEREX_COLUMNS_ONE), (Texts{"1:T", "2:A", "3:B"}));
        d.Type(IDC_OPER_PATH_TWO, two);
        // Four texts give three entries: blanks around an expression are cut off, and a text of
        // blanks alone is not added.
        for (const char* text : {" \tX2-Y2", "X1", "   ", "X3*Y0"}) {
            d.Type(IDC_OPER_EXPRESSION, text);
            d.Click(IDC_OPEREX_ADD);
        }
        EXPECT_EQ(d.Items(IDC_OPEREX_LIST), (Texts{"X2-Y2", "X1", "X3*Y0"}));
        EXPECT_EQ(d.Text(IDC_OPER_EXPRESSION), "");
        // Selecting an entry copies it into the edit box, and the edit button then writes the box
        // back over the selected entry.
        d.Choose(IDC_OPEREX_LIST, 2);
        EXPECT_EQ(d.Text(IDC_OPER_EXPRESSION), "X3*Y0");
        d.Type(IDC_OPER_EXPRESSION, "X3");
        d.Click(IDC_OPEREX_EDIT);
        EXPECT_EQ(d.Items(IDC_OPEREX_LIST), (Texts{"X2-Y2", "X1", "X3"}));
        d.Choose(IDC_OPEREX_LIST, 2);
        d.Type(IDC_OPER_EXPRESSION, "X3*Y0");
        d.Click(IDC_OPEREX_EDIT);
        d.Choose(IDC_OPEREX_LIST, 1);
        d.Click(IDC_OPEREX_DELETE);
        EXPECT_EQ(d.Items(IDC_OPEREX_LIST), (Texts{"X2-Y2", "X3*Y0"}));
        d.Ok();
    });
    operColEx();
    // The expressions themselves become the column names. File two has one row, T = 1 and C =
    // 0.125, so the first row gives 2.50 - 0.125 = 2.375 and 3 · 1 = 3.
    EXPECT_EQ(readAll(in(kOneOut)), "% T A B\r\n% T A B X2-Y2 X3*Y0\r\n1 2.50 3 2.375 3\r\n"
                                    "2 4.25 5 4.125 5\r\n3 1.5 7 1.375 7\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{"列操作完成! (2 行使用第二文件末行)"});

    // Cancel: nothing written, nothing shown; 清空 empties the list.
    ui.ClearMessages();
    // The first run's output has to go, or the check after the cancelled run would find it.
    fs::remove(in(kOneOut));
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_OPER_PATH_ONE, one);
        d.Type(IDC_OPER_PATH_TWO, two);
        d.Type(IDC_OPER_EXPRESSION, "X1");
        d.Click(IDC_OPEREX_ADD);
        d.Click(IDC_OPEREX_CLEAR);
        EXPECT_TRUE(d.Items(IDC_OPEREX_LIST).empty());
        d.Cancel();
    });
    operColEx();
    EXPECT_FALSE(fs::exists(in(kOneOut)));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColOperExportsTest, OperColExOverFileSetsAndItsFailures) {
    write("a.txt", "% t v\n1 1.5\n");
    write("b.txt", "% t v\n1 10\n");
    write("c.txt", "% t w\n1 0.25\n");
    // The entries are bare names and are looked up in the folder of the list. List two has a
    // single entry, which is used for both files of list one.
    const std::string listOne = write("one.lst", "a.txt\nb.txt\n");
    const std::string listTwo = write("two.lst", "c.txt\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_OPER_PATH_ONE, listOne);
        d.Type(IDC_OPER_PATH_TWO, listTwo);
        // With this box ticked the two paths name lists of files instead of data files.
        d.Check(IDC_OPEREX_FILESET, true);
        d.Type(IDC_OPER_EXPRESSION, "X2*Y2");
        d.Click(IDC_OPEREX_ADD);
        d.Ok();
    });
    operColEx();
    // 1.5*0.25 and 10*0.25, with two decimals from c.txt's 0.25.
    EXPECT_EQ(readAll(in("a_OperCol.txt")), "% t v\r\n% t v X2*Y2\r\n1 1.5 0.38\r\n");
    EXPECT_EQ(readAll(in("b_OperCol.txt")), "% t v\r\n% t v X2*Y2\r\n1 10 2.50\r\n");
    // Each pair has one row on both sides, so no row note is added to the text.
    EXPECT_EQ(ui.MessageTexts(), Texts{kOperColExDoneText});

    ui.ClearMessages();
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_OPER_PATH_ONE, in("a.txt"));
        d.Type(IDC_OPER_PATH_TWO, in("c.txt"));
        // Xa has no column number after its X, so the expression is rejected and its error text is
        // the only message.
        d.Type(IDC_OPER_EXPRESSION, "X1+Xa");
        d.Click(IDC_OPEREX_ADD);
        d.Ok();
    });
    operColEx();
    EXPECT_EQ(ui.MessageTexts(), Texts{kOperExpressionErrorText});
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
