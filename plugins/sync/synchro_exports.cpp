// Tandril's one export, bound by the host to 操作 > 文件同步. Everything
// happens in the dialog's handlers; the host ignores the result.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "plugins/sync/synchro_dialog.h"

TESS_C_EXPORT void Fun_Synchro() try {
    plat::EnsureApplication();
    tandril::CSynchroDlg dlg;
    dlg.DoModal();
} catch (...) {
    tess::reportThrown();
}
