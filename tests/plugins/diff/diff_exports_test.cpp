// Kestrum's exports loaded by name as the host loads them and driven through
// their dialogs with the scripted UI: the column group chosen with 选择, the
// values the dialogs refuse, and the checks before the output.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/coldialogs/column_list_dialog.h"
#include "plugins/diff/column_diff_dialog.h"
#include "plugins/diff/lonlat_diff_dialog.h"
#include "plugins/diff/period_diff_dialog.h"
#include "test_files.h"

namespace {

using namespace kestrum;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::readAll;
using Texts = std::vector<std::string>;

// Drives the four exported commands as a host would: the library is loaded, the functions are
// found by name, and each is called with nothing but an input path. The remaining choices come
// from the dialogs, which a scripted UI answers. A handler given to OnDialog plays the user, so it
// has to be registered before the call that opens its dialog. After the call the tests compare the
// return value, the messages shown and the output file.
constexpr char kThreeRows[] = "% differentiation fixture\n% t A B\n1 0 0\n2 1 2\n3 4 -1\n";
// Central differences of A and B, both orders (worked by hand in diff_commands_test.cpp).
constexpr char kCentralBoth[] =
    "% differentiation fixture\r\n% t A B\r\n% t A B Diff_A Diff_B Diff2_A Diff2_B\r\n"
    "1 0 0  0.50000000  1.00000000  1.00000000  2.00000000\r\n"
    "2 1 2  2.00000000 -0.50000000  2.00000000 -5.00000000\r\n"
    "3 4 -1  1.50000000 -1.50000000 -3.00000000  3.00000000\r\n";

struct DiffExports : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        // The library is named without a path, so its folder is set first.
        lib = std::make_unique<LibHolder>("Kestrum.dll");
        ASSERT_NE(lib->handle(), nullptr);
        // Each name is paired with the address of the member that receives the function. A fatal
        // failure in SetUp makes GoogleTest skip the test body, so a missing export is reported by
        // name and no null pointer gets called.
        for (auto [name, fn] : {std::pair{"Fun_Different", &different}, std::pair{"Fun_DiffStep", &step},
                                std::pair{"Fun_DiffLonLat", &lonLat}, std::pair{"Fun_DiffPeriod", &period}}) {
            *fn = lib->find<tess::FunPathCommand>(name);
            ASSERT_NE(*fn, nullptr) << name;
        }
        input = dir.write("three.dat", kThreeRows);
    }
    // Checked after each test, so a problem the scripted UI recorded fails the test even when its
    // own comparisons hold.
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // 选择 in an open dialog: columns 2 and 3 double-clicked in CColGroupDlg.
    void chooseColumns23(DialogDriver& d) {
        // The click below opens this second dialog, so its handler must be waiting before the
        // click. It runs while the first dialog is still open.
        ui.OnDialog([](DialogDriver& g) {
            EXPECT_EQ(g.Caption(), "COLGROUP");
            // List rows count from 0 and columns from 1, so rows 1 and 2 are the columns 2 and 3
            // expected in the text field below.
            for (int row : {1, 2}) {
                g.Choose(coldialogs::IDC_LIST_COLUMNS, row);
                g.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
            }
            g.Ok();
        });
        d.Click(IDC_DIFF_CHOOSE);
        // The chosen group comes back as text in the first dialog, in the order of the
        // double-clicks.
        EXPECT_EQ(d.Text(IDC_DIFF_COLUMNS), "2 3");
    }

    // The function pointers below lead into this library, so they may be called only while it is
    // held. Being declared first, it is destroyed last.
    std::unique_ptr<LibHolder> lib;
    tess::FunPathCommand different = nullptr, step = nullptr, lonLat = nullptr, period = nullptr;
    tess_test::TempDir dir{"tess_diff_exports"};
    std::string input;
    ScriptedUi ui;
};

TEST_F(DiffExports, DifferentWithTheColumnGroupAndARefusedPeriod) {
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "DIFFERENTDLG");
        EXPECT_EQ(d.Items(IDC_DIFF_METHOD), (Texts{"1:中值微分", "2:样条微分", "3:向后微分"}));
        EXPECT_EQ(d.Text(IDC_DIFF_METHOD), "1:中值微分");
        EXPECT_EQ(d.Text(IDC_DIFF_PERIOD), "1");
        chooseColumns23(d);
        d.Check(IDC_DIFF_BOTH, true);
        // Every derivative divides by the period: 0 is refused like a word.
        d.Type(IDC_DIFF_PERIOD, "0");
        d.Ok();
        // A refused value shows a message and leaves the dialog open, so the same handler can go
        // on, correct the field and press OK again.
        EXPECT_FALSE(d.dialog().HasEnded());
        EXPECT_EQ(ui.MessageTexts(), Texts{"请输入数字!"});
        d.Type(IDC_DIFF_PERIOD, "1");
        d.Ok();
    });
    // The export returns true once the dialog has been accepted and the command has run through.
    EXPECT_TRUE(different(input.c_str()));
    EXPECT_EQ(readAll(dir.path() + "/three_Different.dat"), kCentralBoth);
    // Still the one message from the refused period: neither the second OK nor the run added
    // another.
    EXPECT_EQ(ui.MessageTexts(), Texts{"请输入数字!"});
}

