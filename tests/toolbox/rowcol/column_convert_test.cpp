// LUTC->年月日, 年月日->LUTC, 度->度分秒 and 度分秒->度: the conversions on
// tables of values (expected figures from GNU date, python's datetime and
// GeoConvert), and whole runs through the dialogs compared byte for byte.
#include <string>
#include <vector>

#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/dms_convert.h"
#include "toolbox/rowcol/lutc_convert.h"

namespace rowcol_test {
namespace {

using brackwell::DateFields;

constexpr int kSingleFile = 1;  // item of the file-type row

// ---------------------------------------------------------------- LUTC

TEST(LutcCalendar, SecondsToLocalTime) {
    // The zone is added to the seconds before the calendar fields are worked out: 1589689845 + 8 x
    // 3600 is 12:30:45 on 17 May 2020, and -18000 in zone 5 is exactly second 0, midnight. The
    // cases include both ends of the accepted span, the first second of 1601 and the last of
    // 30827; the second loop steps one second or one hour beyond them and expects an empty result.
    struct Case {
        int64_t lutc, zone;
        tess::CivilTime local;
    } cases[] = {
        {0, 8, {1970, 1, 1, 8, 0, 0}},
        {-1, 0, {1969, 12, 31, 23, 59, 59}},
        {1589689845, 8, {2020, 5, 17, 12, 30, 45}},
        {2147483648, 0, {2038, 1, 19, 3, 14, 8}},
        {253402300800, 0, {10000, 1, 1, 0, 0, 0}},
        {-11644473600, 0, {1601, 1, 1, 0, 0, 0}},
        {910670515199, 0, {30827, 12, 31, 23, 59, 59}},
        {-18000, 5, {1970, 1, 1, 0, 0, 0}},
        {18000, -5, {1970, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lutc);
        const auto t = brackwell::localTimeOfLutc(c.lutc, c.zone);
        // ASSERT rather than EXPECT, because the next check dereferences t and an empty optional
        // has no value to read.
        ASSERT_TRUE(t);
        EXPECT_EQ(std::vector<int64_t>({t->year, t->month, t->day, t->hour, t->minute, t->second}),
                  std::vector<int64_t>({c.local.year, c.local.month, c.local.day, c.local.hour, c.local.minute,
                                        c.local.second}));
    }
    // Outside the span in local time, and zones whose offset overflows.
    for (auto [lutc, zone] : std::vector<std::pair<int64_t, int64_t>>{
             {-11644473601, 0}, {-11644473600, -1}, {910670515200, 0}, {910670515199, 1}, {INT64_MAX, 8},
             {INT64_MIN, 0}, {0, INT64_MAX / 1000}})
        EXPECT_FALSE(brackwell::localTimeOfLutc(lutc, zone)) << lutc << " " << zone;
}

// The inverse subtracts the zone: midnight of 1 January 1970 in zone 5 is 0 - 5 x 3600 = -18000.
// Fields out of range are refused, not carried over, so hour 24 does not become the next midnight.
// Month 65537 is 65536 + 1 and would pass as January if cut to 16 bits, so the range check has to
// see the full value.
TEST(LutcCalendar, LocalTimeToSeconds) {
    struct Case {
        DateFields local;
        int64_t zone;
        std::optional<int64_t> lutc;
    } cases[] = {
        {{2020, 5, 17, 12, 30, 45}, 8, 1589689845},
        {{2000, 2, 29, 0, 0, 0}, 0, 951782400},
        {{2038, 1, 19, 3, 14, 8}, 0, 2147483648},
        {{1601, 1, 1, 0, 0, 0}, 0, -11644473600},
        {{30827, 12, 31, 23, 59, 59}, 0, 910670515199},
        {{1970, 1, 1, 0, 0, 0}, 5, -18000},
        {{1970, 1, 1, 0, 0, 0}, -5, 18000},
        // No real date and time, or outside the span.
        {{1600, 12, 31, 23, 59, 59}, 0, std::nullopt},
        {{30828, 1, 1, 0, 0, 0}, 0, std::nullopt},
        {{2021, 2, 29, 0, 0, 0}, 0, std::nullopt},
        {{2021, 4, 31, 0, 0, 0}, 0, std::nullopt},
        {{2021, 0, 1, 0, 0, 0}, 0, std::nullopt},
        {{2021, 1, 0, 0, 0, 0}, 0, std::nullopt},
        {{2021, 1, 1, 24, 0, 0}, 0, std::nullopt},
        {{2021, 1, 1, 0, 60, 0}, 0, std::nullopt},
        {{2021, 1, 1, 0, 0, -1}, 0, std::nullopt},
        {{2021, 65537, 1, 0, 0, 0}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The trace is year and month only, 202102 for 29 February 2021, so the cases with day 0
        // and with hour 24 in January 2021 both show 202101.
        SCOPED_TRACE(c.local[0] * 100 + c.local[1]);
        // Both sides are optionals: a refused date must come back empty, and a number such as 0 or
        // -1 would not match it, since those are real seconds.
        EXPECT_EQ(brackwell::lutcOfLocalTime(c.local, c.zone), c.lutc);
    }
}

class Lutc : public RowColTest {};

// Each layout is converted forward through one dialog, and the resulting text then goes through
// the inverse dialog, so the two must agree on separators, column order and the zone.
TEST_F(Lutc, EveryLayoutWrittenAndReadBackUnchanged) {
    // 10.9 counts 10; the last row lies past the span once the zone is added.
    const std::string in = write("t.dat", "% t v\r\n0 a\r\n-1 b\r\n1589689845 c\r\n10.9 d\r\n910670515199 e\r\n");
    // What the way back yields for each row. Row 4 gives 10, not 10.9, because the fraction was
    // dropped going forward; row 5 holds no date any more, so it stays Invalid.
    const char* lutc[] = {"0", "-1", "1589689845", "10", "Invalid"};
    struct Case {
        int layout;  // item of the result layout
        std::string names;
        std::vector<std::string> rows;
    } cases[] = {
        {0, " YMDHMS",
         {"1970.01.01;08:00:00", "1970.01.01;07:59:59", "2020.05.17;12:30:45", "1970.01.01;08:00:10", "Invalid"}},
        {1, " YMD HMS",
         {"1970.01.01 08:00:00", "1970.01.01 07:59:59", "2020.05.17 12:30:45", "1970.01.01 08:00:10",
          "Invalid Invalid"}},
        {2, " year month day hour minute second",
         {"1970 01 01 08 00 00", "1970 01 01 07 59 59", "2020 05 17 12 30 45", "1970 01 01 08 00 10",
          "Invalid Invalid Invalid Invalid Invalid Invalid"}},
    };
    // The input rows as they stand; both conversions keep them in front and append their columns.
    // The order must match lutc and the rows of each case, since all three are indexed by the same
    // k.
    const std::vector<std::string> firsts = {"0 a", "-1 b", "1589689845 c", "10.9 d", "910670515199 e"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Messages pile up in ui across runs, and the checks below compare the whole list, so it
        // is emptied before each run.
        ui.ClearMessages();
        answer(in, {pick(1, kSingleFile), Entry{2, "1"}, Entry{5, "8"}, pick(8, c.layout)});
        Fun_LUTCToYMD();
        // The count is of rows, not fields: the six-column layout writes Invalid six times in the
        // last row and still reports 1. This message comes before the closing one.
        EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::invalidRowsText(1), brackwell::kLutcToYmdDoneText}));
        std::string expected = "% t v" + c.names + "\r\n";
        for (size_t k = 0; k < firsts.size(); ++k) expected += firsts[k] + " " + c.rows[k] + "\r\n";
        ASSERT_EQ(read("t_YMD.dat"), expected);

        // Back by the same layout with the default separators.
        ui.ClearMessages();
        // The text gets a file of its own, so the inverse writes ymd_LUTC.dat and t_YMD.dat stays
        // as it was.
        const std::string ymd = write("ymd.dat", expected);
        // The input has two columns, so the appended ones start at column 3: date and time joined
        // in 3, date in 3 and time in 4, or six parts in 3 to 8. The six are chosen in a separate
        // column dialog, so that branch needs a second answer.
        if (c.layout == 0) {
            answer(ymd, {pick(1, kSingleFile), pick(2, 0), Entry{3, "8"}, Entry{6, "3"}});
        } else if (c.layout == 1) {
            answer(ymd, {pick(1, kSingleFile), pick(2, 1), Entry{3, "8"}, Entry{8, "3"}, Entry{9, "4"}});
        } else {
            answer(ymd, {pick(1, kSingleFile), pick(2, 2), Entry{3, "8"}});
            answerColumns({{3}, {4}, {5}, {6}, {7}, {8}});
        }
        Fun_YMDToLUTC();
        // The Invalid text from the first pass is no date either, so the same row is counted
        // again.
        EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::invalidRowsText(1), brackwell::kYmdToLutcDoneText}));
        std::string back = "% t v" + c.names + " LUTC\r\n";
        for (size_t k = 0; k < firsts.size(); ++k) back += firsts[k] + " " + c.rows[k] + " " + lutc[k] + "\r\n";
        EXPECT_EQ(read("ymd_LUTC.dat"), back);
    }
}

