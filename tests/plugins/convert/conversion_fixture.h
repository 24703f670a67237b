#pragma once
// Runs one Varnesk conversion on an input text written to a fresh folder and
// hands back what it wrote and reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "plugins/convert/conversion.h"
#include "test_files.h"

namespace convert_test {

struct Outcome {
    bool ok = false;
    bool written = false;   // the output file exists
    std::string output;     // its bytes
    std::vector<std::string> failures;
};

// One conversion of one input: the output it writes, or the failures it
// reports (then it writes nothing, and keeps nothing it began to write).
struct Case {
    const char* what;
    std::string input;
    varnesk::Conversion conversion;
    std::string expected;  // ignored when failures are expected
    std::vector<std::string> failures = {};
};

class ConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        ASSERT_FALSE(dir.path().empty());
    }

    // input becomes "in.dat"; the output is "in<suffix>.dat".
    Outcome run(const std::string& input, const varnesk::Conversion& conversion) {
        const std::string path = dir.write("in.dat", input);
        tess::RecordingFeedback feedback;
        Outcome r;
        r.ok = varnesk::runConversion(path, conversion, nullptr, feedback).ok;
        const std::filesystem::path out = std::filesystem::path(dir.path()) / ("in" + conversion.suffix + ".dat");
        r.written = std::filesystem::exists(out);
        r.output = tess_test::readAll(out);
        std::filesystem::remove(out);
        r.failures = feedback.failures;
        return r;
    }

    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome r = run(c.input, c.conversion);
            EXPECT_EQ(r.failures, c.failures);
            if (c.failures.empty()) {
                EXPECT_TRUE(r.ok);
                EXPECT_EQ(r.output, c.expected);
            } else {
                EXPECT_FALSE(r.ok);
                EXPECT_FALSE(r.written);
            }
        }
    }

    tess_test::TempDir dir{"tess_convert"};
};

}  // namespace convert_test
