// 大地<->直角, 经纬极坐标投影 and 地球重力: the conversions against reference
// values, the projection's modes, normal gravity, and the three commands
// through their pages.
#include "toolbox/compute/geodetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/ellipsoid.h"
#include "libs/common/number.h"
#include "operation_fixture.h"
#include "toolbox/operations.h"

namespace {

namespace fs = std::filesystem;
using brackwell::PolarMode;
using plat::testing::DialogDriver;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;
using Texts = std::vector<std::string>;

// The initializer is what matters here: it runs during static initialization, so the environment
// is registered before the tests start. GoogleTest takes ownership of the object, so nothing here
// may delete it.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Comparing printed digits pins the rounding at a chosen decimal. The text keeps a sign on
// negative zero, so a result of -0.0 prints as "-0.0000" and differs from "0.0000".
std::string fixed(double v, int decimals) { return tess::formatC("%.*f", decimals, v); }

TEST(Geodetic, BothWaysAgainstReferencePoints) {
    struct Case {
        double lon, lat, h;
        const char* x;
        const char* y;
        const char* z;
    };
    // cs2cs +proj=longlat +ellps=WGS84 +to +proj=geocent +ellps=WGS84.
    const Case cases[] = {
        {120, 30, 100, "-2764171.6209", "4787685.6883", "3170423.7354"},
        {-75.5, -33.25, 2500, "1337383.2067", "-5171277.1583", "-3478549.8979"},
        {0, 0, 0, "6378137.0000", "0.0000", "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        // Angles go in as degrees and the height in metres, in the order longitude, latitude,
        // height; the result's a, b and c are X, Y and Z.
        const brackwell::Triple xyz = brackwell::geodeticToCartesian(c.lon, c.lat, c.h);
        EXPECT_EQ(fixed(xyz.a, 4), c.x);
        EXPECT_EQ(fixed(xyz.b, 4), c.y);
        // Adding 0.0 turns a negative zero into a positive one, so the point on the equator prints
        // "0.0000" whichever sign its Z carries.
        EXPECT_EQ(fixed(xyz.c + 0.0, 4), c.z);
        // Ten iterations from any seed give the point back.
        for (double seed : {0.0, 89.9, -89.9, 1e6}) {
            // The seeds run from a plausible latitude to 1e6, which is no latitude at all, so a
            // result that still depended on the starting value would show up here.
            const brackwell::Triple back = brackwell::cartesianToGeodetic(xyz.a, xyz.b, xyz.c, seed);
            // A tolerance of 1e-9 degrees is about 0.1 mm on the ground, at roughly 111 km per
            // degree.
            EXPECT_NEAR(back.a, c.lon, 1e-9) << seed;
            EXPECT_NEAR(back.b, c.lat, 1e-9) << seed;
            EXPECT_EQ(fixed(back.c, 3), fixed(c.h, 3)) << seed;
        }
    }
    // On the axis: the pole, its height along the axis.
    const brackwell::Triple pole = brackwell::cartesianToGeodetic(0, 0, 6356752.314245, 0);
    // Longitude is undefined where X and Y are both 0, so pole.a is left unchecked. Z equals the
    // polar semi-axis, which is why the expected height is 0.
    EXPECT_NEAR(pole.b, 90.0, 1e-9);
    EXPECT_NEAR(pole.c, 0.0, 1e-3);
}

TEST(Geodetic, NormalGravityOnItsOwnConstants) {
    struct Case {
        double lat, h;
        const char* mgal;
    };
    // The closed formula in Python; GeographicLib's NormalGravity (WGS84)
    // agrees within 0.01 mGal at height 0.
    const Case cases[] = {
        {0, 0, "978032.533590"},  {45, 0, "980619.776937"},    {90, 0, "983218.493786"},
        {30, 1000, "979016.126922"}, {0, 100, "978001.673590"},  // 100 m: 30.86 less
    };
    for (const Case& c : cases) {
        // The table holds degrees, while both gravity functions take the latitude in radians.
        const double b = c.lat * tess::kRadiansPerDegree;
        // With false as the last argument the result is in mGal, matched to six decimals. The rows
        // for latitude 0 show the height term: 978032.533590 at 0 m and 978001.673590 at 100 m.
        EXPECT_EQ(fixed(brackwell::earthGravity(b, c.h, false), 6), c.mgal) << c.lat;
        // The toolbox's other normal gravity squares e instead.
        if (c.h == 0) EXPECT_NEAR(brackwell::earthGravity(b, 0, false), tess::normalGravityMgal(b), 1e-4);
    }
    // With true the result is in m/s², 1e5 times smaller than in mGal, hence nine decimals. The
    // 0.5 is already in radians.
    EXPECT_EQ(fixed(brackwell::earthGravity(0.5, 10, true), 9), "9.792173785");
}

TEST(Geodetic, PolarProjectionModes) {
    struct Case {
        const char* what;
        brackwell::PolarProjection pr;
        double lon, lat;
        double x, y;  // the formulas in Python
    };
    // With the pole as centre, the radius is 90 - |lat| and the angle is the longitude plus the
    // third field: 30 + 180 = 210 at radius 10 gives (-8.66, -5). That field stays in degrees even
    // when the coordinates are radians. With a central longitude C, x = C + r sin(lon - C) and y =
    // 90 - r cos(lon - C), mirrored in the south: for C = 0, lon 10, lat 80, x = 10 sin 10° =
    // 1.736.
    const Case cases[] = {
        {"pole centred, top", {PolarMode::PoleCentred, false, 180, false, 0}, 0, 80, -10, 0},
        {"top, east", {PolarMode::PoleCentred, false, 180, false, 0}, 30, 80, -8.660254037844386, -5},
        {"bottom negates the longitude", {PolarMode::PoleCentred, false, 180, true, 0}, 30, 80, -8.660254037844387, 5},
        {"south folds onto the same radii", {PolarMode::PoleCentred, false, 90, false, 0}, 30, -60, -15,
         25.98076211353316},
        {"radians", {PolarMode::PoleCentred, true, 180, false, 0}, 0, 80 * tess::kRadiansPerDegree,
         -10 * tess::kRadiansPerDegree, 0},
        {"central longitude, north", {PolarMode::GivenCentre, false, 180, false, 0}, 10, 80, 1.7364817766692997,
         80.15192246987792},
        {"central longitude, south", {PolarMode::GivenCentre, false, 180, false, 0}, -10, -75, -2.6047226650039548,
         -75.22788370481688},
        {"on the central meridian", {PolarMode::CentreOfFile, false, 180, false, 110}, 110, -80, 110, -80},
        {"radians, central", {PolarMode::GivenCentre, true, 0, false, 0.1}, 0.1, 1.2, 0.1, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tess::PlanePointXY p = brackwell::polarProject(c.pr, c.lon, c.lat);
        EXPECT_NEAR(p.x, c.x, 1e-12);
        EXPECT_NEAR(p.y, c.y, 1e-12);
    }
}

class GeodeticFiles : public compute_test::OperationTest {
protected:
    // Removing the settings file keeps answers saved by one test from becoming the presets of the
    // next. fs::remove merely returns false when there is no file.
    void SetUp() override { fs::remove(ProgramFolder::ini()); }
};

TEST_F(GeodeticFiles, TheCentreOfEachFileAndDecimalsOfItsFirstRow) {
    brackwell::PolarProjParams p;
    p.path = dir.write("p.dat", "% survey\r\n% lon lat\r\n100.00 80.0\r\n110.00 80.0\r\n120.00 -80.0\r\n");
    // Columns count from 1. X takes its decimals from the longitude text of the first row and Y
    // from the latitude text, so "100.00 80.0" gives two and one.
    p.lonColumn = 1, p.latColumn = 2;
    p.projection.mode = PolarMode::CentreOfFile;
    ASSERT_TRUE(brackwell::runPolarProj(p, feedback));
    // C = (120 + 100) / 2; the central meridian runs straight from the pole.
    EXPECT_EQ(output("p_Polar.dat"),
              "% survey\r\n% lon lat PolarX PolarY\r\n100.00 80.0 108.26 80.2\r\n110.00 80.0 110.00 80.0\r\n"
              "120.00 -80.0 111.74 -80.2\r\n");
}

TEST_F(GeodeticFiles, RectToGeoBothWaysThroughItsPage) {
    const std::string geo = dir.write("g.dat", "% lon lat h\r\n120 30 100\r\n0 0 0\r\n");
    // The handler has to be registered before the command is called, because the command opens the
    // page and returns after it has been answered.
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, geo);
        d.Choose(kCombo[2], 1);  // 6 decimals
        d.Type(kCombo[6], "1");
        d.Type(kCombo[7], "2");
        d.Type(kCombo[8], "3");
        d.Ok();
    });
    RectToGeo();
    EXPECT_EQ(ui.MessageTexts(), Texts{"坐标转化完成!"});
    EXPECT_EQ(output("g_ToRect.dat"),
              "% lon lat h X Y Z\r\n120 30 100 -2764171.620917 4787685.688268 3170423.735384\r\n"
              "0 0 0 6378137.000000 0.000000 0.000000\r\n");

