#pragma once
// The tool windows of Gristane, reached by name. Each call opens a new
// window and returns true at once; the window deletes itself when it is
// closed, so the library must stay loaded while any may be open:
//
//   auto open = tess::findExportAs<gristane::ToolWindowFn>(tess::keepLibrary("Gristane.dll"), "Fun_CompareLevel");
//   open();
#include "libs/common/tess_export.h"

// The COMPARE window of the comparison accuracy tool.
TESS_C_EXPORT bool Fun_CompareLevel();

namespace gristane {

// The shape callers bind the window exports with.
using ToolWindowFn = bool (*)();

}  // namespace gristane
