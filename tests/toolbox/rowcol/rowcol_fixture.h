#pragma once
// What the tests of the row and column operations share: the program folder
// the toolbox loads Quesmer, Penwold, Morvath and Sieveron from, a folder of
// files of the test's own, and the operations' dialogs answered through the
// dialog seam: their pages, the row condition (NEED), the column dialog
// (COLADD) and the column selection (COLSEL).
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/dialogs/list_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace rowcol_test {

namespace fs = std::filesystem;

using plat::testing::DialogDriver;
using Texts = std::vector<std::string>;

// The frame's program folder, with the expression and condition libraries.
class ProgramFolder : public toolbox_test::ProgramFolder {
public:
    void SetUp() override {
        toolbox_test::ProgramFolder::SetUp();
        for (const char* lib : {"Morvath.so", "Sieveron.so"})
            fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(s_path) / lib);
    }
};

inline const auto* const g_programFolder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// COLADD's lists and its hidden "新增" button.
constexpr int kAddFile = 18045, kAddResult = 18053, kAddNew = 18056;
// COLSEL's list.
constexpr int kSelectList = 18038;

// One output column of the column dialog: a copy of input column `copy`
// (from 1), or a new expression column with its name and decimals (an empty
// decimals text keeps the preset).
struct AddColumn {
    int copy = 0;
    std::string name, expression, decimals;
};

// One ticked column of the selection dialog: its row (from 1), and the
// texts typed into its cells; an empty text leaves the cell as it is.
struct SelectColumn {
    int column = 0;
    std::string name, expression, decimals;
};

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

    // The condition "column equals value".
    void answerCondition(const std::string& column, const std::string& value) {
        ui.OnDialog([=](DialogDriver& d) {
            d.Check(5004, true);
            d.Type(5000, column);
            d.Type(5009, value);
            d.Ok();
        });
    }

    void answerColumns(const std::vector<AddColumn>& columns) {
        ui.OnDialog([columns](DialogDriver& d) {
            for (size_t i = 0; i < columns.size(); ++i) {
                const AddColumn& c = columns[i];
                const int row = static_cast<int>(i);
                if (c.copy > 0) {
                    quesmer_test::doubleClick(d, kAddFile, c.copy - 1, 0);
                    continue;
                }
                d.Notify(kAddNew, plat::Notify::Clicked);
                if (!c.name.empty()) quesmer_test::editCell(d, kAddResult, row, 1, quesmer_test::kEditor, c.name);
                quesmer_test::editCell(d, kAddResult, row, 2, quesmer_test::kEditor, c.expression);
                if (!c.decimals.empty())
                    quesmer_test::editCell(d, kAddResult, row, 3, quesmer_test::kEditor, c.decimals);
            }
            d.Ok();
        });
    }

    // The columns ticked, their cells typed; the expression and decimals
    // cells are list columns 3 and 4 when both are asked.
    void answerSelection(const std::vector<SelectColumn>& columns, int expressionCell = 3, int decimalsCell = 4) {
        ui.OnDialog([=](DialogDriver& d) {
            for (const SelectColumn& c : columns) {
                const int row = c.column - 1;
                quesmer_test::treeOf(d, kSelectList)->topLevelItem(row)->setCheckState(0, Qt::Checked);
                auto edit = [&](int cell, const std::string& text) {
                    if (!text.empty()) quesmer_test::editCell(d, kSelectList, row, cell, quesmer_test::kEditor, text);
                };
                edit(1, c.name);
                edit(expressionCell, c.expression);
                edit(decimalsCell, c.decimals);
            }
            d.Ok();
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
