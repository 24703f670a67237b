// The REPEAT and GRIDDING windows and the column choice of the charts of
// three columns, through Gristane's exports: what they open with, what 浏览
// fills, what each check box unlocks, and what 确定 or OK runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/tools/repeat_dlg.h"
#include "plugins/tools/survey_map_dlg.h"
#include "plugins/tools/xyz_select_dlg.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using namespace gristane;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// The comparison fixtures with the list lines.txt naming both.
class Lines : public Survey {
public:
    // Survey's constructor has already copied both line files when this runs. The entries are bare
    // names, found beside the list, and the % line is a heading, not an entry.
    Lines() { write("lines.txt", "% Name\nline1.txt\nref.txt\n"); }
};

TEST(RepeatWindow, OpensWithItsDefaultsAndTheChecksUnlockTheirBoxes) {
    ScriptedUi ui;
    ToolWindow w("Fun_RepeatLevel", "REPEAT");
    DialogDriver d = w.driver();
    EXPECT_EQ(d.Text(IDC_REPEAT_INTERVAL), "10");
    EXPECT_EQ(d.Text(IDC_REPEAT_FILE_COUNT), "0");
    EXPECT_FALSE(d.Enabled(IDC_REPEAT_FILE_COUNT));
    EXPECT_EQ(d.Text(IDC_REPEAT_CHART), "Lon(o)_G(mGal)");
    EXPECT_EQ(d.Text(IDC_REPEAT_BACKUP_CHART), "Lat(o)_G(mGal)");
    EXPECT_EQ(d.Text(IDC_REPEAT_TRACK_NAME), "Lon(o)_Lat(o)");
    // The track chart is offered with positions only.
    struct Case {
        int check;
        std::vector<int> items;
        bool positions;
    };
    // The last case has positions on, because the track name is unlocked by a check box that is
    // itself locked without them.
    const Case cases[] = {
        {IDC_REPEAT_USE_BACKUP, {IDC_REPEAT_BACKUP, IDC_REPEAT_BACKUP_RAD, IDC_REPEAT_BACKUP_CHART}, false},
        {IDC_REPEAT_POSITIONS, {IDC_REPEAT_LON, IDC_REPEAT_LAT, IDC_REPEAT_POS_RAD, IDC_REPEAT_TRACK}, false},
        {IDC_REPEAT_TRACK, {IDC_REPEAT_TRACK_NAME}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        // The items must be locked before the case touches its check box. This holds from case to
        // case because the loop below ends with the box cleared.
        for (int id : c.items) EXPECT_FALSE(d.Enabled(id)) << id;
        d.Check(IDC_REPEAT_POSITIONS, c.positions);
        for (bool on : {true, false}) {
            d.Check(c.check, on);
            for (int id : c.items) EXPECT_EQ(d.Enabled(id), on) << id;
        }
    }
    // The streamed Errors()[0] is evaluated only when the expectation fails, and then there is an
    // entry to read.
    EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
}

TEST(RepeatWindow, BrowseCountsTheListAndOkRunsTheGroups) {
    ScriptedUi ui;
    Lines f;
    ToolWindow w("Fun_RepeatLevel", "REPEAT");
    DialogDriver d = w.driver();
    w.browse(ui, IDC_REPEAT_BROWSE, f.at("lines.txt"));
    EXPECT_EQ(d.Text(IDC_REPEAT_LIST), f.at("lines.txt"));
    // The list has three lines, and the heading is left out of the number.
    EXPECT_EQ(d.Text(IDC_REPEAT_FILE_COUNT), "2");
    // The choices come from the heading of the list itself, not from the line files it names, so
    // there is one column to offer.
    for (int id : {IDC_REPEAT_BASE, IDC_REPEAT_VALUE, IDC_REPEAT_BACKUP, IDC_REPEAT_LON, IDC_REPEAT_LAT})
        EXPECT_EQ(d.Items(id), Texts{"1:Name"}) << id;

    d.Type(IDC_REPEAT_GROUPING, "2");
    // The line files' columns are not among the choices, so their numbers are typed: 1 is Dist and
    // 4 is G.
    d.Type(IDC_REPEAT_BASE, "1");
    d.Type(IDC_REPEAT_VALUE, "4");
    d.Check(IDC_REPEAT_CURVES, true);
    // Made before OK, so that the charts the run draws are recorded here.
    StandinCharts charts;
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"重复精度计算完成!"});
    EXPECT_TRUE(w.isOpen());
    EXPECT_TRUE(f.has("lines_Repeat.dat"));
    ASSERT_EQ(charts.made.size(), 2u);
    // Charts drawn from the window are created with a first argument that is not null, unlike
    // those of a direct drawSurveyMap call, and they also get an icon.
    EXPECT_EQ(charts.made[0]->calls[0], "Create(ptr, 1)");
    EXPECT_EQ(charts.made[0]->callsOf("SetIcon"), Texts{"SetIcon(ptr)"});

    // An interval that is not a number is refused before any run.
    ui.ClearMessages();
    d.Type(IDC_REPEAT_INTERVAL, "ten");
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"请输入数字!"});
    // Still the two charts of the first run: the refused one added none.
    EXPECT_EQ(charts.made.size(), 2u);
    EXPECT_TRUE(ui.Errors().empty());
}

