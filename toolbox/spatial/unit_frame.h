#pragma once
// The frame the region cutting works in: coordinates moved to the centre of
// the first figure's bounding box and divided by the larger extent of the
// figures cut together.
//
// The cutting's tolerances are absolute (1e-12 on a border, 1e-11 along an
// edge). They were chosen for figures about one unit across; survey regions
// in metres (x near 5e5, y near 3.5e6) or a few hundredths of a degree wide
// would otherwise be judged at the wrong scale, losing overlaps or cutting
// without end. In this frame the figures are about one unit across, where a
// unit-sized input keeps its own results.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace brackwell {

// The bounding box of n points (n > 0).
struct PointBox {
    double x0, x1, y0, y1;

    static PointBox of(const double* xs, const double* ys, int64_t n) {
        PointBox b{xs[0], xs[0], ys[0], ys[0]};
        for (int64_t i = 1; i < n; ++i) {
            b.x0 = std::min(b.x0, xs[i]);
            b.x1 = std::max(b.x1, xs[i]);
            b.y0 = std::min(b.y0, ys[i]);
            b.y1 = std::max(b.y1, ys[i]);
        }
        return b;
    }
    // The larger of its width and height.
    double extent() const { return std::max(x1 - x0, y1 - y0); }
};

// The extent of the points' box; 0 for no points.
inline double extentOf(const double* xs, const double* ys, int64_t n) {
    return n > 0 ? PointBox::of(xs, ys, n).extent() : 0;
}

struct UnitFrame {
    double cx = 0, cy = 0;
    double scale = 1;

    // The frame centred on the box of the n points, scaled by the larger of
    // their extent and otherExtent. Figures of no size, or with coordinates
    // that are not finite, keep the coordinates as they are.
    static UnitFrame around(const double* xs, const double* ys, int64_t n, double otherExtent) {
        UnitFrame f;
        if (n <= 0) return f;
        const PointBox b = PointBox::of(xs, ys, n);
        const double scale = std::max(b.extent(), otherExtent);
        const double cx = b.x0 + (b.x1 - b.x0) / 2, cy = b.y0 + (b.y1 - b.y0) / 2;
        if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(cx) || !std::isfinite(cy)) return f;
        f.cx = cx;
        f.cy = cy;
        f.scale = scale;
        return f;
    }

    double u(double x) const { return (x - cx) / scale; }
    double v(double y) const { return (y - cy) / scale; }
};

}  // namespace brackwell
