#pragma once
// The icon the accuracy tools give every chart window they open, shipped in
// the library itself.
#include "libs/platform/types.h"

namespace gristane {

// A new icon (the caller destroys it with plat::DestroyIcon); null when the
// image is missing.
plat::HICON loadToolIcon();

}  // namespace gristane
