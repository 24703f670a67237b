// The prepared region (and its test without preparing) answers exactly as
// the plain routines do: points and segments strewn over and around several
// regions (a self-crossing star, a notched square, a wobbly ring of many
// vertices, a random self-crossing polygon, rings far from the origin,
// degenerate ones), including points on the vertices and edges, within and
// just beyond eps of them, and points that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/region_index.h"

namespace {

using brackwell::PointInPolygon;
using brackwell::RegionIndex;
using brackwell::SegInPolygon;

struct Region {
    std::string name;
    std::vector<double> xs, ys;
    int64_t n() const { return static_cast<int64_t>(xs.size()); }
};

std::vector<Region> regions() {
    std::vector<Region> r;
    r.push_back({"star", {0, -6, 10, -10, 6}, {10, -8, 3, 3, -8}});
    r.push_back({"notched", {0, 10, 10, 6, 6, 4, 4, 0}, {0, 0, 10, 10, 4, 4, 10, 10}});
    r.push_back({"notched, first repeated", {0, 10, 10, 6, 6, 4, 4, 0, 0}, {0, 0, 10, 10, 4, 4, 10, 10, 0}});
    Region ring{"wobbly ring, 600 vertices", {}, {}};
    for (int i = 0; i < 600; ++i) {
        const double a = 2 * M_PI * i / 600, radius = 50 + 8 * std::sin(7 * a) + 3 * std::cos(31 * a);
        ring.xs.push_back(120.5 + radius * std::cos(a) * 1e-3);
        ring.ys.push_back(30.25 + radius * std::sin(a) * 1e-3);
    }
    r.push_back(ring);
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(-5, 5);
    Region tangle{"random self-crossing, 60 vertices", {}, {}};
    for (int i = 0; i < 60; ++i) {
        tangle.xs.push_back(u(rng));
        tangle.ys.push_back(u(rng));
    }
    r.push_back(tangle);
    r.push_back({"far from the origin", {500000.5, 500300, 500150}, {4400000, 4400000.25, 4400900}});
    r.push_back({"one vertex", {1}, {2}});
    r.push_back({"two vertices", {0, 4}, {0, 3}});
    r.push_back({"flat", {0, 3, 7, 2}, {1, 1, 1, 1}});
    return r;
}

// Points over the region's box and beyond it, on and near its vertices and edges.
std::vector<std::pair<double, double>> probes(const Region& region, double eps, std::mt19937_64& rng) {
    double minX = region.xs[0], maxX = minX, minY = region.ys[0], maxY = minY;
    for (int64_t i = 0; i < region.n(); ++i) {
        minX = std::min(minX, region.xs[i]);
        maxX = std::max(maxX, region.xs[i]);
        minY = std::min(minY, region.ys[i]);
        maxY = std::max(maxY, region.ys[i]);
    }
    const double padX = (maxX - minX) * 0.2 + 1, padY = (maxY - minY) * 0.2 + 1;
    std::uniform_real_distribution<double> ux(minX - padX, maxX + padX), uy(minY - padY, maxY + padY), t(0, 1);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 3000; ++i) points.emplace_back(ux(rng), uy(rng));
    for (int64_t e = 0; e < region.n(); e += std::max<int64_t>(1, region.n() / 200)) {
        const int64_t f = (e + 1) % region.n();
        const double dx = region.xs[f] - region.xs[e], dy = region.ys[f] - region.ys[e];
        const double length = std::hypot(dx, dy);
        points.emplace_back(region.xs[e], region.ys[e]);
        for (double offset : {0.0, 0.5, -0.5, 0.999, 1.001, 1.5, -1.5, 3.0}) {
            const double s = t(rng);
            const double nx = length > 0 ? -dy / length : 0, ny = length > 0 ? dx / length : 1;
            points.emplace_back(region.xs[e] + s * dx + offset * eps * nx, region.ys[e] + s * dy + offset * eps * ny);
        }
    }
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    for (auto p : {std::pair{nan, 0.0}, std::pair{0.0, nan}, std::pair{inf, minY}, std::pair{minX, -inf}})
        points.push_back(p);
    return points;
}

