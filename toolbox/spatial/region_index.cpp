#include "toolbox/spatial/region_index.h"

#include <algorithm>
#include <cmath>

#include "toolbox/spatial/geometry.h"

namespace brackwell {
namespace {

// Room for the grid: about four cells per edge, so that most cells of a
// region's inside or outside are reached by no edge, and no more than a
// million (the cell tables stay a few MB).
constexpr int64_t kMostCells = int64_t{1} << 20;

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// The index of the cell of t (a coordinate already taken relative to the
// box and multiplied by cells per unit), clamped to 0 .. count - 1. Only
// monotone steps (a subtraction, a product with a positive factor, a cut),
// so a value between two others never lands outside their cells.
int64_t cellOf(double t, int64_t count) {
    if (!(t > 0)) return 0;
    if (t >= static_cast<double>(count)) return count - 1;
    return static_cast<int64_t>(t);
}

// What the edge from (xa, ya) to (xb, yb) adds to the winding number of P
// along the ray from P to +x: +1 for an edge going up across the ray with P
// on its left, -1 for one going down with P on its right (each edge's lower
// end counts, its upper end does not, so a vertex on the ray is counted
// once).
int turnOf(double xa, double ya, double xb, double yb, double px, double py) {
    const double side = (xb - xa) * (py - ya) - (px - xa) * (yb - ya);
    if (ya <= py) return yb > py && side > 0 ? 1 : 0;
    return yb <= py && side < 0 ? -1 : 0;
}

// The border test of PointInPolygon for one edge, computed from the vectors
// vertex - P exactly as it computes it.
bool nearerThan(double xa, double ya, double xb, double yb, double px, double py, double eps) {
    return PointSegDistance(xa - px, ya - py, xb - px, yb - py, 0.0, 0.0) < eps;
}

}  // namespace

double RegionIndex::sizeOf(const double* xs, const double* ys, int64_t n) {
    double size = 0;
    for (int64_t i = 0; i < n; ++i) {
        if (!finite(xs[i], ys[i])) return INFINITY;
        size = std::max({size, std::fabs(xs[i]), std::fabs(ys[i])});
    }
    return size;
}

int RegionIndex::pointInOnce(const double* xs, const double* ys, int64_t n, double size, double px, double py,
                             double eps) {
    if (n <= 0 || !(eps > 0) || !std::isfinite(eps) || !finite(px, py) || !std::isfinite(size))
        return PointInPolygon(xs, ys, n, px, py, eps);
    size = std::max({size, std::fabs(px), std::fabs(py)});
    // As the prepared index grows its boxes: an edge whose box P lies
    // outside of, grown by this, is not near P.
    const double margin = 2 * eps + 1e-12 * size;
    const double below = py - margin, above = py + margin;
    int64_t turns = 0;
    for (int64_t e = 0; e < n; ++e) {
        const int64_t f = e + 1 == n ? 0 : e + 1;
        const double ya = ys[e], yb = ys[f];
        // Wholly above or below P: neither near it nor across the ray.
        if ((ya > above && yb > above) || (ya < below && yb < below)) continue;
        const double xa = xs[e], xb = xs[f];
        if (px >= std::min(xa, xb) - margin && px <= std::max(xa, xb) + margin &&
            nearerThan(xa, ya, xb, yb, px, py, eps))
            return 0;
        turns += turnOf(xa, ya, xb, yb, px, py);
    }
    return turns != 0 ? -1 : 1;
}

RegionIndex::RegionIndex(const double* xs, const double* ys, int64_t n, double eps)
    : m_xs(xs), m_ys(ys), m_n(n), m_eps(eps) {
    build();
}

int64_t RegionIndex::column(double x) const { return cellOf((x - m_x0) * m_perColumn, m_nx); }
int64_t RegionIndex::gridRow(double y) const { return cellOf((y - m_y0) * m_perRow, m_ny); }
int64_t RegionIndex::slab(double y) const { return cellOf((y - m_y0) * m_perSlab, m_slabs); }

void RegionIndex::build() {
    m_plain = true;
    if (m_n <= 0 || !(m_eps > 0) || !std::isfinite(m_eps)) return;
    double minX = m_xs[0], maxX = m_xs[0], minY = m_ys[0], maxY = m_ys[0];
    for (int64_t i = 0; i < m_n; ++i) {
        if (!finite(m_xs[i], m_ys[i])) return;
        minX = std::min(minX, m_xs[i]);
        maxX = std::max(maxX, m_xs[i]);
        minY = std::min(minY, m_ys[i]);
        maxY = std::max(maxY, m_ys[i]);
    }
    // Grown by twice eps, and by far more than the rounding of a distance
    // over coordinates of this size: a point outside an edge's grown box is
    // never found nearer than eps to it.
    const double size = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY), maxX - minX,
                                  maxY - minY});
    m_margin = 2 * m_eps + 1e-12 * size;
    m_x0 = minX - m_margin;
    m_x1 = maxX + m_margin;
    m_y0 = minY - m_margin;
    m_y1 = maxY + m_margin;
    const double w = m_x1 - m_x0, h = m_y1 - m_y0;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;

    const int64_t cells = std::clamp<int64_t>(4 * m_n, 16, kMostCells);
    // Cells about square; a box far wider than high (or the other way) gets
    // a single row (or column). The root is bounded before it is rounded.
    const double columns = std::clamp(std::sqrt(static_cast<double>(cells) * (w / h)), 1.0, static_cast<double>(cells));
    int64_t nx = std::llround(columns);
    int64_t ny = std::clamp<int64_t>(cells / nx, 1, cells);
    int64_t slabs = std::clamp<int64_t>(m_n, 1, kMostCells);
    // Long edges across the grid reach many cells; a region of such edges
    // gets a coarser grid rather than tables many times its size.
    const int64_t budget = 16 * m_n + nx * ny + slabs;
    while (!layOut(nx, ny, slabs, budget)) {
        nx = std::max<int64_t>(1, nx / 2);
        ny = std::max<int64_t>(1, ny / 2);
        slabs = std::max<int64_t>(1, slabs / 2);
    }
    refine();
    m_plain = false;
}

