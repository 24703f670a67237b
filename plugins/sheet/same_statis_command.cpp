// 相同分组统计 (OnSameStatis): after the first page, the group column, the
// statistic, the condition and the compare column, then the columns to
// report, ticked in Quesmer's column choice.
#include <algorithm>

#include "libs/common/number.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/same_statis.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

namespace {

// The compare column is hidden while the condition does not read it.
constexpr char kSameStatisNote[] = "点击\"确定\"进入下一步,进行\"统计列号\"选择\n8:9:1 2 3 4";

// One flag per header name from the choice's checks: the i-th blank- or
// TAB-separated token ticks column i when it reads as a nonzero number.
std::vector<uint8_t> columnFlagsOf(const std::string& checks, size_t names) {
    std::vector<uint8_t> flags(names, 0);
    size_t i = 0, at = 0;
    while (i < names) {
        at = checks.find_first_not_of(" \t", at);
        if (at == std::string::npos) break;
        const size_t end = std::min(checks.find_first_of(" \t", at), checks.size());
        flags[i++] = tess::toInteger(std::string_view(checks).substr(at, end - at)) != 0;
        at = end;
    }
    return flags;
}

}  // namespace

void OnSameStatis(const SheetCommand& self) {
    int64_t groupColumn = 0, statistic = 0, condition = 0, compareColumn = 0;
    std::vector<uint8_t> flags;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        PageRows rows;
        rows[2] = "0 分组列号" + pages.columnList;
        rows[5] = "7 统计量 1:Num 2:Min 3:Max 4:Mid 5:Max-Min 6:Sum 7:Mean 8:Std 9:Rms";
        rows[8] = "1 统计条件 1:全部 2:去最小 3:去最大 4:去最小最大 5:去与分组符相同 6:先去与分组符相同,再去最小最大";
        rows[9] = "0 相比列号" + pages.columnList;
        std::optional<PageValues> values = pages.open(rows, kSameStatisNote);
        if (!values) return false;
        groupColumn = tess::toInteger((*values)[2]);
        statistic = tess::toInteger((*values)[5]);
        condition = tess::toInteger((*values)[8]);
        compareColumn = tess::toInteger((*values)[9]);
        if (statistic < kNum || statistic > kRms) {
            plat::MessageBox(kStatisticText);
            return false;
        }
        std::optional<std::string> checks =
            pages.colSelect(static_cast<int64_t>(pages.headerNames.size()), bareNameLine(pages.headerNames));
        if (!checks) return false;
        flags = columnFlagsOf(*checks, pages.headerNames.size());
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) {
        session.SameStatis(groupColumn, statistic, condition, compareColumn, flags);
    };
    runSheetCommand(steps);
}

}  // namespace ledrow
