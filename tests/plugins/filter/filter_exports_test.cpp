// Wendrix's exports loaded by name as the host loads them and driven through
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
#include "plugins/filter/filter_dialog.h"
#include "test_files.h"

namespace {

using namespace wendrix;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using tess_test::readAll;
using Texts = std::vector<std::string>;

// Drives the filter exports end to end. SetUp loads the library, looks up the exported functions
// by name and writes a small ramp file; a test then queues its dialog script on the shared
// scripted UI and calls the export, which runs that script while its dialog is open. Scripts and
// file answers therefore have to be queued before the call. Afterwards the test compares the
// return value, the messages and the output file beside the input.
struct FilterExports : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Wendrix.dll");
        ASSERT_NE(lib->handle(), nullptr);
        filter = lib->find<tess::FunPathCommand>("Fun_Filter");
        meanFilter = lib->find<tess::FunPathCommand>("Fun_MeanFilter");
        fileFilter = lib->find<tess::FunPathCommand>("Fun_FileFilter");
        // A fatal assertion ends SetUp and keeps the test body from running, so no test calls a
        // null function pointer.
        ASSERT_TRUE(filter && meanFilter && fileFilter);
        input = dir.write("ramp.dat", "% t v\n1 1\n2 2\n3 3\n4 4\n5 5\n");
    }
    // Scripting errors the UI recorded are checked here for every test of the fixture, so the
    // tests need no check of their own.
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // 选择: column 2 double-clicked in CColSelectDlg.
    void chooseColumn2(DialogDriver& d) {
        // Runs inside the outer dialog's script, so the inner script must be queued before the
        // click that opens the column list. The list index counts from 0 and the column number
        // from 1: index 1 is Column2 and comes back as "2 ", with a trailing space.
        ui.OnDialog([](DialogDriver& s) {
            EXPECT_EQ(s.Caption(), "SELECTCOL");
            EXPECT_EQ(s.Items(coldialogs::IDC_LIST_COLUMNS), (Texts{"Column1", "Column2"}));
            s.Choose(coldialogs::IDC_LIST_COLUMNS, 1);
            s.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
            s.Ok();
        });
        d.Click(IDC_FILTER_CHOOSE);
        EXPECT_EQ(d.Text(IDC_FILTER_COLUMNS), "2 ");
    }

    // Members are destroyed in reverse order, so the library holder declared first outlives the UI
    // and the function pointers taken from it.
    std::unique_ptr<LibHolder> lib;
    tess::FunPathCommand filter = nullptr, meanFilter = nullptr, fileFilter = nullptr;
    tess_test::TempDir dir{"tess_filter_exports"};
    std::string input;
    ScriptedUi ui;
};

TEST_F(FilterExports, FilterChecksThePresetBeforeTheOutput) {
    const std::string output = dir.path() + "/ramp_Filter.dat";
    struct Case {
        const char* preset;  // typed, or chosen when it is an item
        Texts messages;
    };
    // The refused presets come first because the cases share one output path: a file left by the
    // accepted preset would break their check that none exists.
    const Case cases[] = {{"10", {"滤波参数错误!"}}, {"", {"滤波参数错误!"}}, {"1:N=60", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        ui.ClearMessages();
        ui.OnDialog([&](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "FILTER");
            EXPECT_EQ(d.Items(IDC_FILTER_PRESET), (Texts{"1:N=60", "2:N=120", "3:N=180", "4:N=240", "5:N=300",
                                                         "6:N=360", "7:T=80", "8:T=100", "9:T=120"}));
            EXPECT_EQ(d.Text(IDC_FILTER_PRESET), "");  // none chosen
            EXPECT_EQ(d.Text(IDC_FILTER_DECIMALS), "4");
            chooseColumn2(d);
            // A colon marks the text of a list item, which is chosen; "10" and the empty text have
            // none and are typed into the box.
            if (std::string(c.preset).find(':') != std::string::npos) d.ChooseText(IDC_FILTER_PRESET, c.preset);
            else d.Type(IDC_FILTER_PRESET, c.preset);
            d.Ok();
        });
        const bool written = c.messages.empty();
        EXPECT_EQ(filter(input.c_str()), written);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(std::filesystem::exists(output), written);
    }
    // Five rows of a ramp under a 121-tap window, every one reaching both
    // edges: each row keeps its text and gains one value.
    const std::string out = readAll(output);
    size_t lines = 0;
    for (size_t at = 0; (at = out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    // Two header lines, the input's own and the one naming the new column, plus five data rows.
    EXPECT_EQ(lines, 7u);
    // The first of the two trailing blanks separates the fields and the second belongs to the text
    // of a positive value, so a negative result would not match.
    for (const char* row : {"\r\n1 1  ", "\r\n3 3  ", "\r\n5 5  "}) EXPECT_NE(out.find(row), std::string::npos) << row;
}

TEST_F(FilterExports, MeanFilterRefusesACountBelowOne) {
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_FILTER_COUNT), "10");
        d.Type(IDC_FILTER_COLUMNS, "2");
        d.Type(IDC_FILTER_COUNT, "0");
        d.Ok();
        // A refused count leaves the dialog open with its other fields kept, so the same script
        // can correct the count and press OK again.
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(IDC_FILTER_COUNT, "3");
        d.Ok();
    });
    EXPECT_TRUE(meanFilter(input.c_str()));
    EXPECT_EQ(ui.MessageTexts(), Texts{"请输入整数!"});
    // With a count of 3 the first two rows have no full window and are left out; row 3 gets
    // (1+2+3)/3 = 2.
    EXPECT_EQ(readAll(dir.path() + "/ramp_MeanFilter.dat"),
              "% t v\r\n% t v Filter_v\r\n3 3  2.0000\r\n4 4  3.0000\r\n5 5  4.0000\r\n");
}

TEST_F(FilterExports, FileFilterBrowsesForItsTaps) {
    const std::string taps = dir.write("taps.txt", "% taps\n0.25\n0.5\n0.25\n");
    const std::string noTaps = dir.write("no_taps.txt", "% taps\n");
    const std::string output = dir.path() + "/ramp_FileFilter.dat";
    struct Case {
        std::string filter;
        Texts messages;
    };
    const Case cases[] = {{noTaps, {"滤波参数错误!"}}, {taps, {}}};
    for (const Case& c : cases) {
        ui.ClearMessages();
        // Has to be queued before the export runs, since the browse click in the script takes it
        // as the chosen file.
        ui.AnswerFile(c.filter);
        ui.OnDialog([&](DialogDriver& d) {
            chooseColumn2(d);
            d.Click(IDC_FILTER_BROWSE);
            EXPECT_EQ(d.Text(IDC_FILTER_FILE), c.filter);
            d.Ok();
        });
        const bool written = c.messages.empty();
        EXPECT_EQ(fileFilter(input.c_str()), written);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        EXPECT_EQ(std::filesystem::exists(output), written);
    }
    ASSERT_FALSE(ui.FileDialogs().empty());
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    // The edge rows repeat their own value outside the file: row 1 is 0.25·1 + 0.5·1 + 0.25·2 =
    // 1.25 and row 5 is 0.25·4 + 0.5·5 + 0.25·5 = 4.75.
    EXPECT_EQ(readAll(output), "% t v\r\n% t v Filter_v\r\n1 1  1.2500\r\n2 2  2.0000\r\n3 3  3.0000\r\n"
                               "4 4  4.0000\r\n5 5  4.7500\r\n");
}

}  // namespace
