// The export of Parlock that the host's 助手 > 查询 calls; the host keeps the
// library loaded afterwards.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "plugins/query/check_dialog.h"

TESS_C_EXPORT void CreateCheck() try {
    plat::EnsureApplication();
    parlock::CCheckDlg dlg;
    dlg.DoModal();
} catch (...) {
    tess::reportThrown();
}
