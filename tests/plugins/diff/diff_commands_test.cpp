// The four differentiation commands without a window: whole output files of
// small fixtures, the checks made before the output exists, and the edge
// rows of each method.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "plugins/diff/column_diff.h"
#include "plugins/diff/lonlat_diff.h"
#include "plugins/diff/period_diff.h"
#include "test_files.h"

namespace {

using namespace kestrum;
using tess_test::readAll;
using Texts = std::vector<std::string>;

// Two columns A and B: 0, 1, 4 and 0, 2, -1.
constexpr char kThreeRows[] = "% differentiation fixture\n% t A B\n1 0 0\n2 1 2\n3 4 -1\n";
// The inputs end their lines with a bare line feed and the commands write carriage return and line
// feed, so the copied header differs from the input's.
constexpr char kThreeRowsHeader[] = "% differentiation fixture\r\n% t A B\r\n";

// GoogleTest builds a new fixture for each test, so the folder, the files in it and the recorded
// failures don't carry over from one test to the next. Within a test the feedback is shared by
// several runs, which is why a single check at the end can cover them all.
struct DiffCommands : ::testing::Test {
    void SetUp() override { tess::setLibraryFolder(TESS_BIN_DIR); }
    tess_test::TempDir dir{"tess_diff"};
    tess::RecordingFeedback feedback;
};

// A step of 1 means neighbouring rows, so the tests that don't deal with the step leave it out.
DifferentParams params(std::vector<int> columns, int order, int method, int64_t step = 1) {
    DifferentParams p;
    p.columns = std::move(columns);
    p.order = order;
    p.method = method;
    p.step = step;
    return p;
}

// A missing neighbour at either end is replaced by the row itself, while the divisor stays the
// same. For A = 0, 1, 4 the first derivative is (1 - 0) / 2, (4 - 0) / 2, (4 - 1) / 2, and the
// second is 0 - 0 + 1 = 1, 0 - 2 + 4 = 2, 1 - 8 + 4 = -3.
TEST_F(DiffCommands, CentralAndForwardDifferencesOfAColumnSet) {
    const std::string path = dir.write("three.dat", kThreeRows);
    struct Case {
        const char* what;
        DifferentParams p;
        std::string expected;
    };
    // The first derivatives of all the columns come before the second ones, both in the order of
    // the column set.
    const std::string both = std::string(kThreeRowsHeader) + "% t A B Diff_A Diff_B Diff2_A Diff2_B\r\n";
    // The forward method takes its second derivative from its own first one: 1, 3, 0 gives 3 - 1 =
    // 2, 0 - 3 = -3 and 0. The 0 put in the last row therefore also shapes the row before it. A
    // column listed twice is worked out and named twice.
    const Case cases[] = {
        // By hand: central 0.5 2 1.5 / 1 2 -3 and 1 -0.5 -1.5 / 2 -5 3.
        {"central, both orders", params({2, 3}, kBothOrders, kCentral),
         both + "1 0 0  0.50000000  1.00000000  1.00000000  2.00000000\r\n"
                "2 1 2  2.00000000 -0.50000000  2.00000000 -5.00000000\r\n"
                "3 4 -1  1.50000000 -1.50000000 -3.00000000  3.00000000\r\n"},
        // Forward 1 3 0 / 2 -3 0 and 2 -3 0 / -5 3 0.
        {"forward, both orders", params({2, 3}, kBothOrders, kForward),
         both + "1 0 0  1.00000000  2.00000000  2.00000000 -5.00000000\r\n"
                "2 1 2  3.00000000 -3.00000000 -3.00000000  3.00000000\r\n"
                "3 4 -1  0.00000000  0.00000000  0.00000000  0.00000000\r\n"},
        {"second order only, a column twice", params({3, 3}, kSecondOrder, kCentral),
         std::string(kThreeRowsHeader) + "% t A B Diff2_B Diff2_B\r\n"
             "1 0 0  2.00000000  2.00000000\r\n2 1 2 -5.00000000 -5.00000000\r\n3 4 -1  3.00000000  3.00000000\r\n"},
        // Three rows: the slopes of the ends are 0, the middle one 0.75 (4 - 0).
        {"spline slopes", params({2}, kFirstOrder, kSpline),
         std::string(kThreeRowsHeader) + "% t A B Diff_A\r\n"
             "1 0 0  0.00000000\r\n2 1 2  3.00000000\r\n3 4 -1  0.00000000\r\n"},
        // "2,3" is column 2 only.
        {"column set with a comma", params(tess::parseColumnSet("2,3"), kFirstOrder, kCentral),
         std::string(kThreeRowsHeader) + "% t A B Diff_A\r\n"
             "1 0 0  0.50000000\r\n2 1 2  2.00000000\r\n3 4 -1  1.50000000\r\n"},
        // Column 0 is the data row number; its header field is the marks.
        {"column 0", params(tess::parseColumnSet("x"), kFirstOrder, kCentral),
         std::string(kThreeRowsHeader) + "% t A B Diff_%\r\n"
             "1 0 0  0.50000000\r\n2 1 2  1.00000000\r\n3 4 -1  0.50000000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The feedback outlives the loop pass, so a failure left in it would be counted against
        // the next case.
        feedback.failures.clear();
        const tess::CommandResult r = runDifferent(path, c.p, kDifferentSuffix, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.outputPath, dir.path() + "/three_Different.dat");
        // The cases share one input and one suffix, so each run replaces the same output file and
        // it has to be read before the next run.
        EXPECT_EQ(readAll(r.outputPath), c.expected);
        EXPECT_TRUE(feedback.failures.empty());
    }
}

TEST_F(DiffCommands, OneRowAndHeaderOnlyFiles) {
    // With a single row both neighbours are the row itself, so the central differences vanish; the
    // other methods are held to the same zeros.
    const std::string one = dir.write("one.dat", "% t A\n5 7\n");
    const std::string none = dir.write("none.dat", "% t A\n");
    const std::string bare = dir.write("bare.dat", "5 7\n");
    for (int method : {kCentral, kSpline, kForward}) {
        SCOPED_TRACE(method);
        tess::CommandResult r = runDifferent(one, params({2}, kBothOrders, method), kDifferentSuffix, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(readAll(r.outputPath), "% t A\r\n% t A Diff_A Diff2_A\r\n5 7  0.00000000  0.00000000\r\n");
        // A file without data rows is no error: the run succeeds and still adds the line of column
        // names.
        r = runDifferent(none, params({2}, kBothOrders, method), kDifferentSuffix, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(readAll(r.outputPath), "% t A\r\n% t A Diff_A Diff2_A\r\n");
        // No column-name line: none is made up.
        r = runDifferent(bare, params({2}, kFirstOrder, method), kDifferentSuffix, feedback);
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(readAll(r.outputPath), "5 7  0.00000000\r\n");
    }
    // Two rows: slopes 0, second derivatives from the 2×2 system (16, -8 for 3, 7).
    const std::string two = dir.write("two.dat", "3\n7\n");
    tess::CommandResult r = runDifferent(two, params({1}, kBothOrders, kSpline), kDifferentSuffix, feedback);
    EXPECT_EQ(readAll(r.outputPath), "3  0.00000000  16.00000000\r\n7  0.00000000 -8.00000000\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

// The values written after the row's own text, one row a line.
std::vector<std::vector<double>> writtenValues(const std::string& text, size_t ownFields) {
    std::vector<std::vector<double>> rows;
    size_t at = 0;
    while (at < text.size()) {
        // Relies on the commands ending each line, the last one included, with carriage return and
        // line feed; the next line starts two characters after the match.
        size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] == '%') continue;
        std::vector<double> values;
        size_t field = 0, p = 0;
        // Moves from field to field over any number of blanks, since the padding before a value
        // changes with its sign and width.
        while ((p = line.find_first_not_of(' ', p)) != std::string::npos) {
            size_t q = line.find(' ', p);
            if (q == std::string::npos) q = line.size();
            // The count is raised before the comparison, so fields 1 to ownFields are skipped and
            // the first derivative is field ownFields + 1.
            if (++field > ownFields) values.push_back(tess::toDouble(line.substr(p, q - p)));
            p = q;
        }
        rows.push_back(values);
    }
    return rows;
}

TEST_F(DiffCommands, StepDifferencesReachNRowsEachWay) {
    // k² for k = 1..9 with T = 1: inside, (x(k+3) - x(k-3)) / 6 = 2k and
    // (x(k-3) - 2x(k) + x(k+3)) / 9 = 2; row 1 reaches rows 1 and 4 only.
    std::string squares;
    // One column and no header, so the row number equals k and the values written start at field
    // 2.
    for (int k = 1; k <= 9; ++k) squares += std::to_string(k * k) + "\n";
    const std::string path = dir.write("squares.dat", squares);
    tess::CommandResult r = runDifferent(path, params({1}, kBothOrders, kCentral, 3), kDiffStepSuffix, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, dir.path() + "/squares_DiffStep.dat");
    const auto rows = writtenValues(readAll(r.outputPath), 1);
    ASSERT_EQ(rows.size(), 9u);
    // Rows 4 to 6 are the ones of nine with a row three away on both sides. For k = 4 the slope is
    // (49 - 1) / 6 = 8 and the second derivative is (1 - 32 + 49) / 9 = 2.
    for (int k = 4; k <= 6; ++k) {
        // Exact comparison works because these results are whole numbers and lose nothing in the
        // eight decimals.
        EXPECT_EQ(rows[k - 1][0], 2.0 * k) << k;
        EXPECT_EQ(rows[k - 1][1], 2.0) << k;
    }
    // The edge rows, to the eight places written.
    EXPECT_NEAR(rows[0][0], (16.0 - 1.0) / 6, 1e-8);
    EXPECT_NEAR(rows[0][1], (1.0 - 2.0 + 16.0) / 9, 1e-8);
    // Row 9 stands in for the missing row 12, so the slope is 45 / 6 = 7.5 and not the 18 of the
    // inside formula.
    EXPECT_NEAR(rows[8][0], (81.0 - 36.0) / 6, 1e-8);
    EXPECT_NEAR(rows[8][1], (36.0 - 162.0 + 81.0) / 9, 1e-8);

    // A step longer than the file: every neighbour is an edge row.
    r = runDifferent(path, params({1}, kFirstOrder, kCentral, 20), kDiffStepSuffix, feedback);
    const auto far = writtenValues(readAll(r.outputPath), 1);
    ASSERT_EQ(far.size(), 9u);
    // With 20 rows to either side the reach stops at rows 1 and 9, so all nine rows get (81 - 1) /
    // (2 * 20) = 2.
    for (const auto& row : far) EXPECT_EQ(row[0], 80.0 / 40.0);

    // A step of 1 is the central method.
    const std::string three = dir.write("three.dat", kThreeRows);
    const std::string central =
        readAll(runDifferent(three, params({2, 3}, kBothOrders, kCentral), kDifferentSuffix, feedback).outputPath);
    // The two runs use different suffixes, so they write separate files and the second can't
    // overwrite the first.
    EXPECT_EQ(readAll(runDifferent(three, params({2, 3}, kBothOrders, kCentral, 1), kDiffStepSuffix, feedback).outputPath),
              central);
    EXPECT_TRUE(feedback.failures.empty());
}

// The parameters are checked before the output is created, so a refused run must leave no file
// behind, not even an empty one.
TEST_F(DiffCommands, NothingIsWrittenForNoColumnOrAnUnknownMethod) {
    const std::string path = dir.write("three.dat", kThreeRows);
    struct Case {
        DifferentParams p;
        const char* text;
    };
    const Case cases[] = {
        {params({}, kFirstOrder, kCentral), "未选择列!"},
        {params({2}, kFirstOrder, 4), "微分方式错误!"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case lets the check ask for exactly one message.
        tess::RecordingFeedback fb;
        const tess::CommandResult r = runDifferent(path, c.p, kDifferentSuffix, fb);
        EXPECT_FALSE(r.ok);
        // A refusal is reported as a failure and kept apart from a run the user cancelled; both
        // have ok false.
        EXPECT_FALSE(r.cancelled);
        EXPECT_EQ(fb.failures, Texts{c.text});
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/three_Different.dat"));
    }
}

TEST_F(DiffCommands, VelocitiesFromLongitudeAndLatitude) {
    // 0.001° of longitude a second on the equator: 0.001 · π/180 · 6378137.
    const std::string equator = dir.write("equator.dat", "% lon lat\n0 0\n0.001 0\n0.002 0\n");
    // The same parameters serve all three runs below; a field keeps its value until it is set
    // again, so degrees stays on for the second run. With the central method the end rows get half
    // the speed of the middle row, as their missing neighbour is replaced by the row itself.
    DiffLonLatParams p;
    p.lonColumn = 1;
    p.latColumn = 2;
    p.degrees = true;
    tess::CommandResult r = runDiffLonLat(equator, p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, dir.path() + "/equator_DiffLonLat.dat");
    EXPECT_EQ(readAll(r.outputPath),
              "% lon lat\r\n% lon lat DVe DVn\r\n"
              "0 0  55.65974540  0.00000000\r\n0.001 0  111.31949079  0.00000000\r\n"
              "0.002 0  55.65974540  0.00000000\r\n");

    // Forward: the east step of row 1 takes row 1's latitude (0°, not 60°);
    // the last row gets 0 and 0.
    const std::string north = dir.write("north.dat", "0 0\n0.001 60\n");
    // With row 1's latitude the cosine is 1 and the east step is 111.3195; with 60 degrees it
    // would be half of that. The north step is 60 * pi / 180 * 6378137 = 6679169.4476.
    p.method = kForward;
    r = runDiffLonLat(north, p, feedback);
    EXPECT_EQ(readAll(r.outputPath), "0 0  111.31949079  6679169.44759641\r\n0.001 60  0.00000000  0.00000000\r\n");

    // Spline: the end rows get 0; radians as they are.
    p.method = kSpline;
    p.degrees = false;
    // The middle slope is 0.75 of the distance between its neighbours: 0.75 * 0.004 * 6378137 =
    // 19134.411.
    const std::string radians = dir.write("radians.dat", "0 0\n0.001 0\n0.004 0\n");
    r = runDiffLonLat(radians, p, feedback);
    EXPECT_EQ(readAll(r.outputPath), "0 0  0.00000000  0.00000000\r\n0.001 0  19134.41100000  0.00000000\r\n"
                                     "0.004 0  0.00000000  0.00000000\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(DiffCommands, PeriodicColumnsWrapTheirDifferences) {
    const std::string path = dir.write("heading.dat", "% t hdg\n1 350\n2 10\n3 30\n");
    // The length of the interval, upper minus lower, is the period. From 350 to 10 the plain
    // difference is -340; adding 360 gives the real turn of 20.
    DiffPeriodParams p;
    p.column = 2;
    p.lower = 0;
    p.upper = 360;
    tess::CommandResult r = runDiffPeriod(path, p, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, dir.path() + "/heading_DiffPeriod.dat");
    // (20 + 0) / 2, (20 + 20) / 2, (20 + 0) / 2.
    EXPECT_EQ(readAll(r.outputPath), "% t hdg\r\n% t hdg Diff_hdg\r\n1 350  10.00000000\r\n2 10  20.00000000\r\n"
                                     "3 30  10.00000000\r\n");
    // Spline on the unwrapped 350, 370, 390: the middle slope 0.75 · 40.
    p.method = kSpline;
    r = runDiffPeriod(path, p, feedback);
    EXPECT_EQ(readAll(r.outputPath), "% t hdg\r\n% t hdg Diff_hdg\r\n1 350  0.00000000\r\n2 10  30.00000000\r\n"
                                     "3 30  0.00000000\r\n");
    // Degrees turned to radians wrap over an interval in radians.
    p.method = kCentral;
    p.mode = kDegreesToRadians;
    // The interval applies to the values after the conversion, so it has to be 2 pi here; the turn
    // of 20 degrees then counts as 0.34906585.
    p.upper = 2 * 3.141592653589793;
    r = runDiffPeriod(path, p, feedback);
    EXPECT_EQ(readAll(r.outputPath), "% t hdg\r\n% t hdg Diff_hdg\r\n1 350  0.17453293\r\n2 10  0.34906585\r\n"
                                     "3 30  0.17453293\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

// This command knows the central and the spline method only, so the forward method that
// runDifferent accepts is refused here.
TEST_F(DiffCommands, PeriodicChecksComeBeforeTheOutput) {
    const std::string path = dir.write("heading.dat", "1 350\n");
    struct Case {
        int mode, method;
        double lower, upper;
        const char* text;
    };
    // The interval must have its upper end above the lower one; equal ends are refused as well,
    // since they leave no period to wrap by. The last case breaks all three rules and still gives
    // one message, the mode's.
    const Case cases[] = {
        {3, kCentral, 0, 360, "变换方式错误!"}, {kValuesAsTheyAre, kForward, 0, 360, "微分方式错误!"},
        {kValuesAsTheyAre, kCentral, 10, 5, "区间错误!"},
        {kValuesAsTheyAre, kCentral, 0, 0, "区间错误!"},  // the dialog's defaults
        {3, 3, 10, 5, "变换方式错误!"},                   // the first check that fails
    };
    for (const Case& c : cases) {
        DiffPeriodParams p;
        p.column = 2;
        p.mode = c.mode;
        p.method = c.method;
        p.lower = c.lower;
        p.upper = c.upper;
        tess::RecordingFeedback fb;
        // Each case builds its parameters and its recorder anew, so no value or message is left
        // over from the case before.
        EXPECT_FALSE(runDiffPeriod(path, p, fb).ok);
        EXPECT_EQ(fb.failures, Texts{c.text});
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "/heading_DiffPeriod.dat"));
    }
}

}  // namespace
