// Scovel's exports: a chart window for plotting code, and an empty one for
// the host's 新视图.
#include <type_traits>

#include "chart/figure_dlg.h"
#include "libs/common/export_guard.h"
#include "libs/common/tess_export.h"

// Null when the window cannot be made (memory ran out): its callers take that
// as they take a missing library, and say so once.
TESS_C_EXPORT IFigure* Fun_Create() try {
    return new CFigureDlg;
} catch (...) {
    return nullptr;
}

TESS_C_EXPORT void Fun_NewView() try {
    (new CFigureDlg)->CreateFigureWindow(nullptr, plat::SW_SHOWNORMAL);
} catch (...) {
    tess::reportThrown();
}

TESS_C_EXPORT void Fun_CloseFigure(IFigure* figure) try {
    if (CFigureDlg* window = figure ? figure->GetWindow() : nullptr) window->SimulateClose();  // deletes it
} catch (...) {
    tess::reportThrown();
}

// The callers bind these by name through the shapes in ifigure.h.
static_assert(std::is_same_v<decltype(&Fun_Create), ScovelCreateFn>);
static_assert(std::is_same_v<decltype(&Fun_NewView), ScovelNewViewFn>);
static_assert(std::is_same_v<decltype(&Fun_CloseFigure), ScovelCloseFigureFn>);
