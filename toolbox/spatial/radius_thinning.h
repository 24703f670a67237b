#pragma once
// 提取 > 空间半径稀化 and 提取 > 空间半径稀化Pro: a point file thinned so that
// within any chosen radius one point remains. Which point of a cluster stays
// is the first in file order, or the one of largest or smallest value. The
// kept rows are copied unchanged, in file order, under the input's header,
// to "<input>_RadiusWeak".
//
// Distances: d2 = c² (x - x0)² + (y - y0)², c the east scale at the kept
// point's latitude (toolbox/compute/geodesy.h); a point is within the
// radius when d2 < r² (strictly: a point exactly r away stays).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {

inline constexpr char kRadiusWeakDoneText[] = "空间半径稀化完成!";
inline constexpr char kRadiusWeakSuffix[] = "_RadiusWeak";

enum class RadiusPriority {
    Largest = 1,    // 大值优先
    Smallest = 2,   // 小值优先
    FileOrder = 3,  // 顺序优先; any other item of the row too
};

struct RadiusWeakParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1;
    int yColumn = 2;
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    double radius = 0.5;  // only r² counts, so -r thins as r does
    RadiusPriority priority = RadiusPriority::FileOrder;
    int valueColumn = 3;  // read with priorities Largest and Smallest only
};

// Which points stay. Each stays unless a point chosen before it lies within
// r of it, measured from that chosen point: with FileOrder the points are
// chosen in index order; otherwise the remaining point of largest (smallest)
// value is chosen next, the lowest index among equal values. A value that is
// not a number is never preferred: such a point is chosen only when it is
// the first one remaining. values is read only when priority is not
// FileOrder.
std::vector<bool> radiusKeep(const std::vector<PlanePoint>& points, const std::vector<double>& values,
                             CoordinateMode mode, double radius, RadiusPriority priority);

// The operations: a file, or each file of a list. False after a failure was
// reported.
bool runRadiusWeak(const RadiusWeakParams& params, tess::Feedback& feedback);

}  // namespace brackwell
