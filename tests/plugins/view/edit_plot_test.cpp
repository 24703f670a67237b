// The edit plot's window: the chain of steps between the rows and the points
// (combination, row condition, block smoothing, transform, relative start,
// centring, normalising, result condition), the two time axes, its
// statistics, and what it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/condition/sieveron_commands.h"
#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"

namespace {

using namespace view_test;
using lumaret::EditPlotFn;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;

// Columns: the row, a value 1..7, and a flag that is 0 on row 2 only.
constexpr char kSevenRows[] = "1 1 1\n2 2 0\n3 3 1\n4 4 1\n5 5 1\n6 6 1\n7 7 1\n";

enum Item {
    kBlockAxis = 1046, kRowAxis = 1047, kSmoothing = 1011, kStatistics = 1014, kCurve = 1045,
    kTransform = 27005, kTransformExpr = 27006, kRowCondition = 27012, kRowSetup = 27013,
    kRelative = 27014, kResultCondition = 27015, kResultSetup = 27016, kCentre = 27017, kNormalise = 27018,
};

// The edit plot's window for the file, the only one shown; closed when done.
class EditWindow {
public:
    EditWindow(const std::string& path, int columnA, int columnB = 0, int combination = -1,
               const char* expression = nullptr) {
        lumaretExport<EditPlotFn>("Fun_EditPlot")(path.c_str(), columnA, columnB, combination, expression);
        const std::vector<plat::Dialog*> shown = shownWindows("Dialog");
        EXPECT_EQ(shown.size(), 1u);
        m_window = shown.empty() ? nullptr : shown[0];
    }
    ~EditWindow() { closeWindows("Dialog"); }
    EditWindow(const EditWindow&) = delete;
    EditWindow& operator=(const EditWindow&) = delete;

    DialogDriver driver() { return DialogDriver(*m_window); }
    bool open() const { return m_window && !shownWindows("Dialog").empty(); }