// A zone of 5.5 counts as 5: second 0 becomes 05:00:00, not 05:30:00.
TEST_F(Lutc, ZoneIsWholeHours) {
    const std::string in = write("t.dat", "0\r\n");
    answer(in, {pick(1, kSingleFile), Entry{2, "1"}, Entry{5, "5.5"}, pick(8, 0)});
    Fun_LUTCToYMD();
    // With no invalid row the count message is left out altogether, not shown with 0.
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kLutcToYmdDoneText});
    EXPECT_EQ(read("t_YMD.dat"), "0 1970.01.01;05:00:00\r\n");  // no column-name line, none written
}

// This test calls the conversion directly instead of through the dialog. Layouts 4 and 6 lack the
// year and 5 and 7 lack year and month; the parameters fill these in, so 17 12:30:45 becomes 17
// May 2020. Without its seconds that row gives 1589689845 - 45 = 1589689800.
TEST_F(Lutc, DateLayoutsWithFixedYearAndMonth) {
    struct Case {
        int layout;
        std::string row;
        std::string lutc;
    } cases[] = {
        {1, "2020.05.17;12:30:45 x", "1589689845"},
        {1, "2000.02.29;08:00:00 x", "951782400"},
        {1, "2021.02.29;00:00:00 x", "Invalid"},
        {1, ";;; x", "Invalid"},  // no pieces: year 2000, month 0
        {2, "2020.05.17 12:30:45", "1589689845"},
        {2, "2020-05-17 12:30", "Invalid"},  // '-' is no separator: one piece, month 0
        {4, "05.17;12:30:45 x", "1589689845"},
        {5, "17;12:30:45 x", "1589689845"},
        {6, "05.17 12:30:45", "1589689845"},
        {7, "17 12:30:45", "1589689845"},
        {7, "17 12:30", "1589689800"},  // a missing second counts 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        brackwell::YmdToLutcParams p;
        p.path = write("d.dat", c.row + "\r\n");
        // These numbers are the parameter's own: the joined date and time is 1 here but item 0 in
        // the dialog tests.
        p.layout = c.layout;
        p.zoneHours = 8;
        p.year = 2020;
        p.month = 5;
        // Both are column 1, so one set of parameters serves the layouts with a joined column as
        // well as those with the date in column 1 and the time in column 2.
        p.timeColumn = 1;
        p.dateColumn = 1;
        p.hmsColumn = 2;
        // No count can be -1, so finding 0 below proves that the run set the value.
        int64_t invalid = -1;
        ASSERT_TRUE(brackwell::runYmdToLutc(p, feedback, invalid));
        EXPECT_EQ(invalid, c.lutc == "Invalid" ? 1 : 0);
        EXPECT_EQ(read("d_LUTC.dat"), c.row + " " + c.lutc + "\r\n");
    }
}

