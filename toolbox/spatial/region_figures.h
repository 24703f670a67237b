#pragma once
// 处理 > 封闭中心 and 列操作 > 封闭区域扩展: figures of one closed region
// (a file whose data rows are its border points in order, closed from the
// last back to the first): the inside point farthest from its border, found
// on a grid, and the border moved outwards by a width.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/region_file.h"

namespace brackwell {

inline constexpr char kClosedCenterDoneText[] = "封闭区域中心计算完成!";
inline constexpr char kClosedCenterSuffix[] = "_ClosedCenter";
// A grid step that would never take the walk past the region.
inline constexpr char kClosedCenterStepText[] = "精度参数无效!";
inline constexpr char kCloseExtendDoneText[] = "封闭区域边界扩展完成!";
inline constexpr char kCloseExtendSuffix[] = "_CloseExtend";

// ------------------------------------------------------------ centre

struct CentrePoint {
    double x = 0, y = 0, distance = 0;
};

// Whether stepping by `step` from lo takes a walk to hi: always when lo < hi
// does not hold (there is no walk), else when the step is at least one unit
// of the last place of every coordinate on the way, so each addition moves.
bool stepWalks(double step, double lo, double hi);

// The grid point inside the region (or within (dx + dy) / 20 of its border)
// farthest from every edge, by PointSegDistanceLat in `mode` (the item of the
// coordinate row: 1 degrees, 2 radians, 3 plane). x runs from the least X by
// repeated addition of dx while below the greatest X, y likewise for each x;
// a farther point replaces the best only when strictly farther. The first
// vertex with distance 0 when no grid point is inside. The region holds at
// least one vertex, and the steps walk (stepWalks).
CentrePoint closedCentre(const Region& region, double dx, double dy, int mode);

struct ClosedCenterParams {
    std::string path;
    Inputs inputs = Inputs::List;
    int x = 1, y = 2;
    int mode = 1;           // the coordinate row's item
    int64_t stepMode = 1;   // 1 one step for both, 2 each span divided by parts
    double step = 0.001667;
    double parts = 100;
};

// One line per region into "<chosen>_ClosedCenter": its title, the centre and
// its distance; a region without vertices gets its title alone. False after a
// reported failure (lines already written stay).
bool runClosedCenter(const ClosedCenterParams& p, tess::Feedback& feedback);

// ------------------------------------------------------------ offset

struct OffsetPoint {
    double x = 0, y = 0;
};

enum class OffsetMethod {
    StrictlyConvex = 1,  // every corner moved along its bisector
    General = 2,         // convex, concave and straight-through corners; neighbours nearer than the merge distance passed over
};

// The offset point of every vertex of the region, w outwards. Straight-through
// vertices (edges collinear, in the strictly convex method too) move along the
// normal of their edge, to the side away from the region.
std::vector<OffsetPoint> offsetBorder(const Region& region, double w, OffsetMethod method, double mergeDistance);

struct CloseExtendParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int x = 1, y = 2;
    double width = 1.0;
    int64_t method = 1;  // any other value than 1 or 2 writes nothing
    double mergeDistance = 1.0e-6;
};

// "<input>_CloseExtend" per input: each border row with " Xextend Yextend".
bool runCloseExtend(const CloseExtendParams& p, tess::Feedback& feedback);

}  // namespace brackwell
