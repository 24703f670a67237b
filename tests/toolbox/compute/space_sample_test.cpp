// 空间重采样: the three resampling modes on a straight track, the columns
// interpolated or kept, the decimals, the header of X, Y and V, and the page.
// (The program folder is set up once, by outlier_test.cpp.)
#include "toolbox/compute/space_sample.h"

#include <gtest/gtest.h>

#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "libs/dialogs/list_fixture.h"
#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::CoordinateMode;
using brackwell::InterpolatedColumns;
using brackwell::ResampleMode;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;

// The plane track x = 0, 3, 6, 9, 12 with V = 2x.
const char kTrack[] =
    "% n x y v\r\n1 0.0 0.0 0.00\r\n2 3.0 0.0 6.00\r\n3 6.0 0.0 12.00\r\n4 9.0 0.0 18.00\r\n5 12.0 0.0 24.00\r\n";

// Two steps of 5 in all: 0, 4, 10.
const char kTwoSteps[] = "% n x y v\r\n1 0 0 0\r\n2 4 0 8\r\n3 10 0 20\r\n";

class SpaceSample : public compute_test::OperationTest {
protected:
    brackwell::SpaceSampleParams params(const std::string& path) {
        brackwell::SpaceSampleParams p;
        p.path = path;
        p.xColumn = 2;
        p.yColumn = 3;
        p.vColumn = 4;
        p.mode = CoordinateMode::PlaneDegrees;
        return p;
    }
};

TEST_F(SpaceSample, EachModeOnAStraightTrack) {
    struct Case {
        const char* name;
        const char* track;
        ResampleMode mode;
        InterpolatedColumns columns;
        double step;
        const char* written;
    };
    // numpy.interp(x, [0, 3, 6, 9, 12], column) for every column at the new x.
    const Case cases[] = {
        {"fixed length, every column", kTrack, ResampleMode::FixedLength, InterpolatedColumns::All, 5,
         "% n x y v\r\n1 0.0 0.0 0.00\r\n3 5.0 0.0 10.00\r\n4 10.0 0.0 20.00\r\n"},
        {"fixed length, X Y V", kTrack, ResampleMode::FixedLength, InterpolatedColumns::XYV, 5,
         "% x y v\r\n 0.0 0.0 0.00\r\n 5.0 0.0 10.00\r\n 10.0 0.0 20.00\r\n"},
        {"fixed length ending on the last row", kTwoSteps, ResampleMode::FixedLength, InterpolatedColumns::All, 5,
         "% n x y v\r\n1 0 0 0\r\n2 5 0 10\r\n3 10 0 20\r\n"},
        {"fixed length, X Y V, ending on the last row", kTwoSteps, ResampleMode::FixedLength,
         InterpolatedColumns::XYV, 5, "% x y v\r\n 0 0 0\r\n 5 0 10\r\n 10 0 20\r\n"},
        {"long gaps filled", kTrack, ResampleMode::FillLongGaps, InterpolatedColumns::All, 2,
         "% n x y v\r\n1 0.0 0.0 0.00\r\n2 2.0 0.0 4.00\r\n2 3.0 0.0 6.00\r\n3 5.0 0.0 10.00\r\n3 6.0 0.0 12.00\r\n"
         "4 8.0 0.0 16.00\r\n4 9.0 0.0 18.00\r\n5 11.0 0.0 22.00\r\n5 12.0 0.0 24.00\r\n"},
        {"no gap longer than the step", kTrack, ResampleMode::FillLongGaps, InterpolatedColumns::All, 5, kTrack},
        {"short gaps dropped", kTrack, ResampleMode::DropShortGaps, InterpolatedColumns::XYV, 5,
         "% n x y v\r\n1 0.0 0.0 0.00\r\n3 6.0 0.0 12.00\r\n5 12.0 0.0 24.00\r\n"},
        // Within the 1e-16 of the circle a repeated position ends the track:
        // passed over, not divided by the zero length of its segment.
        {"a repeated position", "% n x y v\r\n1 0 0 0\r\n2 0 0 0\r\n", ResampleMode::FixedLength,
         InterpolatedColumns::All, 1e-9, "% n x y v\r\n1 0 0 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::SpaceSampleParams p = params(dir.write("t.dat", c.track));
        p.resample = c.mode;
        p.columns = c.columns;
        p.step = c.step;
        EXPECT_TRUE(brackwell::runSpaceSample(p, feedback));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/t_SpaceSample.dat"), c.written);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SpaceSample, ColumnsNotChosenKeepThePreviousRowsText) {
    brackwell::SpaceSampleParams p = params(dir.write("t.dat", kTrack));
    p.step = 5;
    p.columns = InterpolatedColumns::Chosen;
    p.askColumns = [](const brackwell::SourceColumns& file, std::vector<bool>& flags) {
        EXPECT_EQ(file.nameLine, " n x y v");
        flags = {false, false, true, false, true};  // x and v
        return true;
    };
    EXPECT_TRUE(brackwell::runSpaceSample(p, feedback));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/t_SpaceSample.dat"),
              "% n x y v\r\n1 0.0 0.0 0.00\r\n2 5.0 0.0 10.00\r\n4 10.0 0.0 20.00\r\n");
}

TEST_F(SpaceSample, AListTakesEachFilesOwnColumns) {
    // The list names four columns; the second file's fifth is still written.
    dir.write("a.dat", "% x y v\r\n0.0 0.0 1\r\n3.0 0.0 2\r\n");
    dir.write("b.dat", "% x y v w\r\n0.0 0.0 1 7.5\r\n3.0 0.0 2 8.5\r\n");
    brackwell::SpaceSampleParams p = params(dir.write("list.dat", "% x y v\r\na.dat\r\nb.dat\r\n"));
    p.inputs = brackwell::Inputs::List;
    p.xColumn = 1;
    p.yColumn = 2;
    p.resample = ResampleMode::FillLongGaps;
    p.step = 5;
    EXPECT_TRUE(brackwell::runSpaceSample(p, feedback));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_SpaceSample.dat"), "% x y v\r\n0.0 0.0 1\r\n3.0 0.0 2\r\n");
    EXPECT_EQ(tess_test::readAll(dir.path() + "/b_SpaceSample.dat"),
              "% x y v w\r\n0.0 0.0 1 7.5\r\n3.0 0.0 2 8.5\r\n");
}

TEST_F(SpaceSample, StepsThatWouldWriteWithoutEndAreRefusedBeforeAnyOutput) {
    // The step as typed through the page, on a plane track 12 units long: a
    // step that is not a positive number, and one that would put 10^13
    // points along it, are refused with the step's text; no output stays,
    // and the next run with a step of 5 writes its points.
    const std::string path = dir.write("t.dat", kTrack);
    struct Case {
        const char* step;
        int mode;  // 重采模式 item, from 0
        const char* said;
    };
    const Case cases[] = {
        {"0", 0, brackwell::kStepRefusedText},        {"abc", 0, brackwell::kStepRefusedText},
        {"-1", 0, brackwell::kStepRefusedText},       {"nan", 0, brackwell::kStepRefusedText},
        {"inf", 1, brackwell::kStepRefusedText},      {"1e-12", 0, brackwell::kStepVanishingText},
        {"1e-12", 1, brackwell::kStepVanishingText},  {"5", 0, brackwell::kSpaceSampleDoneText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.step) + " mode " + std::to_string(c.mode + 1));
        ui.ClearMessages();
        ui.OnDialog([&](plat::testing::DialogDriver& d) {
            d.Type(kFileEdit, path);
            d.Type(kCombo[1], "2");
            d.Type(kCombo[2], "3");
            d.Type(kCombo[3], c.step);
            d.Choose(kCombo[4], 0);  // 原始不变
            d.Choose(kCombo[5], 2);  // 直角-度
            d.Choose(kCombo[6], c.mode);
            d.Choose(kCombo[7], 0);  // 全部列
            d.Ok();
        });
        Fun_SpaceSample();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.said});
        const bool written = std::string(c.said) == brackwell::kSpaceSampleDoneText;
        EXPECT_EQ(fs::exists(dir.path() + "/t_SpaceSample.dat"), written);
    }
    EXPECT_EQ(tess_test::readAll(dir.path() + "/t_SpaceSample.dat"),
              "% n x y v\r\n1 0.0 0.0 0.00\r\n3 5.0 0.0 10.00\r\n4 10.0 0.0 20.00\r\n");
}

