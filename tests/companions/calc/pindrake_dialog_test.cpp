// The calculator window, driven by keys through the scripted UI.
#include "companions/calc/pindrake_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"

namespace {

using namespace pindrake;
using plat::testing::DialogDriver;

// A window that cannot be created ends the test in SetUp, before the body types into it. Tests act
// on dlg through driver and read back the transcript, the variable list and the selection.
class PindrakeWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dlg.Create()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    std::string Text() const { return driver.Text(IDC_TRANSCRIPT); }
    // Types line at the caret, presses Enter and gives what the window
    // appended after the line.
    std::string Enter(const std::string& line) {
        const std::string before = Text();
        driver.TypeChars(IDC_TRANSCRIPT, line);
        driver.PressKey(IDC_TRANSCRIPT, plat::VK_RETURN);
        const std::string after = Text();
        EXPECT_EQ(after.substr(0, before.size()), before) << "the transcript before the line changed";
        // With >>> before and 1+1 typed, the answer starts at offset 3 + 3 = 6. Text that came out
        // shorter is returned whole, since substr past the end would throw.
        return after.size() >= before.size() + line.size() ? after.substr(before.size() + line.size()) : after;
    }
    // What Up or Down put after the transcript.
    std::string Recall(int vk, const std::string& transcript) {
        // transcript must be the text up to and including the prompt. A recalled line replaces the
        // one recalled before, so the same transcript serves a whole run of calls.
        driver.PressKey(IDC_TRANSCRIPT, vk);
        const std::string text = Text();
        EXPECT_EQ(text.substr(0, transcript.size()), transcript);
        return text.substr(transcript.size());
    }
    std::vector<std::pair<std::string, std::string>> Variables() {
        std::vector<std::pair<std::string, std::string>> rows;
        // Rows can be read while the list is hidden; the first column is the name and the second
        // the value as displayed.
        plat::ListView list = dlg.ListViewAt(IDC_VARIABLES);
        for (int r = 0; r < list.GetItemCount(); ++r) rows.emplace_back(list.GetItemText(r, 0), list.GetItemText(r, 1));
        return rows;
    }
    std::pair<int64_t, int64_t> Selection() {
        std::pair<int64_t, int64_t> sel;
        dlg.EditAt(IDC_TRANSCRIPT).GetSel(sel.first, sel.second);
        return sel;
    }

    plat::testing::ScriptedUi ui;
    CPindrakeDlg dlg;
    // Declared after dlg, because it is bound to it on construction. mutable lets the const Text()
    // use it.
    mutable DialogDriver driver{dlg};
};

using Vars = std::vector<std::pair<std::string, std::string>>;

TEST_F(PindrakeWindow, StartsWithThePromptAndAnsInTheHiddenList) {
    EXPECT_EQ(Text(), ">>>");
    // Equal ends mean a caret without a selection; 3 is the length of the prompt.
    EXPECT_EQ(Selection(), std::make_pair(int64_t{3}, int64_t{3}));
    EXPECT_EQ(Variables(), (Vars{{"ans", "0.00"}}));
    EXPECT_FALSE(driver.Visible(IDC_VARIABLES));
    EXPECT_EQ(dlg.GetWindowText(), "Pindrake");
}

