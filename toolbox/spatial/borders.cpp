#include "toolbox/spatial/borders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <unordered_map>

#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/row_fetch.h"
#include "toolbox/spatial/point_index.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// How much wider than the exact region a candidate search looks: the loops'
// own tests are rounded, and a row just on a boundary must not be lost.
constexpr double kSearchSlack = 1e-6;

std::vector<PlanePoint> planePoints(const double* xs, const double* ys, int64_t n) {
    std::vector<PlanePoint> points(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) points[static_cast<size_t>(i)] = PlanePoint{xs[i], ys[i]};
    return points;
}

// The rows within radius of (x, y), in row order; every row when the radius
// is not finite.
void rowsWithin(const PointIndex& index, double x, double y, double radius, std::vector<int64_t>& rows) {
    rows.clear();
    if (!std::isfinite(radius)) {
        for (size_t i = 0; i < index.size(); ++i) rows.push_back(static_cast<int64_t>(i));
        return;
    }
    index.forEachCandidate(x, y, 1.0, radius * radius, [&](size_t i) { rows.push_back(static_cast<int64_t>(i)); });
    std::sort(rows.begin(), rows.end());
}

// (b - a) x (c - a): positive when c lies to the left of a -> b.
double side(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Row (x, y) on the edge P-A: nearly on its line and between its ends.
bool onEdge(double px, double py, double ax, double ay, double x, double y) {
    const double w = (x - px) * (ay - py) - (y - py) * (ax - px);
    return std::fabs(w) < 1e-10 && (x - ax) * (x - px) + (y - ay) * (y - py) <= 0;
}

// The shrink passes' region of an edge P-A: a disc about its middle holding
// every row that could be taken for it and every row that could stop one.
// Rows taken lie on the edge (the disc on it as diameter) or see it under θ
// or wider, within |PA|/2 · cot(θ/2) of its middle; a row stopping another
// lies in the triangle of that row and the edge, or on the edge.
double shrinkReachFactor(double k) {
    if (!(k < 2)) return kInfinity;  // θ 0 (or no number): every row sees every edge
    if (k <= 0) return 1.0 + kSearchSlack;
    const double theta = std::acos(k / 2);
    return std::max(1.0, 1.0 / std::tan(theta / 2)) * (1.0 + kSearchSlack);
}

}  // namespace

// ------------------------------------------------------------ convex border

int64_t borderStartRow(const double* ys, int64_t n) {
    double least = 1.0e100;
    int64_t start = -1;
    for (int64_t i = 0; i < n; ++i)
        if (ys[i] < least) {
            least = ys[i];
            start = i;
        }
    return start;
}

namespace {

// One row the convex walk's choice may hinge on.
struct Turn {
    int64_t row;
    double c;  // cosine of the turn to it
    double d;  // its distance
};

// The rows of [begin, end) whose cosine from (cx, cy) in the direction
// (dx, dy) comes within 3e-10 of the largest before them in the stretch, in
// row order. The walk's choice keeps a best cosine never more than 1e-10
// below the largest seen, and a row 2e-10 or more below that is neither
// better nor tied: the rows left out would change nothing.
void turnCandidates(const double* xs, const double* ys, int64_t begin, int64_t end, int64_t current, double dx,
                    double dy, std::vector<Turn>& out) {
    out.clear();
    const double cx = xs[current], cy = ys[current];
    const double dirLength = std::sqrt(dx * dx + dy * dy);
    double largest = -kInfinity;
    for (int64_t i = begin; i < end; ++i) {
        if (i == current) continue;
        const double ex = xs[i] - cx, ey = ys[i] - cy;
        const double d = std::sqrt(ex * ex + ey * ey);
        if (d < 1e-10) continue;
        const double c = (ey * dy + ex * dx) / dirLength / d;
        if (!(c > largest - 3e-10)) continue;
        out.push_back(Turn{i, c, d});
        if (c > largest) largest = c;
    }
}

}  // namespace

