#pragma once
// The streaming FIR and delay-line machinery shared by the filter object and
// the six channels of the gravity object. Internal to Heftmoor.
#include <cstdint>
#include <vector>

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
// Works in blocks of kBlock samples: at the start of a block the part of the
// next kBlock outputs that depends only on samples already seen (all but the
// newest kBlock coefficients) is computed at once, which lets every loaded
// sample serve many outputs; each push then adds only the newest kBlock
// terms. The sums are those of the plain convolution in another order.
class FirCore {
public:
    static constexpr std::int64_t kBlock = 32;

    // Takes the coefficients (taps >= 1) and restarts; false, and an empty
    // core, when memory runs out.
    bool assign(const std::vector<double>& coeffs);
    void clear();
    // Forgets the samples; the next push is a first sample again.
    void restart() { m_started = false; }
    bool empty() const { return m_coeffs.empty(); }
    std::int64_t taps() const { return static_cast<std::int64_t>(m_coeffs.size()); }
    double push(double x);

private:
    void startBlock();

    std::vector<double> m_coeffs;
    std::vector<double> m_history;  // samples in time order
    std::vector<double> m_tail;     // older-sample part of the block's outputs
    std::int64_t m_write = 0;       // where the next sample goes
    std::int64_t m_inBlock = 0;     // samples of the current block taken
    std::int64_t m_head = 0;        // newest coefficients applied per sample
    bool m_started = false;
};

// A delay line of d values: after push number m it hands back the value of
// push max(1, m - d); the first push fills it.
class DelayLine {
public:
    bool resize(std::int64_t length);
    void clear();
    void restart() { m_started = false; }
    double push(double value);

private:
    std::vector<double> m_values;
    std::int64_t m_oldest = 0;
    bool m_started = false;
};

}  // namespace heftmoor
