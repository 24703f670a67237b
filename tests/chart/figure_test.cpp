// The chart window offscreen, driven as a user and as plotting code would:
// the rules of the chart interface, the window's layout and keys, its 文件
// and 编辑 commands, chart files, the hand-over between windows and 作图.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_file.h"
#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/figure_registry.h"
#include "chart/figure_windows.h"
#include "chart/handover.h"
#include "failing_writes.h"
#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
namespace Id = chart::FigureId;
using plat::testing::DialogDriver;

// Shared ground for the tests of a chart window: each test gets its own scripted answers and its
// own list of windows, opens charts through open(), and clicks menu commands through click(). The
// fixtures for chart files and for 作图 build on it, running its SetUp before their own and its
// TearDown before they take their folders away, so no window outlives the folder it worked with.
class FigureTest : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    // The windows are closed before the errors are checked, so an error raised by closing fails
    // the test too.
    void TearDown() override {
        closeAll();
        EXPECT_TRUE(ui.Errors().empty());
    }
    // A shown chart window, closed at the end of the test unless the test
    // closed it.
    CFigureDlg& open() { return windows.open(); }
    // Asks by id, not by pointer: closing deletes the window, so a test reads the id while the
    // window is open and passes that here afterwards.
    static bool isOpen(uint64_t id) { return chart::findFigure(id) != nullptr; }
    void closeAll() { windows.closeAll(); }
    static void click(CFigureDlg& w, int id) { DialogDriver(w).Click(id); }
    // A line with a gap, a second line, titles and colours.
    static void drawTwoLines(IFigure& f) {
        // On an empty chart a is 0 and b is 1, and the tests write those indexes out. Series 0
        // ends with three points, the middle one null, and series 1 with the single point (10,
        // 20). Called on a chart that already holds series, the indexes would shift.
        const int a = f.AddSeries(figure::kLine);
        f.SetSeriesColor(a, 0x0000FF);
        f.SetSeriesTitle(a, "纬度");
        f.AddXY(a, 0, 1);
        f.AddNullXY(a, 1, 5);
        f.AddXY(a, 2, 3);
        const int b = f.AddSeries(figure::kSurveyLine);
        f.SetSeriesColor(b, 0x00FF00);
        f.SetSeriesTitle(b, "经度");
        f.AddXY(b, 10, 20);
    }
    static std::vector<std::string> titles(const CFigureDlg& w) {
        std::vector<std::string> out;
        for (const chart::Series& s : w.model().series) out.push_back(s.title);
        return out;
    }

    // Declared before windows, so it is destroyed after it: members go in reverse order, and the
    // scripted answers are still there while the window list is taken down.
    plat::testing::ScriptedUi ui;
    tess_test::FigureWindows windows;
};

// ---- the chart interface ----

TEST_F(FigureTest, TitleAndLegendFollowTheSeries) {
    // Each row draws on a fresh window and gives the title text, whether the title shows and
    // whether the legend shows. Text and visibility are checked apart because they can differ, as
    // in the row with two series.
    struct Case {
        const char* name;
        std::function<void(IFigure&)> draw;
        std::vector<std::string> title;
        bool titleShown;
        bool legendShown;
    } cases[] = {
        {"nothing drawn", [](IFigure&) {}, {}, true, true},
        {"one series names the chart",
         [](IFigure& f) { f.SetSeriesTitle(f.AddSeries(0), "A"); }, {"A"}, true, false},
        {"two series show the legend instead",
         [](IFigure& f) {
             // The title text goes on following the series even once it is hidden: after "A" and
             // then "B" it holds "B", while the legend takes over on screen.
             f.SetSeriesTitle(f.AddSeries(0), "A");
             f.SetSeriesTitle(f.AddSeries(0), "B");
         },
         {"B"}, false, true},
        {"a set title stays",
         [](IFigure& f) {
             // The title is set before any series exists, so both series names come later and must
             // leave it alone. It also stays visible next to the legend, unlike a title taken from
             // a series.
             f.SetTitle("平面图");
             f.SetSeriesTitle(f.AddSeries(0), "A");
             f.SetSeriesTitle(f.AddSeries(0), "B");
         },
         {"平面图"}, true, true},
    };
    for (const Case& c : cases) {
        CFigureDlg& w = open();
        c.draw(w);
        EXPECT_EQ(w.model().titleLines, c.title) << c.name;
        EXPECT_EQ(w.model().titleVisible, c.titleShown) << c.name;
        EXPECT_EQ(w.model().legendVisible, c.legendShown) << c.name;
    }
}

