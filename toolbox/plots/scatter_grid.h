#pragma once
// Scattered values put on a square grid: the convex hull of the points, a
// spacing that follows their density, each node the inverse-distance mean of
// its four nearest points, and the white cover of the chart outside the
// hulls, so that interpolated values show only where there are data.
//
//   brackwell::ScatterSet s{xs, ys, vs};
//   brackwell::ScatterHull hull = brackwell::convexHull(s.xs, s.ys);
//   if (!brackwell::griddable(s, hull)) { /* drawn row by row */ }
//   const double h = brackwell::gridSpacing(s, hull);
//   brackwell::gridNodes(s, h, [&](double x, double y, double value) { ... });
//
// Plain C++: the benchmark and the tests call it without a chart.
#include <cstdint>
#include <functional>
#include <vector>

namespace brackwell {

struct ScatterSet {
    std::vector<double> xs, ys, vs;
    int64_t size() const { return static_cast<int64_t>(xs.size()); }
};

// A closed polygon, one vertex per entry, not repeating the first.
struct ScatterHull {
    std::vector<double> xs, ys;
    int64_t size() const { return static_cast<int64_t>(xs.size()); }
};

// The convex hull, counter-clockwise, starting at the first of the lowest
// points when it is a corner (else at the next corner after it), points on
// an edge left out.
ScatterHull convexHull(const std::vector<double>& xs, const std::vector<double>& ys);

// |area| of the polygon, closing edge included.
double hullArea(const ScatterHull& hull);

// Whether the set can be gridded: four points or more, and a hull that
// encloses an area. Others are drawn row by row.
bool griddable(const ScatterSet& set, const ScatterHull& hull);

// sqrt((A + 1e-12) / n), raised where smaller to sqrt(box area / 4n) and to
// the longer box side / 4n, so a near-collinear set does not get a grid of
// millions of nodes: the node count stays a small multiple of n.
double gridSpacing(const ScatterSet& set, const ScatterHull& hull);

// Every node from the lower-left corner of the points' box by h, row after
// row (y outer) while below the box's upper and right sides: each the mean of
// the values of its four nearest points weighted by 1 / (d + 1e-12), ties
// taken in the set's order. h must be positive.
void gridNodes(const ScatterSet& set, double h, const std::function<void(double x, double y, double value)>& node);

// The bounding box of the points widened by a thousandth of its extent on
// each side, less the insides of the hulls: white regions, each a closed
// ring. A hull whose cut cannot complete leaves the regions it would have
// cut as they were.
struct CoverRegions {
    std::vector<std::vector<double>> xs, ys;
};
CoverRegions coverOutside(double minX, double maxX, double minY, double maxY, const std::vector<ScatterHull>& hulls);

}  // namespace brackwell
