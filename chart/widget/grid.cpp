/*
 * Turns the loose points of a series into a rectangular grid of values and traces contour lines
 * through it. buildGrid comes first; its lowest and highest values give contourLevels its range,
 * and the grid and levels together go to contourSegments. A cell without a value holds NaN, and
 * the tracing leaves out every square that touches one. Nothing is kept between calls, so callers
 * hold on to the results themselves.
 */
#include "chart/widget/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace chart {

namespace {

std::vector<double> distinctSorted(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Exact comparison is enough because v is one of the doubles the list was built from; for any
// other value the result would be the next larger entry's position, or the size.
size_t indexOf(const std::vector<double>& sorted, double v) {
    return static_cast<size_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin());
}

}  // namespace

Grid buildGrid(const Series& s) {
    Grid g;
    std::vector<double> xs, zs;
    // This pass ignores y: a point whose y is not finite still creates its column and row, and its
    // cell stays NaN.
    for (int64_t i = 0; i < s.count(); ++i) {
        if (s.isNull(i)) continue;
        const double x = s.points[static_cast<size_t>(i)].x, z = s.thirdValue(i);
        if (!std::isfinite(x) || !std::isfinite(z)) continue;
        xs.push_back(x);
        zs.push_back(z);
    }
    g.xs = distinctSorted(std::move(xs));
    g.depths = distinctSorted(std::move(zs));
    g.values.assign(g.xs.size() * g.depths.size(), std::numeric_limits<double>::quiet_NaN());
    bool any = false;
    for (int64_t i = 0; i < s.count(); ++i) {
        if (s.isNull(i)) continue;
        const Point p = s.points[static_cast<size_t>(i)];
        const double z = s.thirdValue(i);
        if (!std::isfinite(p.x) || !std::isfinite(z) || !std::isfinite(p.y)) continue;
        // Rows follow one another: with xs {1, 2, 5} and depths {0, 10}, the point x = 5, z = 10
        // lands at 1 * 3 + 2 = 5.
        g.values[indexOf(g.depths, z) * g.xs.size() + indexOf(g.xs, p.x)] = p.y;
        // The first value must replace the initial 0, or a grid of values all above 0 would keep 0
        // as its lowest.
        if (!any || p.y < g.lowest) g.lowest = p.y;
        if (!any || p.y > g.highest) g.highest = p.y;
        any = true;
    }
    return g;
}

bool evenlySpaced(const std::vector<double>& v) {
    if (v.size() < 3) return true;
    const double step = (v.back() - v.front()) / static_cast<double>(v.size() - 1);
    // Leaves room for rounding: eleven values from 0 to 10 may each miss the step of 1 by 1e-8.
    // The values must ascend, since a negative span fails every step.
    const double tolerance = 1e-9 * (v.back() - v.front());
    for (size_t i = 1; i < v.size(); ++i)
        if (std::fabs((v[i] - v[i - 1]) - step) > tolerance) return false;
    return true;
}

std::vector<double> contourLevels(double lo, double hi) {
    constexpr int kLevels = 10;
    std::vector<double> levels;
    // Written as a negation so that a NaN bound also yields no levels.
    if (!(lo < hi)) return levels;
    // Dividing by 11 keeps both ends out: 0 to 11 gives 1, 2, up to 10.
    for (int i = 1; i <= kLevels; ++i) levels.push_back(lo + (hi - lo) * i / (kLevels + 1));
    return levels;
}

// Segments come out square by square, not level by level, so drawing one level means selecting by
// its index.
std::vector<ContourSegment> contourSegments(const Grid& g, const std::vector<double>& levels) {
    std::vector<ContourSegment> out;
    if (g.xs.size() < 2 || g.depths.size() < 2) return out;
    for (size_t iz = 0; iz + 1 < g.depths.size(); ++iz) {
        for (size_t ix = 0; ix + 1 < g.xs.size(); ++ix) {
            // Corners counter-clockwise from the lower left.
            const Point c[4] = {{g.xs[ix], g.depths[iz]},
                                {g.xs[ix + 1], g.depths[iz]},
                                {g.xs[ix + 1], g.depths[iz + 1]},
                                {g.xs[ix], g.depths[iz + 1]}};
            const double v[4] = {g.at(ix, iz), g.at(ix + 1, iz), g.at(ix + 1, iz + 1), g.at(ix, iz + 1)};
            if (std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]) || std::isnan(v[3])) continue;
            for (size_t li = 0; li < levels.size(); ++li) {
                const double level = levels[li];
                // Bit k is set when corner k lies above the level; a corner equal to it counts as
                // below. Corners {1, 5, 5, 1} at level 2 give mask 6, crossing edges 0 and 2.
                int mask = 0;
                for (int k = 0; k < 4; ++k)
                    if (v[k] > level) mask |= 1 << k;
                if (mask == 0 || mask == 15) continue;
                // Where the level crosses edge k (from corner k to corner k+1).
                auto cross = [&](int k) {
                    const int k1 = (k + 1) % 4;
                    // Only edges whose ends lie on different sides get here, so the divisor is
                    // never 0. From 1 to 5 at level 2, t is 0.25.
                    const double t = (level - v[k]) / (v[k1] - v[k]);
                    return Point{c[k].x + t * (c[k1].x - c[k].x), c[k].y + t * (c[k1].y - c[k].y)};
                };
                std::vector<int> edges;  // edges crossed, in order around the cell
                // Going round the square, the side changes an even number of times, so there are
                // two or four edges here.
                for (int k = 0; k < 4; ++k)
                    if (((mask >> k) & 1) != ((mask >> ((k + 1) % 4)) & 1)) edges.push_back(k);
                const int level32 = static_cast<int>(li);
                if (edges.size() == 2) {
                    out.push_back({cross(edges[0]), cross(edges[1]), level32});
                } else {
                    // Saddle: corners 0 and 2 on one side, 1 and 3 on the
                    // other. When the centre is on corner 0's side the two
                    // lines cut off corners 1 and 3, else corners 0 and 2.
                    const bool centreAbove = (v[0] + v[1] + v[2] + v[3]) / 4 > level;
                    const bool corner0Above = (mask & 1) != 0;
                    // Corners {5, 1, 5, 1} at level 2 have mean 3, above like corner 0, so corners
                    // 1 and 3 are cut off.
                    if (centreAbove == corner0Above) {
                        out.push_back({cross(0), cross(1), level32});  // around corner 1
                        out.push_back({cross(2), cross(3), level32});  // around corner 3
                    } else {
                        out.push_back({cross(3), cross(0), level32});  // around corner 0
                        out.push_back({cross(1), cross(2), level32});  // around corner 2
                    }
                }
            }
        }
    }
    return out;
}

}  // namespace chart