// A plain expression is stored in ans, name = expression in that variable, replacing the old
// value: a changes from a 2 by 2 matrix to 5, so ans+a is 3 + 5 = 8. f3 sets three decimals, f3e
// adds the exponent form, and f2 returns to two for the cases after it. The statistics go by
// column: rms of 1 and 3 is sqrt(10/2) = 2.24.
TEST_F(PindrakeWindow, LinesAnswerInTheTranscript) {
    struct Case {
        std::string line;
        std::string appended;
    };
    // The cases run in this order in one window; numbers checked with numpy
    // (det, sum, mean, std with ddof=1, root mean square, norm).
    const std::vector<Case> cases = {
        {"1+1", "\r\nans=\r\n2.00\r\n>>>"},
        {"a = [1 2;3 4]", "\r\n>>>a=\r\n1.00 2.00;\r\n3.00 4.00\r\n>>>"},
        {"a = 5", "\r\n>>>a=\r\n5.00\r\n>>>"},
        {"ans = 3", "\r\n>>>ans=\r\n3.00\r\n>>>"},
        {"ans+a", "\r\nans=\r\n8.00\r\n>>>"},
        {"pi = 3", kNotLegal},
        {"2x = 1", kNotLegal},
        {"f3", "\r\n>>>"},
        {"1/3", "\r\nans=\r\n0.333\r\n>>>"},
        {"f3e", "\r\n>>>"},
        {"1/3", "\r\nans=\r\n3.333e-01\r\n>>>"},
        {"f", kNotLegal},
        {"f3x", kUndefinedCommand},
        {"f3+1", kNotLegal},
        {"f2", "\r\n>>>"},
        {"det([1 2;3 4])", "\r\nans=\r\n-2.00\r\n>>>"},
        {"sum([1 2;3 4])", "\r\nans=\r\n4.00 6.00\r\n>>>"},
        {"mean([1 2;3 4])", "\r\nans=\r\n2.00 3.00\r\n>>>"},
        {"std([1 2;3 4])", "\r\nans=\r\n1.41 1.41\r\n>>>"},
        {"rms([1 2;3 4])", "\r\nans=\r\n2.24 3.16\r\n>>>"},
        {"norm([3;4])", "\r\nans=\r\n5.00\r\n>>>"},
        {"det(1+)", kNotLegal},
        // Mended: no determinant of a non-square matrix, no zero matrix
        // for the inverse of a singular one, no zero eigenvalue made up.
        {"det([1 2;3 4;5 6])", kCalculateFailed},
        {"det([1 2 3;4 5 6])", kCalculateFailed},
        {"[1 2;2 4]^-1", kCalculateFailed},
        {"b = 1/0", kCalculateFailed},
        {"eigv([1 2])", kCalculateFailed},
        {"eig([1 2])", kCalculateFailed},
        {"", "\r\n>>>"},
        {"   ", "\r\n>>>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Enter(c.line), c.appended);
    }
    // Failures left the variables as the last good line did.
    EXPECT_EQ(Variables(), (Vars{{"ans", "5.00"}, {"a", "5.00"}}));
}

TEST_F(PindrakeWindow, DecompositionsBecomeVariables) {
    // Six decimals show the factors: L U is [3 4;1 2], the input with its rows swapped, which is
    // also what P makes of it.
    Enter("f6");
    // scipy.linalg.lu([[1,2],[3,4]]) gives A = P L U; the P here is scipy's
    // P transposed, so that L U = P A.
    EXPECT_EQ(Enter("lu([1 2;3 4])"),
              "\r\n>>>LU=PA\r\n>>>L=\r\n1.000000 0.000000;\r\n0.333333 1.000000\r\n>>>"
              "U=\r\n3.000000 4.000000;\r\n0.000000 0.666667\r\n>>>"
              "P=\r\n0.000000 1.000000;\r\n1.000000 0.000000\r\n>>>");
    // lu stores its factors under their own names and leaves ans alone.
    EXPECT_EQ(Variables()[0], std::make_pair(std::string("ans"), std::string("0.00")));
    EXPECT_EQ(Enter("lu([1 2])"), kBreakFailed);

    // numpy.linalg.svd([[1,2],[3,4]]): singular values 5.464985704219043 and 0.3659661906262571.
    Enter("f12");
    const std::string svd = Enter("svd([1 2;3 4])");
    // Just the 16-character heading is compared, because the signs of the columns of U and V are
    // not fixed by the decomposition.
    EXPECT_EQ(svd.substr(0, 16), "\r\n>>>A=USV'\r\n>>>");
    Vars vars = Variables();
    // These are ans, L, U, P, S and V: svd's U took over the row lu had made, and the new names
    // went to the end.
    ASSERT_EQ(vars.size(), 6u);
    EXPECT_EQ(vars[2].first, "U");  // the U of lu replaced
    // lu left 3.000000 in the first element, which an orthogonal U cannot hold, as its entries are
    // at most 1 in size.
    EXPECT_NE(vars[2].second.substr(0, 4), "3.00");
    EXPECT_EQ(vars[4], std::make_pair(std::string("S"), std::string("5.464985704219 0.000000000000;\r\n"
                                                                    "0.000000000000 0.365966190626")));
    EXPECT_EQ(vars[5].first, "V");

    // numpy.linalg.eig([[0,-1],[1,0]]): +i and -i.
    Enter("f2");
    const std::string eig = Enter("eig([0 -1;1 0])");
    // A row holds the real and the imaginary part. The pair may come in either order, so both are
    // accepted.
    EXPECT_TRUE(eig == "\r\nans=\r\n0.00 1.00;\r\n0.00 -1.00\r\n>>>" || eig == "\r\nans=\r\n0.00 -1.00;\r\n0.00 1.00\r\n>>>")
        << eig;
    // numpy.roots([1,-3,2]): 2 and 1.
    const std::string roots = Enter("root([-3 2])");
    // The leading coefficient 1 is left out of the argument: [-3 2] stands for x^2 - 3x + 2.
    EXPECT_TRUE(roots == "\r\nans=\r\n1.00 0.00;\r\n2.00 0.00\r\n>>>" || roots == "\r\nans=\r\n2.00 0.00;\r\n1.00 0.00\r\n>>>")
        << roots;
    EXPECT_EQ(Enter("eigv([2 0;0 3])").substr(0, 32), "\r\n>>>A(Vr+i*Vi)=(Vr+i*Vi)Ec\r\n>>>");
    vars = Variables();
    ASSERT_EQ(vars.size(), 9u);
    // In the order the eigenvalue routine finds them.
    EXPECT_EQ(vars[6], std::make_pair(std::string("Ec"), std::string("3.00 0.00;\r\n2.00 0.00")));
    // Column k of Vr belongs to row k of Ec: the first column (0, 1) goes with 3, the second (1,
    // 0) with 2.
    EXPECT_EQ(vars[7], std::make_pair(std::string("Vr"), std::string("0.00 1.00;\r\n1.00 0.00")));
    EXPECT_EQ(vars[8], std::make_pair(std::string("Vi"), std::string("0.00 0.00;\r\n0.00 0.00")));
}

TEST_F(PindrakeWindow, UpAndDownRecallTheLatestNineLinesAndAns) {
    // Nothing to recall yet: Up is the edit's own.
    EXPECT_EQ(Recall(plat::VK_UP, ">>>"), "");
    Enter("1+1");
    std::string transcript = Text();
    // ans is offered ahead of the typed lines, so the ring here holds two entries, ans and 1+1.
    EXPECT_EQ(Recall(plat::VK_UP, transcript), "ans");
    EXPECT_EQ(Recall(plat::VK_UP, transcript), "1+1");
    EXPECT_EQ(Recall(plat::VK_DOWN, transcript), "ans");
    EXPECT_EQ(Recall(plat::VK_DOWN, transcript), "1+1");  // round to the oldest

    // A recalled line runs like a typed one; blank lines are not kept.
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RETURN);
    Enter("");
    for (int k = 2; k <= 12; ++k) Enter(std::to_string(k));
    transcript = Text();
    std::vector<std::string> recalled;
    // 2 to 12 are eleven lines, of which the nine latest, 12 down to 4, are kept. With ans that
    // makes a ring of ten, so the eleventh Up is back at ans, and Down from there goes to the
    // oldest, 4.
    for (int k = 0; k < 11; ++k) recalled.push_back(Recall(plat::VK_UP, transcript));
    EXPECT_EQ(recalled, (std::vector<std::string>{"ans", "12", "11", "10", "9", "8", "7", "6", "5", "4", "ans"}));
    EXPECT_EQ(Recall(plat::VK_DOWN, transcript), "4");
}

