// Abaquin's exports loaded by name as the host loads them and driven through
// their dialogs with the scripted UI: what each dialog offers, what it
// refuses, the messages, and the text of the result window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>

#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/sieveron_commands.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/coldialogs/column_list_dialog.h"
#include "plugins/compute/compute_dialogs.h"
#include "plugins/compute/put_out_dialog.h"
#include "shown_windows.h"
#include "test_files.h"

namespace {

using namespace abaquin;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Strings = std::vector<std::string>;

// Kept loaded to the end, as the host keeps it for the function window.
template <typename Fn>
Fn abaquinExport(const char* name) {
    // The folder has to be set before the library is loaded by its bare name, and the application
    // has to exist before an export opens a window.
    tess::setLibraryFolder(TESS_BIN_DIR);
    plat::EnsureApplication();
    Fn fn = tess::findExportAs<Fn>(tess::keepLibrary("Abaquin.dll"), name);
    // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can only be used in
    // functions that return void.
    EXPECT_NE(fn, nullptr) << name;
    return fn;
}

using PathCommand = bool (*)(const char*);

// The next result window: its text is kept, then it is closed.
void takeResult(ScriptedUi& ui, std::string& text) {
    // The string is captured by reference, so it must live until the result window has been shown.
    // Queue this after the scripts of the dialogs that open earlier.
    ui.OnDialog([&text](DialogDriver& d) {
        text = d.Text(IDC_PUTOUT_TEXT);
        d.Cancel();
    });
}

struct AbaquinExports : ::testing::Test {
    tess_test::TempDir dir{"tess_abaquin"};
    ScriptedUi ui;
    std::string shown;
};

TEST_F(AbaquinExports, BatchStatisticsBrowseExpressionAndResult) {
    dir.write("a.dat", "% x y\n1 3\n2 5\n");
    const std::string list = dir.write("list.txt", "% files\na.dat\n");
    // The answer has to be waiting before the browse button is clicked, as the file dialog opens
    // inside that click.
    ui.AnswerFile(list);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_FALSE(d.Enabled(IDC_STAT_EXPR));
        d.Type(IDC_STAT_COLUMN, "2");
        d.Click(IDC_STAT_BROWSE);
        EXPECT_EQ(d.Text(IDC_STAT_LIST), list);
        // The item comes from the list file's own heading line, % files, as number and name.
        EXPECT_EQ(d.Items(IDC_STAT_COLUMN), Strings{"1:files"});
        EXPECT_EQ(d.Text(IDC_STAT_COLUMN), "2");  // typed before browsing, kept
        d.Check(IDC_STAT_USE_EXPR, true);
        EXPECT_TRUE(d.Enabled(IDC_STAT_EXPR));
        // The expression takes the place of column 2: the rows give 3-1=2 and 5-2=3, not 3 and 5.
        d.Type(IDC_STAT_EXPR, "X2-X1");
        d.Ok();
    });
    takeResult(ui, shown);
    EXPECT_TRUE(abaquinExport<bool (*)()>("Fun_Statistic")());
    // Over the values 2 and 3: mean 2.5, Std with n-1 is sqrt(0.5)=0.70710678, Rms is
    // sqrt((4+9)/2)=2.54950976.
    EXPECT_EQ(shown, "FileNum:1\r\n     Num        Min        Max        Mean        Std        Rms\r\n"
                     "a:    2   2.00000000   3.00000000   2.50000000   0.70710678   2.54950976\r\n");
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// The column is given as 2:y, so the number before the colon counts. With column 1 equal to 2 only
// the row 2 5 passes, which makes every figure 5 and the spread 0.
TEST_F(AbaquinExports, ConditionStatisticsCountOnlyPassingRows) {
    dir.write("a.dat", "% x y\n1 3\n2 5\n");
    const std::string list = dir.write("list.txt", "a.dat\n");
    auto needStatistic = abaquinExport<void (*)()>("Fun_NeedStatistic");
    struct Case {
        const char* value;  // column 1 equal to it
        const char* line;
    } cases[] = {
        {"2", "a:    1   5.00000000   5.00000000   5.00000000   0.00000000   5.00000000\r\n"},
        {"9", "a:    0   1000000000"},  // no row passes: the start values
    };
    for (const Case& c : cases) {
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(IDC_STAT_LIST, list);
            d.Type(IDC_STAT_COLUMN, "2:y");
            d.Ok();
        });
        // The condition dialog comes between the statistics dialog and the result window, so its
        // script is queued between theirs.
        sieveron_test::answerNeedEqual(ui, "1", c.value);
        takeResult(ui, shown);
        needStatistic();
        // A search instead of a full comparison: the heading is left out, and for 9 only the first
        // digits of the very long start value are given.
        EXPECT_NE(shown.find(c.line), std::string::npos) << shown;
    }
    // Cancel in the condition dialog ends the command without a word.
    shown.clear();
    // No result script is queued here; shown was emptied just before, so it can only stay empty if
    // no window is read.
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_STAT_LIST, list);
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    needStatistic();
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(AbaquinExports, LeastSquaresPicksColumnsAndRefusesTooFew) {
    const std::string path = dir.write("xy.dat", "% x y\n1 2\n2 4\n3 6\n");
    auto lsm = abaquinExport<PathCommand>("Fun_LsmEst");
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_LSM_CHOOSE);
        // The button leaves a blank after each number, the last one included.
        EXPECT_EQ(d.Text(IDC_LSM_COLUMNS), "1 2 ");
        d.Ok();
    });
    ui.OnDialog([](DialogDriver& d) {  // the column selection
        for (int row : {0, 1}) {
            d.Choose(coldialogs::IDC_LIST_COLUMNS, row);
            d.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
        }
        d.Ok();
    });
    takeResult(ui, shown);
    EXPECT_TRUE(lsm(path.c_str()));
    // The second column is twice the first, so the one coefficient is exactly 2.
    EXPECT_NE(shown.find("X1=2.000000;"), std::string::npos) << shown;

    // A fit needs a column to fit with and one to fit to, so a single number is refused just like
    // an empty edit. No result window opens.
    for (const char* columns : {"2", ""}) {
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(IDC_LSM_COLUMNS, columns);
            d.Ok();
        });
        EXPECT_FALSE(lsm(path.c_str()));
    }
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(lsm(path.c_str()));
    EXPECT_FALSE(lsm((dir.path() + "/none.dat").c_str()));
    // The two refused column sets and the missing file account for the three messages; the
    // cancelled dialog adds none.
    EXPECT_EQ(ui.MessageTexts(), (Strings{"列选择错误!", "列选择错误!", "打开文件失败!"}));
    EXPECT_TRUE(ui.Errors().empty());
}

