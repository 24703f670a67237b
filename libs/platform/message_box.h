#pragma once
// Modal message boxes, through the UI seam.
#include <string>

#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

namespace plat {

class Dialog;

// Shows text with the buttons and icon of type (MB_*); returns the pressed
// button (IDOK, IDYES, ...). An empty caption means the application title.
TESS_EXPORT int MessageBox(const std::string& text, const std::string& caption = "", unsigned type = MB_OK, Dialog* owner = nullptr);

}  // namespace plat
