#pragma once
// Two measurements of the planar point set of each file, written as one row
// per file into one output named after the chosen file (a data file, or a
// list of them):
//   处理 > 提取矩形边界: the axis-parallel bounding rectangle, its extremes
//     as the texts they were read as, optionally with their data-row numbers
//     ("_RectBorder");
//   处理 > 散点连通半径: the connectivity radius, the least R such that the
//     points form one group when every two at most R apart are linked
//     ("_ConnectRad").
// Distances are plain Euclidean in the file's units. A row starts with the
// file's title (its name without folder and extension).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {

inline constexpr char kRectBorderDoneText[] = "矩形边界计算完成!";
inline constexpr char kConnectRadDoneText[] = "散点连通半径计算完成!";

struct RectBorderParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool rowNumbers = false;  // 结果保留 2: the data rows of the extremes too
    int xColumn = 1;
    int yColumn = 2;
};

struct ConnectRadParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1;
    int yColumn = 2;
    int64_t decimals = 6;
};

// The square of the connectivity radius: the longest edge of a minimum
// spanning tree under squared Euclidean distances (the same whichever tree).
// 0 for fewer than two points; infinite when a point has no finite distance
// to the others (a coordinate that is not finite).
double connectivityRadius2(const std::vector<PlanePoint>& points);

// The operations. False after a failure was reported.
bool runRectBorder(const RectBorderParams& params, tess::Feedback& feedback);
bool runConnectRad(const ConnectRadParams& params, tess::Feedback& feedback);

}  // namespace brackwell
