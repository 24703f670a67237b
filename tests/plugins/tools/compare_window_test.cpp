// The COMPARE window through its export: each call a window of its own,
// opening collapsed; 浏览 refilling the column boxes; the boxes each check
// box unlocks; 确定 running a comparison with what the window holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_dialog_checks.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/tools/compare_dlg.h"
#include "plugins/tools/gristane_exports.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using namespace gristane;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// A new COMPARE window through the export, as the host opens it.
class CompareWindow : public ToolWindow {
public:
    CompareWindow() : ToolWindow("Fun_CompareLevel", "COMPARE") {}
};

TEST(CompareWindow, OpensCollapsedAndTheButtonShowsTheRest) {
    ScriptedUi ui;
    CompareWindow w;
    DialogDriver d = w.driver();
    EXPECT_EQ(d.Text(IDC_COMPARE_MORE), "更多>>");
    const plat::Rect edge = w.window().GetItemRect(IDC_COMPARE_EDGE);
    EXPECT_EQ(w.window().GetClientSize().cx, edge.right);
    d.Click(IDC_COMPARE_MORE);
    EXPECT_EQ(d.Text(IDC_COMPARE_MORE), "更多<<");
    const plat::Size full = w.window().GetClientSize();
    EXPECT_GT(full.cx, w.window().GetItemRect(IDC_COMPARE_CURVES).right);

    // A second window takes the sizes the first one kept.
    CompareWindow second;
    EXPECT_EQ(second.window().GetClientSize().cx, edge.right);
    second.driver().Click(IDC_COMPARE_MORE);
    EXPECT_EQ(second.window().GetClientSize().cx, full.cx);
    EXPECT_EQ(d.Items(IDC_COMPARE_MODE), (Texts{"1:以A为准", "2:以B为准", "3:以AB为准", "4:等距插值"}));
    EXPECT_EQ(d.Text(IDC_COMPARE_MODE), "1:以A为准");
    EXPECT_EQ(d.Text(IDC_COMPARE_CHART), "Lon(o)_G(mGal)");
    EXPECT_EQ(d.Text(IDC_COMPARE_BACKUP_CHART), "Lat(o)_G(mGal)");
    EXPECT_EQ(d.Text(IDC_COMPARE_TRACK_NAME), "Lon(o)_Lat(o)");
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
}

TEST(CompareWindow, ChecksAndTheModeUnlockTheirBoxes) {
    ScriptedUi ui;
    CompareWindow w;
    DialogDriver d = w.driver();
    struct Case {
        int check;
        std::vector<int> items;
    };
    const Case cases[] = {
        {IDC_COMPARE_USE_BACKUP, {IDC_COMPARE_BACKUP_A, IDC_COMPARE_BACKUP_B, IDC_COMPARE_BACKUP_RAD_A,
                                  IDC_COMPARE_BACKUP_RAD_B, IDC_COMPARE_BACKUP_CHART}},
        {IDC_COMPARE_POSITIONS, {IDC_COMPARE_LON_A, IDC_COMPARE_LAT_A, IDC_COMPARE_LON_B, IDC_COMPARE_LAT_B,
                                 IDC_COMPARE_POS_RAD_A, IDC_COMPARE_POS_RAD_B}},
        {IDC_COMPARE_TRACK, {IDC_COMPARE_TRACK_NAME}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        for (bool on : {true, false}) {
            d.Check(c.check, on);
            for (int id : c.items) EXPECT_EQ(d.Enabled(id), on) << id;
        }
    }
    EXPECT_FALSE(d.Enabled(IDC_COMPARE_INTERVAL));
    for (int mode : {3, 1, 3}) {
        d.Choose(IDC_COMPARE_MODE, mode);
        EXPECT_EQ(d.Enabled(IDC_COMPARE_INTERVAL), mode == 3);
        EXPECT_EQ(d.Enabled(IDC_COMPARE_TO_DEGREES), mode == 3);
    }
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(CompareWindow, BrowseRefillsTheColumnBoxesOfItsSide) {
    ScriptedUi ui;
    Survey s;
    s.write("plain.txt", "1 2\n3 4\n");
    CompareWindow w;
    DialogDriver d = w.driver();
    d.Type(IDC_COMPARE_CHART, "typed, not taken");
    w.browse(ui, IDC_COMPARE_BROWSE_A, s.at("line1.txt"));
    tess_test::expectDataFileOpen(ui.FileDialogs().at(0));
    EXPECT_EQ(d.Text(IDC_COMPARE_PATH_A), s.at("line1.txt"));
    const Texts columns = {"1:Dist", "2:Lon", "3:Lat", "4:G"};
    for (int id : {IDC_COMPARE_BASE_A, IDC_COMPARE_VALUE_A, IDC_COMPARE_BACKUP_A, IDC_COMPARE_LON_A, IDC_COMPARE_LAT_A})
        EXPECT_EQ(d.Items(id), columns) << id;
    for (int id : {IDC_COMPARE_BASE_B, IDC_COMPARE_VALUE_B, IDC_COMPARE_BACKUP_B, IDC_COMPARE_LON_B, IDC_COMPARE_LAT_B})
        EXPECT_TRUE(d.Items(id).empty()) << id;
    // The window shows its members again: a text typed since the last take is gone.
    EXPECT_EQ(d.Text(IDC_COMPARE_CHART), "Lon(o)_G(mGal)");

    // A file that does not open: the path shows, the boxes stay.
    w.browse(ui, IDC_COMPARE_BROWSE_A, s.at("nothing.txt"));
    EXPECT_EQ(ui.MessageTexts(), Texts{"打开文件失败!"});
    EXPECT_EQ(d.Text(IDC_COMPARE_PATH_A), s.at("nothing.txt"));
    EXPECT_EQ(d.Items(IDC_COMPARE_BASE_A), columns);
    // A file without a column-name line leaves them empty; Cancel changes nothing.
    w.browse(ui, IDC_COMPARE_BROWSE_A, s.at("plain.txt"));
    EXPECT_TRUE(d.Items(IDC_COMPARE_BASE_A).empty());
    ui.CancelFile();
    d.Click(IDC_COMPARE_BROWSE_A);
    EXPECT_EQ(d.Text(IDC_COMPARE_PATH_A), s.at("plain.txt"));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(CompareWindow, OkRunsTheComparisonAndTheWindowStays) {
    ScriptedUi ui;
    Survey s;
    CompareWindow w;
    DialogDriver d = w.driver();
    w.browse(ui, IDC_COMPARE_BROWSE_A, s.at("line1.txt"));
    w.browse(ui, IDC_COMPARE_BROWSE_B, s.at("ref.txt"));
    // Everything else as the window opens: empty columns read the row number.
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"对比精度计算完成!"});
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(linesOf(s.read("line1_VS_ref.dat"))[6], "    Number:3     start:1.0000    end:3.0000");

    // The columns chosen, results stored, charts drawn into windows of the desktop.
    ui.ClearMessages();
    d.ChooseText(IDC_COMPARE_BASE_A, "1:Dist");
    d.Type(IDC_COMPARE_BASE_B, "1");
    d.ChooseText(IDC_COMPARE_VALUE_A, "4:G");
    d.Type(IDC_COMPARE_VALUE_B, "4");
    d.Check(IDC_COMPARE_STORE, true);
    d.Check(IDC_COMPARE_CURVES, true);
    StandinCharts charts;
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"对比精度计算完成!"});
    EXPECT_EQ(linesOf(s.read("line1_VS_ref_Done.txt"))[2], "10.000000 3.0000 12.0000");
    ASSERT_EQ(charts.made.size(), 1u);
    EXPECT_EQ(charts.made[0]->calls[0], "Create(ptr, 3)");
    EXPECT_EQ(charts.made[0]->callsOf("SetIcon"), Texts{"SetIcon(ptr)"});

    // Mode 4 needs an interval above 0.
    ui.ClearMessages();
    d.Choose(IDC_COMPARE_MODE, 3);
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"插值间隔错误!"});
    ui.ClearMessages();
    d.Type(IDC_COMPARE_INTERVAL, "10");
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"对比精度计算完成!"});
    EXPECT_EQ(linesOf(s.read("line1_VS_ref.dat"))[1], "    Base:10.0m    Line:1");
    EXPECT_TRUE(ui.Errors().empty());
}

