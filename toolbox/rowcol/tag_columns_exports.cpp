// The exports of 列操作 > 添加集合标志列 and 添加分组排序标志: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/tag_columns.h"

// The page carries two files, each with a file type row of its own: 1 for the data, 4 for the
// intervals. Answers are read back by the row numbers set here, so renumbering a row means
// changing its read below.
TESS_C_EXPORT void Fun_SetTagAdd() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_SetTagAdd", feedback);
    brackwell::Page page(brackwell::Page::Form::TwoFiles);
    page.file("")
        .row(1, brackwell::kFileTypeRow)
        .row(2, "-1 变量列号")
        .file2("1 区间集")
        .row(4, brackwell::kFileTypeRow)
        .row(5, "-1 Star")
        .row(6, "-1 Ends")
        .note("注:适于闭区间集,端点顺序自适应,且与区间顺序无关");
    if (!pages.ask(page)) return;
    brackwell::SetTagParams params;
    params.dataPath = page.path();
    params.dataInputs = brackwell::inputsOfFileType(page.integer(1));
    params.valueColumn = static_cast<int>(page.integer(2));
    params.setPath = page.path2();
    params.setInputs = brackwell::inputsOfFileType(page.integer(4));
    params.startColumn = static_cast<int>(page.integer(5));
    params.endColumn = static_cast<int>(page.integer(6));
    // On false the core has already reported the failure, so nothing more is shown.
    if (brackwell::runSetTagAdd(params, feedback)) plat::MessageBox(brackwell::kSetTagDoneText);
} catch (...) {
    tess::reportThrown();
}

// The core opens the path as a single file, so this page has no file type row. If the page is not
// accepted, nothing runs.
TESS_C_EXPORT void Fun_GroupSortAdd() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_GroupSortAdd", feedback);
    brackwell::Page page;
    page.file("")
        .row(1, "-1 分组列号")
        .row(2, brackwell::kGroupingCriterionRow)
        .row(3, brackwell::kGroupThresholdRow)
        .row(4, "-1 排序列号")
        .row(5, "1 排序方式 1:递增 2:递减 3:符值分组\n")
        .note("\n2:3:1;2:1:3 4 5 6");
    if (!pages.ask(page)) return;
    brackwell::GroupSortAddParams params;
    params.path = page.path();
    // Page rows 1, 2 and 3: the grouping column, the criterion and the threshold.
    params.grouping = brackwell::groupingChoiceOf(page, 1, 2, 3);
    params.sortColumn = static_cast<int>(page.integer(4));
    params.mode = tess::groupSortModeOf(page.integer(5));
    if (brackwell::runGroupSortAdd(params, feedback)) plat::MessageBox(brackwell::kGroupSortAddDoneText);
} catch (...) {
    tess::reportThrown();
}