std::vector<int64_t> ConvexBorder(const double* xs, const double* ys, int64_t n) {
    std::vector<int64_t> border;
    const int64_t start = borderStartRow(ys, n);
    if (start < 0) return border;
    border.push_back(start);
    std::vector<uint8_t> taken(static_cast<size_t>(n), 0);
    taken[static_cast<size_t>(start)] = 1;
    // Every step looks at every row: large files share the rows out in
    // stretches, each stretch narrowed to its candidates at once, and the
    // candidates are then weighed in row order as one loop would.
    const int64_t stretches =
        n < (int64_t{1} << 16) ? 1 : std::clamp<int64_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::vector<Turn>> candidates(static_cast<size_t>(stretches));
    int64_t current = start;
    double dx = 1, dy = 0;
    for (int64_t step = 0; step < n; ++step) {
        auto narrow = [&](int64_t k) {
            turnCandidates(xs, ys, n * k / stretches, n * (k + 1) / stretches, current, dx, dy,
                           candidates[static_cast<size_t>(k)]);
        };
        if (stretches == 1) {
            narrow(0);
        } else {
            std::vector<std::thread> workers;
            for (int64_t k = 1; k < stretches; ++k) workers.emplace_back(narrow, k);
            narrow(0);
            for (std::thread& w : workers) w.join();
        }
        double bestCos = -1.0e100, bestDistance = -1.0e100;
        int64_t candidate = start;
        for (const std::vector<Turn>& stretch : candidates)
            for (const Turn& t : stretch) {
                if (t.c - 1e-10 > bestCos) {
                    bestCos = t.c;
                    bestDistance = t.d;
                    candidate = t.row;
                } else if (std::fabs(t.c - bestCos) < 1e-10 && t.d > bestDistance) {
                    bestDistance = t.d;
                    candidate = t.row;
                }
            }
        // Closed, or a corner met again (a rounding tie): the border is whole.
        if (taken[static_cast<size_t>(candidate)]) break;
        taken[static_cast<size_t>(candidate)] = 1;
        border.push_back(candidate);
        dx = xs[candidate] - xs[current];
        dy = ys[candidate] - ys[current];
        current = candidate;
    }
    return border;
}

// ------------------------------------------------------------ shrinking

double concaveK(double degrees) { return 2 * std::cos(degrees * 0.017453292519943295); }

bool angleReaches(double ux, double uy, double vx, double vy, double wx, double wy, double k) {
    const double a2 = (ux - vx) * (ux - vx) + (uy - vy) * (uy - vy);
    const double b2 = (wx - vx) * (wx - vx) + (wy - vy) * (wy - vy);
    const double c2 = (ux - wx) * (ux - wx) + (uy - wy) * (uy - wy);
    return std::sqrt(a2 * b2) * k >= a2 + b2 - c2;
}

namespace {

// The shrink passes of one border. Which row an edge takes depends only on
// its ends and on the free rows of its reach disc, so it is kept per edge and
// found again only when a row of that disc has been flagged: a pass from the
// head then costs a look at each edge, not a search over all rows.
class Shrinker {
public:
    Shrinker(BorderList& border, const double* xs, const double* ys, std::vector<uint8_t>& flags, double k)
        : m_border(border),
          m_xs(xs),
          m_ys(ys),
          m_flags(flags),
          m_k(k),
          m_reach(shrinkReachFactor(k)),
          m_index(planePoints(xs, ys, static_cast<int64_t>(flags.size()))) {}

    void run() {
        for (;;) {
            BorderNode* edge = m_border.head();
            int64_t taken = -1;
            for (; edge && edge->next; edge = edge->next) {
                taken = known(edge).taken;
                if (taken >= 0) break;
            }
            if (taken < 0) return;
            m_flags[static_cast<size_t>(taken)] = 1;
            m_border.insertAfter(edge, BorderPoint{taken, m_xs[taken], m_ys[taken]});
            m_edges.erase(edge);
            for (auto it = m_edges.begin(); it != m_edges.end();) {
                const Edge& e = it->second;
                const double dx = m_xs[taken] - e.mx, dy = m_ys[taken] - e.my;
                it = !(dx * dx + dy * dy > e.reach * e.reach) ? m_edges.erase(it) : std::next(it);
            }
        }
    }

private:
    struct Edge {
        int64_t taken;  // -1: none
        double mx, my, reach;
    };