void RegionIndex::refine() {
    // More edges than this in a cell, and it is divided into about four
    // edges' worth of parts (64 x 64 at most).
    constexpr int64_t kDense = 16;
    constexpr int64_t kMostPerEdge = 4;
    const int64_t cells = m_nx * m_ny;
    m_fineOf.assign(static_cast<size_t>(cells), -1);
    m_fine.clear();
    for (int64_t cell = 0; cell < cells; ++cell) {
        const int64_t count = m_cellStart[cell + 1] - m_cellStart[cell];
        if (count <= kDense) continue;
        Fine f;
        const int64_t c = cell % m_nx, row = cell / m_nx;
        f.nx = f.ny = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(std::sqrt(count / 4.0))), 2, 64);
        f.x0 = m_x0 + static_cast<double>(c) / m_perColumn;
        f.y0 = m_y0 + static_cast<double>(row) / m_perRow;
        f.perColumn = m_perColumn * static_cast<double>(f.nx);
        f.perRow = m_perRow * static_cast<double>(f.ny);
        // Each edge in the parts its grown box reaches, found by the same
        // monotone steps as the cells: a point its grown box holds falls in
        // one of them.
        auto parts = [&](int64_t e, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1) {
            const int64_t g = e + 1 == m_n ? 0 : e + 1;
            c0 = cellOf((std::min(m_xs[e], m_xs[g]) - m_margin - f.x0) * f.perColumn, f.nx);
            c1 = cellOf((std::max(m_xs[e], m_xs[g]) + m_margin - f.x0) * f.perColumn, f.nx);
            r0 = cellOf((std::min(m_ys[e], m_ys[g]) - m_margin - f.y0) * f.perRow, f.ny);
            r1 = cellOf((std::max(m_ys[e], m_ys[g]) + m_margin - f.y0) * f.perRow, f.ny);
        };
        // Long edges across the cell reach many of its parts: a cell whose
        // parts would hold more than a few entries per edge stays whole.
        int64_t entries = 0;
        for (int64_t k = m_cellStart[cell]; k < m_cellStart[cell + 1] && entries <= kMostPerEdge * count; ++k) {
            int64_t c0, c1, r0, r1;
            parts(m_cellEdges[k], c0, c1, r0, r1);
            entries += (c1 - c0 + 1) * (r1 - r0 + 1);
        }
        if (entries > kMostPerEdge * count) continue;
        f.start.assign(static_cast<size_t>(f.nx * f.ny + 1), 0);
        for (int64_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            int64_t c0, c1, r0, r1;
            parts(m_cellEdges[k], c0, c1, r0, r1);
            for (int64_t r = r0; r <= r1; ++r)
                for (int64_t q = c0; q <= c1; ++q) ++f.start[static_cast<size_t>(r * f.nx + q + 1)];
        }
        for (size_t i = 1; i < f.start.size(); ++i) f.start[i] += f.start[i - 1];
        f.edges.assign(static_cast<size_t>(f.start.back()), 0);
        std::vector<int64_t> fill(f.start.begin(), f.start.end() - 1);
        for (int64_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            int64_t c0, c1, r0, r1;
            parts(m_cellEdges[k], c0, c1, r0, r1);
            for (int64_t r = r0; r <= r1; ++r)
                for (int64_t q = c0; q <= c1; ++q) f.edges[static_cast<size_t>(fill[static_cast<size_t>(r * f.nx + q)]++)] = m_cellEdges[k];
        }
        m_fineOf[static_cast<size_t>(cell)] = static_cast<int64_t>(m_fine.size());
        m_fine.push_back(std::move(f));
    }
}

