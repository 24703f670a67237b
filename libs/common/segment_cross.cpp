#include "libs/common/segment_cross.h"

#include <algorithm>
#include <cmath>

namespace tess {
namespace {

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether the extents of two parallel segments overlap on one axis: with the
// first segment from a over da and the second from b over db, b - a must lie
// between the extremes of 0, da, -db and da - db (touching counts). Written
// so that a value that is not a number fails.
bool extentsOverlap(double a, double da, double b, double db) {
    const double d = b - a;
    const double lo = std::min({0.0, da, -db, da - db});
    const double hi = std::max({0.0, da, -db, da - db});
    return lo <= d && d <= hi;
}

// The part of segment 1 (from a over da) that segment 2 (from b to c) covers
// on one axis, as an interval of the parameter along segment 1. An axis on
// which segment 1 barely extends cannot place the overlap: [0, 1].
void axisInterval(double a, double da, double b, double c, double axisExtent, double& low, double& high) {
    if (std::fabs(da) > axisExtent) {
        const double u = (b - a) / da;
        const double v = (c - a) / da;
        low = std::min(u, v);
        high = std::max(u, v);
    } else {
        low = 0.0;
        high = 1.0;
    }
}

double overlapMiddle(double ax, double ay, double dx, double dy, double bx, double by, double cx, double cy,
                     double axisExtent) {
    double xLow, xHigh, yLow, yHigh;
    axisInterval(ax, dx, bx, cx, axisExtent, xLow, xHigh);
    axisInterval(ay, dy, by, cy, axisExtent, yLow, yHigh);
    const double low = std::max(std::max(xLow, yLow), 0.0);
    const double high = std::min(std::min(xHigh, yHigh), 1.0);
    return (low + high) * 0.5;
}

}  // namespace

SegmentCrossing crossSegments(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                              double y4, const CrossTolerances& tol) {
    SegmentCrossing r;
    const double dx1 = x2 - x1, dy1 = y2 - y1;
    const double dx2 = x4 - x3, dy2 = y4 - y3;

    // Side values of segment 1's ends against the line through segment 2.
    const double b = cross(dx2, dy2, x1 - x3, y1 - y3);
    const double t = cross(dx2, dy2, x2 - x3, y2 - y3);
    // Written as "not at most" so that a side value that is not a number
    // ends here instead of slipping through every later test.
    if (!(t * b <= tol.sameSide)) return r;
    const double e = cross(dx1, dy1, x3 - x1, y3 - y1);
    const double e2 = cross(dx1, dy1, x4 - x1, y4 - y1);
    if (!(e * e2 <= tol.sameSide)) return r;

    const double den = t - b;
    if (std::fabs(den) > tol.parallel) {
        r.meets = true;
        r.t1 = -b / den;
        r.t2 = e / den;
        return r;
    }
    // Parallel, and after the side tests on one line.
    return crossSegmentsOnOneLine(x1, y1, x2, y2, x3, y3, x4, y4, tol);
}

SegmentCrossing crossSegmentsOnOneLine(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                       double y4, const CrossTolerances& tol) {
    // They meet where their extents overlap.
    SegmentCrossing r;
    const double dx1 = x2 - x1, dy1 = y2 - y1;
    const double dx2 = x4 - x3, dy2 = y4 - y3;
    if (!extentsOverlap(x1, dx1, x3, dx2) || !extentsOverlap(y1, dy1, y3, dy2)) return r;
    r.meets = true;
    r.t1 = overlapMiddle(x1, y1, dx1, dy1, x3, y3, x4, y4, tol.axisExtent);
    r.t2 = overlapMiddle(x3, y3, dx2, dy2, x1, y1, x2, y2, tol.axisExtent);
    return r;
}

}  // namespace tess
