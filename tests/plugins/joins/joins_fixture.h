/*
 * Gives each test its own folder: SetUp makes it, the helpers copy, write and name files inside
 * it, and TearDown removes it. A derived SetUp must call this one before using them.
 */
#pragma once
// Temp folder, fixture copies and whole-file reads for the Jessamond tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_files.h"

namespace joins_test {

namespace fs = std::filesystem;

using tess_test::readAll;

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_joins");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(dir); }

    std::string fixture(const char* name) {
        // Overwriting lets a test copy the same fixture again, as loops over cases do.
        fs::copy_file(fs::path(TESS_TEST_DATA) / "joins" / name, dir / name, fs::copy_options::overwrite_existing);
        return (dir / name).string();
    }
    std::string write(const std::string& name, const std::string& content) {
        return tess_test::writeFile(dir, name, content);
    }
    std::string in(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

}  // namespace joins_test
