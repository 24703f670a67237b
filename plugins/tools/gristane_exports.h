#pragma once
// The tool windows of Gristane, reached by name. Each call opens a new
// window and returns true at once; the window deletes itself when it is
// closed, so the library must stay loaded while any may be open:
//
//   auto open = tess::findExportAs<gristane::ToolWindowFn>(tess::keepLibrary("Gristane.dll"), "Fun_CompareLevel");
//   open();
//
// The charts of three columns ask for their file and columns modally, draw
// one chart window and return whether they drew it (false on Cancel).
#include "libs/common/tess_export.h"

// The COMPARE window of the comparison accuracy tool.
TESS_C_EXPORT bool Fun_CompareLevel();
// The REPEAT window of the repeat-line accuracy tool.
TESS_C_EXPORT bool Fun_RepeatLevel();
// The GRIDDING window of the survey-line map.
TESS_C_EXPORT bool Fun_Gridding();
TESS_C_EXPORT bool Fun_Surface();
TESS_C_EXPORT bool Fun_Contour();
TESS_C_EXPORT bool Fun_Scatter();

namespace gristane {

// The shape callers bind every export with.
using ToolWindowFn = bool (*)();

}  // namespace gristane
