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
// The first kBlock coefficients are not paired: their mirror samples are the
// block's own, not here yet.
//
// The paired coefficients are taken in four interleaved runs k = kBlock + r +
// 4i (r = 0 to 3). Within a run, group g of coefficient i reads the front
// vector F[i + g] = x[kBlock + r + 4(i + g)] and the back vector
// BK[g - i] = x[taps - 1 - kBlock - r + 4(g - i)], so going to the next
// coefficient drops one front and one back vector and needs only one new
// load of each, and the loop is held by its adders rather than its loads.
// Eight coefficients are summed per group before they join the output sums,
// which keeps the sums' own chain of additions short and leaves the adders
// to the pairs.
inline __m256d pairTerm(__m256d w, __m256d front, __m256d back, __m256d t) {
    return _mm256_fmadd_pd(w, _mm256_add_pd(front, back), t);
}

void accumulateSymmetric(const double* coeffs, std::int64_t taps, const double* x, double* sums) {
    const std::int64_t pairsEnd = taps / 2;
    const std::int64_t mirror = taps - 1;
    __m256d acc[kGroups];
    #pragma GCC unroll 8
    for (int g = 0; g < kGroups; ++g) acc[g] = _mm256_loadu_pd(sums + g * kLanes);
    addTerms(acc, coeffs, 0, B, x);
    if (taps % 2 == 1) addTerms(acc, coeffs, pairsEnd, pairsEnd + 1, x);  // the centre
    static_assert(kGroups == 4, "the runs below hold four groups by name");
    __m256d a0 = acc[0], a1 = acc[1], a2 = acc[2], a3 = acc[3];
    constexpr std::int64_t kSteps = 8;
    const std::int64_t perRun = (pairsEnd - B) / kLanes;  // coefficients in each run
    const std::int64_t wholeSteps = perRun / kSteps * kSteps;
    for (std::int64_t r = 0; r < kLanes && perRun > 0; ++r) {
        const double* front = x + (B + r);
        const double* back = x + (mirror - B - r);
        const double* c = coeffs + (B + r);
        // Fronts F[i] .. F[i + 3] and backs BK[-i] .. BK[3 - i].
        __m256d f0 = _mm256_loadu_pd(front), f1 = _mm256_loadu_pd(front + 4);
        __m256d f2 = _mm256_loadu_pd(front + 8), f3 = _mm256_loadu_pd(front + 12);
        __m256d b0 = _mm256_loadu_pd(back), b1 = _mm256_loadu_pd(back + 4);
        __m256d b2 = _mm256_loadu_pd(back + 8), b3 = _mm256_loadu_pd(back + 12);
        for (std::int64_t i = 0; i < wholeSteps; i += kSteps) {
            const double* fi = front + 4 * i;
            const double* bi = back - 4 * i;
            const double* ci = c + 4 * i;
            // Step s brings in n(s-1) = F[i + s + 3] and m(s-1) = BK[-i - s].
            __m256d w = _mm256_broadcast_sd(ci);
            __m256d t0 = _mm256_mul_pd(w, _mm256_add_pd(f0, b0));
            __m256d t1 = _mm256_mul_pd(w, _mm256_add_pd(f1, b1));
            __m256d t2 = _mm256_mul_pd(w, _mm256_add_pd(f2, b2));
            __m256d t3 = _mm256_mul_pd(w, _mm256_add_pd(f3, b3));
            const __m256d n0 = _mm256_loadu_pd(fi + 16), m0 = _mm256_loadu_pd(bi - 4);
            w = _mm256_broadcast_sd(ci + 4);
            t0 = pairTerm(w, f1, m0, t0);
            t1 = pairTerm(w, f2, b0, t1);
            t2 = pairTerm(w, f3, b1, t2);
            t3 = pairTerm(w, n0, b2, t3);
            const __m256d n1 = _mm256_loadu_pd(fi + 20), m1 = _mm256_loadu_pd(bi - 8);
            w = _mm256_broadcast_sd(ci + 8);
            t0 = pairTerm(w, f2, m1, t0);
            t1 = pairTerm(w, f3, m0, t1);
            t2 = pairTerm(w, n0, b0, t2);
            t3 = pairTerm(w, n1, b1, t3);
            const __m256d n2 = _mm256_loadu_pd(fi + 24), m2 = _mm256_loadu_pd(bi - 12);
            w = _mm256_broadcast_sd(ci + 12);
            t0 = pairTerm(w, f3, m2, t0);
            t1 = pairTerm(w, n0, m1, t1);
            t2 = pairTerm(w, n1, m0, t2);
            t3 = pairTerm(w, n2, b0, t3);
            const __m256d n3 = _mm256_loadu_pd(fi + 28), m3 = _mm256_loadu_pd(bi - 16);
            w = _mm256_broadcast_sd(ci + 16);
            t0 = pairTerm(w, n0, m3, t0);
            t1 = pairTerm(w, n1, m2, t1);
            t2 = pairTerm(w, n2, m1, t2);
            t3 = pairTerm(w, n3, m0, t3);
            const __m256d n4 = _mm256_loadu_pd(fi + 32), m4 = _mm256_loadu_pd(bi - 20);
            w = _mm256_broadcast_sd(ci + 20);
            t0 = pairTerm(w, n1, m4, t0);
            t1 = pairTerm(w, n2, m3, t1);
            t2 = pairTerm(w, n3, m2, t2);
            t3 = pairTerm(w, n4, m1, t3);
            const __m256d n5 = _mm256_loadu_pd(fi + 36), m5 = _mm256_loadu_pd(bi - 24);
            w = _mm256_broadcast_sd(ci + 24);
            t0 = pairTerm(w, n2, m5, t0);
            t1 = pairTerm(w, n3, m4, t1);
            t2 = pairTerm(w, n4, m3, t2);
            t3 = pairTerm(w, n5, m2, t3);
            const __m256d n6 = _mm256_loadu_pd(fi + 40), m6 = _mm256_loadu_pd(bi - 28);
            w = _mm256_broadcast_sd(ci + 28);
            t0 = pairTerm(w, n3, m6, t0);
            t1 = pairTerm(w, n4, m5, t1);
            t2 = pairTerm(w, n5, m4, t2);
            t3 = pairTerm(w, n6, m3, t3);
            a0 = _mm256_add_pd(a0, t0);
            a1 = _mm256_add_pd(a1, t1);
            a2 = _mm256_add_pd(a2, t2);
            a3 = _mm256_add_pd(a3, t3);
            // On to step i + 8. Reading ahead stays inside the window: the
            // runs end at taps / 2, short of the block's own samples.
            f0 = n4;
            f1 = n5;
            f2 = n6;
            f3 = _mm256_loadu_pd(fi + 44);
            b0 = _mm256_loadu_pd(bi - 32);
            b1 = m6;
            b2 = m5;
            b3 = m4;
        }
        // The last few coefficients of the run, one step at a time, on sums
        // of their own so that they do not wait on each other through a0..a3.
        __m256d t0 = _mm256_setzero_pd(), t1 = t0, t2 = t0, t3 = t0;
        for (std::int64_t i = wholeSteps; i < perRun; ++i) {
            const __m256d w = _mm256_broadcast_sd(c + 4 * i);
            t0 = pairTerm(w, f0, b0, t0);
            t1 = pairTerm(w, f1, b1, t1);
            t2 = pairTerm(w, f2, b2, t2);
            t3 = pairTerm(w, f3, b3, t3);
            f0 = f1;
            f1 = f2;
            f2 = f3;
            f3 = _mm256_loadu_pd(front + 4 * (i + 4));
            b3 = b2;
            b2 = b1;
            b1 = b0;
            b0 = _mm256_loadu_pd(back - 4 * (i + 1));
        }
        a0 = _mm256_add_pd(a0, t0);
        a1 = _mm256_add_pd(a1, t1);
        a2 = _mm256_add_pd(a2, t2);
        a3 = _mm256_add_pd(a3, t3);
    }
    acc[0] = a0;
    acc[1] = a1;
    acc[2] = a2;
    acc[3] = a3;
    // The runs hold the same number of coefficients; up to three are left.
    for (std::int64_t k = B + kLanes * perRun; k < pairsEnd; ++k) {
        const __m256d w = _mm256_broadcast_sd(coeffs + k);
        #pragma GCC unroll 8
        for (int g = 0; g < kGroups; ++g) {
            const __m256d pair = _mm256_add_pd(_mm256_loadu_pd(x + k + g * kLanes),
                                               _mm256_loadu_pd(x + (mirror - k) + g * kLanes));
            acc[g] = _mm256_fmadd_pd(w, pair, acc[g]);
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
