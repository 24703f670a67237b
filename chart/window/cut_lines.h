#pragma once
// The geometry of the chart window's cut-line tools as plain functions: the
// figure a click draws, the rubber band that follows the cursor, what an
// undo takes back, the annotation texts and the cut-line file. No window and
// no chart here, so every figure can be checked by itself.
//
// Distances are read as on a sphere in degrees whatever the coordinate kind
// says, shown as 60 × degrees nautical miles; no earth radius enters.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/widget/chart_model.h"

namespace chart {

namespace CutKind {
constexpr int None = 0, Polygon = 1, Segment = 2, Rectangle = 3, FixedRectangle = 4, Circle = 5, FixedCircle = 6,
              DeleteRectangle = 7, EraseRectangle = 8, FixedLength = 9, Directed = 10, FixedDirected = 11;
}

// What the parameter pages of the fixed-size tools set.
struct CutParams {
    int coordMode = 0;       // 1 degrees, 2 radians, 3 (and 0) plane
    double width = 0;        // fixed and erase rectangles
    double height = 0;
    double length = 0;       // fixed-length segments
    double direction = 0;    // radians counter-clockwise from +x
    int divisions = 0;       // corners of the polygon that stands for a circle
    double rotation = 0;     // degrees counter-clockwise
    double radius = 0;       // fixed circle
};

// A point a tool adds; `end` marks the point not drawn that closes a figure,
// so the next figure is not joined to it.
struct CutPoint {
    double x = 0;
    double y = 0;
    bool end = false;
    bool operator==(const CutPoint&) const = default;
};

// East-west stretch of the fixed-size tools at latitude phi: cos(phi) in
// degrees (kind 1) or radians (kind 2), 1 for plane coordinates. `guarded`
// adds 1e-100 to the cosine so that it is never 0.
double scaleFactor(int coordMode, double phi, bool guarded);

// 60 × the length of the edge, with the cosine at its first point.
double edgeMiles(Point from, Point to);
// 60 × the length of the open polyline through the points.
double polylineMiles(const std::vector<Point>& points);
std::string milesText(double current, double sum);     // "Cur:... nmile\r\nSum:... nmile"
std::string positionText(double x, double y);          // "(x y)"

// The kinds whose first click is only recorded: each later click draws one
// figure at itself.
bool drawsFromSecondClick(int kind);

// What the last of `clicks` adds to the cut series (empty when it draws
// nothing; kinds 7 and 8 draw into no line).
std::vector<CutPoint> clickFigure(int kind, const CutParams& p, const std::vector<Point>& clicks);
// The erase rectangle of kind 8 at a click, as the vertices of one shape.
std::vector<Point> eraseRectangle(const CutParams& p, Point at);
// The end of a fixed-length, directed or fixed-length directed segment:
// kinds 9 and 10 from `from` toward `to`, kind 11 from `to`.
Point segmentEnd(int kind, const CutParams& p, Point from, Point to);
// The rectangle with opposite corners a and b, edges included: a point
// goes when it is no farther from the centre than half the sides.
struct RectangleTest {
    RectangleTest(Point a, Point b)
        : cx((a.x + b.x) / 2), cy((a.y + b.y) / 2), hx(std::fabs(a.x - b.x) / 2), hy(std::fabs(a.y - b.y) / 2) {}
    bool holds(double x, double y) const { return std::fabs(x - cx) <= hx && std::fabs(y - cy) <= hy; }
    double cx, cy, hx, hy;
};

// The rubber band with the cursor at `cursor` (empty when nothing shows),
// and the annotation text that goes with it.
std::vector<CutPoint> rubberBand(int kind, const CutParams& p, const std::vector<Point>& clicks, Point cursor);
std::string moveText(int kind, const std::vector<Point>& clicks, Point cursor);

// An undo: how many clicks are taken back and how many points come off the
// end of the cut series.
struct UndoStep {
    int clicks = 0;
    int64_t points = 0;
};
UndoStep undoStep(int kind, const CutParams& p, int64_t clickCount);

// The whole cut-line file: the mark and the kind's heading, then one row per
// figure; empty for kind 0.
std::string cutFileText(int kind, const CutParams& p, const std::vector<Point>& clicks, char mark);

}  // namespace chart