TEST_F(FigureTest, SeriesPointsAndCopies) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    const chart::Series& line = w.model().series[0];
    ASSERT_EQ(line.count(), 3);
    EXPECT_FALSE(line.isNull(0));
    EXPECT_TRUE(line.isNull(1));  // the line breaks there
    EXPECT_EQ(w.GetPointCount(0), 3);
    // Series 1 holds one point, at x 10. The new point gets index 1 and x 1, not 11, so the
    // position does not continue from the last x.
    EXPECT_EQ(w.Add(1, 7), 1);  // at the next x position
    EXPECT_EQ(w.model().series[1].points[1].x, 1);

    // Class 4 takes marker 1; another class leaves the marker.
    w.ChangeSeriesType(0, figure::kPoint);
    EXPECT_EQ(w.model().series[0].seriesClass, figure::kPoint);
    EXPECT_EQ(w.model().series[0].style.markerStyle, chart::Marker::Circle);
    w.ChangeSeriesType(1, figure::kLine);
    EXPECT_EQ(w.model().series[1].style.markerStyle, chart::SeriesStyle().markerStyle);

    // Indexes the chart does not hold change nothing.
    EXPECT_EQ(w.AddXY(9, 1, 1), -1);
    w.DeletePoint(0, 99);
    w.SeriesAction(0, 3);
    w.Reserved(1);
    EXPECT_EQ(w.GetPointCount(0), 3);

    // A copy replaces what the window held.
    CFigureDlg& copy = open();
    // Three series against the two of the source: a copy that only overwrote series by index would
    // leave the third behind, and the encoded charts would differ.
    copy.AddXY(copy.AddSeries(figure::kPoint), 5, 5);
    copy.AddSeries(figure::kPoint);
    copy.AddSeries(figure::kPoint);
    copy.CopyFrom(&w);
    // Comparing the encoded form checks everything a chart file keeps in one step, without naming
    // each field.
    EXPECT_EQ(chart::encodeChart(copy.model()), chart::encodeChart(w.model()));
    EXPECT_EQ(w.GetWindow(), &w);
}

TEST_F(FigureTest, SetUpsOfTheOtherSeriesClasses) {
    CFigureDlg& w = open();
    const int surface = w.AddSurfaceSeries();
    // The result is the index of the new point within its series. The last argument does not go
    // into the point itself but into third, at the same index.
    EXPECT_EQ(w.AddSurfaceXYZ(surface, 0, 1, 2), 0);
    EXPECT_TRUE(w.model().view3D);
    EXPECT_FALSE(w.model().legendVisible);
    EXPECT_EQ(w.model().series[surface].colour, chart::kYellow);
    EXPECT_EQ(w.model().series[surface].third[0], 2);

    const int contour = w.AddContourSeries();
    const int grid = w.AddGridSeries();
    // The three classes start with the same colour range, blue through yellow to red, so one loop
    // covers them.
    for (int s : {surface, contour, grid}) {
        const chart::SeriesStyle& style = w.model().series[s].style;
        EXPECT_EQ(style.rangeLow, chart::kBlue);
        EXPECT_EQ(style.rangeMid, chart::kYellow);
        EXPECT_EQ(style.rangeHigh, chart::kRed);
    }
    EXPECT_EQ(w.AddContourXYZ(contour, 0, 1, 2), 0);
    EXPECT_EQ(w.AddGridXYZ(grid, 0, 1, 2), 0);

    const int points = w.AddPointSeries(chart::Marker::Triangle, true);
    EXPECT_EQ(w.AddXYLabel(points, 1, 2, "井1"), 0);
    EXPECT_EQ(w.model().series[points].style.markerStyle, chart::Marker::Triangle);
    EXPECT_TRUE(w.model().series[points].style.showLabels);
    EXPECT_EQ(w.model().series[points].label(0), "井1");

    const int map = w.AddMapSeries(false, 11202800);
    EXPECT_FALSE(w.model().series[map].style.outlineVisible);
    EXPECT_EQ(w.AddShape(map), 0);
    EXPECT_EQ(w.AddShape(map), 1);
    // Shape 0 is left without points, so the 0 and 1 returned here fit both a count within shape 1
    // and a count over the whole series; the test does not tell these apart.
    EXPECT_EQ(w.AddShapePoint(map, 1, 3, 4), 0);
    EXPECT_EQ(w.AddShapePoint(map, 1, 5, 4), 1);
    EXPECT_EQ(w.model().series[map].shapeColours[1], 11202800u);
}

