// A line that runs out of memory in the middle (Penwold's seam): each tool
// says the file cannot be opened, once, and leaves nothing it made of the
// reading: the summary that spans the lines, the result file and the charts
// of the pair, group or map that met it. What the pairs and groups before
// it made stays. The next run is whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "plugins/tools/compare.h"
#include "plugins/tools/repeat.h"
#include "plugins/tools/survey_map.h"
#include "plugins/tools/xyz_charts.h"
#include "read_failure.h"
#include "tools_fixture.h"

namespace {

using namespace tools_test;
using tess_test::StandinCharts;
using Texts = std::vector<std::string>;

// Columns Dist Lon Lat G, one row a metre from Dist 0 to 399.
std::string longLine() {
    std::string text = "% Dist Lon Lat G\n";
    for (int d = 0; d < 400; ++d)
        text += tess::formatC("%d %.6f %.6f %d\n", d, 120 + d / 1000.0, 30 + d / 2000.0, d % 5);
    return text;
}

TEST(LostRead, EachToolGivesUpWhatItMadeOfTheLine) {
    struct Case {
        const char* name;
        std::function<bool(const Folder&, tess::Feedback&)> run;
        Texts gone;         // outputs the lost read takes
        Texts kept;         // outputs of what came before it
        size_t charts;      // charts made in the run that lost a read
        size_t closed;      // of which closed
    };
    const Case cases[] = {
        {"comparison of two pairs",
         [](const Folder& f, tess::Feedback& feedback) {
             gristane::CompareParams p;
             p.pathA = f.at("targets.txt");
             p.pathB = f.at("refs.txt");
             p.batch = true;
             p.storeResults = true;
             p.withPositions = p.trackChart = p.curveChart = true;
             for (gristane::SideColumns* side : {&p.a, &p.b}) {
                 side->base = 1;
                 side->value = 4;
                 side->longitude = 2;
                 side->latitude = 3;
             }
             return gristane::runComparison(p, feedback);
         },
         {"targets_VS_refs.dat", "long_VS_ref_Done.txt"},
         {"line1_VS_ref_Done.txt"},
         2,  // the first pair's track and curves; the second pair's come after its lines
         0},
        {"repeat lines in two groups",
         [](const Folder& f, tess::Feedback& feedback) {
             gristane::RepeatParams p;
             p.listPath = f.at("lines.txt");
             p.grouping = "2 2";
             p.base = 1;
             p.value = 4;
             p.longitude = 2;
             p.latitude = 3;
             p.interval = 1;
             p.storeResults = true;
             p.withPositions = p.trackChart = p.curveChart = true;
             return gristane::runRepeat(p, feedback);
         },
         {"lines_Repeat.dat", "lines_RepeatDone_2.txt"},
         {"lines_RepeatDone_1.txt"},
         6,  // Org and Adj and the track of each group
         3},
        {"survey map",
         [](const Folder& f, tess::Feedback& feedback) {
             return gristane::drawSurveyMap({f.at("lines.txt"), 2, 3, false, "Map"}, feedback);
         },
         {"lines_Mark.dat"},
         {},
         1,
         1},
        {"scatter of three columns",
         [](const Folder& f, tess::Feedback& feedback) {
             return gristane::drawThreeColumns({f.at("long.txt"), 2, 3, 4}, gristane::XYZChart::Scatter, feedback);
         },
         {},
         {},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Survey s;
        s.write("long.txt", longLine());
        s.write("targets.txt", "line1.txt\nlong.txt\n");
        s.write("refs.txt", "ref.txt\nref.txt\n");
        s.write("lines.txt", "line1.txt\nref.txt\nlong.txt\nlong.txt\n");
        {
            StandinCharts charts;
            tess::RecordingFeedback feedback;
            {
                // The lists and the short lines read well under 100 lines:
                // the 150th is a row of long.txt.
                tess_test::FailingLineRead seam(150);
                ASSERT_TRUE(seam.armed());
                EXPECT_FALSE(c.run(s, feedback));
            }
            EXPECT_EQ(feedback.failures, Texts{"打开文件失败!"});
            for (const std::string& name : c.gone) EXPECT_FALSE(s.has(name)) << name;
            for (const std::string& name : c.kept) EXPECT_TRUE(s.has(name)) << name;
            EXPECT_EQ(charts.made.size(), c.charts);
            size_t closed = 0;
            for (const auto& chart : charts.made) closed += chart->closed;
            EXPECT_EQ(closed, c.closed);
        }
        StandinCharts charts;
        tess::RecordingFeedback feedback;
        EXPECT_TRUE(c.run(s, feedback));
        EXPECT_EQ(feedback.failures, Texts{});
        for (const std::string& name : c.gone) EXPECT_TRUE(s.has(name)) << name;
        for (const auto& chart : charts.made) EXPECT_FALSE(chart->closed);
    }
}

}  // namespace
