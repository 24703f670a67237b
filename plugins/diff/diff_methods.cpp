#include "plugins/diff/diff_methods.h"

#include <cmath>

namespace kestrum {
namespace {

// The ratios c'(i) of a tridiagonal elimination, from row `first` on. The
// recurrence settles on one value after a few dozen rows, and once two rows
// give the same value every later row does too; only the rows before that
// are kept, so a long file needs no array of them.
class Ratios {
public:
    Ratios(int64_t first, double value) : m_first(first), m_values{value} {}
    void push(double value) {
        if (m_settled) return;
        if (value == m_values.back()) m_settled = true;
        else m_values.push_back(value);
    }
    double at(int64_t i) const {
        const auto k = static_cast<size_t>(i - m_first);
        return k < m_values.size() ? m_values[k] : m_values.back();
    }

private:
    int64_t m_first;
    std::vector<double> m_values;
    bool m_settled = false;
};

}  // namespace

std::vector<double> splineSlopes(const std::vector<double>& x, double T) {
    const auto R = static_cast<int64_t>(x.size());
    std::vector<double> m(x.size(), 0.0);
    if (R < 3) return m;
    // Rows 1..R-2 (0-based) divided by 2: 0.5 m(i-1) + 2 m(i) + 0.5 m(i+1) = Y(i);
    // m holds the eliminated right sides until the substitution back.
    auto Y = [&](int64_t i) { return 1.5 * (x[i + 1] - x[i - 1]) / T; };
    Ratios c(1, 0.25);
    m[1] = 0.5 * Y(1);
    for (int64_t i = 2; i <= R - 2; ++i) {
        const double denom = 2.0 - 0.5 * c.at(i - 1);
        m[i] = (Y(i) - 0.5 * m[i - 1]) / denom;
        if (i <= R - 3) c.push(0.5 / denom);
    }
    for (int64_t i = R - 3; i >= 1; --i) m[i] = m[i] - c.at(i) * m[i + 1];
    return m;
}

std::vector<double> splineSecondDerivatives(const std::vector<double>& x, double T) {
    const auto R = static_cast<int64_t>(x.size());
    std::vector<double> M(x.size(), 0.0);
    if (R < 2) return M;
    const double T2 = T * T;
    Ratios c(0, 0.5);
    M[0] = 3.0 * (x[1] - x[0]) / T2;
    for (int64_t i = 1; i <= R - 2; ++i) {
        const double previous = c.at(i - 1);
        const double Y = 3.0 * (x[i + 1] - 2.0 * x[i] + x[i - 1]) / T2;
        c.push(1.0 / (4.0 - previous));
        M[i] = (Y - 0.5 * M[i - 1]) / (2.0 - 0.5 * previous);
    }
    M[R - 1] = (0.0 - M[R - 2]) / (2.0 - c.at(R - 2));
    for (int64_t i = R - 2; i >= 0; --i) M[i] = M[i] - c.at(i) * M[i + 1];
    return M;
}

double periodTurns(double d, double P) {
    const double n = std::trunc(d / P);
    const double t = std::trunc((d - n * P + 1.5 * P) / P);
    return 1.0 - t - n;
}

void unwrapPeriodic(std::vector<double>& x, double P) {
    double turns = 0.0;
    double previous = x.empty() ? 0.0 : x[0];
    for (size_t i = 1; i < x.size(); ++i) {
        const double value = x[i];
        turns += periodTurns(value - previous, P);
        previous = value;
        x[i] = value + turns * P;
    }
}

}  // namespace kestrum
