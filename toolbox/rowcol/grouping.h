#pragma once
// 整理 > 按序分组排序 and 按序分组倒序: the rows of every sequential group
// sorted by a column, or reversed block-wise; the groups keep their places
// and no row is added, dropped or changed.
#include <cstdint>
#include <string>

#include "libs/common/row_order.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/sequential_groups.h"

namespace brackwell {

inline constexpr char kGroupSortDoneText[] = "分组排序完成!";
inline constexpr char kGroupReverseDoneText[] = "分组倒序完成!";
// Said before any output when the reversal number is below 1.
inline constexpr char kReversalNumberText[] = "逆序数必须大于0!";

struct GroupSortParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    GroupingChoice grouping;
    int sortColumn = 1;
    tess::GroupSortMode mode = tess::GroupSortMode::Increasing;
};

// How a group is cut into the blocks that change places.
enum class Reversal {
    CountHead = 1,   // 个数--首优先: blocks of r rows from the group's first row
    CountTail = 2,   // 个数--尾优先: blocks of r rows counted from its last row
    BlocksHead = 3,  // 组数--首优先: r blocks from the first row
    BlocksTail = 4,  // 组数--尾优先: r blocks counted from the last row
};

struct GroupReverseParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    GroupingChoice grouping;
    Reversal reversal = Reversal::CountHead;
    int64_t number = 10;  // 逆序数 r
};

// The cores: false when a failure or refusal was reported.
bool runGroupSort(const GroupSortParams& params, tess::Feedback& feedback);
bool runGroupReverse(const GroupReverseParams& params, tess::Feedback& feedback);

}  // namespace brackwell
