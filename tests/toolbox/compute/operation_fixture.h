#pragma once
// What the tests of the computing operations share: a folder of their own
// for the inputs and outputs, the dialog seam, and the failures a core
// reported. Each test program adds the program folder (ProgramFolder) as
// its environment once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/frame/program_folder.h"

namespace compute_test {

// Field `column` (from 1) of every data row of an output file, as text.
inline std::vector<std::string> fieldsOf(const std::string& text, int column) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        if (line.empty() || line[0] == '%') continue;
        const std::vector<std::string> fields = tess::splitTokens(line, " ");
        out.push_back(column <= static_cast<int>(fields.size()) ? fields[column - 1] : "");
    }
    return out;
}

// The same read as numbers.
inline std::vector<double> valuesOf(const std::string& text, int column) {
    std::vector<double> out;
    for (const std::string& f : fieldsOf(text, column)) out.push_back(tess::toDouble(f));
    return out;
}

class OperationTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()) << "a dialog nobody answered"; }

    std::string output(const std::string& name) const { return tess_test::readAll(dir.path() + "/" + name); }

    tess_test::TempDir dir{"tess_compute"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;
};

}  // namespace compute_test
