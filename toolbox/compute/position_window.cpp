#include "toolbox/compute/position_window.h"

#include <cmath>

namespace brackwell {

Deformation deformationOf(int64_t item) {
    return item >= 1 && item <= 4 ? static_cast<Deformation>(item) : Deformation::Realtime;
}

// ------------------------------------------------------------ CentredRmsWindow

CentredRmsWindow::CentredRmsWindow(int64_t num, int64_t start, CoordinateMode mode, Deformation deformation)
    : m_num(num < 1 ? 1 : num), m_start(start), m_mode(mode), m_deformation(deformation) {
    reset();
}

void CentredRmsWindow::reset() {
    m_row = 0;
    m_slots.assign(static_cast<size_t>(m_num), Slot{});
    recompute();
}

CentredRmsWindow::Terms CentredRmsWindow::termsOf(const Slot& s) const {
    const double u = s.dx - m_shiftX, v = s.dy - m_shiftY;
    double w = 1;
    if (m_deformation == Deformation::Realtime) {
        const double l = eastScale(m_mode, s.y1);
        w = l * l;
    }
    return {u, u * u, w, w * u, w * u * u, v, v * v, s.y1};
}

void CentredRmsWindow::recompute() {
    double x = 0, y = 0;
    for (const Slot& s : m_slots) {
        x += s.dx;
        y += s.dy;
    }
    const double n = static_cast<double>(m_num);
    m_shiftX = std::isfinite(x) ? x / n : 0;
    m_shiftY = std::isfinite(y) ? y / n : 0;
    m_sums.fill(0);
    for (const Slot& s : m_slots) {
        const Terms t = termsOf(s);
        for (size_t k = 0; k < t.size(); ++k) m_sums[k] += t[k];
    }
}

bool CentredRmsWindow::feed(double x1, double y1, double x2, double y2) {
    ++m_row;
    Slot& slot = m_slots[static_cast<size_t>(m_row % m_num)];
    const Terms leaving = termsOf(slot);
    slot = Slot{x2 - x1, y2 - y1, y1};
    const Terms coming = termsOf(slot);
    for (size_t k = 0; k < coming.size(); ++k) m_sums[k] += coming[k] - leaving[k];
    if (m_row % m_num == 0) recompute();
    return m_row >= m_num + m_start - 1;
}

double CentredRmsWindow::value() const {
    const double n = static_cast<double>(m_num);
    const double mu = m_sums[0] / n;
    double east;
    if (m_deformation == Deformation::Realtime) {
        east = (m_sums[4] - 2 * mu * m_sums[3] + mu * mu * m_sums[2]) / n;
    } else {
        double y1 = m_sums[7] / n;
        if (m_deformation == Deformation::Oldest) y1 = m_slots[static_cast<size_t>((m_row + 1) % m_num)].y1;
        if (m_deformation == Deformation::Newest) y1 = m_slots[static_cast<size_t>(m_row % m_num)].y1;
        const double l = eastScale(m_mode, y1);
        east = l * l * (m_sums[1] / n - mu * mu);
    }
    const double mv = m_sums[5] / n;
    return std::sqrt(std::fabs(east + m_sums[6] / n - mv * mv));
}

// ------------------------------------------------------------ PositionErrorWindow

PositionErrorWindow::PositionErrorWindow(int64_t num, int64_t start, CoordinateMode mode)
    : m_num(num < 1 ? 1 : num), m_start(start), m_mode(mode) {
    reset();
}

void PositionErrorWindow::reset() {
    m_row = 0;
    m_slots.assign(static_cast<size_t>(m_num), Slot{});
}

bool PositionErrorWindow::feed(double x1, double y1, double x2, double y2) {
    ++m_row;
    const double l = eastScale(m_mode, y1);
    m_slots[static_cast<size_t>(m_row % m_num)] = Slot{x1, y1, x2, y2, l * l};
    return m_row >= m_num + m_start - 1;
}

PositionFit PositionErrorWindow::fit(bool centred, bool rotated, StatKind kind) const {
    const Slot& now = m_slots[static_cast<size_t>(m_row % m_num)];
    const double n = static_cast<double>(m_num);
    // Means about the current P2, so a window whose P2 never moves has
    // offsets of exactly 0 from its centroid.
    const double sx = now.x2, sy = now.y2;
    double a = 0, b = 0, p = 0, q = 0;
    for (const Slot& s : m_slots) {
        a += s.x1 - sx;
        b += s.y1 - sy;
        p += s.x2 - sx;
        q += s.y2 - sy;
    }
    const double mp = p / n, mq = q / n;  // mean P2 less (sx, sy)
    PositionFit f;
    if (centred) {
        f.tx = (a - p) / n;
        f.ty = (b - q) / n;
    }
    if (rotated) {
        double num = 0, den = 0;
        for (const Slot& s : m_slots) {
            const double px = s.x2 - sx - mp, py = s.y2 - sy - mq;
            num += (s.y2 - s.y1) * px - s.l2 * (s.x2 - s.x1) * py;
            den += s.l2 * py * py + px * px;
        }
        // Every P2 alike leaves no angle to fit.
        f.w = den > 0 ? num / den : 0;
    }
    ValueSetStats distances;
    for (const Slot& s : m_slots) {
        const double px = s.x2 - sx - mp, py = s.y2 - sy - mq;
        const double ex = s.x2 - s.x1 + f.w * py + f.tx;
        const double ey = s.y2 - s.y1 - f.w * px + f.ty;
        distances.Add(std::sqrt(std::fabs(s.l2 * ex * ex + ey * ey)));
    }
    distances.Close();
    f.statistic = distances.value(kind);
    f.nx2 = now.x2 + f.w * (-mq) + f.tx;
    f.ny2 = now.y2 - f.w * (-mp) + f.ty;
    return f;
}

}  // namespace brackwell