TEST(RegionIndex, AnswersAsThePlainRoutines) {
    std::mt19937_64 rng(11);
    for (const Region& region : regions()) {
        for (double eps : {1e-12, 1e-4, 0.3, 1e3, 0.0}) {
            SCOPED_TRACE(region.name + ", eps " + std::to_string(eps));
            const RegionIndex index(region.xs.data(), region.ys.data(), region.n(), eps);
            const double size = RegionIndex::sizeOf(region.xs.data(), region.ys.data(), region.n());
            const auto points = probes(region, eps, rng);
            int64_t pointMisses = 0, unpreparedMisses = 0, segmentMisses = 0;
            int counts[3] = {};
            for (const auto& [x, y] : points) {
                const int expected = PointInPolygon(region.xs.data(), region.ys.data(), region.n(), x, y, eps);
                ++counts[expected + 1];
                if (index.pointIn(x, y) != expected) ++pointMisses;
                if (RegionIndex::pointInOnce(region.xs.data(), region.ys.data(), region.n(), size, x, y, eps) !=
                    expected)
                    ++unpreparedMisses;
            }
            std::uniform_int_distribution<size_t> pick(0, points.size() - 1);
            for (int i = 0; i < 3000; ++i) {
                const auto& [x1, y1] = points[pick(rng)];
                const auto& [x2, y2] = points[pick(rng)];
                if (index.segmentIn(x1, y1, x2, y2) !=
                    SegInPolygon(region.xs.data(), region.ys.data(), region.n(), x1, y1, x2, y2, eps))
                    ++segmentMisses;
            }
            EXPECT_EQ(pointMisses, 0);
            EXPECT_EQ(unpreparedMisses, 0);
            EXPECT_EQ(segmentMisses, 0);
            if (region.n() > 2 && region.name != "flat" && eps > 0 && eps < 1e-3) {
                // The probes reach all three answers, so the comparison means something.
                EXPECT_GT(counts[0], 0) << "inside";
                EXPECT_GT(counts[1], 0) << "border";
                EXPECT_GT(counts[2], 0) << "outside";
            }
        }
    }
}

TEST(RegionIndex, ARegionOfNoVerticesHoldsNothing) {
    const RegionIndex index(nullptr, nullptr, 0, 1e-4);
    EXPECT_EQ(index.pointIn(0, 0), 1);
    EXPECT_EQ(index.segmentIn(0, 0, 1, 1), 1);
}

}  // namespace

namespace {

TEST(RegionIndex, AFinelySampledBorderAnswersAsThePlainRoutines) {
    // 20,000 vertices on a wobbly ring: its cells hold many edges each and
    // are divided again. Points near the border on both sides, within and
    // beyond eps, and over the whole box.
    std::vector<double> xs, ys;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n, radius = 50 + 8 * std::sin(7 * a);
        xs.push_back(500 + radius * std::cos(a));
        ys.push_back(-300 + radius * std::sin(a));
    }
    std::mt19937_64 rng(23);
    std::uniform_real_distribution<double> t(0, 1), box(-70, 70);
    for (const double eps : {1e-9, 1e-3}) {
        const RegionIndex index(xs.data(), ys.data(), n, eps);
        int misses = 0, counts[3] = {};
        for (int k = 0; k < 1500; ++k) {
            double x, y;
            if (k % 3 == 0) {
                x = 500 + box(rng), y = -300 + box(rng);
            } else {
                const int e = static_cast<int>(t(rng) * n) % n, f = (e + 1) % n;
                const double s = t(rng), dx = xs[f] - xs[e], dy = ys[f] - ys[e], length = std::hypot(dx, dy);
                const double offset = (t(rng) * 4 - 2) * eps;
                x = xs[e] + s * dx - offset * dy / length;
                y = ys[e] + s * dy + offset * dx / length;
            }
            const int expected = PointInPolygon(xs.data(), ys.data(), n, x, y, eps);
            ++counts[expected + 1];
            if (index.pointIn(x, y) != expected) ++misses;
        }
        EXPECT_EQ(misses, 0) << eps;
        EXPECT_GT(counts[0], 0);
        EXPECT_GT(counts[1], 0);
        EXPECT_GT(counts[2], 0);
    }
}


TEST(RegionIndex, LongEdgesAcrossDenseCellsKeepTheTablesSmall) {
    // A zigzag whose every edge crosses the box, and a comb of teeth one row
    // high: the cells are crowded with edges that would reach every part of
    // a division, so they stay whole. The tables hold a few entries per
    // vertex, and the answers are the plain routine's.
    const int n = 20000;
    std::vector<double> zx, zy, cx, cy;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        zx.push_back(i % 2 ? t : 1 - t);
        zy.push_back(i % 2 ? 1 - t + 0.001 : t);
        cx.push_back(t);
        cy.push_back(i % 2);
    }
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> u(-0.1, 1.1);
    for (const auto& [xs, ys] : {std::pair{&zx, &zy}, std::pair{&cx, &cy}}) {
        const RegionIndex index(xs->data(), ys->data(), n, 1e-12);
        EXPECT_LE(index.entries(), 32 * n);
        int misses = 0;
        for (int k = 0; k < 200; ++k) {
            const double x = u(rng), y = u(rng);
            if (index.pointIn(x, y) != PointInPolygon(xs->data(), ys->data(), n, x, y, 1e-12)) ++misses;
        }
        EXPECT_EQ(misses, 0);
    }
}

}  // namespace
