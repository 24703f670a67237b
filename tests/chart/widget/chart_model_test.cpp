// The chart's data as plain structures: point columns, shapes, colours on a
// range, date-time labels and the contour lines of a grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/widget/chart_model.h"
#include "chart/widget/grid.h"

namespace chart {
namespace {

TEST(ChartSeries, ColumnsAppearWithTheFirstPointThatNeedsThemAndShiftWithRemovals) {
    Series s;
    s.append({0, 0});
    s.append({1, 1});
    EXPECT_TRUE(s.nulls.empty() && s.colours.empty() && s.labels.empty());  // plain points: x and y only
    // Point 2 is the first with a label and a colour, so those columns must be filled in for
    // points 0 and 1 as well. kSeriesColour on the next point means it has no colour of its own.
    s.append({2, 2}, "B", 0x00FF00, false);
    s.append({3, 3}, "", kSeriesColour, true);
    s.append({4, 4}, "E");
    ASSERT_EQ(s.count(), 5);
    // The column starts at point 3, yet it needs an entry for the three points before it and for
    // point 4 after it.
    EXPECT_EQ(s.nulls.size(), 5u);
    EXPECT_EQ(s.label(2), "B");
    EXPECT_EQ(s.pointColour(2), 0x00FF00u);
    EXPECT_EQ(s.pointColour(0), s.colour);  // none of its own
    EXPECT_TRUE(s.isNull(3));

    // Of x = 0, 1, 2, 3, 4 the points 0, 3, 4 remain. The columns must be cut at the same places
    // as the points, or the null flag and "E" would end up on the wrong ones.
    s.erase(1, 2);  // points 1 and 2 go; the null and "E" move down
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.points[1].x, 3);
    EXPECT_TRUE(s.isNull(1));
    EXPECT_EQ(s.label(2), "E");
    // Only one point is left from index 2 on, so the count of 100 is cut to 1 and x = 0 and x = 3
    // remain.
    s.erase(2, 100);  // clipped
    EXPECT_EQ(s.count(), 2);
    s.erase(-1, 1);  // not a point: nothing
    s.erase(5, 1);
    EXPECT_EQ(s.count(), 2);
    // The result is the number of points removed. The point x = 3 moves to index 0 and must bring
    // its null flag along.
    EXPECT_EQ(s.eraseIf([](int64_t, const Point& p) { return p.x == 0; }), 1);
    EXPECT_EQ(s.points[0].x, 3);
    EXPECT_TRUE(s.isNull(0));
}

// Here the columns have to start on an empty series, with no earlier points to fill in. The plain
// second point must still lengthen them, or they would fall out of step with points.
TEST(ChartSeries, TheVeryFirstPointKeepsItsLabelColourAndGap) {
    Series s;
    s.append({0, 0}, "A", 0x00FF00, true);
    s.append({1, 1});
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.label(0), "A");
    EXPECT_EQ(s.pointColour(0), 0x00FF00u);
    EXPECT_TRUE(s.isNull(0));
    EXPECT_FALSE(s.isNull(1));
    EXPECT_EQ(s.labels.size(), 2u);
    EXPECT_EQ(s.colours.size(), 2u);
}

