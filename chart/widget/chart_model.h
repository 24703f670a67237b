#pragma once
// Everything one chart shows, as plain data: series with their points,
// axes, title, legend, tools and texts drawn at a pixel. No Qt in here, so a
// chart can be copied whole (one chart window taking another's look) and
// written to and read from a file member by member.
//
// Index rules every caller relies on:
// - A series index is the series' position in `series`; removing a series
//   shifts the later ones down by one.
// - A point index is the point's position in its series. Removing a point
//   shifts the later ones down. A point that is not drawn (a null point) is a
//   point like any other: it counts, it has its x and y, it stands in the
//   value lists; it only breaks the line.
// - In a map series (class 36) the points are the vertices of its shapes,
//   shape after shape; a shape index is the shape's position in the series.
// - A tool index is the tool's position in `tools`.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/ifigure.h"

// Series classes besides those of the chart interface, made only by the
// chart window's own commands.
namespace figure {
constexpr int kFastLine = 6;
constexpr int kBubble = 9;
constexpr int kArrow = 10;
}  // namespace figure

namespace chart {

// 0x00BBGGRR, as colours cross between modules (255 red, 0xFF0000 blue).
using Colour = uint32_t;

// A point's colour when it has none of its own: it follows the series colour.
constexpr Colour kSeriesColour = 0xFF000000u;

constexpr Colour kRed = 0x0000FF, kYellow = 0x00FFFF, kBlue = 0xFF0000, kWhite = 0xFFFFFF, kBlack = 0;

// Classes drawn as a line through their points.
bool isLineClass(int seriesClass);
// Classes whose points are (x, value, depth) cells of a grid: the value is
// y, the depth is the third coordinate; the 2-D classes among them are drawn
// over x (bottom axis) and depth (left axis).
bool isGridClass(int seriesClass);

// Point marker shapes of point series, by the chart control's style numbers.
namespace Marker {
constexpr int Rectangle = 0, Circle = 1, Triangle = 2, DownTriangle = 3, Cross = 4, DiagCross = 5,
              Star = 6, Diamond = 7, SmallDot = 8, Nothing = 9, LeftTriangle = 10, RightTriangle = 11;
}

struct Point {
    double x = 0;
    double y = 0;
};

// How a series looks; everything a caller may set besides class, colour,
// title and points.
struct SeriesStyle {
    // Per-point colouring, as the chart's callers switch it. A point added
    // with a colour of its own is drawn in it either way; switching it off
    // with a new colour for the series (the colour command) takes the
    // points' colours away (ChartWidget::clearPointColours).
    bool colourEach = false;
    int lineWidth = 1;         // pixels
    int lineStyle = 0;         // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    bool lineVisible = true;   // false: the series spans the axes but draws no line
    bool inLegend = true;
    int markerStyle = Marker::Rectangle;
    int markerSize = 4;        // half the marker's width in pixels
    bool showLabels = false;   // point labels drawn beside their points
    bool xDateTime = false;    // the x value list holds days since 1899-12-30
    bool yDateTime = false;
    bool outlineVisible = true;  // map polygons: outline drawn
    Colour outlineColour = kBlue;
    // Colour range of surfaces, contours and colour grids: lowest value,
    // middle and highest value.
    Colour rangeLow = kBlue;
    Colour rangeMid = kYellow;
    Colour rangeHigh = kRed;
    // Markers and bubbles drawn as outlines only, the outline this many
    // pixels wide (negative values of the cross marks are told from positive
    // ones so).
    bool markerHollow = false;
    int markerOutlineWidth = 1;
};

// One series. The per-point columns besides `points` stay empty until a
// point needs them, so a plain point costs its 16 bytes; once used they hold
// one entry per point.
struct Series {
    int seriesClass = figure::kLine;
    Colour colour = kRed;
    std::string title;
    bool active = true;  // its legend check box
    SeriesStyle style;

    std::vector<Point> points;
    std::vector<uint8_t> nulls;         // 1: not drawn
    std::vector<Colour> colours;        // kSeriesColour: none of its own
    std::vector<std::string> labels;
    std::vector<double> third;          // grid classes: depth; bubbles: radius
    std::vector<Point> ends;            // arrows: the end point (the point is the start)
    // Map series: index of each shape's first vertex (ascending) and its colour.
    std::vector<int64_t> shapeStarts;
    std::vector<Colour> shapeColours;

    int64_t count() const { return static_cast<int64_t>(points.size()); }
    bool has(int64_t i) const { return i >= 0 && i < count(); }
    bool isNull(int64_t i) const { return !nulls.empty() && nulls[static_cast<size_t>(i)] != 0; }
    Colour pointColour(int64_t i) const;  // its own, or the series colour
    const std::string& label(int64_t i) const;
    double thirdValue(int64_t i) const { return third.empty() ? 0.0 : third[static_cast<size_t>(i)]; }
    Point end(int64_t i) const { return ends.empty() ? points[static_cast<size_t>(i)] : ends[static_cast<size_t>(i)]; }

