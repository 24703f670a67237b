#include "libs/common/library.h"

#include <dlfcn.h>
#include <cstdlib>
#include <limits.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace tess {
namespace {

std::mutex g_folderMutex;
std::string g_folder;  // empty: not yet decided

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The folder of the module that holds this code (TessCommon.so, beside the
// programs); the running program's folder when that cannot be told.
std::string programFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&programFolder), &info) && info.dli_fname &&
        info.dli_fname[0] == '/')
        return folderOf(info.dli_fname);
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    return folderOf(std::string(buf, static_cast<size_t>(n)));
}

bool endsWithNoCase(const std::string& s, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = s[s.size() - n + i], b = suffix[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != b) return false;
    }
    return true;
}

}  // namespace

std::string libraryFolder() {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    if (g_folder.empty()) g_folder = programFolder();
    return g_folder;
}

void setLibraryFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_folder = folder;
}

std::string libraryPathFor(const std::string& bareName) {
    if (bareName.empty() || bareName.find('/') != std::string::npos ||
        bareName.find('\\') != std::string::npos)
        return {};
    std::string stem = bareName;
    if (endsWithNoCase(stem, ".dll")) stem.resize(stem.size() - 4);
    else if (endsWithNoCase(stem, ".so")) stem.resize(stem.size() - 3);
    if (stem.empty() || stem == "." || stem == "..") return {};
    return libraryFolder() + "/" + stem + ".so";
}

LibHandle loadLibrary(const char* bareName) {
    if (!bareName) return nullptr;
    std::string path = libraryPathFor(bareName);
    if (path.empty()) return nullptr;
    int flags = RTLD_NOW | RTLD_LOCAL;
#ifdef TESS_SANITIZE_BUILD
    // A leak found at exit in a library already freed shows as
    // "<unknown module>"; run again with TESS_KEEP_LIBRARIES=1, libraries stay
    // mapped and the report names their functions and lines.
    if (const char* keep = std::getenv("TESS_KEEP_LIBRARIES"); keep && *keep == '1') flags |= RTLD_NODELETE;
#endif
    return ::dlopen(path.c_str(), flags);
}

void* findExport(LibHandle handle, const char* exportName) {
    if (!handle || !exportName) return nullptr;
    return ::dlsym(handle, exportName);
}

void freeLibrary(LibHandle handle) {
    if (handle) ::dlclose(handle);
}

LibHandle keepLibrary(const char* bareName) {
    if (!bareName) return nullptr;
    const std::string path = libraryPathFor(bareName);
    if (path.empty()) return nullptr;
    static std::mutex mutex;
    // Never destroyed, so the handles stay reachable to the very end.
    static auto* const kept = new std::map<std::string, LibHandle>;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = kept->find(path);
    if (it != kept->end()) return it->second;
    LibHandle handle = loadLibrary(bareName);
    if (handle) kept->emplace(path, handle);
    return handle;
}

}  // namespace tess
