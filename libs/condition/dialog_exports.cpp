// The two exports that ask the user: each runs its dialog and, on OK, takes
// the values into the module's condition.
#include "libs/common/export_guard.h"
#include "libs/condition/condition.h"
#include "libs/condition/need_dialog.h"
#include "libs/condition/result_dialog.h"
#include "libs/condition/sieveron_module.h"
#include "libs/platform/app.h"
#include "libs/platform/message_box.h"

namespace cond {
namespace {

// The failures the dialogs report once they have closed with OK.
bool reportSetup(SetupStatus status) {
    switch (status) {
    case SetupStatus::Ok: return true;
    case SetupStatus::NoExpressionLibrary: plat::MessageBox("Load Morvath failed!"); return false;
    case SetupStatus::NoReaderLibrary: plat::MessageBox("Load Penwold failed!"); return false;
    case SetupStatus::OpenFailed: plat::MessageBox("打开文件失败!"); return false;
    }
    return false;
}

}  // namespace
}  // namespace cond

bool Fun_NeedDlg(const char* columnLine) try {
    plat::EnsureApplication();
    auto& m = cond::sieveronModule();
    cond::CNeedDlg dlg(columnLine ? columnLine : "", m.mark, m.seps);
    if (dlg.DoModal() != plat::IDOK) return false;
    return cond::reportSetup(
        cond::takeOverNeedDialog(m.need, dlg.values(), cond::bindExpressionLibrary, cond::loadIntervalFile));
} catch (...) {
    return tess::reportThrown(false);
}

bool Fun_NeedResultDlg() try {
    plat::EnsureApplication();
    cond::CNeedResultDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    return cond::reportSetup(
        cond::takeOverResultDialog(cond::sieveronModule().result, dlg.values(), cond::loadIntervalFile));
} catch (...) {
    return tess::reportThrown(false);
}
