// The export of 滤波处理: one page for the file and the filter, the pick list
// of the chosen file's columns, then the run.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "toolbox/compute/fir_columns.h"
#include "toolbox/compute/heftmoor_filters.h"

TESS_C_EXPORT void Fun_FIRProcess() try {
    using namespace brackwell;
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_FIRProcess", feedback);
    Operation op("Fun_FIRProcess", feedback);
    // Both bindings are tried before the page appears, so a missing library ends the run before
    // the user has filled anything in. runFirProcess binds again for itself.
    if (!op.bindPenwold() || !bindCreateFir(op)) return;

    Page page(Page::Form::TwoFiles);
    page.file("")
        .row(1, kFileTypeRow)
        .row(2, "5 滤波器 1:文件输入 2:平均滤波(1/N) 3:3min=361阶 4:4min=481阶 5:5min=601阶 6:6min=721阶\n")
        .row(3, "1 个数(N) 5")
        .file2("1 滤波器")
        .row(4, "-1 系数列号 1")
        .note("点击\"确定\"进入下一步.\r文件滤波时,保持原始系数,不会对系数归一化.\n"
              "2:7:2 3 4 5 6;2:4:2 3 4 5 6;2:3:1 3 4 5 6\n\n2 1 1");
    if (!pages.ask(page)) return;

    FirParams params;
    params.path = page.path();
    params.inputs = inputsOfFileType(page.integer(1));
    SourceColumns source;
    // The second dialog lists these columns, so the file has to be read between the two dialogs.
    if (!readSourceColumns(op, params.path, params.inputs == Inputs::List, source)) return;
    ColumnPicks picks;
    if (!pages.pickColumns(firPickList(source), picks)) return;
    // The count that built the list must also decode it: with 4 columns, choice 6 is column 2
    // delayed.
    params.entries = firEntries(picks, source.count);
    params.filterItem = page.integer(2);
    params.count = page.integer(3);
    params.coefficientPath = page.path2();
    params.coefficientColumn = page.integer(4);

    // A false result has already been reported, so the done message is kept for success.
    if (runFirProcess(params, feedback)) plat::MessageBox(kFirDoneText);
} catch (...) {
    // No exception may cross the C interface into the caller.
    tess::reportThrown();
}
