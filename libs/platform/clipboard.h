#pragma once
// The clipboard: plain text, pictures, and private data of the system's own
// under a MIME type. Each Set replaces everything the clipboard held.
#include <optional>
#include <string>

#include "libs/common/tess_export.h"

class QImage;

namespace plat {

TESS_EXPORT bool SetClipboardText(const std::string& text);  // false when there is no clipboard
TESS_EXPORT std::string GetClipboardText();                  // "" when empty or no clipboard

TESS_EXPORT bool SetClipboardImage(const QImage& image);     // false when there is no clipboard
TESS_EXPORT QImage GetClipboardImage();                      // null when it holds no picture

// Bytes under mimeType ("application/x-..."), the only thing then on the
// clipboard; nullopt when the clipboard holds nothing under that type.
TESS_EXPORT bool SetClipboardData(const std::string& mimeType, const std::string& bytes);
TESS_EXPORT std::optional<std::string> GetClipboardData(const std::string& mimeType);

}  // namespace plat
