#pragma once
// The random draws of the commands that make random series (随机样本, 列值替换
// (随机)): whole numbers 0 .. 32767, and standard normal values made from
// pairs of them.
#include <cstdint>

#include "libs/common/tess_export.h"

namespace tess {

// Draws of 0 .. 32767. The formulas of the series are written on that grid
// (uniform values are X1 + k (X2 - X1) / 32767, so both bounds come out), so
// the range is fixed here rather than taken from the C library, whose rand
// reaches 2^31 - 1 on this platform. Each draw is the top 15 bits of a
// 64-bit mixing sequence: consecutive draws are paired in the normal draws,
// and a plain linear congruential sequence would put those pairs on a
// lattice.
class TESS_EXPORT Rand15 {
public:
    static constexpr int kMax = 32767;
    explicit Rand15(uint64_t seed) : m_state(seed) {}
    int next();

private:
    uint64_t m_state;
};

// A standard normal value by the Box-Muller rule from two successive draws
// r1, r2: u1 = 1 - r1 / 32768 (never 0, so the logarithm stays finite),
// u2 = r2 / 32768, z = sqrt(-2 ln u1) cos(turn u2). turn is the full circle
// as the command has always written it.
TESS_EXPORT double boxMuller(Rand15& random, double turn);

}  // namespace tess
