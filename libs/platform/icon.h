#pragma once
// Icons for windows (Dialog::SetIcon) and for exports that pass them between
// modules as HICON.
#include <string>

#include "libs/common/tess_export.h"
#include "libs/platform/types.h"

class QImage;

namespace plat {

// An icon showing image; null when the image is empty. The caller owns it.
TESS_EXPORT HICON CreateIconFromImage(const QImage& image);
// An icon from an image file or a Qt resource (":/..."); null when it cannot be read.
TESS_EXPORT HICON LoadIconImage(const std::string& image);
// Nothing happens for null.
TESS_EXPORT void DestroyIcon(HICON icon);

}  // namespace plat
