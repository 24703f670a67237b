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

namespace brackwell {

// Which Y1 gives the east factor of the centred RMS.
enum class Deformation {
    Realtime = 1,    // Y1实时变化: every row its own
    WindowMean = 2,  // 常值-Y1均值: the window's mean Y1
    Oldest = 3,      // 常值-Y1初值: the window's oldest row, as the label says
    Newest = 4,      // 常值-Y1尾值: the current row
};
Deformation deformationOf(int64_t item);

// sqrt(mean of l^2 (dx - mean dx)^2 + mean of (dy - mean dy)^2) over the
// window, dx = X2 - X1 and dy = Y2 - Y1. A row costs O(1) whatever num is:
// the sums move by the row coming and the row leaving, about shifts near
// the window's means, and are recomputed exactly every num rows.
class CentredRmsWindow {
public:
    CentredRmsWindow(int64_t num, int64_t start, CoordinateMode mode, Deformation deformation);
    void reset();
    bool feed(double x1, double y1, double x2, double y2);
    double value() const;
    int64_t row() const { return m_row; }
    int64_t fullWindows(int64_t rows) const { return rows - (m_num + m_start - 1) + 1; }

private:
    struct Slot {
        double dx = 0, dy = 0, y1 = 0;
    };
    // u = dx - shift, v = dy - shift, w the slot's l^2 (1 unless Realtime):
    // sums of u, u^2, w, w u, w u^2, v, v^2, y1.
    using Terms = std::array<double, 8>;
    Terms termsOf(const Slot& s) const;
    void recompute();

    int64_t m_num, m_start;
    CoordinateMode m_mode;
    Deformation m_deformation;
    int64_t m_row = 0;
    std::vector<Slot> m_slots;
    double m_shiftX = 0, m_shiftY = 0;
    Terms m_sums{};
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
// its shift and angle are its own.
class PositionErrorWindow {
public:
    PositionErrorWindow(int64_t num, int64_t start, CoordinateMode mode);
    void reset();
    bool feed(double x1, double y1, double x2, double y2);
    int64_t row() const { return m_row; }
    int64_t fullWindows(int64_t rows) const { return rows - (m_num + m_start - 1) + 1; }
    // The fit of the window after the last feed (full or not).
    PositionFit fit(bool centred, bool rotated, StatKind kind) const;

private:
    struct Slot {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0, l2 = 1;
    };
    int64_t m_num, m_start;
    CoordinateMode m_mode;
    int64_t m_row = 0;
    std::vector<Slot> m_slots;
};

}  // namespace brackwell
