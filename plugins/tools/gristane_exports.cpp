// Gristane's tool windows. The host calls the exports without arguments and
// keeps the library loaded: the windows run its code after the call returns.
#include "plugins/tools/gristane_exports.h"

#include <type_traits>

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

TESS_C_EXPORT bool Fun_CompareLevel() { return openToolWindow<gristane::CCompareDlg>(); }
TESS_C_EXPORT bool Fun_RepeatLevel() { return openToolWindow<gristane::CRepeatDlg>(); }
TESS_C_EXPORT bool Fun_Gridding() { return openToolWindow<gristane::CGriddingDlg>(); }
TESS_C_EXPORT bool Fun_Surface() { return threeColumns(gristane::XYZChart::Surface); }
TESS_C_EXPORT bool Fun_Contour() { return threeColumns(gristane::XYZChart::Contour); }
TESS_C_EXPORT bool Fun_Scatter() { return threeColumns(gristane::XYZChart::Scatter); }

static_assert(std::is_same_v<decltype(&Fun_CompareLevel), gristane::ToolWindowFn>);
static_assert(std::is_same_v<decltype(&Fun_Surface), gristane::ToolWindowFn>);
