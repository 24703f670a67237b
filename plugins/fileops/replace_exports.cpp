// The replacement exports of Cobbrin: the text replacement returns its
// result for the host to report; the byte replacement reports for itself.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/fileops/replace.h"
#include "plugins/fileops/replace_dialog.h"

using namespace cobbrin;

TESS_C_EXPORT bool Fun_Replace() try {
    plat::EnsureApplication();
    CReplaceDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    plat::MessageBoxFeedback feedback;
    return replaceText(dlg.params(), feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT void Fun_ReplaceBin() try {
    plat::EnsureApplication();
    CReplaceDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return;
    plat::MessageBoxFeedback feedback;
    if (replaceBytes(dlg.params(), feedback).ok) plat::MessageBox(kReplaceBinDoneText);
} catch (...) {
    tess::reportThrown();
}
