#pragma once
// 列操作 > 平面最短路径: the points of a point-set file linked wherever two of
// them are no farther apart than a threshold, and for every row of a
// start/end file the shortest chain of links from its start point to its end
// point. Written: "<start/end>_ShortInfo" (each row with " bLink Npoint
// Mile"), and per row k "<start/end>_ShortPath_k" (the X Y texts of the
// path's points) and "<point set>_ShortCut_k" (the rows of its intermediate
// points).
//
// A link's length is gain × Separation(mode, a, b) (toolbox/compute/geodesy.h),
// a being the point whose latitude scales east differences: of two set points
// the earlier in the file, the start or end point for its own links, and the
// end point for the link between start and end.
//
// The search runs from the end point; of equally near points the earliest
// in the file is settled first, and a point's way back changes only for a
// strictly shorter one. The links are found when needed through a point
// index, never stored.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {

inline constexpr char kShortPathDoneText[] = "平面最短路径处理完成!";

struct PathRule {
    CoordinateMode mode = CoordinateMode::PlaneDegrees;
    double gain = 1.0;
    double threshold = 0.0;  // a link equal to it exists
};

struct PathFound {
    bool reached = false;          // bLink
    std::vector<size_t> through;   // the set points passed, from the start towards the end
    double mile = 0;               // 0 when not reached
};

// A point set prepared for the shortest paths between any two points.
class ShortPathSearch {
public:
    ShortPathSearch(std::vector<PlanePoint> set, const PathRule& rule);
    ShortPathSearch(const ShortPathSearch&) = delete;
    ShortPathSearch& operator=(const ShortPathSearch&) = delete;

    PathFound find(PlanePoint start, PlanePoint end);

private:
    // The length of the link from a to b, a's latitude scaling; kNoLink
    // beyond the threshold.
    double link(const PlanePoint& a, const PlanePoint& b) const;
    // The link between nodes a and b as the search measures it (set points
    // 0 .. n-1, the start n, the end n + 1).
    double nodeLink(size_t a, size_t b) const;
    const PlanePoint& node(size_t k) const;
    // The least east scale, squared, of any point that can link with set
    // point a: what the index is asked with, so no link is missed.
    double searchWeight(size_t a) const;

    void searchAllNodes();
    void searchLinked();
    PathFound result() const;

    std::vector<PlanePoint> m_set;
    PathRule m_rule;
    // Every link within the threshold is shorter than any chain that would
    // reach the no-link length: the index then finds all that matter.
    bool m_indexed = false;
    double m_radius2 = 0;  // the threshold in coordinate units, squared
    std::optional<PointIndex> m_index;
    PlanePoint m_start, m_end;
    std::vector<double> m_dist;
    std::vector<int64_t> m_prev;
    std::vector<char> m_visited;
};

struct ShortPathParams {
    std::string startEndPath;
    int x1Column = 1, y1Column = 2, x2Column = 3, y2Column = 4;
    std::string setPath;
    int xColumn = 1, yColumn = 2;
    PathRule rule;
    int64_t decimals = 6;
};

// The operation. False after a failure was reported.
bool runShortPath(const ShortPathParams& params, tess::Feedback& feedback);

}  // namespace brackwell
