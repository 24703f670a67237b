// The Gauss projection against PROJ: cs2cs +proj=longlat +ellps=WGS84 +to
// +proj=tmerc +lon_0=L0 +k=1 +x_0=500000 +ellps=WGS84, run once with -f %.4f.
#include "plugins/convert/gauss.h"

#include <sstream>

#include "conversion_fixture.h"
#include "libs/common/number.h"
#include "libs/common/sexagesimal.h"

namespace {

using namespace varnesk;
using convert_test::ConversionTest;

// Checks the Gauss projection in two ways against one table of reference points. The first test
// calls gaussForward and gaussInverse directly, with angles in radians relative to the central
// meridian and the false easting added by the test itself. The second sends the same points
// through the gauss command as text and reads the numbers back with newValues, so the output's
// rounding counts too. The last one fixes the exact text for both directions, with and without the
// easting, in degrees and radians.
struct Projected {
    double lon, lat, centralMeridian;
    double x, y;  // PROJ, false easting included
};

// The second and third rows mirror each other about 120 degrees: 789525.4634 - 500000 =
// 289525.4634 = 500000 - 210474.5366. South of the equator y is negative, as no northing is added.
const Projected kProj[] = {
    {120.0, 0.0, 120.0, 500000.0000, 0.0000},
    {123.0, 30.0, 120.0, 789525.4634, 3323905.4666},
    {117.0, 30.0, 120.0, 210474.5366, 3323905.4666},
    {120.0, 45.0, 120.0, 500000.0000, 4984944.3780},
    {116.4, 39.9, 117.0, 448688.8557, 4418598.0014},
    {126.0, 50.0, 123.0, 715070.2648, 5545162.0835},
    {121.5, -33.0, 120.0, 640186.3879, -3653747.6139},
};

TEST(GaussProjectionTest, WithinThreeMillimetresOfProjAndBackToAMicroDegree) {
    for (const Projected& p : kProj) {
        SCOPED_TRACE(std::to_string(p.lon) + " " + std::to_string(p.lat));
        // gaussForward takes the longitude as an offset from the central meridian, so 116.4 with
        // meridian 117 goes in as -0.6 degrees and comes out west of zero.
        const double dl = (p.lon - p.centralMeridian) * tess::kRadiansPerDegree;
        const PlanePoint plane = gaussForward(dl, p.lat * tess::kRadiansPerDegree);
        EXPECT_NEAR(plane.x + kFalseEasting, p.x, 0.003);
        EXPECT_NEAR(plane.y, p.y, 0.003);
        // The inverse gets the unrounded forward result without the easting, and it returns an
        // offset, so the meridian is added back before comparing.
        const PlanePoint back = gaussInverse(plane.x, plane.y);
        EXPECT_NEAR(back.x * tess::kDegreesPerRadian + p.centralMeridian, p.lon, 1e-6);
        EXPECT_NEAR(back.y * tess::kDegreesPerRadian, p.lat, 1e-6);
    }
}

// The numbers of one output row after the input's own fields.
std::vector<double> newValues(const std::string& output, size_t inputFields) {
    std::vector<double> values;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '%') continue;
        // getline leaves the carriage return on the line; extraction with >> treats it as a blank,
        // so the last field stays a plain number.
        std::istringstream fields(line);
        std::string field;
        for (size_t i = 0; fields >> field; ++i)
            if (i >= inputFields) values.push_back(tess::toDouble(field));
    }
    return values;
}

using GaussCommandTest = ConversionTest;

TEST_F(GaussCommandTest, FileRowsWithinEightMillimetresOfProj) {
    for (const Projected& p : kProj) {
        SCOPED_TRACE(std::to_string(p.lon) + " " + std::to_string(p.lat));
        GaussParams params{1, 2, p.centralMeridian, true, false, true};
        // The command gets the coordinates to one decimal, which is exact for the table's points.
        const convert_test::Outcome r =
            run("% lon lat\n" + tess::formatC("%.1lf %.1lf\n", p.lon, p.lat), gauss(params));
        ASSERT_TRUE(r.ok);
        // The first header line is 11 characters with its line end, so the search from 11 finds
        // the end of the second one.
        EXPECT_EQ(r.output.substr(0, r.output.find("\r\n", 11) + 2), "% lon lat\r\n% lon lat GuessX GuessY\r\n");
        const std::vector<double> xy = newValues(r.output, 2);
        ASSERT_EQ(xy.size(), 2u);
        // The output has two decimals: up to 0.005 of rounding on top of the 0.003 allowed in the
        // direct test.
        EXPECT_NEAR(xy[0], p.x, 0.008);
        EXPECT_NEAR(xy[1], p.y, 0.008);
    }
}

TEST_F(GaussCommandTest, FormatsAndDirections) {
    GaussParams degreesBase{1, 2, 120.0, true, false, true};
    GaussParams noBase{1, 2, 120.0, true, false, false};
    GaussParams radiansIn{1, 2, 120.0, false, false, true};
    // The fourth field reads the other way round here: forward, true means degrees in; inverse,
    // false gives degrees out and true radians.
    GaussParams inverseDegrees{1, 2, 120.0, false, true, true};
    GaussParams inverseRadians{1, 2, 120.0, true, true, true};
    runCases({
        {"the central meridian on the equator", "120 0\n", gauss(degreesBase), "120 0  500000.00  0.00\r\n"},
        {"west of the meridian without the base", "117 30\n", gauss(noBase), "117 30 -289525.46  3323905.46\r\n"},
        // 123 and 30 degrees in radians; the meridian stays in degrees.
        {"columns in radians", "2.1467549799530254 0.5235987755982988\n", gauss(radiansIn),
         "2.1467549799530254 0.5235987755982988  789525.46  3323905.46\r\n"},
        {"inverse in degrees", "% X Y\n789525.4637 3323905.4642\n", gauss(inverseDegrees),
         "% X Y\r\n% X Y Lon Lat\r\n789525.4637 3323905.4642  123.000000  30.000000\r\n"},
        // 120 degrees is 2.0943951023931953 rad.
        {"inverse in radians, eight decimals", "500000 0\n", gauss(inverseRadians),
         "500000 0  2.09439510  0.00000000\r\n"},
    });
}

}  // namespace
