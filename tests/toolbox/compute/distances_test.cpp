// Distances between rows, segment and file mileage, rectangle sides and
// positioning errors: the cores on small files, and each export through
// its dialog.
#include "toolbox/compute/distances.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::CoordinateMode;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;

// Runs the distance operations on small inputs in a temporary folder and compares their results as
// exact text, line endings and decimals included. Some tests fill a parameter struct and call the
// run function directly, with failures collected in the fixture's feedback; others queue a
// callback on the scripted UI and then call the Fun_ export that opens the dialog. The callback
// must be queued first, because the export reads its input from that dialog. The program folder
// registered here is owned by GoogleTest and set up before the first test, and saved dialog
// settings are read back through it.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

using Distances = compute_test::OperationTest;

TEST_F(Distances, SpaceDiffGivesEachRowItsDistanceFromThePreviousOne) {
    struct Case {
        const char* name;
        CoordinateMode mode;
        double conversion;
        int decimals;
        const char* input;
        const char* expected;
    };
    // The first data row has no predecessor and gets 0. Input lines ending in a bare line feed
    // come out with CRLF, and a field that is not a number, such as the a below, is kept. Four
    // decimals tell the two spherical formulas apart: the great circle gives 0.015114946740 rad =
    // 0.8660227 degrees, times 60 = 51.9614, where the cosine formula would give 51.9615.
    const Case cases[] = {
        {"plane, unchanged", CoordinateMode::PlaneDegrees, 1.0, 4, "% track\r\n% x y\r\n0 0\r\n0 1\r\n1 1\r\n",
         "% track\r\n% x y dis\r\n0 0 0.0000\r\n0 1 1.0000\r\n1 1 1.0000\r\n"},
        // 1 degree east at 30 north: cos 30 degrees, times 60 x 1852 m.
        {"sphere, deg->m, no header", CoordinateMode::SphereDegrees, 111120.0, 1, "120 30\n121 30\n121 31\n",
         "120 30 0.0\r\n121 30 96232.7\r\n121 31 111120.0\r\n"},
        // The great-circle arc of the same step, in degrees, times 60.
        {"great circle, deg->min", CoordinateMode::GreatCircleDegrees, 60.0, 4, "% x y\n120 30 a\n121 30\n",
         "% x y dis\r\n120 30 a 0.0000\r\n121 30 51.9614\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::SpaceDiffParams p;
        // The cases share one input name, so every run has to replace the output of the run before
        // it.
        p.path = dir.write("track.dat", c.input);
        p.mode = c.mode;
        p.conversion = c.conversion;
        p.decimals = c.decimals;
        EXPECT_TRUE(brackwell::runSpaceDiff(p, feedback));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/track_SpaceDiff.dat"), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Distances, SpaceDiffThroughItsDialog) {
    const std::string path = dir.write("a.dat", "% x y\n0 0\n3 4\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Type(kCombo[0], "1");
        d.Type(kCombo[1], "2");
        // Choose counts rows from 0 while the items are numbered from 1, so 3 selects item 4. The
        // step from (0,0) to (3,4) is 5 radians, and 5 x 57.29578 = 286.48 degrees.
        d.Choose(kCombo[2], 3);  // 4:直角-弧度, reported in degrees
        d.Choose(kCombo[3], 0);
        d.Type(kCombo[4], "2");
        d.Ok();
    });
    Fun_SpaceDiff();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"空间距离差分完成!"});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_SpaceDiff.dat"), "% x y dis\r\n0 0 0.00\r\n3 4 286.48\r\n");
}

// A track saved with a UTF-8 byte-order mark: its header stays a header (no
// distance from a comment line to the first row) and the output keeps the
// mark in front of it.
TEST_F(Distances, SpaceDiffOfAFileWithAByteOrderMarkKeepsItsHeader) {
    // The data file is copied into the temporary folder because the output is written beside its
    // input.
    const std::string path =
        dir.write("bom.dat", tess_test::readAll(std::string(TESS_TEST_DATA) + "/reader/utf8_bom_header.dat"));
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Type(kCombo[0], "1");
        d.Type(kCombo[1], "2");
        d.Choose(kCombo[2], 2);  // 3:直角-度
        d.Choose(kCombo[3], 0);
        d.Type(kCombo[4], "4");
        d.Ok();
    });
    Fun_SpaceDiff();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"空间距离差分完成!"});
    // Plane mode applies no cosine, so half a degree east at 30 north stays 0.5000. The mark's
    // last hex escape may run straight into the % because that is not a hex digit.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/bom_SpaceDiff.dat"),
              "\xEF\xBB\xBF% track saved by a Windows editor\r\n% lon lat dis\r\n"
              "120.0 30.0 0.0000\r\n120.5 30.0 0.5000\r\n120.5 30.5 0.5000\r\n");
}

