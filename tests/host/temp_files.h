#pragma once
// Files the host tests write for themselves, in a folder removed afterwards.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tess::host::testing {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/tess_host_XXXXXX";
        m_path = ::mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string write(const std::string& name, const std::string& bytes) const {
        std::string path = m_path + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// "line 1" .. "line n", each ended by `eol`, the last one by `lastEol`.
inline std::string numberedLines(uint64_t n, const std::string& eol, const std::string& lastEol) {
    std::string text;
    for (uint64_t i = 1; i <= n; ++i) text += "line " + std::to_string(i) + (i == n ? lastEol : eol);
    return text;
}

}  // namespace tess::host::testing
