// The exports of 提取 > 文件稀化 and 按序分组_排序提取: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/thinning.h"

// Asks one page, copies its answers into the parameters and runs the core. The done message
// appears only when the core returns true, since a false result has already been reported. The
// function-level try covers the whole body, so an exception ends in reportThrown instead of
// crossing the C boundary.
TESS_C_EXPORT void Fun_FileWeak() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_FileWeak", feedback);
    brackwell::Page page;
    page.file("")
        .row(1, "-3")
        .row(2, "-2 每组个数")
        .row(3, "-3")
        .row(4, "-3")
        .row(5, "-2 组组间隔")
        .row(6, "-3")
        .row(7, "-3")
        .row(8, "-2 组内间隔")
        .row(9, "-3")
        .note("注:文件二维空间稀化;一维文件时,取\"1,n,1\"可实现间隔n采样.");
    if (!pages.ask(page)) return;
    brackwell::FileWeakParams params;
    params.path = page.path();
    // The cast wraps a negative entry: -1 becomes 18446744073709551615, which passes the core's
    // zero check. As a line step, that keeps only the first line of points.
    params.points = static_cast<uint64_t>(page.integer(2));
    params.lineStep = static_cast<uint64_t>(page.integer(5));
    params.pointStep = static_cast<uint64_t>(page.integer(8));
    if (brackwell::runFileWeak(params, feedback)) plat::MessageBox(brackwell::kFileWeakDoneText);
} catch (...) {
    tess::reportThrown();
}

// Runs the same sequence as Fun_FileWeak with the grouping and sorting choices. The numbers passed
// to integer() are the page's row numbers, so moving a row on the page means changing its read
// below as well.
TESS_C_EXPORT void Fun_SortSelect() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_SortSelect", feedback);
    brackwell::Page page;
    page.file("")
        .row(1, "-1 分组列号")
        .row(2, "1 分组准则 1:符值改变 2:数值变化 3:固定个数\n")
        .row(3, brackwell::kGroupThresholdRow)
        .row(4, "-1 排序列号")
        .row(5, "1 排序方式 1:递增 2:递减\n")
        .row(7, "1 提取方式 1:按位置(th) 2:按个数(Num)\n")
        .row(8, "1 提取参数 1 10 100")
        .row(9, "1 存储顺序 1:分组排序后 2:原文件顺序\n")
        .note("\n2:3:1;2:1:3;7:9:1");
    if (!pages.ask(page)) return;
    brackwell::SortSelectParams params;
    params.path = page.path();
    params.grouping = brackwell::groupingChoiceOf(page, 1, 2, 3);
    // Its list offers the first three criteria only; a value beyond them
    // (from an edited settings file) never opens a group.
    if (params.grouping.criterion < 1 || params.grouping.criterion > 3) params.grouping.criterion = 0;
    params.sortColumn = static_cast<int>(page.integer(4));
    // Only 2 selects descending order; any other value sorts ascending. The two choices below
    // likewise fall back to position and to sorted order.
    params.descending = page.integer(5) == 2;
    params.byCount = page.integer(7) == 2;
    // Not range-checked here: the core writes no row for a position outside the group and clamps a
    // count to the group's size.
    params.p = page.integer(8);
    // Matters only when rows are taken by count, since a choice by position writes at most one row
    // per group.
    params.fileOrder = page.integer(9) == 2;
    if (brackwell::runSortSelect(params, feedback)) plat::MessageBox(brackwell::kSortSelectDoneText);
} catch (...) {
    tess::reportThrown();
}