TEST_F(Distances, LineMileGivesEachSegmentInNauticalMilesAndKilometres) {
    // No columns are set, so this also fixes the defaults at 2 to 5, after the leading n. Reading
    // from column 1 would make the second row (2,0)-(0,0), 120 nmile instead of 60.
    brackwell::LineMileParams p;
    p.path = dir.write("lines.dat", "% n x1 y1 x2 y2\r\n1 120 30 121 30\r\n2 0 0 0 1\r\n");
    p.mode = CoordinateMode::SphereDegrees;
    EXPECT_TRUE(brackwell::runLineMile(p, feedback));
    // 60 x cos 30 degrees = 51.96 nmile; km are nmile x 1.855.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/lines_LineMile.dat"),
              "% n x1 y1 x2 y2 nmile Km\r\n1 120 30 121 30 51.96 96.39\r\n2 0 0 0 1 60.00 111.30\r\n");

    // Both formulas round to 51.96 here, so the text stays the same although this mode yields
    // radians: 0.0151149 x 3437.7468 = 51.96. Multiplying by 60, as for degrees, would give 0.91.
    p.mode = CoordinateMode::GreatCircleDegrees;
    EXPECT_TRUE(brackwell::runLineMile(p, feedback));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/lines_LineMile.dat"),
              "% n x1 y1 x2 y2 nmile Km\r\n1 120 30 121 30 51.96 96.39\r\n2 0 0 0 1 60.00 111.30\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Distances, LineMileAllSaysTheLinesTheTransitionsAndTheirSum) {
    // Two lines of one degree each make 120 nmile. The transition runs from the end of the first,
    // (0,1), to the start of the second, (0,2), and adds 60.
    const std::string path = dir.write("lines.dat", "% x1 y1 x2 y2\n0 0 0 1\n0 2 0 3\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[1], 2);  // 3:直角-度
        // The columns are typed in the order x1, x2, y1, y2, hence 1, 3, 2, 4 and not the order of
        // the file.
        d.Type(kCombo[3], "1");
        d.Type(kCombo[5], "3");
        d.Type(kCombo[6], "2");
        d.Type(kCombo[8], "4");
        d.Ok();
    });
    Fun_LineMileAll();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"线上里程为:120.00nmile,或222.60km\r\n"
                                                          "过渡里程为:60.00nmile,或111.30km\r\n"
                                                          "总计里程为:180.00nmile,或333.90km"});
    EXPECT_FALSE(fs::exists(dir.path() + "/lines_LineMileAll.dat"));
}

TEST_F(Distances, FileMileWritesOneLinePerListEntryBesideTheList) {
    fs::create_directories(dir.path() + "/runs");
    dir.write("runs/a.dat", "% x y\n0 0\n0 1\n1 1\n");   // 2 degrees of track
    dir.write("b.dat", "0 0\n3 4\n");                    // 5
    // The first entry is relative and is resolved against the list's own folder; the second is
    // absolute. The output names both by full path, and the list's header lines are copied ahead
    // of the new column line.
    const std::string list = dir.write("set.lst", "% survey\r\n% files\r\nruns/a.dat\r\n" + dir.path() + "/b.dat\r\n");
    brackwell::FileMileParams p;
    p.path = list;
    p.mode = CoordinateMode::PlaneDegrees;
    EXPECT_TRUE(brackwell::runFileMile(p, feedback).ok);
    EXPECT_EQ(tess_test::readAll(dir.path() + "/set_FileMile.lst"),
              "% survey\r\n% files\r\n% File nmile Km\r\n" + dir.path() + "/runs/a.dat 120.00 222.60\r\n" +
                  dir.path() + "/b.dat 300.00 556.50\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Distances, FileMileLeavesNoListOutputWhenAnEntryCannotBeOpened) {
    dir.write("a.dat", "0 0\n0 1\n");
    brackwell::FileMileParams p;
    // The first entry is readable, so the run fails only on the second, and even then no partial
    // list may remain.
    p.path = dir.write("set.lst", "a.dat\nmissing.dat\n");
    EXPECT_FALSE(brackwell::runFileMile(p, feedback).ok);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    EXPECT_FALSE(fs::exists(dir.path() + "/set_FileMile.lst"));

    // A list that cannot be opened gives the same message as a missing entry. Feedback accumulates
    // within the test, so the count is now 2.
    p.path = dir.path() + "/nothing.lst";
    EXPECT_FALSE(brackwell::runFileMile(p, feedback).ok);
    EXPECT_EQ(feedback.failures.size(), 2u);
    EXPECT_EQ(feedback.failures.back(), "Open File Failed!");
}

TEST_F(Distances, FileMileOfOneFileIsAMessageOnly) {
    const std::string path = dir.write("a.dat", "% x y\n120 30\n121 30\n121 31\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[0], 1);  // 2:单文件
        d.Choose(kCombo[2], 0);  // 1:球面-度
        d.Type(kCombo[4], "1");
        d.Type(kCombo[7], "2");
        d.Ok();
    });
    Fun_FileMile();
    // (cos 30 degrees + 1) x 60 nmile.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"里程:111.96nmile, 或207.69Km"});
    // Counting the directory entries catches an output under any name: the one entry is the input
    // itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "no output";
}

