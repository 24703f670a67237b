#pragma once
// Whether two plane segments meet, and where. One routine for every module;
// each caller brings its own tolerances, because the file plug-ins and the
// toolbox have always judged "touching" at different scales.
#include "libs/common/tess_export.h"

namespace tess {

struct CrossTolerances {
    // Both ends of one segment lie strictly on one side of the other's line
    // when the product of their side values is above this.
    double sameSide = 0.0;
    // The segments count as parallel when |cross(d2, d1)| is at most this.
    double parallel = 0.0;
    // An axis on which a segment extends by at most this gives no limit when
    // the overlap of two parallel segments is measured.
    double axisExtent = 0.0;
};

// Cobbrin's tolerances (and through it Tollivar's): all from one epsilon,
// squared in double arithmetic, so the bounds are exactly the doubles
// 2.5600000000000003e-14 and 6.553600000000001e-28.
inline constexpr double kCobbrinCrossEpsilon = 1.6e-07;
inline constexpr CrossTolerances kCobbrinCrossTolerances{
    (kCobbrinCrossEpsilon * kCobbrinCrossEpsilon) * (kCobbrinCrossEpsilon * kCobbrinCrossEpsilon),
    kCobbrinCrossEpsilon * kCobbrinCrossEpsilon, kCobbrinCrossEpsilon};
// The toolbox's own, much finer ones.
inline constexpr CrossTolerances kToolboxCrossTolerances{9.999999999999998e-49, 1e-24, 1e-12};

struct SegmentCrossing {
    bool meets = false;
    double t1 = 0.0;  // along segment 1: 0 at its first end, 1 at its second
    double t2 = 0.0;  // along segment 2
};

// Segment 1 from (x1, y1) to (x2, y2), segment 2 from (x3, y3) to (x4, y4).
// An end lying on the other segment's line counts as meeting. Crossing
// segments give the parameters of the meeting point; parallel segments on
// one line that overlap give the middle of the overlap along each, clamped to
// [0, 1]. A segment whose ends coincide is a point and meets what passes
// through it. Coordinates that are not numbers never meet anything.
TESS_EXPORT SegmentCrossing crossSegments(double x1, double y1, double x2, double y2, double x3, double y3,
                                          double x4, double y4, const CrossTolerances& tolerances);

// The same for two segments known to lie on one line, whatever rounding
// their ends carry (a piece of a segment cut at a computed point, against
// the segment): what crossSegments gives for parallel segments on one line,
// without asking whether they are.
TESS_EXPORT SegmentCrossing crossSegmentsOnOneLine(double x1, double y1, double x2, double y2, double x3, double y3,
                                                   double x4, double y4, const CrossTolerances& tolerances);

}  // namespace tess
