#pragma once
// A program folder of the test's own, as the toolbox finds its libraries in
// the host's folder: links to the built Quesmer and Penwold, the chart
// stand-in as "Scovel", and the "Brackwell.ini" the dialogs and plots write.
// One for the whole test program, because a library once loaded stays.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/standin_charts.h"
#include "libs/common/library.h"
#include "libs/platform/profile.h"
#include "test_files.h"

namespace toolbox_test {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Environment {
public:
    // more: further built libraries the operations load ("Heftmoor.so").
    explicit ProgramFolder(std::vector<std::string> more = {}) : m_more(std::move(more)) {}

    void SetUp() override {
        s_path = tess_test::makeTempDir("tess_toolbox_frame");
        ASSERT_FALSE(s_path.empty());
        std::vector<std::string> libs{"Quesmer.so", "Penwold.so"};
        libs.insert(libs.end(), m_more.begin(), m_more.end());
        for (const std::string& lib : libs) fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(s_path) / lib);
        fs::create_symlink(TESS_SCOVEL_STANDIN, fs::path(s_path) / "Scovel.so");
        tess::setLibraryFolder(s_path);
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(s_path);
    }
    static std::string ini() { return s_path + "/Brackwell.ini"; }
    static std::string setting(const std::string& section, const std::string& key) {
        return plat::GetPrivateProfileString(section, key, "<none>", ini());
    }

    static inline std::string s_path;

private:
    std::vector<std::string> m_more;
};

using tess_test::StandinCharts;

}  // namespace toolbox_test