TEST_F(DiffExports, NoColumnOrCancelWritesNothing) {
    // The column field is left empty. The text expected is the one runDifferent gives for an empty
    // column set, and the export passes the failure on as false.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    EXPECT_FALSE(different(input.c_str()));
    EXPECT_EQ(ui.MessageTexts(), Texts{"未选择列!"});
    // Without this the message of the first half would still be listed when the cancelled run is
    // checked for having none.
    ui.ClearMessages();
    ui.OnDialog([](DialogDriver& d) {
        // A valid column is typed in first, so the missing output can only come from the cancel.
        d.Type(IDC_DIFF_COLUMNS, "2");
        d.Cancel();
    });
    EXPECT_FALSE(different(input.c_str()));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/three_Different.dat"));
}

TEST_F(DiffExports, StepRefusesNBelowOneAndWithOneIsTheCentralMethod) {
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "DIFFSTEP");
        EXPECT_EQ(d.Text(IDC_DIFF_STEP), "1");
        chooseColumns23(d);
        d.Check(IDC_DIFF_BOTH, true);
        // The step has to be a whole number of at least 1 and has its own message, which differs
        // from the one for the period.
        d.Type(IDC_DIFF_STEP, "0");
        d.Ok();
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(IDC_DIFF_STEP, "1");
        d.Ok();
    });
    EXPECT_TRUE(step(input.c_str()));
    EXPECT_EQ(ui.MessageTexts(), Texts{"请输入整数!"});
    // With a step of 1 the neighbours are the adjacent rows, so the text must match the central
    // method's to the last character; only the file's suffix differs.
    EXPECT_EQ(readAll(dir.path() + "/three_DiffStep.dat"), kCentralBoth);
}

TEST_F(DiffExports, LonLatFromItsPickers) {
    const std::string path = dir.write("equator.dat", "% lon lat\n0 0\n0.001 0\n0.002 0\n");
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "DIFFLONLAT");
        // The entries are built from the input's header line as column number, colon and name.
        // Both lists offer all the columns, so nothing presets which one is the longitude.
        EXPECT_EQ(d.Items(IDC_LONLAT_LON), (Texts{"1:lon", "2:lat"}));
        EXPECT_EQ(d.Items(IDC_LONLAT_LAT), (Texts{"1:lon", "2:lat"}));
        EXPECT_EQ(d.Items(IDC_LONLAT_METHOD), (Texts{"1:中值微分", "2:样条微分", "3:向后微分"}));
        d.ChooseText(IDC_LONLAT_LON, "1:lon");
        d.ChooseText(IDC_LONLAT_LAT, "2:lat");
        d.Check(IDC_LONLAT_DEGREES, true);
        d.Ok();
    });
    EXPECT_TRUE(lonLat(path.c_str()));
    EXPECT_EQ(readAll(dir.path() + "/equator_DiffLonLat.dat"),
              "% lon lat\r\n% lon lat DVe DVn\r\n"
              "0 0  55.65974540  0.00000000\r\n0.001 0  111.31949079  0.00000000\r\n"
              "0.002 0  55.65974540  0.00000000\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(DiffExports, PeriodChecksItsDialogsValuesBeforeTheOutput) {
    const std::string path = dir.write("heading.dat", "% t hdg\n1 350\n2 10\n3 30\n");
    const std::string output = dir.path() + "/heading_DiffPeriod.dat";
    struct Case {
        const char* what;
        const char* method;  // typed into the editable list; null keeps the first item
        // Null leaves the dialog's starting value, 0, for both ends of the interval.
        const char* lower;
        const char* upper;
        Texts messages;
    };
    // The order matters: the refused cases check that no output exists, so the one that writes it
    // must come last. Its file is also the one read after the loop.
    const Case cases[] = {
        {"the interval as it starts, 0 to 0", nullptr, nullptr, nullptr, {"区间错误!"}},
        {"a method typed in that does not exist", "3", "0", "360", {"微分方式错误!"}},
        {"headings over 0 to 360", nullptr, "0", "360", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The UI is shared by all cases, so the messages are emptied before each one to compare
        // exact lists.
        ui.ClearMessages();
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "PERIOD");
            EXPECT_EQ(d.Items(IDC_PERIOD_METHOD), (Texts{"1:中值微分", "2:样条微分"}));
            EXPECT_EQ(d.Text(IDC_PERIOD_LOWER), "0");
            EXPECT_EQ(d.Text(IDC_PERIOD_UPPER), "0");
            EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_PERIOD_AS_IS), 1);
            d.ChooseText(IDC_PERIOD_COLUMN, "2:hdg");
            // The method list can be edited, so a number that is not on offer can reach the
            // command; its own check has to refuse it.
            if (c.method) d.Type(IDC_PERIOD_METHOD, c.method);
            if (c.lower) d.Type(IDC_PERIOD_LOWER, c.lower);
            if (c.upper) d.Type(IDC_PERIOD_UPPER, c.upper);
            d.Ok();
        });
        // A case without messages is one that succeeds, and both the return value and the file's
        // existence have to agree with that.
        const bool written = c.messages.empty();
        EXPECT_EQ(period(path.c_str()), written);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(std::filesystem::exists(output), written);
    }
    EXPECT_EQ(readAll(output), "% t hdg\r\n% t hdg Diff_hdg\r\n1 350  10.00000000\r\n2 10  20.00000000\r\n"
                               "3 30  10.00000000\r\n");
}

}  // namespace
