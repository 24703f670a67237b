// The chart window's 添加 commands: the polar grid and tracks and the
// geographic information plot drawn into a recording chart, and the window's
// own part of them (dotted grid, hidden axes, colour ranges) on a window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "chart/figure_commands.h"
#include "chart/figure_dlg.h"
#include "chart/figure_registry.h"
#include "chart/recording_figure.h"
#include "chart/window/colour_maps.h"
#include "chart/window/date_plot.h"
#include "chart/window/file_marks.h"
#include "chart/window/geo_map.h"
#include "chart/window/note_bands.h"
#include "chart/window/polar_plot.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "test_files.h"

namespace {

using tess_test::RecordingFigure;

std::vector<std::string> labelsOf(const RecordingFigure::Series& s) {
    std::vector<std::string> out;
    for (const auto& p : s.points) out.push_back(p.label);
    return out;
}

using tess_test::titlesOf;

// Counts in either direction and includes the end when a step lands on it: numbers(90, 0, -15)
// gives 90, 75 and so on down to 0. The step must not be 0, as v would then stay at from.
std::vector<std::string> numbers(int from, int to, int step) {
    std::vector<std::string> out;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) out.push_back(std::to_string(v));
    return out;
}

// Each test gets a fresh recorder, feedback and scripted UI, so counts and messages start from
// nothing. Tests of the draw functions read a recorder; tests of the window commands answer
// dialogs and read messages through ui.
class WindowCommands : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    chart::PenwoldBinding penwold = chart::bindPenwold();
    tess_test::TempDir dir{"tess_window_commands"};
    plat::testing::ScriptedUi ui;
    RecordingFigure fig;
    tess::RecordingFeedback feedback;
};

TEST_F(WindowCommands, TheGridLabelsCirclesByHemisphereAndMeridiansByRange) {
    struct Case {
        bool south;
        int range;
        std::vector<std::string> circles, meridiansAfter180;
    };
    // Range 1 numbers the meridians past 180 as -165 to -15, range 2 counts on from 195 to 345;
    // both give 11 labels. The southern circles run from -90 up to 0.
    const Case cases[] = {
        {false, 1, numbers(90, 0, -15), numbers(-165, -15, 15)},
        {false, 2, numbers(90, 0, -15), numbers(195, 345, 15)},
        {true, 1, numbers(-90, 0, 15), numbers(-165, -15, 15)},
    };
    for (const Case& c : cases) {
        RecordingFigure chart;
        chart::PolarGridSettings g;
        g.south = c.south;
        g.lonRange = c.range;
        EXPECT_EQ(chart::drawPolarGrid(g, chart), 0);
        EXPECT_EQ(chart.title, "极坐标(o-o)");
        EXPECT_EQ(titlesOf(chart), (std::vector<std::string>{"Polar", "Scale"}));
        EXPECT_EQ(chart.series[0].colour, 0x323232u);
        // Circles are labelled first, then the meridians 15 to 180, then those past 180: 7 + 12 +
        // 11 = 30 labels. The 31st line drawn, the meridian at 0, has no label of its own.
        std::vector<std::string> expected = c.circles;
        for (const std::string& m : numbers(15, 180, 15)) expected.push_back(m);
        for (const std::string& m : c.meridiansAfter180) expected.push_back(m);
        EXPECT_EQ(labelsOf(chart.series[1]), expected);
        // Seven circles of 182 points, 24 meridians of 3.
        EXPECT_EQ(chart.series[0].points.size(), 7u * 182 + 24 * 3);
    }
}

std::string write(const tess_test::TempDir& dir, const std::string& name, const std::string& text) {
    return dir.write(name, text);
}

