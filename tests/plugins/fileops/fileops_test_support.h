#pragma once
// What the file check, replacement and sample tests share: a temporary
// folder, whole-file reads and writes, and the fixtures of tests/data/fileops.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fileopstest {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/tess_fileops_XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { fs::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& rel = "") const { return rel.empty() ? m_path : m_path + "/" + rel; }

private:
    std::string m_path;
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string fixturePath(const std::string& name) { return std::string(TESS_TEST_DATA) + "/fileops/" + name; }

inline std::string expected(const std::string& name) { return readAll(fixturePath("expected/" + name)); }

// A copy of a fixture in dir, so that outputs are written beside it there.
inline std::string copyFixture(const TempDir& dir, const std::string& name) {
    const std::string to = dir.path(name);
    fs::copy_file(fixturePath(name), to, fs::copy_options::overwrite_existing);
    return to;
}

}  // namespace fileopstest