    // 作图: the points of the one chart it drew, "" when it drew none.
    std::string draw(std::string* title = nullptr) {
        StandinCharts charts;
        driver().Ok();
        if (charts.made.empty()) return "";
        EXPECT_EQ(charts.made.size(), 1u);
        const auto& series = charts.made[0]->series;
        EXPECT_EQ(series.size(), 1u);
        if (series.empty()) return "";
        EXPECT_EQ(series[0].seriesClass, 0);
        EXPECT_EQ(series[0].colour, 0xFF0000u);
        if (title) *title = series[0].title;
        return plainPoints(series[0]);
    }

private:
    plat::Dialog* m_window = nullptr;
};

// The row condition set through its 设置: the flag column equal to 1.
void setFlagCondition(ScriptedUi& ui, DialogDriver d) {
    d.Check(kRowCondition, true);
    sieveron_test::answerNeedEqual(ui, "3", "1");
    d.Click(kRowSetup);
}

TEST(EditPlot, TheChainTurnsRowsIntoPoints) {
    struct Case {
        const char* name;
        std::function<void(ScriptedUi&, DialogDriver)> set;
        const char* points;
    };
    // The default window: 1 Hz in seconds on the block axis, so the k-th
    // point lies at x = k.
    const Case cases[] = {
        {"default", [](ScriptedUi&, DialogDriver) {}, "1,1 2,2 3,3 4,4 5,5 6,6 7,7"},
        // Blocks of 3: the means of rows 1-3 and 4-6; row 7 is dropped.
        {"smoothing", [](ScriptedUi&, DialogDriver d) { d.Type(kSmoothing, "3"); }, "3,2 6,5"},
        {"smoothing on the row axis",
         [](ScriptedUi&, DialogDriver d) {
             d.Type(kSmoothing, "3");
             d.Check(kRowAxis, true);
         },
         "3,2 6,5"},
        // Row 2 is skipped: blocks of rows 1, 3, 4 and 5, 6, 7. The row axis
        // still counts row 2; the block axis counts blocks.
        {"condition and smoothing",
         [](ScriptedUi& ui, DialogDriver d) {
             setFlagCondition(ui, d);
             d.Type(kSmoothing, "3");
         },
         "3,2.66667 6,6"},
        {"condition and smoothing on the row axis",
         [](ScriptedUi& ui, DialogDriver d) {
             setFlagCondition(ui, d);
             d.Type(kSmoothing, "3");
             d.Check(kRowAxis, true);
         },
         "4,2.66667 7,6"},
        {"relative start", [](ScriptedUi&, DialogDriver d) { d.Check(kRelative, true); },
         "1,0 2,1 3,2 4,3 5,4 6,5 7,6"},
        // The mean (4) and the range (6) are those of all seven rows.
        {"centring under a condition",
         [](ScriptedUi& ui, DialogDriver d) {
             setFlagCondition(ui, d);
             d.Check(kCentre, true);
         },
         "1,-3 2,-1 3,0 4,1 5,2 6,3"},
        {"centring and normalising",
         [](ScriptedUi&, DialogDriver d) {
             d.Check(kCentre, true);
             d.Check(kNormalise, true);
         },
         "1,-0.5 2,-0.333333 3,-0.166667 4,0 5,0.166667 6,0.333333 7,0.5"},
        {"transform",
         [](ScriptedUi&, DialogDriver d) {
             d.Check(kTransform, true);
             d.Type(kTransformExpr, "X*10-1");
         },
         "1,9 2,19 3,29 4,39 5,49 6,59 7,69"},
        // The result condition: values above 4.5; the block axis still
        // counts the blocks it turned away.
        {"result condition",
         [](ScriptedUi& ui, DialogDriver d) {
             d.Check(kResultCondition, true);
             ui.OnDialog([](DialogDriver& r) {
                 r.Check(5003, true);
                 r.Type(5008, "4.5");
                 r.Ok();
             });
             d.Click(kResultSetup);
         },
         "5,5 6,6 7,7"},
        // 2 Hz in minutes: every point 1/120 further.
        {"time axis",
         [](ScriptedUi&, DialogDriver d) {
             d.Check(1026, true);
             d.Type(1032, "2");
             d.Check(1028, true);
         },
         "0.00833333,1 0.0166667,2 0.025,3 0.0333333,4 0.0416667,5 0.05,6 0.0583333,7"},
    };
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "seven.dat", kSevenRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        EditWindow window(path, 2);
        c.set(ui, window.driver());
        EXPECT_EQ(window.draw(), c.points);
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

TEST(EditPlot, CombinationsOfTwoColumnsAndOfAWholeRow) {
    struct Case {
        const char* rows;
        int columnA, columnB, combination;
        const char* expression;
        const char* points;
    };
    // A field of 5000 digits: the substituted "Muti" text outgrows any
    // first buffer, and no row is cut.
    const std::string longField = "1." + std::string(5000, '0') + "1";
    const std::string wide = longField + " 7\n" + longField + " 8\n";
    const Case cases[] = {
        {"3 4\n-1 2\n", 1, 2, 0, nullptr, "1,7 2,1"},
        {"3 4\n-1 2\n", 1, 2, 1, nullptr, "1,-1 2,-3"},
        {"3 4\n-1 2\n", 1, 2, 2, nullptr, "1,1 2,3"},
        {"3 4\n-1 2\n", 1, 2, 3, nullptr, "1,5 2,2.23607"},
        // "ELSE": the text 1.5*2+-2 as Morvath reads it. A field is its
        // number, never its text: "1)*0+(5" is 1 and cannot change the expression.
        {"1.5 -2\n1)*0+(5 3\n", 1, 2, 4, "X*2+Y", "1,1 2,5"},
        {"1.5 -2\n", 1, 2, 4, "Y*X+X", "1,-1.5"},
        {"3 4\n-1 2\n", 0, 0, 5, "X1*X2+X0*100", "1,112 2,198"},
        // "Muti": every field one operand, as in the column expressions (by
        // hand: (-3)^2 + 4 = 13 where the text "-3^2+4" would be -5); a
        // reference past the row's fields stays whole and counts 0, never X1
        // followed by "2".
        {"-3 4\n2 -1\n", 0, 0, 5, "X1^2+X2", "1,13 2,3"},
        {"-3 4\n2 -1\n", 0, 0, 5, "-X1^2", "1,-9 2,-4"},
        {"-3 4\n2 -1\n", 0, 0, 5, "X12*2", "1,0 2,0"},
        {wide.c_str(), 0, 0, 5, "X1*2+X2+X0", "1,10 2,12"},
    };
    tess_test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rows).substr(0, 20) + " combination " + std::to_string(c.combination));
        ScriptedUi ui;
        EditWindow window(dataFile(dir, "pairs.dat", c.rows), c.columnA, c.columnB, c.combination, c.expression);
        EXPECT_EQ(window.draw(), c.points);
        EXPECT_TRUE(ui.Messages().empty());
    }
}

