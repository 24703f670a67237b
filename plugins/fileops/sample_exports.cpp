// The random samples export of Cobbrin: reads no input and does not bind the
// reader library.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "libs/platform/feedback.h"
#include "plugins/fileops/sample.h"
#include "plugins/fileops/sample_dialog.h"

using namespace cobbrin;

TESS_C_EXPORT bool Fun_Sample() try {
    plat::EnsureApplication();
    // Taken before the dialogs, so the time the user spends in them does
    // not change the series.
    const uint64_t seed = clockSeed();
    CSampleDlg dlg;
    if (dlg.DoModal() != plat::IDOK) return false;
    const std::string path = askSampleFile();
    if (path.empty()) return false;
    plat::MessageBoxFeedback feedback;
    return writeSampleFile(path, dlg.params(), seed, feedback);
} catch (...) {
    return tess::reportThrown(false);
}
