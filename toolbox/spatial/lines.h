#pragma once
// Tracks against lines: the rows of a track near a straight line or a centre
// track (提取 > 直线附近选取, 测线附近选取), the row nearest each segment or
// a boundary (直线最近点提取, 测线最近点提取), and the stretches of a track
// that run along the lines of a line file (多提取 > 直线附近测线分割).
//
// Segments are found through SegmentIndex, a uniform grid over their boxes,
// so a track of millions of rows against a line of thousands of vertices
// measures each row against the few segments near it only.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// ------------------------------------------------------------ segment index

// Segments (x1[i], y1[i])-(x2[i], y2[i]), i = 0 to n - 1, prepared for the
// question "which segments may lie within r of P" for one radius r, east
// differences scaled by PointSegDistanceLat's k of the point in `mode` (1
// degrees, 2 radians, anything else the plane). Each cell of a grid keeps the
// segments whose box comes within r of the cell under the least k of the
// cell's latitudes (with a slack of 1e-9 for rounding), nearest the cell's
// centre first, so a point near the line meets a near segment at once and a
// point far from it meets none. Every segment the distance can put within r
// is offered, maybe a few beyond, in no particular order: a caller wanting
// the first of equally near segments compares indexes too. A point that is
// not finite is offered every segment (the loop's answer, whatever it is,
// then holds), and a segment with a coordinate that is not finite is offered
// to every point. The index keeps its own copy of what it needs.
class SegmentIndex {
public:
    SegmentIndex(const double* x1, const double* y1, const double* x2, const double* y2, int64_t n, double radius,
                 int mode);
    SegmentIndex(const SegmentIndex&) = delete;
    SegmentIndex& operator=(const SegmentIndex&) = delete;

    int64_t size() const { return m_n; }

    // Calls each(i) for the candidates until it returns false; false when it
    // did so.
    template <typename Each>
    bool forEachCandidate(double px, double py, Each&& each) const {
        if (!(m_radius >= 0)) return true;  // no distance is ever within a negative or NaN radius
        const int64_t* ids = nullptr;
        const int64_t count = candidates(px, py, ids);
        if (count == 0) return true;
        const double k = scaleAt(py);
        for (int64_t c = 0; c < count; ++c)
            if (withinBox(ids[c], px, py, k) && !each(ids[c])) return false;
        return true;
    }

private:
    struct Box {
        double minX, maxX, minY, maxY;
    };
    double scaleAt(double y) const;
    int64_t candidates(double px, double py, const int64_t*& ids) const;
    bool withinBox(int64_t i, double px, double py, double k) const;
    bool build(double cell, int64_t mostEntries);

    int64_t m_n = 0;
    double m_radius = 0, m_reach = 0;  // the reach: the radius with its slack
    int m_mode = 3;
    std::vector<Box> m_boxes;
    std::vector<int64_t> m_all;         // for a point that is not finite
    std::vector<int64_t> m_everywhere;  // segments with a coordinate that is not finite
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0, m_cell = 1;
    int64_t m_nx = 0, m_ny = 0;
    std::vector<int64_t> m_cellStart;  // m_nx * m_ny + 1; each cell's list ends with m_everywhere
    std::vector<int64_t> m_cellIds;
};

// ------------------------------------------------------------ stretches along lines

// The line table of 直线附近测线分割: line i from (x1[i], y1[i]) to
// (x2[i], y2[i]), with indexes over the segments and over the start points.
struct OnLineTable {
    OnLineTable(std::vector<double> x1, std::vector<double> y1, std::vector<double> x2, std::vector<double> y2,
                double dOn);
    int64_t n() const { return static_cast<int64_t>(x1.size()); }
    std::vector<double> x1, y1, x2, y2;
    SegmentIndex segments;  // for the radius d_on, in the plane
    SegmentIndex starts;  // each start point as a segment of no length
};

