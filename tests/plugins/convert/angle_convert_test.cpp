// Degrees to degrees, minutes and seconds and back, and period folding, run
// on small texts without a window.
#include "plugins/convert/angle_convert.h"

#include "conversion_fixture.h"

namespace {

using namespace varnesk;
using convert_test::ConversionTest;

using AngleConvertTest = ConversionTest;

// The shared case runner writes each text to in.dat, converts it and compares the output byte for
// byte. A text with a % line gets that line back, then a copy with the new names; a text without
// one gets rows only.
TEST_F(AngleConvertTest, DegreesToDegreesMinutesSeconds) {
    // Column numbers count from 1, and 0 stands for the row number, so the single row 5 in the
    // last case gives 1 0 0.0000.
    DegToDmsParams degrees{1, false}, radians{1, true}, rowNumber{0, false};
    // In binary 2.3 - 2 is slightly under 0.3, so plain truncation would give 17 minutes and 60
    // seconds instead of 18 and 0. For -0.5 the whole degrees are 0, so only the -30 minutes can
    // show the sign.
    runCases({
        {"every part carries the sign; no 60 seconds", "% lat\n10.5\n-1.5\n2.3\n10.2\n33.9\n-0.5\n",
         degToDms(degrees),
         "% lat\r\n% lat lat_D lat_M lat_S\r\n10.5 10 30 0.0000\r\n-1.5 -1 -30 0.0000\r\n2.3 2 18 0.0000\r\n"
         "10.2 10 12 0.0000\r\n33.9 33 54 0.0000\r\n-0.5 0 -30 0.0000\r\n"},
        // pi/6 by the exact factor; 180/3.1415926 put 0.0018 s on it.
        {"from radians", "0.5235987755982988\n", degToDms(radians), "0.5235987755982988 30 0 0.0000\r\n"},
        {"column 0 is named after the line's marks", "%% a\n5\n", degToDms(rowNumber),
         "%% a\r\n%% a %%_D %%_M %%_S\r\n5 1 0 0.0000\r\n"},
    });
}

TEST_F(AngleConvertTest, DegreesMinutesSecondsToDegrees) {
    // The list's order gives each column its part: "3 2 1 4" reads 36 30 10 7 as 10 + 30/60 +
    // 36/3600 = 10.51.
    DmsToDegParams three{"1 2 3 ", false}, four{"3 2 1 4", false}, radians{"1 2 3", true}, two{"3 4", false};
    runCases({
        {"whole degrees and minutes; the sign stays with the degrees", "% d m s\n30.9 0 0\n-30 30 0\n10 30 36\n",
         dmsToDeg(three),
         "% d m s\r\n% d m s Degree\r\n30.9 0 0 30.00000000\r\n-30 30 0 -29.50000000\r\n10 30 36 10.51000000\r\n"},
        {"the first three of four columns", "36 30 10 7\n", dmsToDeg(four), "36 30 10 7 10.51000000\r\n"},
        // pi/6; 3.1415926/180 gave 0.52359877.
        {"to radians", "30 0 0\n", dmsToDeg(radians), "30 0 0 0.52359878\r\n"},
        {"two columns", "30 0 0\n", dmsToDeg(two), "", {kColumnsErrorText}},
    });
}

TEST_F(AngleConvertTest, FoldingAndUnfoldingAPeriod) {
    // Mode 0 folds into the interval and 1 unfolds.
    PeriodParams fold{0, 0.0, 360.0, 1}, unfold{1, 0.0, 360.0, 1}, shifted{0, -180.0, 180.0, 1};
    PeriodParams reversed{0, 10.0, 0.0, 1}, equal{0, 0.0, 0.0, 1}, noMode{-1, 0.0, 360.0, 1};
    // Unfolding shifts a row by whole periods until its step from the previous result lies in
    // [-180, 180): 350 to 10 is -340, so 10 becomes 370, while a step of exactly 180 becomes -180.
    runCases({
        {"fold", "% h\n370\n-10\n360\n", period(fold),
         "% h\r\n% h h_Period\r\n370  10.00000000\r\n-10  350.00000000\r\n360  0.00000000\r\n"},
        {"fold into [-180, 180)", "180\n-190\n", period(shifted), "180 -180.00000000\r\n-190  170.00000000\r\n"},
        {"unfold upwards", "350\n10\n30\n", period(unfold), "350  350.00000000\r\n10  370.00000000\r\n30  390.00000000\r\n"},
        {"unfold downwards", "10\n350\n", period(unfold), "10  10.00000000\r\n350 -10.00000000\r\n"},
        {"half a period jumps down", "0\n180\n", period(unfold), "0  0.00000000\r\n180 -180.00000000\r\n"},
        {"the first row is not moved into the interval", "725\n5\n", period(unfold),
         "725  725.00000000\r\n5  725.00000000\r\n"},
        {"lower above upper", "1\n", period(reversed), "", {kIntervalErrorText}},
        {"equal bounds, the dialog's own defaults", "1\n", period(equal), "", {kIntervalErrorText}},
        {"no direction chosen", "1\n", period(noMode), "", {kModeErrorText}},
    });
}

}  // namespace
