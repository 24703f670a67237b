#include "libs/gravity/fir_core.h"

#include <algorithm>
#include <cstring>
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

// tail[j] = sum over k < count of coeffs[k] * x[j + k], j < FirCore::kBlock.
// The hot loop of the filter: the block's outputs stay in registers while each
// coefficient sweeps the samples once. Cloned for AVX2 so that one build runs
// fast on current processors and still runs on any x86-64.
#if defined(__GNUC__)
using Lanes = double __attribute__((vector_size(32)));
constexpr int kLanes = 4;
constexpr int kAccumulators = static_cast<int>(FirCore::kBlock) / kLanes;

inline Lanes loadLanes(const double* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

#if defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
void accumulateBlock(const double* coeffs, std::int64_t count, const double* x, double* tail) {
    Lanes acc[kAccumulators] = {};
    for (std::int64_t k = 0; k < count; ++k) {
        const double c = coeffs[k];
        const Lanes cv = {c, c, c, c};
        const double* xk = x + k;
#pragma GCC unroll 8
        for (int a = 0; a < kAccumulators; ++a) acc[a] += cv * loadLanes(xk + a * kLanes);
    }
    std::memcpy(tail, acc, sizeof acc);
}
// sum over k < count of coeffs[k] * x[k]: the newest terms of each output.
#if defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("avx2", "default")))
#endif
double dotProduct(const double* coeffs, std::int64_t count, const double* x) {
    Lanes a = {}, b = {};
    std::int64_t k = 0;
    for (; k + 2 * kLanes <= count; k += 2 * kLanes) {
        a += loadLanes(coeffs + k) * loadLanes(x + k);
        b += loadLanes(coeffs + k + kLanes) * loadLanes(x + k + kLanes);
    }
    a += b;
    double sum = (a[0] + a[1]) + (a[2] + a[3]);
    for (; k < count; ++k) sum += coeffs[k] * x[k];
    return sum;
}
#else
void accumulateBlock(const double* coeffs, std::int64_t count, const double* x, double* tail) {
    for (std::int64_t j = 0; j < FirCore::kBlock; ++j) tail[j] = 0.0;
    for (std::int64_t k = 0; k < count; ++k)
        for (std::int64_t j = 0; j < FirCore::kBlock; ++j) tail[j] += coeffs[k] * x[j + k];
}

double dotProduct(const double* coeffs, std::int64_t count, const double* x) {
    double sum = 0.0;
    for (std::int64_t k = 0; k < count; ++k) sum += coeffs[k] * x[k];
    return sum;
}
#endif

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
    } catch (const std::bad_alloc&) {
        return {};
    }
}

bool FirCore::assign(const std::vector<double>& coeffs) {
    clear();
    if (coeffs.empty()) return false;
    const auto taps = static_cast<std::int64_t>(coeffs.size());
    try {
        m_coeffs = coeffs;
        m_history.assign(static_cast<std::size_t>(taps - 1 + kBlock * kSlackBlocks), 0.0);
        m_tail.assign(static_cast<std::size_t>(kBlock), 0.0);
    } catch (const std::bad_alloc&) {
        clear();
        return false;
    }
    m_head = std::min(taps, kBlock);
    return true;
}

void FirCore::clear() {
    m_coeffs.clear();
    m_coeffs.shrink_to_fit();
    m_history.clear();
    m_history.shrink_to_fit();
    m_tail.clear();
    m_started = false;
    m_write = 0;
    m_inBlock = 0;
    m_head = 0;
}

void FirCore::startBlock() {
    const std::int64_t taps = this->taps();
    const auto capacity = static_cast<std::int64_t>(m_history.size());
    if (m_write + kBlock > capacity) {
        // Only the last taps - 1 samples are still needed.
        std::memmove(m_history.data(), m_history.data() + (m_write - (taps - 1)),
                     static_cast<std::size_t>(taps - 1) * sizeof(double));
        m_write = taps - 1;
    }
    const std::int64_t older = taps - m_head;
    if (older > 0)
        accumulateBlock(m_coeffs.data(), older, m_history.data() + (m_write - (taps - 1)),
                        m_tail.data());
    else
        std::fill(m_tail.begin(), m_tail.end(), 0.0);
    m_inBlock = 0;
}

double FirCore::push(double x) {
    if (m_coeffs.empty()) return 0.0;
    const std::int64_t taps = this->taps();
    if (!m_started) {
        std::fill(m_history.begin(), m_history.begin() + (taps - 1), x);
        m_write = taps - 1;
        m_started = true;
        m_inBlock = kBlock;
    }
    if (m_inBlock == kBlock) startBlock();
    m_history[static_cast<std::size_t>(m_write)] = x;
    ++m_write;
    // The window of this output starts taps - 1 samples before the newest.
    const double* window = m_history.data() + (m_write - taps);
    const std::int64_t first = taps - m_head;
    const double out = m_tail[static_cast<std::size_t>(m_inBlock)] +
                       dotProduct(m_coeffs.data() + first, m_head, window + first);
    ++m_inBlock;
    return out;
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

double DelayLine::push(double value) {
    if (m_values.empty()) return value;
    if (!m_started) {
        std::fill(m_values.begin(), m_values.end(), value);
        m_oldest = 0;
        m_started = true;
    }
    const double delayed = m_values[static_cast<std::size_t>(m_oldest)];
    m_values[static_cast<std::size_t>(m_oldest)] = value;
    if (++m_oldest == static_cast<std::int64_t>(m_values.size())) m_oldest = 0;
    return delayed;
}

}  // namespace heftmoor
