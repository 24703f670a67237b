#pragma once
// The first-order autoregressive (Gauss-Markov) parameters of a series of
// differences: the coefficient Kref between samples one period apart, the
// correlation time Tref = -T / ln Kref, and the deviation Std.
//
//   LagSeries s(k);                      // lag k >= 1
//   for each difference: s.add(d);
//   ArParameters a = s.parameters(period);
//
// The whole-series form streams: the lag-k products come from a ring of the
// last k values (no more than the series holds), and every sum is kept
// about the series' first value, so a file of any length takes one pass and
// memory for min(k, N) values. A value that cannot
// be formed (a lag beyond the series, no spread) is NaN or an infinity.
//
// Plain C++; no files, no Qt.
#include <cstdint>
#include <vector>

#include "toolbox/compute/window.h"

namespace brackwell {

struct ArParameters {
    double kref = 0, tref = 0, std = 0;
};

// Over a full window, in row order x(1) ... x(n): m and the population
// variance v, c1 = sum of (x(k) - m)(x(k+1) - m) / (n - 1), Kref = c1 / v
// (which may be negative), Tref = -period / ln Kref, Std = sqrt(v).
ArParameters windowAr(const DelayedDifferenceWindow& window, double period);

// A whole series at lag k: c = |sum of (d(i) - m)(d(i+k) - m)| / (N - k),
// rho = c / v, Kref = rho^(1/k), Tref = -k period / ln rho, Std = sqrt(v).
class LagSeries {
public:
    explicit LagSeries(int64_t lag);
    void reset();
    void add(double d);
    int64_t count() const { return m_count; }
    ArParameters parameters(double period) const;

private:
    int64_t m_lag;
    int64_t m_count = 0;
    double m_first = 0;
    double m_sum = 0, m_squares = 0, m_products = 0;
    double m_headSum = 0;  // of the first lag values
    double m_tailSum = 0;  // of the last lag values, in m_ring
    std::vector<double> m_ring;
};

}  // namespace brackwell
