// The exports of 列值整理 and 列值整理(增强): the first page, the condition,
// the column dialog, then the core.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/frame/row_condition.h"
#include "toolbox/rowcol/col_expr.h"

namespace brackwell {
namespace {

// Both entry points show this row, Fun_ColAdd under number 5 and Fun_ColForm under 9, so each
// reads the answer back with its own number.
constexpr char kHeaderRow[] = "1 文件说明 1:保留 2:不保留\n";
constexpr char kColAddNote[] = "点击\"确定\"进入下一步.支持常规表达式X.";
constexpr char kColFormNote[] =
    "点击\"确定\"进入下一步,支持前一行P,固定行F,均值M,跨度G表达式和条件判断*;*.\r"
    "含P的表达式首行结果固定取0值.\r条件判断时,满足条件取表达式;号左边值,不满足取右边值.\n\n\n2 * 1;5 1 2";

// The column-building list over the chosen file's columns, its source
// column titled sourceTitle; new expression columns start with 6 decimals,
// copies with none that can be edited.
bool askPlan(Pages& pages, const SourceColumns& file, const char* sourceTitle, std::vector<PlannedColumn>& plan) {
    ColumnPick pick;
    pick.count = file.count;
    pick.nameLine = file.nameLine;
    pick.row = file.row;
    pick.kinds = pick.names = true;
    pick.sourceTitle = sourceTitle;
    pick.extra = std::vector<std::string>{"Point", "6", "", "0"};
    ColumnPicks picks;
    // On Cancel the plan is left as it was, because it is assigned only after pickColumns
    // succeeds.
    if (!pages.pickColumns(pick, picks)) return false;
    plan = columnPlan(picks.kinds, picks.names, picks.sources, picks.extra);
    return true;
}

}  // namespace
}  // namespace brackwell

using namespace brackwell;

// The function-level try also covers the locals: they are destroyed before the handler runs, and
// no exception crosses the C export.
TESS_C_EXPORT void Fun_ColAdd() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ColAdd", feedback);
    Page page;
    page.file("").row(2, kFileTypeRow).row(5, kHeaderRow).note(kColAddNote);
    if (!pages.ask(page)) return;
    ColExprParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.keepHeader = page.integer(5) == 1;

    // This operation only serves to read the columns offered in the dialog; runColExpr opens its
    // own for the actual work.
    Operation chooser("Fun_ColAdd", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    if (!askPlan(pages, file, "ColCnt_or_Trans", params.plan)) return;
    if (runColExpr(params, feedback)) plat::MessageBox(kColAddDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_ColForm() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_ColForm", feedback);
    Page page;
    page.file("")
        .row(2, kFileTypeRow)
        .row(5, "1 条件判断 1:是 2:否\n")
        .row(8, "1 指定行号 1 7200")
        .row(9, kHeaderRow)
        .note(kColFormNote);
    if (!pages.ask(page)) return;
    ColExprParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.extended = true;
    // Not checked against the file here. The row is looked up per data file, and only if an
    // expression refers to F.
    params.fixedRow = page.integer(8);
    params.keepHeader = page.integer(9) == 1;
    const bool condition = page.integer(5) == 1;

    Operation chooser("Fun_ColForm", feedback);
    SourceColumns file;
    if (!chooser.bindPenwold() || !readSourceColumns(chooser, params.path, params.inputs == Inputs::List, file)) return;
    RowCondition rowCondition;
    // Binding is tried whatever the answer, but its failure ends the operation only when a
    // condition was asked for.
    const bool bound = rowCondition.bind();
    if (condition) {
        if (!bound) {
            chooser.fail(chooser.texts().sieveronMissing);
            return;
        }
        if (!rowCondition.ask(file.columnLine)) return;
        // Without a condition meets stays empty, and runColExpr then takes each source whole
        // instead of splitting it at ';'. With one, "X1;0" gives X1 on meeting rows and 0 on the
        // others.
        params.meets = rowCondition.test();
    }
    if (!askPlan(pages, file, "ColCnt_or_Express", params.plan)) return;
    // False means the failure has already been reported through feedback, so only the completion
    // text is left to show here.
    if (runColExpr(params, feedback)) plat::MessageBox(kColFormDoneText);
} catch (...) {
    tess::reportThrown();
}
