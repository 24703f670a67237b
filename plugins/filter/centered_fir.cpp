/*
 * Loads the coefficients and sets the divisor and gain with which push restores the offset it
 * subtracts.
 */
#include "plugins/filter/centered_fir.h"

namespace wendrix {

bool CenteredFir::assign(const std::vector<double>& oldestFirst, bool divideBySum) {
    m_started = false;
    double sum = 0.0;
    for (double c : oldestFirst) sum += c;
    m_divisor = divideBySum ? sum : 1.0;
    m_gain = divideBySum ? 1.0 : sum;
    return m_core.assign(oldestFirst);
}

}  // namespace wendrix
