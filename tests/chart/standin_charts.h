#pragma once
// The charts the stand-in Scovel (scovel_standin.cpp) hands out while one of
// these exists: each a recording chart kept here, in the order made, so a
// test reads what a plot drew into the windows it opened.
//
//   tess_test::StandinCharts charts;   // Scovel.so in the library folder is the stand-in
//   Fun_SimplePlot(path, 2);
//   EXPECT_EQ(charts.made[0]->series[0].points.size(), 3u);
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "test_files.h"

namespace tess_test {

class StandinCharts {
public:
    // Holds the stand-in loaded, so the factory it was given stays set.
    StandinCharts() : m_scovel("Scovel.dll") {
        s_current = this;
        auto setFactory = m_scovel.find<void (*)(IFigure* (*)())>("Standin_SetFactory");
        EXPECT_NE(setFactory, nullptr);
        if (setFactory) setFactory(&make);
    }
    ~StandinCharts() { s_current = nullptr; }
    StandinCharts(const StandinCharts&) = delete;
    StandinCharts& operator=(const StandinCharts&) = delete;

    std::vector<std::unique_ptr<RecordingFigure>> made;

private:
    LibHolder m_scovel;
    static IFigure* make() {
        if (!s_current) return nullptr;
        s_current->made.push_back(std::make_unique<RecordingFigure>());
        return s_current->made.back().get();
    }
    static inline StandinCharts* s_current = nullptr;
};

// A program folder of the test's own for a whole test program: links to the
// built libraries named, and Scovel as the stand-in, so the libraries under
// test load everything by bare name from there and draw into recording
// charts.
//
//   ::testing::AddGlobalTestEnvironment(
//       new tess_test::StandinProgramFolder({"Penwold.so", "Lumaret.so"}, TESS_SCOVEL_STANDIN));
class StandinProgramFolder : public ::testing::Environment {
public:
    StandinProgramFolder(std::vector<std::string> libraries, std::string standin)
        : m_libraries(std::move(libraries)), m_standin(std::move(standin)) {}
    void SetUp() override {
        namespace fs = std::filesystem;
        plat::EnsureApplication();
        m_path = makeTempDir("tess_standin");
        ASSERT_FALSE(m_path.empty());
        for (const std::string& lib : m_libraries)
            fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(m_path) / lib);
        fs::create_symlink(m_standin, fs::path(m_path) / "Scovel.so");
        tess::setLibraryFolder(m_path);
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        removeTempDir(m_path);
    }

private:
    std::vector<std::string> m_libraries;
    std::string m_standin;
    std::string m_path;
};

}  // namespace tess_test
