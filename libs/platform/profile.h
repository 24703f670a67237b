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

// Where a settings file of the system ("Brackwell.ini") lives: every module
// that keeps settings there finds it through settingsFileFor, so the dialogs'
// sections and the toolbox's own keys land in the same file.
struct SettingsFile {
    std::string readPath;   // where the values are read from
    std::string writePath;  // where they are written to
};

// The settings file called fileName beside the running program. When that
// folder (or the file in it) cannot be written, the file kept under the
// user's configuration folder ($XDG_CONFIG_HOME or ~/.config, subfolder
// "Tessaline") is used for writing, and for reading once it exists, so the
// values are not lost. Nullopt for a name that is not a bare file name: a
// caller's text never decides which folder is written.
TESS_EXPORT std::optional<SettingsFile> settingsFileFor(const char* fileName);

// The folder writePath lives in is created when missing. False when the value
// could not be written.
TESS_EXPORT bool writeSetting(const SettingsFile& file, const std::string& section, const std::string& key, const std::string& value);
TESS_EXPORT std::string readSetting(const SettingsFile& file, const std::string& section, const std::string& key);

}  // namespace plat
