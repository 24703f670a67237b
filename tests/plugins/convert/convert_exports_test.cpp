// The exports of Varnesk loaded by name as the host loads them and driven
// through their dialogs with the scripted UI: what each dialog offers, the
// checks that switch controls, the year spin, the 选择 buttons, and the
// failures every export shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/convert/angle_convert.h"
#include "plugins/convert/angle_dialogs.h"
#include "plugins/convert/gauss.h"
#include "plugins/convert/gauss_dialog.h"
#include "plugins/convert/rotation_dialogs.h"
#include "plugins/convert/time_convert.h"
#include "plugins/convert/time_dialogs.h"
#include "test_files.h"

namespace {

using namespace varnesk;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Strings = std::vector<std::string>;
using PathCommand = bool (*)(const char*);
using Script = std::function<void(DialogDriver&)>;

// Each test queues scripts on ui, then calls an export with a path. The export opens its dialog,
// the script fills it in and closes it, and the call returns whether a file was written.
struct ConvertExportsTest : ::testing::Test {
    // The folder is set before the load because the library is given by bare name. A failed ASSERT
    // here keeps the test body from running, so the tests can rely on lib and dir.
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Varnesk.dll");
        ASSERT_NE(lib->handle(), nullptr);
        ASSERT_FALSE(dir.path().empty());
    }
    // Runs even when a test ends early, so a test that points the folder elsewhere cannot leave it
    // so for the next one.
    void TearDown() override { tess::setLibraryFolder(TESS_BIN_DIR); }

    // Uses EXPECT because ASSERT works only in functions returning void. A missing export is
    // therefore reported by name and comes back as null.
    PathCommand command(const char* name) {
        PathCommand fn = lib->find<PathCommand>(name);
        EXPECT_NE(fn, nullptr) << name;
        return fn;
    }
    // Takes the input's name without its extension; the suffix goes between that name and .dat.
    std::string outputOf(const std::string& name, const char* suffix) {
        return (std::filesystem::path(dir.path()) / (name + suffix + ".dat")).string();
    }

    // A double-click on row `row` of the column dialog's list of all columns.
    static void pickColumn(DialogDriver& d, int row) {
        // The row is chosen first because the notification carries only the control and the event,
        // not a row. Rows count from 0, so row 2 is column 3.
        d.Choose(1027, row);
        d.Notify(1027, plat::Notify::DblClk);
    }

    // Held by pointer so that loading can wait for SetUp. Declared first, it is destroyed last, so
    // the library outlives dir and ui.
    std::unique_ptr<LibHolder> lib;
    tess_test::TempDir dir{"tess_convert_ui"};
    ScriptedUi ui;
};