TEST_F(FigureTest, TextAtAChartPositionStaysThroughRepaints) {
    CFigureDlg& w = open();
    // The points (0, 0) and (10, 10) give both axes something to span, so that (5, 5) is a place
    // on the chart.
    w.AddXY(w.AddSeries(0), 0, 0);
    w.AddXY(0, 10, 10);
    w.PutText(5, 5, "注");
    w.Show(plat::SW_SHOWNORMAL);
    ASSERT_EQ(w.model().texts.size(), 1u);
    EXPECT_EQ(w.model().texts[0].text, "注");
    // The model keeps the text's place in pixels. The expected values are therefore worked out
    // from the axes after Show, when the layout they depend on is the current one.
    EXPECT_EQ(w.model().texts[0].x, w.chart()->valueToPixel(chart::AxisId::Bottom, 5));
    EXPECT_EQ(w.model().texts[0].y, w.chart()->valueToPixel(chart::AxisId::Left, 5));
}

TEST_F(FigureTest, CallsBeforeTheWindowExistsChangeNothing) {
    auto* w = new CFigureDlg;
    // Before Create, a call that returns an index gives -1 and a count gives 0. Nothing is kept
    // for later either: the checks after Create find neither the series nor the title "T".
    EXPECT_EQ(w->AddSeries(0), -1);
    EXPECT_EQ(w->AddXY(0, 1, 1), -1);
    w->SetTitle("T");
    EXPECT_EQ(w->GetPointCount(0), 0);
    w->Create(nullptr, plat::SW_SHOWNORMAL);
    // This window did not come from open(), so its id is added by hand; otherwise TearDown would
    // not close it.
    windows.ids.push_back(w->figureId());
    EXPECT_TRUE(w->model().series.empty());
    EXPECT_TRUE(w->model().titleLines.empty());  // a new chart has no title
}

// ---- the window ----

TEST_F(FigureTest, WindowStartsAsItsTemplateAndShowsAsAsked) {
    CFigureDlg& w = open();
    EXPECT_EQ(w.GetWindowText(), "FIGURE");
    EXPECT_EQ(w.ShowState(), plat::SW_SHOWNORMAL);
    const chart::ChartModel& m = w.model();
    EXPECT_EQ(m.background, chart::kWhite);
    EXPECT_FALSE(m.axis(chart::AxisId::Right).visible);
    EXPECT_FALSE(m.axis(chart::AxisId::Top).visible);
    EXPECT_EQ(m.axis(chart::AxisId::Depth).minimum, -0.5);
    EXPECT_EQ(m.axis(chart::AxisId::Depth).maximum, 0.5);
    // Every item of the menu is there; only the built ones can be chosen,
    // and of those not the ones that act on a running tool or replay.
    for (const chart::FigureCommand& c : chart::FigureCommands()) {
        // Entries with id 0 are no commands and cannot be looked up by id.
        if (c.id == 0) continue;
        EXPECT_TRUE(w.HasMenuItem(c.id)) << c.text;
        EXPECT_EQ(w.IsMenuItemEnabled(c.id), c.run != nullptr && !c.whileRunning) << c.text;
    }
    EXPECT_EQ(chart::FigureMenuBar().size(), 6u);
    // Starts disabled, which is why the tests that press Ctrl+Z enable it first.
    EXPECT_FALSE(w.IsMenuItemEnabled(Id::kUndoCut));
    w.Show(plat::SW_MINIMIZE);
    EXPECT_EQ(w.ShowState(), plat::SW_SHOWMINIMIZED);
    w.Show(plat::SW_MAXIMIZE);
    EXPECT_EQ(w.ShowState(), plat::SW_SHOWMAXIMIZED);
}

