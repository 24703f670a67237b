#pragma once
// Plane geometry the spatial operations share: distances between points and
// segments, and whether a point or a segment lies inside a closed region.
//
// The routines are called row by row, millions of times, so they are plain
// computations over doubles: no state, no allocation, no library call but
// sqrt, cos and acos. Their comparisons are strict where the results depend on
// it (a border exactly eps away is not "on" it), and they guard the lengths
// they divide by with 1e-300.
//
// A polygon is two arrays of n coordinates, vertex i at (xs[i], ys[i]), closed
// from the last vertex back to the first: a ring that repeats its first vertex
// at the end only gains an edge of length 0. Orientation does not matter.
// Point-in-polygon results are -1 inside, 0 on the border (nearer than eps to
// an edge), 1 outside. Inside means a winding number other than 0, so a point
// a self-crossing border encircles twice is inside (an even-odd rule would
// call it outside).
//
// Plain C++: no Qt, nothing of the toolbox frame, so any operation or
// benchmark can use it.
#include <cstdint>

namespace brackwell {

// ------------------------------------------------------------ distances

// The distance from P to the segment (x1, y1)-(x2, y2): to the foot of the
// perpendicular when it falls strictly inside the segment, else to the nearer
// end (never to the extended line). A segment whose ends coincide is a point.
double PointSegDistance(double x1, double y1, double x2, double y2, double px, double py);

// The same with every x difference multiplied by k: mode 1 k = cos(py in
// degrees), mode 2 k = cos(py in radians), any other mode k = 1 (plane).
// The latitude is the point's own y. The callers pass the item of their
// coordinate-mode row ("1:球面-度 2:球面-弧度 3:直角") as it stands.
double PointSegDistanceLat(double x1, double y1, double x2, double y2, double px, double py, int mode);

// The distance between the segments 1-2 and 3-4: 0 when they cross strictly
// inside both, else the least of the four end-to-segment distances (so
// segments touching at an end, or overlapping on one line, also give 0).
double SegSegDistance(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// ------------------------------------------------------------ polygons in arrays

// P against the polygon of n vertices: 0 as soon as an edge (in vertex order,
// the closing edge last) is nearer than eps, else by the winding-angle sum:
// -1 when |sum| > pi, 0 in the exact tie, 1 below it. A polygon of no vertices
// holds nothing: 1, and no vertex is read.
int PointInPolygon(const double* xs, const double* ys, int64_t n, double px, double py, double eps);

// The segment (x1, y1)-(x2, y2) against the polygon: 0 when it comes nearer
// than eps to any edge (so a segment whose ends are inside but which crosses
// a notch of the border is 0), else PointInPolygon of its first end.
int SegInPolygon(const double* xs, const double* ys, int64_t n, double x1, double y1, double x2, double y2,
                 double eps);

// ------------------------------------------------------------ polygons in lists

// The point record of the closed-border operations. `row` names a data row:
// each operation says whether it holds a 1-based row number or a 0-based
// index; 64 bits, as every row count of the system.
struct BorderPoint {
    int64_t row = 0;
    double x = 0;
    double y = 0;
};

struct BorderNode {
    BorderNode* next = nullptr;
    BorderNode* prev = nullptr;
    BorderPoint point;
};

// A doubly linked list of border points, head to tail. Its polygon is the
// points in list order, closed from the tail back to the head. The list owns
// its nodes; a node stays where it is (and valid) until it is removed.
class BorderList {
public:
    BorderList() = default;
    ~BorderList() { clear(); }
    BorderList(const BorderList&) = delete;
    BorderList& operator=(const BorderList&) = delete;
    BorderList(BorderList&& other) noexcept;
    BorderList& operator=(BorderList&& other) noexcept;

    BorderNode* head() const { return m_head; }
    BorderNode* tail() const { return m_tail; }
    int64_t count() const { return m_count; }
    bool empty() const { return m_count == 0; }

    // The new node at the tail.
    BorderNode* pushBack(const BorderPoint& point);
    // The new node right after `node`; at the head when `node` is null.
    BorderNode* insertAfter(BorderNode* node, const BorderPoint& point);
    // Unlinks and frees `node`, a node of this list.
    void remove(BorderNode* node);
    void clear();

private:
    BorderNode* m_head = nullptr;
    BorderNode* m_tail = nullptr;
    int64_t m_count = 0;
};

// PointInPolygon for the polygon of the list: every edge, the closing one
// (tail to head) first, tested against eps, then the angle sum. An empty list
// holds nothing: 1.
int PointInPolygonList(const BorderList& list, double px, double py, double eps);

// The point of `node` (a node of list) against the polygon of the list's
// other nodes in list order.
int PointInPolygonListExcept(const BorderList& list, const BorderNode* node, double eps);

}  // namespace brackwell
