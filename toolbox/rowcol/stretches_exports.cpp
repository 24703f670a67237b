// The exports of 近直线段提取 and 近常值段提取: their pages, then the cores.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/rowcol/stretches.h"

using namespace brackwell;

namespace {
// Shared by both operations: row 2 on the page of Fun_LineLike, row 7 on the second page of
// Fun_ConstLike.
constexpr char kMinimumRow[] = "1 个数下限  3600 7200 10800 14400";
}

// Asks one page, copies its answers into the parameters and runs the core. The numbers given to
// row() are the keys the answers are read back with, so both must change together. The function
// try block spans the whole body, because a C++ exception must not cross a C export.
TESS_C_EXPORT void Fun_LineLike() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_LineLike", feedback);
    Page page;
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, kMinimumRow)
        .row(4, "-1 X值序")
        .row(5, "-1 Y值序")
        .row(6, "-1 截取行标")
        .row(7, "-2 距离阈值")
        .row(8, "1 距离系数 1.0 0.01666667=1/60 8.99928006e-6=1/1852/60\r200")
        .row(9, kPlaneFirstModeRow);
    if (!pages.ask(page)) return;
    LineLikeParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    params.minimum = page.integer(2);
    params.xColumn = page.column(4);
    params.yColumn = page.column(5);
    params.labelColumn = page.column(6);
    // The factor brings the distance into coordinate units: 30 with the factor 0.01666667 gives
    // about 0.5.
    params.threshold = page.real(7) * page.real(8);
    params.mode = coordinateModeOf(ModeRow::PlaneFirst, page.integer(9));
    if (runLineLike(params, feedback)) plat::MessageBox(kLineLikeDoneText);
} catch (...) {
    tess::reportThrown();
}

// The second page is asked only after the first is accepted, and nothing runs unless both are.
TESS_C_EXPORT void Fun_ConstLike() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ConstLike", feedback);
    Page first(Page::Form::TwoFiles);
    first.file("")
        .file2("-1 表达式")
        .row(1, "-1 截取行标")
        .row(2, "1 值模式 1:原始列 2:表达式\n")
        .row(3, "-1 值序")
        .row(5, kFileTypeRow)
        .note("点击\"确定\",进入下一步\n2:3:2;2:7:1");
    if (!pages.ask(first)) return;
    Page second;
    second.row(1, "1 中心模式 1:均值 2:最小值 3:最大值 4:固定值")
        .row(2, "-2 中心值")
        .row(4, "-2 范围(±)")
        .row(7, kMinimumRow)
        .note("\n1:2:1 2 3;");
    if (!pages.ask(second)) return;
    ConstLikeParams params;
    params.path = first.path();
    params.inputs = inputsOfFileType(first.integer(5));
    params.labelColumn = first.column(1);
    // Exactly 2 selects the expression; other numbers read the value column.
    params.byExpression = first.integer(2) == 2;
    params.valueColumn = first.column(3);
    params.expression = first.path2();
    const int64_t centre = second.integer(1);
    // The cast is made only for 2 to 4, which are enumerators of CentreMode; 1 and numbers outside
    // the range, such as 0 or 7, become Mean.
    params.centre = centre >= 2 && centre <= 4 ? static_cast<CentreMode>(centre) : CentreMode::Mean;
    params.fixed = second.real(2);
    params.range = second.real(4);
    params.minimum = second.integer(7);
    if (runConstLike(params, feedback)) plat::MessageBox(kConstLikeDoneText);
} catch (...) {
    tess::reportThrown();
}
