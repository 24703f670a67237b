#pragma once
// Where a dialog's remembered values live.
#include <optional>
#include <string>

namespace quesmer {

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
std::optional<SettingsFile> settingsFileFor(const char* fileName);

// The folder writePath lives in is created when missing. False when the value
// could not be written.
bool writeSetting(const SettingsFile& file, const std::string& section, const std::string& key, const std::string& value);
std::string readSetting(const SettingsFile& file, const std::string& section, const std::string& key);

}  // namespace quesmer