    const Edge& known(const BorderNode* edge) {
        auto it = m_edges.find(edge);
        if (it == m_edges.end()) it = m_edges.emplace(edge, find(edge->point, edge->next->point)).first;
        return it->second;
    }

    Edge find(const BorderPoint& p, const BorderPoint& a) {
        Edge e{-1, (p.x + a.x) / 2, (p.y + a.y) / 2, 0};
        e.reach = std::sqrt((a.x - p.x) * (a.x - p.x) + (a.y - p.y) * (a.y - p.y)) / 2 * m_reach;
        rowsWithin(m_index, e.mx, e.my, e.reach, m_near);
        m_free.clear();
        for (int64_t i : m_near)
            if (!m_flags[static_cast<size_t>(i)]) m_free.push_back(i);
        for (int64_t i : m_free) {
            const double x = m_xs[i], y = m_ys[i];
            if (onEdge(p.x, p.y, a.x, a.y, x, y) ||
                (angleReaches(p.x, p.y, x, y, a.x, a.y, m_k) && !blocked(p, a, i))) {
                e.taken = i;
                break;
            }
        }
        return e;
    }

    // Whether another free row lies strictly inside the triangle P, i, A or
    // on the edge P-A.
    bool blocked(const BorderPoint& p, const BorderPoint& a, int64_t i) const {
        const double ix = m_xs[i], iy = m_ys[i];
        const double sP = side(ix, iy, a.x, a.y, p.x, p.y);
        const double sA = side(p.x, p.y, ix, iy, a.x, a.y);
        const double sI = side(p.x, p.y, a.x, a.y, ix, iy);
        for (int64_t j : m_free) {
            if (j == i) continue;
            const double x = m_xs[j], y = m_ys[j];
            if (side(ix, iy, a.x, a.y, x, y) * sP > 0 && side(p.x, p.y, ix, iy, x, y) * sA > 0 &&
                side(p.x, p.y, a.x, a.y, x, y) * sI > 0)
                return true;
            if (onEdge(p.x, p.y, a.x, a.y, x, y)) return true;
        }
        return false;
    }

    BorderList& m_border;
    const double* m_xs;
    const double* m_ys;
    std::vector<uint8_t>& m_flags;
    double m_k;
    double m_reach;
    PointIndex m_index;
    std::unordered_map<const BorderNode*, Edge> m_edges;
    std::vector<int64_t> m_near, m_free;
};

}  // namespace

void ShrinkBorder(BorderList& border, const double* xs, const double* ys, std::vector<uint8_t>& flags, double k) {
    Shrinker(border, xs, ys, flags, k).run();
}

// ------------------------------------------------------------ expanding

namespace {

class Expander {
public:
    Expander(const double* xs, const double* ys, int64_t n, double k)
        : m_xs(xs), m_ys(ys), m_k(k), m_onBorder(static_cast<size_t>(n), 0) {}

    // Row r (1-based) offered to the ring.
    void offer(int64_t r) {
        const BorderPoint point{r, m_xs[r - 1], m_ys[r - 1]};
        if (m_list.count() < 4) {
            add(m_list.tail(), point);
            return;
        }
        if (PointInPolygonList(m_list, point.x, point.y, 1e-16) == -1) return;
        // The closing edge (tail, head) first; a point put there becomes the head.
        BorderNode* after = nullptr;
        double best = 1.0e100;
        const double closing = PointSegDistance(m_list.tail()->point.x, m_list.tail()->point.y, m_list.head()->point.x,
                                                m_list.head()->point.y, point.x, point.y);
        if (closing < best) best = closing;
        for (BorderNode* u = m_list.head(); u->next; u = u->next) {
            const double d = PointSegDistance(u->point.x, u->point.y, u->next->point.x, u->next->point.y, point.x, point.y);
            if (d < best) {
                best = d;
                after = u;
            }
        }
        add(after, point);
        repair();
    }

    bool onBorder(int64_t r) const { return m_onBorder[static_cast<size_t>(r - 1)] != 0; }