TEST(ChartSeries, ShapesHoldTheirVerticesAsPointsInShapeOrder) {
    Series s;
    s.colour = 0x112233;
    EXPECT_EQ(s.addShape(s.colour), 0);
    EXPECT_EQ(s.addShape(0x445566), 1);
    EXPECT_EQ(s.addShapePoint(1, {10, 10}), 0);
    // Shape 1 already has a vertex at position 0, so adding to shape 0 must push it back and move
    // the start of shape 1. The four calls leave (0,0), (1,0), (10,10), (11,10), with shape 1
    // beginning at 2.
    EXPECT_EQ(s.addShapePoint(0, {0, 0}), 0);  // goes before shape 1's vertices
    EXPECT_EQ(s.addShapePoint(0, {1, 0}), 1);
    EXPECT_EQ(s.addShapePoint(1, {11, 10}), 1);
    EXPECT_EQ(s.addShapePoint(2, {0, 0}), -1);  // no shape 2
    ASSERT_EQ(s.count(), 4);
    EXPECT_EQ(s.shapeBegin(1), 2);
    EXPECT_EQ(s.points[2].x, 10);
    EXPECT_EQ(s.shapeColours[1], 0x445566u);

    // The former shape 1 becomes shape 0: its range shifts from 2..4 to 0..2, end excluded, and
    // its colour must move with it.
    s.erase(0, 2);  // shape 0 loses all its vertices and goes
    ASSERT_EQ(s.shapeCount(), 1);
    EXPECT_EQ(s.shapeBegin(0), 0);
    EXPECT_EQ(s.shapeEnd(0), 2);
    EXPECT_EQ(s.shapeColours[0], 0x445566u);
    // The removal below takes one of the two vertices of shape 0, whose end drops to 1. The new
    // shape is empty but lost nothing, so both shapes remain.
    s.addShape(0);  // a shape with no vertices yet stays through a removal
    s.erase(0, 1);
    EXPECT_EQ(s.shapeCount(), 2);
    EXPECT_EQ(s.shapeEnd(0), 1);
}

// The middle of 0..20 is 10, so 5 lies halfway from blue to yellow and each component is 127.5,
// cut to 127 = 0x7F. At 15 only green changes, from 255 towards 0, which gives 0x007FFF. Values
// outside the range take the end colours, and NaN takes the low one.
TEST(ChartColours, RangeRunsFromLowThroughMiddleToHighWithComponentsTruncated) {
    struct Case {
        double v;
        Colour expected;
    };
    // 0x00BBGGRR: blue, yellow, red; (127, 127, 127) halfway from blue to yellow.
    const Case cases[] = {{0, kBlue},       {10, kYellow}, {20, kRed},       {5, 0x7F7F7F},
                          {15, 0x007FFF},   {-3, kBlue},   {99, kRed},       {std::nan(""), kBlue}};
    for (const Case& c : cases)
        EXPECT_EQ(rangeColour(c.v, 0, 20, kBlue, kYellow, kRed), c.expected) << c.v;
}