    // The input is the first run's output, rounded to six decimals, so the second run has to lead
    // back to 120, 30 and 100.
    const std::string rect = dir.write("r.dat", "% x y z\r\n-2764171.620917 4787685.688268 3170423.735384\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, rect);
        d.Choose(kCombo[1], 1);  // 2:直角->大地
        d.Type(kCombo[2], "3");
        d.Type(kCombo[3], "1");
        d.Type(kCombo[4], "2");
        d.Type(kCombo[5], "3");
        d.Ok();
    });
    RectToGeo();
    EXPECT_EQ(output("r_ToGeo.dat"), "% x y z Lon Lat Alt\r\n-2764171.620917 4787685.688268 3170423.735384 "
                                     "120.000 30.000 100.000\r\n");
    // kCombo counts from 0 and the saved keys from 1, so Com4 holds what was typed into kCombo[3],
    // the X column of the second run.
    EXPECT_EQ(ProgramFolder::setting("RectToGeo", "Com4"), "1");
}

TEST_F(GeodeticFiles, GravityOfAListThroughItsPageWithANegativeColumnReadAsZero) {
    fs::create_directories(dir.path() + "/sub");
    dir.write("sub/a.dat", "% lat h\r\n45 0\r\n0 100\r\n");
    dir.write("b.dat", "0.5 10\r\n");
    const std::string list = dir.write("runs.lst", "% files\r\nsub/a.dat\r\nb.dat\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, list);
        d.Choose(kCombo[0], 0);  // 1:文件集
        d.Type(kCombo[1], "1");
        d.Type(kCombo[4], "-1");
        d.Ok();
    });
    Fun_GravEarth();
    EXPECT_EQ(ui.MessageTexts(), Texts{"地球模型重力完成!"});
    // Column -1 makes the height 0: the row "0 100" gets 978032.533590, the value at height 0, not
    // the 978001.673590 that 100 m would give. The output lands in sub, beside its input.
    EXPECT_EQ(output("sub/a_Gearth.dat"), "% lat h Gearth\r\n45 0 980619.776937\r\n0 100 978032.533590\r\n");

    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, dir.path() + "/b.dat");
        d.Choose(kCombo[0], 1);  // 2:单文件
        d.Choose(kCombo[2], 1);  // radians
        d.Type(kCombo[4], "2");
        d.Choose(kCombo[7], 1);  // m/s/s
        d.Ok();
    });
    Fun_GravEarth();
    // Same point as the m/s² check on earthGravity, 9.792173785, here rounded to six decimals.
    EXPECT_EQ(output("b_Gearth.dat"), "0.5 10 9.792174\r\n");
}

}  // namespace