// One successful run per export, with expected values that can be worked out by hand. The scripts
// also check some of the defaults the dialogs open with.
TEST_F(ConvertExportsTest, EachCommandWritesItsFileFromWhatItsDialogWasGiven) {
    struct Case {
        const char* exportName;
        const char* caption;
        const char* suffix;
        std::string input;
        Script script;
        std::string lastLines;  // the extended column-name line and the rows
    };
    const Case cases[] = {
        {"Fun_GPStoUTC", "GPSTOUTC", kGpsToUtcSuffix, "% Week Second\n2300 345600\n",
         [](DialogDriver& d) {
             // The lists offer entries as number:name, taken from the % line of the input.
             EXPECT_EQ(d.Items(IDC_GPS_WEEK), (Strings{"1:Week", "2:Second"}));
             EXPECT_EQ(d.Text(IDC_LEAP), "15");
             d.ChooseText(IDC_GPS_WEEK, "1:Week");
             d.Type(IDC_GPS_SECOND, "2");  // a typed column number works as well
             // 2300 weeks of 604800 s plus 345600 s, counted from the GPS epoch at 315964800, make
             // 1707350400; less 18 leap seconds that is 1707350382. It lies 18 s before midnight,
             // hence a DayTime of 86382.
             d.Type(IDC_LEAP, "18");
             d.Check(IDC_DAYTIME, true);
             d.Ok();
         },
         "% Week Second UTC DayTime\r\n2300 345600 1707350382.00 86382.00\r\n"},
        {"Fun_UTCtoGPS", "UTCTOGPS", kUtcToGpsSuffix, "% t dt\n1707350382 0.5\n",
         [](DialogDriver& d) {
             EXPECT_EQ(d.Text(IDC_LEAP), "15");
             d.ChooseText(IDC_UTC, "1:t");
             // The tick comes first because the added-time list is enabled only while it is set.
             // The sum runs the other way here: 1707350382 + 0.5 + 18 gives second 345600.50 of
             // week 2300.
             d.Check(IDC_ADD_TIME, true);
             d.ChooseText(IDC_ADDED_TIME, "2:dt");
             d.Type(IDC_LEAP, "18");
             d.Ok();
         },
         "% t dt Week Second\r\n1707350382 0.5 2300 345600.50\r\n"},
        {"Fun_UTCtoHMS", "UTCTOHMS", kUtcToHmsSuffix, "% t\n0\n",
         [](DialogDriver& d) {
             d.ChooseText(IDC_UTC, "1:t");
             d.Check(IDC_HMS_ZONE, true);
             // Zone hours are added on the way from UTC, so second 0 reads as 8 o'clock on 1
             // January 1970.
             d.Type(IDC_ZONE_HOURS, "8");
             d.Ok();
         },
         "% t year month day hour minute second\r\n0 1970  1  1  8  0  0.00\r\n"},
        {"Fun_HMStoUTC", "HMSTOUTC", kHmsToUtcSuffix, "% y m d h mi s\n2012 1 1 8 0 0\n",
         [](DialogDriver& d) {
             d.Type(IDC_HMS_COLUMNS, "1 2 3 4 5 6");
             d.Check(IDC_DAYTIME, true);
             d.Check(IDC_HMSTOUTC_ZONE, true);
             // Here the zone hours are subtracted: 8 o'clock in zone 8 is midnight UTC,
             // 1325376000, which leaves a DayTime of 0.
             d.Type(IDC_ZONE_HOURS, "8");
             d.Ok();
         },
         "% y m d h mi s UTC DayTime\r\n2012 1 1 8 0 0 1325376000.00     0.00\r\n"},
        {"Fun_YearDaytoUTC", "YDAYTOUTC", kYearDayToUtcSuffix, "% d h m s\n1 0 0 0\n",
         [](DialogDriver& d) {
             // The rows hold no year, so it comes from this edit. Days count from 1: day 1 at
             // 0:0:0 with 2012 is 1325376000.
             EXPECT_EQ(d.Text(IDC_YEAR), "2012");
             d.Type(IDC_YDAY_COLUMNS, "1 2 3 4");
             d.Ok();
         },
         "% d h m s UTC\r\n1 0 0 0 1325376000.00\r\n"},
        {"Fun_UTCtoYearDay", "UTCTOYDAY", kUtcToYearDaySuffix, "% t\n1325375990\n",
         [](DialogDriver& d) {
             d.ChooseText(IDC_UTC, "1:t");
             // The input lies 10 s before the start of 2012, the year the dialog opens with. The
             // result stays on day 1 with -10 seconds, and DayTime is negative too, instead of
             // moving to the last day of 2011.
             d.Check(IDC_DAYTIME, true);
             d.Ok();
         },
         "% t day hour min sec DayTime\r\n1325375990   1  0  0 -10.00   -10.00\r\n"},
        {"Fun_DtoDMS", "DTODMS", kDegToDmsSuffix, "% lat\n2.3\n",
         [](DialogDriver& d) {
             d.ChooseText(IDC_DEGREE_COLUMN, "1:lat");
             d.Ok();
         },
         "% lat lat_D lat_M lat_S\r\n2.3 2 18 0.0000\r\n"},
        {"Fun_DMStoD", "DMSTOD", kDmsToDegSuffix, "% d m s\n-30 30 0\n",
         [](DialogDriver& d) {
             d.Type(IDC_DMS_COLUMNS, "1 2 3");
             d.Ok();
         },
         "% d m s Degree\r\n-30 30 0 -29.50000000\r\n"},
        {"Fun_Period", "PERIOD", kPeriodSuffix, "% h\n350\n10\n",
         [](DialogDriver& d) {
             EXPECT_EQ(d.Text(IDC_PERIOD_LOWER), "0");
             EXPECT_EQ(d.Text(IDC_PERIOD_UPPER), "0");
             d.Check(IDC_PERIOD_UNFOLD, true);
             // Both bounds start at 0, which is an empty interval, so at least one has to be
             // typed. With 0 to 360 the drop from 350 to 10 unfolds to 370.
             d.Type(IDC_PERIOD_UPPER, "360");
             d.ChooseText(IDC_PERIOD_COLUMN, "1:h");
             d.Ok();
         },
         "% h h_Period\r\n350  350.00000000\r\n10  370.00000000\r\n"},
        {"Fun_Normalize", "NORMALIZE", kNormalizeSuffix, "% e n k\n1 0 90\n",
         [](DialogDriver& d) {
             d.ChooseText(IDC_NORM_EAST, "1:e");
             d.ChooseText(IDC_NORM_NORTH, "2:n");
             // East 1 and north 0 turned by an azimuth of 90 degrees give 0 and -1.
             d.ChooseText(IDC_NORM_AZIMUTH, "3:k");
             d.Check(IDC_NORM_DEGREES, true);
             d.Ok();
         },
         "% e n k K_e K_n\r\n1 0 90  0.000000 -1.000000\r\n"},
        {"Fun_Orthogo", "ORTHOGO", kOrthogoSuffix, "% a\n7\n",
         [](DialogDriver& d) {
             // With both constant checks set, angles and vector come from the edits and no column
             // is chosen; the 7 in the file is only copied through. The inverse rotation by 90
             // takes the vector 1 0 0 to 0 1 0.
             d.Check(IDC_ORTHO_ANGLES_CONST, true);
             d.Type(IDC_ORTHO_AZ_VALUE, "90");
             d.Check(IDC_ORTHO_VECTOR_CONST, true);
             d.Type(IDC_ORTHO_VX_VALUE, "1");
             d.Check(IDC_ORTHO_DEGREES, true);
             d.Check(IDC_INVERSE, true);
             d.Ok();
         },
         "% a Ve Vn Vr\r\n7  0.000000  1.000000  0.000000\r\n"},
        {"Fun_Guess", "GUESS", kGaussSuffix, "% lon lat\n123 30\n",
         [](DialogDriver& d) {
             EXPECT_EQ(d.Text(IDC_GAUSS_MERIDIAN), "0");
             d.ChooseText(IDC_GAUSS_X, "1:lon");
             d.ChooseText(IDC_GAUSS_Y, "2:lat");
             // The point lies 3 degrees east of this meridian. GuessX is its distance of 289525.46
             // plus the 500000 that the easting tick adds.
             d.Type(IDC_GAUSS_MERIDIAN, "120");
             d.Check(IDC_GAUSS_DEGREES, true);
             d.Check(IDC_GAUSS_EASTING, true);
             d.Ok();
         },
         "% lon lat GuessX GuessY\r\n123 30  789525.46  3323905.46\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        // A separate input name for each export keeps the inputs and outputs of the loop apart in
        // the one folder.
        const std::string name = std::string("in_") + c.exportName;
        const std::string path = dir.write(name + ".dat", c.input);
        // Queued before the call, since the export opens the dialog and waits for it. Capturing c
        // by reference works because the script runs within the same pass of the loop.
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), c.caption);
            c.script(d);
        });
        EXPECT_TRUE(command(c.exportName)(path.c_str()));
        const std::string output = tess_test::readAll(outputOf(name, c.suffix));
        // The output starts with the input's own % line, now ending in CR LF; lastLines then holds
        // the extended line and the rows.
        const std::string header = c.input.substr(0, c.input.find('\n')) + "\r\n";
        EXPECT_EQ(output, header + c.lastLines);
        // A successful command shows no message, and Errors stays empty when the scripts ran as
        // planned.
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// Each check is tried in three states: as the dialog opens, ticked, and unticked again. The last
// one shows that clearing the tick restores the first state.
TEST_F(ConvertExportsTest, ChecksSwitchTheirControlsOnEveryClick) {
    struct Case {
        const char* exportName;
        int check;
        std::vector<int> enabled;   // while ticked
        std::vector<int> disabled;  // while ticked
    };
    const Case cases[] = {
        {"Fun_UTCtoGPS", IDC_ADD_TIME, {IDC_ADDED_TIME}, {}},
        {"Fun_UTCtoHMS", IDC_HMS_ADD_TIME, {IDC_ADDED_TIME}, {}},
        {"Fun_UTCtoHMS", IDC_HMS_ZONE, {IDC_ZONE_HOURS}, {}},
        {"Fun_HMStoUTC", IDC_HMSTOUTC_ZONE, {IDC_ZONE_HOURS}, {}},
        {"Fun_UTCtoYearDay", IDC_ADD_TIME, {IDC_ADDED_TIME}, {}},
        {"Fun_Orthogo", IDC_ORTHO_ANGLES_CONST, {IDC_ORTHO_AX_VALUE, IDC_ORTHO_AY_VALUE, IDC_ORTHO_AZ_VALUE},
         {IDC_ORTHO_AX, IDC_ORTHO_AY, IDC_ORTHO_AZ}},
        {"Fun_Orthogo", IDC_ORTHO_VECTOR_CONST, {IDC_ORTHO_VX_VALUE, IDC_ORTHO_VY_VALUE, IDC_ORTHO_VZ_VALUE},
         {IDC_ORTHO_VX, IDC_ORTHO_VY, IDC_ORTHO_VZ}},
    };
    const std::string path = dir.write("in.dat", "% a b c\n1 2 3\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exportName) + " " + std::to_string(c.check));
        ui.OnDialog([&](DialogDriver& d) {
            // One flag serves both lists: the controls in enabled follow the tick and those in
            // disabled do the opposite. An empty list checks nothing.
            auto expectEnabled = [&](bool ticked) {
                for (int id : c.enabled) EXPECT_EQ(d.Enabled(id), ticked) << id;
                for (int id : c.disabled) EXPECT_EQ(d.Enabled(id), !ticked) << id;
            };
            expectEnabled(false);
            d.Check(c.check, true);
            expectEnabled(true);
            d.Check(c.check, false);
            expectEnabled(false);
            d.Cancel();
        });
        // A cancelled dialog makes the command return false without a message.
        EXPECT_FALSE(command(c.exportName)(path.c_str()));
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// Both exports with a year edit must have the spin tied to it, with the same range.
TEST_F(ConvertExportsTest, YearSpinStepsBetween1980And2100) {
    const std::string path = dir.write("in.dat", "% t\n0\n");
    for (const char* exportName : {"Fun_YearDaytoUTC", "Fun_UTCtoYearDay"}) {
        SCOPED_TRACE(exportName);
        ui.OnDialog([&](DialogDriver& d) {
            plat::SpinButton spin = d.dialog().SpinButtonAt(IDC_YEAR_SPIN);
            EXPECT_EQ(spin.GetBuddy(), IDC_YEAR);
            EXPECT_EQ(spin.GetRange(), (std::pair<int, int>{1980, 2100}));
            // Steps from the 2012 the dialog opens with.
            spin.Step(1);
            EXPECT_EQ(d.Text(IDC_YEAR), "2013");
            // The spin has to start from the typed text, not from its own last position, which
            // would lead to 2014. At the upper limit a further step stays at 2100 and does not
            // wrap to 1980.
            d.Type(IDC_YEAR, "2100");
            spin.Step(1);
            EXPECT_EQ(d.Text(IDC_YEAR), "2100");
            d.Cancel();
        });
        EXPECT_FALSE(command(exportName)(path.c_str()));
    }
    EXPECT_TRUE(ui.Errors().empty());
}

// Four dialogs take part for each export: the command's own, and one column picker for each of the
// three clicks.
TEST_F(ConvertExportsTest, PickerButtonsWriteTheChosenColumnsIntoTheirEdit) {
    struct Case {
        const char* exportName;
        int edit;
        const char* picked;
    };
    const Case cases[] = {
        {"Fun_HMStoUTC", IDC_HMS_COLUMNS, "3 4 5 6 7 8"},   // without the final blank
        {"Fun_YearDaytoUTC", IDC_YDAY_COLUMNS, "3 4 5 6 7 8 "},
        {"Fun_DMStoD", IDC_DMS_COLUMNS, "3 4 5 6 7 8 "},
    };
    // Eight columns, of which the last six get picked, so a result that merely listed the first
    // six would not match.
    const std::string path = dir.write("in.dat", "% a b c d e f g h\n1 2 3 4 5 6 7 8\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        // Messages add up across the loop, so they are cleared for the exact comparison at the end
        // of each pass.
        ui.ClearMessages();
        // Scripts are used in the order in which dialogs open. This one goes to the command's
        // dialog and is still running while the three queued below answer its clicks.
        ui.OnDialog([&](DialogDriver& d) {
            // A known text in the edit makes it visible whether a picker wrote to it.
            d.Type(c.edit, "old");
            d.Click(IDC_PICK_COLUMNS);  // nothing chosen: the edit keeps its text
            EXPECT_EQ(d.Text(c.edit), "old");
            d.Click(IDC_PICK_COLUMNS);  // cancelled: the same
            EXPECT_EQ(d.Text(c.edit), "old");
            d.Click(IDC_PICK_COLUMNS);
            EXPECT_EQ(d.Text(c.edit), c.picked);
            d.Cancel();
        });
        // First click: OK with no column picked, which brings up the one message expected below.
        ui.OnDialog([](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "SELECTCOL");
            d.Ok();
        });
        // Second click: a column is picked before the cancel, so this shows that the pick is
        // dropped, and without a message.
        ui.OnDialog([](DialogDriver& d) {
            pickColumn(d, 0);
            d.Cancel();
        });
        ui.OnDialog([](DialogDriver& d) {
            // The list shows numbered names, not the a to h of the % line.
            EXPECT_EQ(d.Items(1027), (Strings{"Column1", "Column2", "Column3", "Column4", "Column5", "Column6",
                                              "Column7", "Column8"}));
            // Rows 2 to 7 are columns 3 to 8, and the edit receives them in the order of the
            // double-clicks.
            for (int row = 2; row < 8; ++row) pickColumn(d, row);
            d.Ok();
        });
        EXPECT_FALSE(command(c.exportName)(path.c_str()));
        EXPECT_EQ(ui.MessageTexts(), Strings{"未选择列!"});
        EXPECT_TRUE(ui.Errors().empty());
    }
}

// Runs every export through a cancel, three paths that cannot be opened and a library that cannot
// be loaded.
TEST_F(ConvertExportsTest, FailuresEveryCommandShares) {
    const char* exports[] = {"Fun_GPStoUTC", "Fun_UTCtoGPS", "Fun_UTCtoHMS", "Fun_HMStoUTC",
                             "Fun_YearDaytoUTC", "Fun_UTCtoYearDay", "Fun_DtoDMS", "Fun_DMStoD",
                             "Fun_Period", "Fun_Normalize", "Fun_Orthogo", "Fun_Guess"};
    const std::string path = dir.write("in.dat", "% a\n1\n");
    // Never created, so opening it has to fail.
    const std::string missing = dir.path() + "/missing.dat";
    for (const char* exportName : exports) {
        SCOPED_TRACE(exportName);
        PathCommand fn = command(exportName);
        // Stops the test before a null pointer is called.
        ASSERT_NE(fn, nullptr);
        ui.ClearMessages();
        // Only one script is queued, and the cancel uses it up. The four calls after it have to
        // fail before they open a dialog.
        ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
        EXPECT_FALSE(fn(path.c_str()));
        EXPECT_EQ(ui.MessageTexts(), Strings{});
        EXPECT_FALSE(fn(missing.c_str()));
        EXPECT_FALSE(fn(nullptr));
        EXPECT_FALSE(fn(""));
        // Varnesk itself is already loaded and stays so; only what a command loads during its call
        // is looked for in this folder.
        tess::setLibraryFolder(dir.path());  // no Penwold there
        EXPECT_FALSE(fn(path.c_str()));
        tess::setLibraryFolder(TESS_BIN_DIR);
        // The order matches the calls: missing, null and empty path, then the failed load. The
        // cancel adds nothing.
        EXPECT_EQ(ui.MessageTexts(), (Strings{tess::kOpenFailedText, tess::kOpenFailedText, tess::kOpenFailedText,
                                              tess::kLoadFailedText}));
        EXPECT_TRUE(ui.Errors().empty());
    }
    // Only the file of the command that was asked for, and none of a cancel.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// Unlike the shared failures, these come after OK: four from the parameters and one from a row of
// the data.
TEST_F(ConvertExportsTest, RefusedParametersAndRowsLeaveNoFile) {
    struct Case {
        const char* exportName;
        Script script;
        const char* message;
    };
    // Five column numbers are one too few for a date with time and one too many for day, hour,
    // minute and second. The period case keeps the bounds at 0 and 0.
    const Case cases[] = {
        {"Fun_HMStoUTC", [](DialogDriver& d) { d.Type(IDC_HMS_COLUMNS, "1 1 1 1 1"); d.Ok(); }, kTimeColumnsErrorText},
        {"Fun_YearDaytoUTC", [](DialogDriver& d) { d.Type(IDC_YDAY_COLUMNS, "1 1 1 1 1"); d.Ok(); }, kTimeColumnsErrorText},
        {"Fun_DMStoD", [](DialogDriver& d) { d.Type(IDC_DMS_COLUMNS, "1 1"); d.Ok(); }, kColumnsErrorText},
        {"Fun_Period", [](DialogDriver& d) { d.Ok(); }, kIntervalErrorText},
        {"Fun_UTCtoHMS", [](DialogDriver& d) { d.ChooseText(IDC_UTC, "1:t"); d.Ok(); }, kUtcErrorText},
    };
    // The first row converts and the second, some 31,700 years after 1970, does not. The time
    // conversion thus fails partway, and the output it may have begun must not remain.
    const std::string path = dir.write("in.dat", "% t\n0\n1e12\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        ui.ClearMessages();
        ui.OnDialog(c.script);
        EXPECT_FALSE(command(c.exportName)(path.c_str()));
        EXPECT_EQ(ui.MessageTexts(), Strings{c.message});
        EXPECT_TRUE(ui.Errors().empty());
    }
    // The one entry is in.dat, which all cases share, so a file left by any of them would raise
    // the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace
