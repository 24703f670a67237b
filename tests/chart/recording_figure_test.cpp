// The recording chart answers like a chart window: plot tests rely on its
// indexes and on the calls it lists.
#include "chart/recording_figure.h"

#include <gtest/gtest.h>

namespace {

using tess_test::RecordingFigure;

TEST(RecordingFigure, IndexesArePositionsAsAChartGivesThem) {
    RecordingFigure fig;
    fig.Create(nullptr, 1);
    EXPECT_EQ(fig.AddSeries(figure::kLine), 0);
    EXPECT_EQ(fig.AddPointSeries(2, true), 1);
    EXPECT_EQ(fig.AddXY(0, 1, 2), 0);
    EXPECT_EQ(fig.AddNullXY(0, 3, 4), 1);
    EXPECT_EQ(fig.Add(0, 5), 2);                // at the next x position
    EXPECT_EQ(fig.AddXYLabel(1, 0.5, 0.25, "A"), 0);
    EXPECT_EQ(fig.AddMapSeries(true, 0xFFFFFF), 2);
    EXPECT_EQ(fig.AddShape(2), 0);
    EXPECT_EQ(fig.AddShape(2), 1);
    EXPECT_EQ(fig.AddShapePoint(2, 1, 7, 8), 0);
    EXPECT_EQ(fig.AddShapePoint(2, 1, 9, 8), 1);
    // Takes out the null point, so the point from Add moves from index 2 to 1 and keeps the x = 2
    // it was given when added.
    fig.DeletePoint(0, 1);
    EXPECT_EQ(fig.GetPointCount(0), 2);
    EXPECT_EQ(fig.series[0].points[1].x, 2);
    EXPECT_FALSE(fig.series[0].points[0].isNull);
    EXPECT_EQ(fig.series[1].seriesClass, figure::kPoint);
    EXPECT_EQ(fig.series[2].shapes[1].size(), 2u);

    // Indexes the chart does not hold change nothing.
    EXPECT_EQ(fig.AddXY(5, 1, 1), -1);
    // Series 2 exists but holds only shapes 0 and 1, so this checks the shape index rather than
    // the series index.
    EXPECT_EQ(fig.AddShapePoint(2, 4, 1, 1), -1);
    EXPECT_EQ(fig.GetPointCount(-1), -1);
    EXPECT_EQ(fig.series.size(), 3u);
}

TEST(RecordingFigure, ListsEveryCallWithItsArgumentsInOrder) {
    RecordingFigure fig;
    fig.Create(nullptr, 3);
    const int s = fig.AddSeries(figure::kSurveyLine);
    fig.SetSeriesColor(s, 0xFF0000);
    fig.SetSeriesTitle(s, "Lat");
    fig.AddXY(s, 0.1, -2);
    fig.SetTitle("平面图");
    fig.PutText(1e300, 0, nullptr);
    // Colours are logged in decimal, 0xFF0000 as 16711680, and doubles in shortest form, 1e300 as
    // 1e+300. Calls without a result have no arrow.
    const std::vector<std::string> expected = {
        "Create(null, 3)", "AddSeries(37) -> 0",  "SetSeriesColor(0, 16711680)", "SetSeriesTitle(0, \"Lat\")",
        "AddXY(0, 0.1, -2) -> 0", "SetTitle(\"平面图\")", "PutText(1e+300, 0, null)",
    };
    EXPECT_EQ(fig.calls, expected);
    // SetSeriesColor and the other entries must be left out, and the match keeps its full text.
    EXPECT_EQ(fig.callsOf("AddXY"), std::vector<std::string>{"AddXY(0, 0.1, -2) -> 0"});
}

TEST(RecordingFigure, TitlesFollowTheChartsRules) {
    RecordingFigure fig;
    // The inner AddSeries runs first and supplies the index for the title.
    fig.SetSeriesTitle(fig.AddSeries(0), "first");
    EXPECT_EQ(fig.title, "first");  // a series title is the chart's until one is set
    fig.SetTitle("chart");
    fig.SetSeriesTitle(fig.AddSeries(0), "second");
    EXPECT_EQ(fig.title, "chart");
    EXPECT_EQ(fig.series[1].title, "second");
}

TEST(RecordingFigure, CopyFromReplacesWhatTheChartHeld) {
    RecordingFigure source, copy;
    source.AddXY(source.AddSeries(0), 1, 1);
    source.SetTitle("source");
    // Two series go in so that replacing can be told from appending: one series must remain
    // afterwards, not three.
    copy.AddSeries(4);
    copy.AddSeries(4);
    copy.CopyFrom(&source);
    ASSERT_EQ(copy.series.size(), 1u);
    EXPECT_EQ(copy.series[0].points.size(), 1u);
    EXPECT_EQ(copy.title, "source");
    // The log is not copied, so the last entry is the copy's own CopyFrom and not the source's
    // SetTitle.
    EXPECT_EQ(copy.calls.back(), "CopyFrom(ptr)");
}

}  // namespace
