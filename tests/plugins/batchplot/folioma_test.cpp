// The batch plot window as the host opens it: figures and series defined by
// its buttons, and 确定 drawing them for one file or every file of a list,
// one window per figure and file or one per figure with the files merged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "chart/standin_charts.h"
#include "libs/common/library.h"
#include "libs/condition/sieveron_commands.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "plugins/batchplot/folioma_dlg.h"
#include "shown_windows.h"
#include "test_files.h"

namespace {

using namespace folioma;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::plainPoints;
using tess_test::RecordingFigure;
using tess_test::StandinCharts;
using Strings = std::vector<std::string>;

// Folioma loaded by name from a program folder of the test's own, where
// Scovel is the stand-in that hands out recording charts.
::testing::Environment* const g_programFolder = ::testing::AddGlobalTestEnvironment(
    new tess_test::StandinProgramFolder({"Penwold.so", "Morvath.so", "Sieveron.so", "Folioma.so"},
                                        TESS_SCOVEL_STANDIN));

struct Series {
    std::string x, y;
    int lineType = kJoined;
};
using Figure = std::vector<Series>;

// The window Fun_Folioma opens, the only one; closed when done.
class FoliomaWindow {
public:
    FoliomaWindow() {
        // Folioma stays loaded to the end, as the host keeps it: its window runs its code.
        auto open = tess::findExportAs<bool (*)()>(tess::keepLibrary("Folioma.dll"), "Fun_Folioma");
        EXPECT_TRUE(open && open());
        const std::vector<plat::Dialog*> shown = tess_test::shownWindows("FOLIOMA");
        EXPECT_EQ(shown.size(), 1u);
        m_window = shown.empty() ? nullptr : shown[0];
    }
    ~FoliomaWindow() {
        if (m_window) m_window->SimulateClose();
        plat::ProcessEvents();
    }
    FoliomaWindow(const FoliomaWindow&) = delete;
    FoliomaWindow& operator=(const FoliomaWindow&) = delete;

    DialogDriver d() { return DialogDriver(*m_window); }
    CFoliomaDlg& window() { return *static_cast<CFoliomaDlg*>(m_window); }

    // Each figure added by 添加 and each of its series by its 添加, XY设置
    // and line type, as the user does it.
    void define(const std::vector<Figure>& figures) {
        DialogDriver dd = d();
        for (size_t f = 0; f < figures.size(); ++f) {
            dd.Click(IDC_FIGURE_ADD);
            dd.Choose(IDC_FIGURE_LIST, static_cast<int>(f));
            for (size_t s = 0; s < figures[f].size(); ++s) {
                dd.Click(IDC_SERIES_ADD);
                dd.Choose(IDC_SERIES_LIST, static_cast<int>(s));
                dd.Type(IDC_SERIES_X, figures[f][s].x);
                dd.Type(IDC_SERIES_Y, figures[f][s].y);
                dd.Click(IDC_SERIES_SET_XY);
                dd.Check(figures[f][s].lineType == kDotted ? IDC_SERIES_DOTTED : IDC_SERIES_JOINED, true);
            }
        }
    }

private:
    plat::Dialog* m_window = nullptr;
};

// A chart as "title: series title/class=points; ...".
std::string describe(const RecordingFigure& chart) {
    std::string text = chart.title + ":";
    for (const auto& s : chart.series)
        text += " " + s.title + "/" + std::to_string(s.seriesClass) + "=" + plainPoints(s) + ";";
    return text;
}

Strings describeAll(const StandinCharts& charts) {
    Strings out;
    for (const auto& c : charts.made) out.push_back(describe(*c));
    return out;
}

TEST(BatchPlot, OneWindowPerFigureAndFileOrOnePerFigureMerged) {
    tess_test::TempDir dir("folioma");
    dir.write("a.dat", "% T V\n1 10\n2 20\n");
    const std::string b = dir.write("b.dat", "% T V\n1 30\n2 40\n3 50\n");
    // A relative entry comes from the list's folder, an absolute one stands.
    const std::string list = dir.write("lines.txt", "a.dat\n" + b + "\n");
    const std::vector<Figure> figures = {{{"X1", "X2"}}, {{"X0", "X2*2", kDotted}, {"1", "2"}}, {}};
    struct Case {
        std::function<void(DialogDriver&)> set;
        Strings charts;
    };
    const Case cases[] = {
        {[](DialogDriver&) {},
         {"Figure1: Series1/37=1,10 2,20;", "Figure2: Series1/4=1,20 2,40; Series2/37=1,2 1,2;", "Figure3:",
          "Figure1: Series1/37=1,30 2,40 3,50;", "Figure2: Series1/4=1,60 2,80 3,100; Series2/37=1,2 1,2 1,2;",
          "Figure3:"}},
        {[](DialogDriver& d) {
             d.Check(IDC_FIGURE_TITLE_FILE, true);
             d.Check(IDC_SERIES_TITLE_FILE, true);
             d.Check(IDC_SERIES_TITLE_NAME, false);
         },
         {"aFigure1: a/37=1,10 2,20;", "aFigure2: a/4=1,20 2,40; a/37=1,2 1,2;", "aFigure3:",
          "bFigure1: b/37=1,30 2,40 3,50;", "bFigure2: b/4=1,60 2,80 3,100; b/37=1,2 1,2 1,2;", "bFigure3:"}},
        // Merged: each figure's window holds both files' series, in file order,
        // and its title is the figure's name whatever the boxes held.
        {[](DialogDriver& d) {
             d.Check(IDC_FIGURE_TITLE_FILE, true);
             d.Check(IDC_SERIES_TITLE_FILE, true);
             d.Check(IDC_FOLIOMA_MERGE, true);
         },
         {"Figure1: aSeries1/37=1,10 2,20; bSeries1/37=1,30 2,40 3,50;",
          "Figure2: aSeries1/4=1,20 2,40; aSeries2/37=1,2 1,2; bSeries1/4=1,60 2,80 3,100; bSeries2/37=1,2 1,2 1,2;",
          "Figure3:"}},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        FoliomaWindow w;
        DialogDriver d = w.d();
        w.define(figures);
        d.Type(IDC_FOLIOMA_PATH, list);
        d.Check(IDC_FOLIOMA_FILE_SET, true);
        c.set(d);
        StandinCharts charts;
        d.Ok();
        EXPECT_EQ(describeAll(charts), c.charts);
        for (const auto& chart : charts.made) {
            EXPECT_TRUE(chart->created);
            for (const auto& series : chart->series) EXPECT_EQ(series.colour, 0xFF0000u);
        }
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Errors().empty());
        // The window stays for the next run.
        EXPECT_FALSE(w.d().dialog().HasEnded());
    }
}

