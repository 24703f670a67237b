#include "toolbox/spatial/geometry.h"

#include <cmath>
#include <utility>

#include "libs/common/sexagesimal.h"

namespace brackwell {
namespace {

constexpr double kTiny = 1e-300;
// The angle sum's threshold: half a turn. A point inside sums to about 2*pi
// times its winding number, a point outside to about 0.
constexpr double kHalfTurn = 3.141592653589793;

// The winding-angle sum of P over the edges of a ring, one edge at a time.
// Vectors are taken from P, so the edge V->W is tested as the distance from
// the origin.
class AngleSum {
public:
    AngleSum(double firstX, double firstY, double px, double py)
        : m_px(px), m_py(py), m_vx(firstX - px), m_vy(firstY - py) {}

    // Adds the edge from the previous vertex to (x, y); false when P lies
    // nearer than eps to it, which decides the test (on the border).
    bool edgeTo(double x, double y, double eps) {
        const double wx = x - m_px, wy = y - m_py;
        if (PointSegDistance(m_vx, m_vy, wx, wy, 0.0, 0.0) < eps) return false;
        const double dot = m_vx * wx + m_vy * wy;
        const double lengths = (m_vx * m_vx + m_vy * m_vy) * (wx * wx + wy * wy);
        // The absolute value keeps rounding from making the root smaller than |dot|.
        const double angle = std::acos(dot / std::sqrt(dot * dot + std::fabs(lengths - dot * dot)));
        m_sum += m_vx * wy - m_vy * wx >= 0 ? angle : -angle;
        m_vx = wx;
        m_vy = wy;
        return true;
    }

    int result() const {
        const double s = std::fabs(m_sum);
        if (s > kHalfTurn) return -1;
        return s == kHalfTurn ? 0 : 1;
    }

private:
    double m_px, m_py;
    double m_vx, m_vy;
    double m_sum = 0;
};

double endDistance(double b, double c) { return b < c ? b : c; }

}  // namespace

// ------------------------------------------------------------ distances

double PointSegDistance(double x1, double y1, double x2, double y2, double px, double py) {
    const double ax = x1 - px, ay = y1 - py;
    const double bx = x2 - px, by = y2 - py;
    const double d1 = std::sqrt(ax * ax + ay * ay);
    const double d2 = std::sqrt(bx * bx + by * by);
    const double length = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    const double dot = ax * bx + ay * by;
    if (dot < d1 * d1 && dot < d2 * d2 && length > kTiny) {
        const double cross = (y2 - py) * (x1 - px) - (y1 - py) * (x2 - px);
        const double h = std::fabs(cross) / length;
        if (h < endDistance(d1, d2)) return h;
    }
    return d1 < d2 ? d1 : d2;
}

double PointSegDistanceLat(double x1, double y1, double x2, double y2, double px, double py, int mode) {
    // The callers' mode rows offer 1, 2 and 3; anything but 1 and 2 is plane.
    double k = 1.0;
    if (mode == 1) k = std::cos(py * tess::kRadiansPerDegree);
    else if (mode == 2) k = std::cos(py);
    const double b = std::sqrt(k * k * (x1 - px) * (x1 - px) + (y1 - py) * (y1 - py));
    const double c = std::sqrt(k * k * (x2 - px) * (x2 - px) + (y2 - py) * (y2 - py));
    // The length is taken unscaled: the foot of the perpendicular is found in
    // the plane of the coordinates, only its distance is scaled.
    const double v = (x1 - x2) * (x1 - x2) + (y2 - y1) * (y2 - y1);
    if (v <= kTiny) return endDistance(b, c);
    const double d = (y2 - y1) * (px - x1) - (x2 - x1) * (py - y1);
    const double fx = px - (y2 - y1) * d / v;
    const double fy = py - (x1 - x2) * d / v;
    if ((fx - x1) * (fx - x2) + (fy - y1) * (fy - y2) > 0) return endDistance(b, c);
    const double h = std::fabs(d) * std::sqrt(k * k * (y2 - y1) * (y2 - y1) + (x1 - x2) * (x1 - x2)) / v;
    return h < endDistance(b, c) ? h : endDistance(b, c);
}

double SegSegDistance(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    const double den = (x2 - x1) * (y3 - y4) - (y2 - y1) * (x3 - x4);
    const double t = (x3 - x4) * (y1 - y3) - (y3 - y4) * (x1 - x3);
    const double u = (y2 - y1) * (x1 - x3) - (x2 - x1) * (y1 - y3);
    if (t * (den - t) > 0 && u * (den - u) > 0 && std::fabs(den) >= kTiny) return 0.0;
    double best = PointSegDistance(x1, y1, x2, y2, x3, y3);
    const double candidates[3] = {PointSegDistance(x1, y1, x2, y2, x4, y4), PointSegDistance(x3, y3, x4, y4, x1, y1),
                                  PointSegDistance(x3, y3, x4, y4, x2, y2)};
    for (double d : candidates)
        if (d < best) best = d;
    return best;
}

// ------------------------------------------------------------ polygons in arrays

int PointInPolygon(const double* xs, const double* ys, int64_t n, double px, double py, double eps) {
    if (n <= 0) return 1;
    AngleSum sum(xs[0], ys[0], px, py);
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t k = i == n ? 0 : i;
        if (!sum.edgeTo(xs[k], ys[k], eps)) return 0;
    }
    return sum.result();
}

