#pragma once
// The track tests' folder: the tracks and the list of tests/data/cross copied
// into a temp folder, where the queries write their results beside them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "libs/common/library.h"
#include "test_files.h"

namespace tracktest {

namespace fs = std::filesystem;

struct TrackFolderTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_cross");
        ASSERT_FALSE(dir.empty());
        for (const char* name : {"east.dat", "north.dat", "far.dat", "diag.dat", "tracks_list.txt"})
            fs::copy_file(fs::path(TESS_TEST_DATA) / "cross" / name, dir / name);
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }

    fs::path dir;
};

}  // namespace tracktest
