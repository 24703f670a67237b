// The nine preset tables: their shapes, the values the presets are known by,
// and the responses the command relies on.
#include "plugins/filter/filter_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace wendrix;

double sumOf(const std::vector<double>& c) {
    long double s = 0;
    for (double v : c) s += v;
    return static_cast<double>(s);
}

// The zero-phase response over the sum at a period of `period` samples.
double gainAt(const std::vector<double>& c, double period) {
    const double centre = (static_cast<double>(c.size()) - 1) / 2;
    long double s = 0;
    for (size_t n = 0; n < c.size(); ++n)
        s += c[n] * std::cos(2 * std::numbers::pi * (static_cast<double>(n) - centre) / period);
    return static_cast<double>(s) / sumOf(c);
}

// The period at which the gain crosses one half, searched around `near`.
double halfGainPeriod(const std::vector<double>& c, double near) {
    double lo = near * 0.5, hi = near * 2;  // the gain rises with the period
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (gainAt(c, mid) < 0.5 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

TEST(FilterPresets, BesselI0ByItsSeries) {
    // Abramowitz and Stegun, table 9.8 (I0(x) = e^x · tabulated value).
    EXPECT_EQ(besselI0(0), 1.0);
    EXPECT_NEAR(besselI0(1), 1.266065877752008, 1e-15);
    EXPECT_NEAR(besselI0(5), 27.23987182360445, 1e-12);
}

TEST(FilterPresets, EveryTableHasItsLengthSumAndSymmetry) {
    struct Case {
        int preset;
        size_t taps;
        double sum;
        double halfPeriod;  // samples, gain one half
    };
    const Case cases[] = {
        {1, 121, 1.0, 121},          {2, 241, 1.0, 218.1},        {3, 361, 1.0, 327.2},
        {4, 481, 1.0, 436.2},        {5, 601, 1.0, 545.3},        {6, 721, 1.0, 654.3},
        {7, 352, 1.0117836659, 201}, {8, 346, 1.0095520103, 216}, {9, 342, 1.0074734434, 226},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const std::vector<double> t = presetCoefficients(c.preset);
        ASSERT_EQ(t.size(), c.taps);
        for (size_t j = 0; j < t.size() / 2; ++j) EXPECT_EQ(t[j], t[t.size() - 1 - j]) << j;
        EXPECT_NEAR(sumOf(t), c.sum, 1e-12);
        // Presets 1 to 6 from their formulas (python, the same series);
        // 7 to 9 within the design script's half sample of their periods.
        EXPECT_NEAR(halfGainPeriod(t, c.halfPeriod), c.halfPeriod, c.preset >= 7 ? 0.5 : 0.1);
    }
    for (int preset : {0, 10, -1}) EXPECT_TRUE(presetCoefficients(preset).empty()) << preset;
}

TEST(FilterPresets, KaiserTablesMatchTheValuesTheyAreKnownBy) {
    // The known values are rounded and lie up to 3·10⁻⁸ off the formula, so
    // the bound is that plus the rounding of their last quoted digit.
    struct Case {
        int preset;
        size_t centre;
        double middle, end;
    };
    const Case cases[] = {{2, 120, 0.009483831, 2.516386e-05}, {6, 360, 0.003161354, 8.387522e-06}};
    for (const Case& c : cases) {
        const std::vector<double> t = presetCoefficients(c.preset);
        EXPECT_NEAR(t[c.centre], c.middle, 4e-8) << c.preset;
        EXPECT_NEAR(t.front(), c.end, 4e-8) << c.preset;
    }
    // The raised cosine: 2/121 in the middle.
    const std::vector<double> rc = presetCoefficients(1);
    EXPECT_NEAR(rc[60], 2.0 / 121, 1e-17);
    EXPECT_NEAR(rc[0], (1 + std::cos(2 * std::numbers::pi * 60 / 121)) / 121, 1e-17);
}

TEST(FilterPresets, DesignedTablesHoldTheValuesTheyAreKnownBy) {
    // The values the designed presets are known by, each to its last digit:
    // the tables hold these very numbers.
    struct Case {
        int preset;
        double middle, end, smallest;
    };
    const Case cases[] = {
        {7, 0.010266875059558, -1.2437816705e-05, -0.000164468610827},
        {8, 0.009649590555344, -9.94531044e-06, -4.949006447e-05},
        {9, 0.009267910536691, -7.6535657e-06, -1.3395680357e-05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        const std::vector<double> t = presetCoefficients(c.preset);
        const size_t half = t.size() / 2;
        EXPECT_EQ(t[half - 1], c.middle);
        EXPECT_EQ(t[half], c.middle);
        EXPECT_EQ(*std::max_element(t.begin(), t.end()), c.middle);
        EXPECT_EQ(t.front(), c.end);
        EXPECT_EQ(t.back(), c.end);
        EXPECT_EQ(*std::min_element(t.begin(), t.end()), c.smallest);
        // One negative tail on each side of a positive middle.
        size_t changes = 0;
        for (size_t j = 1; j < half; ++j) changes += (t[j] < 0) != (t[j - 1] < 0);
        EXPECT_EQ(changes, 1u);
    }
}

TEST(FilterPresets, DesignedTablesStopEveryPeriodOfEightySamplesAndShorter) {
    for (int preset : {7, 8, 9}) {
        const std::vector<double> t = presetCoefficients(preset);
        double peak = 0;
        // From 80 samples down to 2 (the Nyquist period), finely.
        for (double f = 1.0 / 80; f <= 0.5; f += 1.0 / (64.0 * static_cast<double>(t.size())))
            peak = std::max(peak, std::fabs(gainAt(t, 1.0 / f)));
        EXPECT_LT(peak, 1e-4) << preset;
    }
}

}  // namespace
