#pragma once
// The nine coefficient tables of FIR滤波's presets: 1 a raised cosine of 121
// taps, 2 to 6 Kaiser windows of 2N+1 taps normalised to a sum of 1, 7 to 9
// designed low-pass tables of even length that are not normalised (see
// tools/design_presets.py). Every table is symmetric.
#include <cstdint>
#include <vector>

namespace wendrix {

// The coefficients c(0..L-1) of preset 1 to 9 (in a centred window c(0)
// weighs the latest sample); none for any other number.
std::vector<double> presetCoefficients(int preset);

// The modified Bessel function of the first kind and order 0, by its power
// series.
double besselI0(double x);

// (1 + cos(2π(j - m) / taps)) / taps for j = 0..taps-1, m the middle tap.
std::vector<double> raisedCosine(int64_t taps);

// I0(β √(1 - ((j - N) / N)²)) for j = 0..2N, divided by their sum.
std::vector<double> kaiserWindow(int64_t N, double beta);

// The beta of presets 2 to 6.
inline constexpr double kKaiserBeta = 7.865;

}  // namespace wendrix
