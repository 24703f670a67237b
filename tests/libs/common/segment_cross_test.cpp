// The shared segment test, with the file plug-ins' tolerances unless a case
// says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "libs/common/segment_cross.h"

namespace {

using tess::crossSegments;

TEST(SegmentCrossTolerances, AreTheSquaresOfOneEpsilonInDoubles) {
    EXPECT_EQ(tess::kCobbrinCrossTolerances.parallel, 2.5600000000000003e-14);
    EXPECT_EQ(tess::kCobbrinCrossTolerances.sameSide, 6.553600000000001e-28);
    EXPECT_EQ(tess::kCobbrinCrossTolerances.axisExtent, 1.6e-07);
}

struct Case {
    const char* what;
    double s[8];  // x1 y1 x2 y2 x3 y3 x4 y4
    bool meets;
    double t1, t2;
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const Case kCases[] = {
    {"proper crossing", {0, 0, 2, 2, 0, 2, 2, 0}, true, 0.5, 0.5},
    {"lines cross outside segment 1", {0, 0, 1, 0, 2, 1, 2, -1}, false, 0, 0},
    {"shared end point", {0, 0, 1, 1, 1, 1, 2, 0}, true, 1, 0},
    {"end touches the other segment's middle", {0, 0, 2, 0, 1, 0, 1, 5}, true, 0.5, 0},
    {"end short of the other segment by far more than the tolerance", {0, 0, 2, 0, 1, 1e-3, 1, 5}, false, 0, 0},
    // The second segment starts 1e-10 above the first: side product 1e-28,
    // below the same-side bound, so it counts as touching.
    {"end within the tolerance of the other line", {0, 0, 1e-6, 0, 5e-7, 1e-10, 5e-7, 1.0001e-6}, true, 0.5, -1e-4},
    {"parallel distinct", {0, 0, 1, 0, 0, 1, 1, 1}, false, 0, 0},
    {"collinear overlap", {0, 0, 4, 0, 2, 0, 6, 0}, true, 0.75, 0.25},
    {"collinear, second reversed", {0, 0, 4, 0, 6, 0, 2, 0}, true, 0.75, 0.75},
    {"collinear touching ends", {0, 0, 1, 0, 1, 0, 2, 0}, true, 1, 0},
    {"collinear disjoint", {0, 0, 1, 0, 2, 0, 3, 0}, false, 0, 0},
    {"vertical collinear overlap", {0, 0, 0, 4, 0, 2, 0, 6}, true, 0.75, 0.25},
    {"zero-length segment on the other", {1, 1, 1, 1, 0, 0, 2, 2}, true, 0.5, 0.5},
    {"zero-length segment beside the other", {1, 2, 1, 2, 0, 0, 2, 2}, false, 0, 0},
    {"zero-length segment on the line beyond the other", {3, 3, 3, 3, 0, 0, 2, 2}, false, 0, 0},
    {"two equal points", {1, 1, 1, 1, 1, 1, 1, 1}, true, 0.5, 0.5},
    {"two different points", {1, 1, 1, 1, 1, 2, 1, 2}, false, 0, 0},
    {"a coordinate that is not a number", {0, 0, 2, 2, 0, 2, kNaN, 0}, false, 0, 0},
};

TEST(SegmentCross, Cases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const tess::SegmentCrossing r =
            crossSegments(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5], c.s[6], c.s[7], tess::kCobbrinCrossTolerances);
        EXPECT_EQ(r.meets, c.meets);
        EXPECT_DOUBLE_EQ(r.t1, c.t1);
        EXPECT_DOUBLE_EQ(r.t2, c.t2);
    }
}

TEST(SegmentCross, TheToolboxToleranceTellsApartWhatCobbrinsJoins) {
    // The end lies 1e-10 beside a segment of length 1e-6: within Cobbrin's
    // same-side bound, far outside the toolbox's.
    const double s[8] = {0, 0, 1e-6, 0, 5e-7, 1e-10, 5e-7, 1.0001e-6};
    EXPECT_TRUE(crossSegments(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], tess::kCobbrinCrossTolerances).meets);
    EXPECT_FALSE(crossSegments(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], tess::kToolboxCrossTolerances).meets);
}

// A piece of a slanted segment, cut at a computed point, lies on the segment
// but for rounding: crossSegments may find it crossing the segment anywhere,
// or not at all; known to lie on one line, it meets it where they overlap.
TEST(SegmentCross, SegmentsKnownToLieOnOneLineMeetWhereTheyOverlap) {
    const double x0 = 0.1, y0 = 0.7, dx = 0.37, dy = -0.29;  // the segment (x0, y0) + t (dx, dy), t in [0, 1]
    const double t = 0.3;
    const double px = x0 + t * dx, py = y0 + t * dy;  // a computed point on it
    const tess::SegmentCrossing r = tess::crossSegmentsOnOneLine(px, py, x0 + dx, y0 + dy, x0, y0, x0 + dx, y0 + dy,
                                                                 tess::kToolboxCrossTolerances);
    EXPECT_TRUE(r.meets);
    EXPECT_NEAR(r.t1, 0.5, 1e-12);            // the middle of the piece
    EXPECT_NEAR(r.t2, (t + 1) / 2, 1e-12);    // the middle of the overlap along the segment
    EXPECT_FALSE(tess::crossSegmentsOnOneLine(x0, y0, px, py, x0 + 0.5 * dx, y0 + 0.5 * dy, x0 + dx, y0 + dy,
                                              tess::kToolboxCrossTolerances)
                     .meets);
}

}  // namespace
