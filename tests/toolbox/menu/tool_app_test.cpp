// The toolbox's popups and dispatch on a small table of recording operations,
// through the scripted UI.
#include "toolbox/menu/tool_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/common/export_guard.h"
#include "libs/common/output.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

using brackwell::CToolApp;
using brackwell::Separator;
using brackwell::ToolCommand;

// Runs CToolApp on a small table whose operations do nothing but note their number and chart in
// g_ran. The scripted UI supplies the choice for each popup and keeps the popups and their points,
// so a test queues an answer, shows a popup, then compares g_ran and the recent group with what it
// expects. g_ran is shared by the whole file and has to be cleared before a test counts its runs.
// The last test swaps in an operation that throws, to follow the dispatch through a failure.
constexpr int P = brackwell::kRecentPlaceholderId;

// What the operations were given, in the order they ran.
struct Ran {
    int op;
    bool tookChart;
    IFigure* graph;
};
std::vector<Ran> g_ran;

// Each N makes a function of its own, so a table row can hold a plain function without captured
// state and still record which row ran.
template <int N>
void Op() { g_ran.push_back({N, false, nullptr}); }
// The chart parameter makes this the plot form of a table row; graph is recorded as received, null
// included.
template <int N>
void Plot(IFigure* graph) { g_ran.push_back({N, true, graph}); }

// A group's rows stand together and its separators carry the group's name. Ids 11 to 21 are eleven
// commands, one more than the recent group keeps.
const ToolCommand kTable[] = {
    {"作图", 1, "新建视图 ¤", Op<1>},
    Separator("作图"),
    {"作图", 2, "矩形框图 □", Plot<2>},
    {"作图", 3, "跨文件作图 ▲▲", Op<3>},
    {"计算", 11, "c11", Op<11>},
    {"计算", 12, "c12", Op<12>},
    Separator("计算"),
    {"计算", 13, "c13", Op<13>},
    {"计算", 14, "c14", Op<14>},
    {"计算", 15, "c15", Op<15>},
    {"文件操作", 16, "c16", Op<16>},
    {"文件操作", 17, "c17", Op<17>},
    {"文件操作", 18, "c18", Op<18>},
    {"文件操作", 19, "c19", Op<19>},
    {"文件操作", 20, "c20", Op<20>},
    {"文件操作", 21, "c21", Op<21>},
};

// Separators become -1, so a list of ids also shows where the separators stand.
std::vector<int> Ids(const std::vector<plat::MenuItem>& items) {
    std::vector<int> ids;
    for (const plat::MenuItem& m : items) ids.push_back(m.separator ? -1 : m.id);
    return ids;
}

std::vector<int> RanOps() {
    std::vector<int> ops;
    for (const Ran& r : g_ran) ops.push_back(r.op);
    return ops;
}

class ToolApp : public ::testing::Test {
protected:
    // The list is a global and would otherwise carry runs over from the test before.
    void SetUp() override { g_ran.clear(); }
    // One popup, answered with id (0: dismissed).
    void FromPopup(int id) {
        // The answer has to be queued first, since the choice is taken and dispatched within the
        // ShowPopup call.
        ui.AnswerPopup(id);
        app.ShowPopup({10, 20});
    }
    void FromPlotGroup(int id, IFigure* graph) {
        ui.AnswerPopup(id);
        app.ShowPlotGroup({30, 40}, graph);
    }

    plat::testing::ScriptedUi ui;
    CToolApp app{kTable};
    tess_test::RecordingFigure chart;
};

TEST_F(ToolApp, ThePopupShowsTheRecentGroupFirstThenTheTablesGroupsAtThePoint) {
    app.ShowPopup({120, 45});
    ASSERT_EQ(ui.Popups().size(), 1u);
    const std::vector<plat::MenuItem>& pop = ui.Popups()[0];
    ASSERT_EQ(pop.size(), 4u);
    EXPECT_EQ(pop[0].text, "最近...");
    ASSERT_EQ(pop[0].children.size(), 1u);
    EXPECT_EQ(pop[0].children[0].text, "<最近项>");
    EXPECT_EQ(pop[0].children[0].id, P);
    EXPECT_TRUE(pop[0].children[0].disabled);
    EXPECT_EQ(pop[1].text, "作图");
    EXPECT_EQ(Ids(pop[1].children), (std::vector<int>{1, -1, 2, 3}));
    EXPECT_EQ(pop[1].children[2].text, "矩形框图 □");
    EXPECT_EQ(pop[2].text, "计算");
    EXPECT_EQ(pop[3].text, "文件操作");
    EXPECT_EQ(ui.PopupPoints()[0].x, 120);
    EXPECT_EQ(ui.PopupPoints()[0].y, 45);

    app.ShowPlotGroup({5, 6}, &chart);
    ASSERT_EQ(ui.Popups().size(), 2u);
    // The plot group is shown flat, its items at the top level, where the full popup has them as
    // children of 作图.
    EXPECT_EQ(Ids(ui.Popups()[1]), (std::vector<int>{1, -1, 2, 3}));
    EXPECT_EQ(ui.PopupPoints()[1].x, 5);
    EXPECT_TRUE(g_ran.empty());
}

