// 列分割符分解 (OnCharSepBreak) and 行分割符分解 (OnCharSepBreakRow): the
// separator set, the column and (for the column split) the mode; the sheet
// walks are in sep_break.cpp.
#include "libs/common/number.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/sep_break.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

namespace {

// Both commands share this body. The locals are captured by reference, which holds because
// runSheetCommand calls both steps before it returns: ask once to fill them, then operate for each
// chosen sheet with the same values.
void runSepBreak(const SheetCommand& self, bool rowSplit) {
    std::string separators;
    int64_t column = 0, mode = 0;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        PageRows rows;
        rows[0] = "-1 分隔符集";
        rows[2] = "0 分解列号" + pages.columnList;
        // The row split leaves this row out, so its value comes back as "" and mode is not used.
        if (!rowSplit) rows[5] = "1 分解模式 1:替换原列 2:原列右增添 3:尾部增添 4:仅留新列";
        std::optional<PageValues> values = pages.open(rows, nullptr);
        if (!values) return false;
        separators = (*values)[0];
        column = tess::toInteger((*values)[2]);
        mode = tess::toInteger((*values)[5]);
        // Checked while the page's answers are fresh: returning false ends the command before the
        // workbook loop, so no workbook is saved and no completion text follows.
        if (const char* refusal = sepBreakRefusal(separators, mode, rowSplit)) {
            plat::MessageBox(refusal);
            return false;
        }
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) {
        if (rowSplit) session.CharSepBreakRow(column, separators);
        else session.CharSepBreak(column, separators, mode);
    };
    runSheetCommand(steps);
}

}  // namespace

void OnCharSepBreak(const SheetCommand& self) { runSepBreak(self, false); }

void OnCharSepBreakRow(const SheetCommand& self) { runSepBreak(self, true); }

}  // namespace ledrow
