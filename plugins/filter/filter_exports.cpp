// Wendrix's three exports on the shared command skeleton: each asks in its
// dialog, checks what it was given before the output exists, and writes the
// filtered copy of the file.
#include <type_traits>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/filter/filter.h"
#include "plugins/filter/filter_dialog.h"

using namespace wendrix;

namespace {

// Runs the dialog on the shown file; false on Cancel.
template <typename Dlg, typename Params>
bool askFilter(tess::CommandContext& c, Params& params) {
    // The data path must be set before DoModal, since the column picker reads it while the dialog
    // is open.
    Dlg dlg;
    dlg.m_strDataPath = c.inputPath;
    if (dlg.DoModal() != plat::IDOK) return false;
    // Assigned in place: the command's steps already refer to this very object. After Cancel it is
    // left untouched.
    params = dlg.params();
    return true;
}

}  // namespace

// The try block spans the whole body so that no exception leaves through the C interface. The
// handler cannot reach the body's locals, feedback among them.
TESS_C_EXPORT bool Fun_Filter(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    FilterParams params;
    // Built while params still holds its defaults; ask fills params before the steps make use of
    // it.
    tess::CommandSteps steps = filterSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        // The && skips the preset check after Cancel, so cancelling brings up no error message.
        return askFilter<CFilterDlg>(c, params) && checkPreset(params.preset, c.feedback);
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_MeanFilter(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    MeanFilterParams params;
    tess::CommandSteps steps = meanFilterSteps(params);
    // The count needs no second check here, as the dialog's exchange demands at least 1.
    steps.ask = [&](tess::CommandContext& c) { return askFilter<CMeanFilterDlg>(c, params); };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_FileFilter(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    FileFilterParams params;
    std::vector<double> coeffs;
    tess::CommandSteps steps = fileFilterSteps(params, coeffs);
    steps.ask = [&](tess::CommandContext& c) {
        // The dialog must come first because it supplies filterPath. The coefficients land in the
        // vector that the steps already refer to.
        return askFilter<CFileFilterDlg>(c, params) &&
               readFilterFile(params.filterPath, c.createReader, coeffs, c.feedback);
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

// Stops the build if an export's signature drifts from the function type declared for such
// commands.
static_assert(std::is_same_v<decltype(&Fun_Filter), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_MeanFilter), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_FileFilter), tess::FunPathCommand>);
