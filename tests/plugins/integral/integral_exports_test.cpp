// Summerel's exports loaded by name as the host loads them and driven through
// their dialogs with the scripted UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/coldialogs/column_list_dialog.h"
#include "plugins/integral/integral_dialog.h"
#include "test_files.h"

namespace {

using namespace summerel;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::readAll;
using Texts = std::vector<std::string>;

// Calls two commands of Summerel.dll by their export names while a scripted user answers their
// dialogs. A test queues a script with OnDialog, then calls the export; the script plays while
// that call is running, and the test afterwards compares the return value, the output file's bytes
// and the collected messages. The library folder has to be set before the library is loaded, so
// SetUp does both in that order. Input and output live in a temporary folder owned by the fixture.
struct IntegralExports : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Summerel.dll");
        ASSERT_NE(lib->handle(), nullptr);
        integral = lib->find<tess::FunPathCommand>("Fun_Integral");
        integLonLat = lib->find<tess::FunPathCommand>("Fun_IntegLonLat");
        ASSERT_TRUE(integral && integLonLat);
    }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // Declared first, so it is destroyed last: the folder and the scripted UI go before the
    // library holder does.
    std::unique_ptr<LibHolder> lib;
    tess::FunPathCommand integral = nullptr, integLonLat = nullptr;
    tess_test::TempDir dir{"tess_integral_exports"};
    ScriptedUi ui;
};

TEST_F(IntegralExports, IntegralWithTheColumnGroupAndItsInitialValues) {
    const std::string path = dir.write("speeds.dat", "% t a b\n0 1 5\n2 2 6\n4 3 7\n");
    const std::string output = dir.path() + "/speeds_Integral.dat";
    struct Case {
        const char* what;
        const char* initial;
        bool cancel;
        Texts messages;
    };
    // The cases share one output path, so the one that writes must stay last; a file left by an
    // earlier case would break the later checks that none exists.
    const Case cases[] = {
        {"no initial value for the one column", "", false, {"初值异常!"}},
        {"cancel", "10", true, {}},
        {"one initial value", "10", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "INTEGRAL");
            // Backward sums are the only method offered.
            EXPECT_EQ(d.Items(IDC_INTEG_METHOD), Texts{"1:后向积分"});
            EXPECT_EQ(d.Text(IDC_INTEG_METHOD), "1:后向积分");
            EXPECT_EQ(d.Text(IDC_INTEG_PERIOD), "1");
            // Queued from inside the running script because the click below opens COLGROUP at once
            // and needs its answers ready.
            ui.OnDialog([](DialogDriver& g) {
                EXPECT_EQ(g.Caption(), "COLGROUP");
                EXPECT_EQ(g.Items(coldialogs::IDC_LIST_COLUMNS), (Texts{"Column1", "Column2", "Column3"}));
                // List positions count from 0 and column numbers from 1, so position 1 comes back
                // as "2".
                g.Choose(coldialogs::IDC_LIST_COLUMNS, 1);
                g.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
                g.Ok();
            });
            d.Click(IDC_INTEG_CHOOSE);
            EXPECT_EQ(d.Text(IDC_INTEG_COLUMNS), "2");
            d.Type(IDC_INTEG_PERIOD, "2");
            d.Type(IDC_INTEG_INITIAL, c.initial);
            if (c.cancel) d.Cancel();
            else d.Ok();
        });
        // Cancel is refused without a message, so an empty message list alone does not mean that a
        // file was written.
        const bool written = !c.cancel && c.messages.empty();
        EXPECT_EQ(integral(path.c_str()), written);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(std::filesystem::exists(output), written);
    }
    // Each row adds the previous row's value times the period: 10, 10 + 1·2 = 12, 12 + 2·2 = 16.
    EXPECT_EQ(readAll(output), "% t a b\r\n% t a b Integ_a\r\n0 1 5  10.00000000\r\n2 2 6  12.00000000\r\n"
                               "4 3 7  16.00000000\r\n");
}

TEST_F(IntegralExports, IntegLonLatFromItsPickersAndStartPosition) {
    const std::string path = dir.write("track.dat", "% t ve vn\n1 10 5\n2 10 5\n");
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "INTEGLONLAT");
        EXPECT_EQ(d.Items(IDC_ILL_EAST), (Texts{"1:t", "2:ve", "3:vn"}));
        EXPECT_EQ(d.Items(IDC_ILL_NORTH), (Texts{"1:t", "2:ve", "3:vn"}));
        EXPECT_EQ(d.Items(IDC_ILL_METHOD), Texts{"1:后向积分"});
        EXPECT_EQ(d.Text(IDC_ILL_LON0), "117.1446");
        EXPECT_EQ(d.Text(IDC_ILL_LAT0), "39.183");
        // The start position is not typed, so the dialog's own defaults, checked above, go into
        // the result.
        d.ChooseText(IDC_ILL_EAST, "2:ve");
        d.ChooseText(IDC_ILL_NORTH, "3:vn");
        d.Check(IDC_ILL_START_DEG, true);
        d.Check(IDC_ILL_RESULT_DEG, true);
        d.Ok();
    });
    EXPECT_TRUE(integLonLat(path.c_str()));
    // From an awk re-implementation (see integral_test.cpp).
    EXPECT_EQ(readAll(dir.path() + "/track_IntegLonLat.dat"),
              "% t ve vn\r\n% t ve vn ILon ILat\r\n1 10 5  117.14460000  39.18300000\r\n"
              "2 10 5  117.14471589  39.18304492\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