TEST_F(Distances, RectLenTakesTheLeadingNumberOfATypedGain) {
    // Row 1 spans 2 degrees x cos 60 = 1 degree by 1 degree. Row 2 runs south by 0.25, yet its
    // side is 0.25 x 111319.2 = 27829.800, because sides are written without a sign.
    const std::string path = dir.write("rect.dat", "% area\n% n x1 y1 x2 y2\n1 10 60 12 61\n2 0 0 0.5 -0.25\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[0], 1);  // 2:单文件
        d.Choose(kCombo[1], 0);  // 1:球面-度
        // The pairs hold dialog rows counted from 1, hence the row - 1 below. Row 6, between the
        // two points, takes the gain.
        const std::pair<int, const char*> columns[] = {{4, "2"}, {5, "3"}, {7, "4"}, {8, "5"}};  // X1 Y1 X2 Y2
        for (const auto& [row, column] : columns) d.Type(kCombo[row - 1], column);
        d.Type(kCombo[5], "111319.2(度->m)");
        d.Ok();
    });
    Fun_RectLen();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"矩形边长计算完成!"});
    // 2 degrees east at 60 north are 1 degree; the second row scales by cos 0.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/rect_RectLen.dat"),
              "% area\r\n% n x1 y1 x2 y2 Long(dX) Wide(dY)\r\n1 10 60 12 61 111319.200 111319.200\r\n"
              "2 0 0 0.5 -0.25 55659.600 27829.800\r\n");
    // The calculation uses only the number, but the setting keeps the whole text, unit included.
    EXPECT_EQ(ProgramFolder::setting("RectLen", "Com6"), "111319.2(度->m)");
}

TEST_F(Distances, DpositionIsTheSeparationInTheModesOwnUnitTimesTheGain) {
    struct Case {
        CoordinateMode mode;
        double gain;
        const char* row;
        const char* expected;
    };
    // The gain multiplies the raw separation, with no change to degrees first as in the row
    // differences. A great circle is therefore in radians even for degree input, and an earth
    // radius as gain gives metres: 2.107e-8 x 6378137 = 0.134. The expected text starts with a
    // space because it is appended to the row.
    const Case cases[] = {
        {CoordinateMode::PlaneDegrees, 1.0, "5 5 5 5", " 0.000"},
        {CoordinateMode::GreatCircleDegrees, 6378137.0, "-59.816253268241 75.77306609156523 -59.816253268241 75.77306609156523",
         " 0.134"},  // the c > 1 pair: 2.1e-8 rad, never NaN
        {CoordinateMode::SphereDegrees, 60.0, "0 0 0 1", " 60.000"},
        {CoordinateMode::SphereRadians, 1.0, "0 0 0 1", " 1.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        brackwell::GainParams p;
        p.path = dir.write("pos.dat", std::string("% x1 y1 x2 y2\n") + c.row + "\n");
        p.mode = c.mode;
        p.gain = c.gain;
        p.columns = {1, 2, 3, 4};
        EXPECT_TRUE(brackwell::runDposition(p, feedback));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/pos_Dposition.dat"),
                  std::string("% x1 y1 x2 y2 Dposition\r\n") + c.row + c.expected + "\r\n");
    }
    EXPECT_TRUE(feedback.failures.empty());
}

}  // namespace