bool RegionIndex::layOut(int64_t nx, int64_t ny, int64_t slabs, int64_t budget) {
    m_nx = nx;
    m_ny = ny;
    m_slabs = slabs;
    m_perColumn = static_cast<double>(nx) / (m_x1 - m_x0);
    m_perRow = static_cast<double>(ny) / (m_y1 - m_y0);
    m_perSlab = static_cast<double>(slabs) / (m_y1 - m_y0);

    struct Reach {
        int64_t c0, c1, r0, r1, s0, s1;
    };
    auto reach = [&](int64_t e) {
        const int64_t f = e + 1 == m_n ? 0 : e + 1;
        const double xa = m_xs[e], ya = m_ys[e], xb = m_xs[f], yb = m_ys[f];
        return Reach{column(std::min(xa, xb) - m_margin), column(std::max(xa, xb) + m_margin),
                     gridRow(std::min(ya, yb) - m_margin), gridRow(std::max(ya, yb) + m_margin),
                     slab(std::min(ya, yb)), slab(std::max(ya, yb))};
    };

    int64_t entries = 0;
    for (int64_t e = 0; e < m_n && entries <= budget; ++e) {
        const Reach r = reach(e);
        entries += (r.c1 - r.c0 + 1) * (r.r1 - r.r0 + 1) + (r.s1 - r.s0 + 1);
    }
    if (entries > budget && (nx > 1 || ny > 1 || slabs > 1)) return false;

    m_cellStart.assign(static_cast<size_t>(nx * ny + 1), 0);
    m_slabStart.assign(static_cast<size_t>(slabs + 1), 0);
    for (int64_t e = 0; e < m_n; ++e) {
        const Reach r = reach(e);
        for (int64_t row = r.r0; row <= r.r1; ++row)
            for (int64_t c = r.c0; c <= r.c1; ++c) ++m_cellStart[static_cast<size_t>(row * nx + c + 1)];
        for (int64_t s = r.s0; s <= r.s1; ++s) ++m_slabStart[static_cast<size_t>(s + 1)];
    }
    for (size_t i = 1; i < m_cellStart.size(); ++i) m_cellStart[i] += m_cellStart[i - 1];
    for (size_t i = 1; i < m_slabStart.size(); ++i) m_slabStart[i] += m_slabStart[i - 1];
    m_cellEdges.assign(static_cast<size_t>(m_cellStart.back()), 0);
    m_slabEdges.assign(static_cast<size_t>(m_slabStart.back()), 0);
    std::vector<int64_t> cellFill(m_cellStart.begin(), m_cellStart.end() - 1);
    std::vector<int64_t> slabFill(m_slabStart.begin(), m_slabStart.end() - 1);
    for (int64_t e = 0; e < m_n; ++e) {
        const Reach r = reach(e);
        for (int64_t row = r.r0; row <= r.r1; ++row)
            for (int64_t c = r.c0; c <= r.c1; ++c) m_cellEdges[static_cast<size_t>(cellFill[row * nx + c]++)] = e;
        for (int64_t s = r.s0; s <= r.s1; ++s) m_slabEdges[static_cast<size_t>(slabFill[s]++)] = e;
    }

    // A cell no edge reaches holds no border, so one winding number serves
    // every point that falls into it; its centre stands for them (unless
    // rounding puts the centre into a neighbour, and the cell is tested per
    // point).
    m_cellAnswer.assign(static_cast<size_t>(nx * ny), 0);
    for (int64_t row = 0; row < ny; ++row) {
        for (int64_t c = 0; c < nx; ++c) {
            const int64_t cell = row * nx + c;
            if (m_cellStart[cell + 1] != m_cellStart[cell]) continue;
            const double cx = m_x0 + (static_cast<double>(c) + 0.5) / m_perColumn;
            const double cy = m_y0 + (static_cast<double>(row) + 0.5) / m_perRow;
            if (column(cx) == c && gridRow(cy) == row)
                m_cellAnswer[static_cast<size_t>(cell)] = static_cast<int8_t>(winding(cx, cy));
        }
    }
    return true;
}

