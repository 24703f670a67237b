#pragma once
// What the Tollivar column command tests share: a temp folder per test with
// fixtures copied into it (outputs are written beside their input), and
// whole-file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "libs/common/library.h"

namespace rows_test {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

inline std::string expected(const std::string& name) {
    return readAll(fs::path(TESS_TEST_DATA) / "rows" / "expected" / name);
}

struct TempDirTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        char pattern[] = "/tmp/tess_rows_cols_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        fs::remove_all(dir);
    }
    std::string fixture(const std::string& name, const std::string& as = "") {
        const fs::path to = dir / (as.empty() ? name : as);
        fs::copy_file(fs::path(TESS_TEST_DATA) / "rows" / name, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    fs::path dir;
};

}  // namespace rows_test