TEST_F(FigureTest, ChartFillsTheClientAreaByItsFractions) {
    CFigureDlg& w = open();
    w.SetClientSize(600, 400);
    const plat::Rect r = w.GetItemRect(CFigureDlg::kChartItem);
    // The margin is 5 on every side at this size: 5 + 590 + 5 = 600 across and 5 + 390 + 5 = 400
    // down.
    EXPECT_EQ(r.Width(), 590);
    EXPECT_EQ(r.Height(), 390);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(r.left, 5);
}

TEST_F(FigureTest, EnterAndEscLeaveTheWindowOpen) {
    CFigureDlg& w = open();
    DialogDriver d(w);
    // In a dialog these keys usually stand for OK and Cancel and would end it; a chart window has
    // to ignore both.
    d.PressEnter();
    d.PressEscape();
    EXPECT_TRUE(isOpen(w.figureId()));
    EXPECT_TRUE(w.IsWindowVisible());
}

TEST_F(FigureTest, KeysAndStopsReachOnlyTheirOwnWindow) {
    CFigureDlg& a = open();
    CFigureDlg& b = open();
    int undoA = 0, undoB = 0, stopA = 0, stopB = 0;
    // The cut tools and the replay bind these; here the test stands in.
    for (auto [w, undo, stop] : {std::tuple{&a, &undoA, &stopA}, std::tuple{&b, &undoB, &stopB}}) {
        w->EnableMenuItem(Id::kUndoCut, true);
        // The pointers are captured by value because undo and stop are new variables on each turn
        // of the loop. The counters they point to belong to the test, so both windows are closed
        // before it ends and no handler runs on a counter that is gone.
        w->OnCommand(Id::kUndoCut, [undo] { ++*undo; });
        w->EnableMenuItem(Id::kStopReplay, true);
        w->OnCommand(Id::kStopReplay, [stop] { ++*stop; });
    }
    DialogDriver(a).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(undoA, 1);
    EXPECT_EQ(undoB, 0);
    a.SimulateClose();
    // Closing a window runs its own stop command, so a running replay ends with its window. The
    // counter of b staying at 0 shows that the stop is not sent to all windows.
    EXPECT_EQ(stopA, 1);
    EXPECT_EQ(stopB, 0);
    DialogDriver(b).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(undoB, 1);  // closing a took nothing from b
    b.SimulateClose();
    EXPECT_EQ(stopB, 1);
}

TEST_F(FigureTest, ClosingDeletesTheWindowAndClearsItsFlag) {
    int flag = 1;
    CFigureDlg& w = open();
    // Read before the close, since w refers to a deleted window afterwards.
    const uint64_t id = w.figureId();
    // The window keeps the address and writes 0 through it later, so the flag has to live at least
    // as long as the window or until it has been cleared.
    w.SetValidFlag(&flag);
    w.SimulateClose();
    EXPECT_FALSE(isOpen(id));
    EXPECT_EQ(flag, 0);
}

TEST_F(FigureTest, LegendCommandTogglesItsCheckMark) {
    CFigureDlg& w = open();
    w.AddSeries(0);  // one series: no legend
    ASSERT_FALSE(w.model().legendVisible);
    click(w, Id::kLegend);
    EXPECT_TRUE(w.IsMenuItemChecked(Id::kLegend));
    EXPECT_TRUE(w.model().legendVisible);
    click(w, Id::kLegend);
    EXPECT_FALSE(w.IsMenuItemChecked(Id::kLegend));
    EXPECT_FALSE(w.model().legendVisible);
}

