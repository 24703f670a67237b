// The chart widget drawn offscreen: what the chart window's commands rely on
// (indexes, nulls, pixel positions, the legend's check boxes, titles) and
// what each series class puts on the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <random>

#include "chart/widget/chart_widget.h"
#include "chart/widget/plottables.h"
#include "libs/platform/app.h"
#include "named_pipe.h"
#include "test_files.h"

namespace chart {
namespace {

// Picture size of the tests, except for the sampling one, which sets its own.
// ACopiedModelDrawsTheSameChart gives its second widget the same size, because two pictures of
// different sizes never compare equal.
constexpr int kWidth = 800, kHeight = 600;

// Each test gets a fresh chart. It fills the chart through its commands, calls render() to keep a
// picture, and then looks for colours in that picture at pixels which at() works out. at() asks
// the chart as it stands now, while the picture stays as last rendered, so after changing data,
// style or axes a test must render again before it looks at pixels.
class ChartWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the chart is made: Qt cannot construct a widget without an application
        // object.
        plat::EnsureApplication();
        chart = std::make_unique<ChartWidget>();
        chart->resize(kWidth, kHeight);
    }
    // The picture, and the pixel where a chart position lands on it.
    QImage render() { return image = chart->renderImage(); }
    // The column comes from the bottom axis and the row from the left one, each on the ranges in
    // force at the call.
    QPoint at(double x, double y) const {
        return QPoint(chart->valueToPixel(AxisId::Bottom, x), chart->valueToPixel(AxisId::Left, y));
    }
    // Whether any pixel within `radius` of p has the colour (antialiased
    // edges blend with the background).
    bool colourNear(QPoint p, Colour c, int radius = 1, int tolerance = 40) const {
        const QColor want = toQColor(c);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const QPoint q = p + QPoint(dx, dy);
                // A pixel off the picture is passed over, so a position wholly outside gives
                // false. A check that a colour is absent therefore means something only where the
                // position is on the picture.
                if (!image.rect().contains(q)) continue;
                const QColor got = image.pixelColor(q);
                // Each channel is compared by itself. For 0x00C000, green is 192, so with a
                // tolerance of 40 a pixel matches with green from 152 to 232 and with red and blue
                // no higher than 40.
                if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
                    std::abs(got.blue() - want.blue()) <= tolerance)
                    return true;
            }
        return false;
    }
    // Pixels in the rectangle whose colour is near c.
    int countColour(QRect r, Colour c, int tolerance = 60) const {
        const QColor want = toQColor(c);
        int n = 0;
        // Clipped first, so that a rectangle reaching past the edge can be counted without reading
        // pixels that do not exist.
        r = r.intersected(image.rect());
        // QRect's bottom() and right() are the last row and column inside it, hence <= in both
        // loops.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor got = image.pixelColor(x, y);
                if (std::abs(got.red() - want.red()) <= tolerance && std::abs(got.green() - want.green()) <= tolerance &&
                    std::abs(got.blue() - want.blue()) <= tolerance)
                    ++n;
            }
        return n;
    }
    // The top left corner comes first. Rows grow downwards, so the left axis's maximum gives the
    // top row and its minimum the bottom one.
    QRect plotArea() const { return QRect(at(chart->axisMinimum(AxisId::Bottom), chart->axisMaximum(AxisId::Left)),
                                          at(chart->axisMaximum(AxisId::Bottom), chart->axisMinimum(AxisId::Left))); }
    // Adds a line series with points that have no colour or label of their own, so they take the
    // series colour. The index returned holds until a series before it is removed.
    int line(const std::vector<Point>& points, Colour colour) {
        const int s = chart->addSeries(figure::kLine);
        chart->setSeriesColour(s, colour);
        for (const Point& p : points) chart->addPoint(s, p.x, p.y);
        return s;
    }

    std::unique_ptr<ChartWidget> chart;
    // Null until the first render(). Until then its rectangle is empty, colourNear finds nothing
    // and countColour gives 0.
    QImage image;
};

TEST_F(ChartWidgetTest, SeriesAndPointIndexesArePositions) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(chart->addSeries(figure::kLine), i);
        chart->setSeriesTitle(i, "S" + std::to_string(i));
    }
    chart->removeSeries(1);
    ASSERT_EQ(chart->seriesCount(), 2);
    EXPECT_EQ(chart->seriesTitle(1), "S2");  // series 2 is now series 1

    EXPECT_EQ(chart->addPoint(1, 10, 1), 0);
    EXPECT_EQ(chart->addNull(1, 11, 2), 1);  // a null point counts
    EXPECT_EQ(chart->addValue(1, 3), 2);     // at the next x position: the count
    EXPECT_EQ(chart->pointCount(1), 3);
    EXPECT_EQ(chart->value(1, ValueList::X, 1), 11);  // and stands in the value lists
    EXPECT_EQ(chart->value(1, ValueList::Y, 1), 2);
    // Two points stood in the list, so the added value got x = 2, although the point before it has
    // x = 11.
    EXPECT_EQ(chart->value(1, ValueList::X, 2), 2);
    EXPECT_EQ(chart->firstValue(1, ValueList::X), 10);
    EXPECT_EQ(chart->lastValue(1, ValueList::Y), 3);
    // Leaves (11, 2), still a null point, and (2, 3): the later points move down by one.
    chart->removePoint(1, 0);
    EXPECT_EQ(chart->value(1, ValueList::X, 0), 11);
    chart->addPoint(1, 20, 0);
    // Three points are left by now. Five are asked for from index 1, but two stand there, so both
    // go and (11, 2) remains.
    chart->removePoints(1, 1, 5);  // clipped to the points there are
    EXPECT_EQ(chart->pointCount(1), 1);
    chart->addPoint(1, 30, 0);
    chart->addPoint(1, 40, 9);
    // Of x = 11, 30 and 40, just 30 passes both conditions: 11 is not above 20, and 40 has y = 9.
    // The call gives the number of points removed.
    EXPECT_EQ(chart->removePointsIf(1, [](double x, double y) { return x > 20 && y < 5; }), 1);
    EXPECT_EQ(chart->lastValue(1, ValueList::X), 40);
}

TEST_F(ChartWidgetTest, IndexesTheChartDoesNotHoldChangeNothingAndReadAsZero) {
    const int s = chart->addSeries(figure::kLine);
    chart->addPoint(s, 1, 1);
    // A copy, taken before the bad calls, so that the checks after the loop have the earlier state
    // to compare with.
    const ChartModel before = chart->model();
    // The chart has one series with one point, so 0 is the sole valid index for both. The three
    // values try below the range, just past its end and far beyond it.
    for (int bad : {-1, 1, 1000}) {
        EXPECT_EQ(chart->addPoint(bad, 0, 0), -1);
        EXPECT_EQ(chart->addShape(bad), -1);
        chart->removeSeries(bad);
        chart->changeSeriesClass(bad, 4);
        chart->setSeriesColour(bad, kBlue);
        chart->removePoint(s, bad);
        chart->removePoints(s, bad, 3);
        chart->removeTool(bad);
        chart->setTitleLine(bad, "x");
        chart->setShapeColour(s, bad, 0);
        EXPECT_EQ(chart->addShapePoint(s, bad, 0, 0), -1);
        EXPECT_EQ(chart->value(s, ValueList::X, bad), 0);
        EXPECT_EQ(chart->value(bad, ValueList::Y, 0), 0);
        EXPECT_EQ(chart->pointCount(bad), 0);
        EXPECT_EQ(chart->seriesTitle(bad), "");
        EXPECT_FALSE(chart->seriesActive(bad));
        EXPECT_EQ(chart->titleLine(bad), "");
        // An index without a tool reads as a default-constructed Tool, so callers can look at the
        // result without checking the index first.
        EXPECT_EQ(chart->tool(bad).kind, Tool().kind);
        EXPECT_FALSE(chart->loadToolPicture(bad, "/dev/null"));
    }
    EXPECT_EQ(chart->model().series.size(), before.series.size());
    EXPECT_EQ(chart->pointCount(s), 1);
    EXPECT_EQ(chart->seriesColour(s), before.series[0].colour);
    // Adds a series, so it has to come after the check of the series count. Its lists are empty,
    // and the last value reads as 0.
    EXPECT_EQ(chart->lastValue(chart->addSeries(0), ValueList::X), 0);  // a series without points
}

TEST_F(ChartWidgetTest, NullPointBreaksTheLineOnBothSides) {
    const int s = line({{0, 0}, {10, 0}}, kRed);
    chart->addNull(s, 20, 0);
    chart->addPoint(s, 30, 0);
    chart->addPoint(s, 40, 0);
    // A fixed range puts the line at y = 0 halfway up, well away from the bottom axis, and gives
    // the tracks below room at 0.5 and -0.5.
    chart->setAxisRange(AxisId::Left, -1, 1);
    render();
    const int y = at(0, 0).y();
    // x = 5 and x = 35 are the middles of the two segments that must be drawn, 0 to 10 and 30 to
    // 40.
    EXPECT_TRUE(colourNear(QPoint(at(5, 0).x(), y), kRed));
    EXPECT_TRUE(colourNear(QPoint(at(35, 0).x(), y), kRed));
    // From 10 to 30 nothing is drawn: no segment to or from the null point.
    EXPECT_EQ(countColour(QRect(QPoint(at(11, 0).x(), y - 3), QPoint(at(29, 0).x(), y + 3)), kRed), 0);

    // The same in a track (x going back and forth).
    chart->clearPoints(s);
    // x falls from 40 to 0, so the points are not in order of x and must be joined in the order
    // they were added.
    for (Point p : {Point{40, 0.5}, Point{0, 0.5}}) chart->addPoint(s, p.x, p.y);
    chart->addNull(s, 40, -0.5);
    chart->addPoint(s, 0, -0.5);
    render();
    EXPECT_TRUE(colourNear(at(20, 0.5), kRed));
    // A segment from (0, 0.5) to the null at (40, -0.5) would slant through this rectangle, while
    // the real segment at 0.5 runs above it.
    EXPECT_EQ(countColour(QRect(at(5, 0.4), at(35, -0.4)), kRed), 0);
    // The point after the null has no other neighbour, so nothing may run along y = -0.5.
    EXPECT_FALSE(colourNear(at(20, -0.5), kRed));

    // Two points on each side of the null: the pieces stay apart, no line
    // from the last before it to the first after it.
    chart->clearPoints(s);
    for (Point p : {Point{40, 0.5}, Point{0, 0.5}}) chart->addPoint(s, p.x, p.y);
    chart->addNull(s, 20, 0);
    for (Point p : {Point{40, -0.5}, Point{0, -0.5}}) chart->addPoint(s, p.x, p.y);
    render();
    EXPECT_TRUE(colourNear(at(20, 0.5), kRed));
    EXPECT_TRUE(colourNear(at(20, -0.5), kRed));
    // A line across the gap, from (0, 0.5) to (40, -0.5), would cross this rectangle. The two
    // drawn pieces lie just above and below it.
    EXPECT_EQ(countColour(QRect(at(5, 0.4), at(35, -0.4)), kRed), 0);
}

