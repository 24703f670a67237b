/*
 * Scrambles a 64-bit counter into 15-bit draws and turns pairs of them into normal values.
 */
#include "libs/common/random15.h"

#include <cmath>

namespace tess {

int Rand15::next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z >> 49);
}

double boxMuller(Rand15& random, double turn) {
    constexpr double kOneOver32768 = 1.0 / 32768.0;
    // Separate statements fix which draw becomes r1; within one expression the order would be
    // unspecified.
    const int r1 = random.next();
    const int r2 = random.next();
    const double u1 = 1.0 - r1 * kOneOver32768;
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(r2 * kOneOver32768 * turn);
}

}  // namespace tess
