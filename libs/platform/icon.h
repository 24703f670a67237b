#pragma once
// Icons for windows (Dialog::SetIcon) and for exports that pass them between
// modules as HICON.
#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

class QImage;

namespace plat {

// An icon showing image; null when the image is empty. The caller owns it.
TESS_EXPORT HICON CreateIconFromImage(const QImage& image);
// Nothing happens for null.
TESS_EXPORT void DestroyIcon(HICON icon);

}  // namespace plat
