// 列值重组 (OnColDataRegroup) and 行提取 (OnConditionRows): the entry list
// or Sieveron's row condition; the sheet walks are in row_values.cpp.
#include <memory>

#include "libs/common/library.h"
#include "libs/expr/expr.h"
#include "libs/platform/message_box.h"
#include "plugins/sheet/row_values.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

void OnColDataRegroup(const SheetCommand& self) {
    ColumnEntries entries;
    std::unique_ptr<LibHolder> morvath;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        auto picked = pages.colAdd(static_cast<int64_t>(pages.headerNames.size()), pages.columnList, true, true, true);
        if (!picked) return false;
        entries = std::move(*picked);
        return true;
    };
    steps.beforeLoop = [&](const FirstPage&) {
        // Without Morvath no computed column can be made: the command ends
        // here, before any workbook is changed or saved.
        morvath = std::make_unique<LibHolder>("Morvath.dll");
        if (!morvath->find<ExprtoVFn>("Fun_ExprtoV") || !morvath->find<ExprtoSFn>("Fun_ExprtoS")) {
            plat::MessageBox(kMorvathMissingText);
            return false;
        }
        return true;
    };
    steps.operate = [&](CWorkbookSession& session) {
        session.ColDataRegroup(entries.kinds, entries.names, entries.sources, entries.extra, morvath->handle());
    };
    runSheetCommand(steps);
}

void OnConditionRows(const SheetCommand& self) {
    std::string columnLine;
    IsNeedFn isNeed = nullptr;
    SheetCommandSteps steps(self);
    steps.ask = [&](Pages& pages) {
        columnLine = conditionColumnLine(pages.headerNames);
        return true;
    };
    steps.beforeLoop = [&](const FirstPage&) {
        // Kept loaded: the condition lives in Sieveron, and its dialog's
        // windows go after the command has returned.
        const tess::LibHandle sieveron = tess::keepLibrary("Sieveron.dll");
        auto needDlg = tess::findExportAs<NeedDlgFn>(sieveron, "Fun_NeedDlg");
        isNeed = tess::findExportAs<IsNeedFn>(sieveron, "Fun_IsNeed");
        if (!needDlg || !isNeed) {
            plat::MessageBox(kSieveronMissingText);
            return false;
        }
        return needDlg(columnLine.c_str());
    };
    steps.operate = [&](CWorkbookSession& session) { session.KeepNeedRows(isNeed); };
    runSheetCommand(steps);
}

}  // namespace ledrow
