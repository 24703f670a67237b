#pragma once
// The sliding windows over a position P2 judged against a reference P1, both
// read from the same row: the centred RMS scatter of P2 - P1, and the
// distances left after P2 is shifted and turned onto P1.
//
//   CentredRmsWindow w(num, start, mode, Deformation::Realtime);
//   for each row: value = w.feed(x1, y1, x2, y2) ? w.value() : 0;
//
// Both have no delay: a row's window is full when its 1-based number
// r >= num + start - 1 and then holds rows r - num + 1 to r; with start < 1
// the zero-filled slots of rows before the first count as positions at 0.
// East differences are scaled by the east factor l of a latitude Y1
// (geodesy.h's eastScale: cos Y1 on the sphere, 1 in the plane).
//
// Plain C++; no files, no Qt.
#include <array>
#include <cstdint>
#include <vector>

#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/value_set_stats.h"
#include "toolbox/compute/window.h"

namespace brackwell {

// Which Y1 gives the east factor of the centred RMS.
enum class Deformation {
    Realtime = 1,    // Y1实时变化: every row its own
    WindowMean = 2,  // 常值-Y1均值: the window's mean Y1
    Oldest = 3,      // 常值-Y1初值: the window's oldest row, as the label says
    Newest = 4,      // 常值-Y1尾值: the current row
};
Deformation deformationOf(int64_t item);

// The sums of a run of rows of the centred RMS: the moments of dx and dy,
// of Y1 (for its mean), and the east weights w (l^2 of each row's own Y1,
// 1 unless the factor changes row by row) with the sums of w u and w u^2,
// u being dx less the run's mean of dx.
struct PositionSlot {
    double dx = 0, dy = 0, y1 = 0, w = 1;
};
struct CentredRmsSums {
    Moments dx, dy, y1;
    double w = 0, wu = 0, wu2 = 0;

    static CentredRmsSums of(const PositionSlot& s);
    static CentredRmsSums zeros(int64_t count);
};
CentredRmsSums join(const CentredRmsSums& older, const CentredRmsSums& newer);

struct CentredRmsTraits {
    using Item = PositionSlot;
    using Sums = CentredRmsSums;
    static CentredRmsSums join(const CentredRmsSums& older, const CentredRmsSums& newer) {
        return brackwell::join(older, newer);
    }
    static void append(CentredRmsSums& s, const PositionSlot& item) { s = join(s, CentredRmsSums::of(item)); }
    static void prepend(const PositionSlot& item, CentredRmsSums& s) { s = join(CentredRmsSums::of(item), s); }
    struct Kept {
        double dx, dxM2, dy, dyM2, y1, y1M2, w, wu, wu2;  // the offsets and squared deviations
    };
    static Kept kept(const CentredRmsSums& s);
    static CentredRmsSums restored(const Kept& k, int64_t count, const PositionSlot&, const PositionSlot& last);
};

// sqrt(mean of l^2 (dx - mean dx)^2 + mean of (dy - mean dy)^2) over the
// window, dx = X2 - X1 and dy = Y2 - Y1, from sliding sums (window.h): O(1)
// a row whatever num is, and the same as the window summed anew whatever
// left it before.
class CentredRmsWindow {
public:
    CentredRmsWindow(int64_t num, int64_t start, CoordinateMode mode, Deformation deformation);
    void reset();
    bool feed(double x1, double y1, double x2, double y2);
    double value() const;
    int64_t row() const { return m_row; }
    int64_t fullWindows(int64_t rows) const { return fullWindowCount(rows, saturatingRow(0, m_num, m_start)); }

private:
    int64_t m_num, m_start;
    CoordinateMode m_mode;
    Deformation m_deformation;
    int64_t m_row = 0;
    SlidingSums<CentredRmsTraits> m_window;
};

// What a window of positions says once P2 is fitted onto P1.
struct PositionFit {
    double tx = 0, ty = 0;  // the shift: mean P1 - mean P2 when centred
    double w = 0;           // the small rotation, radians
    double statistic = 0;   // of the distances after the fit
    double nx2 = 0, ny2 = 0;  // the current row's P2, fitted
};

// The window of 滑动定位误差统计量: optionally a shift of P2 onto P1 and a
// least-squares small rotation of P2 about its centroid, east differences
// weighted by l^2, then one statistic of the distances
// sqrt(l^2 ex^2 + ey^2). Each full window is fitted over all its rows, as
// its shift and angle are its own. The rows held grow with the rows fed, up
// to num; the zero positions of rows before the first (start < 1) are
// counted, not held.
class PositionErrorWindow {
public:
    PositionErrorWindow(int64_t num, int64_t start, CoordinateMode mode);
    void reset();
    bool feed(double x1, double y1, double x2, double y2);
    int64_t row() const { return m_row; }
    int64_t fullWindows(int64_t rows) const { return fullWindowCount(rows, saturatingRow(0, m_num, m_start)); }
    // The fit of the window after the last feed (full or not).
    PositionFit fit(bool centred, bool rotated, StatKind kind) const;

private:
    struct Slot {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, l2 = 1;
    };
    int64_t m_num, m_start;
    CoordinateMode m_mode;
    int64_t m_row = 0;
    std::vector<Slot> m_slots;  // row r at (r - 1) % num
    mutable std::vector<double> m_distances;  // fit's distances of the rows held
};

}  // namespace brackwell
