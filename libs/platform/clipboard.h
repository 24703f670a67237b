#pragma once
// Plain-text clipboard.
#include <string>

#include "libs/common/tess_export.h"

namespace plat {

TESS_EXPORT bool SetClipboardText(const std::string& text);  // false when there is no clipboard
TESS_EXPORT std::string GetClipboardText();                  // "" when empty or no clipboard

}  // namespace plat
