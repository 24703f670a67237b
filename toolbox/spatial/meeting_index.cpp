#include "toolbox/spatial/meeting_index.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace brackwell {
namespace {

// Why these edges, and no others, can meet a segment:
//
// With every coordinate at most R in magnitude, the side value of a point
// against the line of an edge of length L (a cross product) is computed
// within 16 DBL_EPSILON L R, and the tolerance on the product of two side
// values (1e-48) lets a side value up to 1e-24 pass for zero. So two edges
// meet only when each straddles the other's line, or has an end within
// eta = 16 DBL_EPSILON R + 1e-24 / L of it. Unless they are nearly parallel
// (an angle below kAngle), such an end lies within eta / kAngle of the point
// where the lines cross, which lies on the other edge or within the same
// distance of its end: the edges' boxes come within 2 eta / kAngle of each
// other. Nearly parallel edges that meet lie nearly on one line, however far
// apart: rounding can make collinear edges far apart straddle each other's
// lines. So an edge is proposed when its box, grown by a margin, reaches the
// segment's; when its line (direction and distance from the origin) lies
// near the segment's; and always when it is too short for its direction to
// mean anything, or the segment is.
constexpr double kAngle = 1e-8;
// The shortest edge with a direction, as a part of R.
constexpr double kShortPart = 1e-6;

}  // namespace

MeetingIndex::MeetingIndex(const double* xs, const double* ys, int64_t n, double reach)
    : m_xs(xs), m_ys(ys), m_n(n), m_reach(reach) {
    m_seen.assign(static_cast<size_t>(std::max<int64_t>(n, 0)), -1);
    build();
}

// The pseudo-angle dy / (|dx| + dy), one step per quarter turn, never changes
// faster than the angle itself, so directions within kAngle of each other
// lie within kAngle of each other in it too.
MeetingIndex::Line MeetingIndex::lineOf(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1, dy = y2 - y1;
    if (dy < 0 || (dy == 0 && dx < 0)) {
        dx = -dx;
        dy = -dy;
    }
    const double turn = dx >= 0 ? dy / (dx + dy) : 1 + (-dx) / (dy - dx);
    return Line{turn < 2 ? turn : 0, (dx * y1 - dy * x1) / std::sqrt(dx * dx + dy * dy)};
}

int64_t MeetingIndex::turnCell(double turn) const { return static_cast<int64_t>(std::floor(turn / m_turnTol)); }

// Monotone in the cell, so the keys sorted by cell are sorted by bucket.
int64_t MeetingIndex::bucketOf(int64_t cell) const {
    const double t = static_cast<double>(cell) * m_turnTol / 2 * static_cast<double>(m_buckets);
    return static_cast<int64_t>(std::clamp(std::floor(t), 0.0, static_cast<double>(m_buckets - 1)));
}

MeetingIndex::Box MeetingIndex::edgeBox(int64_t i) const {
    const int64_t k = i + 1 == m_n ? 0 : i + 1;
    return Box{std::min(m_xs[i], m_xs[k]) - m_margin, std::max(m_xs[i], m_xs[k]) + m_margin,
               std::min(m_ys[i], m_ys[k]) - m_margin, std::max(m_ys[i], m_ys[k]) + m_margin};
}

