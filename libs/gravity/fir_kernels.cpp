/*
 * Supplies the portable filter loops and picks, for the running processor, between them and the
 * FMA set.
 */
#include "libs/gravity/fir_kernels.h"

namespace heftmoor {
namespace {

constexpr std::int64_t B = kFirBlock;

void accumulate(const double* coeffs, std::int64_t count, const double* x, double* sums) {
    // Local sums cannot overlap coeffs or x, so the loops need no reloads after each write.
    double acc[B];
    for (std::int64_t j = 0; j < B; ++j) acc[j] = sums[j];
    for (std::int64_t k = 0; k < count; ++k)
        for (std::int64_t j = 0; j < B; ++j) acc[j] += coeffs[k] * x[j + k];
    for (std::int64_t j = 0; j < B; ++j) sums[j] = acc[j];
}

void accumulateSymmetric(const double* coeffs, std::int64_t taps, const double* x, double* sums) {
    // Plain convolution, without pairing: 361 taps run coefficients 0 to 344.
    accumulate(coeffs, taps - B, x, sums);
}

void addShare(const double* share, double x, double* sums) {
    for (std::int64_t i = 0; i < kFirReach; ++i) sums[i] += x * share[i];
}

}  // namespace

const FirKernels kPortableFirKernels = {accumulate, accumulateSymmetric, addShare};

const FirKernels& firKernels() {
#if defined(TESS_FIR_FMA_KERNELS)
    // A static, so the processor is queried on the first call only.
    static const bool fma = __builtin_cpu_supports("avx") && __builtin_cpu_supports("fma");
    if (fma) return kFmaFirKernels;
#endif
    return kPortableFirKernels;
}

}  // namespace heftmoor
