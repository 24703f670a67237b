/*
 * Supplies the coefficients for a preset number, computing the window shapes and copying the
 * designed tables out of one block. presetCoefficients picks the source, and an unknown number
 * gives an empty vector. kaiserWindow gets its values from besselI0.
 */
#include "plugins/filter/filter_presets.h"

#include <cmath>
#include <numbers>

namespace wendrix {
namespace {

// Presets 7 to 9, one block in preset order.
const double kDesignedBlock[] = {
#include "plugins/filter/fir_presets.inc"
};
static_assert(sizeof(kDesignedBlock) / sizeof(double) == 352 + 346 + 342, "preset block out of step");

struct Designed {
    int preset;
    int64_t start;
    int64_t taps;
};
// Each start is the sum of the taps before it: 352 + 346 = 698.
constexpr Designed kDesigned[] = {{7, 0, 352}, {8, 352, 346}, {9, 698, 342}};

}  // namespace

double besselI0(double x) {
    double total = 1.0;
    double term = 1.0;
    const double half = x / 2.0;
    // Term k is (x/2)^2k / (k!)^2; terms below 1e-17 of the total no longer change a double.
    for (int k = 1; term > 1e-17 * total; ++k) {
        const double ratio = half / k;
        term *= ratio * ratio;
        total += term;
    }
    return total;
}

std::vector<double> raisedCosine(int64_t taps) {
    std::vector<double> c(static_cast<size_t>(taps));
    // For 121 taps the middle is 60, where the coefficient peaks at 2 / 121.
    const int64_t middle = (taps - 1) / 2;
    const auto L = static_cast<double>(taps);
    for (int64_t j = 0; j < taps; ++j)
        c[static_cast<size_t>(j)] = (1.0 + std::cos(2.0 * std::numbers::pi * static_cast<double>(j - middle) / L)) / L;
    return c;
}

std::vector<double> kaiserWindow(int64_t N, double beta) {
    std::vector<double> c(static_cast<size_t>(2 * N + 1));
    double total = 0.0;
    for (int64_t j = 0; j <= 2 * N; ++j) {
        // r runs from -1 to 1, so N must be at least 1.
        const double r = static_cast<double>(j - N) / static_cast<double>(N);
        c[static_cast<size_t>(j)] = besselI0(beta * std::sqrt(1.0 - r * r));
        total += c[static_cast<size_t>(j)];
    }
    for (double& v : c) v /= total;
    return c;
}

std::vector<double> presetCoefficients(int preset) {
    if (preset == 1) return raisedCosine(121);
    if (preset >= 2 && preset <= 6) return kaiserWindow(60 * preset, kKaiserBeta);
    for (const Designed& d : kDesigned)
        if (d.preset == preset) return std::vector<double>(kDesignedBlock + d.start, kDesignedBlock + d.start + d.taps);
    return {};
}

}  // namespace wendrix
