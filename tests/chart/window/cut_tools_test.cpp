// The cut-line tools and the track replay on a chart window offscreen:
// clicks in the chart's pixels, keys through the window, parameter pages
// answered through Quesmer, the cut-line file written through the save
// dialog.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <qcustomplot.h>

#include <string>
#include <vector>

#include "chart/figure_dlg.h"
#include "chart/figure_menu.h"
#include "chart/figure_windows.h"
#include "chart/window/cut_tools.h"
#include "chart/window/track_replay.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"

namespace {

using chart::AxisId;
using chart::Point;
using plat::testing::DialogDriver;
namespace Id = chart::FigureId;
namespace K = chart::CutKind;

// Menu command ids of the cut tools, given as plain numbers because chart::FigureId is used here
// only for the commands the tools share.
constexpr int kPolygon = 32823, kSegment = 32786, kFixedRectangle = 32800, kCutDelete = 32810, kErase = 32811,
              kFixedDirected = 32815;

// Fixture that drives a real chart window through events and menu clicks, while ScriptedUi answers
// the dialogs, message boxes and file choosers it opens. A tool must be chosen from the menu
// before click and move mean anything to it.
class CutTools : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    void TearDown() override {
        // The windows close before the errors are read, so that errors recorded while closing are
        // checked too.
        windows.closeAll();
        EXPECT_TRUE(ui.Errors().empty());
    }
    // A shown window whose axes show 0..10 both ways.
    CFigureDlg& open() {
        // Fixed ranges keep one value-to-pixel mapping for the whole test, so points added later
        // do not shift where a click lands.
        CFigureDlg* w = &windows.open();
        w->chart()->setAxisRange(AxisId::Bottom, 0, 10);
        w->chart()->setAxisRange(AxisId::Left, 0, 10);
        return *w;
    }
    // A press (and release) of `button` at the pixel nearest (x, y); returns
    // the chart position the window reads there.
    static Point click(CFigureDlg& w, double x, double y, Qt::MouseButton button = Qt::RightButton) {
        chart::ChartWidget& c = *w.chart();
        const QPointF at(c.valueToPixel(AxisId::Bottom, x), c.valueToPixel(AxisId::Left, y));
        // Qt counts the pressed button among the held ones on a press but no longer on its
        // release, hence `button` twice here and NoButton below.
        QMouseEvent press(QEvent::MouseButtonPress, at, c.mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(c.plot(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, c.mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.plot(), &release);
        // The position is read back from the whole pixel, so it can differ slightly from (x, y).
        // Tests that compare coordinates must use this result and not the numbers they passed in.
        return {c.pixelToValue(AxisId::Bottom, static_cast<int>(at.x())), c.pixelToValue(AxisId::Left, static_cast<int>(at.y()))};
    }
    static Point move(CFigureDlg& w, double x, double y) {
        chart::ChartWidget& c = *w.chart();
        const QPointF at(c.valueToPixel(AxisId::Bottom, x), c.valueToPixel(AxisId::Left, y));
        // A hover, with no button held, which is how the rubber band follows the cursor between
        // two clicks.
        QMouseEvent e(QEvent::MouseMove, at, c.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.plot(), &e);
        return {c.pixelToValue(AxisId::Bottom, static_cast<int>(at.x())), c.pixelToValue(AxisId::Left, static_cast<int>(at.y()))};
    }
    // Needs a tool whose note still exists: deleting the cut lines removes the note from the chart
    // as well.
    static std::string note(CFigureDlg& w) { return w.chart()->tool(w.cutTool().noteTool).text; }
    // Titles come in series order, so comparing the whole list also checks which series sits at
    // which index.
    static std::vector<std::string> titles(const CFigureDlg& w) {
        std::vector<std::string> out;
        for (const chart::Series& s : w.model().series) out.push_back(s.title);
        return out;
    }
    static int64_t points(CFigureDlg& w, int series) { return w.chart()->pointCount(series); }

    // Members are destroyed in reverse order, so `ui` goes before `windows`. TearDown therefore
    // closes the windows itself, while there is still something to answer their dialogs.
    tess_test::FigureWindows windows;
    plat::testing::ScriptedUi ui;
    tess_test::TempDir dir{"tess_cut_tools"};
};

TEST_F(CutTools, PolygonMeasuresItsEdgesAndCtrlZTakesBackAClick) {
    CFigureDlg& w = open();
    ASSERT_FALSE(w.IsMenuItemEnabled(Id::kUndoCut));
    DialogDriver(w).Click(kPolygon);
    // A reference, not a copy: the checks below read the state as each click, undo and finish
    // leaves it.
    const chart::CutToolState& t = w.cutTool();
    EXPECT_EQ(titles(w), (std::vector<std::string>{"CutLine", "MoveLine"}));
    EXPECT_EQ(w.model().series[t.cutSeries].seriesClass, figure::kSurveyLine);
    EXPECT_EQ(w.model().series[t.cutSeries].colour, chart::kCutColour);
    EXPECT_EQ(w.model().series[t.moveSeries].colour, chart::kMoveColour);
    std::vector<Point> at;
    click(w, 1, 1, Qt::LeftButton);  // another button places nothing
    for (auto [x, y] : {std::pair{1.0, 1.0}, {3.0, 1.0}, {3.0, 4.0}}) at.push_back(click(w, x, y));
    // The first length is the edge from the last click to the cursor. It is 0 until the mouse
    // moves.
    EXPECT_EQ(note(w), chart::milesText(0, chart::polylineMiles(at)));
    EXPECT_EQ(points(w, t.cutSeries), 3);
    const Point cursor = move(w, 5, 5);
    EXPECT_EQ(note(w), chart::milesText(chart::edgeMiles(at[2], cursor), chart::polylineMiles(at)));
    // The rubber band is one edge, from the last click to the cursor, hence two points.
    EXPECT_EQ(points(w, t.moveSeries), 2);

    DialogDriver(w).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(points(w, t.cutSeries), 2);
    ASSERT_EQ(t.clicks.size(), 2u);
    // The expected path drops its last click too, so the note must fall back to the length of the
    // single edge from (1, 1) to (3, 1).
    at.pop_back();
    EXPECT_EQ(note(w), chart::milesText(0, chart::polylineMiles(at)));

    // Finishing shows the closing edge and ends the tool: clicks and
    // Ctrl+Z no longer reach it, the cut lines stay.
    DialogDriver(w).Click(Id::kFinishCut);
    EXPECT_EQ(note(w), chart::milesText(chart::edgeMiles(at[1], at[0]), chart::polylineMiles(at)));
    // The closing edge ends on the first click itself, so its x is compared exactly.
    EXPECT_EQ(w.model().series[t.moveSeries].points.back().x, at[0].x);
    EXPECT_FALSE(w.IsMenuItemEnabled(Id::kUndoCut));
    click(w, 8, 8);
    DialogDriver(w).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(points(w, t.cutSeries), 2);
}

TEST_F(CutTools, FixedSizeToolsTakeTheirPageAndCancelStartsNothing) {
    CFigureDlg& w = open();
    // Cancelling the page must leave neither series nor an active tool behind, which the disabled
    // undo command shows.
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    DialogDriver(w).Click(kFixedRectangle);
    EXPECT_TRUE(w.model().series.empty());
    EXPECT_FALSE(w.IsMenuItemEnabled(Id::kUndoCut));

    ui.OnDialog([](DialogDriver& d) {
        // The entry index is one less than the mode it stands for: entry 2 gives coordMode 3
        // below. Factor 1.0 leaves the typed 0.5 and 0.25 unscaled.
        d.Choose(quesmer_test::kCombo[0], 2);  // 3:直角
        d.Choose(quesmer_test::kCombo[1], 0);  // factor 1.0
        d.Type(quesmer_test::kCombo[3], "0.5");
        d.Type(quesmer_test::kCombo[4], "0.25");
        d.Ok();
    });
    DialogDriver(w).Click(kFixedRectangle);
    const chart::CutToolState& t = w.cutTool();
    EXPECT_EQ(t.params.coordMode, 3);
    EXPECT_DOUBLE_EQ(t.params.width, 0.5);
    EXPECT_DOUBLE_EQ(t.params.height, 0.25);
    click(w, 2, 2);
    EXPECT_EQ(points(w, t.cutSeries), 0) << "the first click only records";
    const Point at = click(w, 5, 5);
    const std::vector<chart::Point>& drawn = w.model().series[t.cutSeries].points;
    // One rectangle is five points and a null one that breaks the line before the next figure.
    // With the second click near (5, 5), the third point falls near (4.5, 5.25): one width to the
    // left and one height up.
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_DOUBLE_EQ(drawn[2].x, at.x - 0.5);
    EXPECT_DOUBLE_EQ(drawn[2].y, at.y + 0.25);
    EXPECT_TRUE(w.model().series[t.cutSeries].isNull(5));

    // The page's defaults: sizes in minutes, directions clockwise from up.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    DialogDriver(w).Click(kFixedDirected);
    EXPECT_EQ(w.cutTool().params.coordMode, 1);
    // 30 times 0.016667 is 0.50001, so an expected 0.5 would miss this tolerance.
    EXPECT_NEAR(w.cutTool().params.length, 30 * 0.016667, 1e-12);
    EXPECT_NEAR(w.cutTool().params.direction, 0, 1e-12);
}

TEST_F(CutTools, RectangleDeleteSparesTheToolsSeriesAndInactiveOnes) {
    CFigureDlg& w = open();
    const int data = w.AddSeries(figure::kLine);
    const int hidden = w.AddSeries(figure::kLine);
    for (int s : {data, hidden})
        for (double x : {1.0, 4.0, 5.0, 9.0}) w.AddXY(s, x, x);
    w.chart()->setSeriesActive(hidden, false);
    // An earlier polygon's cut line lies inside the rectangle too.
    DialogDriver(w).Click(kPolygon);
    click(w, 5, 5);
    DialogDriver(w).Click(Id::kFinishCut);
    // The two data series plus the polygon's cut and move lines.
    ASSERT_EQ(w.model().series.size(), 4u);
    DialogDriver(w).Click(kCutDelete);
    const Point a = click(w, 3, 3);
    move(w, 6, 6);
    const Point b = click(w, 6, 6);
    std::vector<double> left;
    for (const chart::Point& p : w.model().series[data].points) left.push_back(p.x);
    std::vector<double> expected;
    // The expected points come from the corners the window really read. The literal {1, 9} below
    // then pins the result apart from RectangleTest itself.
    for (double x : {1.0, 4.0, 5.0, 9.0})
        if (!chart::RectangleTest(a, b).holds(x, x)) expected.push_back(x);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(left, (std::vector<double>{1, 9}));
    EXPECT_EQ(points(w, hidden), 4);
    // Clicks work in pairs here: the second one deletes and closes the rectangle, so a move after
    // it has no corner to stretch from.
    move(w, 7, 7);
    EXPECT_EQ(points(w, w.cutTool().moveSeries), 0) << "after an even click no rectangle follows";
}

TEST_F(CutTools, EraseUndoTakesItsLastRectangle) {
    CFigureDlg& w = open();
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    DialogDriver(w).Click(kErase);
    const int cut = w.cutTool().cutSeries;
    EXPECT_EQ(w.model().series[cut].seriesClass, figure::kMap);
    // Drawn in the background colour, the shapes cover what lies beneath them instead of removing
    // points.
    EXPECT_EQ(w.model().series[cut].colour, w.model().background);
    // Three clicks leave two shapes, one fewer than the clicks.
    for (double x : {1.0, 3.0, 5.0}) click(w, x, x);
    EXPECT_EQ(w.chart()->shapeCount(cut), 2);
    DialogDriver(w).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(w.chart()->shapeCount(cut), 1);
    // The undo takes a whole shape, leaving the five points of the other and not a partly drawn
    // one.
    EXPECT_EQ(points(w, cut), 5);
}

TEST_F(CutTools, DeleteAsksThenLeavesTheToolDrawingNothing) {
    CFigureDlg& w = open();
    w.SetSeriesTitle(w.AddSeries(figure::kLine), "before");
    DialogDriver(w).Click(kPolygon);
    // This puts the series in the order before, cut, move, after (0 to 3). Once the cut line at 1
    // is gone the move line slides to 1 and "after" to 2, so deleting by the old index 2 would
    // take the wrong series.
    w.SetSeriesTitle(w.AddSeries(figure::kLine), "after");
    click(w, 1, 1);
    click(w, 2, 2);
    // Only the first question is answered No, and the four series stay. The second gets the
    // scripted default, which lets the deletion go through.
    ui.AnswerMessage(plat::IDNO);
    DialogDriver(w).Click(Id::kDeleteCut);
    EXPECT_EQ(titles(w).size(), 4u);
    DialogDriver(w).Click(Id::kDeleteCut);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>(2, chart::kDeleteCutQuestion)));
    // The rubber band went after the cut series, not the series behind it.
    EXPECT_EQ(titles(w), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(w.cutTool().cutSeries, -1);
    EXPECT_EQ(w.cutTool().moveSeries, -1);
    EXPECT_EQ(w.chart()->toolCount(), 0);
    EXPECT_TRUE(w.IsMenuItemEnabled(Id::kUndoCut)) << "the tool stays active";
    // The tool is still active but its series indices are -1, so a click, a move and an undo must
    // all pass without touching the two remaining series.
    click(w, 3, 3);
    move(w, 4, 4);
    DialogDriver(w).PressKey(0, 'Z', plat::FCONTROL);
    EXPECT_EQ(titles(w), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(points(w, 0) + points(w, 1), 0);
}

TEST_F(CutTools, SeriesDrawnAfterDeleteAllTakeNoCutPoints) {
    CFigureDlg& w = open();
    DialogDriver(w).Click(kPolygon);
    click(w, 1, 1);
    DialogDriver(w).Click(Id::kDelete);  // 文件 > 删除, the polygon still active
    // The chart is empty again, so this series takes index 0, the one the cut line had. A tool
    // still holding its old index would add the clicks below to it.
    const int later = w.AddSeries(figure::kLine);
    w.AddXY(later, 5, 5);
    click(w, 2, 2);
    click(w, 8, 8);
    move(w, 3, 3);
    EXPECT_EQ(points(w, later), 1);
    EXPECT_EQ(w.model().series.size(), 1u);
}

TEST_F(CutTools, SaveWritesTheFiguresOrAnEmptyFile) {
    CFigureDlg& w = open();
    const std::string empty = dir.path() + "/none.dat";
    // No tool has been started yet: saving still asks for a name and writes an empty file.
    ui.AnswerFile(empty);
    DialogDriver(w).Click(Id::kSaveCut);
    EXPECT_EQ(tess_test::readAll(empty), "");
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& spec = ui.FileDialogs()[0];
    EXPECT_FALSE(spec.open);
    EXPECT_EQ(spec.title, "Save");
    EXPECT_EQ(spec.defaultExt, "dat");
    EXPECT_TRUE(spec.overwritePrompt);
    EXPECT_EQ(spec.filters[0].second, "*.dat;*.txt;*.xyz");

    DialogDriver(w).Click(kSegment);
    // Segments take clicks in pairs: 1 and 2 make the first segment, and 3 is left without an end
    // and must not be written as a second.
    for (double x : {1.0, 2.0, 3.0}) click(w, x, x);
    DialogDriver(w).Click(Id::kFinishCut);
    const std::string path = dir.path() + "/segments.dat";
    ui.AnswerFile(path);
    DialogDriver(w).Click(Id::kSaveCut);
    const chart::CutToolState& t = w.cutTool();
    const std::string text = tess_test::readAll(path);
    // Saving comes after Finish, so the tool must keep its clicks and parameters once it has
    // ended.
    EXPECT_EQ(text, chart::cutFileText(K::Segment, t.params, t.clicks, '%'));
    EXPECT_EQ(text.rfind("Segment1 ", std::string::npos), text.find("Segment1 ")) << text;
    EXPECT_EQ(text.find("Segment2"), std::string::npos);

    // The folder does not exist, so the file cannot be opened. This is the only message expected
    // in the test, so the two earlier saves must have been silent.
    ui.AnswerFile(dir.path() + "/missing/x.dat");
    DialogDriver(w).Click(Id::kSaveCut);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{chart::kCutWriteFailedText});
}

}  // namespace
