#pragma once
// What the tests of the row and column operations share: the program folder
// the toolbox loads Quesmer and Penwold from, a folder of files of the test's
// own, and the operations' pages answered through the dialog seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace rowcol_test {

namespace fs = std::filesystem;

inline const auto* const g_programFolder = ::testing::AddGlobalTestEnvironment(new toolbox_test::ProgramFolder);

// A row's text typed in, or, for a drop-down list, its item chosen (0 is
// the first item).
struct Entry {
    int row;
    std::string text;
    int item = -1;
};
inline Entry pick(int row, int item) { return Entry{row, {}, item}; }

class RowColTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove(toolbox_test::ProgramFolder::ini()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // The next page: the one-file dialog (rows 1 to 9) with file typed in.
    void answer(const std::string& file, const std::vector<Entry>& entries) {
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, file);
            fill(d, entries);
        });
    }
    // The next page: the two-file dialog (rows 1 to 6).
    void answerTwoFiles(const std::string& file1, const std::string& file2, const std::vector<Entry>& entries) {
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(quesmer_test::kFile1Edit, file1);
            d.Type(quesmer_test::kFile2Edit, file2);
            fill(d, entries);
        });
    }

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes) const {
        fs::create_directories(fs::path(path(name)).parent_path());
        return dir.write(name, bytes);
    }
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }
    bool exists(const std::string& name) const { return fs::exists(path(name)); }
    // The names of the files in the test's folder, sorted.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) names.push_back(fs::relative(e.path(), dir.path()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    tess_test::TempDir dir{"tess_rowcol"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;

private:
    static void fill(plat::testing::DialogDriver& d, const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            if (e.item >= 0)
                d.Choose(quesmer_test::kCombo[e.row - 1], e.item);
            else
                d.Type(quesmer_test::kCombo[e.row - 1], e.text);
        }
        d.Ok();
    }
};

}  // namespace rowcol_test
