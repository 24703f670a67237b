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
#include <vector>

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

// ------------------------------------------------------------ regions against regions

// The signed area of the polygon by the shoelace formula, the closing edge
// included: positive when its vertices run counter-clockwise; 0 for fewer
// than three vertices.
double SignedArea(const double* xs, const double* ys, int64_t n);

// Whether the polygon T lies inside the container C: no vertex of T outside
// C and one inside; or, when every vertex lies on C's border (nearer than
// eps), no edge midpoint of T outside and no point 10 eps from either end of
// an edge outside. A T of no vertices is inside.
bool ClosedInClosed(const double* txs, const double* tys, int64_t tn, const double* cxs, const double* cys,
                    int64_t cn, double eps);

// Where B's border first enters A and where it leaves A again. Edge k of a
// polygon runs from vertex k to vertex (k + 1) mod n.
struct ClosedCrossing {
    int64_t entryEdgeA = 0, exitEdgeA = 0;
    int64_t entryEdgeB = 0, exitEdgeB = 0;
    double entryX = 0, entryY = 0;  // both points lie on A's edges
    double exitX = 0, exitY = 0;
};

// The entry is the first meeting of a B edge with an A edge, B's edges in
// the outer order and A's in the inner, after which B's border runs into A
// (1e-11 further along B's edge, or at its end vertex, strictly inside A);
// the exit is the nearest meeting after it along B's border. Only that first
// entry is tried: false when it has no exit, when there is none, or when a
// polygon has fewer than three vertices; `crossing` is valid only on true.
// Segments meet as tess::crossSegments says with the toolbox's tolerances.
bool ClosedCross(const double* axs, const double* ays, int64_t an, const double* bxs, const double* bys, int64_t bn,
                 ClosedCrossing& crossing);

// How far ClosedIntersect may cut before it gives up: the depth of the
// cutting and the number of pieces it makes. Borders that run along each
// other can be cut again and again without end.
struct ClipLimits {
    int64_t levels = 4096;
    int64_t pieces = 65536;
};

// A cut by B: mode 1 appends the pieces of A inside B, mode 2 those of A
// outside B (A with a hole where B lies wholly inside it, the hole's ring
// joined to A's by a bridge between their nearest vertices, and walked the
// other way round, so that the hole is outside for PointInPolygon and for a
// nonzero fill); any other mode appends nothing, and so does a polygon of
// fewer than three vertices. Piece k is outXs[k] with outYs[k], a closed ring
// of its vertices in order; pieces are appended behind what the lists hold.
// A is split along the path of B's border between an entry and its exit
// (ClosedCross), and each part is cut again until none crosses B; the parts
// left are kept or dropped by ClosedInClosed. The tolerances of that work
// are absolute, so it runs on the coordinates moved to the centre of A's
// bounding box and divided by the larger extent of A and B; the pieces come
// back in the caller's coordinates (vertices of A and B exactly as given).
// False, with nothing appended, when the cutting went past `limits`.
bool ClosedIntersect(const double* axs, const double* ays, int64_t an, const double* bxs, const double* bys, int64_t bn,
                     int mode, std::vector<std::vector<double>>& outXs, std::vector<std::vector<double>>& outYs,
                     const ClipLimits& limits = {});

}  // namespace brackwell
