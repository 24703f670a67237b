#pragma once
// What the toolbox's group operations (group sort and reversal, sorted
// selection, the rank column) share around the sequential grouping rule of
// libs/common/grouping.h: the rows that choose it, its refusals, and the walk
// over one input group by group.
#include <cstdint>
#include <optional>

#include "libs/common/grouping.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// The rows that choose the grouping.
inline constexpr char kGroupingCriterionRow[] =
    "1 分组准则 1:符值改变 2:数值变化 3:个数--首优先 4:个数--尾优先 5:组数--首优先 6:组数--尾优先\n";
inline constexpr char kGroupThresholdRow[] = "1 分组阈值 0.1 100";

// Said before any output when the count or number of groups is below 1
// under a counting criterion.
using tess::kGroupCountText;
// Said before an input's output when the number of groups is asked of an
// input without data rows.
inline constexpr char kGroupNoRowsText[] = "文件无数据行,不能按组数分组!";

// The grouping rows of a dialog: group column, criterion, and the threshold
// row read twice, as a real and as an integer.
struct GroupingChoice {
    int column = 1;
    int64_t criterion = tess::kGroupByText;
    double threshold = 0.1;
    int64_t count = 0;
};

// The choice as a page returned it: the column and criterion by atoi, the
// threshold row by atof and by atoi.
GroupingChoice groupingChoiceOf(const Page& page, int columnRow, int criterionRow, int thresholdRow);

// False, with kGroupCountText said, when the count cannot make groups.
bool groupCountAccepted(const GroupingChoice& choice, tess::Feedback& feedback);

// The rule for one open input, its rows counted first where the criterion
// needs them; nothing, with kGroupNoRowsText said, when the criterion cannot
// group this input.
std::optional<tess::SequentialGrouping> groupingFor(const Operation& op, IDataReader& reader,
                                                    const GroupingChoice& choice);

// Walks every data row of reader from the first, split when split is true
// (the rule splits the rows it reads the group column of in any case): row()
// for each, with the reader on it, and finish() at the end of every group,
// before the first row of the next one and after the last row.
template <typename Row, typename Finish>
void walkGroups(IDataReader& reader, const GroupingChoice& choice, tess::SequentialGrouping& grouping, bool split,
                Row&& row, Finish&& finish) {
    if (!reader.MoveFirst()) return;
    const bool readsColumn = tess::groupingReadsColumn(choice.criterion);
    int64_t i = 0;
    do {
        if (split || readsColumn) reader.SplitLine();
        if (grouping.opensGroup(i, readsColumn ? reader.GetField(choice.column) : "") && i > 0) finish();
        row();
        ++i;
    } while (reader.MoveNext());
    finish();
}

}  // namespace brackwell