    // Appends a point with what it carries besides x and y; returns its index.
    int64_t append(Point p, const std::string& label = {}, Colour colour = kSeriesColour, bool isNull = false);
    void setThird(int64_t i, double value);
    void setEnd(int64_t i, Point p);

    // Removes count points from start (clipped to the points there are);
    // shapes left without vertices go too.
    void erase(int64_t start, int64_t count);
    // Removes every point for which remove(index, point) holds, in one
    // pass; returns how many went.
    int64_t eraseIf(const std::function<bool(int64_t, const Point&)>& remove);
    void clear();

    int64_t shapeCount() const { return static_cast<int64_t>(shapeStarts.size()); }
    // First vertex and one past the last of shape s.
    int64_t shapeBegin(int64_t s) const { return shapeStarts[static_cast<size_t>(s)]; }
    int64_t shapeEnd(int64_t s) const;
    int64_t addShape(Colour colour);
    // Appends a vertex to shape s; returns its index within the shape, -1
    // when there is no shape s.
    int64_t addShapePoint(int64_t s, Point p);
};

enum class AxisId { Left = 0, Right = 1, Top = 2, Bottom = 3, Depth = 4 };
constexpr int kAxisCount = 5;

struct Axis {
    bool automatic = true;  // range from the active series' extent
    double minimum = 0;     // the range when not automatic
    double maximum = 1;
    bool visible = true;
    std::string title;
    int labelStyle = 0;       // the control's label-style number, kept as set
    std::string labelFormat;  // date-time label format ("yyyy-MM-dd HH:mm:ss")
    int labelFontPixels = 16;
};

// Tool kinds, by the chart control's numbers.
namespace ToolKind {
constexpr int ColourBand = 5;
constexpr int Picture = 9;
constexpr int Annotation = 10;
}  // namespace ToolKind

struct Tool {
    int kind = ToolKind::Annotation;
    bool active = false;
    // Colour band: the stretch from start to end along axis, across the plot.
    Colour colour = kBlue;
    int transparency = 0;  // percent
    AxisId axis = AxisId::Bottom;
    double start = 0;
    double end = 0;
    // Annotation: text in a corner (0 top left, 1 bottom left, 2 top right,
    // 3 bottom right), lines separated by "\n" or "\r\n".
    std::string text;
    int corner = 0;
    Colour textColour = kBlack;
    // Picture: the image file's bytes (any format Qt reads), stretched over
    // the extent of series `series` (-1: none).
    std::string image;
    int series = -1;
};

// An axis with a set range.
inline Axis fixedAxis(double minimum, double maximum, bool visible) {
    Axis a;
    a.automatic = false;
    a.minimum = minimum;
    a.maximum = maximum;
    a.visible = visible;
    return a;
}

// A text drawn at a pixel of the chart, where `x`, `y` is the text's
// top-left corner.
struct CanvasText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct ChartModel {
    // The defaults are the chart window's initial look.
    std::vector<std::string> titleLines{"TeeChart"};
    bool titleVisible = true;
    Colour titleColour = 0x8000FF;
    int titleFontPixels = 19;
    bool legendVisible = true;
    int legendFontPixels = 16;
    Colour background = kWhite;
    bool view3D = false;  // set by surfaces: the chart draws its 3-D view
    Axis axes[kAxisCount] = {Axis{}, fixedAxis(0, 1, false), fixedAxis(0, 1, false), Axis{}, fixedAxis(-0.5, 0.5, true)};
    std::vector<Series> series;
    std::vector<Tool> tools;
    std::vector<CanvasText> texts;

    Axis& axis(AxisId id) { return axes[static_cast<int>(id)]; }
    const Axis& axis(AxisId id) const { return axes[static_cast<int>(id)]; }
    bool hasSeries(int i) const { return i >= 0 && i < static_cast<int>(series.size()); }
    bool hasTool(int i) const { return i >= 0 && i < static_cast<int>(tools.size()); }
};

// The colour of value v on a low-middle-high range over [lo, hi]: low to
// middle over the lower half, middle to high over the upper half, each
// component truncated. v outside the range takes the nearer end.
Colour rangeColour(double v, double lo, double hi, Colour low, Colour mid, Colour high);

// Text of a date-time value (days since 1899-12-30, UTC) in a format of
// yyyy, MM, dd, HH, mm, ss, zzz fields. The value is taken to the nearest
// millisecond first, so a time that arithmetic left a hair below a whole
// second does not read one second early.
std::string formatDateTime(double days, const std::string& format);

}  // namespace chart
