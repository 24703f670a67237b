#pragma once
// Charts of three columns of one data file: a surface, a contour map, or a
// scatter of two of them. In the surface and the contour the chart's second
// coordinate (the height, the value the contour lines follow) is the Z
// column and its depth the Y column; the scatter draws Y against X.
//
//   gristane::drawThreeColumns({"/data/grid.txt", 1, 2, 3}, gristane::XYZChart::Surface, feedback);
#include <string>

#include "libs/common/command.h"

namespace gristane {

enum class XYZChart { Surface, Contour, Scatter };

struct XYZParams {
    std::string path;
    int x = 0;  // 0 reads the data row number
    int y = 0;
    int z = 0;
};

// One chart window shown normally, a point per data row. Reports
// "内存映射读取失败!" or "打开文件失败!" once and returns false before any
// window exists; true when drawn, also for a file without data rows.
bool drawThreeColumns(const XYZParams& params, XYZChart kind, tess::Feedback& feedback);

}  // namespace gristane
