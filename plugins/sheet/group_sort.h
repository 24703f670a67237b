#pragma once
// 分组排序添加 and 分组排序: the data rows of a sheet cut into consecutive
// groups and ordered (or ranked) inside each group by a sort column. The
// sheet walks are CWorkbookSession::GroupSortAdd and GroupSort; this is what
// they compute from the columns' texts.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ledrow {

// Said before any sheet is touched when the order is not one of the page's
// three: no row could be placed by it.
inline constexpr char kSortOrderText[] = "排序方式必须是1、2或3!";

// The rows' values of the grouping page.
struct GroupSortParams {
    int64_t groupColumn = 0;
    int64_t rule = 1;        // tess::GroupingCriterion
    double threshold = 0.1;  // rule 2's largest step; rules 3-6 its count
    int64_t sortColumn = 0;
    int64_t order = 1;       // tess::GroupSortMode
};

// The count of rules 3-6: the threshold plus 0.5, truncated.
int64_t groupCountOf(double threshold);

// The text that refuses the parameters before any sheet is touched, or null
// when they can group and order rows: rules 3-6 divide by the count, and an
// order outside 1-3 would place no row.
const char* groupSortRefusal(const GroupSortParams& params);

struct GroupedRows {
    std::vector<int64_t> order;  // the rows (from 0) in the order written, group after group
    std::vector<int64_t> ranks;  // each row's rank in its group, from 1
};

// Groups and orders the data rows: groupTexts holds the group column's text
// of every row (it may be empty under rules 3-6, which do not read it),
// keys the sort column's.
GroupedRows groupAndOrder(const GroupSortParams& params, std::span<const std::string> groupTexts,
                          std::span<const std::string> keys);

}  // namespace ledrow
