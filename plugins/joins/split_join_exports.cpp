// The exports of splitting and joining. They take no argument: the files are
// chosen in their dialogs. Failures are shown in message boxes.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"
#include "libs/platform/feedback.h"
#include "plugins/joins/split_join.h"
#include "plugins/joins/split_join_dialog.h"

using namespace jessamond;

namespace {

// The files to join, in order; false on Cancel or when none was chosen
// (that one reported).
bool chooseFiles(std::vector<std::string>& files) {
    CStrSelectDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    files = dlg.result();
    if (files.empty()) plat::MessageBox(kNoFileChosenText);
    return !files.empty();
}

// IDYES, IDNO or IDCANCEL.
int askIncludeHeaders() {
    return plat::MessageBox(kIncludeHeadersQuestion, "", plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}

}  // namespace

TESS_C_EXPORT bool Fun_Break() try {
    plat::EnsureApplication();
    CBreakDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    plat::MessageBoxFeedback feedback;
    return runBreak(dlg.params(), feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_JoinRow() try {
    plat::EnsureApplication();
    JoinRowParams params;
    if (!chooseFiles(params.inputs)) return false;
    const int answer = askIncludeHeaders();
    if (answer == plat::IDCANCEL) return false;
    params.keepAllHeaders = answer == plat::IDYES;
    plat::MessageBoxFeedback feedback;
    return runJoinRow(params, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_JoinCol() try {
    plat::EnsureApplication();
    JoinColParams params;
    if (!chooseFiles(params.inputs)) return false;
    const int answer = askIncludeHeaders();
    if (answer == plat::IDCANCEL) return false;
    params.includeHeaders = answer == plat::IDYES;
    params.continueWithUnequalRows = [] {
        return plat::MessageBox(kUnequalRowsQuestion, "Warning", plat::MB_YESNO | plat::MB_ICONWARNING) == plat::IDYES;
    };
    plat::MessageBoxFeedback feedback;
    return runJoinCol(params, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}
