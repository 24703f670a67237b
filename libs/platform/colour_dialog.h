#pragma once
// The colour dialog, through the UI seam.
#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

namespace plat {

class Dialog;

// Asks for a colour, starting from colour; on OK the chosen one is stored
// there and the result is true. Cancel leaves colour as it was.
TESS_EXPORT bool ChooseColor(COLORREF& colour, Dialog* owner = nullptr);

}  // namespace plat
