#include "toolbox/compute/value_set_stats.h"

#include <algorithm>
#include <cmath>

#include "toolbox/compute/row_values.h"

namespace brackwell {
namespace {

constexpr double kMinimumStart = 1e100;
constexpr double kMaximumStart = -1e100;

// Ascending, a NaN after every number: a strict weak order even when an
// expression or a field gave NaN, which the selection needs.
bool ascending(double a, double b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

}  // namespace

StatKind statKindOf(int64_t item) { return item >= 1 && item <= 10 ? static_cast<StatKind>(item) : StatKind::Std; }

const char* statKindName(StatKind kind) { return kStatKindNames[static_cast<int>(kind) - 1]; }

ValueSetStats::ValueSetStats(ClosingForm form, bool keepValues) : m_form(form), m_keepValues(keepValues) { Reset(); }

void ValueSetStats::Reset() {
    m_count = 0;
    m_sum = 0.0;
    m_sumSquares = 0.0;
    m_min = kMinimumStart;
    m_max = kMaximumStart;
    m_minText.clear();
    m_maxText.clear();
    m_spread = tess::RunningStats();
    m_values.clear();
    m_mid = 0.0;
}

void ValueSetStats::Add(double v) { addValue(v, {}, false); }

void ValueSetStats::Add(double v, std::string_view text) { addValue(v, text, true); }

void ValueSetStats::addValue(double v, std::string_view text, bool hasText) {
    const bool first = m_count == 0;
    ++m_count;
    m_sum += v;
    m_sumSquares += v * v;
    m_spread.add(v);
    if (m_keepValues) m_values.push_back(v);

    bool newMin = false, newMax = false;
    switch (m_form) {
    case ClosingForm::A:
        newMin = v < m_min;
        newMax = v > m_max;
        break;
    // The extremes are over the values that compare: a NaN that came first
    // gives way to the first number after it.
    case ClosingForm::B:
        newMin = first || std::isnan(m_min) || v < m_min;
        newMax = first || std::isnan(m_max) || v > m_max;
        break;
    case ClosingForm::C:
        newMin = first || std::isnan(m_min) || v <= m_min;
        newMax = first || std::isnan(m_max) || v >= m_max;
        break;
    }
    if (newMin) {
        m_min = v;
        if (hasText) m_minText.assign(text);
    }
    if (newMax) {
        m_max = v;
        if (hasText) m_maxText.assign(text);
    }
}

void ValueSetStats::Close() {
    m_mid = 0.0;
    if (m_values.empty()) return;
    // The middle element, and for an even count the largest of the lower
    // half beside it: the same two elements a sorted list would give.
    const size_t half = m_values.size() / 2;
    const auto middle = m_values.begin() + static_cast<std::ptrdiff_t>(half);
    std::nth_element(m_values.begin(), middle, m_values.end(), ascending);
    if (m_values.size() % 2 == 1) {
        m_mid = *middle;
        return;
    }
    const double lower = *std::max_element(m_values.begin(), middle, ascending);
    m_mid = (lower + *middle) * 0.5;
}

double ValueSetStats::Mean() const {
    if (m_count == 0) return 0.0;
    // From the differences to the first value, as Std; a set with an
    // infinity has no such differences and takes the plain sum.
    const double mean = m_spread.centredMean();
    return std::isfinite(mean) ? mean : m_sum / static_cast<double>(m_count);
}

double ValueSetStats::Sum() const { return m_count > 0 ? static_cast<double>(m_count) * Mean() : 0.0; }

double ValueSetStats::Std() const { return m_spread.deviation(); }

double ValueSetStats::Rms() const { return m_count > 0 ? std::sqrt(m_sumSquares / static_cast<double>(m_count)) : 0.0; }

double ValueSetStats::value(StatKind kind) const {
    switch (kind) {
    case StatKind::Num: return static_cast<double>(m_count);
    case StatKind::Min: return Min();
    case StatKind::Max: return Max();
    case StatKind::MaxMinusMin: return MaxMinusMin();
    case StatKind::Sum: return Sum();
    case StatKind::Mean: return Mean();
    case StatKind::Std: return Std();
    case StatKind::Rms: return Rms();
    case StatKind::Mid: return Mid();
    case StatKind::All: break;
    }
    return 0.0;
}

void appendStatistic(std::string& line, const ValueSetStats& stats, StatKind kind, int64_t decimals) {
    if (kind == StatKind::Num) {
        line += ' ';
        line += std::to_string(stats.Num());
        return;
    }
    appendValue(line, stats.value(kind), decimals);
}

}  // namespace brackwell
