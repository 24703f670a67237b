// Summerel's two exports on the shared command skeleton.
#include <type_traits>

#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/integral/integral.h"
#include "plugins/integral/integral_dialog.h"
#include "plugins/integral/lonlat_integral.h"

using namespace summerel;

TESS_C_EXPORT bool Fun_Integral(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    // Declared before the steps and alive until runCommand returns, because the step functions
    // hold references to it; ask fills it through the same reference.
    IntegralParams params;
    tess::CommandSteps steps = integralSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CIntegralDlg dlg;
        // Both lines must be in place before DoModal, as the column chooser reads them from the
        // dialog.
        dlg.m_strColLine = c.reader.GetColumnLine();
        dlg.m_strValueLine = c.reader.GetFirstLine();
        // Cancel ends the ask step with false and no message from here.
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return checkIntegralParams(params, c.feedback);
    };
    // A null path becomes an empty one, since a std::string must not be built from null.
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_IntegLonLat(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    IntegLonLatParams params;
    tess::CommandSteps steps = integLonLatSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CIntegLonLatDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        // No check like the integral's is needed for matching counts: every parameter is a single
        // value.
        return true;
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

// A changed signature stops the build here.
static_assert(std::is_same_v<decltype(&Fun_Integral), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_IntegLonLat), tess::FunPathCommand>);