TEST_F(PindrakeWindow, ClearKeepsAnsAndClcKeepsTheVariables) {
    Enter("a = 1");
    Enter("b = [1 2]");
    Enter("7");
    EXPECT_EQ(Variables(), (Vars{{"ans", "7.00"}, {"a", "1.00"}, {"b", "1.00 2.00"}}));
    EXPECT_EQ(Enter("clear"), "\r\n>>>");
    EXPECT_EQ(Variables(), (Vars{{"ans", "7.00"}}));
    EXPECT_EQ(Enter("a"), kNotLegal);

    Enter("c = 2");
    // Not sent through Enter(), which expects the earlier transcript to stand, whereas clc cuts it
    // back to the prompt.
    driver.TypeChars(IDC_TRANSCRIPT, "clc");
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RETURN);
    EXPECT_EQ(Text(), ">>>");
    EXPECT_EQ(Variables(), (Vars{{"ans", "7.00"}, {"c", "2.00"}}));
    EXPECT_EQ(Recall(plat::VK_UP, ">>>"), "ans");
    // clc erases the text but not the history, and is itself recorded.
    EXPECT_EQ(Recall(plat::VK_UP, ">>>"), "clc");
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_DOWN);  // back to "ans"
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RETURN);
    EXPECT_EQ(Text(), ">>>ans\r\nans=\r\n7.00\r\n>>>");
}

