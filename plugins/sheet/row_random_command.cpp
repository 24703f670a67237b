// 随机排序 (OnRowRandom) and 分解合并格 (OnBreakMerge): the first page only,
// no probe of the header names.
#include "plugins/sheet/row_random.h"
#include "plugins/sheet/sheet_command.h"

namespace ledrow {

namespace {

constexpr char kNoNote[] = "\n4:5:1";

}  // namespace

void OnRowRandom(const SheetCommand& self) {
    // One generator for the whole command: every sheet draws its own order.
    std::mt19937_64 random = commandRandom();
    SheetCommandSteps steps(self);
    steps.note = kNoNote;
    steps.probe = false;
    steps.operate = [&](CWorkbookSession& session) { session.RowRandom(random); };
    runSheetCommand(steps);
}

void OnBreakMerge(const SheetCommand& self) {
    SheetCommandSteps steps(self);
    steps.note = kNoNote;
    steps.probe = false;
    steps.operate = [](CWorkbookSession& session) { session.BreakMerge(); };
    runSheetCommand(steps);
}

}  // namespace ledrow
