#pragma once
// Files the tests write and read for themselves: a whole file read as bytes,
// a fixture text written into a folder, and a fresh folder under /tmp that
// goes, with everything in it, when the test is done.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace tess_test {

// The file's bytes as they are, CR and all; "" when it cannot be read.
inline std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `bytes` as the whole of the file, written without line-end translation.
inline void writeAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// `bytes` as the file `name` in `dir`; returns the file's path.
inline std::string writeFile(const std::filesystem::path& dir, const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = dir / name;
    writeAll(path, bytes);
    return path.string();
}

// A new empty folder /tmp/<prefix>_XXXXXX that no other test or run shares;
// "" when it cannot be made.
inline std::string makeTempDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// The folder and all below it; a folder already gone, or never made, is no fault.
inline void removeTempDir(const std::filesystem::path& dir) {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

// A folder of makeTempDir for one test, removed when the object goes.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "tess_test") : m_path(makeTempDir(prefix)) {}
    ~TempDir() { removeTempDir(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const {
        return writeFile(m_path, name, bytes);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace tess_test
