#pragma once
// The sequential grouping rule: the data rows of a file, read in order, cut
// into runs of consecutive rows that belong together, because a column keeps
// its text, because it changes only a little from row to row, or by
// counting. One rule for the toolbox's group sort, reversal, selection, rank
// column and group statistics, and for the spreadsheet's group sort and rank
// (each caller reads the count its own way and passes it as an integer).
//
//   if (!tess::groupCountValid(criterion, count)) { refuse; }
//   const int64_t rows = tess::groupingNeedsRowCount(criterion) ? reader.GetRowCount() : 0;
//   if (!tess::groupRowsValid(criterion, rows)) { refuse; }
//   tess::SequentialGrouping grouping(criterion, threshold, count, rows);
//   for (int64_t i = 0; <each row>; ++i)
//       if (grouping.opensGroup(i, <group column text>)) { <finish the group before it> }
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/tess_export.h"

namespace tess {

// The criteria as their dialog rows number them; any other value never opens
// a group after the first.
enum GroupingCriterion : int64_t {
    kGroupByText = 1,         // 符值改变: the group column's text differs from the row before
    kGroupByValue = 2,        // 数值变化: its value differs from the row before by more than the threshold
    kGroupByCountHead = 3,    // 个数--首优先: k rows a group from the first row on
    kGroupByCountTail = 4,    // 个数--尾优先: k rows a group counted from the last row
    kGroupByNumberHead = 5,   // 组数--首优先: at most q groups, from the first row on
    kGroupByNumberTail = 6,   // 组数--尾优先: at most q groups, counted from the last row
};

// Said before anything is written when the count or number of groups (the
// integer of a threshold row whose preset "0.1" reads 0) is below 1 under a
// counting criterion.
inline constexpr char kGroupCountText[] = "分组阈值(个数或组数)必须大于0!";

// Criteria 3 to 6 divide by the count: it must be at least 1.
TESS_EXPORT bool groupCountValid(int64_t criterion, int64_t count);
// Criteria 4 to 6 count the rows of the input first.
TESS_EXPORT bool groupingNeedsRowCount(int64_t criterion);
// Criteria 5 and 6 make their groups from the number of rows: an input
// without rows has no size of group to make.
TESS_EXPORT bool groupRowsValid(int64_t criterion, int64_t rows);
// Only criteria 1 and 2 read the group column.
TESS_EXPORT bool groupingReadsColumn(int64_t criterion);

class TESS_EXPORT SequentialGrouping {
public:
    // threshold: criterion 2's largest change within a group; count: k of
    // criteria 3 and 4, q of 5 and 6; rows: the input's row count (criteria 4
    // to 6). Counts and rows are checked by the caller first (above); a value
    // that slipped through counts as 1 instead of dividing by zero.
    SequentialGrouping(int64_t criterion, double threshold, int64_t count, int64_t rows);

    // Whether row i (from 0, in file order) opens a new group; text is the
    // row's group-column text (read by criteria 1 and 2 only). Row 0 always
    // opens the first group. Criteria 1 and 2 compare each row with the row
    // just before it, so a slow drift never opens a group. Call once per row,
    // in order.
    bool opensGroup(int64_t i, std::string_view text);

    // The rows a group holds under criteria 3 to 6 (the last or first group
    // may hold fewer).
    int64_t groupSize() const { return m_size; }

private:
    int64_t m_criterion;
    double m_threshold;
    int64_t m_size = 1;   // k
    int64_t m_shift = 0;  // s of the tail-first criteria: (k - N mod k) mod k
    std::string m_previousText;
    double m_previousValue = 0;
};

}  // namespace tess
