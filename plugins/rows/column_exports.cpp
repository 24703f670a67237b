// The exports of 度弧替换 and 延时, and the unbound Fun_ColSubtract.
#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "plugins/rows/col_view_dialog.h"
#include "plugins/rows/deg_rad.h"
#include "plugins/rows/deg_rad_dialog.h"
#include "plugins/rows/delay.h"
#include "plugins/rows/delay_dialog.h"

using namespace tollivar;

TESS_C_EXPORT bool Fun_DegToRad(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    DegRadParams params;
    tess::CommandSteps steps = degRadSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CViewColDlg viewer;
        viewer.m_nColumns = c.reader.GetColumnCount();
        viewer.m_strColumnLine = c.reader.GetColumnLine();
        viewer.m_strRows[0] = c.reader.GetFirstLine();
        viewer.m_strRows[1] = c.reader.GetSecondLine();
        viewer.m_strRows[2] = c.reader.GetThirdLine();
        if (viewer.DoModal() != plat::IDOK) return false;
        CDegToRadDlg dlg;
        if (dlg.DoModal() != plat::IDOK) return false;
        params.ticked = viewer.m_ticks;
        params.direction = dlg.m_nDirection;
        params.decimals = dlg.m_nDecimals;
        // Refused before the output exists: a bad choice leaves no file.
        if (const char* error = degRadParamsError(params)) {
            c.feedback.reportFailure(error);
            return false;
        }
        return true;
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

// Asks first, then reads its own file or list; the host passes nothing and
// ignores the outcome, so the command says when it is done.
TESS_C_EXPORT void Fun_Delay() try {
    plat::EnsureApplication();
    CDelayDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return;
    plat::MessageBoxFeedback feedback;
    if (runDelay(dlg.params(), feedback).completed) plat::MessageBox(kDelayDoneText);
} catch (...) {
    tess::reportThrown();
}

// Kept for callers that look it up; it has nothing to do.
TESS_C_EXPORT bool Fun_ColSubtract() try {
    return true;
} catch (...) {
    return tess::reportThrown(false);
}