TEST_F(Lutc, SixColumnsTakeTypedValuesAndMustBeSix) {
    const std::string in = write("t.dat", "% m d h mi s\r\n5 17 12 30 45\r\n");
    answer(in, {pick(1, kSingleFile), pick(2, 2), Entry{3, "8"}});
    // The file has no year column, so the first of the six parts is the typed 2020 with column 0,
    // and the other five come from columns 1 to 5.
    answerColumns({{0, "", "2020"}, {1}, {2}, {3}, {4}, {5}});
    Fun_YMDToLUTC();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kYmdToLutcDoneText});
    EXPECT_EQ(read("t_LUTC.dat"), "% m d h mi s LUTC\r\n5 17 12 30 45 1589689845\r\n");

    // The first run left this file behind; unless it is removed, the exists check at the end could
    // not tell whether the refused run wrote anything.
    fs::remove(path("t_LUTC.dat"));
    ui.ClearMessages();
    answer(in, {pick(1, kSingleFile), pick(2, 2), Entry{3, "8"}});
    answerColumns({{1}, {2}, {3}, {4}, {5}});
    Fun_YMDToLUTC();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kDateSelectErrorText});
    EXPECT_FALSE(exists("t_LUTC.dat"));
}

// ---------------------------------------------------------------- angles