TEST_F(PindrakeWindow, EditsReachingIntoTheTranscriptAreUndone) {
    Enter("1");
    const std::string transcript = Text();
    const int64_t protectedLength = static_cast<int64_t>(transcript.size());
    driver.TypeChars(IDC_TRANSCRIPT, "12");

    // Typing inside the protected part.
    dlg.EditAt(IDC_TRANSCRIPT).SetSel(1, 1);
    driver.TypeChars(IDC_TRANSCRIPT, "x");
    EXPECT_EQ(Text(), transcript + "12");
    // The edit is undone whole, and the caret goes to the end of the unfinished line instead of
    // back to 1.
    EXPECT_EQ(Selection(), std::make_pair(protectedLength + 2, protectedLength + 2));

    // Deleting across the prompt.
    dlg.EditAt(IDC_TRANSCRIPT).SetSel(protectedLength - 1, protectedLength + 1);
    // The selection takes in the last > of the prompt and the 1 after it; touching the prompt
    // undoes the whole deletion, so the 1 comes back too.
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_BACK);
    EXPECT_EQ(Text(), transcript + "12");

    // Typing over everything: the unfinished line goes too.
    dlg.EditAt(IDC_TRANSCRIPT).SetSel(0, -1);
    driver.TypeChars(IDC_TRANSCRIPT, "z");
    EXPECT_EQ(Text(), transcript);

    // Changes after the prompt stand.
    driver.TypeChars(IDC_TRANSCRIPT, "34");
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_BACK);
    EXPECT_EQ(Text(), transcript + "3");
    // The 3 left in the edit is part of the line, so 3+1 is evaluated.
    EXPECT_EQ(Enter("+1"), "\r\nans=\r\n4.00\r\n>>>");
}

TEST_F(PindrakeWindow, LeftAndRightKeepTheCaretAfterThePrompt) {
    driver.TypeChars(IDC_TRANSCRIPT, "ab");
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_LEFT);
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_LEFT);
    EXPECT_EQ(Selection(), std::make_pair(int64_t{3}, int64_t{3}));
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_LEFT);  // consumed at the prompt
    EXPECT_EQ(Selection(), std::make_pair(int64_t{3}, int64_t{3}));
    dlg.EditAt(IDC_TRANSCRIPT).SetSel(1, 1);
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RIGHT);
    // From inside the transcript Right jumps to 3, just after the prompt, instead of moving one
    // place to 2.
    EXPECT_EQ(Selection(), std::make_pair(int64_t{3}, int64_t{3}));
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(int64_t{4}, int64_t{4}));
    EXPECT_EQ(Text(), ">>>ab");
}