TEST(BatchPlot, AFileWithoutExtensionHasAnEmptyShortName) {
    tess_test::TempDir dir("folioma");
    dir.write("run.1.dat", "% T V\n1 10\n");
    dir.write("raw", "% T V\n2 20\n");
    std::filesystem::create_directory(dir.path() + "/sub.d");
    dir.write("sub.d/raw", "% T V\n3 30\n");
    const std::string list = dir.write("lines.txt", "run.1.dat\nraw\nsub.d/raw\n");
    ScriptedUi ui;
    FoliomaWindow w;
    DialogDriver d = w.d();
    w.define({{{"X1", "X2"}}});
    d.Type(IDC_FOLIOMA_PATH, list);
    d.Check(IDC_FOLIOMA_FILE_SET, true);
    d.Check(IDC_FIGURE_TITLE_FILE, true);
    d.Check(IDC_SERIES_TITLE_FILE, true);
    StandinCharts charts;
    d.Ok();
    // The name up to its last '.', nothing when the name has none (a '.' of
    // a folder does not count).
    EXPECT_EQ(describeAll(charts), (Strings{"run.1Figure1: run.1Series1/37=1,10;", "Figure1: Series1/37=2,20;",
                                            "Figure1: Series1/37=3,30;"}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(BatchPlot, RunsThatDrawNothingOrStop) {
    tess_test::TempDir dir("folioma");
    const std::string a = dir.write("a.dat", "% T V\n1 10\n2 20\n");
    const std::string list = dir.write("lines.txt", "a.dat\nmissing.dat\na.dat\n");
    struct Case {
        const char* name;
        std::vector<Figure> figures;
        std::string path;
        bool fileSet;
        bool condition;
        size_t charts;
        Strings messages;
    };
    const Case cases[] = {
        {"no figures", {}, list, false, false, 0, {}},
        {"no figures, a list with a missing file", {}, list, true, false, 0, {"打开文件失败!"}},
        // The first file's window stays; the run stops at the missing one.
        {"a missing listed file", {{{"X1", "X2"}}}, list, true, false, 1, {"打开文件失败!"}},
        {"a path that names nothing", {{{"X1", "X2"}}}, dir.path() + "/none.dat", false, false, 0, {"打开文件失败!"}},
        {"a stray mark", {{{"X1", "2*X"}}}, a, false, false, 1, {"表达式错误!"}},
        {"a condition never set up", {{{"X1", "X2"}}}, a, false, true, 0, {"内存映射读取失败!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        FoliomaWindow w;
        DialogDriver d = w.d();
        w.define(c.figures);
        d.Type(IDC_FOLIOMA_PATH, c.path);
        d.Check(IDC_FOLIOMA_FILE_SET, c.fileSet);
        d.Check(IDC_FOLIOMA_CONDITION, c.condition);
        StandinCharts charts;
        d.Ok();
        EXPECT_EQ(charts.made.size(), c.charts);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
}

// A listed file that runs out of memory in the middle (Penwold's seam): the
// run ends as at a file that cannot be opened, that file's windows are
// closed and so are the merged ones, which hold every file; the windows of
// the file before stay. The next run draws them all.
TEST(BatchPlot, AFileReadInPartLosesItsWindows) {
    tess_test::TempDir dir("folioma");
    dir.write("a.dat", "% T V\n1 10\n2 20\n");
    std::string rows = "% T V\n";
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + " " + std::to_string(2 * r) + "\n";
    dir.write("long.dat", rows);
    const std::string list = dir.write("lines.txt", "a.dat\nlong.dat\n");
    struct Case {
        bool merge;
        std::vector<bool> closed;  // the windows of the run, in the order made
        size_t wholeRun;           // windows of the run after it
    };
    const Case cases[] = {
        // long.dat's second figure is never begun.
        {false, {false, false, true}, 4},
        {true, {true, true}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merge ? "merged" : "a window per file");
        ScriptedUi ui;
        FoliomaWindow w;
        DialogDriver d = w.d();
        w.define({{{"X1", "X2"}}, {{"X1", "X2*2"}}});
        d.Type(IDC_FOLIOMA_PATH, list);
        d.Check(IDC_FOLIOMA_FILE_SET, true);
        d.Check(IDC_FOLIOMA_MERGE, c.merge);
        {
            StandinCharts charts;
            // The list and a.dat read 20 lines: the 60th is a row of long.dat.
            tess_test::FailingLineRead seam(60);
            ASSERT_TRUE(seam.armed());
            d.Ok();
            std::vector<bool> closed;
            for (const auto& chart : charts.made) closed.push_back(chart->closed);
            EXPECT_EQ(closed, c.closed);
        }
        EXPECT_EQ(ui.MessageTexts(), Strings{"打开文件失败!"});
        ui.ClearMessages();
        StandinCharts charts;
        d.Ok();
        EXPECT_EQ(charts.made.size(), c.wholeRun);
        for (const auto& chart : charts.made) EXPECT_FALSE(chart->closed);
        EXPECT_EQ(charts.made.back()->series.back().points.size(), 200u);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST(BatchPlot, ExtraConditionKeepsTheRowsItAccepts) {
    tess_test::TempDir dir("folioma");
    const std::string a = dir.write("a.dat", "% T V F\n1 10 1\n2 20 0\n3 30 1\n");
    ScriptedUi ui;
    FoliomaWindow w;
    DialogDriver d = w.d();
    w.define({{{"X1", "X2"}}});
    ui.AnswerFile(a);
    d.Click(IDC_FOLIOMA_BROWSE);
    d.Check(IDC_FOLIOMA_CONDITION, true);
    sieveron_test::answerNeedEqual(ui, "3", "1");
    d.Click(IDC_FOLIOMA_CONDITION_SETUP);
    StandinCharts charts;
    d.Ok();
    EXPECT_EQ(describeAll(charts), Strings{"Figure1: Series1/37=1,10 3,30;"});
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(BatchPlotWindow, FiguresAndSeriesAsTheButtonsLeaveThem) {
    tess_test::TempDir dir("folioma");
    const std::string a = dir.write("a.dat", "%% T Value\n1 10\n");
    ScriptedUi ui;
    FoliomaWindow w;
    DialogDriver d = w.d();

    ui.AnswerFile(a);
    d.Click(IDC_FOLIOMA_BROWSE);
    EXPECT_EQ(d.Text(IDC_FOLIOMA_PATH), a);
    EXPECT_EQ(d.Items(IDC_FOLIOMA_COLUMNS), (Strings{"1:T", "2:Value"}));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);

    // Nothing selected: the commands that need a figure do nothing.
    d.Click(IDC_SERIES_ADD);
    d.Click(IDC_FIGURE_DELETE);
    for (int k = 0; k < 3; ++k) d.Click(IDC_FIGURE_ADD);
    EXPECT_EQ(d.Items(IDC_FIGURE_LIST), (Strings{"Figure1", "Figure2", "Figure3"}));
    d.Choose(IDC_FIGURE_LIST, 1);
    d.Click(IDC_FIGURE_DELETE);
    d.Choose(IDC_FIGURE_LIST, 1);
    EXPECT_EQ(d.Text(IDC_FIGURE_NAME), "Figure3");
    d.Type(IDC_FIGURE_NAME, "重力");
    d.Click(IDC_FIGURE_RENAME);
    EXPECT_EQ(d.Text(IDC_FIGURE_NAME), "");
    EXPECT_EQ(d.Items(IDC_FIGURE_LIST), (Strings{"Figure1", "重力"}));

    // Series take the current colour; choosing one makes its colour current.
    d.Click(IDC_SERIES_ADD);
    d.Choose(IDC_SERIES_LIST, 0);
    ui.AnswerColour(0x00FF00);
    d.Click(IDC_SERIES_COLOUR);
    d.Click(IDC_SERIES_ADD);
    d.Choose(IDC_SERIES_LIST, 1);
    d.Check(IDC_SERIES_DOTTED, true);
    d.Type(IDC_SERIES_X, "X1");
    d.Type(IDC_SERIES_Y, "X2/10");
    d.Click(IDC_SERIES_SET_XY);
    EXPECT_EQ(d.Text(IDC_SERIES_X), "");
    d.Type(IDC_SERIES_NAME, "g");
    d.Click(IDC_SERIES_RENAME);
    EXPECT_EQ(d.Items(IDC_SERIES_LIST), (Strings{"Series1", "g"}));
    const auto& figures = w.window().figures();
    ASSERT_EQ(figures.size(), 2u);
    ASSERT_EQ(figures[1].series.size(), 2u);
    EXPECT_EQ(figures[1].series[0].colour, 0x00FF00u);
    EXPECT_EQ(figures[1].series[1].colour, 0x00FF00u);
    EXPECT_EQ(figures[1].series[1].lineType, kDotted);
    EXPECT_EQ(figures[1].series[1].xExpression, "X1");
    EXPECT_EQ(figures[1].series[1].yExpression, "X2/10");
    d.Choose(IDC_SERIES_LIST, 1);
    EXPECT_EQ(d.Text(IDC_SERIES_Y), "X2/10");
    EXPECT_EQ(d.Text(IDC_SERIES_NAME), "g");

    // Another figure shows its own series.
    d.Choose(IDC_FIGURE_LIST, 0);
    EXPECT_TRUE(d.Items(IDC_SERIES_LIST).empty());
    d.Choose(IDC_FIGURE_LIST, 1);
    d.Choose(IDC_SERIES_LIST, 0);
    d.Click(IDC_SERIES_DELETE);
    EXPECT_EQ(d.Items(IDC_SERIES_LIST), Strings{"g"});
    d.Click(IDC_SERIES_CLEAR);
    EXPECT_TRUE(d.Items(IDC_SERIES_LIST).empty());
    EXPECT_TRUE(figures[1].series.empty());
    d.Click(IDC_FIGURE_CLEAR);
    EXPECT_TRUE(d.Items(IDC_FIGURE_LIST).empty());
    EXPECT_TRUE(figures.empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(BatchPlotWindow, SwitchesEnableTheirControls) {
    ScriptedUi ui;
    FoliomaWindow w;
    DialogDriver d = w.d();
    EXPECT_FALSE(d.Enabled(IDC_FOLIOMA_CONDITION_SETUP));
    d.Check(IDC_FOLIOMA_CONDITION, true);
    EXPECT_TRUE(d.Enabled(IDC_FOLIOMA_CONDITION_SETUP));
    // The condition dialog cancelled: the box goes off again.
    ui.OnDialog([](DialogDriver& n) { n.Cancel(); });
    d.Click(IDC_FOLIOMA_CONDITION_SETUP);
    EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_FOLIOMA_CONDITION), plat::BST_UNCHECKED);
    EXPECT_FALSE(d.Enabled(IDC_FOLIOMA_CONDITION_SETUP));

    d.Check(IDC_FIGURE_TITLE_FILE, true);
    d.Check(IDC_FIGURE_TITLE_NAME, false);
    d.Check(IDC_FOLIOMA_MERGE, true);
    EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_FIGURE_TITLE_FILE), plat::BST_UNCHECKED);
    EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_FIGURE_TITLE_NAME), plat::BST_CHECKED);
    EXPECT_FALSE(d.Enabled(IDC_FIGURE_TITLE_FILE));
    EXPECT_FALSE(d.Enabled(IDC_FIGURE_TITLE_NAME));
    d.Check(IDC_FOLIOMA_MERGE, false);
    EXPECT_TRUE(d.Enabled(IDC_FIGURE_TITLE_FILE));
    EXPECT_TRUE(d.Enabled(IDC_FIGURE_TITLE_NAME));
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
