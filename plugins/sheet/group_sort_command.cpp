// 分组排序添加 (OnGroupSortAdd) and 分组排序 (OnGroupSort): after the first
// page, one page of the grouping and the order, refused before any sheet
// is touched when it cannot group or order rows.
#include "libs/common/number.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/group_sort.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

namespace {

// The threshold row is hidden under rule 1, the group column under the
// counting rules 3-6, which cut by row numbers.
constexpr char kGroupSortNote[] = "\n2:3:1;2:1:3 4 5 6";

bool askGroupSort(Pages& pages, GroupSortParams& params) {
    PageRows rows;
    rows[1] = "0 分组列号" + pages.columnList;
    rows[2] = "1 分组准则 1:符值改变 2:数值变化 3:个数--首优先 4:个数--尾优先 5:组数--首优先 6:组数--尾优先";
    rows[3] = "1 分组阈值 0.1 100";
    rows[4] = "0 排序列号" + pages.columnList;
    rows[5] = "1 排序方式 1:递增 2:递减 3:符值分组";
    std::optional<PageValues> values = pages.open(rows, kGroupSortNote);
    if (!values) return false;
    params.groupColumn = tess::toInteger((*values)[1]);
    params.rule = tess::toInteger((*values)[2]);
    params.threshold = tess::toDouble((*values)[3]);
    params.sortColumn = tess::toInteger((*values)[4]);
    params.order = tess::toInteger((*values)[5]);
    if (const char* refusal = groupSortRefusal(params)) {
        plat::MessageBox(refusal);
        return false;
    }
    return true;
}

void runGroupSort(const SheetCommand& self, bool rankOnly) {
    GroupSortParams p;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) { return askGroupSort(pages, p); };
    steps.operate = [&](CWorkbookSession& session) {
        if (rankOnly)
            session.GroupSortAdd(p.groupColumn, p.rule, p.threshold, p.sortColumn, p.order);
        else
            session.GroupSort(p.groupColumn, p.rule, p.threshold, p.sortColumn, p.order);
    };
    runSheetCommand(steps);
}

}  // namespace

void OnGroupSortAdd(const SheetCommand& self) { runGroupSort(self, true); }

void OnGroupSort(const SheetCommand& self) { runGroupSort(self, false); }

}  // namespace ledrow
