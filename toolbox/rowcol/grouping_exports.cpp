// The exports of 整理 > 按序分组排序 and 按序分组倒序: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/grouping.h"

// Two page-driven exports that sort or reverse the rows inside groups. Each reads the accepted
// page into a parameter struct and calls its core, which does the remaining checks and the
// writing. Page rows are addressed by number, and the two pages number their rows differently, so
// calls cannot be copied from one to the other unchanged.
TESS_C_EXPORT void Fun_GroupSort() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_GroupSort", feedback);
    brackwell::Page page;
    page.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(4, brackwell::kGroupingCriterionRow)
        .row(5, "-1 分组列号")
        .row(6, brackwell::kGroupThresholdRow)
        .row(7, "-1 排序列号")
        .row(8, "1 排序方式 1:递增 2:递减 3:符值\n")
        .note("\n4:6:1;4:5:3 4 5 6");
    if (!pages.ask(page)) return;
    brackwell::GroupSortParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(1));
    // The arguments are the row numbers of the group column, the criterion and the threshold, in
    // that order. Here the criterion is row 4 and the column row 5; on the reversal page it is the
    // other way round.
    params.grouping = brackwell::groupingChoiceOf(page, 5, 4, 6);
    params.sortColumn = static_cast<int>(page.integer(7));
    params.mode = tess::groupSortModeOf(page.integer(8));
    if (brackwell::runGroupSort(params, feedback)) plat::MessageBox(brackwell::kGroupSortDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_GroupReverse() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_GroupReverse", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, brackwell::kFileTypeRow)
        .row(4, "-1 分组列号")
        .row(5, brackwell::kGroupingCriterionRow)
        .row(6, brackwell::kGroupThresholdRow)
        .row(7, "1 逆序准则 1:个数--首优先 2:个数--尾优先 3:组数--首优先 4:组数--尾优先\n")
        .row(8, "1 逆序数 10")
        .note("\n5:4:3 4 5 6;5:6:1");
    if (!pages.ask(page)) return;
    brackwell::GroupReverseParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.grouping = brackwell::groupingChoiceOf(page, 4, 5, 6);
    const int64_t reversal = page.integer(7);
    // The range is checked before the cast so that reversal always holds a named enumerator: 3
    // becomes BlocksHead, while 0 or 9 falls back to CountHead.
    params.reversal = reversal >= 2 && reversal <= 4 ? static_cast<brackwell::Reversal>(reversal)
                                                     : brackwell::Reversal::CountHead;
    // Not checked here; runGroupReverse refuses a number below 1 with its own message.
    params.number = page.integer(8);
    if (brackwell::runGroupReverse(params, feedback)) plat::MessageBox(brackwell::kGroupReverseDoneText);
} catch (...) {
    tess::reportThrown();
}
