#pragma once
// A closed region prepared for many tests with one border tolerance: the same
// answers as PointInPolygon and SegInPolygon (geometry.h), without visiting
// every edge for every point.
//
// PointInPolygon costs one distance and one acos per edge, so a track of
// millions of rows against a region of thousands of vertices would spend
// hours. The index keeps
//   - the region's bounding box grown by more than eps: a point outside it is
//     outside, with no edge near it;
//   - a grid of cells over that box, each listing the edges whose box (grown
//     the same way) reaches into it: only those can be nearer than eps to a
//     point of the cell. A cell no edge reaches has one answer for all its
//     points, found once;
//   - horizontal slabs listing the edges whose y range meets them, for the
//     winding number of a point along a ray to its right.
// The winding number stays nonzero-winding (a point a self-crossing border
// encircles twice is inside), as the angle sum of PointInPolygon decides it;
// an even-odd crossing count would answer differently.
//
// A region with a coordinate that is not finite, a tolerance that is not a
// positive finite number, and points or segments that are not finite go to
// the plain routines, whose answers there are what they are.
//
// Plain C++. The index keeps pointers to xs and ys, which must outlive it.
#include <cstdint>
#include <vector>

namespace brackwell {

class RegionIndex {
public:
    RegionIndex(const double* xs, const double* ys, int64_t n, double eps);

    // PointInPolygon(xs, ys, n, px, py, eps).
    int pointIn(double px, double py) const;
    // SegInPolygon(xs, ys, n, x1, y1, x2, y2, eps).
    int segmentIn(double x1, double y1, double x2, double y2) const;

    // pointIn without preparing the region: every edge once, most of them
    // passed over by comparing two numbers, and no acos. For a few points
    // against a large region, where preparing it would cost more than it
    // saves. size is sizeOf(xs, ys, n), found once for all the points.
    static int pointInOnce(const double* xs, const double* ys, int64_t n, double size, double px, double py,
                           double eps);
    // The largest magnitude of the region's coordinates (infinity or NaN
    // when one is not finite).
    static double sizeOf(const double* xs, const double* ys, int64_t n);

    // How many edge entries the prepared tables hold, all told.
    int64_t entries() const;

private:
    int64_t column(double x) const;
    int64_t gridRow(double y) const;
    int64_t slab(double y) const;
    int winding(double px, double py) const;
    bool nearEdge(int64_t cell, double px, double py) const;
    void build();
    // Lays the edges into nx x ny cells and the slabs; false (nothing kept)
    // when that takes more room than `budget` entries.
    bool layOut(int64_t nx, int64_t ny, int64_t slabs, int64_t budget);

    const double* m_xs;
    const double* m_ys;
    int64_t m_n;
    double m_eps;
    bool m_plain = false;  // every test by the plain routines

    double m_margin = 0;                            // how far every box is grown
    double m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;  // the region's box, grown
    int64_t m_nx = 1, m_ny = 1, m_slabs = 1;
    double m_perColumn = 0, m_perRow = 0, m_perSlab = 0;  // cells per unit of x and y, slabs per unit of y

    // Edge e joins vertex e to vertex (e + 1) mod n. Cell c lists the edges
    // m_cellEdges[m_cellStart[c] .. m_cellStart[c + 1]); slabs alike.
    std::vector<int64_t> m_cellStart, m_cellEdges;
    std::vector<int64_t> m_slabStart, m_slabEdges;
    // Per cell: -1 or 1 for a cell no edge reaches, 0 for one to test.
    std::vector<int8_t> m_cellAnswer;

    // A cell that many edges reach (a long, finely sampled border crossing
    // it) is divided again, its edges listed per part, so that a point in
    // it is measured against the few edges of its part.
    struct Fine {
        double x0 = 0, y0 = 0, perColumn = 0, perRow = 0;
        int64_t nx = 1, ny = 1;
        std::vector<int64_t> start, edges;
    };
    void refine();
    std::vector<int64_t> m_fineOf;  // per cell: its division in m_fine, or -1
    std::vector<Fine> m_fine;
};

}  // namespace brackwell