// The % rows divide the file: the first section takes its title from the file name, the second
// from its % row. Mark is added right after the first curve, and the grid follows the three series
// that the result 3 agrees with.
TEST_F(WindowCommands, PolarTracksOneCurvePerSectionThenTheGrid) {
    const std::string path = write(dir, "legs.dat", "% lon lat\r\n0 60\r\n90 60\r\n180 60\r\n% Leg2\r\n0 30\r\n90 30\r\n");
    chart::PolarTrackSettings p;
    p.path = path;
    // Type 4 closes the curves and adds the Mark series; the interpolation test below leaves the
    // type at its default and gets neither.
    p.type = 4;
    p.lon = 1;
    p.lat = 2;
    chart::PolarGridSettings g;
    EXPECT_EQ(chart::drawPolarPlot(p, g, fig, penwold, feedback), 3);
    EXPECT_EQ(titlesOf(fig), (std::vector<std::string>{"legs", "Mark", "Leg2", "Polar", "Scale"}));
    const auto& first = fig.series[0].points;
    ASSERT_EQ(first.size(), 4u) << "closed back to its start";
    // The pole is the origin and the radius is 90 - latitude, with longitude 0 at 180 degrees.
    // Latitude 60 gives radius 30: longitude 0 falls on (-30, 0), longitude 90 turns to 270
    // degrees and falls on (0, -30).
    EXPECT_NEAR(first[0].x, -30, 1e-12);
    EXPECT_NEAR(first[1].y, -30, 1e-12);
    EXPECT_NEAR(first[3].x, -30, 1e-12);
    EXPECT_EQ(labelsOf(fig.series[1]), (std::vector<std::string>{"legs", "Leg2"}));
    EXPECT_NEAR(fig.series[1].points[1].x, -60, 1e-12);
    EXPECT_EQ(fig.series[2].points.size(), 3u);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(WindowCommands, InterpolationCutsLongStepsAndThinningPassesOverCommentRows) {
    chart::PolarTrackSettings p;
    p.path = write(dir, "step.dat", "% lon lat\r\n0 60\r\n2 60\r\n");
    p.lon = 1;
    p.lat = 2;
    chart::PolarGridSettings g;
    g.interpolate = true;
    g.stepMinutes = 30;
    chart::drawPolarPlot(p, g, fig, penwold, feedback);
    ASSERT_EQ(fig.series[0].points.size(), 3u) << "the start, then two half steps";
    // The middle point is at longitude 1 on the same parallel, so radius 30 at 181 degrees. Two
    // degrees of longitude at latitude 60 are about 60 arc minutes along the parallel, which
    // agrees with two pieces of 30.
    const double t = (180 + 1) * M_PI / 180;
    EXPECT_NEAR(fig.series[0].points[1].x, 30 * std::cos(t), 1e-9);

    RecordingFigure thinned;
    p.path = write(dir, "marked.dat", "% lon lat\r\n0 60\r\n% Leg2\r\n90 60\r\n");
    p.thin = true;
    g.interpolate = false;
    chart::drawPolarPlot(p, g, thinned, penwold, feedback);
    // Under thinning the % Leg2 row neither starts a curve nor counts as a point, so both data
    // rows stay in one curve.
    EXPECT_EQ(titlesOf(thinned), (std::vector<std::string>{"marked", "Polar", "Scale"}));
    EXPECT_EQ(thinned.series[0].points.size(), 2u) << "no point at longitude 0, latitude 0";
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(WindowCommands, StepsOfZeroOrLessDrawNothing) {
    chart::PolarTrackSettings p;
    p.path = write(dir, "one.dat", "% lon lat\r\n0 60\r\n");
    // Each row spoils one setting: a longitude step of 0, a latitude step of -1, an interpolation
    // step of 0 minutes.
    for (auto [lonStep, latStep, interpolate, minutes] :
         {std::tuple{0.0, 15.0, false, 30.0}, {15.0, -1.0, false, 30.0}, {15.0, 15.0, true, 0.0}}) {
        RecordingFigure chart;
        tess::RecordingFeedback said;
        chart::PolarGridSettings g;
        g.lonStep = lonStep;
        g.latStep = latStep;
        g.interpolate = interpolate;
        g.stepMinutes = minutes;
        EXPECT_EQ(chart::drawPolarPlot(p, g, chart, penwold, said), -1);
        EXPECT_EQ(said.failures, std::vector<std::string>{"间隔错误!"});
        EXPECT_TRUE(chart.calls.empty());
    }
}

TEST_F(WindowCommands, GeoMapListsShareOneScale) {
    // The values run 0 to 10 in low and 10 to 20 in high, so the shared scale is 0 to 20 and the
    // files meet at its middle.
    std::string low = "% x y v\r\n", high = "% x y v\r\n";
    for (int i = 0; i <= 10; ++i) {
        low += std::to_string(i) + " 0 " + std::to_string(i) + "\r\n";
        high += std::to_string(i) + " 1 " + std::to_string(i + 10) + "\r\n";
    }
    write(dir, "low.dat", low);
    const std::string highPath = write(dir, "high.dat", high);
    const std::string list = write(dir, "set.lst", "% files\r\nlow.dat\r\n" + highPath + "\r\n");
    chart::GeoMapSettings p;
    p.path = list;
    p.list = true;
    p.kind = 3;
    const std::vector<chart::SeriesRange> ranges = chart::drawGeoMap(p, fig, penwold, feedback);
    EXPECT_EQ(fig.title, "平面染色图");
    EXPECT_EQ(titlesOf(fig), (std::vector<std::string>{"low", "high"}));
    EXPECT_EQ(fig.callsOf("AddGridXYZ")[1], "AddGridXYZ(0, 1, 1, 0) -> 1");
    ASSERT_EQ(ranges.size(), 2u);
    auto rgb = [](int r, int g, int b) { return static_cast<plat::COLORREF>(r | g << 8 | b << 16); };
    // On the scale 0 to 20, blue stands at 0, yellow at 10 and red at 20. The first file's middle,
    // 5, is halfway from blue to yellow, with 127.5 cut to 127; the second's, 15, is halfway from
    // yellow to red. Scaled separately, both files would run from blue to red.
    EXPECT_EQ(ranges[0].low, rgb(0, 0, 255));
    EXPECT_EQ(ranges[0].mid, rgb(127, 127, 127));
    EXPECT_EQ(ranges[0].high, rgb(255, 255, 0));
    EXPECT_EQ(ranges[1].low, rgb(255, 255, 0));
    EXPECT_EQ(ranges[1].mid, rgb(255, 127, 0));
    EXPECT_EQ(ranges[1].high, rgb(255, 0, 0));

    RecordingFigure single;
    p.path = highPath;
    p.list = false;
    p.kind = 1;
    // Kind 1 draws its map and still gives no ranges, and the broken list below gives none either,
    // so an empty result alone does not mean failure.
    EXPECT_TRUE(chart::drawGeoMap(p, single, penwold, feedback).empty());
    EXPECT_EQ(single.title, "等值线图(Lon(o)-Lat(o)");
    EXPECT_EQ(single.series.size(), 1u);
    EXPECT_TRUE(feedback.failures.empty());

    RecordingFigure broken;
    p.path = write(dir, "broken.lst", "% files\r\nlow.dat\r\nmissing.dat\r\n");
    p.list = true;
    EXPECT_TRUE(chart::drawGeoMap(p, broken, penwold, feedback).empty());
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    // The draw function leaves low.dat's series in the chart when the next file fails; taking
    // series back is the window command's part, tested at the end of this file.
    EXPECT_EQ(broken.series.size(), 1u);
}

TEST_F(WindowCommands, ThePolarFrameOnAWindowDotsTheGridAndHidesTheAxes) {
    auto* w = new CFigureDlg;
    w->Create(nullptr, plat::SW_SHOWNORMAL);
    const uint64_t id = w->figureId();
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    chart::OnPolarFrame(*w);
    const chart::ChartModel& m = w->model();
    ASSERT_EQ(m.series.size(), 2u);
    EXPECT_EQ(m.series[0].style.lineStyle, 2);
    EXPECT_FALSE(m.axis(chart::AxisId::Bottom).visible);
    EXPECT_FALSE(m.axis(chart::AxisId::Left).visible);

    ui.OnDialog([](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kCombo[6], "0");
        d.Ok();
    });
    chart::OnPolarFrame(*w);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"间隔错误!"});
    EXPECT_EQ(w->model().series.size(), 2u);
    // The window is looked up by id and not through w, so one that is already gone is passed over.
    // Events the close leaves queued then run before the test ends.
    if (CFigureDlg* open = chart::findFigure(id)) open->SimulateClose();
    plat::ProcessEvents();
}

