// The differentiation methods as plain functions: the differences, the two
// spline systems against a clamped spline solved another way, and the
// wrapping of periodic differences.
#include "plugins/diff/diff_methods.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace kestrum;
using Values = std::vector<double>;

void expectNear(const Values& got, const Values& want, double tolerance) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "sample " << i;
}

TEST(DiffMethods, DifferencesOverTheirNeighbours) {
    // By hand on 0, 1, 4 with T = 1, the edge rows repeating their own value.
    EXPECT_EQ(centralFirst(0, 1, 1, 1.0), 0.5);
    EXPECT_EQ(centralFirst(0, 4, 1, 1.0), 2.0);
    EXPECT_EQ(centralFirst(1, 4, 1, 1.0), 1.5);
    EXPECT_EQ(centralSecond(0, 0, 1, 1, 1.0), 1.0);
    EXPECT_EQ(centralSecond(0, 1, 4, 1, 1.0), 2.0);
    EXPECT_EQ(centralSecond(1, 4, 4, 1, 1.0), -3.0);
    EXPECT_EQ(forwardFirst(1, 4, 1.0), 3.0);
    EXPECT_EQ(forwardSecond(0, 1, 4, 1.0), 2.0);
    // A step of N rows: (x(k+N) - x(k-N)) / 2NT and (..) / N²T².
    EXPECT_EQ(centralFirst(1, 49, 3, 2.0), 4.0);
    EXPECT_EQ(centralSecond(1, 16, 49, 3, 2.0), 0.5);
}

TEST(DiffMethods, SplineAgainstAClampedSplineSolvedThroughItsMoments) {
    // The spline through k² (k = 0..6) solved exactly (Python fractions, the
    // moment equations), as scipy.interpolate.CubicSpline with bc_type
    // ((1, 0), (1, 0)) for the slopes and ((1, 0), (1, last chord)) for the
    // second derivatives.
    const Values squares = {0, 1, 4, 9, 16, 25, 36};
    struct Case {
        double T;
        Values slopes;
        Values second;
    };
    const Case cases[] = {
        {1.0,
         {0, 2.0153846153846153, 3.9384615384615387, 6.2307692307692308, 7.1384615384615389, 13.215384615384615, 0},
         {1.9974358974358974, 2.0051282051282051, 1.9820512820512821, 2.0666666666666669, 1.7512820512820513,
          2.928205128205128, -1.464102564102564}},
        {2.0,
         {0, 1.0076923076923077, 1.9692307692307693, 3.1153846153846154, 3.5692307692307694, 6.6076923076923073, 0},
         {0.49935897435897436, 0.50128205128205128, 0.49551282051282053, 0.51666666666666672, 0.43782051282051282,
          0.732051282051282, -0.366025641025641}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.T);
        expectNear(splineSlopes(squares, c.T), c.slopes, 1e-12);
        expectNear(splineSecondDerivatives(squares, c.T), c.second, 1e-12);
    }
}

TEST(DiffMethods, ShortSplines) {
    struct Case {
        Values x;
        Values slopes;
        Values second;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{5}, {0}, {0}},
        // Two rows: 2 M1 + M2 = 6 d, M1 + 2 M2 = 0 with d = (7 - 3) / T².
        {{3, 7}, {0, 0}, {16, -8}},
        // Three rows: 4 m2 = 3 (x3 - x1) / T.
        {{0, 1, 4}, {0, 3, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.size());
        expectNear(splineSlopes(c.x, 1.0), c.slopes, 1e-15);
        if (!c.second.empty() || c.x.empty()) expectNear(splineSecondDerivatives(c.x, 1.0), c.second, 1e-12);
    }
}

TEST(DiffMethods, LongSplinesKeepTheirEliminationExact) {
    // A straight line has slope 1 everywhere inside and no curvature; the
    // ratios stop being stored once they settle, which must change nothing.
    Values line(5000);
    for (size_t i = 0; i < line.size(); ++i) line[i] = static_cast<double>(i);
    const Values m = splineSlopes(line, 1.0);
    EXPECT_EQ(m.front(), 0.0);
    EXPECT_EQ(m.back(), 0.0);
    // Far from the clamped ends the slope is the line's.
    EXPECT_NEAR(m[2500], 1.0, 1e-12);
    const Values M = splineSecondDerivatives(line, 1.0);
    EXPECT_NEAR(M[2500], 0.0, 1e-12);
}

TEST(DiffMethods, PeriodicDifferencesWrapIntoHalfAPeriod) {
    struct Case {
        double d, P, wrapped;
    };
    const Case cases[] = {
        {20, 360, 20},   {-340, 360, 20}, {340, 360, -20}, {180, 360, -180},
        {-180, 360, -180}, {700, 360, -20}, {-700, 360, 20}, {0.5, 1, -0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(wrapDifference(c.d, c.P), c.wrapped) << c.d << " over " << c.P;

    Values headings = {350, 10, 30, 340, 20};
    unwrapPeriodic(headings, 360);
    EXPECT_EQ(headings, (Values{350, 370, 390, 340, 380}));
}

}  // namespace