    // Reverses the stretch between two crossing edges until none cross; false
    // when it gives up after count² reversals, which a ring of coincident
    // points can need forever.
    bool untangle() {
        if (m_list.count() < 4) return true;
        const int64_t limit = m_list.count() * m_list.count();
        for (int64_t reversals = 0;; ++reversals) {
            BorderNode* v = nullptr;
            BorderNode* m = nullptr;
            if (!findCrossing(v, m)) return true;
            if (reversals >= limit) return false;
            while (v != m) {
                std::swap(v->point, m->point);
                v = v->next;
                if (v == m) break;
                m = m->prev;
            }
        }
    }

    BorderList take() { return std::move(m_list); }

private:
    void add(BorderNode* after, const BorderPoint& point) {
        m_list.insertAfter(after, point);
        ++m_onBorder[static_cast<size_t>(point.row - 1)];
    }

    void repair() {
        while (m_list.count() >= 4) {
            BorderNode* spike = nullptr;
            for (BorderNode* v = m_list.head(); v; v = v->next) {
                const BorderNode* u = v->prev ? v->prev : m_list.tail();
                const BorderNode* w = v->next ? v->next : m_list.head();
                if (!angleReaches(u->point.x, u->point.y, v->point.x, v->point.y, w->point.x, w->point.y, m_k) &&
                    PointInPolygonListExcept(m_list, v, 1e-16) == -1) {
                    spike = v;
                    break;
                }
            }
            if (!spike) return;
            --m_onBorder[static_cast<size_t>(spike->point.row - 1)];
            m_list.remove(spike);
        }
    }

    // The first pair of crossing edges: (before V, V) against (M, after M),
    // M from the record after V up to the edge ending at the tail.
    bool findCrossing(BorderNode*& v, BorderNode*& m) const {
        const BorderNode* lastButOne = m_list.tail()->prev;
        for (v = m_list.head(); v; v = v->next) {
            const BorderPoint& e1 = (v->prev ? v->prev : m_list.tail())->point;
            for (m = v->next; m && m->next; m = m->next) {
                if (v == m_list.head() && m == lastButOne) continue;  // they share the tail
                const BorderPoint& e2 = m->next->point;
                if (SegSegDistance(e1.x, e1.y, v->point.x, v->point.y, m->point.x, m->point.y, e2.x, e2.y) < 1e-16)
                    return true;
            }
        }
        return false;
    }

    const double* m_xs;
    const double* m_ys;
    double m_k;
    BorderList m_list;
    std::vector<int64_t> m_onBorder;  // records per row
};

}  // namespace

BorderList ExpandBorder(const double* xs, const double* ys, int64_t n, double k, bool decouple, bool& untangled) {
    Expander ring(xs, ys, n, k);
    for (int64_t r = 1; r <= n; ++r) ring.offer(r);
    untangled = true;
    if (decouple) {
        untangled = ring.untangle();
        // Rows already on the border are not put in again: a second record of
        // the same row would write it twice.
        for (int64_t r = 1; r <= n; ++r)
            if (!ring.onBorder(r)) ring.offer(r);
    }
    return ring.take();
}

// ------------------------------------------------------------ line-length walk

