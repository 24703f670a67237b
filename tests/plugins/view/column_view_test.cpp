// The column view as the host opens it: the table of columns it fills, its
// popup menu running every plot and statistic on the marked column, its
// buttons and the switches that enable their boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"
#include "plugins/view/column_view_dlg.h"

namespace {

using namespace view_test;
using namespace lumaret;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;
using Strings = std::vector<std::string>;

// The window Fun_Lumaret opens on path, the only one with its caption;
// closed when done.
class ColumnView {
public:
    // The export returns true when it opened a window, and the window is then looked up by
    // caption. A failed expectation does not stop the constructor, so a missing window leaves
    // m_window null instead of reading shown[0] of an empty vector.
    ColumnView(const std::string& path, const std::string& caption) : m_caption(caption) {
        EXPECT_TRUE(lumaretExport<ColumnViewFn>("Fun_Lumaret")(path.c_str()));
        const std::vector<plat::Dialog*> shown = shownWindows(caption);
        EXPECT_EQ(shown.size(), 1u);
        m_window = shown.empty() ? nullptr : shown[0];
    }
    // Closing goes by caption, not by pointer, so it also takes any second window with the same
    // caption and leaves none for the next test's count of one.
    ~ColumnView() { closeWindows(m_caption); }
    // A copy's destructor would close the window while the original still points to it.
    ColumnView(const ColumnView&) = delete;
    ColumnView& operator=(const ColumnView&) = delete;

    // driver() and rows() dereference m_window without a check, so a test has to assert shown()
    // before it calls either.
    bool shown() const { return m_window != nullptr; }
    DialogDriver driver() { return DialogDriver(*m_window); }

    // Each row of the list: Column, Name, Row1, Row2, Row3.
    std::vector<Strings> rows() {
        plat::ListView list = m_window->ListViewAt(IDC_VIEW_LIST);
        std::vector<Strings> out;
        // Five cells are read per row whatever the file holds, because the list has three value
        // columns even for a file with one data row.
        for (int r = 0; r < list.GetItemCount(); ++r) {
            Strings row;
            for (int c = 0; c < 5; ++c) row.push_back(list.GetItemText(r, c));
            out.push_back(row);
        }
        return out;
    }

