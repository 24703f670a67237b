#pragma once
// One column run through a FIR table centred on each row, with the rows
// before the first taking the first row's value and the rows after the last
// the last row's. The convolution is Heftmoor's streaming FIR core: the
// value for row k comes out when row k + lookAhead goes in.
#include <cstdint>
#include <vector>

#include "libs/gravity/fir_core.h"

namespace wendrix {

class CenteredFir {
public:
    // oldestFirst: the coefficient of the earliest sample of the window
    // first; with divideBySum every value is divided by the coefficients'
    // sum (the preset tables), otherwise taken as it is (a filter file).
    // False when memory runs out.
    bool assign(const std::vector<double>& oldestFirst, bool divideBySum);
    // The filtered value the window ending at x gives.
    double push(double x) {
        // The first value is taken off every sample and added back, scaled
        // by the table's gain, so a constant column comes out exactly as it
        // went in and large values (times, coordinates) keep their digits.
        if (!m_started) {
            m_offset = x;
            m_started = true;
        }
        return m_core.push(x - m_offset) / m_divisor + m_offset * m_gain;
    }

private:
    heftmoor::FirCore m_core;
    double m_divisor = 1.0;
    double m_gain = 1.0;  // the coefficients' sum over the divisor
    double m_offset = 0.0;
    bool m_started = false;
};

}  // namespace wendrix
