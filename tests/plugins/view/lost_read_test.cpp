// A file that runs out of memory in the middle (Penwold's seam): every plot
// and statistics command says the file cannot be opened, once, and shows
// nothing of the part it read: its chart window is closed, no statistics
// window opens, no run count is said. The next run of the same command is
// whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/platform/testing/scripted_ui.h"
#include "lumaret_fixture.h"
#include "read_failure.h"

namespace {

using namespace view_test;
using lumaret::ColumnCommandFn;
using lumaret::ColumnProcedureFn;
using lumaret::XYCommandFn;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

TEST(LostRead, EveryCommandGivesUpWhatItMadeOfPartOfTheFile) {
    tess_test::TempDir dir;
    std::string rows;
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + " " + std::to_string(r % 7) + "\n";
    const std::string path = dataFile(dir, "long.dat", rows);
    const char* file = path.c_str();

    enum class Shows { Chart, Statistics };
    struct Case {
        const char* name;
        std::function<void(ScriptedUi&)> run;
        Shows shows;
        const char* failed;  // the command's open-failure text
        Texts whole;         // what the whole run says
    };
    const Case cases[] = {
        {"Fun_SimplePlot", [&](ScriptedUi&) { lumaretExport<ColumnCommandFn>("Fun_SimplePlot")(file, 2); },
         Shows::Chart, "打开文件失败!", {}},
        {"Fun_StepPlot", [&](ScriptedUi&) { lumaretExport<ColumnProcedureFn>("Fun_StepPlot")(file, 2); },
         Shows::Chart, "打开文件失败!", {"共计200组"}},  // r % 7 changes every row
        {"Fun_Statistic", [&](ScriptedUi&) { lumaretExport<ColumnCommandFn>("Fun_Statistic")(file, 2); },
         Shows::Statistics, "打开文件失败!", {}},
        {"Fun_XYPlot",
         [&](ScriptedUi&) { lumaretExport<XYCommandFn>("Fun_XYPlot")(file, 1, 2, 0, nullptr, nullptr); },
         Shows::Chart, "打开文件失败!", {}},
        {"Fun_XYStatic",
         [&](ScriptedUi&) { lumaretExport<XYCommandFn>("Fun_XYStatic")(file, 1, 2, 0, nullptr, nullptr); },
         Shows::Statistics, "打开文件失败!", {}},
        {"Fun_StdRange",
         [&](ScriptedUi& ui) {
             ui.OnDialog([](DialogDriver& d) {
                 d.Type(18016, "3");
                 d.Ok();
             });
             lumaretExport<ColumnProcedureFn>("Fun_StdRange")(file, 2);
         },
         Shows::Chart, "Open File Failed!", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScriptedUi ui;
            StandinCharts charts;
            {
                // Open reads 4 lines: the 60th line read is a row of the walk.
                tess_test::FailingLineRead seam(60);
                ASSERT_TRUE(seam.armed());
                c.run(ui);
            }
            EXPECT_EQ(ui.MessageTexts(), Texts{c.failed});
            EXPECT_TRUE(takeStatisticWindows().empty());
            if (c.shows == Shows::Chart) {
                ASSERT_EQ(charts.made.size(), 1u);
                EXPECT_TRUE(charts.made[0]->closed);
            } else {
                EXPECT_TRUE(charts.made.empty());
            }
            EXPECT_TRUE(ui.Errors().empty());
        }
        ScriptedUi ui;
        StandinCharts charts;
        c.run(ui);
        EXPECT_EQ(ui.MessageTexts(), c.whole);
        if (c.shows == Shows::Chart) {
            ASSERT_EQ(charts.made.size(), 1u);
            EXPECT_FALSE(charts.made[0]->closed);
        } else {
            const std::vector<Fields> shown = takeStatisticWindows();
            ASSERT_EQ(shown.size(), 1u);
        }
        EXPECT_TRUE(ui.Errors().empty());
    }
}

}  // namespace
