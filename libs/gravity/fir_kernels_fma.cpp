// The 256-bit FMA form of the filter loops. This file alone is compiled with
// AVX and FMA enabled and is only called on processors that have them, so it
// uses nothing but intrinsics: no inline library code that the rest of the
// library could end up sharing.
#include <immintrin.h>

#include "libs/gravity/fir_kernels.h"

namespace heftmoor {
namespace {

constexpr std::int64_t B = kFirBlock;
constexpr int kLanes = 4;
constexpr int kGroups = static_cast<int>(B) / kLanes;
constexpr int kReachGroups = static_cast<int>(kFirReach) / kLanes;

// Keeps a loaded vector in its register: without it the compiler may load the
// same samples again for each use, and loads are what limits these loops.
inline void keep(__m256d& v) { asm("" : "+x"(v)); }

// acc[j] += sum over k in [begin, end) of coeffs[k] * x[j + k].
inline void addTerms(__m256d* acc, const double* coeffs, std::int64_t begin, std::int64_t end,
                     const double* x) {
    for (std::int64_t k = begin; k < end; ++k) {
        const __m256d c = _mm256_broadcast_sd(coeffs + k);
        #pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g)
            acc[g] = _mm256_fmadd_pd(c, _mm256_loadu_pd(x + k + g * kLanes), acc[g]);
    }
}

void accumulate(const double* coeffs, std::int64_t count, const double* x, double* sums) {
    __m256d acc[kGroups];
    #pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g) acc[g] = _mm256_loadu_pd(sums + g * kLanes);
    addTerms(acc, coeffs, 0, count, x);
    #pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g) _mm256_storeu_pd(sums + g * kLanes, acc[g]);
}

// Coefficient k (kBlock <= k < taps / 2) meets x[j + k] + x[j + taps - 1 - k].
// Two pairs four apart share their loads: the samples of pair k + 4 for
// outputs g are those of pair k for outputs g + 1 and g - 1. The first kBlock
// coefficients are not paired: their mirror samples are the block's own, not
// here yet.
void accumulateSymmetric(const double* coeffs, std::int64_t taps, const double* x, double* sums) {
    const std::int64_t pairsEnd = taps / 2;
    const std::int64_t mirror = taps - 1;
    __m256d acc[kGroups];
    #pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g) acc[g] = _mm256_loadu_pd(sums + g * kLanes);
    addTerms(acc, coeffs, 0, B, x);
    if (taps % 2 == 1) addTerms(acc, coeffs, pairsEnd, pairsEnd + 1, x);  // the centre
    std::int64_t k = B;
    for (; k + 8 <= pairsEnd; k += 8) {
        for (std::int64_t r = 0; r < 4; ++r) {
            const __m256d c0 = _mm256_broadcast_sd(coeffs + k + r);
            const __m256d c4 = _mm256_broadcast_sd(coeffs + k + r + 4);
            const double* front = x + (k + r);
            const double* back = x + (mirror - k - r);
            __m256d f0 = _mm256_loadu_pd(front);
            __m256d bm = _mm256_loadu_pd(back - kLanes);
            keep(f0);
            keep(bm);
            #pragma GCC unroll 8
            for (int g = 0; g < kGroups; ++g) {
                __m256d f1 = _mm256_loadu_pd(front + (g + 1) * kLanes);
                __m256d b0 = _mm256_loadu_pd(back + g * kLanes);
                keep(f1);
                keep(b0);
                acc[g] = _mm256_fmadd_pd(c0, _mm256_add_pd(f0, b0), acc[g]);
                acc[g] = _mm256_fmadd_pd(c4, _mm256_add_pd(f1, bm), acc[g]);
                f0 = f1;
                bm = b0;
            }
        }
    }
    for (; k < pairsEnd; ++k) {
        const __m256d c = _mm256_broadcast_sd(coeffs + k);
        #pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g) {
            const __m256d pair = _mm256_add_pd(_mm256_loadu_pd(x + k + g * kLanes),
                                               _mm256_loadu_pd(x + (mirror - k) + g * kLanes));
            acc[g] = _mm256_fmadd_pd(c, pair, acc[g]);
        }
    }
    #pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g) _mm256_storeu_pd(sums + g * kLanes, acc[g]);
}

// Whole aligned vectors only: each read of a sum just written by the previous
// sample is then served straight from that write.
void addShare(const double* share, double x, double* sums) {
    const __m256d xv = _mm256_set1_pd(x);
    #pragma GCC unroll 8
    for (int g = 0; g < kReachGroups; ++g)
        _mm256_store_pd(sums + g * kLanes, _mm256_fmadd_pd(xv, _mm256_load_pd(share + g * kLanes),
                                                           _mm256_load_pd(sums + g * kLanes)));
}

}  // namespace

const FirKernels kFmaFirKernels = {accumulate, accumulateSymmetric, addShare};

}  // namespace heftmoor
