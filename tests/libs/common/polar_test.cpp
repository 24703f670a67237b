// The polar projection, the thinning plan and the cut of long steps.
#include <gtest/gtest.h>

#include <vector>

#include "libs/common/polar.h"

namespace {

using tess::PolarView;
using tess::ThinningPlan;

TEST(Polar, ProjectionTurnsLongitudeByTheAzimuthOneWayFromAboveTheOtherFromBelow) {
    struct Case {
        bool fromBelow;
        double lon, lat, x, y;
    };
    const Case cases[] = {
        {false, 0, 60, -30, 0},  {false, 90, 60, 0, -30}, {false, 90, -60, 0, -30},
        {false, 45, 90, 0, 0},   {true, 90, 60, 0, 30},   {true, 0, 0, -90, 0},
    };
    for (const Case& c : cases) {
        const tess::PlanePointXY p = PolarView{180.0, c.fromBelow}.project(c.lon, c.lat);
        EXPECT_NEAR(p.x, c.x, 1e-12) << c.lon << "," << c.lat << (c.fromBelow ? " below" : "");
        EXPECT_NEAR(p.y, c.y, 1e-12) << c.lon << "," << c.lat << (c.fromBelow ? " below" : "");
    }
}

std::vector<int64_t> kept(const ThinningPlan& plan, int64_t n) {
    std::vector<int64_t> rows;
    for (int64_t i = 0; i < n; ++i)
        if (plan.keeps(i)) rows.push_back(i);
    return rows;
}

TEST(Polar, ThinningKeepsEveryOtherStrideUpToTheTailThenEveryStride) {
    const ThinningPlan plan = ThinningPlan::of(10000, 3600);
    EXPECT_EQ(plan.stride, 2);
    EXPECT_EQ(plan.tail, 5601);
    const std::vector<int64_t> rows = kept(plan, 10000);
    ASSERT_EQ(rows.size(), 3600u);
    EXPECT_EQ(rows[1], 4);
    EXPECT_EQ(rows[1400], 5600);
    EXPECT_EQ(rows[1401], 5602);
    EXPECT_EQ(rows.back(), 9998);
    // 100000 rows to 3600: a stride of 16 and about the budget.
    const ThinningPlan big = ThinningPlan::of(100000, 3600);
    EXPECT_EQ(big.stride, 16);
    EXPECT_NEAR(static_cast<double>(kept(big, 100000).size()), 3600, 1);
}

TEST(Polar, AFileWithinTheBudgetKeepsEveryRow) {
    for (int64_t n : {1, 100, 3599, 3600}) {
        const ThinningPlan plan = ThinningPlan::of(n, 3600);
        EXPECT_EQ(kept(plan, n).size(), static_cast<size_t>(n)) << n;
    }
    // An exact power of two of the span does not round up a step: 2 x 7199 rows.
    EXPECT_EQ(ThinningPlan::of(2 * 7199, 3600).stride, 2);
}

TEST(Polar, LongStepsAreCutToTheStepLengthScaledByTheLatitude) {
    std::vector<tess::PlanePointXY> points;
    auto each = [&](double lon, double lat) { points.push_back({lon, lat}); };
    // 2 degrees of longitude at 60 degrees are 1 degree of arc: two halves of 30'.
    tess::interpolateSteps({0, 60}, {2, 60}, 0.5, each);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 1, 1e-12);
    EXPECT_EQ(points[1].x, 2);
    // A short step is drawn as it is, and so is a step to where we are.
    points.clear();
    tess::interpolateSteps({0, 0}, {0.1, 0.2}, 0.5, each);
    tess::interpolateSteps({0.1, 0.2}, {0.1, 0.2}, 0.5, each);
    EXPECT_EQ(points.size(), 2u);
    // Along a meridian 3 degrees in 30' steps: six points.
    points.clear();
    tess::interpolateSteps({10, 0}, {10, 3}, 0.5, each);
    EXPECT_EQ(points.size(), 6u);
}

}  // namespace
