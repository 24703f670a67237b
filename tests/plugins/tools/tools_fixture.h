#pragma once
// Gristane as a caller reaches it: loaded by name from a program folder of
// the test's own, where Penwold is the built one and Scovel the stand-in
// that hands out recording charts. Each test copies the comparison
// fixtures (tests/data/tools) into a folder of its own, beside which the
// outputs are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/recording_figure.h"
#include "chart/standin_charts.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/tools/gristane_exports.h"
#include "shown_windows.h"
#include "test_files.h"

namespace tools_test {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Environment {
public:
    void SetUp() override {
        plat::EnsureApplication();
        s_path = tess_test::makeTempDir("tess_tools");
        ASSERT_FALSE(s_path.empty());
        for (const char* lib : {"Penwold.so", "Gristane.so"})
            fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(s_path) / lib);
        fs::create_symlink(TESS_SCOVEL_STANDIN, fs::path(s_path) / "Scovel.so");
        tess::setLibraryFolder(s_path);
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(s_path);
    }
    static inline std::string s_path;
};
inline ::testing::Environment* const g_programFolder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// A folder of a test's own, where its files are written and read by name.
class Folder : public tess_test::TempDir {
public:
    explicit Folder(const std::string& prefix) : tess_test::TempDir(prefix) {}
    std::string at(const std::string& name) const { return path() + "/" + name; }
    std::string read(const std::string& name) const { return tess_test::readAll(at(name)); }
    bool has(const std::string& name) const { return fs::exists(at(name)); }
};

// A folder holding the fixtures line1.txt (a target line at Dist 0, 10, 20,
// 30) and ref.txt (a reference at 5, 15, 25); columns Dist Lon Lat G.
class Survey : public Folder {
public:
    Survey() : Folder("tess_compare") {
        for (const char* name : {"line1.txt", "ref.txt"})
            fs::copy_file(fs::path(TESS_TEST_DATA) / "tools" / name, fs::path(path()) / name);
    }
};

using tess_test::shownWindows;

// A new tool window through its export, as the host opens it, found by its
// caption; closed with 关闭 when the test is done.
class ToolWindow {
public:
    ToolWindow(const char* exportName, const char* caption) : m_caption(caption) {
        const std::vector<plat::Dialog*> before = shownWindows(m_caption);
        auto open = tess::findExportAs<gristane::ToolWindowFn>(tess::keepLibrary("Gristane.dll"), exportName);
        EXPECT_NE(open, nullptr);
        if (open) EXPECT_TRUE(open());
        for (plat::Dialog* d : shownWindows(m_caption))
            if (std::find(before.begin(), before.end(), d) == before.end()) m_window = d;
        EXPECT_NE(m_window, nullptr);
    }
    ~ToolWindow() {
        if (m_window && isOpen()) driver().Cancel();
    }
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    plat::testing::DialogDriver driver() { return plat::testing::DialogDriver(*m_window); }
    plat::Dialog& window() { return *m_window; }
    bool isOpen() const {
        const std::vector<plat::Dialog*> shown = shownWindows(m_caption);
        return std::find(shown.begin(), shown.end(), m_window) != shown.end();
    }
    // A 浏览 answered with path.
    void browse(plat::testing::ScriptedUi& ui, int button, const std::string& path) {
        ui.AnswerFile(path);
        driver().Click(button);
    }

private:
    std::string m_caption;
    plat::Dialog* m_window = nullptr;
};

// The lines of a text, "\r\n" taken off.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

}  // namespace tools_test