int SegInPolygon(const double* xs, const double* ys, int64_t n, double x1, double y1, double x2, double y2,
                 double eps) {
    if (n <= 0) return 1;
    for (int64_t i = 0; i + 1 < n; ++i)
        if (SegSegDistance(xs[i], ys[i], xs[i + 1], ys[i + 1], x1, y1, x2, y2) < eps) return 0;
    if (SegSegDistance(xs[n - 1], ys[n - 1], xs[0], ys[0], x1, y1, x2, y2) < eps) return 0;
    return PointInPolygon(xs, ys, n, x1, y1, eps);
}

// ------------------------------------------------------------ polygons in lists

BorderList::BorderList(BorderList&& other) noexcept
    : m_head(std::exchange(other.m_head, nullptr)),
      m_tail(std::exchange(other.m_tail, nullptr)),
      m_count(std::exchange(other.m_count, 0)) {}

BorderList& BorderList::operator=(BorderList&& other) noexcept {
    if (this != &other) {
        clear();
        m_head = std::exchange(other.m_head, nullptr);
        m_tail = std::exchange(other.m_tail, nullptr);
        m_count = std::exchange(other.m_count, 0);
    }
    return *this;
}

BorderNode* BorderList::pushBack(const BorderPoint& point) { return insertAfter(m_tail, point); }

BorderNode* BorderList::insertAfter(BorderNode* node, const BorderPoint& point) {
    auto* added = new BorderNode;
    added->point = point;
    added->prev = node;
    added->next = node ? node->next : m_head;
    if (added->next) added->next->prev = added;
    else m_tail = added;
    if (node) node->next = added;
    else m_head = added;
    ++m_count;
    return added;
}

void BorderList::remove(BorderNode* node) {
    if (!node) return;
    if (node->prev) node->prev->next = node->next;
    else m_head = node->next;
    if (node->next) node->next->prev = node->prev;
    else m_tail = node->prev;
    delete node;
    --m_count;
}

void BorderList::clear() {
    for (BorderNode* node = m_head; node;) {
        BorderNode* next = node->next;
        delete node;
        node = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
}

int PointInPolygonList(const BorderList& list, double px, double py, double eps) {
    if (list.empty()) return 1;
    AngleSum sum(list.tail()->point.x, list.tail()->point.y, px, py);
    for (const BorderNode* w = list.head(); w; w = w->next)
        if (!sum.edgeTo(w->point.x, w->point.y, eps)) return 0;
    return sum.result();
}

int PointInPolygonListExcept(const BorderList& list, const BorderNode* node, double eps) {
    const BorderNode* first = list.tail();
    if (first == node) first = node->prev ? node->prev : node;
    AngleSum sum(first->point.x, first->point.y, node->point.x, node->point.y);
    for (const BorderNode* w = list.head(); w; w = w->next) {
        if (w == node) continue;
        if (!sum.edgeTo(w->point.x, w->point.y, eps)) return 0;
    }
    return sum.result();
}

}  // namespace brackwell