TEST(DmsText, DegreesToDms) {
    // One radian is 57.29578 degrees; 0.29578 x 60 = 17.7468 minutes and 0.7468 x 60 = 44.81
    // seconds. For 30.9999999 the seconds are 59.99964, which round to 60.00 and must carry
    // through the minutes into 31 degrees. A minus stands on each nonzero part, so -0.25 puts it
    // on the minutes alone. With no decimals the last part is still three characters wide, hence
    // 005 and 030.
    struct Case {
        double value;
        bool radians, minutesOnly, units;
        int64_t decimals;
        const char* text;
    } cases[] = {
        {30.5, false, false, false, 2, " 30 30 00.00"},
        {30.5, false, false, true, 2, " 30^30'00.00\""},
        {1.0, true, false, false, 2, " 57 17 44.81"},
        {57.29577951308232, false, false, false, 2, " 57 17 44.81"},
        {30.9999999, false, false, false, 2, " 31 00 00.00"},
        {-30.5, false, false, false, 2, " -30 -30 00.00"},
        {-0.25, false, false, false, 2, " 0 -15 00.00"},
        {5.0 / 3600, false, false, false, 0, " 0 00 005"},
        {30.5, false, true, false, 0, " 30 030"},
        {30.5, false, true, true, 4, " 30^30.0000'"},
        {1.0, true, true, false, 4, " 57 17.7468"},
    };
    for (const Case& c : cases) {
        brackwell::ToDmsParams p;
        p.radians = c.radians;
        p.minutesOnly = c.minutesOnly;
        p.withUnits = c.units;
        // Both counts are set, so a case holds whether its last part is minutes or seconds.
        p.minuteDecimals = p.secondDecimals = c.decimals;
        std::string out;
        // The function appends to the text and starts with a space, the separator from what a row
        // already holds; here the text was empty, so the space comes first.
        brackwell::appendDms(out, c.value, p);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(DmsText, TextToDegrees) {
    // The parts add up as 30 + 15/60 + 20/3600 = 30.255556. A hyphen is a sign only in front;
    // between numbers it separates. Exponents are read too, so 1.5e1:30 is 15 + 30/60 = 15.5.
    struct Case {
        const char* text;
        double degrees;
    } cases[] = {
        {"30\u00b015'20\"S", -30.255556},
        {"-30-15-20", -30.255556},
        {"120d30m00sec", -120.5},  // it holds an s
        {"N30 15 00E", 30.25},
        {".5", 5.0},  // a point after no digit is passed over
        {"+1.5e1:30", 15.5},
        {"", 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(brackwell::degreesOfText(c.text), c.degrees, 5e-7) << c.text;
    // A lone W has no digits but still makes the result negative, giving -0.0. A comparison by
    // value cannot tell that from 0, so the sign bit is tested.
    EXPECT_TRUE(std::signbit(brackwell::degreesOfText("W")));
}

class Dms : public RowColTest {};

TEST_F(Dms, ColumnsToDmsAndBack) {
    const std::string in = write("a.dat", "% lat lon\r\n30.5 -0.25\r\n");
    answer(in, {pick(2, kSingleFile), pick(4, 0), pick(5, 0), Entry{8, "2"}});
    // Each chosen column appends three, named after it with _D, _M and _S.
    answerColumns({{1}, {2}});
    Fun_ToDMS();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kToDmsDoneText});
    EXPECT_EQ(read("a_DMS.dat"),
              "% lat lon lat_D lat_M lat_S lon_D lon_M lon_S\r\n30.5 -0.25 30 30 00.00 0 -15 00.00\r\n");

    // Triples back to degrees; signs as they stand in each column.
    ui.ClearMessages();
    const std::string dms = path("a_DMS.dat");
    // Item 2 of row 5 takes the chosen columns in threes, item 1 in pairs and item 0 singly. Each
    // result is named after the first column of its group.
    answer(dms, {pick(2, kSingleFile), pick(5, 2), Entry{8, "6"}});
    answerColumns({{3}, {4}, {5}, {6}, {7}, {8}});
    Fun_DMSToDeg();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kDmsToDegDoneText});
    // Each part counts with its own sign, so 0 -15 00.00 gives 0 - 15/60 = -0.25 although the
    // degrees show no minus.
    EXPECT_EQ(read("a_DMS_Deg.dat"),
              "% lat lon lat_D lat_M lat_S lon_D lon_M lon_S lat_D_Deg lon_D_Deg\r\n"
              "30.5 -0.25 30 30 00.00 0 -15 00.00 30.500000 -0.250000\r\n");
}