// A file that runs out of memory in the middle (Penwold's seam): each
// command says it cannot be opened, once, and takes back every series and
// tool it added; what the window held before stays. Read whole, the next
// run draws.
TEST_F(WindowCommands, AFileReadInPartLeavesTheWindowAsItWas) {
    // 200 rows put the failing 60th read well inside the data; V cycles through 1, 2, 3, 4, 0.
    std::string rows = "% X Y V\n";
    for (int r = 1; r <= 200; ++r)
        rows += std::to_string(r) + " " + std::to_string(2 * r) + " " + std::to_string(r % 5) + "\n";
    const std::string path = dir.write("long.dat", rows);
    using quesmer_test::kCombo;
    using quesmer_test::kFileEdit;
    // pages holds one answer per dialog, in the order the command opens them; the polar plot opens
    // two.
    struct Case {
        const char* name;
        void (*command)(CFigureDlg&);
        std::vector<std::function<void(plat::testing::DialogDriver&)>> pages;
    };
    auto file = [&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Ok();
    };
    auto ok = [](plat::testing::DialogDriver& d) { d.Ok(); };
    const Case cases[] = {
        {"位置连线", &chart::OnPositionLines, {file}},
        {"剪切带", &chart::OnColourBands, {file}},
        {"渐变染色图", &chart::OnGradientMap, {file}},
        {"地理信息图", &chart::OnGeoMap, {file}},
        {"极坐标图", &chart::OnPolarPlot, {file, ok}},
        {"日期图",
         &chart::OnDatePlot,
         {[&](plat::testing::DialogDriver& d) {
             d.Type(kFileEdit, path);
             d.Type(kCombo[1], "1");  // the LUTC column
             d.Type(kCombo[4], "2");  // the value
             d.Ok();
         }}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = new CFigureDlg;
        w->Create(nullptr, plat::SW_SHOWNORMAL);
        const uint64_t id = w->figureId();
        // This one-point series stands for what the window held before; with the tool count it is
        // the state a failed command must restore.
        const int before = w->AddSeries(figure::kLine);
        w->AddXY(before, 1, 1);
        const int tools = w->chart()->toolCount();
        ui.ClearMessages();
        for (const auto& page : c.pages) ui.OnDialog(page);
        {
            // Open reads 4 lines: the 60th line read is a row of the drawing.
            tess_test::FailingLineRead seam(60);
            // An unarmed seam would let the command succeed, so the test stops here. The inner
            // block destroys the seam before the second run, which has to read the whole file.
            ASSERT_TRUE(seam.armed());
            c.command(*w);
        }
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
        ASSERT_EQ(w->model().series.size(), 1u);
        EXPECT_EQ(w->model().series[0].points.size(), 1u);
        EXPECT_EQ(w->chart()->toolCount(), tools);

        ui.ClearMessages();
        for (const auto& page : c.pages) ui.OnDialog(page);
        c.command(*w);
        EXPECT_TRUE(ui.MessageTexts().empty());
        // A command may add series or tools, so both are summed: the old series alone gives 1, and
        // one more of either makes 2.
        EXPECT_GT(w->model().series.size() + static_cast<size_t>(w->chart()->toolCount() - tools), 1u);
        if (CFigureDlg* open = chart::findFigure(id)) open->SimulateClose();
        plat::ProcessEvents();
    }
}

}  // namespace
