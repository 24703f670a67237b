#pragma once
// What the Tollivar tests share: a temp folder per test with fixtures copied
// into it (outputs are written beside their input), and whole-file reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "libs/common/library.h"
#include "test_files.h"

namespace rows_test {

namespace fs = std::filesystem;

using tess_test::readAll;
using tess_test::writeAll;

inline std::string expected(const std::string& name) {
    return readAll(fs::path(TESS_TEST_DATA) / "rows" / "expected" / name);
}

// Tests may point the library folder elsewhere; each starts and ends at the
// build's own.
struct TempDirTest : ::testing::Test {
    // area: the folder under tests/data the fixtures come from.
    explicit TempDirTest(std::string area = "rows") : m_area(std::move(area)) {}

    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_rows");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(dir);
    }
    std::string fixture(const std::string& name, const std::string& as = "") {
        const fs::path to = dir / (as.empty() ? name : as);
        fs::copy_file(fs::path(TESS_TEST_DATA) / m_area / name, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    fs::path dir;

private:
    std::string m_area;
};

}  // namespace rows_test