TEST_F(PindrakeWindow, ShowHelpAndEsc) {
    const plat::Size client = dlg.GetClientSize();
    const int x0 = dlg.GetItemRect(IDC_TRANSCRIPT).left;
    // x0 is the margin on both sides; with the list hidden the transcript fills the width between
    // them.
    EXPECT_EQ(dlg.GetItemRect(IDC_TRANSCRIPT).right, client.cx - x0);

    EXPECT_EQ(Enter("show"), "\r\n>>>");
    EXPECT_TRUE(driver.Visible(IDC_VARIABLES));
    // The transcript ends x0 short of two thirds of the width, and the list starts at that mark:
    // in a width of 300 it begins at 200.
    EXPECT_EQ(dlg.GetItemRect(IDC_TRANSCRIPT).right, 2 * client.cx / 3 - x0);
    EXPECT_EQ(dlg.GetItemRect(IDC_VARIABLES).left, 2 * client.cx / 3);
    EXPECT_EQ(dlg.GetItemRect(IDC_VARIABLES).right, client.cx - x0);
    dlg.SetClientSize(client.cx + 90, client.cy + 30);
    EXPECT_EQ(dlg.GetItemRect(IDC_VARIABLES).left, 2 * (client.cx + 90) / 3);
    EXPECT_EQ(dlg.GetItemRect(IDC_TRANSCRIPT).bottom, client.cy + 30 - dlg.GetItemRect(IDC_TRANSCRIPT).top);
    EXPECT_EQ(Enter("show"), "\r\n>>>");
    EXPECT_FALSE(driver.Visible(IDC_VARIABLES));

    EXPECT_EQ(Enter("help"),
              "\r\n>>>Operator: +,-,*,/,%,^,n!,()  Matrix: .*,./,.^,^n,[1 2;3,4],',\"."
              "\r\n>>>Function: sin,cos,abs,log,exp,sqrt,asin,acos,atan2."
              "\r\n>>>Value: pi,6.17{d,e,D,E}-2,ans."
              "\r\n>>>Self-Value: name=express,can't be pi,can't include . tab blank Operator,can't start digit."
              "\r\n>>>Matrix Cmd: det(*),sum,mean,std,rms,norm,eig,lu,svd,eigv,root."
              "\r\n>>>Command: \"clc\" erase,\"clear\" clear var,\"f6[e]\" set point,\"show\" switch hide,\"esc\" exit."
              "\r\n>>>Use \"Up/Down Key\" to recall history."
              "\r\n>>>Pindrake ver 2.0"
              "\r\n>>>");

    // Enter anywhere in the window runs the line; it never ends the window.
    driver.TypeChars(IDC_TRANSCRIPT, "2");
    driver.PressKey(0, plat::VK_RETURN);
    EXPECT_FALSE(dlg.HasEnded());
    EXPECT_EQ(Variables()[0].second, "2.00");
    driver.TypeChars(IDC_TRANSCRIPT, "esc");
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_RETURN);
    EXPECT_TRUE(dlg.HasEnded());
    // The esc command ends the window with IDOK, the Escape key, tested next, with IDCANCEL.
    EXPECT_EQ(dlg.EndCode(), plat::IDOK);
}

TEST_F(PindrakeWindow, EscapeKeyCloses) {
    driver.PressKey(IDC_TRANSCRIPT, plat::VK_ESCAPE);
    EXPECT_TRUE(dlg.HasEnded());
    EXPECT_EQ(dlg.EndCode(), plat::IDCANCEL);
}

TEST_F(PindrakeWindow, RightClickMenuOpensTheAboutBox) {
    // Answers for the popup and the about box are set up first, because sendEvent delivers the
    // event at once and returns when it has been handled.
    ui.AnswerPopup(IDM_ABOUTBOX);
    std::vector<std::string> texts;
    ui.OnDialog([&](DialogDriver& about) {
        texts = {about.Caption(), about.dialog().GetDlgItemText(-1)};
        about.Ok();
    });
    QWidget* transcript = dlg.itemWidget(IDC_TRANSCRIPT);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), transcript->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(transcript, &e);
    ASSERT_EQ(ui.Popups().size(), 1u);
    ASSERT_EQ(ui.Popups()[0].size(), 1u);
    EXPECT_EQ(ui.Popups()[0][0].text, "关于 Pindrake(&A)...");
    EXPECT_EQ(ui.DialogCaptions(), std::vector<std::string>{"关于 Pindrake"});
}

}  // namespace