// Mode 4 with an interval of 1e-8 over the 20 units the lines share asks for
// two thousand million points: refused before any is made, with no summary,
// result file or chart left; the next run goes as ever.
TEST(CompareWindow, AnIntervalWhosePointsMemoryCannotHoldIsRefused) {
    ScriptedUi ui;
    Survey s;
    CompareWindow w;
    DialogDriver d = w.driver();
    w.browse(ui, IDC_COMPARE_BROWSE_A, s.at("line1.txt"));
    w.browse(ui, IDC_COMPARE_BROWSE_B, s.at("ref.txt"));
    d.ChooseText(IDC_COMPARE_BASE_A, "1:Dist");
    d.Type(IDC_COMPARE_BASE_B, "1");
    d.ChooseText(IDC_COMPARE_VALUE_A, "4:G");
    d.Type(IDC_COMPARE_VALUE_B, "4");
    d.Check(IDC_COMPARE_STORE, true);
    d.Check(IDC_COMPARE_CURVES, true);
    d.Choose(IDC_COMPARE_MODE, 3);
    d.Type(IDC_COMPARE_INTERVAL, "1e-8");
    StandinCharts charts;
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"插值间隔过小,内存不足!"});
    EXPECT_FALSE(s.has("line1_VS_ref.dat"));
    EXPECT_FALSE(s.has("line1_VS_ref_Done.txt"));
    EXPECT_TRUE(charts.made.empty());

    ui.ClearMessages();
    d.Type(IDC_COMPARE_INTERVAL, "10");
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"对比精度计算完成!"});
    EXPECT_TRUE(s.has("line1_VS_ref.dat"));
    EXPECT_EQ(linesOf(s.read("line1_VS_ref_Done.txt")).size(), 5u);  // two head lines, points at 5, 15, 25
    EXPECT_EQ(charts.made.size(), 1u);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(CompareWindow, TwoWindowsWorkApart) {
    ScriptedUi ui;
    Survey s;
    CompareWindow first;
    CompareWindow second;
    first.browse(ui, IDC_COMPARE_BROWSE_A, s.at("line1.txt"));
    first.browse(ui, IDC_COMPARE_BROWSE_B, s.at("ref.txt"));
    second.browse(ui, IDC_COMPARE_BROWSE_A, s.at("ref.txt"));
    second.browse(ui, IDC_COMPARE_BROWSE_B, s.at("line1.txt"));
    EXPECT_EQ(second.driver().Text(IDC_COMPARE_PATH_A), s.at("ref.txt"));

    first.driver().Cancel();
    EXPECT_FALSE(first.isOpen());
    ASSERT_TRUE(second.isOpen());
    second.driver().Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"对比精度计算完成!"});
    EXPECT_TRUE(s.has("ref_VS_line1.dat"));
    EXPECT_FALSE(s.has("line1_VS_ref.dat"));

    // The close box closes a window as 关闭 does.
    second.window().SimulateClose();
    plat::ProcessEvents();
    EXPECT_FALSE(second.isOpen());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
