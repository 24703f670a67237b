// The exports of the column operations. Both take no argument: the files are
// named in their dialogs.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/joins/col_oper.h"
#include "plugins/joins/col_oper_dialog.h"

using namespace jessamond;

// The host shows "文件操作列完成!" on true; what the output does not show
// (rows that took file two's last row, rows with missing fields) is told here
// first, in a box of its own.
TESS_C_EXPORT bool Fun_OperCol() try {
    plat::EnsureApplication();
    COperColDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    plat::MessageBoxFeedback feedback;
    const OperColResult result = runOperCol(dlg.params(), feedback);
    if (!result.ok) return false;
    std::string note;
    for (const std::string& line : rowNoteLines(result.notes)) note += (note.empty() ? "" : "\n") + line;
    if (!note.empty()) plat::MessageBox(note);
    return true;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_OperColEx() try {
    plat::EnsureApplication();
    COperColExDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return;
    plat::MessageBoxFeedback feedback;
    const OperColExResult result = runOperColEx(dlg.params(), feedback);
    if (result.ok) plat::MessageBox(withRowNotes(kOperColExDoneText, result.notes));
} catch (...) {
    tess::reportThrown();
}
