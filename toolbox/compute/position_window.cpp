#include "toolbox/compute/position_window.h"

#include <cmath>

namespace brackwell {

Deformation deformationOf(int64_t item) {
    return item >= 1 && item <= 4 ? static_cast<Deformation>(item) : Deformation::Realtime;
}

// ------------------------------------------------------------ CentredRmsWindow

CentredRmsSums CentredRmsSums::of(const PositionSlot& s) {
    return {Moments::of(s.dx), Moments::of(s.dy), Moments::of(s.y1), s.w, 0.0, 0.0};
}

CentredRmsSums CentredRmsSums::zeros(int64_t count) {
    const Moments none = Moments::zeros(count);
    return {none, none, none, static_cast<double>(count), 0.0, 0.0};
}

CentredRmsSums join(const CentredRmsSums& older, const CentredRmsSums& newer) {
    if (older.dx.count == 0) return newer;
    if (newer.dx.count == 0) return older;
    const JoinedMoments dx = join(older.dx, newer.dx);
    // Each run's weighted sums moved from its own mean of dx to the joined
    // one: u becomes u + e, e the run's shift.
    auto wu = [](const CentredRmsSums& run, double e) { return run.wu + e * run.w; };
    auto wu2 = [](const CentredRmsSums& run, double e) { return run.wu2 + e * (2 * run.wu + e * run.w); };
    CentredRmsSums j;
    j.dx = dx.moments;
    j.dy = join(older.dy, newer.dy).moments;
    j.y1 = join(older.y1, newer.y1).moments;
    j.w = older.w + newer.w;
    j.wu = wu(older, dx.olderShift) + wu(newer, dx.newerShift);
    j.wu2 = wu2(older, dx.olderShift) + wu2(newer, dx.newerShift);
    return j;
}

CentredRmsTraits::Kept CentredRmsTraits::kept(const CentredRmsSums& s) {
    return {s.dx.offset, s.dx.m2, s.dy.offset, s.dy.m2, s.y1.offset, s.y1.m2, s.w, s.wu, s.wu2};
}

CentredRmsSums CentredRmsTraits::restored(const Kept& k, int64_t count, const PositionSlot&,
                                          const PositionSlot& last) {
    return {{count, last.dx, k.dx, k.dxM2}, {count, last.dy, k.dy, k.dyM2}, {count, last.y1, k.y1, k.y1M2},
            k.w, k.wu, k.wu2};
}

CentredRmsWindow::CentredRmsWindow(int64_t num, int64_t start, CoordinateMode mode, Deformation deformation)
    : m_num(num < 1 ? 1 : num), m_start(start), m_mode(mode), m_deformation(deformation), m_window(m_num) {
    reset();
}

void CentredRmsWindow::reset() {
    m_row = 0;
    m_window.reset();
}

bool CentredRmsWindow::feed(double x1, double y1, double x2, double y2) {
    ++m_row;
    double w = 1;
    if (m_deformation == Deformation::Realtime) {
        const double l = eastScale(m_mode, y1);
        w = l * l;
    }
    m_window.push({x2 - x1, y2 - y1, y1, w});
    return m_row >= saturatingRow(0, m_num, m_start);
}

double CentredRmsWindow::value() const {
    const CentredRmsSums s = m_window.sums();
    const double n = static_cast<double>(m_num);
    double east;
    if (m_deformation == Deformation::Realtime) {
        east = s.wu2 / n;
    } else {
        double y1 = s.y1.mean();
        if (m_deformation == Deformation::Oldest) y1 = m_window.item(m_num - 1).y1;
        if (m_deformation == Deformation::Newest) y1 = m_window.item(0).y1;
        const double l = eastScale(m_mode, y1);
        east = l * l * (s.dx.m2 / n);
    }
    return std::sqrt(std::fabs(east + s.dy.m2 / n));
}

// ------------------------------------------------------------ PositionErrorWindow

PositionErrorWindow::PositionErrorWindow(int64_t num, int64_t start, CoordinateMode mode)
    : m_num(num < 1 ? 1 : num), m_start(start), m_mode(mode) {
    reset();
}

void PositionErrorWindow::reset() {
    m_row = 0;
    m_slots.clear();
}

bool PositionErrorWindow::feed(double x1, double y1, double x2, double y2) {
    ++m_row;
    const double l = eastScale(m_mode, y1);
    const Slot slot{x1, y1, x2, y2, l * l};
    const size_t at = static_cast<size_t>((m_row - 1) % m_num);
    if (at < m_slots.size()) m_slots[at] = slot;
    else m_slots.push_back(slot);
    return m_row >= saturatingRow(0, m_num, m_start);
}

PositionFit PositionErrorWindow::fit(bool centred, bool rotated, StatKind kind) const {
    const Slot none{};
    const Slot& now = m_row > 0 ? m_slots[static_cast<size_t>((m_row - 1) % m_num)] : none;
    const double n = static_cast<double>(m_num);
    // Every slot with its weight: the rows held once each, and the zero
    // positions of the rows before the first as many times as they count.
    const double zeros = static_cast<double>(m_num - static_cast<int64_t>(m_slots.size()));
    auto eachSlot = [&](auto&& add) {
        for (const Slot& s : m_slots) add(s, 1.0);
        if (zeros > 0) add(none, zeros);
    };
    // Means about the current P2, so a window whose P2 never moves has
    // offsets of exactly 0 from its centroid.
    const double sx = now.x2, sy = now.y2;
    double a = 0, b = 0, p = 0, q = 0;
    eachSlot([&](const Slot& s, double k) {
        a += k * (s.x1 - sx);
        b += k * (s.y1 - sy);
        p += k * (s.x2 - sx);
        q += k * (s.y2 - sy);
    });
    const double mp = p / n, mq = q / n;  // mean P2 less (sx, sy)
    PositionFit f;
    if (centred) {
        f.tx = (a - p) / n;
        f.ty = (b - q) / n;
    }
    if (rotated) {
        double num = 0, den = 0;
        eachSlot([&](const Slot& s, double k) {
            const double px = s.x2 - sx - mp, py = s.y2 - sy - mq;
            num += k * ((s.y2 - s.y1) * px - s.l2 * (s.x2 - s.x1) * py);
            den += k * (s.l2 * py * py + px * px);
        });
        // Every P2 alike leaves no angle to fit.
        f.w = den > 0 ? num / den : 0;
    }
    auto distance = [&](const Slot& s) {
        const double px = s.x2 - sx - mp, py = s.y2 - sy - mq;
        const double ex = s.x2 - s.x1 + f.w * py + f.tx;
        const double ey = s.y2 - s.y1 - f.w * px + f.ty;
        return std::sqrt(std::fabs(s.l2 * ex * ex + ey * ey));
    };
    // The statistics of the distances as every value set of the toolbox
    // takes them (value_set_stats.h): the extremes started at 1e100 and
    // -1e100 (a value that does not compare never becomes one), the mean and
    // the deviation from the differences to the first distance, so distances
    // far from zero keep a small spread, and Sum as n times the mean. Each
    // distance is taken once and kept for the passes over the differences.
    m_distances.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) m_distances[i] = distance(m_slots[i]);
    const double zeroDistance = zeros > 0 ? distance(none) : 0.0;
    auto eachDistance = [&](auto&& add) {
        for (double d : m_distances) add(d, 1.0);
        if (zeros > 0) add(zeroDistance, zeros);
    };
    const double first = m_distances.empty() ? zeroDistance : m_distances.front();
    double minimum = 1e100, maximum = -1e100, sum = 0, squares = 0, shifted = 0;
    eachDistance([&](double d, double k) {
        if (d < minimum) minimum = d;
        if (d > maximum) maximum = d;
        sum += k * d;
        squares += k * d * d;
        shifted += k * (d - first);
    });
    const double meanShift = shifted / n;
    double spread = 0;
    eachDistance([&](double d, double k) {
        const double u = d - first - meanShift;
        spread += k * u * u;
    });
    // A distance that is no finite number leaves no differences: the plain sum.
    double mean = first + meanShift;
    if (!std::isfinite(mean)) mean = sum / n;
    switch (kind) {
    case StatKind::Min: f.statistic = minimum; break;
    case StatKind::Max: f.statistic = maximum; break;
    case StatKind::MaxMinusMin: f.statistic = maximum - minimum; break;
    case StatKind::Sum: f.statistic = n * mean; break;
    case StatKind::Mean: f.statistic = mean; break;
    case StatKind::Std: f.statistic = m_num < 2 ? 0.0 : std::sqrt(spread / (n - 1)); break;
    case StatKind::Rms: f.statistic = std::sqrt(squares / n); break;
    default: f.statistic = 0.0; break;
    }
    f.nx2 = now.x2 + f.w * (-mq) + f.tx;
    f.ny2 = now.y2 - f.w * (-mp) + f.ty;
    return f;
}

}  // namespace brackwell