// The time column runs 0, 2, 1. The step back is harmless to the mileage, draws a warning from the
// frame count, and gives the Markov model a negative coefficient.
TEST_F(AbaquinExports, SummariesFromTheirColumnPickers) {
    const std::string path = dir.write("t.dat", "% t lon lat\n0 0 0\n2 1 0\n1 1 0\n");
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Items(IDC_MILEAGE_LON), (Strings{"1:t", "2:lon", "3:lat"}));
        d.ChooseText(IDC_MILEAGE_LON, "2:lon");
        d.ChooseText(IDC_MILEAGE_LAT, "3:lat");
        d.Check(IDC_MILEAGE_DEGREES, true);
        d.Ok();
    });
    takeResult(ui, shown);
    EXPECT_TRUE(abaquinExport<PathCommand>("Fun_Mileage")(path.c_str()));
    // The track goes from longitude 0 to 1 on the equator and then stands still, so it is one
    // degree long.
    EXPECT_NE(shown.find("总里程: 111.3195 km"), std::string::npos) << shown;

    // A time-stamp interval of 0 is refused like a text; a step back is said
    // before the figures are shown.
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_LOSE_INTERVAL), "1");
        d.ChooseText(IDC_LOSE_COLUMN, "1:t");
        d.Type(IDC_LOSE_INTERVAL, "0");
        d.Ok();
        // The refused OK leaves the dialog open, so the same script can correct the interval and
        // press OK again.
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(IDC_LOSE_INTERVAL, "1");
        d.Ok();
    });
    // Written out instead of using takeResult because the messages must be checked at the moment
    // the result opens, when the warning has already been given.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(ui.MessageTexts(), (Strings{"请输入数字!", "注意:数据并非递增!"}));
        shown = d.Text(IDC_PUTOUT_TEXT);
        d.Cancel();
    });
    EXPECT_TRUE(abaquinExport<PathCommand>("Fun_Lose")(path.c_str()));
    // The expected count uses only the first and last stamp: (1-0)/1+1=2, although there are 3
    // rows.
    EXPECT_NE(shown.find("数据个数：3;\r\n按首尾时间差应有个数：2;"), std::string::npos) << shown;

    ui.ClearMessages();
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_MARKOV_PERIOD), "1");
        d.ChooseText(IDC_MARKOV_COLUMN, "1:t");
        d.Ok();
    });
    takeResult(ui, shown);
    EXPECT_TRUE(abaquinExport<PathCommand>("Fun_Markov")(path.c_str()));
    // The deviations from the mean are -1, 1, 0, so K is -1/2 and the standard deviation
    // sqrt(2/3)=0.816497. A negative K has no logarithm, hence the empty correlation time.
    EXPECT_EQ(shown, "数据个数：3;\r\n系数K：-0.500000，强度Wstd：0.707107;\r\n相关时间t：，标准方差X：0.816497;\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// Unlike the other commands, this one returns with its window still open, so two calls leave two
// independent windows.
TEST_F(AbaquinExports, FunctionWindowsEvaluateStayOpenAndDeleteThemselves) {
    const std::string path = dir.write("f.dat", "% a b\n1 1\n1.5 2\n");
    auto function = abaquinExport<void (*)(const char*)>("Fun_Funtion");
    EXPECT_TRUE(abaquinExport<bool (*)()>("Fun_LineError")());
    function(path.c_str());
    function(path.c_str());
    const std::vector<plat::Dialog*> windows = tess_test::shownWindows("函数求值");
    ASSERT_EQ(windows.size(), 2u);
    // These windows are already on show, so the driver is attached directly instead of through a
    // queued script.
    DialogDriver d(*windows[0]);
    EXPECT_EQ(d.Text(IDC_FUNC_ROW), "1");
    struct Case {
        const char* expression;
        const char* row;
        const char* shown;
    } cases[] = {
        {"X1+X2", "2", "X1+X2第2行值:3.50000000."},
        {"4.25", "1", "4.25第1行值:4.25000000."},
        {"X1", "0", ""},
        {"X1", "3", ""},
    };
    for (const Case& c : cases) {
        shown.clear();
        // An empty expected text means a refused row: no result window opens, so no script may be
        // queued for one.
        if (*c.shown) takeResult(ui, shown);
        d.Type(IDC_FUNC_EXPR, c.expression);
        d.Type(IDC_FUNC_ROW, c.row);
        // OK evaluates without closing the window, which is why all the cases can use the same
        // one. For row 2 X1+X2 is 1.5+2=3.5.
        d.Ok();
        EXPECT_EQ(shown, c.shown) << c.expression;
    }
    EXPECT_EQ(ui.MessageTexts(), (Strings{"行数错误!", "行数错误!"}));
    EXPECT_EQ(tess_test::shownWindows("函数求值").size(), 2u);

    // A QPointer turns null when its object is destroyed, so it can be tested after the window has
    // gone without touching freed memory.
    QPointer<QWidget> first = windows[0]->widget();
    windows[0]->SimulateClose();
    // Closing only schedules the deletion; sending the deferred-delete events here carries it out
    // before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(tess_test::shownWindows("函数求值").size(), 1u);
    DialogDriver(*windows[1]).Cancel();
    plat::ProcessEvents();
    EXPECT_TRUE(tess_test::shownWindows("函数求值").empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
