#pragma once
// The icon the accuracy tools give every chart window they open, shipped in
// the library itself.
#include "libs/platform/icon.h"
#include "libs/platform/types.h"

namespace gristane {

// A new icon (the caller destroys it with plat::DestroyIcon); null when the
// image is missing.
plat::HICON loadToolIcon();

// run(icon) with a new icon, destroyed after it: the chart windows keep
// copies of their icon.
template <typename Run>
bool withToolIcon(Run run) {
    const plat::HICON icon = loadToolIcon();
    const bool done = run(icon);
    plat::DestroyIcon(icon);
    return done;
}

}  // namespace gristane
