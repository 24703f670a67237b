// The export of 漂移校正 on the shared command skeleton.
#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/rows/drift.h"
#include "plugins/rows/drift_dialog.h"

using namespace tollivar;

// The function-level try covers the whole body, so an exception becomes a false result instead of
// crossing the C boundary.
TESS_C_EXPORT bool Fun_Drift(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    DriftParams params;
    // params is still at its defaults here; the ask step fills this same object, which must
    // outlive runCommand.
    tess::CommandSteps steps = driftSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CDriftDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        params.path = c.inputPath;
        return true;
    };
    // A null path becomes an empty one, since a std::string cannot be built from null.
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}
