// 存为TXT (OnSaveAsText): after the first page, the separator, its
// treatment inside cells and the empty-cell text; every chosen sheet becomes
// a text file and no workbook is saved.
#include "libs/common/number.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/sheet_command.h"
#include "plugins/sheet/sheet_text.h"

namespace ledrow {

void OnSaveAsText(const SheetCommand& self) {
    std::string separators, replacement, emptyText;
    int64_t treatment = 0;
    SheetCommandSteps steps(self);
    steps.probe = false;
    steps.saveWorkbooks = false;
    steps.ask = [&](Pages& pages) {
        PageRows rows;
        rows[1] = "-2 列分隔符";
        rows[4] = "1 原文处理 1:删除分隔符 2:替换分隔符";
        rows[5] = "-2 替换为";
        rows[7] = "-2 空串替为";
        std::optional<PageValues> values = pages.open(rows, "\n4:5:1");
        if (!values) return false;
        separators = (*values)[1];
        treatment = tess::toInteger((*values)[4]);
        replacement = (*values)[5];
        emptyText = (*values)[7];
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) {
        // One sheet that cannot be written does not stop the others.
        if (!session.SaveSheetText(separators, replacement, emptyText, treatment))
            plat::MessageBox(kWriteFileFailedText);
    };
    runSheetCommand(steps);
}

}  // namespace ledrow
