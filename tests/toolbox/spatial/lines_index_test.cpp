// The segment index and the state machines of the stretches along lines,
// against the plain loops over every segment that define them: random
// polylines in both hemispheres and across the equator in the three
// coordinate modes, points exactly on the line, and values that are no
// numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/lines.h"

namespace {

using brackwell::OnLineTable;
using brackwell::PointSegDistance;
using brackwell::PointSegDistanceLat;
using brackwell::SegmentIndex;

TEST(SegmentIndex, OffersEverySegmentTheDistanceFindsWithinTheRadius) {
    std::mt19937 gen(46);
    std::uniform_real_distribution<double> step(-0.2, 0.2), unit(0, 1);
    struct Case {
        const char* what;
        double x0, y0;  // where the polyline starts (degrees)
        int mode;
        double radius;
    };
    const Case cases[] = {
        {"degrees across the equator", 10, -2, 1, 0.3},
        {"degrees far south", 0, -60, 1, 0.16666667},
        {"degrees by the pole", 0, 88.5, 1, 0.3},
        {"radians", 0.3, -0.9, 2, 0.004},
        {"plane", 1000, 2000, 3, 0.5},
        {"plane, radius 0: only points on the line", 5, 5, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double unitScale = c.mode == 2 ? 0.017453292519943295 : 1.0;
        std::vector<double> xs{c.x0}, ys{c.y0};
        for (int i = 0; i < 400; ++i) {
            xs.push_back(xs.back() + step(gen) * unitScale * 5);
            ys.push_back(ys.back() + step(gen) * unitScale * 5);
        }
        xs[200] = std::nan("");  // two segments no point is ever near
        const int64_t n = static_cast<int64_t>(xs.size()) - 1;
        const SegmentIndex index(xs.data(), ys.data(), xs.data() + 1, ys.data() + 1, n, c.radius, c.mode);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (size_t i = 0; i < xs.size(); ++i)
            if (!std::isnan(xs[i]))
                minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]), minY = std::min(minY, ys[i]),
                maxY = std::max(maxY, ys[i]);
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < 3000; ++i)
            points.push_back({minX - 1 * unitScale + unit(gen) * (maxX - minX + 2 * unitScale),
                              minY - 1 * unitScale + unit(gen) * (maxY - minY + 2 * unitScale)});
        for (int i = 0; i < 400; i += 7) points.push_back({xs[i], ys[i]});  // vertices: on the line
        points.push_back({std::nan(""), ys[3]});
        int nearCount = 0;
        for (const auto& [px, py] : points) {
            std::vector<int64_t> byLoop, byIndex;
            for (int64_t i = 0; i < n; ++i)
                if (PointSegDistanceLat(xs[i], ys[i], xs[i + 1], ys[i + 1], px, py, c.mode) <= c.radius) byLoop.push_back(i);
            index.forEachCandidate(px, py, [&](int64_t i) {
                if (PointSegDistanceLat(xs[i], ys[i], xs[i + 1], ys[i + 1], px, py, c.mode) <= c.radius)
                    byIndex.push_back(i);
                return true;
            });
            std::sort(byIndex.begin(), byIndex.end());
            ASSERT_EQ(byIndex, byLoop) << px << " " << py;
            nearCount += !byLoop.empty();
        }
        EXPECT_GT(nearCount, 57);  // the vertices, and random points beside them
    }
}

TEST(SegmentIndex, NoSegmentsAndANegativeRadiusOfferNothing) {
    const double x[] = {0, 1};
    const SegmentIndex empty(x, x, x, x, 0, 5, 3);
    const SegmentIndex negative(x, x, x + 1, x + 1, 1, -1, 3);
    const SegmentIndex zero(x, x, x + 1, x + 1, 1, 0, 3);
    int offered = 0;
    auto count = [&](int64_t) { return ++offered, true; };
    empty.forEachCandidate(0, 0, count);
    negative.forEachCandidate(0, 0, count);
    zero.forEachCandidate(1e308, 0, count);  // far beyond the grid
    EXPECT_EQ(offered, 0);
    zero.forEachCandidate(0, 0, count);
    EXPECT_EQ(offered, 1);
}

// The searches of the unordered machines as first written: every line, the
// least distance from 1e300, the first on ties.
int64_t nearestByLoop(const OnLineTable& t, double px, double py, bool starts) {
    double best = 1e300;
    int64_t line = -1;
    for (int64_t i = 0; i < t.n(); ++i) {
        const double d = starts ? std::sqrt((t.x1[i] - px) * (t.x1[i] - px) + (t.y1[i] - py) * (t.y1[i] - py))
                                : PointSegDistance(t.x1[i], t.y1[i], t.x2[i], t.y2[i], px, py);
        if (d < best) best = d, line = i;
    }
    return line;
}

TEST(OnLineMachines, UnorderedSearchesFindWhatTheLoopsFind) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> coord(0, 20), walk(-0.3, 0.3);
    std::vector<double> x1, y1, x2, y2;
    for (int i = 0; i < 60; ++i) {
        x1.push_back(coord(gen)), y1.push_back(coord(gen));
        x2.push_back(x1.back() + walk(gen) * 10), y2.push_back(y1.back() + walk(gen) * 10);
    }
    x1[10] = x1[3], y1[10] = y1[3], x2[10] = x2[3], y2[10] = y2[3];  // a repeated line: the first wins
    const double dOn = 0.4, dOff = 0.9;
    const OnLineTable table(x1, y1, x2, y2, dOn);
    for (bool ends : {false, true}) {
        SCOPED_TRACE(ends ? "to the ends" : "to the lines");
        int64_t s = -1, reference = -1;
        double px = 10, py = 10;
        int entered = 0;
        for (int row = 0; row < 20000; ++row) {
            px = std::clamp(px + walk(gen), 0.0, 20.0), py = std::clamp(py + walk(gen), 0.0, 20.0);
            const int64_t before = s;
            const bool on = ends ? brackwell::OnEndsUnordered(px, py, table, dOn, dOff, s)
                                 : brackwell::OnLineUnordered(px, py, table, dOn, dOff, s);
            if (before < 0) {
                // From the free state the machine enters the loop's nearest
                // line exactly when it lies within d_on.
                const int64_t line = nearestByLoop(table, px, py, ends);
                const double d = ends ? std::hypot(x1[line] - px, y1[line] - py)
                                      : PointSegDistance(x1[line], y1[line], x2[line], y2[line], px, py);
                reference = d < dOn ? line : -1;
                ASSERT_EQ(on ? s : -1, reference) << row;
                entered += on;
            }
        }
        EXPECT_GE(entered, 3);
    }
}

}  // namespace
