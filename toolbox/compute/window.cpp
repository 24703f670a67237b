#include "toolbox/compute/window.h"

#include <cmath>
#include <limits>

#include "toolbox/compute/column_picks.h"

namespace brackwell {

JoinedMoments join(const Moments& older, const Moments& newer) {
    if (older.count == 0) return {newer, 0.0, 0.0};
    if (newer.count == 0) return {older, 0.0, 0.0};
    const double na = static_cast<double>(older.count), nb = static_cast<double>(newer.count);
    const double toOlder = nb / (na + nb), toNewer = 1.0 - toOlder;  // the runs' shares of the join
    // Bases first: two nearby values subtract exactly, the offsets are small.
    const double delta = (newer.base - older.base) + (newer.offset - older.offset);
    JoinedMoments j;
    j.moments.count = older.count + newer.count;
    // The larger run keeps its base (the newer one on a tie), so the sums of a
    // chunk built from its end all stand on the chunk's last value.
    if (older.count > newer.count) {
        j.moments.base = older.base;
        j.moments.offset = older.offset + delta * toOlder;
    } else {
        j.moments.base = newer.base;
        j.moments.offset = newer.offset - delta * toNewer;
    }
    j.moments.m2 = older.m2 + newer.m2 + delta * delta * (na * toOlder);
    j.olderShift = -delta * toOlder;
    j.newerShift = delta * toNewer;
    return j;
}

LagMoments join(const LagMoments& older, const LagMoments& newer) {
    if (older.moments.count == 0) return newer;
    if (newer.moments.count == 0) return older;
    const JoinedMoments j = join(older.moments, newer.moments);
    // Each run's products about its own mean moved to the joined mean: with
    // u = x - run mean and e the run's shift, the sum of (u(k) + e)(u(k+1) + e)
    // is lag - e (u(last) + u(first)) + (n - 1) e^2, as the u sum to 0.
    auto moved = [](const LagMoments& run, double e) {
        const double ends = run.moments.deviation(run.last) + run.moments.deviation(run.first);
        return run.lag - e * ends + static_cast<double>(run.moments.count - 1) * e * e;
    };
    const double across =
        (older.moments.deviation(older.last) + j.olderShift) * (newer.moments.deviation(newer.first) + j.newerShift);
    return {j.moments, older.first, newer.last, moved(older, j.olderShift) + moved(newer, j.newerShift) + across};
}

namespace {

// What joining one value v to a run does to the run's products: the run's
// mean moves by `moved` (the run's old mean less the new one), v lies
// `fromMean` from the new mean; near is the deviation of the run's end next
// to v from the run's old mean.
double productsWithOne(const LagMoments& s, double moved, double fromMean, double near) {
    const double ends = s.moments.deviation(s.last) + s.moments.deviation(s.first);
    const double own = s.lag - moved * ends + static_cast<double>(s.moments.count - 1) * moved * moved;
    return own + (near + moved) * fromMean;
}

}  // namespace

void LagTraits::append(LagMoments& s, double v) {
    const double u = s.moments.deviation(v);
    const double share = 1.0 / static_cast<double>(s.moments.count + 1);
    s.lag = productsWithOne(s, -u * share, u - u * share, s.moments.deviation(s.last));
    ValueTraits::append(s.moments, v);
    s.last = v;
}

void LagTraits::prepend(double v, LagMoments& s) {
    const double u = s.moments.deviation(v);
    const double share = 1.0 / static_cast<double>(s.moments.count + 1);
    s.lag = productsWithOne(s, -u * share, u - u * share, s.moments.deviation(s.first));
    ValueTraits::prepend(v, s.moments);
    s.first = v;
}

// ------------------------------------------------------------ DelayRing

DelayRing::DelayRing(int64_t delay) : m_delay(delay), m_size(magnitude(delay)) {}

void DelayRing::reset() { m_ring.clear(); }

void DelayRing::apply(int64_t row, double& x, double& y) {
    if (m_delay == 0) return;
    double& delayed = m_delay > 0 ? y : x;
    // Row r's value waits in slot (r - 1) mod |delay| until row r + |delay|
    // takes it; a slot not filled yet holds 0.
    const size_t slot = static_cast<size_t>((row - 1) % m_size);
    if (slot < m_ring.size()) {
        std::swap(delayed, m_ring[slot]);
    } else {
        m_ring.push_back(delayed);
        delayed = 0;
    }
}

namespace {

int64_t saturated(__int128 v) {
    constexpr int64_t most = std::numeric_limits<int64_t>::max();
    constexpr int64_t least = std::numeric_limits<int64_t>::min();
    return v > most ? most : v < least ? least : static_cast<int64_t>(v);
}

}  // namespace

int64_t saturatingRow(int64_t a, int64_t b, int64_t c) { return saturated(static_cast<__int128>(a) + b + c - 1); }

int64_t fullWindowCount(int64_t rows, int64_t firstFull) {
    return saturated(static_cast<__int128>(rows) - firstFull + 1);
}

int64_t wholeFileWindow(int64_t rows, int64_t start, int64_t delay) {
    return saturated(static_cast<__int128>(rows) + 1 - start - magnitude(delay));
}

// ------------------------------------------------------------ DelayedDifferenceWindow

DelayedDifferenceWindow::DelayedDifferenceWindow(int64_t num, int64_t start, int64_t delay, bool lagProducts)
    : m_num(num < 1 ? 1 : num), m_start(start), m_delay(delay), m_delayRing(delay), m_lagProducts(lagProducts),
      m_window(m_num), m_lagWindow(m_num) {
    reset();
}

void DelayedDifferenceWindow::reset() {
    m_row = 0;
    m_delayRing.reset();
    m_window.reset();
    m_lagWindow.reset();
    m_sumsJoined = false;
    // The zero-filled slots count as values of rows before the first, so a
    // window made full early (start < 1) sees them as the rings hold them.
    m_minQueue.assign(1, {0, 0.0});
    m_maxQueue.assign(1, {0, 0.0});
}

int64_t DelayedDifferenceWindow::firstFullRow() const { return saturatingRow(magnitude(m_delay), m_num, m_start); }

bool DelayedDifferenceWindow::full() const { return m_row >= firstFullRow(); }

bool DelayedDifferenceWindow::feed(double x, double y) {
    ++m_row;
    m_delayRing.apply(m_row, x, y);
    const double d = x - y;
    if (m_lagProducts) m_lagWindow.push(d);
    else m_window.push(d);
    m_sumsJoined = false;

    const int64_t oldest = m_row - m_num + 1;
    while (!m_minQueue.empty() && !(m_minQueue.back().second < d)) m_minQueue.pop_back();
    m_minQueue.emplace_back(m_row, d);
    while (m_minQueue.front().first < oldest) m_minQueue.pop_front();
    while (!m_maxQueue.empty() && !(m_maxQueue.back().second > d)) m_maxQueue.pop_back();
    m_maxQueue.emplace_back(m_row, d);
    while (m_maxQueue.front().first < oldest) m_maxQueue.pop_front();
    return full();
}

const LagMoments& DelayedDifferenceWindow::sums() const {
    if (!m_sumsJoined) {
        if (m_lagProducts) m_sums = m_lagWindow.sums();
        else m_sums = {m_window.sums(), 0.0, 0.0, std::numeric_limits<double>::quiet_NaN()};
        m_sumsJoined = true;
    }
    return m_sums;
}

double DelayedDifferenceWindow::mean() const { return sums().moments.mean(); }

double DelayedDifferenceWindow::populationVariance() const {
    return sums().moments.m2 / static_cast<double>(m_num);
}

double DelayedDifferenceWindow::meanOfSquares() const {
    const double m = mean();
    return populationVariance() + m * m;
}

double DelayedDifferenceWindow::deviation() const {
    // 0 / 0 for a window of one row: no deviation.
    return std::sqrt(sums().moments.m2 / static_cast<double>(m_num - 1));
}

double DelayedDifferenceWindow::lagOneCovariance() const {
    return sums().lag / static_cast<double>(m_num - 1);
}

double DelayedDifferenceWindow::minimum(bool centred) const {
    return m_minQueue.front().second - (centred ? mean() : 0.0);
}

double DelayedDifferenceWindow::maximum(bool centred) const {
    return m_maxQueue.front().second - (centred ? mean() : 0.0);
}

double DelayedDifferenceWindow::statistic(StatKind kind, bool centred) const {
    const double n = static_cast<double>(m_num);
    // Centred, the mean of the differences less their mean is zero.
    const double m = centred ? 0.0 : mean();
    switch (kind) {
    case StatKind::Min: return minimum(centred);
    case StatKind::Max: return maximum(centred);
    case StatKind::MaxMinusMin: return maximum() - minimum();
    case StatKind::Sum: return m * n;
    case StatKind::Mean: return m;
    case StatKind::Std: return deviation();
    case StatKind::Rms: return std::sqrt(populationVariance() + m * m);
    default: return std::numeric_limits<double>::quiet_NaN();
    }
}

std::vector<double> DelayedDifferenceWindow::values() const {
    std::vector<double> out;
    for (int64_t age = m_num - 1; age >= 0; --age) out.push_back(value(age));
    return out;
}

}  // namespace brackwell
