// The three filters without a window: whole outputs of small fixtures, the
// preset filter against a plain convolution of the edge-padded column, the
// cut number text, and the checks made before the output exists.
#include "plugins/filter/filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "plugins/filter/filter_presets.h"
#include "test_files.h"

namespace {

using namespace wendrix;
using tess_test::readAll;
using Texts = std::vector<std::string>;

struct FilterCommands : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
    tess_test::TempDir dir{"tess_filter"};
    tess::RecordingFeedback feedback;
};

// The last field of every data row of an output, read back.
std::vector<double> lastFields(const std::string& text) {
    std::vector<double> values;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] == '%') continue;
        values.push_back(tess::toDouble(line.substr(line.find_last_of(' ') + 1)));
    }
    return values;
}

TEST_F(FilterCommands, ValuesAreCutNotRounded) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {0.99999, 4, "  0.9999"}, {-12.3456789, 4, " -12.3456"}, {3.75, 0, "  3."},
        {2.5, 15, "  2.500000000000000"}, {2.5, -1, "  2."},
    };
    for (const Case& c : cases) EXPECT_EQ(filterValueText(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(parseFilterColumns("2 3\t4"), (std::vector<int>{2, 3}));  // tabs do not separate
}

TEST_F(FilterCommands, AConstantColumnComesOutUnchangedForEveryPreset) {
    // Values a double holds exactly, so the cut text shows them as they are.
    std::string rows;
    for (int k = 0; k < 40; ++k) rows += std::to_string(k) + " 980123.4375 -2.5\n";
    const std::string path = dir.write("constant.dat", "% t g c\n" + rows);
    for (int preset = 1; preset <= 9; ++preset) {
        SCOPED_TRACE(preset);
        FilterParams p;
        p.preset = preset;
        p.columns = {2, 3};
        p.decimals = 4;
        const tess::CommandResult r = runFilter(path, p, feedback);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, dir.path() + "/constant_Filter.dat");
        std::string expected = "% t g c\r\n% t g c Filter_g Filter_c\r\n";
        for (int k = 0; k < 40; ++k) expected += std::to_string(k) + " 980123.4375 -2.5  980123.4375 -2.5000\r\n";
        EXPECT_EQ(readAll(r.outputPath), expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(FilterCommands, PresetsAreCentredConvolutionsOfTheEdgePaddedColumn) {
    // A column with a trend, a wave and noise; long enough for the longest
    // table, and a short one that every window overruns.
    for (int rows : {900, 7}) {
        std::vector<double> x;
        std::string text;
        unsigned seed = 12345;
        for (int k = 0; k < rows; ++k) {
            seed = seed * 1103515245u + 12345u;
            x.push_back(100 + 0.01 * k + std::sin(k / 30.0) + static_cast<double>(seed >> 16 & 0xff) / 256);
            text += tess::formatNumber("%.10f", x.back()) + "\n";
            x.back() = tess::toDouble(tess::formatNumber("%.10f", x.back()));
        }
        const std::string path = dir.write("wave.dat", text);
        for (int preset = 1; preset <= 9; ++preset) {
            SCOPED_TRACE(std::to_string(rows) + " rows, preset " + std::to_string(preset));
            FilterParams p;
            p.preset = preset;
            p.columns = {1};
            p.decimals = 15;
            const std::vector<double> got = lastFields(readAll(runFilter(path, p, feedback).outputPath));
            ASSERT_EQ(got.size(), x.size());
            // y(k) = Σ c(j) x(k + D - j) / Σ c, rows outside the file being
            // the first or the last.
            const std::vector<double> c = presetCoefficients(preset);
            const auto L = static_cast<int>(c.size());
            const int D = (L - 1) / 2;
            long double sum = 0;
            for (double v : c) sum += v;
            for (int k = 0; k < rows; ++k) {
                long double y = 0;
                for (int j = 0; j < L; ++j) y += c[j] * x[std::clamp(k + D - j, 0, rows - 1)];
                EXPECT_NEAR(got[k], static_cast<double>(y / sum), 1e-10) << "row " << k + 1;
            }
        }
    }
}

TEST_F(FilterCommands, MeanOfTheLastRows) {
    const std::string path = dir.write("ramp.dat", "% v\n1\n2\n3\n4\n5\n");
    struct Case {
        int64_t count;
        std::string expected;
    };
    const Case cases[] = {
        // The first m-1 rows are not written.
        {3, "% v\r\n% v Filter_v\r\n3  2.0000\r\n4  3.0000\r\n5  4.0000\r\n"},
        {1, "% v\r\n% v Filter_v\r\n1  1.0000\r\n2  2.0000\r\n3  3.0000\r\n4  4.0000\r\n5  5.0000\r\n"},
        {6, "% v\r\n% v Filter_v\r\n"},
        {2000000000, "% v\r\n% v Filter_v\r\n"},  // no room is taken for rows that never come
    };
    for (const Case& c : cases) {
        MeanFilterParams p;
        p.count = c.count;
        p.columns = {1};
        const tess::CommandResult r = runMeanFilter(path, p, feedback);
        EXPECT_TRUE(r.ok) << c.count;
        EXPECT_EQ(r.outputPath, dir.path() + "/ramp_MeanFilter.dat");
        EXPECT_EQ(readAll(r.outputPath), c.expected) << c.count;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(FilterCommands, FileFiltersWeighTheirWindowInFileOrder) {
    const std::string path = dir.write("steps.dat", "% t v\n1 0\n2 4\n3 8\n");
    struct Case {
        const char* what;
        const char* filter;
        std::vector<double> values;  // the filtered column, row by row
    };
    const Case cases[] = {
        // The edge rows repeat the first and last values: 0 0 4, 0 4 8, 4 8 8.
        {"0.25 0.5 0.25", "0.25\n0.5\n0.25\n", {1, 4, 7}},
        {"a single 1 copies", "1\n", {0, 4, 8}},
        {"a sum of 2 is not divided", "1\n1\n", {0, 4, 12}},
        // Even length: the window of row k is k-1..k, the first tap the earliest.
        {"the earlier row", "1 ignored\n0\n", {0, 0, 4}},
        {"header lines are no taps", "% taps\n% c\n0.25\n0.5\n0.25\n", {1, 4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileFilterParams p;
        p.filterPath = dir.write("taps.txt", c.filter);
        p.columns = {2};
        const tess::CommandResult r = runFileFilter(path, p, feedback);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, dir.path() + "/steps_FileFilter.dat");
        EXPECT_EQ(lastFields(readAll(r.outputPath)), c.values);
    }
    EXPECT_TRUE(feedback.failures.empty());

    // No columns: the rows as they are.
    FileFilterParams none;
    none.filterPath = dir.write("taps.txt", "1\n");
    EXPECT_EQ(readAll(runFileFilter(path, none, feedback).outputPath), "% t v\r\n1 0\r\n2 4\r\n3 8\r\n");
}

TEST_F(FilterCommands, RefusalsComeBeforeTheOutput) {
    const std::string path = dir.write("steps.dat", "1 0\n2 4\n");
    for (int preset : {0, 10}) {
        tess::RecordingFeedback fb;
        FilterParams p;
        p.preset = preset;
        p.columns = {2};
        EXPECT_FALSE(runFilter(path, p, fb).ok);
        EXPECT_EQ(fb.failures, Texts{"滤波参数错误!"});
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/steps_Filter.dat"));

    struct Case {
        std::string filterPath;
        const char* text;
    };
    const Case cases[] = {
        {dir.path() + "/missing.txt", "打开滤波文件失败!"},
        {dir.write("empty.txt", ""), "滤波参数错误!"},
        {dir.write("header_only.txt", "% taps\n"), "滤波参数错误!"},
    };
    for (const Case& c : cases) {
        tess::RecordingFeedback fb;
        FileFilterParams p;
        p.filterPath = c.filterPath;
        p.columns = {2};
        EXPECT_FALSE(runFileFilter(path, p, fb).ok);
        EXPECT_EQ(fb.failures, Texts{c.text}) << c.filterPath;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/steps_FileFilter.dat"));
}

}  // namespace
