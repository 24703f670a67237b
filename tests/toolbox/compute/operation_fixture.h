#pragma once
// What the tests of the computing operations share: a folder of their own
// for the inputs and outputs, the dialog seam, and the failures a core
// reported. Each test program adds the program folder (ProgramFolder) as
// its environment once.
#include <gtest/gtest.h>

#include "libs/common/command.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace compute_test {

class OperationTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()) << "a dialog nobody answered"; }

    tess_test::TempDir dir{"tess_compute"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;
};

}  // namespace compute_test