TEST_F(Dms, TextsPairsAndGroupsThatDoNotFit) {
    // No column-name line: none written.
    const std::string in = write("b.dat", "30\u00b015'20\"S -30 15 W\r\n");
    answer(in, {pick(2, kSingleFile), pick(5, 0), Entry{8, "6"}});
    answerColumns({{1}, {4}});
    Fun_DMSToDeg();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kDmsToDegDoneText});
    // The lone W comes out as -0.000000, its sign kept in print.
    EXPECT_EQ(read("b_Deg.dat"), "30\u00b015'20\"S -30 15 W -30.255556 -0.000000\r\n");

    ui.ClearMessages();
    answer(in, {pick(2, kSingleFile), pick(5, 1), Entry{8, "6"}});
    answerColumns({{2}, {3}});
    Fun_DMSToDeg();
    // A pair is a plain sum: -30 + 15/60 = -29.75, not -30.25, because the minutes column has no
    // minus of its own. The earlier b_Deg.dat is replaced, not extended.
    EXPECT_EQ(read("b_Deg.dat"), "30\u00b015'20\"S -30 15 W -29.750000\r\n");

    // Three columns are no whole pairs: refused before any output.
    fs::remove(path("b_Deg.dat"));
    ui.ClearMessages();
    answer(in, {pick(2, kSingleFile), pick(5, 1), Entry{8, "6"}});
    answerColumns({{1}, {2}, {3}});
    Fun_DMSToDeg();
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kDmsGroupsErrorText});
    EXPECT_FALSE(exists("b_Deg.dat"));
}

}  // namespace
}  // namespace rowcol_test
