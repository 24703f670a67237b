#pragma once
// The chart inside every chart window: a widget that keeps one ChartModel
// and draws it with QCustomPlot.
//
// The member functions are named after what the chart window asks of its
// chart: series by class, points, value lists, axes, title lines, legend,
// tools, text at a pixel, a picture of the chart, repaint. Index rules are
// those of chart_model.h: a series index is the series' position, a point
// index the point's position, a null point counts like any other.
//
// No member throws. An index the chart does not hold is not an error the
// caller hears of: reads give 0, "" or false, writes and removals do
// nothing, adds return -1.
//
// Changes are gathered and drawn together on the next pass of the event
// loop (or at once by repaintChart, renderImage and every member that needs
// pixel positions), so adding a million points one by one costs no
// redraws.
//
// Drawing: line classes whose x never decreases become QCPGraph with
// adaptive sampling (every pixel column keeps its lowest and highest
// value); other line series (tracks) are drawn by our own plottable from
// the points that change the picture at the plot's pixels (thinTrack in
// plottables.h), so a track of ten million points redraws about as fast as
// a line. Null points reach QCustomPlot as NaN gaps.
// Arrows, colour bands, the annotation, pictures and texts at a pixel are
// QCustomPlot items. Points, bubbles, maps, contours and surfaces are drawn
// by our own plottables; colour grids are a QCPColorMap when their cells are
// evenly spaced and rectangles otherwise. Surfaces use a fixed 45° view
// painted with QPainter, which needs no OpenGL context.
//
// Axes: an automatic axis spans the active series' extent and 3 % of it
// more at each end, so nothing drawn along the extent hides under the
// frame. The labels of an axis share one count of decimals, and the left
// axis' lowest label gives way where it would overlap the bottom axis'
// first one.
//
// Mouse: a left-button drag to the lower right zooms into the dragged
// rectangle, a drag to the upper left gives the axes back their automatic
// ranges, a right-button drag pans. Every press and move is also reported
// to the handlers below in widget pixels, the coordinates pixelToValue
// takes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "chart/widget/chart_model.h"

class QCustomPlot;

namespace chart {

class ChartPlot;
struct RenderState;

// Which value list of a series.
enum class ValueList { X, Y };

// Mouse buttons as reported: 1 left, 2 right, 4 middle. Shift state bits:
// 1 Shift, 2 Alt, 4 Ctrl.
struct MouseReport {
    int button = 0;  // 0 for moves
    int shift = 0;
    int x = 0;
    int y = 0;
};

class ChartWidget : public QWidget {
public:
    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    // ---- the whole chart ----
    const ChartModel& model() const { return m_model; }
    // Replaces everything the chart shows by a copy of `model` (a chart
    // taken over from another window, or read from a file).
    void setModel(const ChartModel& model);
    // The plot for what this interface does not cover; changes made there
    // may be undone by the next redraw of the model.
    QCustomPlot* plot() const;

    // ---- series ----
    int seriesCount() const;
    // Appends a series of that class (colour red, active, no points);
    // returns its index.
    int addSeries(int seriesClass);
    // Changes the class; the points stay.
    void changeSeriesClass(int series, int seriesClass);
    void removeSeries(int series);
    void removeAllSeries();
    int seriesClass(int series) const;
    bool seriesActive(int series) const;
    void setSeriesActive(int series, bool active);
    Colour seriesColour(int series) const;
    void setSeriesColour(int series, Colour colour);
    std::string seriesTitle(int series) const;
    void setSeriesTitle(int series, const std::string& title);
    SeriesStyle seriesStyle(int series) const;
    void setSeriesStyle(int series, const SeriesStyle& style);
    // Every point of the series takes the series' colour: the colours the
    // points were added with go.
    void clearPointColours(int series);

    // ---- points ----
    // Each add returns the new point's index, -1 for a series the chart
    // does not hold. A point added with a colour is drawn in it;
    // kSeriesColour leaves the point the series' colour.
    int64_t addPoint(int series, double x, double y, const std::string& label = {}, Colour colour = kSeriesColour);
    // At the next x position: x is the series' point count.
    int64_t addValue(int series, double y, const std::string& label = {}, Colour colour = kSeriesColour);
    // A point that is not drawn: the line breaks there.
    int64_t addNull(int series, double x, double y, const std::string& label = {});
    // A cell of a surface, contour or colour grid: x, the value y, depth z.
    int64_t addXYZ(int series, double x, double y, double z, const std::string& label = {},
                   Colour colour = kSeriesColour);
    // A bubble at (x, y) whose radius is in left-axis units.
    int64_t addBubble(int series, double x, double y, double radius, const std::string& label = {},
                      Colour colour = kSeriesColour);
    // An arrow from (x0, y0) to (x1, y1); the point holds the start.
    int64_t addArrow(int series, double x0, double y0, double x1, double y1, const std::string& label = {},
                     Colour colour = kSeriesColour);
    void removePoint(int series, int64_t index);
    // count points from start, clipped to the points there are.
    void removePoints(int series, int64_t start, int64_t count);
    void clearPoints(int series);
    // Removes every point for which remove(x, y) holds; returns how many.
    int64_t removePointsIf(int series, const std::function<bool(double x, double y)>& remove);
    int64_t pointCount(int series) const;

    // ---- value lists ----
    double value(int series, ValueList list, int64_t index) const;
    double firstValue(int series, ValueList list) const;
    double lastValue(int series, ValueList list) const;
    int64_t valueCount(int series, ValueList list) const;
    bool dateTime(int series, ValueList list) const;
    void setDateTime(int series, ValueList list, bool on);

    // ---- shapes of map series ----
    // A new shape in the series' current colour; returns its index.
    int addShape(int series);
    // Appends a vertex; returns its index within the shape.
    int64_t addShapePoint(int series, int shape, double x, double y);
    int shapeCount(int series) const;
    void setShapeColour(int series, int shape, Colour colour);

    // ---- axes ----
    Axis axis(AxisId id) const;
    void setAxis(AxisId id, const Axis& axis);
    void setAxisAutomatic(AxisId id, bool automatic);
    // Sets both ends and switches automatic scaling off.
    void setAxisRange(AxisId id, double minimum, double maximum);
    // The range shown now (automatic or set).
    double axisMinimum(AxisId id) const;
    double axisMaximum(AxisId id) const;
    // Value to pixel (a column for horizontal axes, a row for vertical
    // ones, rounded) and back, in widget pixels.
    int valueToPixel(AxisId id, double value) const;
    double pixelToValue(AxisId id, int pixel) const;
    // Where the axis line lies: the column of a vertical axis, the row of a
    // horizontal one.
    int axisPosition(AxisId id) const;

    // ---- title and legend ----
    std::vector<std::string> titleLines() const { return m_model.titleLines; }
    void clearTitle();
    int addTitleLine(const std::string& text);
    std::string titleLine(int index) const;
    void setTitleLine(int index, const std::string& text);
    bool titleVisible() const { return m_model.titleVisible; }
    void setTitleVisible(bool visible);
    bool legendVisible() const { return m_model.legendVisible; }
    void setLegendVisible(bool visible);
    void setView3D(bool on);
    Colour backgroundColour() const { return m_model.background; }

    // ---- tools ----
    int addTool(int kind);
    void removeTool(int tool);
    int toolCount() const;
    Tool tool(int tool) const;
    void setTool(int tool, const Tool& settings);
    // Loads the image file into a picture tool; false when the file cannot
    // be read or Qt cannot read it as a picture (the tool is unchanged).
    bool loadToolPicture(int tool, const std::string& path);

    // ---- drawing ----
    // Text whose top-left corner is at pixel (x, y); it stays on the chart.
    void drawText(int x, int y, const std::string& text);
    void repaintChart();
    // A picture of the chart; 0 takes the widget's size. Works without a
    // window on screen.
    QImage renderImage(int width = 0, int height = 0);
    bool savePng(const std::string& path, int width = 0, int height = 0);

    // ---- mouse ----
    void setMouseDownHandler(std::function<void(const MouseReport&)> handler);
    void setMouseMoveHandler(std::function<void(const MouseReport&)> handler);
    // Off while the window's cut-line tools take the clicks: a drag then
    // neither zooms nor pans.
    void setDragNavigation(bool on) { m_dragNavigation = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Series* seriesAt(int series);
    const Series* seriesAt(int series) const;
    int64_t addToSeries(int series, Point p, const std::string& label, Colour colour, bool isNull);
    // Marks what changed; the redraw follows on the event loop.
    void changed(bool structure = false);
    void dataChanged(int series);  // more than appended
    void sync() const;             // model into the plot, when something changed
    void fitPlot() const;          // the plot fills the widget
    void layoutNow() const;        // sync and lay out, for pixel positions
    void autoScale() const;
    void buildPlottables() const;
    void syncSeries(int index) const;
    void syncItems() const;
    void syncDecorations() const;

    ChartModel m_model;
    ChartPlot* m_plot = nullptr;
    // Rendering state is a cache of the model, rebuilt from const readers
    // too (pixel positions need a laid-out plot).
    mutable std::unique_ptr<RenderState> m_render;
    std::function<void(const MouseReport&)> m_onMouseDown;
    std::function<void(const MouseReport&)> m_onMouseMove;
    bool m_dragNavigation = true;
};

}  // namespace chart
