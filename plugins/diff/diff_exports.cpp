// Kestrum's four exports on the shared command skeleton: each asks in its
// dialog, checks what it was given before the output exists, and writes the
// copy of the file with the derivatives.
#include <type_traits>

#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/diff/column_diff.h"
#include "plugins/diff/column_diff_dialog.h"
#include "plugins/diff/lonlat_diff.h"
#include "plugins/diff/lonlat_diff_dialog.h"
#include "plugins/diff/period_diff.h"
#include "plugins/diff/period_diff_dialog.h"

using namespace kestrum;

namespace {

// 正常微分 and 变步微分: the same steps behind their own dialogs.
template <typename Dlg>
bool runColumnSetCommand(const char* path, const char* suffix) {
    // The application object and the feedback are made ready first, because both the dialog and
    // the reports of runCommand come up on this thread.
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    DifferentParams params;
    // The steps are built while params still holds its defaults. The dialog fills the same object
    // later, so params has to stay in scope until runCommand returns.
    tess::CommandSteps steps = differentSteps(params, suffix);
    steps.ask = [&](tess::CommandContext& c) {
        Dlg dlg;
        // The column-group dialog behind 选择 works from these two lines, so they have to be set
        // before DoModal.
        dlg.m_strColLine = c.reader.GetColumnLine();
        dlg.m_strValueLine = c.reader.GetFirstLine();
        // Leaving without OK ends the command with params untouched and no report from here.
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return checkDifferentParams(params, c.feedback);
    };
    // A null path becomes an empty string, because building a std::string from a null pointer is
    // undefined.
    return tess::runCommand(path ? path : "", steps, feedback).ok;
}

}  // namespace

// The function-level try also covers the construction of the dialog and the steps, so no C++
// exception leaves through the C interface; the caller gets false instead.
TESS_C_EXPORT bool Fun_Different(const char* path) try {
    return runColumnSetCommand<CDifferentDlg>(path, kDifferentSuffix);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DiffStep(const char* path) try {
    return runColumnSetCommand<CDiffStepDlg>(path, kDiffStepSuffix);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DiffLonLat(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    DiffLonLatParams params;
    // diffLonLatSteps keeps a reference to params, not a copy. That is how the values assigned in
    // ask reach writeRows, and why params must outlive steps.
    tess::CommandSteps steps = diffLonLatSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CDiffLonLatDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return checkDiffLonLatParams(params, c.feedback);
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_DiffPeriod(const char* path) try {
    plat::EnsureApplication();
    plat::MessageBoxFeedback feedback;
    DiffPeriodParams params;
    // Here the header depends on params too: newColumns reads params.column when it runs, so ask
    // has to have assigned the dialog's choice by then.
    tess::CommandSteps steps = diffPeriodSteps(params);
    steps.ask = [&](tess::CommandContext& c) {
        CDiffPeriodDlg dlg(c.reader.GetColumnLine());
        if (dlg.DoModal() != plat::IDOK) return false;
        params = dlg.params();
        return checkDiffPeriodParams(params, c.feedback);
    };
    return tess::runCommand(path ? path : "", steps, feedback).ok;
} catch (...) {
    return tess::reportThrown(false);
}

// A changed return type or parameter list stops the build here, before a caller could use the
// export through a pointer of the wrong type.
static_assert(std::is_same_v<decltype(&Fun_Different), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_DiffLonLat), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_DiffPeriod), tess::FunPathCommand>);
static_assert(std::is_same_v<decltype(&Fun_DiffStep), tess::FunPathCommand>);