TEST_F(ChartWidgetTest, ValueToPixelAndBackAgreeWithinAPixel) {
    line({{-3.5, 100}, {1e4, -250}}, kRed);
    for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
        const double lo = chart->axisMinimum(id), hi = chart->axisMaximum(id);
        // How much value one pixel covers, the most that rounding to a whole pixel may cost. The
        // absolute value is needed because left-axis values fall as rows grow.
        const double perPixel = std::fabs(chart->pixelToValue(id, 1) - chart->pixelToValue(id, 0));
        // Takes in both ends of the axis, 0.0 and 1.0, as well as fractions that rarely land on a
        // whole pixel.
        for (double f : {0.0, 0.1234, 0.5, 0.999, 1.0}) {
            const double v = lo + f * (hi - lo);
            EXPECT_NEAR(chart->pixelToValue(id, chart->valueToPixel(id, v)), v, perPixel) << f;
        }
    }
    // Automatic: the data's extent and 3 % of its span beyond each end.
    EXPECT_DOUBLE_EQ(chart->axisMinimum(AxisId::Bottom), -3.5 - 0.03 * 10003.5);
    // The values run from -250 to 100, a span of 350, so the axis ends 10.5 above the data, at
    // 110.5.
    EXPECT_DOUBLE_EQ(chart->axisMaximum(AxisId::Left), 100 + 0.03 * 350);
    chart->setAxisRange(AxisId::Bottom, 0, 50);
    // A range that is set is taken exactly, without the 3 % margin of an automatic one.
    EXPECT_EQ(chart->axisMaximum(AxisId::Bottom), 50);
    EXPECT_LT(chart->valueToPixel(AxisId::Bottom, 0), chart->valueToPixel(AxisId::Bottom, 50));
    EXPECT_GT(chart->valueToPixel(AxisId::Left, -250), chart->valueToPixel(AxisId::Left, 100));  // rows grow downwards
    // For a vertical axis the position is a pixel column: the one where the bottom axis's minimum
    // lands, here 0.
    EXPECT_EQ(chart->axisPosition(AxisId::Left), chart->valueToPixel(AxisId::Bottom, 0));
}

TEST_F(ChartWidgetTest, PointsTakeTheirOwnColoursAndLabelsWhereGiven) {
    const int s = chart->addSeries(figure::kPoint);
    chart->setSeriesColour(s, kRed);
    // The style is read, changed and written back whole, so the fields not named here keep their
    // values.
    SeriesStyle style = chart->seriesStyle(s);
    style.showLabels = true;
    style.colourEach = true;
    style.markerStyle = Marker::Rectangle;
    chart->setSeriesStyle(s, style);
    chart->addPoint(s, 0, 0);
    chart->addPoint(s, 1, 1, "", 0x00C000);
    chart->addPoint(s, 2, 0, "WWW");
    chart->addPoint(s, 3, 1);
    // One unit of room on each side keeps the markers and the label clear of the frame.
    chart->setAxisRange(AxisId::Bottom, -1, 4);
    chart->setAxisRange(AxisId::Left, -1, 2);
    render();
    // Radius 0 looks at the centre pixel alone, which a filled rectangle marker covers. Points 0
    // and 3 have no colour of their own and fall back to the series red, even with colourEach on.
    EXPECT_TRUE(colourNear(at(0, 0), kRed, 0));
    EXPECT_TRUE(colourNear(at(1, 1), 0x00C000, 0));
    EXPECT_TRUE(colourNear(at(3, 1), kRed, 0));
    // The label sits above its point.
    const QPoint p = at(2, 0);
    // The rectangle is 40 wide, centred on the point, and ends 9 rows above it, so the marker does
    // not reach into the count.
    EXPECT_GT(countColour(QRect(p.x() - 20, p.y() - 30, 40, 22), kBlack, 80), 5);
    // Labels are switched on for the whole series, but a point without a text shows none, not even
    // a number.
    EXPECT_EQ(countColour(QRect(at(3, 1).x() - 20, at(3, 1).y() - 30, 40, 22), kBlack, 80), 0);
}

TEST_F(ChartWidgetTest, ClearedLegendCheckBoxMakesTheSeriesInactiveAndTakesItOffThePicture) {
    line({{0, 0}, {10, 10}}, kRed);
    const int blue = line({{0, 10}, {10, 0}}, kBlue);
    render();
    // The lines cross at (5, 5). (2, 8) lies on the blue one alone and (2, 2) on the red one, so
    // each can be looked for by itself.
    ASSERT_TRUE(colourNear(at(2, 8), kBlue));
    // Found by series index and not by place in the legend. The cast gives null for legend items
    // of another kind, which are skipped.
    CheckLegendItem* item = nullptr;
    for (int i = 0; i < chart->plot()->legend->itemCount(); ++i)
        if (auto* entry = dynamic_cast<CheckLegendItem*>(chart->plot()->legend->item(i)); entry && entry->seriesIndex() == blue)
            item = entry;
    ASSERT_NE(item, nullptr);
    const QPointF box = item->checkBoxRect().center();
    // A click is a press followed by a release at the same spot. The release reports no button
    // held, because Qt's list of buttons tells the state after the event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, box, chart->plot()->mapToGlobal(box), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // Sent straight to the plot, so its own mouse handling runs before the call returns and
        // the flag can be read on the next line.
        QApplication::sendEvent(chart->plot(), &e);
    }
    EXPECT_FALSE(chart->seriesActive(blue));  // the flag the commands read
    EXPECT_TRUE(chart->seriesActive(0));
    render();
    EXPECT_FALSE(colourNear(at(2, 8), kBlue));
    EXPECT_TRUE(colourNear(at(2, 2), kRed));
}

TEST_F(ChartWidgetTest, TitleLinesAndAxisTitlesTakeTheirRoom) {
    line({{0, 0}, {10, 10}}, kRed);
    // The top axis lies at the plot area's upper edge, so this row tells how much room the title
    // takes. No render() stands between the changes and these reads: axisPosition has to answer
    // for the new layout by itself.
    auto plotTop = [&] { return chart->axisPosition(AxisId::Top); };
    // Starts from no lines at all, so that a title the chart may begin with does not count.
    chart->clearTitle();
    chart->addTitleLine("One");
    const int oneLine = plotTop();
    EXPECT_EQ(chart->addTitleLine("Two"), 1);
    EXPECT_EQ(chart->titleLine(1), "Two");
    const int twoLines = plotTop();
    EXPECT_GT(twoLines, oneLine + 10);
    chart->setTitleVisible(false);
    // Hidden, the title gives up its room altogether: the plot starts higher than it did with one
    // line.
    EXPECT_LT(plotTop(), oneLine);

    const int left = chart->axisPosition(AxisId::Left), bottom = chart->axisPosition(AxisId::Bottom);
    Axis a = chart->axis(AxisId::Left);
    a.title = "Depth (m)";
    chart->setAxis(AxisId::Left, a);
    a = chart->axis(AxisId::Bottom);
    a.title = "Time";
    chart->setAxis(AxisId::Bottom, a);
    // The left title pushes the plot's left edge to the right, and the bottom title pushes its
    // lower edge up, where row numbers are smaller.
    EXPECT_GT(chart->axisPosition(AxisId::Left), left + 10);
    EXPECT_LT(chart->axisPosition(AxisId::Bottom), bottom - 10);
}

