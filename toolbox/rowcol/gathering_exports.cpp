// The exports of 整理 > 相同分组, 等间隔排序 and 二维排序: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/gathering.h"

// Three page-driven exports that rearrange rows of data files: each puts up a page, returns
// quietly when the page is not accepted, copies the answers into a parameter struct and hands that
// to its core. The number given to row() is the key by which page.integer() or page.real() later
// fetches the answer, so both must change together. The done text appears when the core returns
// true.
TESS_C_EXPORT void Fun_SameGroup() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_SameGroup", feedback);
    brackwell::Page page;
    page.file("").row(2, brackwell::kFileTypeRow).row(5, "-1 分组列号");
    if (!pages.ask(page)) return;
    brackwell::SameGroupParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.column = static_cast<int>(page.integer(5));
    if (brackwell::runSameGroup(params, feedback)) plat::MessageBox(brackwell::kSameGroupDoneText);
} catch (...) {
    // The locals of the try block, feedback among them, are already destroyed when this handler
    // runs, so the report cannot go through them.
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_GapSort() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_GapSort", feedback);
    brackwell::Page page;
    page.file("").row(2, brackwell::kFileTypeRow).row(5, "1 间隔行数 100").note("如N=4时:1 5 9;2 6 10; 3 7;4 8");
    if (!pages.ask(page)) return;
    brackwell::GapSortParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.gap = page.integer(5);
    if (brackwell::runGapSort(params, feedback)) plat::MessageBox(brackwell::kGapSortDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_Sort2D() try {
    plat::MessageBoxFeedback feedback;
    brackwell::Pages pages("Fun_Sort2D", feedback);
    brackwell::Page page;
    page.file("")
        .row(2, brackwell::kFileTypeRow)
        .row(4, "-1 1级优先")
        .row(5, "1  1级排序 1:升序 2:降序\n")
        .row(6, "1  误差阈值 0.0001")
        .row(7, "-1 2级优先")
        .row(8, "1  2级排序 1:升序 2:降序\n");
    if (!pages.ask(page)) return;
    brackwell::Sort2DParams params;
    params.path = page.path();
    params.inputs = brackwell::inputsOfFileType(page.integer(2));
    params.column1 = static_cast<int>(page.integer(4));
    // Only 2 means descending; 1 and every other number sort ascending.
    params.descending1 = page.integer(5) == 2;
    // Fetched with real() since a threshold such as 0.0001 would be lost as an integer.
    params.tolerance = page.real(6);
    params.column2 = static_cast<int>(page.integer(7));
    params.descending2 = page.integer(8) == 2;
    if (brackwell::runSort2D(params, feedback)) plat::MessageBox(brackwell::kSort2DDoneText);
} catch (...) {
    tess::reportThrown();
}