TEST_F(ToolApp, TheRecentGroupKeepsTheLastTenCommandsOnceEachNewestFirst) {
    struct Step {
        bool plotGroup;
        int choose;  // 0: the popup is dismissed
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> recent;
        std::vector<int> ran;
    };
    // Eleven choices push the oldest, 11, out of the group. With ten real entries the placeholder
    // is gone as well; with fewer it stays at the end, hence the P in the other cases.
    std::vector<Step> eleven;
    for (int id = 11; id <= 21; ++id) eleven.push_back({false, id});
    const std::vector<Case> cases = {
        {"one command three times", {{false, 12}, {false, 11}, {false, 11}, {false, 11}}, {11, 12, P}, {12, 11, 11, 11}},
        {"eleven different", eleven, {21, 20, 19, 18, 17, 16, 15, 14, 13, 12}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {"a dismissed popup", {{false, 11}, {false, 0}, {true, 0}}, {11, P}, {11}},
        {"a plot-group choice", {{false, 11}, {true, 2}, {true, 3}}, {3, 2, 11, P}, {11, 2, 3}},
        {"the placeholder cannot run", {{false, P}}, {P}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new app per case starts with an empty recent group, while the scripted UI is shared by
        // the cases.
        CToolApp fresh{kTable};
        g_ran.clear();
        for (const Step& s : c.steps) {
            ui.AnswerPopup(s.choose);
            if (s.plotGroup)
                fresh.ShowPlotGroup({0, 0}, &chart);
            else
                fresh.ShowPopup({0, 0});
        }
        EXPECT_EQ(Ids(fresh.RecentItems()), c.recent);
        // Repeats are merged in the recent group but each of them still runs: choosing 12, 11, 11,
        // 11 leaves {11, 12, P} and four runs.
        EXPECT_EQ(RanOps(), c.ran);
        // The group shown next is the group kept.
        EXPECT_EQ(Ids(fresh.PopMenu()[0].children), c.recent);
    }
}

TEST_F(ToolApp, AnItemOfTheRecentGroupRunsItsCommandAgain) {
    FromPopup(13);
    FromPopup(16);
    // A recorded popup holds the group as it was before its own choice, so the one answered with
    // 16 lists just 13. A further, dismissed popup is needed to see both.
    FromPopup(0);  // shows the group as it stands
    // The group now reads 16, 13, placeholder, so index 1 is command 13. The item is copied
    // because the next popup adds to the recorded list.
    const plat::MenuItem entry = ui.Popups().back()[0].children[1];
    EXPECT_EQ(entry.text, "c13");
    g_ran.clear();
    FromPopup(entry.id);
    EXPECT_EQ(RanOps(), std::vector<int>{13});
    // Running it from the group moves 13 back to the front instead of adding it twice.
    EXPECT_EQ(Ids(app.RecentItems()), (std::vector<int>{13, 16, P}));
}

TEST_F(ToolApp, OnlyThePlotsGetTheChartAndOnlyFromTheChartsOwnPlotGroup) {
    FromPlotGroup(2, &chart);           // a chart window's 作图
    FromPopup(2);                       // 通用 > 作图
    FromPlotGroup(3, &chart);           // 跨文件作图 takes no chart
    FromPlotGroup(1, &chart);           // nor does 新建视图
    // The choices were 2, 2, 3, 1, so the group reads 1, 3, 2, placeholder and index 2 is the
    // plot.
    const plat::MenuItem again = app.PopMenu()[0].children[2];
    ASSERT_EQ(again.id, 2);
    FromPopup(again.id);                // the plot from 最近... after 通用
    ASSERT_EQ(g_ran.size(), 5u);
    EXPECT_TRUE(g_ran[0].tookChart);
    EXPECT_EQ(g_ran[0].graph, &chart);
    EXPECT_TRUE(g_ran[1].tookChart);
    EXPECT_EQ(g_ran[1].graph, nullptr);
    EXPECT_FALSE(g_ran[2].tookChart);
    EXPECT_FALSE(g_ran[3].tookChart);
    EXPECT_EQ(g_ran[4].op, 2);
    // The recent group remembers the command and not the chart it was first given, so the plot run
    // from here gets null.
    EXPECT_EQ(g_ran[4].graph, nullptr);
    EXPECT_TRUE(chart.calls.empty());  // handed on, never drawn into by the frame
}

// An operation that runs out of memory halfway through its output: what it
// throws stops at the dispatch, which says it once; the output is removed.
std::string g_halfOutput;
// The output is a local object, so it is destroyed while the exception unwinds, before the
// dispatch reports anything.
void RunsOutOfMemory() {
    tess::OutputFile out;
    if (out.create(g_halfOutput)) out.writeLine(std::string(3000000, 'x'));
    throw std::bad_alloc();
}

TEST_F(ToolApp, AnOperationThatThrowsEndsWithOneMessageAndTheNextRunsAsEver) {
    const ToolCommand table[] = {{"计算", 31, "throws", RunsOutOfMemory}, {"计算", 32, "c32", Op<32>}};
    CToolApp failing{table};
    tess_test::TempDir dir("tess_tool_app");
    // The operation takes no arguments, so its path has to be in the global before the popup is
    // answered.
    g_halfOutput = dir.path() + "/half.dat";
    ui.AnswerPopup(31);
    failing.ShowPopup({0, 0});
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(std::filesystem::exists(g_halfOutput));
    ui.AnswerPopup(32);
    failing.ShowPopup({0, 0});
    EXPECT_EQ(RanOps(), std::vector<int>{32});
    // The command that threw is kept in the recent group like one that succeeded.
    EXPECT_EQ(Ids(failing.RecentItems()), (std::vector<int>{32, 31, P}));
    // Still the one message from before: the second command added none.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

}  // namespace
