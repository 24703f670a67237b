/*
 * Reduces a sheet's data rows to one result row per distinct group text. SameStatis numbers the
 * groups, lists the rows of each that count, and runs each reported column of each group through a
 * GroupColumnStats of its own. The sheet is changed only once all result texts are in memory. A
 * GroupColumnStats needs its calls in order: add for the values, then applyCondition once, then
 * value.
 */
#include "plugins/sheet/same_statis.h"

#include <algorithm>
#include <cmath>

#include "libs/common/number.h"
#include "libs/common/row_order.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

void GroupColumnStats::add(double v) {
    // The first value becomes the fixed offset of the shifted sums; changing it later would make
    // the differences already summed useless.
    if (m_count == 0) m_shift = v;
    ++m_count;
    if (v < m_min) {
        m_secondMin = m_min;
        m_min = v;
    } else if (v < m_secondMin) {
        // A value equal to the minimum lands here too, so 3, 3 gives minimum 3 and second 3, and
        // dropping one still leaves the other.
        m_secondMin = v;
    }
    if (v > m_max) {
        m_secondMax = m_max;
        m_max = v;
    } else if (v > m_secondMax) {
        m_secondMax = v;
    }
    m_sum += v;
    m_sumSquares += v * v;
    const double d = v - m_shift;
    m_shiftedSum += d;
    m_shiftedSquares += d * d;
    if (m_keepValues) m_values.push_back(v);
}

// Works for one removal only: m_secondMin is not refilled, so a second call would subtract the
// wrong value. The dropped value stays in m_values, and m_droppedLow tells the median to skip it.
void GroupColumnStats::removeMinimum() {
    --m_count;
    m_sum -= m_min;
    m_sumSquares -= m_min * m_min;
    const double d = m_min - m_shift;
    m_shiftedSum -= d;
    m_shiftedSquares -= d * d;
    m_min = m_secondMin;
    ++m_droppedLow;
}

void GroupColumnStats::removeMaximum() {
    --m_count;
    m_sum -= m_max;
    m_sumSquares -= m_max * m_max;
    const double d = m_max - m_shift;
    m_shiftedSum -= d;
    m_shiftedSquares -= d * d;
    m_max = m_secondMax;
    ++m_droppedHigh;
}

void GroupColumnStats::applyCondition(int64_t condition) {
    if (condition == kDropMin || condition == kDropMinMax || condition == kDropSameAsGroupMinMax) removeMinimum();
    if (condition == kDropMax || condition == kDropMinMax || condition == kDropSameAsGroupMinMax) removeMaximum();
}

double GroupColumnStats::value(int64_t statistic) {
    // Covers removals from too small a group as well: a single value under kDropMinMax leaves
    // m_count at -1 and the sums no longer mean anything.
    if (m_count < 1) return 0;
    const double n = static_cast<double>(m_count);
    switch (statistic) {
    case kNum: return n;
    case kMin: return m_min;
    case kMax: return m_max;
    case kMid: {
        // The values left once the removed smallest and largest are gone.
        std::sort(m_values.begin(), m_values.end());
        // Sorted values 1 3 4 9 with one dropped at each end give low 1, left 3 and length 2, so
        // the median is (3 + 4) * 0.5 = 3.5. The clamps keep the range inside m_values when more
        // was dropped than added.
        const auto low = static_cast<size_t>(std::min<int64_t>(m_droppedLow, static_cast<int64_t>(m_values.size())));
        const size_t left = m_values.size() - low;
        const size_t length = left - std::min<size_t>(static_cast<size_t>(m_droppedHigh), left);
        if (length == 0) return 0;
        const double* v = m_values.data() + low;
        return length % 2 == 0 ? (v[length / 2 - 1] + v[length / 2]) * 0.5 : v[length / 2];
    }
    case kMaxMinusMin: return m_max - m_min;
    case kSum: return m_sum;
    case kMean: return m_sum / n;
    case kStd: {
        const double mean = m_shiftedSum / n;
        // Rounding can push the difference slightly below zero when all values are nearly equal;
        // fabs keeps the root from giving NaN.
        return std::sqrt(std::fabs(m_shiftedSquares / n - mean * mean));
    }
    case kRms: return std::sqrt(m_sumSquares / n);
    default: return 0;
    }
}

}  // namespace ledrow

