// The location rule of the settings file (declared in profile.h).
#include "libs/platform/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "libs/common/library.h"

namespace plat {

namespace {

// Both kinds of separator are refused, so neither "a/b.ini" nor "a\b.ini" passes; a name such as
// "..ini" has no folder part and does.
bool isBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Replacing a file by rename changes its folder, so the folder itself must allow writing and
// search, even when the file already exists.
bool canWriteBeside(const std::string& folder, const std::string& path) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    return plat::CanWriteProfile(path);
}

// A relative XDG_CONFIG_HOME is ignored and HOME is tried next; an empty result means neither gave
// an absolute path.
std::string userConfigFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/Tessaline";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/Tessaline";
    return std::string();
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::optional<SettingsFile> settingsFileFor(const char* fileName) {
    if (!fileName || !isBareName(fileName)) return std::nullopt;
    std::string folder = tess::libraryFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string beside = folder + "/" + fileName;
    SettingsFile f{beside, beside};
    if (canWriteBeside(folder, beside)) return f;
    std::string user = userConfigFolder();
    // With no user folder to fall back on, both paths stay beside the program.
    if (user.empty()) return f;
    f.writePath = user + "/" + fileName;
    // Until something has been kept there, a file beside the program still
    // supplies the values.
    if (isRegularFile(f.writePath)) f.readPath = f.writePath;
    return f;
}

bool writeSetting(const SettingsFile& file, const std::string& section, const std::string& key, const std::string& value) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file.writePath).parent_path();
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // returns false.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return WritePrivateProfileString(section, key, value, file.writePath);
}

// Reads only readPath, so after a first write to the user's folder the same SettingsFile still
// gives the old values until settingsFileFor is called again.
std::string readSetting(const SettingsFile& file, const std::string& section, const std::string& key) {
    return GetPrivateProfileString(section, key, "", file.readPath);
}

}  // namespace plat
