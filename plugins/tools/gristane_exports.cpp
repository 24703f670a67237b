// Gristane's tool windows. The host calls the exports without arguments and
// keeps the library loaded: the windows run its code after the call returns.
#include "plugins/tools/gristane_exports.h"

#include <type_traits>

#include "libs/platform/app.h"
#include "plugins/tools/compare_dlg.h"

TESS_C_EXPORT bool Fun_CompareLevel() {
    plat::EnsureApplication();
    auto* window = new gristane::CCompareDlg;
    if (!window->Create()) delete window;
    return true;
}

static_assert(std::is_same_v<decltype(&Fun_CompareLevel), gristane::ToolWindowFn>);
