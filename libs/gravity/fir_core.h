#pragma once
// The streaming FIR and delay-line machinery shared by the filter object and
// the six channels of the gravity object. Internal to Heftmoor.
#include <cstdint>
#include <vector>

#include "libs/gravity/fir_kernels.h"

namespace heftmoor {

// Built-in table of a type (2 to 5); null and 0 taps for any other type.
struct FirTable {
    const double* coeffs = nullptr;
    std::int64_t taps = 0;
};
FirTable builtinTable(int type);

// The coefficients a filter choice stands for, or an empty vector when the
// choice is refused (unknown type, fewer than 3 taps, null array) or memory
// runs out.
std::vector<double> chooseCoefficients(int type, const double* coeffs, std::int64_t n);

// output after sample m = sum over k of coeff[k] * x[m - taps + 1 + k]
// (coeff[0] weighs the oldest sample), with the first sample standing in for
// all the samples before it.
//
// Works in blocks of kBlock samples. At the start of a block, the part of the
// block's outputs that depends only on samples already seen (coefficients 0
// to taps - kBlock - 1) is computed at once, which lets every loaded sample
// serve many outputs; symmetric filters add each pair of samples that share
// a coefficient first. Each new sample then adds its share (the newest
// kBlock coefficients) into the running sums of the outputs it reaches,
// which may lie in the next block. The sums are those of the plain
// convolution in another order.
class FirCore {
public:
    static constexpr std::int64_t kBlock = kFirBlock;

    // Takes the coefficients (taps >= 1) and restarts; false, and an empty
    // core, when memory runs out.
    bool assign(const std::vector<double>& coeffs);
    void clear();
    // Forgets the samples; the next push is a first sample again.
    void restart() {
        m_started = false;
        m_inBlock = kBlock;
    }
    bool empty() const { return m_coeffs.empty(); }
    std::int64_t taps() const { return static_cast<std::int64_t>(m_coeffs.size()); }
    // Called once per sample, so kept in line; everything that happens once
    // a block (or once a run) is behind the one test of m_inBlock.
    double push(double x) {
        if (m_inBlock == kBlock && !nextBlock(x)) return 0.0;
        m_history[static_cast<std::size_t>(m_write)] = x;
        ++m_write;
        const std::int64_t j = m_inBlock;
        m_addShare(m_share[j], x, m_sums + (j & ~std::int64_t{3}));
        ++m_inBlock;
        return m_sums[j];
    }

    // Running sums cover this block and the next, with room for the last
    // group a sample's share reaches.
    static constexpr std::int64_t kSums = 2 * kBlock + 4;
    static constexpr std::int64_t kReach = kFirReach;

private:
    // Starts the run on its first sample and a block on its first; false
    // when there is no filter.
    bool nextBlock(double x);
    void start(double x);
    void startBlock();

    const FirKernels* m_kernels = nullptr;
    void (*m_addShare)(const double*, double, double*) = nullptr;
    std::vector<double> m_coeffs;
    std::vector<double> m_history;  // samples in time order
    std::int64_t m_write = 0;       // where the next sample goes
    std::int64_t m_inBlock = kBlock;  // samples of the current block taken
    bool m_started = false;
    bool m_symmetric = false;       // long and symmetric: pairs share a coefficient
    // Output sums of this block (first kBlock) and the next.
    alignas(32) double m_sums[kSums] = {};
    // Row j: the coefficients a sample at block place j gives the outputs
    // from the group of four that holds its own output on, zero outside.
    alignas(32) double m_share[kBlock][kReach] = {};
};

// A delay line of d values: after push number m it hands back the value of
// push max(1, m - d); the first push fills it.
class DelayLine {
public:
    bool resize(std::int64_t length);
    void clear();
    void restart() { m_started = false; }
    double push(double value) {
        if (!m_started) start(value);
        if (m_values.empty()) return value;
        const double delayed = m_values[static_cast<std::size_t>(m_oldest)];
        m_values[static_cast<std::size_t>(m_oldest)] = value;
        if (++m_oldest == static_cast<std::int64_t>(m_values.size())) m_oldest = 0;
        return delayed;
    }

private:
    void start(double value);

    std::vector<double> m_values;
    std::int64_t m_oldest = 0;
    bool m_started = false;
};

}  // namespace heftmoor
