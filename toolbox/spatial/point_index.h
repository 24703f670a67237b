#pragma once
// A set of points in the plane prepared for nearest-point and radius
// questions, so that an operation asking them for every row of a file of
// millions does not scan every point each time.
//
// The operations measure with a squared distance of their own, most of them
//   d2 = w × (x - x0)² + (y - y0)²,
// w being the square of the east scale at one of the two points (1 in the
// plane). The index searches with exactly that weighted metric, w given per
// question, and hands each point it finds to the caller's own distance
// function, which decides: the comparisons are the caller's, strict or not,
// and of equally near points the one first in the set (lowest index, which is
// file and row order as the caller filled the set) wins. The search allows a
// relative slack of 1e-9 around every bound, so the caller's distance may
// differ from w·dx² + dy² by rounding (a different order of operations, a
// square root and back) without a point being lost.
//
//   PointIndex index(points);                        // index = place in the set
//   const double w = c * c;                          // c: east scale at the target
//   auto d2 = [&](size_t i) { return scaledSquaredDistance(w, x0, y0, points[i].x, points[i].y); };
//   if (auto m = index.nearest(x0, y0, w, d2, 1e100)) use(m->index, m->d2);
//   index.forEachCandidate(x0, y0, w, r * r, [&](size_t i) { if (d2(i) < r * r) ... });
//
// A point with a coordinate that is not finite is never found (no finite
// distance reaches it), and a question about such a point finds nothing; a
// weight that is negative or not finite finds nothing either.
//
// Plain C++ over nanoflann's k-d tree; the index keeps its own copy of the
// points. A question sets the weight inside the index, so one index answers
// one question at a time.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <nanoflann.hpp>

namespace brackwell {

struct PlanePoint {
    double x = 0;
    double y = 0;
};

// w × (x - x0)² + (y - y0)²: the squared distance of (x, y) from (x0, y0)
// with east differences scaled by sqrt(w).
inline double scaledSquaredDistance(double w, double x0, double y0, double x, double y) {
    const double dx = x - x0, dy = y - y0;
    return w * (dx * dx) + dy * dy;
}

class PointIndex {
public:
    struct Found {
        size_t index;  // place in the set
        double d2;     // the caller's distance of it
    };

    explicit PointIndex(std::vector<PlanePoint> points);
    PointIndex(const PointIndex&) = delete;
    PointIndex& operator=(const PointIndex&) = delete;

    size_t size() const { return m_points.size(); }
    const PlanePoint& operator[](size_t i) const { return m_points[i]; }
    const std::vector<PlanePoint>& points() const { return m_points; }

    // Calls each(i) once for every point whose weighted squared distance from
    // (x, y) is at most r2, and maybe for a few just beyond; in no order.
    template <typename Each>
    void forEachCandidate(double x, double y, double w, double r2, Each&& each) const {
        if (!askable(x, y, w) || !(r2 >= 0)) return;
        CandidateSet<Each> set{m_ids, widened(r2), each};
        search(set, x, y, w);
    }

    // The point of smallest d2(i) below limit, the lowest index among equal
    // ones: the point a scan in index order that takes only a strictly
    // smaller distance ends with. Nothing when no point comes below limit.
    template <typename Distance>
    std::optional<Found> nearest(double x, double y, double w, Distance&& d2,
                                 double limit = std::numeric_limits<double>::infinity()) const {
        if (!askable(x, y, w)) return std::nullopt;
        NearestSet<Distance> set{m_ids, d2, limit};
        search(set, x, y, w);
        if (set.found == kNone) return std::nullopt;
        return Found{set.found, set.best};
    }

    // The lowest index whose d2(i) is below limit: where a scan in index
    // order that stops at the first point nearer than limit stops.
    template <typename Distance>
    std::optional<Found> firstWithin(double x, double y, double w, Distance&& d2, double limit) const {
        if (!askable(x, y, w) || !(limit > 0)) return std::nullopt;
        FirstSet<Distance> set{m_ids, d2, limit, widened(limit)};
        search(set, x, y, w);
        if (set.found == kNone) return std::nullopt;
        return Found{set.found, set.best};
    }

