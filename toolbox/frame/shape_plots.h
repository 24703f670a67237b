#pragma once
// 作图 > 矩形框图 □, 直线测线图 — and 圆周图 ○: one figure per data row (a
// rectangle from two corners, a segment from two end points, a circle or
// regular polygon from a centre and a radius), one curve per section or per
// row, with the row's name as a label when asked. All in one chart titled
// "平面图(Lon(o)-Lat(o))".
#include <cstdint>
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kShapeChartTitle[] = "平面图(Lon(o)-Lat(o))";

// What the three plots share.
struct RowFigureParams {
    std::string path;     // a data file or a list file
    int nameColumn = 1;   // the row's name: its label, and its curve's title when not whole
    bool whole = false;   // one curve per section (else one per row)
    bool labels = false;  // the name at each figure, in a point series "Mark"
};

struct FileFrameParams : RowFigureParams {
    int x1 = 2, y1 = 3, x2 = 4, y2 = 5;  // the two opposite corners
    int type = 1;                        // 1 outline, 2 filled without border, 3 filled with border
};

struct StraightLineParams : RowFigureParams {
    int x1 = 2, y1 = 3, x2 = 4, y2 = 5;  // the two end points
    bool border = false;                 // each section's bounding rectangle too
};

struct CircleFigParams : RowFigureParams {
    int coordinates = 1;  // 1 plane, 2 sphere in degrees, 3 sphere in radians
    int x0 = 2, y0 = 3, radius = 4;
    int64_t divisions = 360;  // N points round the circle: 4 a square, 6 a hexagon
    double rotation = 0;      // counter-clockwise, degrees
};

// The cores: draw into graph, or into a new chart window when it is null.
// Failures are reported through feedback; success says nothing.
void drawFileFrame(const FileFrameParams& params, IFigure* graph, tess::Feedback& feedback);
void drawStraightLine(const StraightLineParams& params, IFigure* graph, tess::Feedback& feedback);
void drawCircleFig(const CircleFigParams& params, IFigure* graph, tess::Feedback& feedback);

}  // namespace brackwell