namespace {

// The walk's edges so far, kept in cells of a square grid so that the test
// of a step against them tries only the edges near it. A step and an edge
// that the distance between segments puts under 1e-20 apart touch or cross
// (up to rounding far below the margin the cells are grown by); edges too
// short to have a direction, or too long for a few cells, are tried for
// every step.
class WalkEdges {
public:
    WalkEdges(const double* xs, const double* ys, int64_t n, double maxLength) {
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (int64_t i = 0; i < n; ++i) {
            if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) continue;
            x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
            y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
        }
        if (!(x0 <= x1)) return;  // no finite point: every edge in the list
        const double extent = std::max(x1 - x0, y1 - y0);
        const double size = std::max({extent, std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)});
        if (!std::isfinite(size)) return;
        m_margin = 1e-9 * size + 1e-20;
        m_short = 1e-13 * size;
        // Steps are at most maxLength long: cells of about that size (no
        // smaller than a millionth of the points' extent) hold a step in a
        // few of them.
        m_cell = std::max(std::isfinite(maxLength) ? maxLength / 4 : extent, extent * 1e-6);
        if (!(m_cell > 0)) m_cell = std::max(size, 1.0);
        m_x0 = x0 - 2 * m_margin;
        m_y0 = y0 - 2 * m_margin;
        m_grid = true;
    }

    // The edge from border record a to b, the newest; edge k joins the
    // records k and k + 1 of the walk.
    void add(const BorderPoint& a, const BorderPoint& b) {
        const int64_t id = static_cast<int64_t>(m_edges.size());
        m_edges.push_back(Edge{a, b});
        m_seen.push_back(-1);
        int64_t c0, c1, r0, r1;
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (!m_grid || !(length >= m_short) ||
            !cells(std::min(a.x, b.x) - m_margin, std::max(a.x, b.x) + m_margin, std::min(a.y, b.y) - m_margin,
                   std::max(a.y, b.y) + m_margin, c0, c1, r0, r1)) {
            m_always.push_back(id);
            return;
        }
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) m_cells[key(c, r)].push_back(id);
    }

    // Whether the step from (cx, cy), row `current`, to (px, py), row p,
    // comes under 1e-20 of an edge other than the newest one and those
    // with current or p at an end.
    // Records k of current and of p (-1 for a row not on the walk) name
    // edges to try first: a step back over rows already walked mostly
    // meets the edges next to its ends.
    bool crossed(int64_t current, int64_t currentRecord, double cx, double cy, int64_t p, int64_t pRecord, double px,
                 double py) {
        ++m_query;
        const int64_t newest = static_cast<int64_t>(m_edges.size()) - 1;
        // The step's box, grown as the edges' are: an edge whose box stays
        // apart from it by more than the margins is not near the step.
        const double qx0 = std::min(cx, px) - m_margin, qx1 = std::max(cx, px) + m_margin;
        const double qy0 = std::min(cy, py) - m_margin, qy1 = std::max(cy, py) + m_margin;
        auto meets = [&](int64_t id) {
            if (id == newest || m_seen[static_cast<size_t>(id)] == m_query) return false;
            m_seen[static_cast<size_t>(id)] = m_query;
            const BorderPoint& a = m_edges[static_cast<size_t>(id)].a;
            const BorderPoint& b = m_edges[static_cast<size_t>(id)].b;
            if (a.row == current || a.row == p || b.row == current || b.row == p) return false;
            if (m_grid && (std::max(a.x, b.x) + m_margin < qx0 || std::min(a.x, b.x) - m_margin > qx1 ||
                           std::max(a.y, b.y) + m_margin < qy0 || std::min(a.y, b.y) - m_margin > qy1))
                return false;
            return SegSegDistance(a.x, a.y, b.x, b.y, cx, cy, px, py) < 1e-20;
        };
        for (const int64_t id : {currentRecord - 2, pRecord - 2, pRecord + 1})
            if (id >= 0 && id <= newest && meets(id)) return true;
        for (int64_t id : m_always)
            if (meets(id)) return true;
        int64_t c0, c1, r0, r1;
        if (!cells(std::min(cx, px), std::max(cx, px), std::min(cy, py), std::max(cy, py), c0, c1, r0, r1)) {
            for (int64_t id = 0; id <= newest; ++id)
                if (meets(id)) return true;
            return false;
        }
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) {
                auto it = m_cells.find(key(c, r));
                if (it == m_cells.end()) continue;
                for (int64_t id : it->second)
                    if (meets(id)) return true;
            }
        return false;
    }