TEST(EditPlot, RefusalsLeaveTheWindowOpenAndDrawNothing) {
    struct Case {
        const char* name;
        int combination;
        std::function<void(DialogDriver)> set;
        const char* message;
    };
    const Case cases[] = {
        {"negative smoothing", -1, [](DialogDriver d) { d.Type(kSmoothing, "-2"); }, "平滑个数错误!"},
        {"no smoothing", -1, [](DialogDriver d) { d.Type(kSmoothing, "0"); }, "平滑个数错误!"},
        {"frequency 0", -1,
         [](DialogDriver d) {
             d.Check(1026, true);
             d.Type(1032, "0");
         },
         "录数时间错误!"},
        {"no time reference", -1, [](DialogDriver d) { d.Check(kBlockAxis, false); }, "时间参考错误!"},
        {"unknown combination", 6, [](DialogDriver) {}, "变换方式错误!"},
        // Checked, but its 设置 never pressed: there is no condition to test.
        {"row condition never set", -1, [](DialogDriver d) { d.Check(kRowCondition, true); }, "内存映射读取失败!"},
    };
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "seven.dat", kSevenRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        EditWindow window(path, 2, 0, c.combination);
        c.set(window.driver());
        EXPECT_EQ(window.draw(), "");
        window.driver().Click(kStatistics);
        EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{c.message, c.message}));
        EXPECT_TRUE(takeStatisticWindows().empty());
        EXPECT_TRUE(window.open());
    }
}

TEST(EditPlot, SwitchesEnableTheirControlsAndTheTitleNamesTheAxis) {
    tess_test::TempDir dir;
    ScriptedUi ui;
    EditWindow window(dataFile(dir, "seven.dat", kSevenRows), 2);
    DialogDriver d = window.driver();
    for (int id : {1031, 1032, +kTransformExpr, +kRowSetup, +kResultSetup}) EXPECT_FALSE(d.Enabled(id)) << id;
    EXPECT_TRUE(d.dialog().IsDlgButtonChecked(1026));
    EXPECT_EQ(d.Text(kSmoothing), "1");
    for (auto [check, item] : {std::pair{kTransform, kTransformExpr}, std::pair{kRowCondition, kRowSetup},
                               std::pair{kResultCondition, kResultSetup}}) {
        d.Check(check, true);
        EXPECT_TRUE(d.Enabled(item)) << item;
        d.Check(check, false);
        EXPECT_FALSE(d.Enabled(item)) << item;
    }
    // Cancel in the condition's dialog takes the switch back.
    d.Check(kRowCondition, true);
    ui.OnDialog([](DialogDriver& n) { n.Cancel(); });
    d.Click(kRowSetup);
    EXPECT_FALSE(d.dialog().IsDlgButtonChecked(kRowCondition));
    EXPECT_FALSE(d.Enabled(kRowSetup));

    d.Type(kCurve, "重力");
    d.Type(1033, "mGal");
    std::string title;
    window.draw(&title);
    EXPECT_EQ(title, "重力(sec-mGal)");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST(EditPlot, StatisticsOfTheAcceptedValues) {
    struct Case {
        const char* name;
        std::function<void(DialogDriver)> set;
        // count, mean, sum, span, minimum, maximum
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Nothing changes the values: the extremes as written.
        {"plain", [](DialogDriver) {}, {"4", "2.12500000", "8.50000000", "3.00000000", "1.00", "4"}},
        {"smoothed", [](DialogDriver d) { d.Type(kSmoothing, "2"); },
         {"2", "2.12500000", "4.25000000", "0.75000000", "1.75000000", "2.50000000"}},
        {"relative", [](DialogDriver d) { d.Check(kRelative, true); },
         {"4", "1.12500000", "4.50000000", "3.00000000", "0.00000000", "3.00000000"}},
    };
    tess_test::TempDir dir;
    const std::string path = dataFile(dir, "four.dat", "1 1.00\n2 2.50\n3 4\n4 1.0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        EditWindow window(path, 2);
        c.set(window.driver());
        window.driver().Click(kStatistics);
        const std::vector<Fields> shown = takeStatisticWindows();
        ASSERT_EQ(shown.size(), 1u);
        const Fields& f = shown[0];
        EXPECT_EQ((std::vector<std::string>{f.at(1017), f.at(1022), f.at(1034), f.at(1036), f.at(1018), f.at(1020)}),
                  c.expected);
        EXPECT_TRUE(window.open());
        EXPECT_TRUE(ui.Messages().empty());
    }
}

}  // namespace
