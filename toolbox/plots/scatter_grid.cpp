/*
 * Turns scattered points into an outline, a grid step and interpolated node values, and works out
 * the area around the outlines that has to be covered. The hull comes first: its area decides
 * whether a set can be gridded and sets the step that gridNodes then walks with. Node values go to
 * the caller through a callback, so no grid is stored. coverOutside stands apart from the gridding
 * and takes the hulls of several sets at once. The functions share no state.
 */
#include "toolbox/plots/scatter_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/point_index.h"

namespace brackwell {
namespace {

// Twice the signed area of triangle o, a, b, positive when the path turns left at a. For (0,0),
// (1,0), (0,1) it is 1.
double cross(double ox, double oy, double ax, double ay, double bx, double by) {
    return (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
}

}  // namespace

// Entries beyond the shorter vector are ignored, and empty input gives an empty hull.
ScatterHull convexHull(const std::vector<double>& xs, const std::vector<double>& ys) {
    ScatterHull hull;
    const size_t n = std::min(xs.size(), ys.size());
    if (n == 0) return hull;
    // Monotone chain over the points sorted by x then y: the same polygon a
    // gift wrap gives, in O(n log n).
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return xs[a] < xs[b] || (xs[a] == xs[b] && ys[a] < ys[b]); });
    std::vector<size_t> chain(2 * n);
    size_t k = 0;
    // The strict test drops points on an edge as well as duplicates: (0,0), (1,0), (2,0) gives 0,
    // so the middle point goes.
    auto turnsLeft = [&](size_t o, size_t a, size_t b) { return cross(xs[o], ys[o], xs[a], ys[a], xs[b], ys[b]) > 0; };
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && !turnsLeft(chain[k - 2], chain[k - 1], order[i])) --k;
        chain[k++] = order[i];
    }
    // The upper chain runs back from the point before the rightmost, which already ends the lower
    // chain. The bound lower = k + 1 keeps this pass from popping lower-chain points.
    for (size_t i = n - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && !turnsLeft(chain[k - 2], chain[k - 1], order[i])) --k;
        chain[k++] = order[i];
    }
    chain.resize(k > 1 ? k - 1 : 1);  // the last repeats the first
    // Drop a repeated single point (all points equal).
    if (chain.size() == 2 && xs[chain[0]] == xs[chain[1]] && ys[chain[0]] == ys[chain[1]]) chain.resize(1);

    // Start where the gift wrap starts: the first lowest point, or the corner
    // after it when it lies inside the bottom edge.
    size_t lowest = 0;
    // The strict comparison keeps the earliest point in input order among those equally low.
    for (size_t i = 1; i < n; ++i)
        if (ys[i] < ys[lowest]) lowest = i;
    size_t start = 0;
    bool found = false;
    for (size_t i = 0; i < chain.size() && !found; ++i)
        if (xs[chain[i]] == xs[lowest] && ys[chain[i]] == ys[lowest]) start = i, found = true;
    // The lowest point was dropped as lying inside the bottom edge. For (1,0), (0,0), (2,0), (1,1)
    // the lowest found is (1,0), so the ring starts at (2,0).
    if (!found) {
        for (size_t i = 0; i < chain.size(); ++i)
            if (ys[chain[i]] == ys[lowest] && xs[chain[i]] > xs[lowest]) start = i;
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        const size_t p = chain[(start + i) % chain.size()];
        hull.xs.push_back(xs[p]);
        hull.ys.push_back(ys[p]);
    }
    return hull;
}

double hullArea(const ScatterHull& hull) { return std::fabs(SignedArea(hull.xs.data(), hull.ys.data(), hull.size())); }

bool griddable(const ScatterSet& set, const ScatterHull& hull) {
    return set.size() >= 4 && hull.size() >= 3 && hullArea(hull) > 0;
}

// The set must not be empty, since n divides and the extremes are dereferenced. A hundred points
// filling a unit square give 0.1, above the floors 0.05 and 0.0025. A hundred points in a box 100
// by 0.0001 with almost no hull area get 0.25 from the last floor, about 400 nodes.
double gridSpacing(const ScatterSet& set, const ScatterHull& hull) {
    const double n = static_cast<double>(set.size());
    const auto [x0, x1] = std::minmax_element(set.xs.begin(), set.xs.end());
    const auto [y0, y1] = std::minmax_element(set.ys.begin(), set.ys.end());
    const double w = *x1 - *x0, hgt = *y1 - *y0;
    double h = std::sqrt((hullArea(hull) + 1e-12) / n);
    h = std::max(h, std::sqrt(w * hgt / (4 * n)));
    h = std::max(h, std::max(w, hgt) / (4 * n));
    return h;
}

void gridNodes(const ScatterSet& set, double h, const std::function<void(double, double, double)>& node) {
    // A zero step would keep the loops below from ever advancing.
    if (set.size() == 0 || !(h > 0)) return;
    std::vector<PlanePoint> points(set.xs.size());
    for (size_t i = 0; i < points.size(); ++i) points[i] = {set.xs[i], set.ys[i]};
    const PointIndex index(points);
    const auto [x0, x1] = std::minmax_element(set.xs.begin(), set.xs.end());
    const auto [y0, y1] = std::minmax_element(set.ys.begin(), set.ys.end());
    std::vector<PointIndex::Found> near;
    // The upper sides are excluded, so a box without height or width yields no nodes.
    for (double y = *y0; y < *y1; y += h) {
        for (double x = *x0; x < *x1; x += h) {
            index.nearestFew(x, y, 1.0, 4, [&](size_t i) { return scaledSquaredDistance(1.0, x, y, set.xs[i], set.ys[i]); },
                             near);
            if (near.empty()) continue;
            double sum = 0, weights = 0;
            for (const PointIndex::Found& f : near) {
                // d2 is squared, hence the root. The small term keeps a node lying on a data point
                // finite: its weight is 1e12 against about 1 for a neighbour at distance 1, so the
                // node takes that point's value.
                const double w = 1.0 / (std::sqrt(f.d2) + 1e-12);
                sum += w * set.vs[f.index];
                weights += w;
            }
            node(x, y, sum / weights);
        }
    }
}

CoverRegions coverOutside(double minX, double maxX, double minY, double maxY, const std::vector<ScatterHull>& hulls) {
    minX -= 0.001 * (maxX - minX);
    maxX += 0.001 * (maxX - minX);
    minY -= 0.001 * (maxY - minY);
    maxY += 0.001 * (maxY - minY);
    CoverRegions regions;
    regions.xs.push_back({minX, maxX, maxX, minX});
    regions.ys.push_back({minY, minY, maxY, maxY});
    // Each hull cuts what the earlier hulls left, so the number of regions can change from one
    // pass to the next.
    for (const ScatterHull& hull : hulls) {
        CoverRegions cut;
        for (size_t r = 0; r < regions.xs.size(); ++r) {
            const std::vector<double>& rx = regions.xs[r];
            const std::vector<double>& ry = regions.ys[r];
            if (!ClosedIntersect(rx.data(), ry.data(), static_cast<int64_t>(rx.size()), hull.xs.data(), hull.ys.data(),
                                 hull.size(), 2, cut.xs, cut.ys)) {
                cut.xs.push_back(rx);
                cut.ys.push_back(ry);
            }
        }
        // Replaced only after the inner loop, because rx and ry refer into regions.
        regions = std::move(cut);
    }
    return regions;
}

}  // namespace brackwell