    // The k points of smallest d2(i), nearest first and the lower index
    // first among equal ones: what k scans in index order end with, each
    // taking the nearest point not yet taken by a strictly smaller distance.
    // Fewer when the set holds fewer findable points.
    template <typename Distance>
    void nearestFew(double x, double y, double w, size_t k, Distance&& d2, std::vector<Found>& out) const {
        out.clear();
        if (!askable(x, y, w) || k == 0) return;
        FewSet<Distance> set{m_ids, d2, k, out};
        search(set, x, y, w);
    }

private:
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();

    // What nanoflann reads: the finite points, and the weight of the question
    // being asked.
    struct Cloud {
        std::vector<PlanePoint> pts;
        mutable double weight = 1.0;
        size_t kdtree_get_point_count() const { return pts.size(); }
        double kdtree_get_pt(size_t i, size_t dim) const { return dim == 0 ? pts[i].x : pts[i].y; }
        template <class Box>
        bool kdtree_get_bbox(Box&) const { return false; }
    };
    struct WeightedMetric {
        using ElementType = double;
        using DistanceType = double;
        const Cloud& cloud;
        explicit WeightedMetric(const Cloud& c) : cloud(c) {}
        double evalMetric(const double* a, size_t i, size_t) const {
            return scaledSquaredDistance(cloud.weight, a[0], a[1], cloud.pts[i].x, cloud.pts[i].y);
        }
        double accum_dist(double a, double b, size_t dim) const {
            const double d = a - b;
            return dim == 0 ? cloud.weight * (d * d) : d * d;
        }
    };
    using Tree = nanoflann::KDTreeSingleIndexAdaptor<WeightedMetric, Cloud, 2, size_t>;

    // A bound grown by the relative slack, and past itself so that a distance
    // equal to it is still offered (the tree offers only what lies below).
    static double widened(double bound) {
        return std::nextafter(bound + bound * 1e-9, std::numeric_limits<double>::infinity());
    }
    static bool askable(double x, double y, double w) {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(w) && w >= 0;
    }

    template <typename Each>
    struct CandidateSet {
        const std::vector<size_t>& ids;
        double bound;
        Each& each;
        double worstDist() const { return bound; }
        bool full() const { return true; }
        bool addPoint(double, size_t k) {
            each(ids[k]);
            return true;
        }
    };
    template <typename Distance>
    struct NearestSet {
        const std::vector<size_t>& ids;
        Distance& d2;
        double best;  // the limit until a point comes below it
        size_t found = kNone;
        double worstDist() const { return widened(best); }
        bool full() const { return true; }
        bool addPoint(double, size_t k) {
            const size_t i = ids[k];
            const double d = d2(i);
            if (d < best || (found != kNone && d == best && i < found)) {
                best = d;
                found = i;
            }
            return true;
        }
    };
    template <typename Distance>
    struct FirstSet {
        const std::vector<size_t>& ids;
        Distance& d2;
        double limit;
        double bound;
        size_t found = kNone;
        double best = 0;
        double worstDist() const { return bound; }
        bool full() const { return true; }
        bool addPoint(double, size_t k) {
            const size_t i = ids[k];
            if (i < found) {
                const double d = d2(i);
                if (d < limit) {
                    found = i;
                    best = d;
                }
            }
            return true;
        }
    };

    template <typename Distance>
    struct FewSet {
        const std::vector<size_t>& ids;
        Distance& d2;
        size_t k;
        std::vector<Found>& best;  // ascending
        double worstDist() const {
            return best.size() < k ? std::numeric_limits<double>::infinity() : widened(best.back().d2);
        }
        bool full() const { return true; }
        bool addPoint(double, size_t j) {
            const size_t i = ids[j];
            const double d = d2(i);
            const auto before = [&](const Found& f) { return d < f.d2 || (d == f.d2 && i < f.index); };
            if (best.size() == k && !before(best.back())) return true;
            best.insert(std::find_if(best.begin(), best.end(), before), Found{i, d});
            if (best.size() > k) best.pop_back();
            return true;
        }
    };

    template <typename Set>
    void search(Set& set, double x, double y, double w) const {
        if (m_cloud.pts.empty()) return;
        m_cloud.weight = w;
        const double query[2] = {x, y};
        m_tree.findNeighbors(set, query, nanoflann::SearchParams());
    }

    std::vector<PlanePoint> m_points;
    std::vector<size_t> m_ids;  // place in the set of each point the tree holds
    Cloud m_cloud;
    Tree m_tree;
};

}  // namespace brackwell