TEST_F(FigureTest, ClearKeepsTheSeriesAndDeleteRemovesThemAndClearsTheFlagOnce) {
    CFigureDlg& w = open();
    int flag = 1;
    w.SetValidFlag(&flag);
    drawTwoLines(w);
    click(w, Id::kClear);
    ASSERT_EQ(w.model().series.size(), 2u);
    EXPECT_EQ(titles(w), (std::vector<std::string>{"纬度", "经度"}));
    EXPECT_EQ(w.model().series[1].colour, 0x00FF00u);
    // Counts are not negative here, so a sum of 0 means that both series are empty.
    EXPECT_EQ(w.GetPointCount(0) + w.GetPointCount(1), 0);
    // Clearing only takes the points away; the series are still there for plotting code to fill,
    // so the flag stays 1.
    EXPECT_EQ(flag, 1);

    click(w, Id::kDelete);
    EXPECT_TRUE(w.model().series.empty());
    EXPECT_EQ(flag, 0);
    flag = 5;  // written once: neither a second delete nor the close touches it
    click(w, Id::kDelete);
    w.SimulateClose();
    EXPECT_EQ(flag, 5);
}

TEST_F(FigureTest, ColourGoesToTheActiveSeriesOnly) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    chart::SeriesStyle style = w.chart()->seriesStyle(0);
    // Switched on so that the test can see the colour command switch it off again.
    style.colourEach = true;
    w.chart()->setSeriesStyle(0, style);
    w.chart()->setSeriesActive(1, false);  // its legend check box off
    // The cancelled dialog comes first, while the series still has its first colour, so any change
    // made on cancel would show.
    ui.CancelColour();
    click(w, Id::kColour);
    EXPECT_EQ(w.model().series[0].colour, 0x0000FFu);
    ui.AnswerColour(0x808080);
    click(w, Id::kColour);
    EXPECT_EQ(w.model().series[0].colour, 0x808080u);
    EXPECT_FALSE(w.model().series[0].style.colourEach);
    EXPECT_EQ(w.model().series[1].colour, 0x00FF00u);
    // Two entries: the cancelled dialog counts as well. Both are recorded with 0, not with the
    // 0x0000FF the series had.
    EXPECT_EQ(ui.ColourDialogs(), (std::vector<plat::COLORREF>{0, 0}));
}

TEST_F(FigureTest, NewOpensAFurtherEmptyWindow) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    // Ids rise by one with each window, so the next one is known beforehand. This holds only as
    // long as no other window is opened between this line and the click.
    const uint64_t next = w.figureId() + 1;
    click(w, Id::kNew);
    CFigureDlg* added = chart::findFigure(next);
    ASSERT_NE(added, nullptr);
    // The command opened this window, not open(), so it is listed here for TearDown to close.
    windows.ids.push_back(next);
    EXPECT_TRUE(added->IsWindowVisible());
    EXPECT_TRUE(added->model().series.empty());
}

// ---- chart files and the picture ----

class FigureFileTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        dir = tess_test::makeTempDir("tess_figure_files");
    }
    void TearDown() override {
        // The windows close first, while the folder they read from and wrote to still exists.
        FigureTest::TearDown();
        tess_test::removeTempDir(dir);
    }
    std::string dir;
};

