#pragma once
// The differentiation methods as plain functions over samples taken at a
// fixed period T: central and forward differences, the slopes and second
// derivatives of a clamped cubic spline, and the wrapping of differences of
// a column whose values run round a period (a heading).
#include <cstdint>
#include <vector>

namespace kestrum {

// Central differences over a step of n rows: x(k-n), x(k), x(k+n).
inline double centralFirst(double before, double after, int64_t n, double T) {
    return (after - before) / (2.0 * static_cast<double>(n) * T);
}
inline double centralSecond(double before, double x, double after, int64_t n, double T) {
    const double span = static_cast<double>(n);
    return (before - 2.0 * x + after) / (span * span * T * T);
}

// Forward differences: x(k), x(k+1), x(k+2).
inline double forwardFirst(double x, double next, double T) { return (next - x) / T; }
inline double forwardSecond(double x, double next, double next2, double T) {
    return (x - 2.0 * next + next2) / (T * T);
}

// The slopes at every sample of the cubic spline through x with zero slopes
// at both ends: m(1) = m(R) = 0 and m(k-1) + 4 m(k) + m(k+1) =
// 3 (x(k+1) - x(k-1)) / T inside. Fewer than three samples: all 0.
std::vector<double> splineSlopes(const std::vector<double>& x, double T);

// The second derivatives at every sample of the spline with a zero slope at
// the start and the last chord's slope at the end: 2 M(1) + M(2) =
// 6 (x(2) - x(1)) / T^2, M(k-1) + 4 M(k) + M(k+1) = 6 (x(k+1) - 2 x(k) +
// x(k-1)) / T^2 inside, M(R-1) + 2 M(R) = 0. One sample: 0.
std::vector<double> splineSecondDerivatives(const std::vector<double>& x, double T);

// The multiple k of the period P that brings the difference d into
// [-P/2, P/2): d + k P.
double periodTurns(double d, double P);
inline double wrapDifference(double d, double P) { return d + periodTurns(d, P) * P; }

// x made continuous: each sample moved by the whole periods that make every
// step from its predecessor a wrapped difference; the first stays.
void unwrapPeriodic(std::vector<double>& x, double P);

}  // namespace kestrum
