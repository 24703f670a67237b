// The export of the recursive columns: the dialog on the shared command
// skeleton, failures shown in message boxes.
#include <type_traits>

#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "plugins/recursion/recursion.h"
#include "plugins/recursion/recursion_dialog.h"

using namespace cumbrel;

TESS_C_EXPORT bool Fun_Cumbrel(const char* path) try {
    plat::EnsureApplication();
    MessageBoxFeedback feedback;
    auto ask = [](const std::string& input, RecursionParams& params) {
        CRecursionDlg dlg(input);
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return true;
    };
    return runRecursionCommand(path ? path : "", ask, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}
static_assert(std::is_same_v<decltype(&Fun_Cumbrel), tess::FunPathCommand>);
