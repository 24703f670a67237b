// 线段延长: the new ends of a segment, the decimals they are written with,
// and the two pages that ask for it.
#include "toolbox/compute/extend_line.h"

#include <gtest/gtest.h>

#include <filesystem>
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

const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

using ExtendLine = compute_test::OperationTest;

TEST_F(ExtendLine, EachRowGetsTheNewEndsWithTheDecimalsOfTheFieldsTheyExtend) {
    struct Case {
        const char* name;
        CoordinateMode mode;
        double factor;
        brackwell::SegmentExtension first, second;
        const char* row;
        const char* appended;
    };
    const Case cases[] = {
        {"plane, a half length and 2 more each way", CoordinateMode::PlaneDegrees, 1, {1, 2}, {1, 2},
         "0 0 10 0", " -2 0 12 0"},
        // 15 nmile on either side of the midpoint (120.5, 30): 0.25 degrees of
        // latitude, 0.25 / cos 30 degrees of longitude (numpy: 120.211325).
        {"sphere, 15 nmile", CoordinateMode::SphereDegrees, 60, {0, 15}, {0, 15},
         "120.000000 30.000000 121.000000 30.000000", " 120.211325 30.000000 120.788675 30.000000"},
        {"no extension is the midpoint twice", CoordinateMode::SphereDegrees, 60, {0, 0}, {0, 0},
         "120.0 30.0 121.0 31.0", " 120.5 30.5 120.5 30.5"},
        // Lon3 120.24976..., Lat3 29.87488..., Lon4 121.25023..., Lat4 30.37511...
        {"decimals per field", CoordinateMode::SphereDegrees, 60, {1, 15}, {1, 15},
         "120.50 30.0 121 30.250", " 120.25 29.9 121 30.375"},
        // East differences scale by the cosine of the midpoint's latitude (30
        // degrees), not point 1's (0): with the latter Lat3 would be 29.000555.
        {"the midpoint's latitude", CoordinateMode::SphereDegrees, 60, {0, 60}, {0, 60},
         "10.000000 0.000000 12.000000 60.000000", " 10.966681 29.000416 11.033319 30.999584"},
        // The same in radians: cos 1.0472 is 1/2, so 0.1 is two half lengths.
        {"radians", CoordinateMode::SphereRadians, 1, {0, 0.1}, {0, 0.1}, "0.00 1.0472 0.20 1.0472",
         " -0.10 1.0472 0.30 1.0472"},
        // A segment of no length has no direction: its midpoint, not NaN.
        {"zero length", CoordinateMode::SphereDegrees, 60, {1, 15}, {1, 15}, "121.5 30.25 121.5 30.25",
         " 121.5 30.25 121.5 30.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        brackwell::ExtendLineParams p;
        p.path = dir.write("lines.dat", std::string("% x1 y1 x2 y2\r\n") + c.row + "\r\n");
        p.mode = c.mode;
        p.factor = c.factor;
        p.first = c.first;
        p.second = c.second;
        EXPECT_TRUE(brackwell::runExtendLine(p, feedback));
        EXPECT_EQ(tess_test::readAll(dir.path() + "/lines_ExtendLine.dat"),
                  std::string("% x1 y1 x2 y2 Lon3 Lat3 Lon4 Lat4\r\n") + c.row + c.appended + "\r\n");
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ExtendLine, EachEndHasItsOwnMultipleAndLength) {
    // Mode 3, (0,0)-(10,0): 1 + 0 x 5 before the start, 4 + 2 x 5 beyond the end.
    const brackwell::ExtendedEnds e =
        brackwell::extendSegment(CoordinateMode::PlaneDegrees, 0, 0, 10, 0, 1.0, 0.0, 4.0, 2.0);
    EXPECT_DOUBLE_EQ(e.x3, 4.0);
    EXPECT_DOUBLE_EQ(e.x4, 19.0);
    EXPECT_EQ(e.y3, 0.0);
    EXPECT_EQ(e.y4, 0.0);
}

TEST_F(ExtendLine, BothPagesAskAndThePathIsShownOnTheSecond) {
    const std::string path = dir.write("seg.dat", "% x1 y1 x2 y2\n0 0 10 0\n");
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Choose(kCombo[0], 2);  // 3:直角
        d.Type(kCombo[1], "1");
        d.Type(kCombo[3], "1");
        d.Type(kCombo[4], "2");
        d.Type(kCombo[6], "1.0");
        d.Type(kCombo[7], "2");
        d.Ok();
    });
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), path);
        d.Type(kCombo[0], "3");
        d.Type(kCombo[1], "4");
        d.Type(kCombo[3], "0.0");
        d.Type(kCombo[4], "20.0");
        d.Ok();
    });
    Fun_ExtendLine();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"线段延长完成!"});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/seg_ExtendLine.dat"),
              "% x1 y1 x2 y2 Lon3 Lat3 Lon4 Lat4\r\n0 0 10 0 -2 0 25 0\r\n");
    EXPECT_EQ(ProgramFolder::setting("ExtendLine", "Com8"), "2");
    EXPECT_EQ(ProgramFolder::setting("ExtendLine2", "Com5"), "20.0");

    // Cancel on the second page writes nothing and says nothing.
    fs::remove(dir.path() + "/seg_ExtendLine.dat");
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_ExtendLine();
    EXPECT_FALSE(fs::exists(dir.path() + "/seg_ExtendLine.dat"));
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
}

}  // namespace
