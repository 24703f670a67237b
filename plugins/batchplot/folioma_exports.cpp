// Folioma's one export: the batch plot window, left open behind the call.
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"
#include "libs/platform/app.h"
#include "plugins/batchplot/folioma_dlg.h"

extern "C" {
// The window outlives the call, so Folioma must stay loaded.
TESS_C_EXPORT bool Fun_Folioma();
}

TESS_C_EXPORT bool Fun_Folioma() try {
    plat::EnsureApplication();
    auto* window = new folioma::CFoliomaDlg;
    if (window->Create()) return true;
    delete window;
    return false;
} catch (...) {
    return tess::reportThrown(false);
}