// An interval of 1e-8 over the 20 units both lines cover asks for a grid of
// two thousand million nodes: refused before it is made, with no summary or
// result file left; the next run goes as ever.
TEST(RepeatWindow, AnIntervalWhoseGridMemoryCannotHoldIsRefused) {
    ScriptedUi ui;
    Lines f;
    ToolWindow w("Fun_RepeatLevel", "REPEAT");
    DialogDriver d = w.driver();
    w.browse(ui, IDC_REPEAT_BROWSE, f.at("lines.txt"));
    d.Type(IDC_REPEAT_GROUPING, "2");
    d.Type(IDC_REPEAT_BASE, "1");
    d.Type(IDC_REPEAT_VALUE, "4");
    // With storing on, a run that goes through writes lines_RepeatDone_1.txt, as the second run
    // shows. Without it the file's absence after the refusal would prove nothing.
    d.Check(IDC_REPEAT_STORE, true);
    d.Type(IDC_REPEAT_INTERVAL, "1e-8");
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"插值间隔过小,内存不足!"});
    EXPECT_FALSE(f.has("lines_Repeat.dat"));
    EXPECT_FALSE(f.has("lines_RepeatDone_1.txt"));

    ui.ClearMessages();
    // Only the interval changes; the window keeps its other entries after a refusal. Dist 0 to 30
    // and 5 to 25 share 5 to 25, and 20 / 10 + 1 gives three nodes.
    d.Type(IDC_REPEAT_INTERVAL, "10");
    d.Ok();
    EXPECT_EQ(ui.MessageTexts(), Texts{"重复精度计算完成!"});
    EXPECT_TRUE(f.has("lines_Repeat.dat"));
    EXPECT_EQ(linesOf(f.read("lines_RepeatDone_1.txt")).size(), 5u);  // two head lines, nodes 5, 15, 25
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(GriddingWindow, BrowseFillsTheColumnsAndOkDrawsTheMap) {
    ScriptedUi ui;
    Lines f;
    ToolWindow w("Fun_Gridding", "GRIDDING");
    DialogDriver d = w.driver();
    EXPECT_EQ(d.Text(IDC_GRIDDING_CHART), "Gridding  Lon(o)_Lat(o)");
    // Browsing to a line file, not the list, fills the choices with the columns of the data.
    w.browse(ui, IDC_GRIDDING_BROWSE, f.at("line1.txt"));
    EXPECT_EQ(d.Items(IDC_GRIDDING_LON), (Texts{"1:Dist", "2:Lon", "3:Lat", "4:G"}));
    EXPECT_EQ(d.Items(IDC_GRIDDING_LAT), (Texts{"1:Dist", "2:Lon", "3:Lat", "4:G"}));

    // The map is drawn from a list, so its path replaces the browsed one by hand. The column
    // choices filled from line1.txt stay usable.
    d.Type(IDC_GRIDDING_LIST, f.at("lines.txt"));
    d.ChooseText(IDC_GRIDDING_LON, "2:Lon");
    d.ChooseText(IDC_GRIDDING_LAT, "3:Lat");
    StandinCharts charts;
    d.Ok();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(w.isOpen());
    ASSERT_EQ(charts.made.size(), 1u);
    // One series for each line file named in the list.
    EXPECT_EQ(charts.made[0]->series.size(), 2u);
    EXPECT_TRUE(f.has("lines_Mark.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(ThreeColumnsDialog, OkDrawsTheChosenColumnsAndCancelNothing) {
    Lines f;
    for (const char* name : {"Fun_Surface", "Fun_Contour", "Fun_Scatter"}) {
        SCOPED_TRACE(name);
        auto draw = tess::findExportAs<ToolWindowFn>(tess::keepLibrary("Gristane.dll"), name);
        ASSERT_NE(draw, nullptr);
        ScriptedUi ui;
        StandinCharts charts;
        // The handler is set before draw() because the dialog opens and is answered inside that
        // call. It ends with OK, which lets draw() return.
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "Dialog");
            // The answer has to be waiting before the click that asks for a file.
            ui.AnswerFile(f.at("line1.txt"));
            d.Click(IDC_XYZ_BROWSE);
            EXPECT_EQ(d.Text(IDC_XYZ_PATH), f.at("line1.txt"));
            EXPECT_EQ(d.Items(IDC_XYZ_Z), (Texts{"1:Dist", "2:Lon", "3:Lat", "4:G"}));
            d.ChooseText(IDC_XYZ_X, "2:Lon");
            d.ChooseText(IDC_XYZ_Y, "3:Lat");
            // A bare number is typed here where the other two boxes use a listed choice. Both
            // forms name a column: the 6.0 checked below is column 4, G.
            d.Type(IDC_XYZ_Z, "4");
            d.Ok();
        });
        EXPECT_TRUE(draw());
        ASSERT_EQ(charts.made.size(), 1u);
        ASSERT_EQ(charts.made[0]->series.size(), 1u);
        const auto& points = charts.made[0]->series[0].points;
        ASSERT_EQ(points.size(), 4u);
        // line1.txt's last row: Lon 120.30, Lat 30.06, G 6.
        EXPECT_DOUBLE_EQ(points[3].x, 120.30);
        // Surface and contour plot the Z choice as the point's y, so the last row gives G. The
        // scatter ignores Z and gives Lat.
        EXPECT_DOUBLE_EQ(points[3].y, std::string(name) == "Fun_Scatter" ? 30.06 : 6.0);

        // Replaces the first handler for the second draw(). The same charts object is kept, so an
        // unchanged number shows that cancelling drew nothing.
        ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
        EXPECT_FALSE(draw());
        EXPECT_EQ(charts.made.size(), 1u);
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_TRUE(ui.Errors().empty()) << ui.Errors()[0];
    }
}

}  // namespace
