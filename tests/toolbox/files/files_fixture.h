#pragma once
// What the tests of the file operations share: the program folder the
// toolbox loads Quesmer, Penwold and Morvath from, a folder of files of the
// test's own, bytes written as hexadecimal pairs, and the string table
// answered through the dialog seam.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/dialogs/list_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/files/binary/binary_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/frame/program_folder.h"

namespace files_test {

using binary_test::bytesOf;
using binary_test::hexOf;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;

inline const auto* const g_programFolder =
    ::testing::AddGlobalTestEnvironment(new toolbox_test::ProgramFolder({"Morvath.so"}));

// The string table's list, in-place editor, choice lists and "add row" item.
constexpr int kTable = 18057, kEditor = 18039, kTableAdd = 32777;
constexpr int kChoice[3] = {18061, 18062, 18063};

// One table row: a text per column; "" leaves a cell alone.
using TableRow = std::array<std::string, 3>;

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()) << "a dialog nobody answered"; }

    // Answers the next string table with rows added from its menu. Column k
    // (from 0) is typed into, or picked from its list when choice[k].
    void answerTable(const std::vector<TableRow>& rows, std::array<bool, 3> choice = {false, false, false}) {
        for (size_t i = 0; i < rows.size(); ++i) ui.AnswerPopup(kTableAdd);
        ui.OnDialog([rows, choice](DialogDriver& d) {
            for (size_t i = 0; i < rows.size(); ++i) {
                const int row = static_cast<int>(i);
                quesmer_test::rightClick(d, kTable, -1);
                for (int k = 0; k < 3; ++k) {
                    if (rows[i][k].empty()) continue;
                    if (!choice[k]) {
                        quesmer_test::editCell(d, kTable, row, k + 1, kEditor, rows[i][k]);
                        continue;
                    }
                    quesmer_test::doubleClick(d, kTable, row, k + 1);
                    d.ChooseText(kChoice[k], rows[i][k]);
                    d.Notify(kChoice[k], plat::Notify::KillFocus);
                }
            }
            d.Ok();
        });
    }

    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    // Writes a file of the test's folder, making the folders on its way.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories(std::filesystem::path(path(name)).parent_path());
        return dir.write(name, bytes);
    }
    std::string read(const std::string& name) const { return tess_test::readAll(path(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    // Answers a field table: names (or rows, columns), types, Len/Pot.
    void answerFields(const std::vector<TableRow>& rows) { answerTable(rows, {false, true, false}); }

    tess_test::TempDir dir{"tess_files"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;
};

}  // namespace files_test
