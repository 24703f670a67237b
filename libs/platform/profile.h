#pragma once
// Settings in INI files, read and written the way the modules have always
// used them: sections and keys match case-insensitively, values are trimmed,
// lines may end in LF or CRLF, and a write keeps every other section and key
// in place. Writes end every line with "\r\n" and replace the file in one
// rename, so a crash never leaves half a file. Plain C++, no Qt.
#include <cstdint>
#include <optional>
#include <string>

#include "libs/common/tess_export.h"

namespace plat {

// The value of key in section, or def when the file, section or key is missing.
TESS_EXPORT std::string GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& def, const std::string& file);
// The value read as a whole number (leading digits, optional sign); def when missing or not a number.
TESS_EXPORT int64_t GetPrivateProfileInt(const std::string& section, const std::string& key, int64_t def, const std::string& file);
// True when a write may change file: it is missing, or a regular file (links
// followed) that is not marked read-only and that this process may write.
TESS_EXPORT bool CanWriteProfile(const std::string& file);
// Sets key to value, creating the file and the section as needed; std::nullopt
// deletes the key. A symbolic link stays a link and its target is written.
// False when the file cannot be written or is read-only (nothing changed).
TESS_EXPORT bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::optional<std::string>& value, const std::string& file);

}  // namespace plat
