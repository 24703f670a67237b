#include "toolbox/compute/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace brackwell {

namespace {

inline int64_t ringSlot(int64_t row, int64_t size) { return row % size; }

}  // namespace

void RingSums::reset() {
    std::fill(m_values.begin(), m_values.end(), 0.0);
    m_shift = m_sum = m_sumOfSquares = 0;
}

void RingSums::recompute() {
    double total = 0;
    for (double v : m_values) total += v;
    m_shift = total / static_cast<double>(m_values.size());
    if (!std::isfinite(m_shift)) m_shift = 0;
    m_sum = m_sumOfSquares = 0;
    for (double v : m_values) {
        const double u = v - m_shift;
        m_sum += u;
        m_sumOfSquares += u * u;
    }
}

double RingSums::populationVariance() const {
    const double n = static_cast<double>(m_values.size());
    const double shiftedMean = m_sum / n;
    return std::fabs(m_sumOfSquares / n - shiftedMean * shiftedMean);
}

double RingSums::deviation() const {
    const double n = static_cast<double>(m_values.size());
    if (m_values.size() < 2) return std::numeric_limits<double>::quiet_NaN();
    return std::sqrt(populationVariance() * n / (n - 1));
}

DelayRing::DelayRing(int64_t delay) : m_delay(delay) { reset(); }

void DelayRing::reset() { m_ring.assign(static_cast<size_t>(std::llabs(m_delay)), 0.0); }

void DelayRing::apply(int64_t row, double& x, double& y) {
    if (m_delay == 0) return;
    double& delayed = m_delay > 0 ? y : x;
    std::swap(delayed, m_ring[static_cast<size_t>(ringSlot(row, static_cast<int64_t>(m_ring.size())))]);
}

DelayedDifferenceWindow::DelayedDifferenceWindow(int64_t num, int64_t start, int64_t delay)
    : m_num(num < 1 ? 1 : num), m_start(start), m_delay(delay), m_delayRing(delay), m_window(m_num) {
    reset();
}

void DelayedDifferenceWindow::reset() {
    m_row = 0;
    m_delayRing.reset();
    m_window.reset();
    m_lagSum = 0;
    // The zero-filled slots count as values of rows before the first, so a
    // window made full early (start < 1) sees them as the rings hold them.
    m_minQueue.assign(1, {0, 0.0});
    m_maxQueue.assign(1, {0, 0.0});
}

int64_t DelayedDifferenceWindow::firstFullRow() const { return std::llabs(m_delay) + m_num + m_start - 1; }

bool DelayedDifferenceWindow::full() const { return m_row >= firstFullRow(); }

bool DelayedDifferenceWindow::feed(double x, double y) {
    ++m_row;
    m_delayRing.apply(m_row, x, y);
    const double d = x - y;
    const int64_t slot = ringSlot(m_row, m_num);
    if (m_num > 1) {
        // The pair of the leaving row and the one after it goes; the pair of
        // the previous row and this one comes.
        const double shift = m_window.shift();
        const double leaving = m_window.at(slot) - shift, coming = d - shift;
        const double next = m_window.at(ringSlot(m_row + 1, m_num)) - shift;
        const double previous = m_window.at(ringSlot(m_row - 1 + m_num, m_num)) - shift;
        m_lagSum += previous * coming - leaving * next;
    }
    m_window.set(slot, d);
    if (slot == 0) recompute();

    const int64_t oldest = m_row - m_num + 1;
    while (!m_minQueue.empty() && !(m_minQueue.back().second < d)) m_minQueue.pop_back();
    m_minQueue.emplace_back(m_row, d);
    while (m_minQueue.front().first < oldest) m_minQueue.pop_front();
    while (!m_maxQueue.empty() && !(m_maxQueue.back().second > d)) m_maxQueue.pop_back();
    m_maxQueue.emplace_back(m_row, d);
    while (m_maxQueue.front().first < oldest) m_maxQueue.pop_front();
    return full();
}

void DelayedDifferenceWindow::recompute() {
    m_window.recompute();
    const double shift = m_window.shift();
    m_lagSum = 0;
    for (int64_t age = 0; age + 1 < m_num; ++age) m_lagSum += (value(age) - shift) * (value(age + 1) - shift);
}

double DelayedDifferenceWindow::mean() const { return m_window.mean(); }

double DelayedDifferenceWindow::populationVariance() const { return m_window.populationVariance(); }

double DelayedDifferenceWindow::meanOfSquares() const {
    const double m = mean();
    return populationVariance() + m * m;
}

double DelayedDifferenceWindow::deviation() const { return m_window.deviation(); }

double DelayedDifferenceWindow::lagOneCovariance() const {
    if (m_num < 2) return std::numeric_limits<double>::quiet_NaN();
    const double n = static_cast<double>(m_num);
    const double sum = m_window.shiftedSum(), mu = sum / n;
    const double oldest = value(m_num - 1) - m_window.shift(), newest = value(0) - m_window.shift();
    // The first members of the pairs are all rows but the newest, the second
    // all but the oldest.
    const double centred = m_lagSum - mu * (sum - newest) - mu * (sum - oldest) + (n - 1) * mu * mu;
    return centred / (n - 1);
}

double DelayedDifferenceWindow::minimum(bool centred) const {
    return m_minQueue.front().second - (centred ? mean() : 0.0);
}

double DelayedDifferenceWindow::maximum(bool centred) const {
    return m_maxQueue.front().second - (centred ? mean() : 0.0);
}

double DelayedDifferenceWindow::statistic(StatKind kind, bool centred) const {
    const double n = static_cast<double>(m_num);
    // Centred, the mean of the differences less their mean is zero up to
    // rounding, so it is taken from the shifted sums about the mean itself.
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

double DelayedDifferenceWindow::value(int64_t age) const {
    return m_window.at(ringSlot(m_row - age + m_num * (age / m_num + 1), m_num));
}

std::vector<double> DelayedDifferenceWindow::values() const {
    std::vector<double> out;
    out.reserve(m_window.size());
    for (int64_t age = m_num - 1; age >= 0; --age) out.push_back(value(age));
    return out;
}

}  // namespace brackwell