// The nonzero winding rule along the ray from P to +x (turnOf): only edges
// whose y range meets P's slab can cross it.
int RegionIndex::winding(double px, double py) const {
    const int64_t s = slab(py);
    int64_t turns = 0;
    for (int64_t k = m_slabStart[s]; k < m_slabStart[s + 1]; ++k) {
        const int64_t e = m_slabEdges[k];
        const int64_t f = e + 1 == m_n ? 0 : e + 1;
        turns += turnOf(m_xs[e], m_ys[e], m_xs[f], m_ys[f], px, py);
    }
    return turns != 0 ? -1 : 1;
}

bool RegionIndex::nearEdge(int64_t cell, double px, double py) const {
    const int64_t* first = m_cellEdges.data() + m_cellStart[cell];
    const int64_t* last = m_cellEdges.data() + m_cellStart[cell + 1];
    if (const int64_t fine = m_fineOf[static_cast<size_t>(cell)]; fine >= 0) {
        const Fine& f = m_fine[static_cast<size_t>(fine)];
        const int64_t part = cellOf((py - f.y0) * f.perRow, f.ny) * f.nx + cellOf((px - f.x0) * f.perColumn, f.nx);
        first = f.edges.data() + f.start[static_cast<size_t>(part)];
        last = f.edges.data() + f.start[static_cast<size_t>(part + 1)];
    }
    for (const int64_t* k = first; k < last; ++k) {
        const int64_t e = *k;
        const int64_t f = e + 1 == m_n ? 0 : e + 1;
        if (nearerThan(m_xs[e], m_ys[e], m_xs[f], m_ys[f], px, py, m_eps)) return true;
    }
    return false;
}

int64_t RegionIndex::entries() const {
    int64_t count = static_cast<int64_t>(m_cellEdges.size() + m_slabEdges.size());
    for (const Fine& f : m_fine) count += static_cast<int64_t>(f.edges.size());
    return count;
}

int RegionIndex::pointIn(double px, double py) const {
    if (m_plain || !finite(px, py)) return PointInPolygon(m_xs, m_ys, m_n, px, py, m_eps);
    if (px < m_x0 || px > m_x1 || py < m_y0 || py > m_y1) return 1;
    const int64_t cell = gridRow(py) * m_nx + column(px);
    if (const int answer = m_cellAnswer[static_cast<size_t>(cell)]) return answer;
    if (nearEdge(cell, px, py)) return 0;
    return winding(px, py);
}

int RegionIndex::segmentIn(double x1, double y1, double x2, double y2) const {
    if (m_plain || !finite(x1, y1) || !finite(x2, y2)) return SegInPolygon(m_xs, m_ys, m_n, x1, y1, x2, y2, m_eps);
    const double sx0 = std::min(x1, x2), sx1 = std::max(x1, x2), sy0 = std::min(y1, y2), sy1 = std::max(y1, y2);
    if (sx1 < m_x0 || sx0 > m_x1 || sy1 < m_y0 || sy0 > m_y1) return pointIn(x1, y1);

    auto near = [&](int64_t e) {
        const int64_t f = e + 1 == m_n ? 0 : e + 1;
        return SegSegDistance(m_xs[e], m_ys[e], m_xs[f], m_ys[f], x1, y1, x2, y2) < m_eps;
    };
    // Every edge nearer than eps to the segment reaches a cell of the
    // segment's box; the cells of one grid row are consecutive in the table.
    const int64_t c0 = column(sx0), c1 = column(sx1), r0 = gridRow(sy0), r1 = gridRow(sy1);
    int64_t candidates = 0;
    for (int64_t row = r0; row <= r1; ++row)
        candidates += m_cellStart[row * m_nx + c1 + 1] - m_cellStart[row * m_nx + c0];
    if (candidates >= m_n) {
        for (int64_t e = 0; e < m_n; ++e)
            if (near(e)) return 0;
    } else {
        for (int64_t row = r0; row <= r1; ++row)
            for (int64_t k = m_cellStart[row * m_nx + c0]; k < m_cellStart[row * m_nx + c1 + 1]; ++k)
                if (near(m_cellEdges[k])) return 0;
    }
    return pointIn(x1, y1);
}

}  // namespace brackwell