// The four ways of being on a line, stepped once per track point. s is -1 at
// the start of the track; 0 <= s < n on line s; n <= s < 2n left line s - n,
// not yet released (unordered modes); s < -1 waiting for line -s - 1
// (ordered modes, -1 being line 0). True when the point is on a line. dOn is
// the threshold the table was made with.
bool OnLineUnordered(double px, double py, const OnLineTable& lines, double dOn, double dOff, int64_t& s);
bool OnLineOrdered(double px, double py, const OnLineTable& lines, double dOn, int64_t& s);
bool OnEndsUnordered(double px, double py, const OnLineTable& lines, double dOn, double dOff, int64_t& s);
bool OnEndsOrdered(double px, double py, const OnLineTable& lines, double dOn, int64_t& s);

inline constexpr char kFileOnLineDoneText[] = "直线附近测线分割完成!";

struct FileOnLineParams {
    std::string linePath;
    int nameColumn = 1, x1Column = 2, x2Column = 4, y1Column = 3, y2Column = 5;
    std::string trackPath;
    int xColumn = 1, yColumn = 2, tagColumn = 3;
    int64_t mode = 1;  // 1 到线(无序) 2 到线(有序) 3 到端点(无序) 4 到端点(有序); others: never on
    double dOn = 0.00166667;
    double dOff = 0.00833333;
};
bool runFileOnLine(const FileOnLineParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ selection near a line

inline constexpr char kFileNearLineDoneText[] = "直线附近测线筛选完成!";
inline constexpr char kFileNearFileDoneText[] = "测线附近点筛选完成!";
inline constexpr char kTwoFileMatchFailedText[] = "Two File Match Failed!";

// The k-th track of the list against the segment of the k-th row of the line
// file; mode 1 keeps rows at most threshold away, mode 2 at least.
struct FileNearLineParams {
    std::string linePath;
    int x1Column = 1, x2Column = 2, y1Column = 4, y2Column = 5;
    std::string listPath;
    int xColumn = 1, yColumn = 2;
    int64_t mode = 1;
    double threshold = 1.0e-4;
};
bool runFileNearLine(const FileNearLineParams& params, tess::Feedback& feedback);

// Tracks near to (selection 1) or away from (2) a centre polyline, closed
// into a ring in centre mode 2; coordinate mode as PointSegDistanceLat's.
struct FileNearFileParams {
    std::string trackPath;
    Inputs inputs = Inputs::List;  // both rows alike
    int xColumn = 1, yColumn = 2;
    double radius = 0.5;
    int coordinateMode = 1;
    int64_t selection = 1;
    std::string centrePath;
    int64_t centreMode = 1;
    int centreXColumn = 1, centreYColumn = 2;
};
bool runFileNearFile(const FileNearFileParams& params, tess::Feedback& feedback);

// ------------------------------------------------------------ closest points

inline constexpr char kLineClosestDoneText[] = "线段最近点提取完成!";
inline constexpr char kFileClosestDoneText[] = "测线最近点提取完成!";

struct LineClosestParams {
    std::string segmentPath;
    int x1Column = 1, x2Column = 2, y1Column = 4, y2Column = 5;
    std::string trackPath;
    Inputs inputs = Inputs::OneFile;
    int coordinateMode = 1;
    int xColumn = 1, yColumn = 2;
    double gain = 1.0;
    int64_t decimals = 2;
};
bool runLineClosest(const LineClosestParams& params, tess::Feedback& feedback);

struct FileClosestParams {
    std::string trackPath;
    Inputs inputs = Inputs::List;  // both rows alike
    int xColumn = 1, yColumn = 2;
    int coordinateMode = 1;
    int64_t selection = 1;  // 1 closest, 2 farthest
    std::string boundaryPath;
    int64_t boundaryMode = 1;
    int boundaryXColumn = 1, boundaryYColumn = 2;
};
bool runFileClosest(const FileClosestParams& params, tess::Feedback& feedback);

}  // namespace brackwell