    // A right-click on the list, as Qt reports it.
    void rightClick() {
        // ASSERT_NE returns from this helper alone; the calling test goes on. The point is the
        // same in each call, so which column a command gets depends on the marked row and not on
        // where the click lands.
        QWidget* list = m_window->itemWidget(IDC_VIEW_LIST);
        ASSERT_NE(list, nullptr);
        emit list->customContextMenuRequested(QPoint(4, 4));
    }

private:
    std::string m_caption;
    plat::Dialog* m_window = nullptr;
};

TEST(ColumnView, FillsOneRowPerColumn) {
    struct Case {
        const char* text;
        std::vector<Strings> rows;
        Strings comboItems;
    };
    // In the first case the fourth data row (4 40 400) shows nowhere, since the list stops at
    // Row3. Its third column has a row in the list but no entry in the X and Y boxes, which offer
    // the header's names: two names, two items. In the second case four names give four items
    // although the data has two fields.
    const Case cases[] = {
        // Fewer names than columns: the reader's "0_%ld" names the rest.
        {"% T V\n1 10 100\n2 20 200\n3 30 300\n4 40 400\n",
         {{"Column1", "T", "1", "2", "3"}, {"Column2", "V", "10", "20", "30"}, {"Column3", "0_3", "100", "200", "300"}},
         {"1:T", "2:V"}},
        // More names than fields: the rows show the names and "0_%ld" as values;
        // one data row fills all three row columns.
        {"% A B C D\n7 8\n",
         {{"Column1", "A", "7", "7", "7"}, {"Column2", "B", "8", "8", "8"}, {"Column3", "C", "0_3", "0_3", "0_3"},
          {"Column4", "D", "0_4", "0_4", "0_4"}},
         {"1:A", "2:B", "3:C", "4:D"}},
        // Two rows: the last repeats.
        {"% A\n1\n2\n", {{"Column1", "A", "1", "2", "2"}}, {"1:A"}},
    };
    tess_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ScriptedUi ui;
        // The caption drops the last extension and no more: survey.line.dat becomes survey.line.
        // The view is declared after ui, so it is destroyed first and its window closes while the
        // scripted answers are still in place.
        ColumnView view(dir.write("survey.line.dat", c.text), "LUMARET--survey.line");
        ASSERT_TRUE(view.shown());
        EXPECT_EQ(view.rows(), c.rows);
        DialogDriver d = view.driver();
        EXPECT_EQ(d.Items(IDC_VIEW_X), c.comboItems);
        EXPECT_EQ(d.Items(IDC_VIEW_Y), c.comboItems);
        // The order matters as well as the texts: the other tests pick a combination by its index,
        // from 0 for X+Y to 5 for Muti.
        EXPECT_EQ(d.Items(IDC_VIEW_COMBINATION), (Strings{"X+Y", "X-Y", "|X-Y|", "sqrt(X^2+Y^2)", "ELSE", "Muti"}));
        EXPECT_EQ(d.Text(IDC_VIEW_COMBINATION), "X+Y");
        // X+Y needs no typed expression and neither transform switch is on, so all three
        // expression boxes start disabled.
        for (int id : {IDC_VIEW_X_EXPRESSION, IDC_VIEW_Y_EXPRESSION, IDC_VIEW_COMBINATION_EXPRESSION})
            EXPECT_FALSE(d.Enabled(id)) << id;
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST(ColumnView, FileThatCannotBeReadOpensNoWindow) {
    // Three ways to fail: an empty path, a file that does not exist, and a directory, which exists
    // but holds no lines to read.
    for (const char* path : {"", "/nonexistent/none.dat", "/tmp"}) {
        ScriptedUi ui;
        EXPECT_FALSE(lumaretExport<ColumnViewFn>("Fun_Lumaret")(path)) << path;
        EXPECT_EQ(ui.MessageTexts(), Strings{"打开文件失败!"}) << path;
        // The search covers all top-level widgets by caption prefix, because a failed open gives
        // no full caption to look for. Hidden widgets are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && plat::Utf8(w->windowTitle()).starts_with("LUMARET")) << path;
    }
}

// Columns: the row, a value 10..30 and one whose three values tell it apart.
constexpr char kThreeRows[] = "% T A B\n1 10 100\n2 20 300\n3 30 600\n";

TEST(ColumnView, EveryPopupItemRunsItsExportOnTheMarkedColumn) {
    struct Case {
        int id;
        const char* parameter;  // a Quesmer value to answer, or null
        // What the export left behind for column 3 (B).
        std::function<void(StandinCharts&, ScriptedUi&)> check;
    };
    // Each of these makers returns a check that runs later, inside the loop, so it captures its
    // arguments by value. An ASSERT in a check leaves that check only, and the loop goes on to the
    // next menu item.
    auto seriesTitle = [](const char* title) {
        return [title](StandinCharts& charts, ScriptedUi&) {
            ASSERT_EQ(charts.made.size(), 1u);
            EXPECT_EQ(charts.made[0]->series.at(0).title, title);
        };
    };
    auto chartTitle = [](const char* title) {
        return [title](StandinCharts& charts, ScriptedUi&) {
            ASSERT_EQ(charts.made.size(), 1u);
            EXPECT_EQ(charts.made[0]->title, title);
        };
    };
    // The series index is a parameter because the STD_RANGE case looks at series 1, whose first y
    // is 1000/3, the mean of 100, 300 and 600.
    auto firstPoint = [](size_t series, double x, double y) {
        return [=](StandinCharts& charts, ScriptedUi&) {
            ASSERT_EQ(charts.made.size(), 1u);
            const auto& points = charts.made[0]->series.at(series).points;
            ASSERT_FALSE(points.empty());
            EXPECT_DOUBLE_EQ(points.front().x, x);
            EXPECT_DOUBLE_EQ(points.front().y, y);
        };
    };
    auto statisticsMaximum = [](const char* maximum) {
        return [maximum](StandinCharts&, ScriptedUi&) {
            // Taking the windows also closes them, so the next statistics case again finds exactly
            // one. The maximum is compared as text: 600 stands as the file has it, while the
            // largest difference, 600 - 300, comes with eight decimals.
            const std::vector<Fields> windows = takeStatisticWindows();
            ASSERT_EQ(windows.size(), 1u);
            EXPECT_EQ(windows[0].at(1020), maximum);
        };
    };
    // The checks expect values of B, the third column. For the distribution the extremes are 100
    // and 600, so the single group has its centre at (100 + 600) / 2 = 350 and the height 1 / (600
    // - 100) = 1/500.
    const Case cases[] = {
        {ID_VIEW_SIMPLE_PLOT, nullptr, seriesTitle("第3列曲线(N-V)")},
        {ID_VIEW_TIME_PLOT, nullptr, firstPoint(0, 0.1, 100)},
        {ID_VIEW_EDIT_PLOT, nullptr,
         [](StandinCharts& charts, ScriptedUi&) {
             // This menu item opens a window and draws nothing until its OK is pressed, so the
             // check presses it. The window is closed before the chart is examined; otherwise a
             // failed assertion there would leave it open for later tests.
             const std::vector<plat::Dialog*> shown = shownWindows("Dialog");
             ASSERT_EQ(shown.size(), 1u);
             DialogDriver(*shown[0]).Ok();  // 作图
             closeWindows("Dialog");
             ASSERT_EQ(charts.made.size(), 1u);
             EXPECT_EQ(plainPoints(charts.made[0]->series.at(0)), "1,100 2,300 3,600");
         }},
        {ID_VIEW_DIFF_PLOT, nullptr, seriesTitle("第3列差分(V-D)")},
        {ID_VIEW_STEP_PLOT, nullptr, chartTitle("第3列阶梯(V-Num)")},
        {ID_VIEW_STATISTIC, nullptr, statisticsMaximum("600")},
        {ID_VIEW_CNT_DIFF_PLOT, nullptr, seriesTitle("第3列差分(N-D)")},
        {ID_VIEW_CNT_STEP_PLOT, nullptr, chartTitle("第3列阶梯(Cnt-Num(Val)")},
        {ID_VIEW_SMOOTH_STD_PLOT, nullptr, seriesTitle("第3列平滑方差图(N-Vstd)")},
        {ID_VIEW_STD_RANGE, "3", firstPoint(1, 1, 1000.0 / 3)},
        // One group: its centre is halfway between the extremes.
        {ID_VIEW_DISTRIBUTE, "1", firstPoint(0, 350, 1.0 / 500)},
        // N = 4: 100, 300, 600, 0 less 250; bin 2 is -150 - 50 + 350 + 250.
        {ID_VIEW_FFT, "1",
         [](StandinCharts& charts, ScriptedUi&) {
             ASSERT_EQ(charts.made.size(), 1u);
             const auto& points = charts.made[0]->series.at(0).points;
             // Four samples give the bins 0, 1 and 2, that is N/2 + 1.
             ASSERT_EQ(points.size(), 3u);
             EXPECT_NEAR(points[2].y, 400, 1e-9);
         }},
        {ID_VIEW_DIFF_STATISTIC, nullptr, statisticsMaximum("300.00000000")},
        {ID_VIEW_LINE_STATISTIC, nullptr, statisticsMaximum("50.00000000")},
    };
    tess_test::TempDir dir;
    const std::string path = dir.write("three.dat", kThreeRows);
    ScriptedUi ui;
    ColumnView view(path, "LUMARET--three");
    ASSERT_TRUE(view.shown());
    DialogDriver d = view.driver();

    // Before any row was marked a right-click shows nothing.
    view.rightClick();
    EXPECT_TRUE(ui.Popups().empty());

    // Rows count from 0, so row 2 is Column3, named B. The mark is set once and has to survive all
    // the commands that follow.
    d.Choose(IDC_VIEW_LIST, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A fresh recorder for each item lets the checks take made[0] as the chart of this
        // command.
        StandinCharts charts;
        // The popup choice and the dialog answers are queued before the right-click, because the
        // whole command runs inside that call and the check follows it directly.
        ui.AnswerPopup(c.id);
        if (c.id == ID_VIEW_TIME_PLOT) ui.OnDialog([](DialogDriver& t) { t.Ok(); });
        if (c.parameter)
            ui.OnDialog([p = std::string(c.parameter)](DialogDriver& q) {
                // The handler owns a copy of the text, typed into the edit for the value before
                // OK.
                q.Type(18016, p);
                q.Ok();
            });
        view.rightClick();
        c.check(charts, ui);
        EXPECT_TRUE(ui.Errors().empty());
    }
    // One popup per case also confirms that the right-click before the mark added none. It must be
    // an assertion, since the first popup is read next.
    ASSERT_EQ(ui.Popups().size(), std::size(cases));
    // The menu as it shows: six items and 更多... with its eight and a separator.
    const std::vector<plat::MenuItem>& menu = ui.Popups()[0];
    Strings texts;
    for (const plat::MenuItem& m : menu) texts.push_back(m.text);
    EXPECT_EQ(texts, (Strings{"简单作图", "时间作图", "编辑作图", "差分作图", "阶梯作图", "属性统计", "更多..."}));
    EXPECT_EQ(menu.back().children.size(), 9u);
    // The message counts runs of equal values. B changes on every row, so three rows make 3 runs.
    // The text comes twice in all, and a message from any other command would break the equality.
    EXPECT_TRUE(ui.MessageTexts() == (Strings{"共计3组", "共计3组"})) << ::testing::PrintToString(ui.MessageTexts());
}

TEST(ColumnView, DoubleClickPlotsTheRowsColumn) {
    tess_test::TempDir dir;
    ScriptedUi ui;
    ColumnView view(dir.write("three.dat", kThreeRows), "LUMARET--three");
    ASSERT_TRUE(view.shown());
    StandinCharts charts;
    // Row 1 is the second column, and no row is marked beforehand: the double-click itself names
    // the column.
    view.driver().DoubleClickRow(IDC_VIEW_LIST, 1);
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(charts.made[0]->series.at(0).title, "第2列曲线(N-V)");
}

TEST(ColumnView, ButtonsPassTheBoxesToTheirExports) {
    tess_test::TempDir dir;
    ScriptedUi ui;
    ColumnView view(dir.write("three.dat", kThreeRows), "LUMARET--three");
    ASSERT_TRUE(view.shown());
    DialogDriver d = view.driver();
    struct Case {
        std::function<void()> set;
        int button;
        const char* points;
    };
    // The cases build on each other and must stay in this order. Columns 2 and 3 are set in the
    // first and stay in the X and Y boxes to the end. Row 1 has X = 10 and Y = 100, so the
    // transform gives 10 + 100 = 110 and 100 - 10 = 90.
    const Case cases[] = {
        // An item gives its number, a typed number itself.
        {[&] {
             d.ChooseText(IDC_VIEW_X, "2:A");
             d.Type(IDC_VIEW_Y, "3");
         },
         IDC_VIEW_XY_PLOT, "10,100 20,300 30,600"},
        // 变换: both values through the expressions in X and Y.
        {[&] {
             d.Check(IDC_VIEW_TRANSFORM, true);
             d.Type(IDC_VIEW_X_EXPRESSION, "X+Y");
             d.Type(IDC_VIEW_Y_EXPRESSION, "Y-X");
         },
         IDC_VIEW_XY_PLOT, "110,90 320,280 630,570"},
        // 多维变换: expressions over any columns.
        {[&] {
             // The transform switch is still on here, so the points also show that the
             // multi-column switch wins when both are set: row 2 gives x = 2 and y = 300 / 20 =
             // 15.
             d.Check(IDC_VIEW_MULTI, true);
             d.Type(IDC_VIEW_X_EXPRESSION, "X1");
             d.Type(IDC_VIEW_Y_EXPRESSION, "X3/X2");
         },
         IDC_VIEW_XY_PLOT, "1,10 2,15 3,20"},
        {[&] {
             // With both switches off the X and Y boxes count again, and index 1 is X-Y.
             d.Check(IDC_VIEW_MULTI, false);
             d.Check(IDC_VIEW_TRANSFORM, false);
             d.Choose(IDC_VIEW_COMBINATION, 1);
         },
         IDC_VIEW_COMBINED_PLOT, ""},
    };
    for (const Case& c : cases) {
        c.set();
        StandinCharts charts;
        d.Click(c.button);
        if (c.button == IDC_VIEW_COMBINED_PLOT) {
            // X-Y opens the edit plot's window on the two columns.
            const std::vector<plat::Dialog*> shown = shownWindows("Dialog");
            ASSERT_EQ(shown.size(), 1u);
            DialogDriver(*shown[0]).Ok();
            closeWindows("Dialog");
            ASSERT_EQ(charts.made.size(), 1u);
            // Row 1 is 10 - 100 = -90. The x values are not from the file: the edit window's
            // default axis puts the k-th point at k.
            EXPECT_EQ(plainPoints(charts.made[0]->series.at(0)), "1,-90 2,-280 3,-570");
            // This case has been checked in full, and its empty points text is not meant for the
            // comparison below.
            continue;
        }
        ASSERT_EQ(charts.made.size(), 1u);
        EXPECT_EQ(plainPoints(charts.made[0]->series.at(0)), c.points);
    }
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(ColumnView, SwitchesEnableTheirBoxes) {
    tess_test::TempDir dir;
    ScriptedUi ui;
    ColumnView view(dir.write("three.dat", kThreeRows), "LUMARET--three");
    ASSERT_TRUE(view.shown());
    DialogDriver d = view.driver();
    // X, Y, X expression, Y expression, combination expression
    auto enabled = [&] {
        // All five states are read after each step, so a switch that also changes a box it should
        // leave alone is noticed.
        std::vector<bool> out;
        for (int id : {IDC_VIEW_X, IDC_VIEW_Y, IDC_VIEW_X_EXPRESSION, IDC_VIEW_Y_EXPRESSION,
                       IDC_VIEW_COMBINATION_EXPRESSION})
            out.push_back(d.Enabled(id));
        return out;
    };
    // Each step starts from the state the last one left. X and Y are off under Muti or the
    // multi-column switch, the X and Y expressions are on under either switch, and the combination
    // expression is on for ELSE and Muti. ELSE stays chosen from the third step on, which is why
    // the last box remains enabled while the switches change.
    const std::pair<std::function<void()>, std::vector<bool>> steps[] = {
        {[&] { d.Choose(IDC_VIEW_COMBINATION, 5); }, {false, false, false, false, true}},  // Muti
        {[&] { d.Choose(IDC_VIEW_COMBINATION, 0); }, {true, true, false, false, false}},   // X+Y
        {[&] { d.Choose(IDC_VIEW_COMBINATION, 4); }, {true, true, false, false, true}},    // ELSE
        {[&] { d.Check(IDC_VIEW_TRANSFORM, true); }, {true, true, true, true, true}},
        {[&] { d.Check(IDC_VIEW_TRANSFORM, false); }, {true, true, false, false, true}},
        {[&] { d.Check(IDC_VIEW_MULTI, true); }, {false, false, true, true, true}},
        {[&] { d.Check(IDC_VIEW_MULTI, false); }, {true, true, false, false, true}},
    };
    for (size_t k = 0; k < std::size(steps); ++k) {
        steps[k].first();
        EXPECT_EQ(enabled(), steps[k].second) << "step " << k;
    }
}

}  // namespace
