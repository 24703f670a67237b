// The export of time-flag extraction. It takes no argument and returns
// nothing: it reports its own completion.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"
#include "libs/platform/feedback.h"
#include "plugins/joins/time_flag.h"
#include "plugins/joins/time_flag_dialog.h"

using namespace jessamond;

TESS_C_EXPORT void Fun_ExtractTflag() try {
    plat::EnsureApplication();
    CExtractTflagDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return;
    plat::MessageBoxFeedback feedback;
    if (runExtractTflag(dlg.params(), feedback).ok) plat::MessageBox(kExtractTflagDoneText);
} catch (...) {
    tess::reportThrown();
}
