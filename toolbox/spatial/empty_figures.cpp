#include "toolbox/spatial/empty_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <set>

#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/frame/operation.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/delaunay.h"
#include "toolbox/spatial/row_selection.h"

namespace brackwell {

Bounds boundsOfCorners(double x1, double y1, double x2, double y2) {
    return Bounds{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

std::vector<PlanePoint> pointsInBounds(const std::vector<PlanePoint>& points, const Bounds& b) {
    std::vector<PlanePoint> in;
    for (const PlanePoint& p : points)
        if (b.xmin <= p.x && p.x <= b.xmax && b.ymin <= p.y && p.y <= b.ymax) in.push_back(p);
    return in;
}

// ------------------------------------------------------------ rectangles

namespace {

// The lowest of the points put in so far within a range of their order,
// the leftmost of equally low ones.
class LowestIn {
public:
    explicit LowestIn(size_t count) {
        while (m_leaves < std::max<size_t>(count, 1)) m_leaves *= 2;
        m_tree.assign(2 * m_leaves, Low{});
    }
    void put(size_t i, double y) {
        size_t k = m_leaves + i;
        m_tree[k] = Low{y, i};
        for (k /= 2; k >= 1; k /= 2) m_tree[k] = lower(m_tree[2 * k], m_tree[2 * k + 1]);
    }
    // Of the points put in at [first, last]: the lowest, or none.
    bool lowest(size_t first, size_t last, double& y, size_t& at) const {
        Low best;
        if (first <= last)
            for (size_t a = first + m_leaves, b = last + m_leaves + 1; a < b; a /= 2, b /= 2) {
                if (a & 1) best = lower(best, m_tree[a++]);
                if (b & 1) best = lower(m_tree[--b], best);
            }
        if (best.at == kNone) return false;
        y = best.y;
        at = best.at;
        return true;
    }
    // The leftmost (or rightmost) point put in at [first, last] that lies no
    // higher than y; false when none does.
    bool farthestAtMost(size_t first, size_t last, double y, bool rightmost, size_t& at) const {
        if (first > last) return false;
        at = search(1, 0, m_leaves - 1, first, last, y, rightmost);
        return at != kNone;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Low {
        double y = INFINITY;
        size_t at = kNone;
    };
    static Low lower(const Low& a, const Low& b) {
        if (a.at == kNone) return b;
        if (b.at == kNone) return a;
        if (a.y < b.y || (a.y == b.y && a.at < b.at)) return a;
        return b;
    }
    size_t search(size_t node, size_t lo, size_t hi, size_t first, size_t last, double y, bool rightmost) const {
        if (hi < first || lo > last || m_tree[node].at == kNone || !(m_tree[node].y <= y)) return kNone;
        if (lo == hi) return lo;
        const size_t mid = lo + (hi - lo) / 2;
        const size_t a = rightmost ? search(2 * node + 1, mid + 1, hi, first, last, y, rightmost)
                                   : search(2 * node, lo, mid, first, last, y, rightmost);
        if (a != kNone) return a;
        return rightmost ? search(2 * node, lo, mid, first, last, y, rightmost)
                         : search(2 * node + 1, mid + 1, hi, first, last, y, rightmost);
    }

    size_t m_leaves = 1;
    std::vector<Low> m_tree;
};

// The search over the candidates of the plain enumeration: left and right
// sides at the bounds or at points (index 0 and m + 1 are the bounds' ends,
// 1 .. m the points by x), the base on the lower bound or on a point j, the
// top the lowest point strictly above the base between the sides, or the
// upper bound. A candidate lies inside the maximal one found by widening
// its sides while its top stays (same top, sides no nearer), and a value
// of it (the area; the shorter side with the longer) never falls as the
// sides move apart, so the best value of all candidates is the best of the
// maximal ones. These are found per base by a sweep upwards: the lowest
// point above the base between the sides gives one, then narrows the sides
// to itself. Which candidate the enumeration meets first with that value is
// found afterwards, on the first base that has it.
class RectSearch {
public:
    RectSearch(const std::vector<double>& X, const std::vector<double>& Y, const Bounds& b)
        : m_X(X), m_Y(Y), m_b(b), m_m(X.size() - 2) {}

    // The value the plain enumeration keeps: only strictly better ones
    // replace the start (area 0; shorter 0, longer 0).
    struct Value {
        double area = 0, shorter = 0, longer = 0;
    };

    // The sweep once, the best of either kind kept; then the first
    // candidate with each.
    EmptyRects find() {
        // The best of the maximal candidates, per base (0 for the lower
        // bound, j for point j), by area and by side.
        for (std::vector<Value>& best : m_best) best.assign(m_m + 1, Value{});
        {
            LowestIn all(m_m + 2);
            for (size_t i = 1; i <= m_m; ++i) all.put(i, m_Y[i]);
            onLowerBound(all, [&](size_t lo, size_t hi, double top, size_t) { offer(0, lo, hi, m_b.ymin, top); });
        }
        std::vector<size_t> byHeight(m_m);
        std::iota(byHeight.begin(), byHeight.end(), 1);
        std::stable_sort(byHeight.begin(), byHeight.end(), [&](size_t a, size_t c) { return m_Y[a] > m_Y[c]; });
        LowestIn above(m_m + 2);
        for (size_t g = 0; g < byHeight.size();) {
            size_t e = g;
            while (e < byHeight.size() && m_Y[byHeight[e]] == m_Y[byHeight[g]]) ++e;
            for (size_t q = g; q < e; ++q) {
                const size_t j = byHeight[q];
                onPoint(above, j, [&](size_t lo, size_t hi, double top, size_t) { offer(j, lo, hi, m_Y[j], top); });
            }
            for (size_t q = g; q < e; ++q) above.put(byHeight[q], m_Y[byHeight[q]]);
            g = e;
        }
        EmptyRects rects;
        rects.byArea = pick(false);
        rects.bySide = pick(true);
        return rects;
    }

private:
    Rect pick(bool bySide) {
        m_bySide = bySide;
        const std::vector<Value>& perBase = m_best[bySide ? 1 : 0];
        Value best;
        for (const Value& v : perBase)
            if (better(v, best)) best = v;
        if (!better(best, Value{})) return Rect{m_b.xmin, m_b.ymin, m_b.xmax, m_b.ymax};
        for (size_t base = 0; base <= m_m; ++base)
            if (same(perBase[base], best)) return firstOn(base, best);
        return Rect{m_b.xmin, m_b.ymin, m_b.xmax, m_b.ymax};  // not reached
    }

    Value valueOf(double x1, double y1, double x3, double y3) const {
        const double width = std::fabs(x1 - x3), height = std::fabs(y3 - y1);
        return Value{width * height, width >= height ? height : width, std::max(width, height)};
    }
    // The enumeration's replacement rule.
    bool better(const Value& v, const Value& than) const { return better(v, than, m_bySide); }
    static bool better(const Value& v, const Value& than, bool bySide) {
        if (!bySide) return v.area > than.area;
        return v.shorter > than.shorter || (v.shorter == than.shorter && v.longer > than.longer);
    }
    bool same(const Value& v, const Value& w) const {
        return m_bySide ? v.shorter == w.shorter && v.longer == w.longer : v.area == w.area;
    }
    void offer(size_t base, size_t lo, size_t hi, double y, double top) {
        const Value v = valueOf(m_X[lo], y, m_X[hi], top);
        if (better(v, m_best[0][base], false)) m_best[0][base] = v;
        if (better(v, m_best[1][base], true)) m_best[1][base] = v;
    }

    // The maximal candidates on the lower bound: each range of sides with
    // its lowest point between them (the leftmost of equal ones) as top,
    // split there; a range with no point between its sides reaches the
    // upper bound. each(lo, hi, top, the top's point or m + 2).
    template <typename Each>
    void onLowerBound(const LowestIn& all, Each&& each) const {
        std::vector<std::pair<size_t, size_t>> ranges{{0, m_m + 1}};
        while (!ranges.empty()) {
            const auto [lo, hi] = ranges.back();
            ranges.pop_back();
            double y;
            size_t at;
            if (hi - lo < 2 || !all.lowest(lo + 1, hi - 1, y, at)) {
                each(lo, hi, m_b.ymax, m_m + 2);
                continue;
            }
            each(lo, hi, y, at);
            ranges.emplace_back(lo, at);
            ranges.emplace_back(at, hi);
        }
    }

    // The maximal candidates on point j, `above` holding the points strictly
    // above it.
    template <typename Each>
    void onPoint(const LowestIn& above, size_t j, Each&& each) const {
        size_t lo = 0, hi = m_m + 1;
        for (;;) {
            double y;
            size_t at;
            if (!above.lowest(lo + 1, hi - 1, y, at)) {
                each(lo, hi, m_b.ymax, m_m + 2);
                return;
            }
            each(lo, hi, y, at);
            // Every point at that height narrows the sides at once: the
            // candidates between them and the nearest of them to j have the
            // same top and lie inside the one just given, which the
            // enumeration meets no later.
            size_t k;
            if (at < j && above.farthestAtMost(at, j - 1, y, true, k)) lo = k;
            if (above.farthestAtMost(j + 1, hi - 1, y, false, k)) hi = k;
        }
    }

    // The first candidate of the enumeration on this base with the best
    // value: of the maximal candidates with it, the one of the leftmost left
    // side, each with its nearest right side that keeps the top and reaches
    // the value (the value grows with the right side).
    Rect firstOn(size_t base, const Value& best) const {
        size_t bestLo = m_m + 2, bestK = m_m + 2;
        double bestTop = 0;
        const double y = base == 0 ? m_b.ymin : m_Y[base];
        auto consider = [&](size_t lo, size_t hi, double top, size_t at) {
            if (!same(valueOf(m_X[lo], y, m_X[hi], top), best) || lo > bestLo) return;
            // The top holds while the range keeps a point of its height: the
            // leftmost such (at) must stay between the sides.
            size_t from = lo + 1;
            if (base == 0) from = at <= m_m ? at + 1 : hi;
            else if (at <= m_m && at > base) from = at + 1;
            else from = base + 1;
            size_t a = from, c = hi;  // the first right side from `from` on with the value
            while (a < c) {
                const size_t mid = a + (c - a) / 2;
                if (better(valueOf(m_X[lo], y, m_X[mid], top), best) || same(valueOf(m_X[lo], y, m_X[mid], top), best))
                    c = mid;
                else
                    a = mid + 1;
            }
            if (lo < bestLo || a < bestK) {
                bestLo = lo;
                bestK = a;
                bestTop = top;
            }
        };
        LowestIn points(m_m + 2);
        if (base == 0) {
            for (size_t i = 1; i <= m_m; ++i) points.put(i, m_Y[i]);
            onLowerBound(points, consider);
        } else {
            for (size_t i = 1; i <= m_m; ++i)
                if (m_Y[i] > m_Y[base]) points.put(i, m_Y[i]);
            onPoint(points, base, consider);
        }
        return Rect{m_X[bestLo], y, m_X[bestK], bestTop};
    }

    const std::vector<double>& m_X;
    const std::vector<double>& m_Y;
    const Bounds& m_b;
    size_t m_m;
    bool m_bySide = false;
    std::vector<Value> m_best[2];
};

}  // namespace

EmptyRects largestEmptyRects(const std::vector<PlanePoint>& points, const Bounds& b) {
    const Rect whole{b.xmin, b.ymin, b.xmax, b.ymax};
    if (!(b.xmax > b.xmin) || !(b.ymax > b.ymin)) return EmptyRects{whole, whole};

    std::vector<PlanePoint> sorted = pointsInBounds(points, b);
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlanePoint& p, const PlanePoint& q) { return p.x < q.x; });
    // The points between two sentinels on the lower bound, at its two ends.
    const size_t m = sorted.size();
    std::vector<double> X(m + 2), Y(m + 2);
    X[0] = b.xmin;
    Y[0] = b.ymin;
    for (size_t i = 0; i < m; ++i) {
        X[i + 1] = sorted[i].x;
        Y[i + 1] = sorted[i].y;
    }
    X[m + 1] = b.xmax;
    Y[m + 1] = b.ymin;
    return RectSearch(X, Y, b).find();
}

// ------------------------------------------------------------ circles

namespace {

constexpr int64_t kNoPoint = -1;

// Where a candidate stands in the enumeration: its step, then the indexes
// and choices in the order the loops take them.
struct Place {
    int step = 0;
    int64_t a = 0, b = 0, c = 0;
    int sub = 0;
    bool operator<(const Place& o) const {
        if (step != o.step) return step < o.step;
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        if (c != o.c) return c < o.c;
        return sub < o.sub;
    }
};

// The enumeration's result is the first candidate of the greatest radius
// that lies in the bounds with no point strictly inside but those it is
// built through: every later one replaces it only when strictly larger.
// So the candidates are weighed here in any order, the largest radius and
// then the earliest place winning, and only those that could win are
// tested for room and emptiness. Which candidates can qualify at all: a
// circle with no point inside through three points is a circle of the
// Delaunay triangulation (of any, when more points lie on it), one through
// two points an edge of it or a chord of such a circle, so the candidates of
// three and of two points are taken from the triangulation's triangles and
// edges, and from the points lying on the larger of their circles; the
// candidates of one point and two sides come from every point. Their
// centres and radii are computed exactly as the enumeration computes them.
class CircleSearch {
public:
    CircleSearch(const std::vector<PlanePoint>& points, const Bounds& b)
        : m_p(points), m_b(b), m_index(points), m_n(static_cast<int64_t>(points.size())) {}

    // No point but the exempt ones strictly inside, on the squared distances
    // the enumeration compares; the points in `near` are looked at first.
    bool empty(double cx, double cy, double r, int64_t e1 = kNoPoint, int64_t e2 = kNoPoint, int64_t e3 = kNoPoint,
               const std::vector<int64_t>* near = nullptr) const {
        const double r2 = r * r;
        auto d2 = [&](size_t k) {
            const int64_t i = static_cast<int64_t>(k);
            if (i == e1 || i == e2 || i == e3) return std::numeric_limits<double>::infinity();
            const double dx = m_p[k].x - cx, dy = m_p[k].y - cy;
            return dx * dx + dy * dy;
        };
        if (near)
            for (const int64_t k : *near)
                if (d2(static_cast<size_t>(k)) < r2) return false;
        return !m_index.nearest(cx, cy, 1.0, d2, r2);
    }

    bool inBounds(double cx, double cy, double r) const {
        return cx - r >= m_b.xmin && cx + r <= m_b.xmax && cy - r >= m_b.ymin && cy + r <= m_b.ymax;
    }

    // Circles as wide as the shorter side: at an end, then through a point,
    // in the enumeration's order (the first that qualifies ends it).
    bool wholeWidth() {
        const double W = m_b.xmax - m_b.xmin, H = m_b.ymax - m_b.ymin;
        const bool wide = W >= H;
        const double r = wide ? std::fabs(H) / 2 : std::fabs(W) / 2;
        const double mid = wide ? (m_b.ymin + m_b.ymax) / 2 : (m_b.xmin + m_b.xmax) / 2;
        auto at = [&](double along) { return wide ? Circle{along, mid, r} : Circle{mid, along, r}; };
        for (const Circle c : {at(wide ? m_b.xmin + r : m_b.ymin + r), at(wide ? m_b.xmax - r : m_b.ymax - r)}) {
            if (empty(c.cx, c.cy, r)) {
                m_best = c;
                return true;
            }
        }
        triangulate();
        const double lo = wide ? m_b.xmin : m_b.ymin, hi = wide ? m_b.xmax : m_b.ymax;
        for (int64_t i = 0; i < m_n; ++i) {
            const PlanePoint& p = m_p[static_cast<size_t>(i)];
            const double across = wide ? p.y : p.x, along = wide ? p.x : p.y;
            const double s2 = r * r - (across - mid) * (across - mid);
            if (s2 < 0) continue;
            const double s = std::sqrt(s2);
            for (const double c : {along + s, along - s}) {
                if (c - r >= lo && c + r <= hi) {
                    const Circle circle = at(c);
                    if (empty(circle.cx, circle.cy, r, i, kNoPoint, kNoPoint, &neighbours(i))) {
                        m_best = circle;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // The candidates of one point and two sides, of two points and a side,
    // and of three points.
    Circle searched() {
        triangulate();
        m_found = false;
        m_best = Circle{};
        // The triangles first: their circles are nearly all empty, so the
        // largest sets a high bar early and most other candidates are
        // passed over on their radius alone.
        const std::vector<int64_t>& t = m_triangulation->triangles();
        for (size_t k = 0; k < t.size(); k += 3) throughThree({t[k], t[k + 1], t[k + 2]});
        for (int64_t i = 0; i < m_n; ++i)
            if (first(i)) corners(i);
        for (const auto& [i, j] : m_edges) {
            throughTwo(i, j);
            throughTwo(j, i);
        }
        moreOnCircles();
        return m_found ? m_best : Circle{};
    }

    const Circle& best() const { return m_best; }

private:
    const PlanePoint& p(int64_t i) const { return m_p[static_cast<size_t>(i)]; }
    bool first(int64_t i) const { return m_triangulation->representative(i) == i; }

    void triangulate() {
        if (m_triangulation) return;
        m_triangulation = std::make_unique<Delaunay>(m_p);
        // Each point's neighbours in the triangulation, the points any
        // circle through it meets first.
        m_start.assign(static_cast<size_t>(m_n + 1), 0);
        m_edges = m_triangulation->edges();
        for (const auto& [a, b] : m_edges) ++m_start[static_cast<size_t>(a + 1)], ++m_start[static_cast<size_t>(b + 1)];
        for (size_t k = 1; k < m_start.size(); ++k) m_start[k] += m_start[k - 1];
        m_adjacent.assign(static_cast<size_t>(m_start.back()), 0);
        std::vector<int64_t> fill(m_start.begin(), m_start.end() - 1);
        for (const auto& [a, b] : m_edges) {
            m_adjacent[static_cast<size_t>(fill[static_cast<size_t>(a)]++)] = b;
            m_adjacent[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = a;
        }
    }

    const std::vector<int64_t>& neighbours(int64_t i) const {
        m_near.clear();
        const int64_t r = m_triangulation->representative(i);
        if (r < 0) return m_near;
        m_near.assign(m_adjacent.begin() + m_start[static_cast<size_t>(r)], m_adjacent.begin() + m_start[static_cast<size_t>(r + 1)]);
        return m_near;
    }
    const std::vector<int64_t>& neighbours(int64_t i, int64_t j) const {
        neighbours(i);
        const int64_t r = m_triangulation->representative(j);
        if (r >= 0)
            m_near.insert(m_near.end(), m_adjacent.begin() + m_start[static_cast<size_t>(r)],
                          m_adjacent.begin() + m_start[static_cast<size_t>(r + 1)]);
        return m_near;
    }

    // The acceptance rule, weighed against the best so far by radius and
    // then by place.
    void offer(double cx, double cy, double r, const Place& place, int64_t e1, int64_t e2 = kNoPoint,
               int64_t e3 = kNoPoint) {
        if (!(r > 0)) return;
        if (m_found && (r < m_best.r || (r == m_best.r && !(place < m_place)))) return;
        if (!inBounds(cx, cy, r)) return;
        if (!empty(cx, cy, r, e1, e2, e3, e2 == kNoPoint ? &neighbours(e1) : &neighbours(e1, e2))) return;
        m_best = Circle{cx, cy, r};
        m_place = place;
        m_found = true;
    }

    // One point and two adjacent sides.
    void corners(int64_t i) {
        const double a = p(i).x - m_b.xmin, a2 = m_b.xmax - p(i).x;
        const double b = p(i).y - m_b.ymin, b2 = m_b.ymax - p(i).y;
        struct Corner {
            double p, q, x, y, sx, sy;  // distances, corner, direction of the centre
        };
        const Corner list[4] = {{a, b, m_b.xmin, m_b.ymin, 1, 1},
                                {a2, b, m_b.xmax, m_b.ymin, -1, 1},
                                {a2, b2, m_b.xmax, m_b.ymax, -1, -1},
                                {a, b2, m_b.xmin, m_b.ymax, 1, -1}};
        for (int k = 0; k < 4; ++k) {
            const Corner& c = list[k];
            const double root = std::sqrt(2 * c.p * c.q);
            const double rhos[2] = {c.p + c.q + root, c.p + c.q - root};
            for (int s = 0; s < 2; ++s) offer(c.x + c.sx * rhos[s], c.y + c.sy * rhos[s], rhos[s], Place{7, i, k, s, 0}, i);
        }
    }

    // Two points and one side; the centre on their bisector.
    void throughTwo(int64_t i, int64_t j) {
        const double xi = p(i).x, yi = p(i).y, xj = p(j).x, yj = p(j).y;
        const double dx = xj - xi, dy = yj - yi, d2 = dx * dx + dy * dy;
        if (d2 < 9.999999999999999e-33) return;
        const double mx = (xi + xj) / 2, my = (yi + yj) / 2;
        const double sides[4] = {m_b.xmin, m_b.xmax, m_b.ymin, m_b.ymax};
        for (int side = 0; side < 4; ++side) {
            const double s = sides[side];
            const bool vertical = side < 2;
            const double pi = (vertical ? xi : yi) - s, pj = (vertical ? xj : yj) - s, sigma = pi + pj;
            const double L = std::sqrt(d2 * std::fabs(pi * pj));
            double ts[2];
            int nt = 0;
            if (vertical) {
                if (std::fabs(dx) > 1e-16) {
                    ts[nt++] = (sigma * dy / 2 + L) / (dx * dx);
                    ts[nt++] = (sigma * dy / 2 - L) / (dx * dx);
                } else if (std::fabs(pi) > 1e-16 && std::fabs(dy) > 1e-16) {
                    ts[nt++] = (d2 - sigma * sigma) / 4 / dy / sigma;
                }
            } else {
                if (std::fabs(dy) > 1e-16) {
                    ts[nt++] = (-sigma * dx / 2 + L) / (dy * dy);
                    ts[nt++] = (-sigma * dx / 2 - L) / (dy * dy);
                } else if (std::fabs(pi) > 1e-16 && std::fabs(dx) > 1e-16) {
                    ts[nt++] = (sigma * sigma - d2) / 4 / dx / sigma;
                }
            }
            for (int k = 0; k < nt; ++k) {
                const double cx = mx + ts[k] * dy, cy = my - ts[k] * dx;
                offer(cx, cy, std::fabs(vertical ? cx - s : cy - s), Place{8, i, j, side, k}, i, j);
            }
        }
    }

    // Three points in each of their orders (the clockwise ones give no
    // circle).
    void throughThree(const std::array<int64_t, 3>& v) {
        static constexpr int kOrders[6][3] = {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}, {0, 2, 1}, {2, 1, 0}, {1, 0, 2}};
        for (const auto& o : kOrders) triple(v[o[0]], v[o[1]], v[o[2]]);
    }

    void triple(int64_t A, int64_t B, int64_t C) {
        const double xa = p(A).x, ya = p(A).y, xb = p(B).x, yb = p(B).y, xc = p(C).x, yc = p(C).y;
        const double D = 2 * ((xb - xa) * (yc - ya) - (yb - ya) * (xc - xa));
        if (D < 1e-16) return;
        const double a2 = xa * xa + ya * ya, b2 = xb * xb + yb * yb, c2 = xc * xc + yc * yc;
        const double cx = (a2 * (yb - yc) + b2 * (yc - ya) + c2 * (ya - yb)) / D;
        const double cy = (a2 * (xc - xb) + b2 * (xa - xc) + c2 * (xb - xa)) / D;
        const double r = std::hypot(xb - xa, yb - ya) * std::hypot(xc - xb, yc - yb) * std::hypot(xa - xc, ya - yc) /
                         std::fabs(D);
        offer(cx, cy, r, Place{9, A, B, C, 0}, A, B, C);
    }

    // Points lying on a circle of the triangulation with more than three of
    // them (a lattice's squares, points on a ring): every circle through
    // three of them and every chord of them is a candidate, though the
    // triangulation holds only some. Far from the origin the enumeration's
    // centres are rounded off by up to about 2^-52 * (x*x + y*y) * edge / D,
    // so it may take three points whose true circle holds a fourth just
    // inside for empty: the points as near the circle as that count as on
    // it. Only circles that may reach the best radius are looked at; with
    // more than kMostOnCircle points on one circle only the triangulation's
    // own triangles and edges are taken.
    void moreOnCircles() {
        constexpr size_t kMostOnCircle = 160;
        // Bounds the work where the rounding band holds many points (dense
        // points far from the origin): the circles that reach furthest are
        // looked at first.
        constexpr size_t kMostInBand = 48;
        constexpr int64_t kMostTriples = int64_t{1} << 22;
        constexpr double kUnit = std::numeric_limits<double>::epsilon();
        const std::vector<int64_t>& t = m_triangulation->triangles();
        struct Near {
            double ox, oy, r, slack;
        };
        std::vector<Near> circles;
        for (size_t k = 0; k < t.size(); k += 3) {
            const PlanePoint &a = p(t[k]), &b = p(t[k + 1]), &c = p(t[k + 2]);
            // The circle in a form good enough to find the points near it.
            const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
            const double d = 2 * (bx * cy - by * cx);
            if (!(d != 0)) continue;
            const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
            const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
            const double r = std::hypot(ux, uy);
            const double far = std::max({a.x * a.x + a.y * a.y, b.x * b.x + b.y * b.y, c.x * c.x + c.y * c.y});
            const double edges = std::hypot(bx, by) + std::hypot(cx, cy) + std::hypot(c.x - b.x, c.y - b.y);
            const double slack = kUnit * far * edges / std::fabs(d) + r * 1e-6;
            if (!(r + slack >= m_best.r) || !std::isfinite(r) || !std::isfinite(slack)) continue;
            const double ox = a.x + ux, oy = a.y + uy;
            if (!(std::min({ox - m_b.xmin, m_b.xmax - ox, oy - m_b.ymin, m_b.ymax - oy}) >= r - 2 * slack)) continue;
            circles.push_back(Near{ox, oy, r, slack});
        }
        std::stable_sort(circles.begin(), circles.end(),
                         [](const Near& x, const Near& y) { return x.r + x.slack > y.r + y.slack; });
        std::set<std::vector<int64_t>> seen;
        std::vector<int64_t> on;
        int64_t triples = 0;
        for (const auto& [ox, oy, r, slack] : circles) {
            if (!(r + slack >= m_best.r)) break;
            on.clear();
            const double reach = r + slack;
            auto d2 = [&](size_t q) {
                if (m_triangulation->representative(static_cast<int64_t>(q)) != static_cast<int64_t>(q))
                    return std::numeric_limits<double>::infinity();
                const double ex = m_p[q].x - ox, ey = m_p[q].y - oy;
                return ex * ex + ey * ey;
            };
            if (slack <= r * 1e-3) {
                m_index.forEachCandidate(ox, oy, 1.0, reach * reach, [&](size_t q) {
                    if (d2(q) <= reach * reach) on.push_back(static_cast<int64_t>(q));
                });
            } else {
                // The band may be wide enough to hold most of the points:
                // only as many as can be taken are looked for.
                m_index.nearestFew(ox, oy, 1.0, kMostInBand + 1, d2, m_few);
                for (const PointIndex::Found& f : m_few)
                    if (f.d2 <= reach * reach) on.push_back(static_cast<int64_t>(f.index));
                if (on.size() > kMostInBand) continue;
            }
            if (on.size() <= 3 || on.size() > kMostOnCircle) continue;
            std::sort(on.begin(), on.end());
            if (!seen.insert(on).second) continue;
            const int64_t k = static_cast<int64_t>(on.size());
            if (triples + k * k * k > kMostTriples) continue;
            triples += k * k * k;
            for (const int64_t i : on)
                for (const int64_t j : on) {
                    if (i == j) continue;
                    throughTwo(i, j);
                    for (const int64_t l : on)
                        if (l != i && l != j) triple(i, j, l);
                }
        }
    }

    const std::vector<PlanePoint>& m_p;
    const Bounds& m_b;
    PointIndex m_index;
    int64_t m_n;
    std::unique_ptr<Delaunay> m_triangulation;
    std::vector<std::pair<int64_t, int64_t>> m_edges;
    std::vector<int64_t> m_start, m_adjacent;
    mutable std::vector<int64_t> m_near;
    std::vector<PointIndex::Found> m_few;
    Circle m_best;
    Place m_place;
    bool m_found = false;
};

}  // namespace

Circle largestEmptyCircle(const std::vector<PlanePoint>& points, const Bounds& b) {
    const std::vector<PlanePoint> in = pointsInBounds(points, b);
    CircleSearch search(in, b);
    if (search.wholeWidth()) return search.best();
    return search.searched();
}

// ------------------------------------------------------------ the operations

namespace {

constexpr char kOpenFile1Failed[] = "Open File1 Failed!";
constexpr char kOpenFile2Failed[] = "Open File2 Failed!";

bool openOrSay(const Operation& op, ReaderHolder<IDataReader>& reader, const std::string& path, const char* failed) {
    reader.reset(op.newReader());
    if (reader && reader->Open(path.c_str())) return true;
    op.fail(failed);
    return false;
}

// The bounds of every data row's point: they start at the first row's and
// widen row by row. All 0 for a file without data rows.
Bounds boundsOfRows(IDataReader& reader, int xColumn, int yColumn) {
    Bounds b;
    if (!reader.MoveFirst()) return b;
    reader.SplitLine();
    b.xmin = b.xmax = fieldNumber(reader, xColumn);
    b.ymin = b.ymax = fieldNumber(reader, yColumn);
    do {
        reader.SplitLine();
        const double x = fieldNumber(reader, xColumn), y = fieldNumber(reader, yColumn);
        if (x <= b.xmin) b.xmin = x;
        if (x >= b.xmax) b.xmax = x;
        if (y <= b.ymin) b.ymin = y;
        if (y >= b.ymax) b.ymax = y;
    } while (reader.MoveNext());
    return b;
}

// Every data row's point, and the number formats of the first row's texts.
struct Scatter {
    std::vector<PlanePoint> points;
    std::string xFormat = tess::fixedFormat(0), yFormat = tess::fixedFormat(0);
};

Scatter readScatter(IDataReader& reader, int xColumn, int yColumn) {
    Scatter s;
    if (!reader.MoveFirst()) return s;
    reader.SplitLine();
    s.xFormat = tess::fixedFormat(tess::decimalsOf(fieldAt(reader, xColumn)));
    s.yFormat = tess::fixedFormat(tess::decimalsOf(fieldAt(reader, yColumn)));
    do {
        reader.SplitLine();
        s.points.push_back(PlanePoint{fieldNumber(reader, xColumn), fieldNumber(reader, yColumn)});
    } while (reader.MoveNext());
    return s;
}

}  // namespace

bool runMaxRectInRect(const MaxRectParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MaxRectInRect", feedback);
    if (!op.bindPenwold()) return false;
    Bounds b;
    if (p.boundMode == 1) {
        ReaderHolder<IDataReader> border;
        if (!openOrSay(op, border, p.borderPath, kOpenFile1Failed)) return false;
        b = boundsOfRows(*border.get(), p.borderX, p.borderY);
    } else if (p.boundMode == 2) {
        b = boundsOfCorners(p.x1, p.y1, p.x2, p.y2);
    }
    ReaderHolder<IDataReader> reader;
    if (!openOrSay(op, reader, p.scatterPath, kOpenFile2Failed)) return false;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.scatterPath, kMaxRectSuffix), {p.scatterPath})) return false;
    out.write(std::string(1, reader->GetMark()) + " X1 Y1 X3 Y3\r\n");
    const Scatter s = readScatter(*reader.get(), p.x, p.y);
    const EmptyRects rects = largestEmptyRects(s.points, b);
    for (const Rect& r : {rects.byArea, rects.bySide})
        out.write(tess::formatNumber(s.xFormat.c_str(), r.x1) + " " + tess::formatNumber(s.yFormat.c_str(), r.y1) + " " +
                  tess::formatNumber(s.xFormat.c_str(), r.x3) + " " + tess::formatNumber(s.yFormat.c_str(), r.y3) +
                  "\r\n");
    return op.closeOutput(out);
}

bool runMaxCircInRect(const MaxCircParams& p, tess::Feedback& feedback) {
    Operation op("Fun_MaxCircInRect", feedback);
    if (!op.bindPenwold()) return false;
    Bounds b;
    if (p.boundMode == 1) {
        b = boundsOfCorners(p.x1, p.y1, p.x2, p.y2);
    } else if (p.boundMode == 2) {
        ReaderHolder<IDataReader> bound;
        if (!openOrSay(op, bound, p.boundPath, kOpenFile1Failed)) return false;
        if (p.rectMode == 1) {
            b = boundsOfRows(*bound.get(), p.boundX, p.boundY);
        } else if (p.rectMode == 2 && bound->MoveFirst()) {
            bound->SplitLine();
            b = boundsOfCorners(fieldNumber(*bound.get(), p.boundX1), fieldNumber(*bound.get(), p.boundY1),
                                fieldNumber(*bound.get(), p.boundX2), fieldNumber(*bound.get(), p.boundY2));
        }
    }
    ReaderHolder<IDataReader> reader;
    if (!openOrSay(op, reader, p.scatterPath, kOpenFile2Failed)) return false;
    tess::OutputFile out;
    if (!op.createOutput(out, tess::outputPathFor(p.scatterPath, kMaxCircSuffix), {p.scatterPath})) return false;
    out.write(std::string(1, reader->GetMark()) + " Name X0 Y0 R\r\n");
    const Scatter s = readScatter(*reader.get(), p.x, p.y);
    const Circle c = largestEmptyCircle(s.points, b);
    out.write("CirMax  " + tess::formatNumber(s.xFormat.c_str(), c.cx) + " " +
              tess::formatNumber(s.yFormat.c_str(), c.cy) + " " + tess::formatNumber(s.xFormat.c_str(), c.r) + "\r\n");
    return op.closeOutput(out);
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_MaxRectInRect() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MaxRectInRect", feedback);
    Page bounds(Page::Form::TwoFiles);
    bounds.file("-2 矩形边界设置")
        .row(1, "1 边界模式 1:文件边界 2:手动输入\n")
        .row(2, "1 X1")
        .row(3, "1 Y1")
        .file2("1 边界文件")
        .row(5, "-1 X")
        .row(6, "-1 Y")
        .note("点击\"确定\"进入下一步. 注:标准矩形区域中，不含已知点的最大面积标准矩形\n1:2:1;1:3:1;1:7:2;");
    if (!pages.ask(bounds)) return;
    Page scatter;
    scatter.file("1 散点文件").row(2, "-1 X").row(5, "-1 Y");
    if (!pages.ask(scatter)) return;
    MaxRectParams p;
    p.boundMode = bounds.integer(1);
    p.x1 = bounds.real(2);
    p.y1 = bounds.real(3);
    p.borderPath = bounds.path2();
    p.borderX = bounds.column(5);
    p.borderY = bounds.column(6);
    p.x2 = bounds.real(5);
    p.y2 = bounds.real(6);
    p.scatterPath = scatter.path();
    p.x = scatter.column(2);
    p.y = scatter.column(5);
    if (runMaxRectInRect(p, feedback)) plat::MessageBox(kMaxRectDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_MaxCircInRect() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_MaxCircInRect", feedback);
    Page scatter;
    scatter.file("1 散点文件")
        .row(1, "-1 X")
        .row(2, "-1 Y")
        .row(4, "1 边界模式 1:手动输入 2:文件输入\n")
        .row(5, "1 X1")
        .row(6, "1 Y1")
        .row(8, "1 X2")
        .row(9, "1 Y2")
        .note("注:矩形域中,求不含散点最大圆,不在矩形中的散点会被忽略.点击\"确定\"进入下一步.\n"
              "4:5:2;4:6:2;4:8:2;4:9:2;4:10:1");
    if (!pages.ask(scatter)) return;
    MaxCircParams p;
    p.scatterPath = scatter.path();
    p.x = scatter.column(1);
    p.y = scatter.column(2);
    p.boundMode = scatter.integer(4);
    p.x1 = scatter.real(5);
    p.y1 = scatter.real(6);
    p.x2 = scatter.real(8);
    p.y2 = scatter.real(9);
    if (p.boundMode == 2) {
        Page bound;
        bound.file("1 边界文件")
            .row(1, "1 矩形模式 1:文件边界 2:文件矩形\n")
            .row(2, "-1 X")
            .row(3, "-1 Y")
            .row(5, "-1 X1")
            .row(6, "-1 Y1")
            .row(8, "-1 X2")
            .row(9, "-1 Y2")
            .note("注:文件矩形,只取首行值,且不区分大小顺序.\n1:2:2;1:3:2;1:5:1;1:6:1;1:8:1;1:9:1");
        if (!pages.ask(bound)) return;
        p.boundPath = bound.path();
        p.rectMode = bound.integer(1);
        p.boundX = bound.column(2);
        p.boundY = bound.column(3);
        p.boundX1 = bound.column(5);
        p.boundY1 = bound.column(6);
        p.boundX2 = bound.column(8);
        p.boundY2 = bound.column(9);
    }
    if (runMaxCircInRect(p, feedback)) plat::MessageBox(kMaxCircDoneText);
} catch (...) {
    tess::reportThrown();
}