TEST(ChartDates, LabelsTakeTheNearestMillisecond) {
    struct Case {
        double days;
        const char* format;
        const char* expected;
    };
    // Day 0 is 1899-12-30. Negative values count straight back: -1.25 is one day and six hours
    // earlier, 18:00 on the 28th. The fourth case adds 1.5 ms to noon and must show .002, where
    // cutting off would give .001.
    const Case cases[] = {
        // 8 hours as the date plot adds them: a hair below 08:00:00 in binary.
        {25569 + 8.0 / 24, "yyyy-MM-dd HH:mm:ss", "1970-01-01 08:00:00"},
        {0, "yyyy-MM-dd HH:mm:ss", "1899-12-30 00:00:00"},
        {-1.25, "yyyy-MM-dd HH:mm:ss", "1899-12-28 18:00:00"},
        {36526 + 0.5 + 0.0015 / 86400, "yyyy-MM-dd HH:mm:ss.zzz", "2000-01-01 12:00:00.002"},
        {45351, "dd/MM/yy", "29/02/24"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatDateTime(c.days, c.format), c.expected) << c.days;
    // Infinity has no date, so the label is empty.
    EXPECT_EQ(formatDateTime(std::numeric_limits<double>::infinity(), "yyyy"), "");
}

// Builds a 5 by 5 field with x and depth both running 0..4. value is a plain function pointer, so
// the lambdas passed in cannot capture anything.
Series gridSeries(double (*value)(double x, double d)) {
    Series s;
    s.seriesClass = figure::kContour;
    // Added as (x, value, depth), the way the plot commands add cells,
    // depth rows in reverse to show the order does not matter.
    for (int d = 4; d >= 0; --d)
        for (int x = 0; x < 5; ++x) s.setThird(s.append({double(x), value(x, d)}), d);
    return s;
}

TEST(ChartContours, SegmentsOfAPlaneMatchContourpy) {
    // The field runs from 0 at (0, 0) to 4 + 2 * 4 = 12 at (4, 4), which fixes the levels checked
    // below.
    const Grid grid = buildGrid(gridSeries([](double x, double d) { return x + 2 * d; }));
    ASSERT_EQ(grid.xs.size(), 5u);
    ASSERT_EQ(grid.depths.size(), 5u);
    const std::vector<double> levels = contourLevels(grid.lowest, grid.highest);
    // Ten levels cut the range into eleven equal steps and leave out both ends, so for 0..12 the
    // first is 12 / 11.
    ASSERT_EQ(levels.size(), 10u);
    EXPECT_DOUBLE_EQ(levels[0], 12.0 / 11);
    // contourpy 1.0.7 (serial), levels 12 i / 11 for i = 1..10 over
    // z = x + 2 d on x, d = 0..4: each polyline cut into its segments.
    const double expected[][5] = {
        {0, 0, 0.54545454545454541, 1, 0.045454545454545414},
        {0, 1, 0.045454545454545414, 1.0909090909090908, 0},
        {1, 0, 1.0909090909090908, 0.18181818181818166, 1},
        {1, 0.18181818181818166, 1, 1, 0.59090909090909083},
        {1, 1, 0.59090909090909083, 2, 0.090909090909090828},
        {1, 2, 0.090909090909090828, 2.1818181818181817, 0},
        {2, 0, 1.6363636363636365, 1, 1.1363636363636365},
        {2, 1, 1.1363636363636365, 1.2727272727272729, 1},
        {2, 1.2727272727272729, 1, 2, 0.63636363636363646},
        {2, 2, 0.63636363636363646, 3, 0.13636363636363646},
        {2, 3, 0.13636363636363646, 3.2727272727272729, 0},
        {3, 0, 2.1818181818181817, 0.36363636363636331, 2},
        {3, 0.36363636363636331, 2, 1, 1.6818181818181817},
        {3, 1, 1.6818181818181817, 2, 1.1818181818181817},
        {3, 2, 1.1818181818181817, 2.3636363636363633, 1},
        {3, 2.3636363636363633, 1, 3, 0.68181818181818166},
        {3, 3, 0.68181818181818166, 4, 0.18181818181818166},
        {4, 0, 2.7272727272727271, 1, 2.2272727272727271},
        {4, 1, 2.2272727272727271, 1.4545454545454541, 2},
        {4, 1.4545454545454541, 2, 2, 1.7272727272727271},
        {4, 2, 1.7272727272727271, 3, 1.2272727272727271},
        {4, 3, 1.2272727272727271, 3.4545454545454541, 1},
        {4, 3.4545454545454541, 1, 4, 0.72727272727272707},
        {5, 0, 3.2727272727272729, 0.54545454545454586, 3},
        {5, 0.54545454545454586, 3, 1, 2.7727272727272729},
        {5, 1, 2.7727272727272729, 2, 2.2727272727272729},
        {5, 2, 2.2727272727272729, 2.5454545454545459, 2},
        {5, 2.5454545454545459, 2, 3, 1.7727272727272729},
        {5, 3, 1.7727272727272729, 4, 1.2727272727272729},
        {6, 0, 3.8181818181818183, 1, 3.3181818181818183},
        {6, 1, 3.3181818181818183, 1.6363636363636367, 3},
        {6, 1.6363636363636367, 3, 2, 2.8181818181818183},
        {6, 2, 2.8181818181818183, 3, 2.3181818181818183},
        {6, 3, 2.3181818181818183, 3.6363636363636367, 2},
        {6, 3.6363636363636367, 2, 4, 1.8181818181818183},
        {7, 0.72727272727272663, 4, 1, 3.8636363636363633},
        {7, 1, 3.8636363636363633, 2, 3.3636363636363633},
        {7, 2, 3.3636363636363633, 2.7272727272727266, 3},
        {7, 2.7272727272727266, 3, 3, 2.8636363636363633},
        {7, 3, 2.8636363636363633, 4, 2.3636363636363633},
        {8, 1.8181818181818183, 4, 2, 3.9090909090909092},
        {8, 2, 3.9090909090909092, 3, 3.4090909090909092},
        {8, 3, 3.4090909090909092, 3.8181818181818183, 3},
        {8, 3.8181818181818183, 3, 4, 2.9090909090909092},
        {9, 2.9090909090909083, 4, 3, 3.9545454545454541},
        {9, 3, 3.9545454545454541, 4, 3.4545454545454541},
    };
    const std::vector<ContourSegment> got = contourSegments(grid, levels);
    // With equal counts and each expected row found below, a surplus or doubled segment would show
    // up here.
    ASSERT_EQ(got.size(), std::size(expected));
    // Crossings are interpolated, and another order of arithmetic can change the last digits,
    // hence a tolerance instead of equality.
    auto near = [](Point p, double x, double y) { return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9; };
    // A row holds the level's index from 0, then x and depth of one end and of the other. In the
    // first row 0 + 2 * 0.5454... = 1.0909..., which is level 0.
    for (const auto& e : expected) {
        const bool found = std::any_of(got.begin(), got.end(), [&](const ContourSegment& s) {
            // The direction of a segment does not matter, so its ends may match in either order.
            return s.level == int(e[0]) && ((near(s.a, e[1], e[2]) && near(s.b, e[3], e[4])) ||
                                            (near(s.b, e[1], e[2]) && near(s.a, e[3], e[4])));
        });
        EXPECT_TRUE(found) << "level " << e[0] << " (" << e[1] << ", " << e[2] << ")-(" << e[3] << ", " << e[4] << ")";
    }
}

TEST(ChartContours, ConstantFieldHasNoLevelsAndHolesAreSkipped) {
    // Lowest and highest are both 7, so there is no range to divide. Asking for the level 7 itself
    // must give no lines either, although each corner lies exactly on it.
    const Grid flat = buildGrid(gridSeries([](double, double) { return 7.0; }));
    EXPECT_TRUE(contourLevels(flat.lowest, flat.highest).empty());
    EXPECT_TRUE(contourSegments(flat, {7.0}).empty());

    // A missing cell value and a null point leave their cells without lines.
    Series s = gridSeries([](double x, double) { return x; });
    // gridSeries adds depth 4 first and starts each row at x = 0, which makes this point index 0.
    s.erase(0, 1);                        // (0, depth 4) goes
    s.append({0, 0}, "", kSeriesColour, true);  // a null is no cell
    const Grid holed = buildGrid(s);
    EXPECT_TRUE(std::isnan(holed.at(0, 4)));
    // The value equals x, so level 0.5 is crossed only between x = 0 and x = 1, once in each of
    // the four depth steps. The step from depth 3 to 4 has the hole as a corner.
    const std::vector<ContourSegment> lines = contourSegments(holed, {0.5});
    EXPECT_EQ(lines.size(), 3u);  // 4 cells cross 0.5, the one touching the hole is skipped
}

TEST(ChartGrids, EvenSpacing) {
    EXPECT_TRUE(evenlySpaced({}));
    // These steps are not exactly equal in binary, so the check has to allow for rounding.
    EXPECT_TRUE(evenlySpaced({0.1, 0.2, 0.3, 0.4}));
    // Two values have a single step, which is even whatever its size.
    EXPECT_TRUE(evenlySpaced({5, 7}));
    EXPECT_FALSE(evenlySpaced({0, 1, 3}));
}

}  // namespace
}  // namespace chart
