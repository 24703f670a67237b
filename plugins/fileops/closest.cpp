// The closest pair of points of two tracks.
#include <cmath>

#include "plugins/fileops/cross.h"
#include "plugins/fileops/track_tree.h"

namespace cobbrin {
namespace {

// The squared distance exactly as the plain search computes it. Rounding is
// monotonic, so a box's bound computed the same way from its nearest edges
// is never above the distance of any point inside it: no point that the
// plain search would keep is skipped, however close the call.
double squaredDistance(double x1, double y1, double x2, double y2) {
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}

double lowerBound(const Box& box, double x, double y) {
    const double gx = x < box.xMin ? box.xMin - x : (x > box.xMax ? x - box.xMax : 0.0);
    const double gy = y < box.yMin ? box.yMin - y : (y > box.yMax ? y - box.yMax : 0.0);
    return gx * gx + gy * gy;
}

// Where nothing can come nearer: the plain search starts from this.
constexpr double kFarAway = 1e30;

}  // namespace

RowPair closestRows(const Track& a, const Track& b) {
    RowPair result;
    const int64_t m = b.size();
    std::vector<Box> points(static_cast<size_t>(m));
    for (int64_t j = 0; j < m; ++j) {
        const double x = b.x[static_cast<size_t>(j)], y = b.y[static_cast<size_t>(j)];
        // A point that is not finite is never nearer than 1e30: its box
        // stays empty and is never searched.
        if (std::isfinite(x) && std::isfinite(y)) points[static_cast<size_t>(j)] = Box{x, x, y, y};
    }
    const RunTree tree(points);
    if (tree.empty()) return result;

    double best = kFarAway;
    std::vector<int64_t> stack;
    for (int64_t i = 0; i < a.size(); ++i) {
        const double x = a.x[static_cast<size_t>(i)], y = a.y[static_cast<size_t>(i)];
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
        // Row i only counts when it beats what the earlier rows found;
        // within row i an equal distance keeps the smaller row of b.
        double near = best;
        int64_t nearRow = -1;
        auto mayHold = [&](double bound) { return bound < near || (bound == near && nearRow >= 0); };
        stack.assign(1, RunTree::kRoot);
        while (!stack.empty()) {
            const RunTree::Node& node = tree.node(stack.back());
            stack.pop_back();
            if (!mayHold(lowerBound(node.box, x, y))) continue;
            if (node.low < 0) {
                for (int64_t j = node.first; j < node.last; ++j) {
                    const double d = squaredDistance(x, y, b.x[static_cast<size_t>(j)], b.y[static_cast<size_t>(j)]);
                    if (d < near || (d == near && nearRow >= 0 && j < nearRow)) {
                        near = d;
                        nearRow = j;
                    }
                }
            } else {
                // The nearer run first, so the bound tightens early.
                const int64_t low = node.low, high = node.high;
                const bool lowFirst = lowerBound(tree.node(low).box, x, y) <= lowerBound(tree.node(high).box, x, y);
                stack.push_back(lowFirst ? high : low);
                stack.push_back(lowFirst ? low : high);
            }
        }
        if (nearRow >= 0) {
            best = near;
            result.row1 = i + 1;
            result.row2 = nearRow + 1;
        }
    }
    return result;
}

}  // namespace cobbrin