void CWorkbookSession::SameStatis(int64_t groupColumn, int64_t statistic, int64_t condition, int64_t compareColumn,
                                  const std::vector<uint8_t>& columnFlags) {
    using ledrow::withoutBlanks;
    const int64_t rows = dataRowCount();
    if (!sheet() || rows == 0) return;
    const int64_t first = firstDataRow(), last = lastCol();
    // A group column outside the used columns holds nothing: every row falls
    // into one group, and no cell of the result shows a group text.
    const bool hasGroupColumn = groupColumn >= 1 && groupColumn <= last;

    // The groups, numbered in the order of their first rows.
    tess::FirstSeenIndex groups;
    std::vector<int64_t> groupOf(static_cast<size_t>(rows));
    std::vector<int64_t> opener;
    for (int64_t k = 0; k < rows; ++k) {
        const int64_t g = hasGroupColumn ? groups.indexOf(withoutBlanks(CellText(first + k, groupColumn)))
                                         : groups.indexOf("");
        // A new group's number equals the count of openers so far. Texts "B", "A 1", "B", "A1"
        // give groups 0, 1, 0, 1 and openers 0 and 1.
        if (g == static_cast<int64_t>(opener.size())) opener.push_back(k);
        groupOf[static_cast<size_t>(k)] = g;
    }
    const int64_t count = groups.size();
    // Each group's rows that count, in sheet order.
    const bool dropsSame = condition == ledrow::kDropSameAsGroup || condition == ledrow::kDropSameAsGroupMinMax;
    std::vector<std::vector<int64_t>> members(static_cast<size_t>(count));
    for (int64_t k = 0; k < rows; ++k) {
        const int64_t g = groupOf[static_cast<size_t>(k)];
        // A group that loses all its rows here still gets its result row, with 0 for its
        // statistics.
        if (dropsSame && withoutBlanks(CellText(first + k, compareColumn)) == groups.text(g)) continue;
        members[static_cast<size_t>(g)].push_back(first + k);
    }
    std::vector<int64_t> reported;
    for (int64_t c = 1; c <= last; ++c)
        if (c != groupColumn && c <= static_cast<int64_t>(columnFlags.size()) && columnFlags[static_cast<size_t>(c - 1)])
            reported.push_back(c);

    // Every result text first: the data rows are read until they go.
    std::vector<std::string> keys(static_cast<size_t>(count));
    // One flat table, group by group: with 3 reported columns, group 2's second column is at 2 * 3
    // + 1 = 7.
    std::vector<std::string> results(static_cast<size_t>(count) * reported.size());
    for (int64_t g = 0; g < count; ++g) {
        const int64_t openerRow = first + opener[static_cast<size_t>(g)];
        if (hasGroupColumn) keys[static_cast<size_t>(g)] = CellText(openerRow, groupColumn);
        for (size_t j = 0; j < reported.size(); ++j) {
            const int64_t c = reported[j];
            // The group's first row fixes the column's decimals.
            const int64_t decimals =
                statistic == ledrow::kNum ? 0 : tess::decimalsOf(withoutBlanks(CellText(openerRow, c)));
            ledrow::GroupColumnStats stats(statistic == ledrow::kMid);
            for (int64_t r : members[static_cast<size_t>(g)]) stats.add(tess::toDouble(withoutBlanks(CellText(r, c))));
            stats.applyCondition(condition);
            results[static_cast<size_t>(g) * reported.size() + j] =
                tess::formatNumber(tess::fixedFormat(decimals).c_str(), stats.value(statistic));
        }
    }

    sheet()->deleteRows(first, rows);
    for (int64_t g = 0; g < count; ++g) {
        const int64_t r = first + g;
        if (hasGroupColumn) WriteText(r, groupColumn, keys[static_cast<size_t>(g)]);
        for (size_t j = 0; j < reported.size(); ++j)
            WriteText(r, reported[j], results[static_cast<size_t>(g) * reported.size() + j]);
    }
}
