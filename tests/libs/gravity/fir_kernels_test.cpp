/*
 * Checks each set of FIR kernels that the build holds and the processor can run against directly
 * computed sums. forms() picks the sets, samples() makes the input, and plainSums() gives the
 * expected values for the two block kernels. The kernels add to what the caller's sums already
 * hold, so the tests fill the sums beforehand and carry those values into the expected result.
 */
#include "libs/gravity/fir_kernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using heftmoor::FirKernels;
using heftmoor::kFirBlock;
using heftmoor::kFirReach;

struct Form { const char* name; const FirKernels* kernels; };

std::vector<Form> forms() {
    std::vector<Form> f = {{"portable", &heftmoor::kPortableFirKernels}};
#if defined(TESS_FIR_FMA_KERNELS)
    // The macro says the FMA set was compiled in; this asks the processor at run time, since AVX
    // or FMA instructions on one without them would end the program.
    if (__builtin_cpu_supports("avx") && __builtin_cpu_supports("fma"))
        f.push_back({"fma", &heftmoor::kFmaFirKernels});
#endif
    return f;
}

std::vector<double> samples(std::int64_t n) {
    std::vector<double> x(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) x[i] = 1000.0 + 50.0 * std::sin(0.37 * i) + (i % 7);
    return x;
}

// sums[j] = start[j] + sum over k < count of c[k] * x[j + k]: the plain form.
std::vector<double> plainSums(const std::vector<double>& c, std::int64_t count,
                              const std::vector<double>& x, const std::vector<double>& start) {
    std::vector<double> s = start;
    for (std::int64_t j = 0; j < kFirBlock; ++j)
        for (std::int64_t k = 0; k < count; ++k) s[j] += c[k] * x[j + k];
    return s;
}

TEST(FirKernels, BlockSumsMatchThePlainSum) {
    for (const auto& form : forms()) {
        // With count 0 there are no coefficients, so the sums must come back as they went in.
        for (std::int64_t count : {0, 1, 5, 17, 100}) {
            std::vector<double> c;
            for (std::int64_t k = 0; k < count; ++k) c.push_back(std::cos(0.9 * k) / (count + 1));
            const std::vector<double> x = samples(count + kFirBlock + 8);
            std::vector<double> sums(kFirBlock, 0.0);
            for (std::int64_t j = 0; j < kFirBlock; ++j) sums[j] = 0.5 * j;
            const std::vector<double> expected = plainSums(c, count, x, sums);
            form.kernels->accumulate(c.data(), count, x.data(), sums.data());
            for (std::int64_t j = 0; j < kFirBlock; ++j)
                EXPECT_NEAR(sums[j], expected[j], 1e-9) << form.name << " count " << count << " j " << j;
        }
    }
}

TEST(FirKernels, SymmetricBlockSumsMatchThePlainSum) {
    for (const auto& form : forms()) {
        for (std::int64_t taps : {33, 34, 35, 48, 49, 101, 111, 361, 721}) {
            std::vector<double> c(static_cast<std::size_t>(taps));
            // Writes both ends at once: for 34 taps k runs 0 to 16 and the mirror fills 33 down to
            // 17; for 33 taps the middle, 16, is written twice with one value.
            for (std::int64_t k = 0; k <= (taps - 1) / 2; ++k)
                c[k] = c[taps - 1 - k] = std::sin(0.1 * k + 0.2) / taps;
            const std::vector<double> x = samples(taps + kFirBlock);
            std::vector<double> sums(kFirBlock, 1.0);
            // accumulateSymmetric gets the full length but covers just the first taps - kFirBlock
            // coefficients, so the products of the last kFirBlock are absent here too.
            const std::vector<double> expected = plainSums(c, taps - kFirBlock, x, sums);
            form.kernels->accumulateSymmetric(c.data(), taps, x.data(), sums.data());
            for (std::int64_t j = 0; j < kFirBlock; ++j)
                EXPECT_NEAR(sums[j], expected[j], 1e-9) << form.name << " taps " << taps << " j " << j;
        }
    }
}

TEST(FirKernels, ShareAddsIntoAlignedSums) {
    for (const auto& form : forms()) {
        alignas(32) double share[kFirReach];
        alignas(32) double sums[kFirReach];
        // These values and their products are exact in binary, so fused and separate rounding
        // agree.
        for (std::int64_t i = 0; i < kFirReach; ++i) {
            share[i] = 0.25 * i - 1.0;
            sums[i] = 3.0 * i;
        }
        form.kernels->addShare(share, 2.0, sums);
        for (std::int64_t i = 0; i < kFirReach; ++i)
            EXPECT_DOUBLE_EQ(sums[i], 3.0 * i + 2.0 * (0.25 * i - 1.0)) << form.name << " " << i;
    }
}

}  // namespace