private:
    struct Edge {
        BorderPoint a, b;
    };

    // The cells a box reaches; false for a box beyond the grid or of more
    // than a few hundred cells.
    bool cells(double x0, double x1, double y0, double y1, int64_t& c0, int64_t& c1, int64_t& r0, int64_t& r1) const {
        if (!m_grid) return false;
        const double a = std::floor((x0 - m_x0) / m_cell), b = std::floor((x1 - m_x0) / m_cell);
        const double c = std::floor((y0 - m_y0) / m_cell), d = std::floor((y1 - m_y0) / m_cell);
        constexpr double kFar = 1e9;
        if (!(a >= -kFar && b <= kFar && c >= -kFar && d <= kFar) || (b - a + 1) * (d - c + 1) > 256) return false;
        c0 = static_cast<int64_t>(a), c1 = static_cast<int64_t>(b), r0 = static_cast<int64_t>(c), r1 = static_cast<int64_t>(d);
        return true;
    }
    static uint64_t key(int64_t c, int64_t r) {
        return (static_cast<uint64_t>(c + (int64_t{1} << 31)) << 32) ^ static_cast<uint64_t>(r + (int64_t{1} << 31));
    }

    bool m_grid = false;
    double m_margin = 0, m_short = 0, m_cell = 1, m_x0 = 0, m_y0 = 0;
    std::vector<Edge> m_edges;
    std::vector<int64_t> m_seen;  // the query that last tried each edge
    int64_t m_query = 0;
    std::vector<int64_t> m_always;
    std::unordered_map<uint64_t, std::vector<int64_t>> m_cells;
};

}  // namespace

BorderList LengthBorder(const double* xs, const double* ys, int64_t n, double maxLength, std::vector<uint8_t>& flags) {
    BorderList border;
    const int64_t start = borderStartRow(ys, n);
    if (start < 0) return border;
    flags[static_cast<size_t>(start)] = 1;
    border.pushBack(BorderPoint{start, xs[start], ys[start]});
    const PointIndex index(planePoints(xs, ys, n));
    WalkEdges edges(xs, ys, n, maxLength);
    std::vector<int64_t> record(static_cast<size_t>(n), -1);  // each row's place on the walk
    record[static_cast<size_t>(start)] = 0;
    const double nearlyBack = std::cos(0.0175);
    // A length that is no number passes no row over by distance.
    const double reach = std::isnan(maxLength) ? kInfinity : maxLength * (1 + kSearchSlack);
    std::vector<int64_t> near;
    int64_t current = start;
    double bx = -1, by = 0;
    for (int64_t step = 0; step < n; ++step) {
        const double cx = xs[current], cy = ys[current];
        const double backLength = std::sqrt(bx * bx + by * by);
        double bestKey = -1.0e100, bestDistance = 1.0e100;
        int64_t candidate = start;
        bool found = false;
        if (reach >= 0) rowsWithin(index, cx, cy, reach, near);
        else near.clear();
        for (int64_t p : near) {
            const double ex = xs[p] - cx, ey = ys[p] - cy;
            const double d = std::sqrt(ey * ey + ex * ex);
            if (d < 1e-10 || d > maxLength) continue;
            const double c = (ey * by + ex * bx) / backLength / d;
            const double key = bx * ey - by * ex < 1e-10 ? -c - 2 : c;
            if (key > 0.9999999999) continue;
            if (flags[static_cast<size_t>(p)] && p != start && key > nearlyBack) continue;
            // A row that would change nothing needs no crossing test.
            const bool better = key > bestKey + 1e-10;
            const bool tie = !better && std::fabs(key - bestKey) < 1e-10;
            if (!better && !tie) continue;
            if (tie && found && !(d < bestDistance)) continue;
            if (edges.crossed(current, record[static_cast<size_t>(current)], cx, cy, p, record[static_cast<size_t>(p)],
                              xs[p], ys[p]))
                continue;
            if (better) {
                bestKey = key;
                bestDistance = d;
                candidate = p;
                found = true;
            } else {
                found = true;
                if (d < bestDistance) {
                    bestDistance = d;
                    candidate = p;
                }
            }
        }
        if (!found || candidate == start) break;
        bx = cx - xs[candidate];
        by = cy - ys[candidate];
        flags[static_cast<size_t>(candidate)] = 1;
        edges.add(border.tail()->point, BorderPoint{candidate, xs[candidate], ys[candidate]});
        record[static_cast<size_t>(candidate)] = border.count();
        border.pushBack(BorderPoint{candidate, xs[candidate], ys[candidate]});
        current = candidate;
    }
    border.pushBack(border.head()->point);
    return border;
}