void MeetingIndex::build() {
    m_everyEdge = true;
    if (m_n <= 0 || !(m_reach > 0) || !std::isfinite(m_reach)) return;
    for (int64_t i = 0; i < m_n; ++i)
        if (!std::isfinite(m_xs[i]) || !std::isfinite(m_ys[i])) return;
    m_everyEdge = false;

    m_short = kShortPart * m_reach;
    const double eta = 16 * DBL_EPSILON * m_reach + 1e-24 / m_short;
    m_margin = 4 * eta / kAngle;
    // Slack for the rounding of the pseudo-angle of an edge at least m_short long.
    m_turnTol = 1.01 * kAngle + 1e-9;
    // Nearly parallel edges that meet lie within eta + 3 R kAngle of each
    // other's lines; their distances from the origin differ by that and by
    // the turn between them over a reach of R.
    m_rhoTol = 2 * (eta + 3 * m_reach * kAngle) + 2 * m_reach * m_turnTol;

    for (int64_t i = 0; i < m_n; ++i) {
        const int64_t k = i + 1 == m_n ? 0 : i + 1;
        const double dx = m_xs[k] - m_xs[i], dy = m_ys[k] - m_ys[i];
        if (!(dx * dx + dy * dy >= m_short * m_short)) {
            m_always.push_back(i);
            continue;
        }
        const Line l = lineOf(m_xs[i], m_ys[i], m_xs[k], m_ys[k]);
        m_keys.push_back(Key{turnCell(l.turn), l.rho, i});
    }
    std::sort(m_keys.begin(), m_keys.end());
    m_buckets = std::clamp<int64_t>(int64_t{1} << static_cast<int>(std::ceil(std::log2(2.0 * static_cast<double>(m_n)))),
                                    1024, int64_t{1} << 20);
    m_bucketStart.assign(static_cast<size_t>(m_buckets + 1), 0);
    for (const Key& k : m_keys) ++m_bucketStart[static_cast<size_t>(bucketOf(k.cell) + 1)];
    for (size_t k = 1; k < m_bucketStart.size(); ++k) m_bucketStart[k] += m_bucketStart[k - 1];

    // Boxes over runs of consecutive edges, and over runs of those boxes:
    // the edges of a border follow each other, so a run of them lies close
    // together and a search passes over most of the border a box at a time.
    std::vector<Box> level;
    for (int64_t first = 0; first < m_n; first += kFanOut) {
        Box b = edgeBox(first);
        for (int64_t i = first + 1; i < std::min(m_n, first + kFanOut); ++i) b.take(edgeBox(i));
        level.push_back(b);
    }
    m_levels.push_back(std::move(level));
    while (m_levels.back().size() > 1) {
        const std::vector<Box>& below = m_levels.back();
        std::vector<Box> above;
        for (size_t first = 0; first < below.size(); first += kFanOut) {
            Box b = below[first];
            for (size_t i = first + 1; i < std::min(below.size(), first + kFanOut); ++i) b.take(below[i]);
            above.push_back(b);
        }
        m_levels.push_back(std::move(above));
    }
}

void MeetingIndex::add(int64_t edge, std::vector<int64_t>& out) const {
    if (m_seen[static_cast<size_t>(edge)] == m_query) return;
    m_seen[static_cast<size_t>(edge)] = m_query;
    out.push_back(edge);
}

// The edges whose grown box reaches q, found down the boxes of runs.
void MeetingIndex::nearBoxes(const Box& q, std::vector<int64_t>& out) const {
    m_stack.clear();
    m_stack.push_back({m_levels.size() - 1, 0});
    while (!m_stack.empty()) {
        const auto [level, node] = m_stack.back();
        m_stack.pop_back();
        if (!m_levels[level][static_cast<size_t>(node)].meets(q)) continue;
        const int64_t first = node * kFanOut;
        if (level == 0) {
            for (int64_t i = first; i < std::min(m_n, first + kFanOut); ++i)
                if (edgeBox(i).meets(q)) add(i, out);
            continue;
        }
        const int64_t count = static_cast<int64_t>(m_levels[level - 1].size());
        for (int64_t c = std::min(count, first + kFanOut) - 1; c >= first; --c) m_stack.push_back({level - 1, c});
    }
}

void MeetingIndex::nearLines(double turn, double rho, std::vector<int64_t>& out) const {
    const int64_t c = turnCell(turn);
    const auto begin = m_keys.begin() + m_bucketStart[static_cast<size_t>(bucketOf(c - 1))];
    const auto end = m_keys.begin() + m_bucketStart[static_cast<size_t>(bucketOf(c + 1) + 1)];
    if (begin == end) return;
    for (int64_t cell = c - 1; cell <= c + 1; ++cell) {
        auto at = std::lower_bound(begin, end, Key{cell, rho - m_rhoTol, 0});
        for (; at != end && at->cell == cell && at->rho <= rho + m_rhoTol; ++at) add(at->edge, out);
    }
}

void MeetingIndex::candidates(double x1, double y1, double x2, double y2, std::vector<int64_t>& out) const {
    out.clear();
    const double dx = x2 - x1, dy = y2 - y1;
    const Box q{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    const bool within = std::max({-q.x0, q.x1, -q.y0, q.y1}) <= m_reach;
    if (m_everyEdge || !within || !(dx * dx + dy * dy >= m_short * m_short)) {
        for (int64_t i = 0; i < m_n; ++i) out.push_back(i);
        return;
    }
    ++m_query;
    for (int64_t i : m_always) add(i, out);
    nearBoxes(q, out);
    const Line l = lineOf(x1, y1, x2, y2);
    nearLines(l.turn, l.rho, out);
    // Directions near the ends of the range are near each other.
    if (l.turn < m_turnTol) nearLines(l.turn + 2, -l.rho, out);
    if (l.turn > 2 - m_turnTol) nearLines(l.turn - 2, -l.rho, out);
}

}  // namespace brackwell
