#pragma once
// 处理 > 散点最大矩形 and 处理 > 散点最大圆: the largest axis-parallel
// rectangle, and the largest circle, that fit inside a bounding rectangle
// with no scatter point strictly inside. Both are exhaustive searches over
// the candidates the points define, taken in a fixed order: a later candidate
// replaces the best only when strictly better, so among equals the first
// found is written. Points outside the bounds take no part at all.
//
// The searches are plain functions over points already read, so a test or a
// benchmark calls them without files.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {

inline constexpr char kMaxRectDoneText[] = "最大矩形计算完成!";
inline constexpr char kMaxCircDoneText[] = "最大圆计算完成!";
inline constexpr char kMaxRectSuffix[] = "_MaxRect";
inline constexpr char kMaxCircSuffix[] = "_MaxCirc";

// The bounding rectangle; all 0 until set (a bound mode the rows do not offer
// leaves it so).
struct Bounds {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Bounds from two corners given in any order.
Bounds boundsOfCorners(double x1, double y1, double x2, double y2);

// The points that lie inside the bounds, edges included, in their order
// (a point with a coordinate that is no number lies nowhere).
std::vector<PlanePoint> pointsInBounds(const std::vector<PlanePoint>& points, const Bounds& b);

// ------------------------------------------------------------ rectangles

struct Rect {
    double x1 = 0, y1 = 0;  // lower left
    double x3 = 0, y3 = 0;  // upper right
};

struct EmptyRects {
    Rect byArea;   // the largest area
    Rect bySide;   // the largest shorter side; a tie goes to the longer side
};

// The two rectangles among the points of `points` inside b. Candidates rest on
// the lower bound or on a point, with their left and right sides at the
// bounds or at points (ordered by x, equal x in the order given), their top at
// the lowest point strictly above their base between those sides, or at the
// upper bound. Bounds of no width or no height give no candidate of any
// area: both records are then the bounds themselves.
EmptyRects largestEmptyRects(const std::vector<PlanePoint>& points, const Bounds& b);

// ------------------------------------------------------------ circles

struct Circle {
    double cx = 0, cy = 0, r = 0;
};

// The largest circle inside b with no point of `points` (those inside b)
// strictly inside, on squared distances: a point exactly on a circle is not
// inside. A circle as wide as the shorter side, at an end of the rectangle or
// through one point, ends the search; otherwise circles touching two sides
// and a point, two points and a side, and three points are tried in that
// order. The points a candidate is built through never count against it
// (rounding puts them just inside as often as not). (0, 0, 0) when nothing
// qualifies.
Circle largestEmptyCircle(const std::vector<PlanePoint>& points, const Bounds& b);

// ------------------------------------------------------------ the operations

struct MaxRectParams {
    int64_t boundMode = 1;  // 1 the bounds of a border file's points, 2 typed corners
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string borderPath;
    int borderX = 1, borderY = 2;
    std::string scatterPath;
    int x = 1, y = 2;
};

struct MaxCircParams {
    std::string scatterPath;
    int x = 1, y = 2;
    int64_t boundMode = 1;  // 1 typed corners, 2 from a bound file
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string boundPath;
    int64_t rectMode = 1;   // 1 the bounds of the file's points, 2 the corners of its first row
    int boundX = 1, boundY = 2;
    int boundX1 = 1, boundY1 = 2, boundX2 = 3, boundY2 = 4;
};

// Write "<scatter>_MaxRect" / "<scatter>_MaxCirc"; false after a reported
// failure.
bool runMaxRectInRect(const MaxRectParams& p, tess::Feedback& feedback);
bool runMaxCircInRect(const MaxCircParams& p, tess::Feedback& feedback);

}  // namespace brackwell
