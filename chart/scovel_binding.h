#pragma once
// Binding the chart library for a plot: Fun_Create of "Scovel.dll", the
// library kept loaded to the end of the process, because the chart windows
// it makes outlive the command that drew them and nobody may unload the code
// they run.
//
//   ScovelCreateFn create = figure::bindScovel();
//   IFigure* chart = create ? create() : nullptr;
//   if (!chart) { /* "内存映射读取失败!" */ }
//   chart->Create(nullptr, plat::SW_SHOWNORMAL);
#include "chart/ifigure.h"
#include "libs/common/library.h"

namespace figure {

// Null when the library or its export is missing.
inline ScovelCreateFn bindScovel() {
    return tess::findExportAs<ScovelCreateFn>(tess::keepLibrary("Scovel.dll"), "Fun_Create");
}

}  // namespace figure
