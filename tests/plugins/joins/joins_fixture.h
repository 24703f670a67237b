#pragma once
// Temp folder, fixture copies and whole-file reads for the Jessamond tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace joins_test {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tess_joins_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string fixture(const char* name) {
        fs::copy_file(fs::path(TESS_TEST_DATA) / "joins" / name, dir / name, fs::copy_options::overwrite_existing);
        return (dir / name).string();
    }
    std::string write(const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
    std::string in(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

}  // namespace joins_test
