#pragma once
// What the file check, replacement and sample tests share: a temporary
// folder, whole-file reads and writes, and the fixtures of tests/data/fileops.
#include <filesystem>
#include <string>

#include "test_files.h"

namespace fileopstest {

namespace fs = std::filesystem;

// A test's own folder; path("a/b") names a file in it.
class TempDir : public tess_test::TempDir {
public:
    TempDir() : tess_test::TempDir("tess_fileops") {}
    using tess_test::TempDir::path;
    std::string path(const std::string& rel) const { return rel.empty() ? path() : path() + "/" + rel; }
};

using tess_test::readAll;
using tess_test::writeAll;

inline std::string fixturePath(const std::string& name) { return std::string(TESS_TEST_DATA) + "/fileops/" + name; }

inline std::string expected(const std::string& name) { return readAll(fixturePath("expected/" + name)); }

// A copy of a fixture in dir, so that outputs are written beside it there.
inline std::string copyFixture(const TempDir& dir, const std::string& name) {
    const std::string to = dir.path(name);
    fs::copy_file(fixturePath(name), to, fs::copy_options::overwrite_existing);
    return to;
}

}  // namespace fileopstest
