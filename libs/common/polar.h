#pragma once
// Positions near a pole in a polar view, and the thinning plan that keeps a
// long track to a budget of points: what the chart window's polar plot and
// the toolbox's track plots draw with, so their pictures lie on one another.
//
//   tess::PolarView view{180.0, false};
//   tess::PlanePointXY p = view.project(lon, lat);       // pole at the origin
//   tess::ThinningPlan plan = tess::ThinningPlan::of(rowCount, 3600);
//   for (int64_t i = 0; ...; ++i) if (plan.keeps(i)) draw(row i);
//
// Header only, plain C++.
#include <cmath>
#include <cstdint>

#include "libs/common/sexagesimal.h"

namespace tess {

struct PlanePointXY {
    double x = 0;
    double y = 0;
};

// The distance from the centre is the angular distance from the pole
// (90 - |lat|), so both hemispheres fold onto the same radii; the angle is
// the longitude turned by the zero-meridian azimuth, counter-clockwise from
// the X axis seen from above, clockwise seen from below.
struct PolarView {
    double azimuth = 180.0;   // degrees
    bool fromBelow = false;   // the bottom view

    double angleOf(double lon) const { return fromBelow ? azimuth - lon : azimuth + lon; }
    PlanePointXY project(double lon, double lat) const {
        const double r = 90.0 - std::fabs(lat);
        const double t = angleOf(lon) * kRadiansPerDegree;
        return {r * std::cos(t), r * std::sin(t)};
    }
};

// Which rows of a file of n rows are drawn to keep about `limit` of them:
// every 2S-th row before row T, every S-th from T on. Rows are counted from
// 0 at the first row.
struct ThinningPlan {
    int64_t stride = 1;  // S
    int64_t tail = 1;    // T

    bool keeps(int64_t i) const { return i % stride == 0 && (i % (2 * stride) == 0 || i >= tail); }

    static ThinningPlan of(int64_t n, int64_t limit) {
        ThinningPlan plan;
        if (limit < 1 || n < limit) return plan;
        // S = 2^k with k = ceil(log2(n / (2L - 1))), found in integers so a
        // ratio that is an exact power of two does not round up a step.
        const int64_t span = 2 * limit - 1;
        while (plan.stride < n && plan.stride * span < n) plan.stride *= 2;
        // m = floor((n - 1) / S - (L - 1)); below 0 it would change nothing.
        const int64_t m = (n - 1) / plan.stride - (limit - 1);
        plan.tail = 2 * (m > 0 ? m : 0) * plan.stride + 1;
        return plan;
    }
};

// The steps from `from` to `to` (longitude, latitude in degrees) cut so that
// none is longer than maxStep degrees of arc, longitude differences scaled
// by the cosine of the latitude where each step starts. Calls each(lon, lat)
// for every point after `from`, `to` last. maxStep must be positive.
template <typename Each>
void interpolateSteps(PlanePointXY from, PlanePointXY to, double maxStep, Each&& each) {
    const double limit = maxStep * maxStep;
    PlanePointXY at = from;
    for (;;) {
        const double dlon = to.x - at.x, dlat = to.y - at.y;
        const double c = std::cos(at.y * kRadiansPerDegree);
        const double f = c * c * dlon * dlon + dlat * dlat;
        // A step of ell itself, give or take rounding, is not cut again.
        if (f > limit * (1 + 1e-12)) {
            const double g = std::sqrt(limit / f);
            at.x += g * dlon;
            at.y += g * dlat;
            each(at.x, at.y);
            continue;
        }
        at = to;
        each(at.x, at.y);
        return;
    }
}

}  // namespace tess
