/*
 * Cuts rows read in order into runs of consecutive rows. The constructor reduces the counting
 * criteria to a group size and a shift, so opensGroup only takes a remainder for them; the text
 * and value criteria compare with what earlier calls stored.
 */
#include "libs/common/grouping.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"

namespace tess {

bool groupCountValid(int64_t criterion, int64_t count) {
    return criterion < kGroupByCountHead || criterion > kGroupByNumberTail || count >= 1;
}

bool groupingNeedsRowCount(int64_t criterion) {
    return criterion == kGroupByCountTail || criterion == kGroupByNumberHead || criterion == kGroupByNumberTail;
}

bool groupRowsValid(int64_t criterion, int64_t rows) {
    return (criterion != kGroupByNumberHead && criterion != kGroupByNumberTail) || rows >= 1;
}

bool groupingReadsColumn(int64_t criterion) { return criterion == kGroupByText || criterion == kGroupByValue; }

SequentialGrouping::SequentialGrouping(int64_t criterion, double threshold, int64_t count, int64_t rows)
    : m_criterion(criterion), m_threshold(threshold) {
    const int64_t q = std::max<int64_t>(count, 1);
    const int64_t n = std::max<int64_t>(rows, 0);
    switch (criterion) {
    case kGroupByCountHead:
    case kGroupByCountTail: m_size = q; break;
    case kGroupByNumberHead:
    // Rounds n / q up, so no more than q groups arise: 10 rows with q = 3 give 9 / 3 + 1 = 4 rows
    // a group.
    case kGroupByNumberTail: m_size = std::max<int64_t>((n - 1) / q + 1, 1); break;
    default: break;
    }
    // Puts the short group first: 10 rows of size 4 shift by 2, so rows 0, 2 and 6 open groups.
    if (criterion == kGroupByCountTail || criterion == kGroupByNumberTail) m_shift = (m_size - n % m_size) % m_size;
}

bool SequentialGrouping::opensGroup(int64_t i, std::string_view text) {
    switch (m_criterion) {
    case kGroupByText: {
        const bool opens = i == 0 || text != m_previousText;
        if (opens) m_previousText.assign(text);
        return opens;
    }
    case kGroupByValue: {
        const double value = toDouble(text);
        const bool opens = i == 0 || std::fabs(value - m_previousValue) > m_threshold;
        // Stored even when no group opens, so the next row is measured against its neighbour.
        m_previousValue = value;
        return opens;
    }
    case kGroupByCountHead:
    case kGroupByNumberHead: return i % m_size == 0;
    case kGroupByCountTail:
    case kGroupByNumberTail: return (i + m_shift) % m_size == 0 || i == 0;
    default: return i == 0;
    }
}

}  // namespace tess