void FlagOutsideBand(const BorderList& border, const double* xs, const double* ys, std::vector<uint8_t>& flags,
                     double maxLength) {
    const int64_t n = static_cast<int64_t>(flags.size());
    std::vector<uint8_t> inBand(flags.size(), 0);
    auto tryRow = [&](const BorderPoint& a, const BorderPoint& b, int64_t i) {
        if (!flags[static_cast<size_t>(i)] && !inBand[static_cast<size_t>(i)] &&
            PointSegDistance(a.x, a.y, b.x, b.y, xs[i], ys[i]) < maxLength)
            inBand[static_cast<size_t>(i)] = 1;
    };
    if (std::isfinite(maxLength) && maxLength > 0) {
        // A row within L of an edge lies within |edge|/2 + L of its middle.
        const PointIndex index(planePoints(xs, ys, n));
        std::vector<int64_t> near;
        for (const BorderNode* e = border.head(); e && e->next; e = e->next) {
            const BorderPoint& a = e->point;
            const BorderPoint& b = e->next->point;
            const double half = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)) / 2;
            rowsWithin(index, (a.x + b.x) / 2, (a.y + b.y) / 2, (half + maxLength) * (1 + kSearchSlack), near);
            for (int64_t i : near) tryRow(a, b, i);
        }
    } else {
        for (const BorderNode* e = border.head(); e && e->next; e = e->next)
            for (int64_t i = 0; i < n; ++i) tryRow(e->point, e->next->point, i);
    }
    for (int64_t i = 0; i < n; ++i)
        if (!inBand[static_cast<size_t>(i)]) flags[static_cast<size_t>(i)] = 1;
}

// ------------------------------------------------------------ the operations

namespace {

struct FilePoints {
    std::vector<double> xs, ys;
    int64_t count() const { return static_cast<int64_t>(xs.size()); }
};

FilePoints readPoints(IDataReader& reader, int xColumn, int yColumn) {
    FilePoints points;
    if (!reader.MoveFirst()) return points;
    do {
        reader.SplitLine();
        points.xs.push_back(fieldNumber(reader, xColumn));
        points.ys.push_back(fieldNumber(reader, yColumn));
    } while (reader.MoveNext());
    return points;
}

// Creates the output and writes the header and the rows named (0-based), in
// the order given; the file is read once more, forward, for their texts.
bool writeBorder(Operation& op, Input& in, const std::vector<int64_t>& rows) {
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(in.path, kCloseBordSuffix), {in.path})) return false;
    out.write(in.reader.GetHeader());
    std::vector<std::string> texts(rows.size());
    RowFetch(in.reader).fetch(rows, [&](size_t k, IDataReader& reader) { texts[k] = std::string(lineBytes(reader)); });
    for (const std::string& text : texts) {
        if (out.failed()) break;
        out.writeLine(text);
    }
    return op.closeOutput(out);
}

// The rows of a border list, the closing copy of the head left out when the
// list ends with one; rowBase is what the records' first row is called.
std::vector<int64_t> listRows(const BorderList& border, bool closed, int64_t rowBase) {
    std::vector<int64_t> rows;
    for (const BorderNode* e = border.head(); e; e = e->next) {
        if (closed && e == border.tail() && e != border.head()) break;
        rows.push_back(e->point.row - rowBase);
    }
    return rows;
}

}  // namespace

bool runCloseBord(const CloseBordParams& p, tess::Feedback& feedback) {
    Operation op("Fun_CloseBord", feedback);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        const FilePoints points = readPoints(in.reader, p.xColumn, p.yColumn);
        return writeBorder(op, in, ConvexBorder(points.xs.data(), points.ys.data(), points.count()));
    });
}

