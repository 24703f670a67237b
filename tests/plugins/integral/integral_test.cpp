// The two integration commands without a window: running sums from their
// initial values, dead reckoning from a start position, and the checks made
// before the output exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "plugins/integral/integral.h"
#include "plugins/integral/lonlat_integral.h"
#include "test_files.h"

namespace {

using namespace summerel;
using tess_test::readAll;
using Texts = std::vector<std::string>;

// Runs the integration commands as plain functions: parameters and an input path go in, and a
// result with the output path comes back. The tests read that output and compare it byte for byte,
// including the line ends, which turn from \n into \r\n. Failure texts collect in a feedback
// object that lives for one test, so a test can check once at its end that none of its runs
// complained. The refusal test uses a new feedback object for each case instead.
struct IntegralCommands : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
    tess_test::TempDir dir{"tess_integral"};
    tess::RecordingFeedback feedback;
};

// Column numbers count from 1, and each initial value belongs to the column at the same position,
// so a valid call passes two lists of equal length.
IntegralParams integral(std::vector<int> columns, double period, std::vector<double> initial) {
    IntegralParams p;
    p.columns = std::move(columns);
    p.period = period;
    p.initial = std::move(initial);
    return p;
}

TEST_F(IntegralCommands, BackwardSumsFromTheInitialValues) {
    // With two header lines, only the last one is repeated with the new names added; "% run" is
    // copied once.
    const std::string path = dir.write("speeds.dat", "% run\n% t a b\n0 1 5\n2 2 6\n4 3 7\n");
    struct Case {
        const char* what;
        IntegralParams p;
        std::string rows;
    };
    const Case cases[] = {
        // By hand: 10, 10 + 2·1, 12 + 2·2 and 0, 2·5, 10 + 2·6.
        {"two columns, T = 2", integral({2, 3}, 2.0, {10, 0}),
         "% run\r\n% t a b\r\n% t a b Integ_a Integ_b\r\n0 1 5  10.00000000  0.00000000\r\n"
         "2 2 6  12.00000000  10.00000000\r\n4 3 7  16.00000000  22.00000000\r\n"},
        // A period of 0 keeps the initial value; a column twice sums twice.
        {"period 0, a repeated column", integral({3, 3}, 0.0, {-1.5, 2}),
         "% run\r\n% t a b\r\n% t a b Integ_b Integ_b\r\n0 1 5 -1.50000000  2.00000000\r\n"
         "2 2 6 -1.50000000  2.00000000\r\n4 3 7 -1.50000000  2.00000000\r\n"},
    };
    // Both cases write the same output path, so the second comparison also shows that an existing
    // result is replaced and not appended to.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tess::CommandResult r = runIntegral(path, c.p, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, dir.path() + "/speeds_Integral.dat");
        EXPECT_EQ(readAll(r.outputPath), c.rows);
    }
    // Without data rows the output still gets its extended header line, and the run is no failure.
    const std::string header = dir.write("header.dat", "% t a\n");
    EXPECT_EQ(readAll(runIntegral(header, integral({2}, 1, {3}), feedback).outputPath), "% t a\r\n% t a Integ_a\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(IntegralCommands, InitialValuesAreTheTokensOfTheirText) {
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    // Any run of spaces or tabs separates tokens. The d in 1d2 is read as an exponent, giving 100,
    // and a token that is no number becomes 0 but keeps its place, so the later values stay with
    // their columns.
    const Case cases[] = {{"", {}}, {" \t", {}}, {"10\t0 ", {10, 0}}, {"1d2 x -3.5", {100, 0, -3.5}}};
    for (const Case& c : cases) EXPECT_EQ(parseInitialValues(c.text), c.values) << c.text;
}

TEST_F(IntegralCommands, NoColumnOrTheWrongNumberOfInitialValuesWritesNothing) {
    const std::string path = dir.write("speeds.dat", "1 5\n2 6\n");
    struct Case {
        IntegralParams p;
        const char* text;
    };
    // With no column and no initial value the counts agree, 0 and 0, so the missing choice needs
    // its own check and message. Too few and too many values share one text.
    const Case cases[] = {
        {integral({}, 1, {}), "未选择列!"},
        {integral({1}, 1, parseInitialValues("")), "初值异常!"},
        {integral({1, 2}, 1, {3}), "初值异常!"},
        {integral({1}, 1, {3, 4}), "初值异常!"},
    };
    for (const Case& c : cases) {
        // A new object for each case makes the comparison below mean exactly one message from this
        // run.
        tess::RecordingFeedback fb;
        const tess::CommandResult r = runIntegral(path, c.p, fb);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(fb.failures, Texts{c.text});
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/speeds_Integral.dat"));
    }
}

TEST_F(IntegralCommands, DeadReckoningFromTheStartPosition) {
    // The start position is not set here; the first output row shows the defaults, 117.1446 and
    // 39.183, taken as degrees.
    IntegLonLatParams p;
    p.eastColumn = 2;
    p.northColumn = 3;
    p.startInDegrees = true;
    p.resultInDegrees = true;
    struct Case {
        const char* what;
        const char* rows;
        std::string expected;
    };
    // One step of 5 north adds 5 / 6378137 · 180/π = 0.0000449° to the latitude. One step of 10
    // east adds 10 / (6378137 · cos 39.183°) · 180/π = 0.0001159° to the longitude.
    const Case cases[] = {
        // An awk re-implementation of the steps (lon first, over the previous
        // latitude, then lat), from 117.1446° 39.183°.
        {"east 10, north 5", "1 10 5\n2 10 5\n3 10 5\n4 10 5\n",
         "% t ve vn\r\n% t ve vn ILon ILat\r\n"
         "1 10 5  117.14460000  39.18300000\r\n2 10 5  117.14471589  39.18304492\r\n"
         "3 10 5  117.14483178  39.18308983\r\n4 10 5  117.14494768  39.18313475\r\n"},
        {"standing still", "1 0 0\n2 0 0\n",
         "% t ve vn\r\n% t ve vn ILon ILat\r\n1 0 0  117.14460000  39.18300000\r\n2 0 0  117.14460000  39.18300000\r\n"},
        // Row 1 is the start whatever it carries; only its velocities move row 2.
        {"the first row's own velocities", "1 0 0\n2 1000 1000\n",
         "% t ve vn\r\n% t ve vn ILon ILat\r\n1 0 0  117.14460000  39.18300000\r\n"
         "2 1000 1000  117.14460000  39.18300000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.write("track.dat", std::string("% t ve vn\n") + c.rows);
        const tess::CommandResult r = runIntegLonLat(path, p, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, dir.path() + "/track_IntegLonLat.dat");
        EXPECT_EQ(readAll(r.outputPath), c.expected);
    }

    // Radians in and out: 6378137 m east on the equator is one radian.
    IntegLonLatParams radians;
    // The two degree flags keep their defaults here, which is what makes both the start and the
    // result radians.
    radians.eastColumn = 1;
    radians.northColumn = 2;
    radians.lon0 = 0.5;
    radians.lat0 = 0.0;
    // The input has no header line, so the output gets none either. Row 1 moves row 2 from 0.5 to
    // 0.5 + 6378137 / 6378137 = 1.5, as the cosine at latitude 0 is 1.
    const std::string path = dir.write("equator.dat", "6378137 0\n0 0\n");
    EXPECT_EQ(readAll(runIntegLonLat(path, radians, feedback).outputPath),
              "6378137 0  0.50000000  0.00000000\r\n0 0  1.50000000  0.00000000\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
