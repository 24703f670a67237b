#pragma once
// The Delaunay triangulation of a planar point set: the triangles whose
// circumcircles hold no point strictly inside, for the questions that only
// such triangles and their edges can answer (the largest empty circle among
// points, the longest edge of a minimum spanning tree).
//
// Robust: whether a point lies left of a line or inside a circle is decided
// exactly (a floating estimate where its error bound allows, the exact sum
// of the products otherwise), so collinear and cocircular points give a
// valid triangulation, never a crossing or a missing point. Points that
// coincide are one vertex, named by the first of them; points with a
// coordinate that is not finite take no part. Of cocircular points any
// triangulation of their circle may be given. Points all on one line have no
// triangle: their edges are the chain joining them in order along the line.
//
// Incremental: the points go in along a space-filling curve, each found by a
// walk from the last triangle made, its cavity (the triangles whose circles
// hold it, the outside of the hull counted as triangles to a vertex at
// infinity) replaced by a fan around it. About n log n for n points.
//
// Plain C++.
#include <cstdint>
#include <utility>
#include <vector>

#include "toolbox/spatial/point_index.h"

namespace brackwell {

class Delaunay {
public:
    explicit Delaunay(const std::vector<PlanePoint>& points);

    // Three point indexes per triangle, counter-clockwise; each index is the
    // first of the points at its place.
    const std::vector<int64_t>& triangles() const { return m_triangles; }

    // Every edge once, the lower index first: the triangles' edges, or the
    // chain of points on one line.
    std::vector<std::pair<int64_t, int64_t>> edges() const;

    // The first point at the same place as point i (i itself when no earlier
    // point coincides with it); -1 for a point that takes no part.
    int64_t representative(int64_t i) const { return m_representative[static_cast<size_t>(i)]; }

private:
    std::vector<int64_t> m_triangles;
    std::vector<std::pair<int64_t, int64_t>> m_chain;  // points on one line: the edges along it
    std::vector<int64_t> m_representative;
};

// Exact signs for the triangulation and its callers, on doubles as given:
// orientation > 0 when c lies left of a -> b; in-circle > 0 when d lies
// strictly inside the circle through a, b, c taken counter-clockwise.
int orientation(double ax, double ay, double bx, double by, double cx, double cy);
int inCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

}  // namespace brackwell
