#include "toolbox/compute/ar.h"

#include <cmath>
#include <limits>

namespace brackwell {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}

ArParameters windowAr(const DelayedDifferenceWindow& window, double period) {
    ArParameters a;
    const double v = window.populationVariance();
    a.kref = window.lagOneCovariance() / v;
    a.tref = -period / std::log(a.kref);
    a.std = std::sqrt(v);
    return a;
}

LagSeries::LagSeries(int64_t lag) : m_lag(lag) { reset(); }

void LagSeries::reset() {
    m_count = 0;
    m_first = m_sum = m_squares = m_products = m_headSum = m_tailSum = 0;
    m_ring.clear();
}

void LagSeries::add(double d) {
    if (m_count == 0) m_first = d;
    const double u = d - m_first;
    m_sum += u;
    m_squares += u * u;
    if (m_lag > 0) {
        if (m_count < m_lag) {
            // The ring fills as the series comes, so a lag longer than the
            // series holds no more than the series.
            m_headSum += u;
            m_tailSum += u;
            m_ring.push_back(u);
        } else {
            double& slot = m_ring[static_cast<size_t>(m_count % m_lag)];
            m_products += slot * u;  // slot holds the value lag places back
            m_tailSum += u - slot;
            slot = u;
        }
    }
    ++m_count;
}

ArParameters LagSeries::parameters(double period) const {
    ArParameters a;
    const double n = static_cast<double>(m_count);
    const double mu = m_sum / n;
    const double v = std::fabs(m_squares / n - mu * mu);  // a sum of squares: rounding only can make it negative
    a.std = std::sqrt(v);
    // A lag below 1, or one the series does not reach, has no covariance.
    const int64_t pairs = m_lag >= 1 ? m_count - m_lag : 0;
    if (pairs <= 0) {
        a.kref = a.tref = kNaN;
        return a;
    }
    // sum over the pairs of (u(i) - mu)(u(i+k) - mu): the first values of the
    // pairs are all but the last k, the second all but the first k.
    const double centred = m_products - mu * (m_sum - m_tailSum) - mu * (m_sum - m_headSum) +
                           static_cast<double>(pairs) * mu * mu;
    const double rho = std::fabs(centred / static_cast<double>(pairs)) / v;
    const double k = static_cast<double>(m_lag);
    a.kref = std::pow(rho, 1.0 / k);
    a.tref = -k * period / std::log(rho);
    return a;
}

}  // namespace brackwell
