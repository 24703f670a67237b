// The point index against a scan of every point: the nearest point and the
// first point within a bound, under the weights the operations use, on
// points that meet in ties, and with points and questions that are not
// finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "toolbox/spatial/point_index.h"

namespace {

using brackwell::PlanePoint;
using brackwell::PointIndex;
using brackwell::scaledSquaredDistance;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Points on a coarse grid, so that many lie at equal distances from the
// grid's points, with repeats and a few that are not finite.
std::vector<PlanePoint> gridPoints(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> cell(-20, 20);
    std::vector<PlanePoint> pts;
    for (size_t i = 0; i < n; ++i) pts.push_back({cell(gen) * 0.5, cell(gen) * 0.5});
    pts[7] = {kNaN, 1};
    pts[11] = {kInf, 0};
    pts[13] = {2, -kInf};
    return pts;
}

// A scan in index order taking only a strictly smaller distance.
std::optional<PointIndex::Found> scanNearest(const std::vector<PlanePoint>& pts, double x, double y, double w,
                                             double limit) {
    std::optional<PointIndex::Found> best;
    double bound = limit;
    for (size_t i = 0; i < pts.size(); ++i) {
        const double d = scaledSquaredDistance(w, x, y, pts[i].x, pts[i].y);
        if (d < bound) {
            bound = d;
            best = PointIndex::Found{i, d};
        }
    }
    return best;
}

std::optional<size_t> scanFirst(const std::vector<PlanePoint>& pts, double x, double y, double w, double limit) {
    for (size_t i = 0; i < pts.size(); ++i)
        if (scaledSquaredDistance(w, x, y, pts[i].x, pts[i].y) < limit) return i;
    return std::nullopt;
}

TEST(PointIndex, NearestAndFirstWithinAreWhatAScanInOrderFinds) {
    const std::vector<PlanePoint> pts = gridPoints(2000, 5);
    const PointIndex index(pts);
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> cell(-24, 24);
    const double weights[] = {1.0, 0.25, std::pow(std::cos(75 * 0.017453292519943295), 2), 0.0};
    for (int q = 0; q < 400; ++q) {
        const double x = cell(gen) * 0.25, y = cell(gen) * 0.25;
        for (double w : weights) {
            SCOPED_TRACE(testing::Message() << "query " << x << ", " << y << " weight " << w);
            auto d2 = [&](size_t i) { return scaledSquaredDistance(w, x, y, pts[i].x, pts[i].y); };
            for (double limit : {kInf, 1e100, 0.3, 0.0}) {
                const auto got = index.nearest(x, y, w, d2, limit);
                const auto want = scanNearest(pts, x, y, w, limit);
                ASSERT_EQ(got.has_value(), want.has_value());
                if (want) {
                    EXPECT_EQ(got->index, want->index);
                    EXPECT_EQ(got->d2, want->d2);
                }
            }
            for (double limit : {0.26, 1.0, 4.0, 1e100}) {
                const auto got = index.firstWithin(x, y, w, d2, limit);
                const auto want = scanFirst(pts, x, y, w, limit);
                ASSERT_EQ(got.has_value(), want.has_value());
                if (want) EXPECT_EQ(got->index, *want);
            }
        }
    }
}

TEST(PointIndex, CandidatesHoldEveryPointWithinTheBoundOnceAndNothingNotFinite) {
    const std::vector<PlanePoint> pts = gridPoints(500, 3);
    const PointIndex index(pts);
    const double w = 0.5, r2 = 2.25;  // a point exactly 1.5 north is within, inclusive
    for (const PlanePoint q : {PlanePoint{0, 0}, PlanePoint{1.5, -3}, PlanePoint{9.75, 9.75}}) {
        std::multiset<size_t> seen;
        index.forEachCandidate(q.x, q.y, w, r2, [&](size_t i) { seen.insert(i); });
        for (size_t i = 0; i < pts.size(); ++i) {
            const double d = scaledSquaredDistance(w, q.x, q.y, pts[i].x, pts[i].y);
            EXPECT_EQ(seen.count(i), d <= r2 ? 1u : 0u) << "point " << i;
        }
    }
    // A question that is not finite, or a weight that cannot be one, finds nothing.
    int found = 0;
    for (const PlanePoint q : {PlanePoint{kNaN, 0}, PlanePoint{0, kInf}})
        index.forEachCandidate(q.x, q.y, 1.0, 1e300, [&](size_t) { ++found; });
    index.forEachCandidate(0, 0, kNaN, 1e300, [&](size_t) { ++found; });
    index.forEachCandidate(0, 0, -1.0, 1e300, [&](size_t) { ++found; });
    EXPECT_EQ(found, 0);
}

TEST(PointIndex, AnEmptySetAndASetOfNothingFiniteFindNothing) {
    auto d2 = [](size_t) { return 0.0; };
    EXPECT_FALSE(PointIndex({}).nearest(0, 0, 1, d2));
    EXPECT_FALSE(PointIndex({{kNaN, 0}, {0, kInf}}).nearest(0, 0, 1, d2));
    const PointIndex one({{3, 4}});
    auto d = [&](size_t) { return 25.0; };
    EXPECT_EQ(one.nearest(0, 0, 1, d)->index, 0u);
    EXPECT_FALSE(one.nearest(0, 0, 1, d, 25.0));  // the limit itself is not below it
}

}  // namespace