TEST_F(SpaceSample, AStepTheCoordinatesCannotTellApartStopsTheWalk) {
    // Near 1e17 a double moves in steps of 16: points 1 apart would land on
    // one another and the walk would make no headway. It stops, refused,
    // and leaves no half output.
    const std::string path =
        dir.write("far.dat", "% n x y v\r\n1 100000000000000000 0 1\r\n2 100000000000000100 0 2\r\n");
    for (auto [mode, columns] : {std::pair{ResampleMode::FixedLength, InterpolatedColumns::All},
                                 {ResampleMode::FixedLength, InterpolatedColumns::XYV},
                                 {ResampleMode::FillLongGaps, InterpolatedColumns::All}}) {
        SCOPED_TRACE(static_cast<int>(mode) * 10 + static_cast<int>(columns));
        brackwell::SpaceSampleParams p = params(path);
        p.resample = mode;
        p.columns = columns;
        p.step = 1;
        tess::RecordingFeedback said;
        EXPECT_FALSE(brackwell::runSpaceSample(p, said));
        EXPECT_EQ(said.failures, std::vector<std::string>{brackwell::kStepVanishingText});
        EXPECT_FALSE(fs::exists(dir.path() + "/far_SpaceSample.dat"));
    }
}

TEST_F(SpaceSample, AFailedWriteEndsTheRunAtOnce) {
    // The output is a device that takes no byte: the run ends with the write
    // failure as soon as the first points do not go out, and the device is
    // left as it was.
    const std::string path = dir.write("full.dat", kTrack);
    fs::create_symlink("/dev/full", dir.path() + "/full_SpaceSample.dat");
    brackwell::SpaceSampleParams p = params(path);
    p.step = 1e-5;  // a million points along the track
    EXPECT_FALSE(brackwell::runSpaceSample(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Write File Failed!"});
    EXPECT_TRUE(fs::is_symlink(dir.path() + "/full_SpaceSample.dat"));
}

TEST_F(SpaceSample, ThePageConvertsMetresToDegrees) {
    // 1852 m is one minute of arc: a track of three minutes along the
    // equator gets a point every minute.
    const std::string path = dir.write("m.dat", "% lon lat g\r\n0.000000 0.000000 1.0\r\n0.050000 0.000000 4.0\r\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Type(kCombo[1], "1");
        d.Type(kCombo[2], "2");
        d.Type(kCombo[3], "1852");
        d.Choose(kCombo[4], 1);  // m->deg
        d.Choose(kCombo[5], 0);  // 球面-度
        d.Choose(kCombo[6], 0);  // 定长模式
        d.Choose(kCombo[7], 0);  // 全部列
        d.Ok();
    });
    Fun_SpaceSample();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"空间重采样完成!"});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/m_SpaceSample.dat"),
              "% lon lat g\r\n0.000000 0.000000 1.0\r\n0.016667 0.000000 2.0\r\n0.033333 0.000000 3.0\r\n"
              "0.050000 0.000000 4.0\r\n");
}

}  // namespace
