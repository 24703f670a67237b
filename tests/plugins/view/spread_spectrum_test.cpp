// The computations behind 平滑方差图 and 频谱图, against references that
// numpy gave once for the same values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "plugins/view/spectrum.h"
#include "plugins/view/spread_plots.h"

namespace {

using lumaret::amplitudeSpectrum;
using lumaret::smoothDeviations;
using lumaret::spectrumStages;

// Values 1.7e9 plus a bell-shaped noise of about 0.0078 (twelve uniform
// draws, Irwin-Hall), every value a dyadic number so it is the same double
// wherever it is made.
std::vector<double> offsetValues(int64_t n) {
    uint64_t s = 12345;
    std::vector<double> values;
    values.reserve(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        uint64_t t = 0;
        for (int j = 0; j < 12; ++j) {
            // Unsigned arithmetic wraps modulo 2^64, so the sequence is the same on every
            // platform. The seed, both constants and the twelve draws fix the values the numpy
            // reference was taken from; changing one makes that reference wrong.
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            t += s >> 52;
        }
        // The noise is a multiple of 1/(4096 * 128) = 2^-19, while doubles near 1.7e9 are 2^-22
        // apart, so the sum needs no rounding.
        values.push_back(1.7e9 + (static_cast<double>(t) / 4096.0 - 6.0) / 128.0);
    }
    return values;
}

TEST(SmoothDeviations, BlockMeansOfEveryLength) {
    // L = 2 gives the means 1.5, 3.5, 5.5, 7.5 with deviation sqrt(5) = 2.236068; L = 3 drops 7
    // and 8 and gives 2 and 5, hence 1.5. From L = 5 on a single block fits, whose deviation is 0.
    const std::vector<double> d = smoothDeviations({1, 2, 3, 4, 5, 6, 7, 8});
    const double expected[] = {2.291288, 2.236068, 1.5, 2.0, 0, 0, 0, 0};
    ASSERT_EQ(d.size(), 8u);
    for (size_t l = 0; l < 8; ++l) EXPECT_NEAR(d[l], expected[l], 1e-6) << "L = " << l + 1;
    // Five values: L = 2 takes (1, 2) and (3, 4) and leaves 5 out.
    EXPECT_DOUBLE_EQ(smoothDeviations({1, 2, 3, 4, 5})[1], 1.0);
    EXPECT_TRUE(smoothDeviations({}).empty());
}

TEST(SmoothDeviations, PrefixSumsMatchDirectBlockSums) {
    uint64_t s = 7;
    std::vector<double> values(10000);
    for (double& v : values) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits over 2^53 give a fraction in [0, 1), scaled to [-50, 50).
        v = static_cast<double>(s >> 11) / 9007199254740992.0 * 100 - 50;
    }
    const std::vector<double> d = smoothDeviations(values);
    const size_t n = values.size();
    for (size_t length = 1; length <= n; ++length) {
        const size_t blocks = n / length;
        long double s1 = 0, s2 = 0;
        for (size_t j = 0; j < blocks; ++j) {
            long double sum = 0;
            for (size_t i = j * length; i < (j + 1) * length; ++i) sum += values[i];
            const long double mean = sum / length;
            s1 += mean;
            s2 += mean * mean;
        }
        const long double m = s1 / blocks;
        // Rounding can leave the difference slightly below zero, as with a single block, and sqrt
        // would then yield NaN.
        const double direct = static_cast<double>(std::sqrt(std::fabs(s2 / blocks - m * m)));
        // The absolute term carries the lengths above n / 2, where the expected deviation is about
        // 0 and a relative tolerance would vanish.
        ASSERT_NEAR(d[length - 1], direct, 1e-9 * direct + 1e-12) << "L = " << length;
    }
}

TEST(SmoothDeviations, KeepTheSpreadOfValuesFarFromZero) {
    // numpy.std(values), ddof 0.
    const double reference = 0.007803897264640648;
    // Entry 0 is block length 1, the plain deviation. Squares near 2.9e18 are 512 apart as
    // doubles, so subtracting a squared mean from a mean of raw squares would lose a variance of
    // about 6e-5.
    EXPECT_NEAR(smoothDeviations(offsetValues(100000))[0], reference, 1e-6 * reference);
}

TEST(Spectrum, SizeIsThePowerOfTwoNearestOnALogScale) {
    // log2(5) = 2.32 rounds to 2 and log2(6) = 2.58 to 3; between 1024 and 2048 the choice turns
    // near 1448 rows.
    const std::pair<int64_t, std::optional<int>> cases[] = {
        {0, std::nullopt}, {1, 0}, {5, 2}, {6, 3}, {8, 3}, {1400, 10}, {1500, 11}};
    for (const auto& [rows, stages] : cases) EXPECT_EQ(spectrumStages(rows), stages) << rows << " rows";
}

TEST(Spectrum, MagnitudesMatchNumpy) {
    struct Case {
        std::vector<double> values;
        int stages;
        std::vector<double> magnitudes;  // numpy.abs(numpy.fft.fft(padded - sum / N))[:N/2 + 1]
    };
    const Case cases[] = {
        {{1, 0, 1, 0, 1, 0, 1, 0}, 3, {0, 0, 0, 0, 4}},
        {{5, 5, 5, 5, 5, 5, 5, 5}, 3, {0, 0, 0, 0, 0}},
        // Five rows: the fifth is not used.
        {{1, 2, 3, 4, 5}, 2, {0.0, 2.8284271247461903, 2.0}},
        // Six rows: two zeros padded, then the mean of all eight removed.
        {{1, 2, 3, 4, 5, 6}, 3, {0.0, 10.112113230969035, 5.0, 3.427122116887719, 3.0}},
        {{3.5, -1.25, 7.0, 2.0, 0.5, -4.0, 9.75, 1.0, 2.5, -0.75, 6.0, 3.0},
         4,
         {0.0, 6.551607421159485, 8.534243685305178, 10.225759750113287, 20.20055692301576, 11.544537754030488,
          6.985104488826828, 13.471597001756539, 29.25}},
    };
    for (const Case& c : cases) {
        const std::vector<double> m = amplitudeSpectrum(c.values, c.stages);
        ASSERT_EQ(m.size(), c.magnitudes.size()) << c.values.size() << " values";
        for (size_t k = 0; k < m.size(); ++k)
            EXPECT_NEAR(m[k], c.magnitudes[k], 1e-9 * c.magnitudes[k] + 1e-12) << "bin " << k;
    }
}

TEST(Spectrum, SineOfOneTenthPeaksAtItsBin) {
    std::vector<double> values(1500);
    for (size_t k = 0; k < values.size(); ++k) values[k] = std::sin(2 * M_PI * 0.1 * static_cast<double>(k));
    // 1500 rows give 11 stages, so N = 2048 with zeros padded, and N/2 + 1 = 1025 bins.
    const std::vector<double> m = amplitudeSpectrum(values, *spectrumStages(1500));
    ASSERT_EQ(m.size(), 1025u);
    size_t peak = 0;
    for (size_t k = 1; k < m.size(); ++k)
        if (m[k] > m[peak]) peak = k;
    // 0.1 * 2048 = 204.8, so bin 205 is nearest; being off the bin's centre keeps the peak below
    // 1500 / 2 = 750.
    EXPECT_EQ(peak, 205u);
    EXPECT_NEAR(m[peak], 723.5010963168797, 1e-9 * 723.5);
}

}  // namespace
