#pragma once
// What the spatial operations' tests share: the program folder the toolbox
// finds Quesmer and Penwold in, a folder of the test's own for the files,
// and a page of Quesmer's one-file dialog answered as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace spatial_test {

namespace fs = std::filesystem;

// One program folder for the whole test program, however many files use it.
inline const auto* const g_programFolder = ::testing::AddGlobalTestEnvironment(new toolbox_test::ProgramFolder);

// One page: the file typed into the file row (when not empty), texts typed
// into rows, and items chosen in the drop-down rows (0 the first item). With
// file2, the page is the two-file dialog and file2 its second file row.
struct PageAnswer {
    std::string file;
    std::vector<std::pair<int, std::string>> typed;
    std::vector<std::pair<int, int>> chosen;
    std::string file2;
};

class SpatialTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove(toolbox_test::ProgramFolder::ini()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    void answer(const PageAnswer& page) {
        ui.OnDialog([page](plat::testing::DialogDriver& d) {
            if (!page.file2.empty()) {
                d.Type(quesmer_test::kFile1Edit, page.file);
                d.Type(quesmer_test::kFile2Edit, page.file2);
            } else if (!page.file.empty()) {
                d.Type(quesmer_test::kFileEdit, page.file);
            }
            for (const auto& [row, text] : page.typed) d.Type(quesmer_test::kCombo[row - 1], text);
            for (const auto& [row, item] : page.chosen) d.Choose(quesmer_test::kCombo[row - 1], item);
            d.Ok();
        });
    }

    // The same with the items chosen before anything is typed, as a user
    // does on a page whose mode rows show and hide the rows typed into.
    void answerModeFirst(const PageAnswer& page) {
        ui.OnDialog([page](plat::testing::DialogDriver& d) {
            for (const auto& [row, item] : page.chosen) d.Choose(quesmer_test::kCombo[row - 1], item);
            if (!page.file2.empty()) d.Type(quesmer_test::kFile2Edit, page.file2);
            if (!page.file.empty()) d.Type(page.file2.empty() ? quesmer_test::kFileEdit : quesmer_test::kFile1Edit, page.file);
            for (const auto& [row, text] : page.typed) d.Type(quesmer_test::kCombo[row - 1], text);
            d.Ok();
        });
    }

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // Writes a file of the test's folder, making the folders on its way.
    std::string write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(path(name)).parent_path());
        return dir.write(name, bytes);
    }
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }
    bool exists(const std::string& name) const { return fs::exists(path(name)); }

    tess_test::TempDir dir{"tess_spatial"};
    plat::testing::ScriptedUi ui;
};

}  // namespace spatial_test
