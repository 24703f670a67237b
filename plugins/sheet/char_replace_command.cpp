// 列符替换 (OnCharReplace): after the first page, the column and the mode,
// then the table of pairs.
#include "libs/common/number.h"
#include "plugins/sheet/char_replace.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

// Column and mode come from one page and the pairs from a second. Leaving either makes ask return
// false before the pairs are stored. The answers reach CharReplace through the captured locals.
void OnCharReplace(const SheetCommand& self) {
    int64_t column = 0, mode = 0;
    std::vector<std::string> olds, news;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        PageRows rows;
        rows[2] = "0 替换列号" + pages.columnList;
        rows[5] = "1 替换模式 1:子集 2:整体";
        std::optional<PageValues> values = pages.open(rows, kNextStepNote);
        if (!values) return false;
        // CharReplace takes 0 as every column and leaves the sheet unchanged for a mode other than
        // 1 or 2.
        column = tess::toInteger((*values)[2]);
        mode = tess::toInteger((*values)[5]);
        auto pairs = pages.strMap(true, "1 Org", "1 New", nullptr, nullptr);
        if (!pairs) return false;
        olds = (*pairs)[0];
        news = (*pairs)[1];
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) { session.CharReplace(column, olds, news, mode); };
    runSheetCommand(steps);
}

}  // namespace ledrow
