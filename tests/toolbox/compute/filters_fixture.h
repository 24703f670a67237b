#pragma once
// The filtering and delay operations run from a program folder of the
// test's own, Heftmoor linked in beside Quesmer and Penwold, with their
// outputs read back column by column.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/dialogs/list_driver.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "operation_fixture.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace compute_test {

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFile1Edit;
using quesmer_test::kFile2Edit;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;

inline const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder({"Heftmoor.so"}));

// Quesmer's column-building list: the source columns on the left.
constexpr int kPickSources = 18045;

// Picks the source rows (from 0) by double click, in order, and says OK.
inline void pickRows(DialogDriver& d, const std::vector<int>& rows) {
    for (int r : rows) quesmer_test::doubleClick(d, kPickSources, r, 0);
    d.Ok();
}

// "% x\r\n" and one row per value, each written as given.
inline std::string columnFile(const std::vector<std::string>& values, const std::string& name = "x") {
    std::string text = "% " + name + "\r\n";
    for (const std::string& v : values) text += v + "\r\n";
    return text;
}

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override { fs::remove(ProgramFolder::ini()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    std::string output(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }
    bool exists(const std::string& name) const { return fs::exists(dir.path() + "/" + name); }

    tess_test::TempDir dir{"tess_compute_filters"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;
};

}  // namespace compute_test
