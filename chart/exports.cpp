// Scovel's exports: a chart window for plotting code, and an empty one for
// the host's 新视图.
#include <new>
#include <type_traits>

#include "chart/figure_dlg.h"
#include "libs/common/tess_export.h"

TESS_C_EXPORT IFigure* Fun_Create() { return new (std::nothrow) CFigureDlg; }

TESS_C_EXPORT void Fun_NewView() {
    if (auto* figure = new (std::nothrow) CFigureDlg) figure->CreateFigureWindow(nullptr, plat::SW_SHOWNORMAL);
}

// The callers bind these by name through the shapes in ifigure.h.
static_assert(std::is_same_v<decltype(&Fun_Create), ScovelCreateFn>);
static_assert(std::is_same_v<decltype(&Fun_NewView), ScovelNewViewFn>);
