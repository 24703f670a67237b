// The exports of IIR滤波 and 延时处理: a page with the file and the
// operation's one parameter, the pick list of the chosen file's columns, then
// the run.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/compute/iir_delay.h"

namespace brackwell {
namespace {

// Asks the page (its parameter in row 5), then the columns of the chosen
// file. False when the operation ends here (Cancel, or a failure said).
bool askColumns(const char* operation, tess::Feedback& feedback, const char* parameterRow, const char* note,
                Page& page, std::vector<int64_t>& columns) {
    Pages pages(operation, feedback);
    page.file("").row(2, kFileTypeRow).row(5, parameterRow).note(note);
    if (!pages.ask(page)) return false;
    Operation op(operation, feedback);
    if (!op.bindPenwold()) return false;
    SourceColumns source;
    if (!readSourceColumns(op, page.path(), inputsOfFileType(page.integer(2)) == Inputs::List, source)) return false;
    ColumnPick pick;
    pick.count = source.count;
    pick.nameLine = source.nameLine;
    pick.row = source.row;
    // Both say it in these words, whatever their page says when Quesmer is missing.
    pick.missingText = "Load QuesmerDll failed!";
    ColumnPicks picks;
    if (!pages.pickColumns(pick, picks)) return false;
    columns = pickedColumns(picks.sources);
    return true;
}

}  // namespace
}  // namespace brackwell

TESS_C_EXPORT void Fun_IIRProcess() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Page page;
    IirParams params;
    if (!askColumns("Fun_IIRProcess", feedback, "1 系数k 0.01 0.05", "点击\"确定\"进入下一步.IIR滤波Y=Y*(1-k)+X*k.",
                    page, params.columns))
        return;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.k = page.real(5);
    if (runIirProcess(params, feedback)) plat::MessageBox(kIirDoneText);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_DelayProcess() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Page page;
    DelayParams params;
    if (!askColumns("Fun_DelayProcess", feedback, "1 延时个数 0 300 -300",
                    "注:延时数为负表示反延时,正延时头部取首行,负延时尾部取末行.", page, params.columns))
        return;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(2));
    params.rows = page.integer(5);
    if (runDelayProcess(params, feedback)) plat::MessageBox(kDelayDoneText);
} catch (...) {
    tess::reportThrown();
}