TEST_F(FigureFileTest, SavedChartOpensAsItWasAndReplacesWhatAWindowHeld) {
    CFigureDlg& source = open();
    drawTwoLines(source);
    source.SetTitle("测线 1");
    source.AddXYLabel(source.AddPointSeries(2, true), 1, 2, "A");
    const int map = source.AddMapSeries(true, 0xFFFFFF);
    // The inner AddShape runs first and returns the index of the new shape, so the point has a
    // shape to go into.
    source.AddShapePoint(map, source.AddShape(map), 1, 1);
    source.chart()->setSeriesActive(1, false);
    source.chart()->setAxisRange(chart::AxisId::Left, -3, 4);
    source.PutText(1, 1, "注");
    const std::string path = dir + "/chart.tee";
    ui.AnswerFile(dir + "/chart");  // the default extension is added
    click(source, Id::kSave);
    ASSERT_TRUE(fs::exists(path));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& save = ui.FileDialogs()[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.title, "Save");
    EXPECT_EQ(save.defaultExt, "tee");
    EXPECT_EQ(save.filters, (std::vector<std::pair<std::string, std::string>>{{"tee(*.tee)", "*.tee"}}));
    EXPECT_TRUE(save.overwritePrompt);

    CFigureDlg& empty = open();
    CFigureDlg& full = open();
    drawTwoLines(full);
    // This window holds three series of its own before it opens the file. Opening must leave the
    // four of the file, not seven.
    full.AddSeries(figure::kPoint);
    for (CFigureDlg* target : {&empty, &full}) {
        ui.AnswerFile(path);
        click(*target, Id::kOpen);
        EXPECT_EQ(chart::encodeChart(target->model()), chart::encodeChart(source.model()));
    }
    EXPECT_EQ(ui.FileDialogs()[1].title, "Open");
    EXPECT_EQ(empty.model().titleLines, std::vector<std::string>{"测线 1"});
    // The two lines, the point series and the map series.
    EXPECT_EQ(empty.model().series.size(), 4u);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(FigureFileTest, ForeignFilesAndUnwritablePlacesAreReported) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    const std::string before = chart::encodeChart(w.model());
    // The name ends in .tee like a real chart file, so it is the content that gets it refused.
    const std::string foreign = tess_test::writeFile(dir, "foreign.tee", "% lon lat\r\n1 2\r\n");
    ui.AnswerFile(foreign);
    click(w, Id::kOpen);
    ui.CancelFile();
    click(w, Id::kOpen);
    ui.AnswerFile(dir + "/no such folder/chart.tee");
    click(w, Id::kSave);
    ui.CancelFile();
    click(w, Id::kSave);
    // Four clicks, two messages: the foreign file and the missing folder are each reported once,
    // in that order, and the two cancelled dialogs say nothing.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Open File Failed!", "Write File Failed!"}));
    EXPECT_EQ(chart::encodeChart(w.model()), before);
}