TEST_F(ChartWidgetTest, DateTimeSeriesLabelTheAxisInTheGivenFormat) {
    const int s = line({{25569 + 8.0 / 24, 0}, {25570, 1}}, kRed);
    chart->setDateTime(s, ValueList::X, true);
    EXPECT_TRUE(chart->dateTime(s, ValueList::X));
    Axis a = chart->axis(AxisId::Bottom);
    a.labelFormat = "yyyy-MM-dd HH:mm:ss";
    chart->setAxis(AxisId::Bottom, a);
    render();
    QVector<double> ticks, subTicks;
    QVector<QString> labels;
    // Asks the axis's ticker directly for the labels of the present range, so the text is tested
    // without reading it off the picture.
    chart->plot()->xAxis->ticker()->generate(chart->plot()->xAxis->range(), QLocale::c(), 'g', 6, ticks, &subTicks, &labels);
    // Without this, an empty list would pass the loop below unnoticed.
    ASSERT_FALSE(labels.isEmpty());
    // Anchored at both ends, so a label with anything before or after the date and time fails too.
    const QRegularExpression dateTime("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
    for (const QString& label : labels) EXPECT_TRUE(dateTime.match(label).hasMatch()) << label.toStdString();
}

TEST_F(ChartWidgetTest, ContoursColourTheirLevelsAndAFlatFieldDrawsNone) {
    const int s = chart->addSeries(figure::kContour);
    for (int d = 0; d < 5; ++d)
        for (int x = 0; x < 5; ++x) chart->addXYZ(s, x, x + 2 * d, d);
    render();
    // The values run up to 4 + 2 * 4 = 12, but the axis ends at 4.12, which follows from the
    // depths 0 to 4.
    EXPECT_DOUBLE_EQ(chart->axisMaximum(AxisId::Left), 4 + 0.03 * 4);  // drawn over x and depth
    // The lowest levels are bluish, the highest reddish.
    EXPECT_GT(countColour(plotArea(), kBlue, 90), 20);
    // A tolerance of 90 lets in the levels near each end of the colour scale, not just the two
    // pure colours.
    EXPECT_GT(countColour(plotArea(), kRed, 90), 20);

    chart->clearPoints(s);
    for (int d = 0; d < 5; ++d)
        for (int x = 0; x < 5; ++x) chart->addXYZ(s, x, 3.0, d);
    render();
    // No count can be negative, so a sum of 0 means that both are 0. The two pixels trimmed from
    // each side keep the frame out of the count.
    EXPECT_EQ(countColour(plotArea().adjusted(2, 2, -2, -2), kBlue, 90) + countColour(plotArea().adjusted(2, 2, -2, -2), kRed, 90), 0);
}

TEST_F(ChartWidgetTest, ColourGridCellsRunFromBlueThroughYellowToRed) {
    struct Case {
        const char* name;
        std::vector<double> xs;
    };
    // Evenly spaced cells (a colour map) and uneven ones (rectangles).
    const Case cases[] = {{"even", {0, 1, 2}}, {"uneven", {0, 1, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's grid, which would otherwise lie in the same picture.
        chart->removeAllSeries();
        const int s = chart->addSeries(figure::kColourGrid);
        double v = 0;
        for (double d : {0.0, 1.0, 2.0})
            for (double x : c.xs) chart->addXYZ(s, x, v++, d);  // values 0..8
        // A unit beyond the outer points leaves the outer cells room to show around their
        // positions.
        chart->setAxisRange(AxisId::Bottom, -1, c.xs.back() + 1);
        chart->setAxisRange(AxisId::Left, -1, 3);
        render();
        // A cell has one flat colour, so its pixel must match almost exactly: radius 0 and a
        // tolerance of 3.
        EXPECT_TRUE(colourNear(at(c.xs[0], 0), kBlue, 0, 3));
        // Each depth adds three values: 0 to 2, 3 to 5, 6 to 8. The middle x at depth 1 therefore
        // holds 4, halfway up the scale, which is yellow.
        EXPECT_TRUE(colourNear(at(c.xs[1], 1), kYellow, 0, 3));  // value 4 of 0..8
        EXPECT_TRUE(colourNear(at(c.xs[2], 2), kRed, 0, 3));
    }
}

TEST_F(ChartWidgetTest, SurfaceDrawsItsCellsInThreeDimensions) {
    const int s = chart->addSeries(figure::kSurface);
    chart->setView3D(true);
    // Three plateaus along x: lowest, middle and highest.
    for (int d = 0; d < 6; ++d)
        for (int x = 0; x < 6; ++x) chart->addXYZ(s, x, x / 2, d);
    render();
    // at() knows an x and a y but no depth, so a cell's place in the 3D view cannot be worked out
    // with it. The colours are counted over the whole picture instead.
    const QRect whole = image.rect();
    EXPECT_GT(countColour(whole, kBlue, 40), 50);
    // x / 2 is a whole-number division: x = 0 and 1 give 0, 2 and 3 give 1, 4 and 5 give 2. The
    // middle plateau is thus halfway up the scale, in yellow.
    EXPECT_GT(countColour(whole, kYellow, 40), 50);
    EXPECT_GT(countColour(whole, kRed, 40), 50);
}

TEST_F(ChartWidgetTest, AdaptiveSamplingKeepsASingleSpikeAmongTenMillionPoints) {
    constexpr int64_t n = 10'000'000;
    // A fixed seed, so a failure comes back at the same spike when the test is run again.
    std::mt19937_64 random(20);
    // Never the first or the last point, which a thinning might keep for being an end.
    const int64_t spike = std::uniform_int_distribution<int64_t>(1, n - 2)(random);
    const int s = chart->addSeries(figure::kLine);
    chart->setSeriesColour(s, kBlue);
    for (int64_t i = 0; i < n; ++i) chart->addPoint(s, double(i), i == spike ? 1.0 : 0.0);
    // At most 800 columns for ten million points: at least 12,500 of them share each column, and
    // the one that differs must survive.
    chart->resize(800, 400);
    // Hidden, so that no legend can lie over the spike, whichever column it falls in.
    chart->setLegendVisible(false);
    render();
    const int column = chart->valueToPixel(AxisId::Bottom, double(spike));
    const int top = chart->valueToPixel(AxisId::Left, 1.0);
    // Looks around the pixel just below the tip, so rounding at the very top does not decide the
    // result.
    EXPECT_TRUE(colourNear(QPoint(column, top + 1), kBlue, 1)) << "spike at " << spike;
}

// Pixels of colour c in one picture (within a rectangle) with none of that
// colour within a pixel in the other: what tells two drawings of a line
// apart beyond the rounding of where a segment crosses a pixel.
int64_t strayPixels(const QImage& a, const QImage& b, QRgb c, const QRect& within) {
    // Works one way: it finds what a has and b lacks. The caller has to ask both ways to learn
    // that two pictures agree.
    int64_t stray = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x) {
            // Compares exact colours, so softened edge pixels do not count. Both pictures must be
            // in a format where the same colour gives the same QRgb.
            if (a.pixel(x, y) != c) continue;
            bool near = false;
            // The search stops in both loops as soon as a match is found.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = b.rect().contains(x + dx, y + dy) && b.pixel(x + dx, y + dy) == c;
            if (!near) ++stray;
        }
    return stray;
}

TEST_F(ChartWidgetTest, TracksDrawnFromTheirThinnedPointsLookAsIfDrawnWhole) {
    std::mt19937_64 random(11);
    std::normal_distribution<double> step(0, 1);
    std::vector<Point> walk;  // a random walk: dense, crossing itself
    double x = 0, y = 0;
    // The braces fix the order, x before y, so the seed gives the same sequence of steps to each
    // coordinate.
    for (int i = 0; i < 300000; ++i) walk.push_back({x += step(random), y += step(random)});
    std::vector<Point> loops;  // a smooth track round and round, with two gaps
    for (int i = 0; i < 200000; ++i) {
        // t runs from 0 to 20, a little over three turns, while the width grows with 10 + t, so
        // later rounds do not retrace earlier ones.
        const double t = i * 1e-4;
        loops.push_back({std::cos(t) * (10 + t), std::sin(1.5 * t) * (8 + t)});
    }
    struct Case {
        const char* name;
        const std::vector<Point>* points;
        std::vector<int64_t> nulls;
        double zoom;  // the share of the whole extent shown, about point `about` of the track
        size_t about;
        int width;    // pen
    };
    // The last case is centred on point 50000, which is itself null, so the gap lies in the middle
    // of the enlarged view.
    const Case cases[] = {
        {"walk", &walk, {}, 1, 0, 1},
        {"walk zoomed in", &walk, {}, 0.1, 150000, 1},
        {"walk with a wide pen", &walk, {}, 1, 0, 3},
        {"loops with gaps", &loops, {50000, 120001}, 1, 0, 1},
        {"loops zoomed in", &loops, {50000}, 0.05, 50000, 1},
    };
    chart->setLegendVisible(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chart->removeAllSeries();
        const int s = chart->addSeries(figure::kLine);
        chart->setSeriesColour(s, kBlue);
        SeriesStyle style = chart->seriesStyle(s);
        style.lineWidth = c.width;
        chart->setSeriesStyle(s, style);
        for (size_t i = 0; i < c.points->size(); ++i) {
            const Point p = (*c.points)[i];
            if (std::find(c.nulls.begin(), c.nulls.end(), static_cast<int64_t>(i)) != c.nulls.end())
                chart->addNull(s, p.x, p.y);
            else
                chart->addPoint(s, p.x, p.y);
        }
        for (AxisId id : {AxisId::Bottom, AxisId::Left}) {
            // The case before left a fixed range. Going back to automatic gives this track's own
            // extent, from which the zoomed range is then worked out.
            chart->setAxisAutomatic(id, true);
            const double lo = chart->axisMinimum(id), hi = chart->axisMaximum(id);
            const Point p = (*c.points)[c.about];
            // A zoom of 1 keeps the middle of the extent, and so the automatic range itself. Any
            // other zoom puts the chosen point in the middle: 0.1 shows a tenth of the extent
            // around it.
            const double mid = c.zoom == 1 ? (lo + hi) / 2 : (id == AxisId::Bottom ? p.x : p.y);
            chart->setAxisRange(id, mid - (hi - lo) / 2 * c.zoom, mid + (hi - lo) / 2 * c.zoom);
        }
        // Both pictures are brought to one format, so their pixels can be compared as plain QRgb
        // values.
        const QImage thinned = render().convertToFormat(QImage::Format_RGB32);

        // The same axes without the track, and every segment drawn on them.
        chart->setSeriesActive(s, false);
        // The ranges were set by hand above, so hiding the track leaves the axes where they were
        // and both drawings share one scale.
        QImage whole = render().convertToFormat(QImage::Format_RGB32);
        QCustomPlot* plot = chart->plot();
        QPainter painter(&whole);
        // Segments of a zoomed track run far outside the view. The clip keeps them off the labels
        // and margins.
        painter.setClipRect(plot->axisRect()->rect());
        painter.setPen(QPen(toQColor(kBlue), c.width));
        QPolygonF piece;
        // Draws the piece gathered so far and starts the next. A single point between two nulls
        // has no segment and draws nothing.
        auto flush = [&] {
            if (piece.size() > 1) painter.drawPolyline(piece);
            piece.clear();
        };
        const Series& series = chart->model().series[static_cast<size_t>(s)];
        for (int64_t i = 0; i < series.count(); ++i) {
            if (series.isNull(i)) {
                flush();
                continue;
            }
            const Point p = series.points[static_cast<size_t>(i)];
            // Unrounded positions from the plot's axes: at() gives whole pixels, which would bend
            // the reference line.
            piece.push_back(QPointF(plot->xAxis->coordToPixel(p.x), plot->yAxis->coordToPixel(p.y)));
        }
        // The last piece has no null after it to set it off, so it is drawn here.
        flush();
        // The picture is read from here on, so the painter has to be done with it first.
        painter.end();

        const QRgb blue = toQColor(kBlue).rgb();
        int64_t drawn = 0;
        for (int yy = 0; yy < whole.height(); ++yy)
            for (int xx = 0; xx < whole.width(); ++xx) drawn += whole.pixel(xx, yy) == blue;
        // Guards against two empty pictures, which would agree with each other perfectly.
        EXPECT_GT(drawn, 500);
        // The plot area less its edges, where the axes are drawn over the track.
        const QRect inside = plot->axisRect()->rect().adjusted(2, 2, -2, -2);
        // First what the thinned drawing adds, then what it loses. Either alone would let the
        // other kind of error through.
        EXPECT_EQ(strayPixels(thinned, whole, blue, inside), 0);
        EXPECT_EQ(strayPixels(whole, thinned, blue, inside), 0);
    }
}

TEST_F(ChartWidgetTest, BubblesArrowsAndMapShapes) {
    const int bubbles = chart->addSeries(figure::kBubble);
    chart->setSeriesColour(bubbles, kRed);
    chart->addBubble(bubbles, 2, 2, 1.0);  // radius in left-axis units
    const int arrows = chart->addSeries(figure::kArrow);
    chart->setSeriesColour(arrows, 0x00C000);
    chart->addArrow(arrows, 5, 0, 9, 4);
    const int map = chart->addSeries(figure::kMap);
    chart->setSeriesColour(map, kBlue);
    // Shapes are numbered within their series, so adding a vertex takes both indexes.
    const int shape = chart->addShape(map);
    for (Point p : {Point{6, 6}, Point{9, 6}, Point{9, 9}, Point{6, 9}}) chart->addShapePoint(map, shape, p.x, p.y);
    SeriesStyle style = chart->seriesStyle(map);
    style.outlineVisible = false;
    chart->setSeriesStyle(map, style);
    chart->setAxisRange(AxisId::Bottom, 0, 10);
    chart->setAxisRange(AxisId::Left, 0, 10);
    render();
    // The radius is 1 around (2, 2), so the top is at y = 3: 2.9 lies inside the bubble and 3.2
    // outside.
    EXPECT_TRUE(colourNear(at(2, 2.9), kRed, 0));
    EXPECT_FALSE(colourNear(at(2, 3.2), kRed, 0));
    // The middle of the shaft from (5, 0) to (9, 4).
    EXPECT_TRUE(colourNear(at(7, 2), 0x00C000, 1));
    EXPECT_TRUE(colourNear(at(7.5, 7.5), kBlue, 0));
    // Just 0.05 inside the square's left side, where an outline in another colour would show.
    EXPECT_TRUE(colourNear(at(6.05, 7.5), kBlue, 0));  // no outline
    EXPECT_EQ(chart->pointCount(map), 4);  // the vertices are its points
}

TEST_F(ChartWidgetTest, APointAddedWithAColourIsDrawnInItWhateverItsSeriesColouring) {
    // Both settings of colourEach must give the same picture: a point's own colour wins either
    // way.
    for (bool each : {false, true}) {
        SCOPED_TRACE(each ? "each point coloured" : "one colour a series");
        chart->removeAllSeries();
        const int points = chart->addSeries(figure::kPoint);
        const int bubbles = chart->addSeries(figure::kBubble);
        const int arrows = chart->addSeries(figure::kArrow);
        for (int s : {points, bubbles, arrows}) {
            chart->setSeriesColour(s, kBlue);
            SeriesStyle style = chart->seriesStyle(s);
            style.colourEach = each;
            chart->setSeriesStyle(s, style);
        }
        chart->addPoint(points, 1, 1);  // none of its own
        chart->addPoint(points, 2, 1, "", kRed);
        chart->addBubble(bubbles, 4, 4, 0.5, "", 0x00C000);
        chart->addArrow(arrows, 6, 1, 9, 4, "", kRed);
        chart->setAxisRange(AxisId::Bottom, 0, 10);
        chart->setAxisRange(AxisId::Left, 0, 10);
        render();
        EXPECT_TRUE(colourNear(at(1, 1), kBlue, 0));
        EXPECT_TRUE(colourNear(at(2, 1), kRed, 0));
        // Not even a rim of the series colour may be left around a point with its own.
        EXPECT_FALSE(colourNear(at(2, 1), kBlue, 1));
        EXPECT_TRUE(colourNear(at(4, 4), 0x00C000, 0));
        // Halfway along the arrow from (6, 1) to (9, 4).
        EXPECT_TRUE(colourNear(at(7.5, 2.5), kRed, 1));
        EXPECT_FALSE(colourNear(at(7.5, 2.5), kBlue, 1));

        // The colour command's one colour goes to every point.
        for (int s : {points, bubbles, arrows}) chart->clearPointColours(s);
        render();
        // With their own colours cleared, the points go back to the series blue, also when
        // colourEach is on.
        EXPECT_TRUE(colourNear(at(2, 1), kBlue, 0));
        EXPECT_TRUE(colourNear(at(4, 4), kBlue, 0));
        EXPECT_TRUE(colourNear(at(7.5, 2.5), kBlue, 1));
        // Clearing the colours leaves the points themselves in place, and pointColour falls back
        // to the series colour.
        EXPECT_EQ(chart->pointCount(points), 2);
        EXPECT_EQ(chart->model().series[static_cast<size_t>(points)].pointColour(1), kBlue);
    }
}

// tickDecimals gives the fewest decimals that write the step in full: 0.0025 needs 4, 2.5 needs 1,
// and a whole step such as 20 needs none. For a step it cannot serve it gives -1.
TEST(TickDecimals, EnoughToTellNeighboursApart) {
    struct Case {
        double step;
        int decimals;
    };
    const Case cases[] = {
        {0.0025, 4}, {0.005, 3}, {0.25, 2}, {0.5, 1}, {2.5, 1}, {1, 0}, {2, 0}, {20, 0}, {1e6, 0},
        {0.1 * 3, 1},  // a step that carries binary rounding
        {1e-9, 9},
        // Too fine, or no step at all: QCustomPlot's own labels.
        {1e-12, -1}, {0, -1}, {-1, -1}, {std::numeric_limits<double>::infinity(), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(tickDecimals(c.step), c.decimals) << c.step;
}

TEST_F(ChartWidgetTest, TickLabelsOfAnAxisShareTheirDecimals) {
    struct Case {
        double lo, hi;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        // The 3-decimal axis of a survey: 0.0025 apart, every label with 4.
        {120.0, 120.012, {"120.0000", "120.0025", "120.0050", "120.0075", "120.0100"}},
        {-1, 1, {"-1.0", "-0.5", "0.0", "0.5", "1.0"}},
        {0, 100, {"0", "20", "40", "60", "80", "100"}},
    };
    line({{0, 0}, {1, 1}}, kRed);
    for (const Case& c : cases) {
        // The steps in the three cases are 0.0025, 0.5 and 20, giving 4, 1 and 0 decimals. In the
        // first, the next tick would be 120.0125, past the end at 120.012, so the labels stop at
        // 120.0100.
        chart->setAxisRange(AxisId::Bottom, c.lo, c.hi);
        // The axis makes its tick labels when the plot is drawn, so they are read after a render.
        render();
        std::vector<std::string> labels;
        for (const QString& l : chart->plot()->xAxis->tickVectorLabels()) labels.push_back(l.toStdString());
        EXPECT_EQ(labels, c.labels) << c.lo << " to " << c.hi;
    }
}

TEST_F(ChartWidgetTest, ABoundingBoxOnTheDataRangeStaysInsideTheFrame) {
    // 文件边界框 of a file whose data span 112..118 and 18..24.
    line({{112, 18}, {118, 18}, {118, 24}, {112, 24}, {112, 18}}, kBlue);
    chart->setLegendVisible(false);
    render();
    const int left = chart->axisPosition(AxisId::Left), bottom = chart->axisPosition(AxisId::Bottom);
    // The middle of each side, away from the corners, where another side would also be found.
    for (Point edge : {Point{112, 21}, Point{118, 21}, Point{115, 18}, Point{115, 24}}) {
        EXPECT_TRUE(colourNear(at(edge.x, edge.y), kBlue, 1)) << edge.x << "," << edge.y;
    }
    // More than two pixels from the axis, so the side shows as a line of its own and is not
    // covered by the frame.
    EXPECT_GT(at(112, 21).x(), left + 2);
    EXPECT_LT(at(115, 18).y(), bottom - 2);
}

TEST_F(ChartWidgetTest, TheLowestLeftLabelMakesWayForTheFirstBottomOneInTheCorner) {
    line({{112, 18}, {118, 24}}, kBlue);
    auto leftLabels = [&] {
        std::vector<std::string> out;
        for (const QString& l : chart->plot()->yAxis->tickVectorLabels()) out.push_back(l.toStdString());
        return out;
    };
    // Both axes have a tick in the corner: "18" would overlap "112".
    chart->setAxisRange(AxisId::Bottom, 112, 118);
    chart->setAxisRange(AxisId::Left, 18, 24);
    render();
    // The label is blanked, not taken out: the list still has seven entries, one for each tick
    // from 18 to 24.
    EXPECT_EQ(leftLabels(), (std::vector<std::string>{"", "19", "20", "21", "22", "23", "24"}));
    EXPECT_EQ(chart->plot()->xAxis->tickVectorLabels().front(), QStringLiteral("112"));
    // With room between them both are shown.
    chart->setAxisRange(AxisId::Left, 17.5, 24);
    render();
    // The tick at 18 now stands 0.5 above the corner on a span of 6.5, a thirteenth of the height,
    // which is room enough for both labels.
    EXPECT_EQ(leftLabels().front(), "18");
}

TEST_F(ChartWidgetTest, HollowBubblesShowOnlyTheirOutline) {
    const int filled = chart->addSeries(figure::kBubble);
    const int hollow = chart->addSeries(figure::kBubble);
    // The filled bubble keeps the style it was created with, so the two differ in nothing but the
    // hollow marker and its outline width.
    SeriesStyle style = chart->seriesStyle(hollow);
    style.markerHollow = true;
    style.markerOutlineWidth = 2;
    chart->setSeriesStyle(hollow, style);
    for (int s : {filled, hollow}) chart->setSeriesColour(s, 0x00FF00);
    chart->addBubble(filled, 3, 5, 1.0);
    chart->addBubble(hollow, 7, 5, 1.0);
    chart->setAxisRange(AxisId::Bottom, 0, 10);
    chart->setAxisRange(AxisId::Left, 0, 10);
    render();
    EXPECT_TRUE(colourNear(at(3, 5), 0x00FF00, 0));
    EXPECT_TRUE(colourNear(at(3, 5.95), 0x00FF00, 0));
    // Tolerance 0 asks for the pure white of the background: even a faint fill would fail.
    EXPECT_TRUE(colourNear(at(7, 5), kWhite, 0, 0)) << "a hollow bubble is filled";
    // The ring's top and bottom, one radius above and below the centre.
    EXPECT_TRUE(colourNear(at(7, 6), 0x00FF00, 1));
    EXPECT_TRUE(colourNear(at(7, 4), 0x00FF00, 1));
}

TEST_F(ChartWidgetTest, ToolsAndTextsAtAPixel) {
    line({{0, 0}, {10, 10}}, kRed);
    const int band = chart->addTool(ToolKind::ColourBand);
    Tool t = chart->tool(band);
    t.active = true;
    t.colour = 0x00FF00;
    t.axis = AxisId::Bottom;
    t.start = 6;
    t.end = 8;
    chart->setTool(band, t);

    tess_test::TempDir dir("chart_picture");
    QImage square(4, 4, QImage::Format_RGB32);
    // Magenta is used by nothing else on this chart, so finding it means the picture was drawn.
    square.fill(QColor(255, 0, 255));
    const std::string png = dir.path() + "/square.png";
    ASSERT_TRUE(square.save(QString::fromStdString(png), "PNG"));
    const int frame = line({{1, 6}, {4, 9}}, kRed);
    SeriesStyle style = chart->seriesStyle(frame);
    // The series is there to give the picture its extent, 1 to 4 by 6 to 9. Its own red line would
    // run across the picture.
    style.lineVisible = false;
    chart->setSeriesStyle(frame, style);
    const int picture = chart->addTool(ToolKind::Picture);
    EXPECT_FALSE(chart->loadToolPicture(picture, dir.write("not.png", "plain text")));
    {
        // A named pipe, which nothing writes to: refused at once.
        tess_test::NamedPipe pipe(dir.path() + "/pipe.png");
        ASSERT_TRUE(pipe.made());
        // Starts as true, so that false can come from the load alone and not from a call that
        // never ran.
        bool loaded = true;
        EXPECT_TRUE(pipe.runGuarded([&] { loaded = chart->loadToolPicture(picture, pipe.path()); }));
        EXPECT_FALSE(loaded);
    }
    ASSERT_TRUE(chart->loadToolPicture(picture, png));
    // Read anew, because t still holds the band: writing that back would turn the picture tool
    // into a second band.
    t = chart->tool(picture);
    t.active = true;
    t.series = frame;
    chart->setTool(picture, t);
    chart->drawText(30, 40, "Note");
    render();
    // Light green: 70 % transparent over white would be paler; none set here.
    // Off the grid lines, which lie over the band.
    EXPECT_TRUE(colourNear(at(7, 3), 0x00FF00, 0));
    // The band covers x from 6 to 8, so 5 is outside it.
    EXPECT_FALSE(colourNear(at(5, 3), 0x00FF00, 0));
    EXPECT_TRUE(colourNear(at(2.5, 7.5), 0xFF00FF, 0));  // the picture over the frame's extent
    EXPECT_FALSE(colourNear(at(4.5, 7.5), 0xFF00FF, 0));
    EXPECT_GT(countColour(QRect(30, 40, 40, 20), kBlack, 80), 5);

    chart->removeSeries(0);  // the picture follows its series down
    // The frame was series 1 and becomes series 0. The tool keeps an index, which has to move with
    // its series or it would point past the end.
    EXPECT_EQ(chart->tool(picture).series, frame - 1);
    chart->removeTool(band);
    EXPECT_EQ(chart->toolCount(), 1);
    // The band was tool 0, so the picture moves down into its place, and the index in `picture` no
    // longer fits.
    EXPECT_EQ(chart->tool(0).kind, ToolKind::Picture);
}

TEST_F(ChartWidgetTest, ACopiedModelDrawsTheSameChart) {
    line({{0, 0}, {5, 3}, {10, -2}}, kRed);
    const int p = chart->addSeries(figure::kPoint);
    chart->addPoint(p, 3, 1, "A", kBlue);
    chart->clearTitle();
    chart->addTitleLine("Copied");
    const QImage original = render();
    ChartWidget other;
    other.resize(kWidth, kHeight);
    // Gives the second chart something that must disappear: if setModel added to it, the count
    // would be 3.
    other.addSeries(figure::kLine);  // replaced, not added to
    other.setModel(chart->model());
    EXPECT_EQ(other.seriesCount(), 2);
    // Compares every pixel, so the model has to carry whatever affects the drawing, here with
    // data, labels, colours and title lines.
    EXPECT_EQ(other.renderImage(), original);
}

TEST_F(ChartWidgetTest, MouseReportsPixelsZoomsAndPans) {
    line({{0, 0}, {100, 100}}, kRed);
    std::vector<MouseReport> downs, moves;
    chart->setMouseDownHandler([&](const MouseReport& m) { downs.push_back(m); });
    chart->setMouseMoveHandler([&](const MouseReport& m) { moves.push_back(m); });
    // Sends the plot an event as if from the mouse. During a press or move the button counts as
    // held; on release it no longer does.
    auto mouse = [&](QEvent::Type type, QPoint p, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(p), chart->plot()->mapToGlobal(QPointF(p)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(chart->plot(), &e);
    };
    // Worked out before the drag, since at() answers differently once the zoom has changed the
    // ranges.
    const QPoint from = at(20, 80), to = at(40, 60);
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].button, 1);
    EXPECT_EQ(QPoint(downs[0].x, downs[0].y), from);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(QPoint(moves[0].x, moves[0].y), to);
    // The zoomed range must be held: were the axis still automatic, the data's extent would
    // replace it.
    EXPECT_FALSE(chart->axis(AxisId::Bottom).automatic);
    // A drag from (20, 80) to (40, 60) makes that rectangle the new view. Half a unit is allowed
    // for positions rounded to whole pixels.
    EXPECT_NEAR(chart->axisMinimum(AxisId::Bottom), 20, 0.5);
    EXPECT_NEAR(chart->axisMaximum(AxisId::Bottom), 40, 0.5);
    EXPECT_NEAR(chart->axisMinimum(AxisId::Left), 60, 0.5);

    // Right-button drag: the chart follows the pointer by 10 units.
    const QPoint p0 = at(30, 70), p1 = at(35, 70);
    mouse(QEvent::MouseButtonPress, p0, Qt::RightButton);
    mouse(QEvent::MouseMove, p1, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, p1, Qt::RightButton);
    EXPECT_EQ(downs.back().button, 2);
    // The pointer moved from 30 to 35, so the range slides back by 5 and its minimum goes from 20
    // to 15.
    EXPECT_NEAR(chart->axisMinimum(AxisId::Bottom), 15, 0.5);

    // Dragging up and to the left gives the automatic ranges back.
    mouse(QEvent::MouseButtonPress, at(35, 65), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at(25, 75), Qt::LeftButton);
    EXPECT_TRUE(chart->axis(AxisId::Bottom).automatic);
    // Back to the data's extent of 0 to 100 with its 3 % margin, so neither the zoom nor the pan
    // has left a trace.
    EXPECT_DOUBLE_EQ(chart->axisMaximum(AxisId::Bottom), 103);
}

}  // namespace
}  // namespace chart
