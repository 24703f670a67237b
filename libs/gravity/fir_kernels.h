#pragma once
// The inner loops of the FIR filter, in a portable form and, on x86-64
// processors with FMA, a 256-bit form; the faster one is chosen once at run
// time. Internal to Heftmoor. kBlock outputs (16) are worked on together.
#include <cstdint>

namespace heftmoor {

constexpr std::int64_t kFirBlock = 16;
// A new sample reaches at most kFirBlock outputs, starting from its own; its
// shares are applied in whole groups of four from the group holding its own.
constexpr std::int64_t kFirReach = kFirBlock + 4;

struct FirKernels {
    // sums[j] += sum over k < count of coeffs[k] * x[j + k], j < kFirBlock.
    void (*accumulate)(const double* coeffs, std::int64_t count, const double* x, double* sums);
    // The same over k < taps - kFirBlock for a symmetric filter of at least
    // 2 * kFirBlock + 1 taps, each pair of samples sharing a coefficient
    // added first.
    void (*accumulateSymmetric)(const double* coeffs, std::int64_t taps, const double* x,
                                double* sums);
    // sums[i] += x * share[i], i < kFirReach; both 32-byte aligned.
    void (*addShare)(const double* share, double x, double* sums);
};

const FirKernels& firKernels();

// The two forms; the 256-bit one exists only where it can be built.
extern const FirKernels kPortableFirKernels;
#if defined(TESS_FIR_FMA_KERNELS)
extern const FirKernels kFmaFirKernels;
#endif

}  // namespace heftmoor