// Memory running out while a command of the window writes its file: the
// command ends with its one message and no half file, and the window goes on
// as it was.
TEST_F(FigureFileTest, MemoryRunningOutWhileSavingIsSaidOnceAndLeavesNoFile) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    const std::string before = chart::encodeChart(w.model());
    const std::string path = dir + "/chart.tee";
    {
        // The failure lasts only for this block, so the save after it can succeed.
        tess_test::FailingWrites failing(1);
        ui.AnswerFile(path);
        click(w, Id::kSave);
        // Makes sure that the failure really struck during the save; without this the test could
        // pass on a save that never met it.
        EXPECT_TRUE(failing.thrown());
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(chart::encodeChart(w.model()), before);

    ui.AnswerFile(path);
    click(w, Id::kSave);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(chart::encodeChart(*chart::loadChartFile(path)), before);
    // Still the one message from the failed save: the second save added none.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

TEST_F(FigureTest, CopyPutsAPictureOfTheChartOnTheClipboard) {
    CFigureDlg& w = open();
    drawTwoLines(w);
    // Replaces whatever an earlier test left, so a picture found afterwards comes from this copy
    // command.
    plat::SetClipboardText("old");
    click(w, Id::kCopy);
    const QImage picture = plat::GetClipboardImage();
    if (picture.isNull()) GTEST_SKIP() << "the clipboard keeps no pictures on this platform";
    EXPECT_EQ(picture.size(), w.chart()->size());
}

// ---- hand-over ----

TEST_F(FigureTest, MergeCopiesTheActiveSeriesOfAnOpenSourceOnly) {
    CFigureDlg& source = open();
    drawTwoLines(source);
    source.chart()->setSeriesActive(1, false);
    CFigureDlg& target = open();

    // Nothing that names an open chart window merges anything.
    const std::string notOurs[] = {"12 bytes....", "0000000000000000:1", chart::handoverRecord(999999)};
    // The first string is tried as plain text, then all three under the hand-over type. The last
    // is built by handoverRecord itself, so its form is right and only its id, which no open
    // window has, keeps it from merging.
    plat::SetClipboardText(notOurs[0]);
    click(target, Id::kMerge);
    for (const std::string& record : notOurs) {
        plat::SetClipboardData(chart::kHandoverMimeType, record);
        click(target, Id::kMerge);
    }
    EXPECT_TRUE(target.model().series.empty());

    click(source, Id::kPass);
    click(target, Id::kMerge);
    ASSERT_EQ(target.model().series.size(), 1u);
    const chart::Series& got = target.model().series[0];
    const chart::Series& from = source.model().series[0];
    EXPECT_EQ(got.title, from.title);
    EXPECT_EQ(got.colour, from.colour);
    EXPECT_EQ(got.seriesClass, from.seriesClass);
    ASSERT_EQ(got.count(), 3);
    // Point 1 is the null one in drawTwoLines, so the comparison covers a gap between two real
    // points.
    for (int64_t j = 0; j < 3; ++j) {
        EXPECT_EQ(got.points[j].x, from.points[j].x);
        EXPECT_EQ(got.points[j].y, from.points[j].y);
        EXPECT_EQ(got.isNull(j), from.isNull(j));  // the gap stays a gap
    }

    // Into the source itself: its active series once more.
    click(source, Id::kMerge);
    // Exactly one series is added: the inactive 经度 is passed over, and the copy just made is not
    // copied again.
    EXPECT_EQ(titles(source), (std::vector<std::string>{"纬度", "经度", "纬度"}));

    // The record outlives its window, but names nothing once it closed.
    source.SimulateClose();
    // The clipboard still holds the record, but it names a window and does not carry the series,
    // so the target stays at one.
    click(target, Id::kMerge);
    EXPECT_EQ(target.model().series.size(), 1u);
}

// ---- 作图 ----

class FigurePlotTest : public FigureTest {
protected:
    void SetUp() override {
        FigureTest::SetUp();
        folder = tess_test::makeTempDir("tess_figure_plot");
        // The folder starts out empty, so a test decides for itself whether the toolbox can be
        // found. The setting outlasts the fixture, which is why TearDown puts TESS_BIN_DIR back.
        tess::setLibraryFolder(folder);
    }
    void TearDown() override {
        FigureTest::TearDown();
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(folder);
    }
    std::string folder;
};

TEST_F(FigurePlotTest, WithoutTheToolboxSaysSo) {
    CFigureDlg& w = open();
    click(w, Id::kPlot);
    // The message uses the .dll name, although the library file on this platform is Brackwell.so.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Load Brackwell.dll failed!"});
    EXPECT_TRUE(ui.Popups().empty());
}

TEST_F(FigurePlotTest, ShowsTheToolboxPlotsBelowTheItem) {
    // Has to be in place before the first click, since that is when the library is looked for.
    fs::create_symlink(fs::path(TESS_BIN_DIR) / "Brackwell.so", fs::path(folder) / "Brackwell.so");
    CFigureDlg& w = open();
    click(w, Id::kPlot);
    click(w, Id::kPlot);  // bound once, shown each time
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_EQ(ui.Popups().size(), 2u);
    EXPECT_EQ(ui.Popups()[0].front().text, "新建视图 ¤");
    // Index 5 is the last of the six menus, counted from 0: 作图.
    const plat::Rect item = w.GetMenuItemRect(5);
    // An empty rectangle would make the comparisons below say little, so the item must have a
    // height before its bottom left corner is used as the expected place of the popup.
    ASSERT_GT(item.bottom, item.top);
    EXPECT_EQ(ui.PopupPoints()[0].x, item.left);
    EXPECT_EQ(ui.PopupPoints()[0].y, item.bottom);
}

}  // namespace
