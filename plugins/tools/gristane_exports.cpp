// Gristane's tool windows. The host calls the exports without arguments and
// keeps the library loaded: the windows run its code after the call returns.
#include "plugins/tools/gristane_exports.h"

#include <type_traits>

#include "libs/common/export_guard.h"
#include "libs/platform/app.h"
#include "plugins/tools/compare_dlg.h"
#include "plugins/tools/repeat_dlg.h"
#include "plugins/tools/survey_map_dlg.h"
#include "plugins/tools/xyz_select_dlg.h"

namespace {

// A tool window of its own, shown; it deletes itself when closed.
template <typename Window>
bool openToolWindow() {
    plat::EnsureApplication();
    auto* window = new Window;
    if (!window->Create()) delete window;
    return true;
}

bool threeColumns(gristane::XYZChart kind) {
    plat::EnsureApplication();
    return gristane::askAndDrawThreeColumns(kind);
}

}  // namespace

TESS_C_EXPORT bool Fun_CompareLevel() try {
    return openToolWindow<gristane::CCompareDlg>();
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_RepeatLevel() try {
    return openToolWindow<gristane::CRepeatDlg>();
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Gridding() try {
    return openToolWindow<gristane::CGriddingDlg>();
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Surface() try {
    return threeColumns(gristane::XYZChart::Surface);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Contour() try {
    return threeColumns(gristane::XYZChart::Contour);
} catch (...) {
    return tess::reportThrown(false);
}

TESS_C_EXPORT bool Fun_Scatter() try {
    return threeColumns(gristane::XYZChart::Scatter);
} catch (...) {
    return tess::reportThrown(false);
}

static_assert(std::is_same_v<decltype(&Fun_CompareLevel), gristane::ToolWindowFn>);
static_assert(std::is_same_v<decltype(&Fun_Surface), gristane::ToolWindowFn>);
