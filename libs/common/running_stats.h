#pragma once
// One-pass statistics of a series of values: the count, the extremes with
// the text each came from, the mean, the mean of squares and the sample
// variance. Every statistics window, result window and band plot keeps its
// figures with it.
//
//   tess::RunningStats s;                    // extremes start at 1e308 and -1e308
//   do { reader.SplitLine(); s.add(tess::toDouble(reader.GetField(c)), reader.GetField(c)); } while (...);
//   s.count(), s.mean(), s.deviation(), s.rms(), s.minimumText() ...
//
// The mean and the mean of squares are running means, m(j) = m(j-1)(j-1)/j +
// x/j. The variance is not taken from them: the old recurrence on the two
// running means subtracts nearly equal squares and loses every digit of the
// spread once the values lie far from zero (time stamps near 1.7e9 with a
// spread of 0.01 came out as 44.9). Welford's update keeps the sum of
// squared deviations from a running mean instead, over the values less the
// first one: near 1.7e9 a running mean itself drifts by more than a
// millionth of such a spread, while the differences are exact. The divisor
// stays n - 1.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace tess {

class RunningStats {
public:
    RunningStats() = default;
    // Where the extremes start: a series compares its first value with them.
    RunningStats(double minimumStart, double maximumStart) : m_min(minimumStart), m_max(maximumStart) {}

    void add(double x) { addValue(x); }
    // x as read from text: the text is kept when x becomes an extreme, so a
    // window can show the value exactly as it was written ("1.50").
    void add(double x, std::string_view text) {
        const Changed changed = addValue(x);
        if (changed.minimum) m_minText.assign(text);
        if (changed.maximum) m_maxText.assign(text);
    }

    int64_t count() const { return m_n; }
    bool empty() const { return m_n == 0; }
    double mean() const { return m_mean; }
    // The mean as the first value plus the mean of the differences from it,
    // the sums the variance is kept in: near 1e9 the running mean (and a
    // plain sum over n) drifts by more than a small spread, these do not.
    // 0 without values.
    double centredMean() const { return m_n == 0 ? 0.0 : m_shift + m_shiftedMean; }
    double meanOfSquares() const { return m_meanOfSquares; }
    double sum() const { return static_cast<double>(m_n) * m_mean; }
    // The sample variance (divisor n - 1); 0 below two values.
    double variance() const { return m_n < 2 ? 0.0 : m_m2 / static_cast<double>(m_n - 1); }
    double deviation() const { return std::sqrt(std::fabs(variance())); }
    // The population variance (divisor n), from the same sums; 0 without values.
    double populationVariance() const { return m_n < 1 ? 0.0 : m_m2 / static_cast<double>(m_n); }
    double rms() const { return std::sqrt(m_meanOfSquares); }
    // The start values as long as nothing was added.
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    // The texts given with the values that are the extremes; "" when the
    // extreme came without one.
    const std::string& minimumText() const { return m_minText; }
    const std::string& maximumText() const { return m_maxText; }

private:
    struct Changed {
        bool minimum = false;
        bool maximum = false;
    };
    Changed addValue(double x) {
        ++m_n;
        const double k = static_cast<double>(m_n);
        m_mean = m_mean * (k - 1) / k + x / k;
        m_meanOfSquares = m_meanOfSquares * (k - 1) / k + x * x / k;
        if (m_n == 1) m_shift = x;
        const double d = x - m_shift;
        const double previous = m_shiftedMean;
        m_shiftedMean += (d - previous) / k;
        m_m2 += (d - previous) * (d - m_shiftedMean);
        Changed changed;
        // The extremes are over the values that compare: a NaN taking the
        // minimum would hand it on to the next number, since nothing is
        // smaller than a NaN. Ties keep the first value.
        if (x < m_min) {
            m_min = x;
            changed.minimum = true;
        }
        if (x > m_max) {
            m_max = x;
            changed.maximum = true;
        }
        return changed;
    }

    int64_t m_n = 0;
    double m_mean = 0;
    double m_meanOfSquares = 0;
    double m_shift = 0;         // the first value
    double m_shiftedMean = 0;   // running mean of x - shift
    double m_m2 = 0;            // sum of squared deviations of x - shift from their mean
    double m_min = 1e308;
    double m_max = -1e308;
    std::string m_minText;
    std::string m_maxText;
};

}  // namespace tess