bool runCloseBordPro(const CloseBordProParams& p, tess::Feedback& feedback) {
    if (!std::isfinite(p.angle)) {
        feedback.reportFailure(kConcaveAngleInvalidText);
        return false;
    }
    Operation op("Fun_CloseBordPro", feedback);
    const double k = concaveK(p.angle);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        if (p.model != static_cast<int64_t>(BorderModel::Shrink) && p.model != static_cast<int64_t>(BorderModel::Expand))
            return true;
        const FilePoints points = readPoints(in.reader, p.xColumn, p.yColumn);
        const double* xs = points.xs.data();
        const double* ys = points.ys.data();
        const int64_t n = points.count();
        std::vector<int64_t> rows;
        if (p.model == static_cast<int64_t>(BorderModel::Shrink)) {
            std::vector<uint8_t> flags(static_cast<size_t>(n), 0);
            BorderList border;
            for (int64_t i : ConvexBorder(xs, ys, n)) {
                flags[static_cast<size_t>(i)] = 1;
                border.pushBack(BorderPoint{i, xs[i], ys[i]});
            }
            if (!border.empty()) border.pushBack(border.head()->point);
            ShrinkBorder(border, xs, ys, flags, k);
            rows = listRows(border, true, 0);
        } else {
            bool untangled = true;
            const BorderList border = ExpandBorder(xs, ys, n, k, p.decouple, untangled);
            if (!untangled) op.fail((std::string(kDecoupleUnfinishedText) + in.path).c_str());
            rows = listRows(border, false, 1);
        }
        return writeBorder(op, in, rows);
    });
}

bool runCloseBordPro2(const CloseBordPro2Params& p, tess::Feedback& feedback) {
    // The angle is read only when the border is optimised.
    if (p.optimise && !std::isfinite(p.angle)) {
        feedback.reportFailure(kConcaveAngleInvalidText);
        return false;
    }
    Operation op("Fun_CloseBordPro2", feedback);
    const double k = concaveK(p.angle);
    return op.forEachInput(p.path, p.inputs, [&](Input& in) {
        const FilePoints points = readPoints(in.reader, p.xColumn, p.yColumn);
        const double* xs = points.xs.data();
        const double* ys = points.ys.data();
        const int64_t n = points.count();
        std::vector<uint8_t> flags(static_cast<size_t>(n), 0);
        BorderList border = LengthBorder(xs, ys, n, p.maxLength, flags);
        if (p.optimise && !border.empty()) {
            if (p.bandLimit) FlagOutsideBand(border, xs, ys, flags, p.maxLength);
            ShrinkBorder(border, xs, ys, flags, k);
        }
        return writeBorder(op, in, listRows(border, true, 0));
    });
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_CloseBord() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CloseBord", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, "-1 X").row(8, "-1 Y");
    if (!pages.ask(page)) return;
    CloseBordParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(2));
    p.xColumn = page.column(5);
    p.yColumn = page.column(8);
    if (runCloseBord(p, feedback)) plat::MessageBox(kCloseBordDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CloseBordPro() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CloseBordPro", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "1 算法模型 1:收缩法 2:扩展法\n")
        .row(3, "2 交叉解耦 1:是 2:否\n")
        .row(5, "-1 X")
        .row(6, "-1 Y")
        .row(8, "2 凹角>(o) 90 100 120 180")
        .note("注:凹角一般取(90,180]度\n2:3:1");
    if (!pages.ask(page)) return;
    CloseBordProParams p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.model = page.integer(2);
    p.decouple = page.integer(3) == 1;
    p.xColumn = page.column(5);
    p.yColumn = page.column(6);
    p.angle = page.real(8);
    if (runCloseBordPro(p, feedback)) plat::MessageBox(kCloseBordDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CloseBordPro2() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_CloseBordPro2", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "-1 X")
        .row(3, "-1 Y")
        .row(5, "3 最大线长 0.16666667=10/60 0.33333333=20/60 0.5=30/60 \r180")
        .row(7, "2 边界优化 1:是 2:否\n")
        .row(8, "2 凹角>(o) 90 100 120 180")
        .row(9, "1 限制带宽 1:是 2:否\n")
        .note("注:最大线长至少大于连通半径;凹角一般取(90,180]度;限制带宽指只在带宽范围(默认为最大线长)内优化边界,"
              "可稍提高效率\n7:8:2;7:9:2");
    if (!pages.ask(page)) return;
    CloseBordPro2Params p;
    p.path = page.path();
    p.inputs = inputsOfFileType(page.integer(1));
    p.xColumn = page.column(2);
    p.yColumn = page.column(3);
    p.maxLength = page.real(5);
    p.optimise = page.integer(7) == 1;
    p.angle = page.real(8);
    p.bandLimit = page.integer(9) == 1;
    if (runCloseBordPro2(p, feedback)) plat::MessageBox(kCloseBordDoneText);
} catch (...) {
    tess::reportThrown();
}
