#pragma once
// 作图 > 地理信息图 ▓: the X Y V columns of a file set as contours, labelled
// position marks, a surface or a colour map. Regular data are drawn row by
// row; scattered data are gridded inside their convex hull and the chart
// outside the hulls is covered in white.
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"

namespace brackwell {

struct FileContourParams {
    std::string path;    // a data file or a list file
    int kind = 1;        // 1 contours, 2 position marks, 3 surface, 4 colour map
    bool scattered = false;
    int x = 0, y = 0, v = 0;
    double dx = 0, dy = 0;  // added to what is drawn, the cover included
};

void drawFileContour(const FileContourParams& params, IFigure* graph, tess::Feedback& feedback);

}  // namespace brackwell
