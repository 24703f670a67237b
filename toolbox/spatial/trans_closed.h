#pragma once
// 处理 > 转为封闭线: the figures the rows of data files describe (segments by
// their two ends, axis-parallel rectangles by two corners, circles by centre
// and radius) as point lists that the closed-border operations read: a file
// per input or per figure, or one split-format file with a section each.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kTransClosedDoneText[] = "转化为封闭曲线完成!";

struct TransClosedParams {
    std::string path;  // a data file, or a list of them
    Inputs inputs = Inputs::OneFile;
    int64_t figure = 2;  // 1 segments, 2 rectangles, 3 circles
    int64_t result = 2;  // 2 one split-format file, anything else a file per input (segments) or per figure
    int name = 1;        // rectangles and circles: the column naming each figure
    int x1 = 2, y1 = 3, x2 = 4, y2 = 5;  // segment ends, rectangle corners
    int x0 = 2, y0 = 3, radius = 4;      // circles
    // Circles: 1 sphere in degrees, 2 sphere in radians (x offsets widened by
    // 1 / cos(latitude)), anything else plane.
    int64_t coordinateMode = 3;
    int64_t points = 360;  // per circle; none when below 1
    double rotation = 0;   // degrees, counter-clockwise from +X, of a circle's first point
};

struct TransClosedResult {
    bool done = false;
    // Circles centred at a pole in a sphere mode, where no widening exists:
    // each as "<input> 第<r>行 <name>". Their file or section has no points.
    std::vector<std::string> poleCircles;
};

TransClosedResult runTransClosed(const TransClosedParams& params, tess::Feedback& feedback);

// The box that names the circles at a pole, shown before the completion text.
std::string poleCirclesText(const std::vector<std::string>& circles);

}  // namespace brackwell
