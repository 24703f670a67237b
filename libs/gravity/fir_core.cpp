#include "libs/gravity/fir_core.h"

#include "libs/gravity/fir_kernels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

namespace heftmoor {
namespace {

// Types 2 to 5, one block in type order.
const double kTableBlock[] = {
#include "libs/gravity/fir_tables.inc"
};

struct TableEntry {
    int type;
    std::int64_t start;
    std::int64_t taps;
};
constexpr TableEntry kTables[] = {
    {2, 0, 361},
    {3, 361, 481},
    {4, 842, 601},
    {5, 1443, 721},
};
static_assert(sizeof(kTableBlock) / sizeof(double) == 2164, "table block out of step");

// Samples kept beyond one window before the history is moved back to the
// front; large enough that the move is rare.
constexpr std::int64_t kSlackBlocks = 64;

constexpr std::int64_t B = FirCore::kBlock;

bool isSymmetric(const std::vector<double>& c) {
    for (std::size_t k = 0, n = c.size(); k < n / 2; ++k)
        if (c[k] != c[n - 1 - k]) return false;
    return true;
}

}  // namespace

FirTable builtinTable(int type) {
    for (const auto& t : kTables)
        if (t.type == type) return {kTableBlock + t.start, t.taps};
    return {};
}

std::vector<double> chooseCoefficients(int type, const double* coeffs, std::int64_t n) {
    try {
        if (type == 1) {
            if (coeffs == nullptr || n < 3) return {};
            return std::vector<double>(coeffs, coeffs + n);
        }
        FirTable t = builtinTable(type);
        if (t.coeffs == nullptr) return {};
        return std::vector<double>(t.coeffs, t.coeffs + t.taps);
    } catch (const std::exception&) {  // no memory, or more than a vector can hold
        return {};
    }
}

bool FirCore::assign(const std::vector<double>& coeffs) {
    clear();
    if (coeffs.empty()) return false;
    const auto taps = static_cast<std::int64_t>(coeffs.size());
    try {
        m_coeffs = coeffs;
        m_history.assign(static_cast<std::size_t>(taps - 1 + B * kSlackBlocks), 0.0);
    } catch (const std::bad_alloc&) {
        clear();
        return false;
    }
    m_kernels = &firKernels();
    m_addShare = m_kernels->addShare;
    m_symmetric = taps >= 2 * B + 1 && isSymmetric(m_coeffs);
    // A sample at block place j gives output place p (j <= p < j + kBlock)
    // the coefficient of lag p - j; row j starts at the group holding j.
    for (std::int64_t j = 0; j < B; ++j) {
        const std::int64_t first = j & ~std::int64_t{3};
        for (std::int64_t i = 0; i < kReach; ++i) {
            const std::int64_t lag = first + i - j;
            m_share[j][i] = (lag >= 0 && lag < B && lag < taps) ? m_coeffs[taps - 1 - lag] : 0.0;
        }
    }
    return true;
}

void FirCore::clear() {
    m_coeffs.clear();
    m_coeffs.shrink_to_fit();
    m_history.clear();
    m_history.shrink_to_fit();
    m_started = false;
    m_symmetric = false;
    m_write = 0;
    m_inBlock = kBlock;
}

// The first sample also stands for every sample before it: the history is
// filled with it, and the shares those earlier samples would have left in
// the first block's sums are put in place (they are moved down as the
// block starts).
void FirCore::start(double x) {
    const std::int64_t taps = this->taps();
    std::fill(m_history.begin(), m_history.begin() + (taps - 1), x);
    m_write = taps - 1;
    std::fill(std::begin(m_sums), std::end(m_sums), 0.0);
    for (std::int64_t p = 0; p < B; ++p) {
        double share = 0.0;
        for (std::int64_t before = 1; p + before < B; ++before) {
            const std::int64_t k = taps - 1 - (p + before);
            if (k >= 0) share += m_coeffs[static_cast<std::size_t>(k)];
        }
        m_sums[B + p] = share * x;
    }
    m_started = true;
    m_inBlock = B;
}

void FirCore::startBlock() {
    const std::int64_t taps = this->taps();
    const auto capacity = static_cast<std::int64_t>(m_history.size());
    if (m_write + B > capacity) {
        // Only the last taps - 1 samples are still needed.
        std::memmove(m_history.data(), m_history.data() + (m_write - (taps - 1)),
                     static_cast<std::size_t>(taps - 1) * sizeof(double));
        m_write = taps - 1;
    }
    // What the last block's samples left for this one moves down.
    std::copy(m_sums + B, m_sums + 2 * B, m_sums);
    std::fill(m_sums + B, m_sums + kSums, 0.0);
    // The window of the block's first output starts taps - 1 samples before it.
    const double* window = m_history.data() + (m_write - (taps - 1));
    if (m_symmetric)
        m_kernels->accumulateSymmetric(m_coeffs.data(), taps, window, m_sums);
    else if (taps > B)
        m_kernels->accumulate(m_coeffs.data(), taps - B, window, m_sums);
    m_inBlock = 0;
}

bool FirCore::nextBlock(double x) {
    if (m_coeffs.empty()) return false;
    if (!m_started) start(x);
    startBlock();
    return true;
}

bool DelayLine::resize(std::int64_t length) {
    clear();
    try {
        m_values.assign(static_cast<std::size_t>(std::max<std::int64_t>(length, 0)), 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void DelayLine::clear() {
    m_values.clear();
    m_values.shrink_to_fit();
    m_oldest = 0;
    m_started = false;
}

void DelayLine::start(double value) {
    std::fill(m_values.begin(), m_values.end(), value);
    m_oldest = 0;
    m_started = true;
}

}  // namespace heftmoor
