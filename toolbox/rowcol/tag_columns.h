#pragma once
// 列操作 > 添加集合标志列 and 添加分组排序标志: every row copied with one column
// appended, "SetTag" (1 when its value lies in one of the closed intervals
// of a second file, else 0) or "Rank" (its rank by a sort column within its
// sequential group); the rows keep their order.
#include <cstdint>
#include <string>

#include "libs/common/row_order.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/sequential_groups.h"

namespace brackwell {

inline constexpr char kSetTagDoneText[] = "添加区间标志列完成!";
inline constexpr char kGroupSortAddDoneText[] = "分组排序标记添加完成!";

struct SetTagParams {
    std::string dataPath;  // a data file, or a list of them
    Inputs dataInputs = Inputs::OneFile;
    int valueColumn = 1;
    std::string setPath;   // an interval file, or a list of them paired with the data files
    Inputs setInputs = Inputs::OneFile;
    int startColumn = 1;   // the bounds of each interval, in either order
    int endColumn = 2;
};

struct GroupSortAddParams {
    std::string path;
    GroupingChoice grouping;
    int sortColumn = 1;
    tess::GroupSortMode mode = tess::GroupSortMode::Increasing;
};

// The cores: false when a failure or refusal was reported.
bool runSetTagAdd(const SetTagParams& params, tess::Feedback& feedback);
bool runGroupSortAdd(const GroupSortAddParams& params, tess::Feedback& feedback);

}  // namespace brackwell
