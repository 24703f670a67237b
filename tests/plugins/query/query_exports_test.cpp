// CreateCheck of Parlock loaded by name as the host loads it, its two
// calculators driven through the scripted UI.
#include <gtest/gtest.h>

#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/query/check_dialog.h"
#include "plugins/query/earth_dialog.h"
#include "plugins/query/value_convert.h"

namespace {

using namespace parlock;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Strings = std::vector<std::string>;

// Holds the loaded library, its CreateCheck and the scripted UI for one test. A test first queues
// its dialog handlers on ui, then calls createCheck, then looks at the messages and errors
// gathered meanwhile.
struct QueryExportTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Parlock.dll");
        // A fatal failure in SetUp makes gtest skip the test body, so createCheck is not called
        // while it is null.
        ASSERT_NE(lib->handle(), nullptr);
        createCheck = lib->find<void (*)()>("CreateCheck");
        ASSERT_NE(createCheck, nullptr);
    }
    // createCheck points into this library, so the holder has to live as long as the pointer is
    // used.
    std::unique_ptr<LibHolder> lib;
    void (*createCheck)() = nullptr;
    ScriptedUi ui;
};

TEST_F(QueryExportTest, ValueConverterRowsConvertBothWays) {
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "CHECK");
        const std::pair<int, const char*> defaults[] = {
            {IDC_DATE, "xxxx:xx:xx"}, {IDC_TIME, "xx:xx:xx"}, {IDC_UTC, "0"}, {IDC_DAYTIME, "xxxxx: xx:xx:xx"},
            {IDC_DEG, "0"}, {IDC_DMS, "xxx^xx'xx.xx\""}, {IDC_DM, "xxx^xx.xx'"}, {IDC_RAD, "0"}, {IDC_LAT, "0"},
        };
        for (const auto& [id, text] : defaults) EXPECT_EQ(d.Text(id), text) << id;

        // 19760 whole days are 1707264000 s, and the 86382 s left over are 23:59:42. One click
        // fills the date, time and day fields.
        d.Type(IDC_UTC, "1707350382");
        d.Click(IDC_UTC_TO_DATE);
        EXPECT_EQ(d.Text(IDC_DATE), "2024:02:07");
        EXPECT_EQ(d.Text(IDC_TIME), "23:59:42");
        EXPECT_EQ(d.Text(IDC_DAYTIME), "19760: 23:59:42");
        d.Type(IDC_DATE, "2000:01:01");
        d.Type(IDC_TIME, "00:00:00");
        d.Click(IDC_DATE_TO_UTC);
        EXPECT_EQ(d.Text(IDC_UTC), "946684800");
        d.Type(IDC_DAYTIME, "1: 1:1:1");
        d.Click(IDC_DAYTIME_TO_UTC);
        EXPECT_EQ(d.Text(IDC_UTC), "90061");

        d.Type(IDC_LAT, "45");
        d.Click(IDC_GRAVITY_OF_LAT);
        EXPECT_EQ(d.Text(IDC_GRAVITY), "980619.777");

        // GBK stores this character as the bytes D6 D0. The ANSI field shows the pair swapped, the
        // byte field in the order of the bytes.
        d.Type(IDC_TEXT, "中");
        d.Click(IDC_TEXT_TO_HEX);
        EXPECT_EQ(d.Text(IDC_ANSI_HEX), "D0D6 ");
        EXPECT_EQ(d.Text(IDC_BYTE_HEX), "D6D0 ");
        // The text is emptied first so that the character can only come from the hex field. The
        // byte, double and float rows below clear their target for the same reason.
        d.Type(IDC_TEXT, "");
        d.Click(IDC_ANSI_TO_TEXT);
        EXPECT_EQ(d.Text(IDC_TEXT), "中");
        d.Type(IDC_TEXT, "");
        d.Click(IDC_BYTES_TO_TEXT);
        EXPECT_EQ(d.Text(IDC_TEXT), "中");

        d.Type(IDC_DEG, "30.5");
        d.Click(IDC_DEG_TO_DMS);
        EXPECT_EQ(d.Text(IDC_DMS), " 30^ 30' 0.00\"");
        EXPECT_EQ(d.Text(IDC_DM), " 30^ 30.00'");
        // The text just produced is fed back with a hemisphere letter: S turns 30.5 into -30.5,
        // and -30.5 * pi / 180 = -0.53233.
        d.Type(IDC_DMS, d.Text(IDC_DMS) + "S");
        d.Click(IDC_DMS_TO_DEG);
        EXPECT_EQ(d.Text(IDC_DEG), "-30.50000000");
        EXPECT_EQ(d.Text(IDC_RAD), "-5.3233e-01");
        d.Type(IDC_RAD, "0.5235987755982988");
        d.Click(IDC_RAD_TO_DMS);
        EXPECT_EQ(d.Text(IDC_DMS), " 30^ 0' 0.00\"");
        EXPECT_EQ(d.Text(IDC_DEG), "-30.50000000");  // the degree field is left as it was
        d.Type(IDC_DM, "30^30.00'W");
        d.Click(IDC_DM_TO_DEG);
        EXPECT_EQ(d.Text(IDC_DEG), "-30.50000000");

        d.Type(IDC_DEC, "1");
        d.Click(IDC_DEC_TO_HEX);
        EXPECT_EQ(d.Text(IDC_HEX), "00 00 00 00   00 00 00 01");
        EXPECT_EQ(d.Text(IDC_DOUBLE_BYTES), "01 00 00 00   00 00 00 00");
        d.Type(IDC_DOUBLE, "1.0");
        d.Click(IDC_DOUBLE_TO_HEX);
        EXPECT_EQ(d.Text(IDC_HEX), "3F F0 00 00   00 00 00 00");
        // The same eight bytes are read in two ways: 3FF0000000000000 is 1023 * 2^52 =
        // 4607182418800017408 as an integer and 1.0 as a double.
        d.Click(IDC_HEX_TO_DEC);
        EXPECT_EQ(d.Text(IDC_DEC), "4607182418800017408");
        EXPECT_EQ(d.Text(IDC_DOUBLE), "1.00000000");
        d.Type(IDC_DOUBLE, "");
        // This row reads the field with the lowest byte first, which held the integer 1 when last
        // checked. Those bytes would show as 0.00000000, so the result also proves that a click
        // since then refreshed the field.
        d.Click(IDC_DOUBLE_BYTES_TO_DEC);
        EXPECT_EQ(d.Text(IDC_DOUBLE), "1.00000000");
        d.Type(IDC_FLOAT, "1.5");
        d.Click(IDC_FLOAT_TO_BYTES);
        EXPECT_EQ(d.Text(IDC_FLOAT_BYTES), "00 00 C0 3F");
        d.Type(IDC_FLOAT, "");
        d.Click(IDC_BYTES_TO_FLOAT);
        EXPECT_EQ(d.Text(IDC_FLOAT), "1.50000000");
        d.Click(plat::IDOK);  // 关闭
    });
    createCheck();
    // A refused conversion shows a message, so an empty list means that the clicks above were
    // accepted.
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(QueryExportTest, RefusedInputChangesNothing) {
    ui.OnDialog([](DialogDriver& d) {
        // 14 digits, an invalid date, bytes that are no GBK text.
        d.Type(IDC_HEX, "3F F0 00 00 00 00 00");
        d.Type(IDC_DEC, "7");
        d.Click(IDC_HEX_TO_DEC);
        EXPECT_EQ(d.Text(IDC_DEC), "7");
        d.Type(IDC_DATE, "2023:02:29");
        d.Type(IDC_TIME, "00:00:00");
        d.Click(IDC_DATE_TO_UTC);
        EXPECT_EQ(d.Text(IDC_UTC), "0");
        // One second past 9999:12:31 23:59:59, the last moment the calendar row takes.
        d.Type(IDC_UTC, "253402300800");
        d.Click(IDC_UTC_TO_DATE);
        EXPECT_EQ(d.Text(IDC_DATE), "2023:02:29");
        d.Type(IDC_TEXT, "abc");
        d.Type(IDC_ANSI_HEX, "FF");
        d.Click(IDC_ANSI_TO_TEXT);
        EXPECT_EQ(d.Text(IDC_TEXT), "abc");
        // A latitude that is no number: the platform's prompt, and nothing
        // read or written back, so the typed texts stay.
        d.Type(IDC_LAT, "north");
        // The button pressed next belongs to another row, and its seconds are valid: they would
        // give 1970:01:01. The bad latitude stops that row too, so the date typed earlier is still
        // there.
        d.Type(IDC_UTC, "0");
        d.Click(IDC_UTC_TO_DATE);
        EXPECT_EQ(d.Text(IDC_LAT), "north");
        EXPECT_EQ(d.Text(IDC_DATE), "2023:02:29");
        d.Click(plat::IDOK);  // closes all the same
    });
    createCheck();
    // In click order: hex digits, date, seconds, GBK bytes, then the prompt for the latitude.
    // Closing with the bad latitude still in its field adds no sixth text.
    EXPECT_EQ(ui.MessageTexts(),
              (Strings{kTransFailedText, kTransFailedText, kTransFailedText, kTransFailedText, "请输入数字!"}));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(QueryExportTest, EllipsoidCalculatorFromTheMenu) {
    // Two handlers serve two dialogs, in the order they are queued: this one opens the calculator
    // from the menu and closes the converter, the next one drives the calculator.
    ui.OnDialog([](DialogDriver& d) {
        d.Click(ID_MORE_EARTH);
        d.Click(plat::IDOK);
    });
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "EARTH");
        d.Type(IDC_EARTH_LAT, "45");
        d.Click(IDC_ARC_OF_LAT);
        EXPECT_EQ(d.Text(IDC_EARTH_LEN), "4984944.378");
        d.Type(IDC_EARTH_LAT, "");
        d.Click(IDC_LAT_OF_ARC);
        EXPECT_EQ(d.Text(IDC_EARTH_LAT), "45.000000");

        d.Type(IDC_EARTH_LAT1, "39");
        d.Type(IDC_EARTH_LON1, "116");
        d.Type(IDC_EARTH_LAT2, "38");
        d.Type(IDC_EARTH_LON2, "115");
        d.Click(IDC_GEODETIC_INVERSE);
        EXPECT_EQ(d.Text(IDC_EARTH_A1), "218.474");
        EXPECT_NEAR(tess::toDouble(d.Text(IDC_EARTH_S)), 141178.0596, 0.001);  // GeographicLib
        EXPECT_EQ(d.Text(IDC_EARTH_A2), "37.851406");

        // Both problems share their fields. Azimuth 1 and the distance, just written by the
        // inverse, are input here, while the second point, typed in before, becomes output; 38 and
        // 115 must give way to the new values.
        d.Type(IDC_EARTH_LAT1, "30");
        d.Type(IDC_EARTH_LON1, "120");
        d.Type(IDC_EARTH_A1, "45");
        d.Type(IDC_EARTH_S, "100000");
        d.Click(IDC_GEODETIC_DIRECT);
        EXPECT_EQ(d.Text(IDC_EARTH_LAT2), "30.635784");
        EXPECT_EQ(d.Text(IDC_EARTH_LON2), "120.737595");
        EXPECT_EQ(d.Text(IDC_EARTH_A2), "225.372345");

        // Colons and commas separate the numbers as spaces do, and a missing one counts as 0: the
        // last text is the points (0, 0) and (3, 0), 3 * 60 = 180 minutes apart.
        for (const auto& [points, minutes] : {std::pair{"0 0 0 1", "60.0000"}, {"0 60 1 60", "30.0000"}, {"0:0,3", "180.0000"}}) {
            d.Type(IDC_TWO_POINTS, points);
            d.Click(IDC_POSITION_DIFF);
            EXPECT_EQ(d.Text(IDC_POS_DIFF), minutes) << points;
        }
        d.Cancel();  // 关闭
    });
    createCheck();
    EXPECT_EQ(ui.DialogCaptions(), (Strings{"CHECK", "EARTH"}));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
