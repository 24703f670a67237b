// The 微分, 积分 and 滤波 menu items run through the main window against the
// real Kestrum, Summerel and Wendrix: each binds its export by name, the
// plug-in's dialog asks, the output lands beside the shown file and the
// host shows the item's completion text.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "host/host_ids.h"
#include "host/temp_files.h"
#include "main_window_fixture.h"
#include "plugins/diff/column_diff_dialog.h"
#include "plugins/diff/period_diff_dialog.h"
#include "plugins/filter/filter_dialog.h"
#include "plugins/integral/integral_dialog.h"

namespace {

using plat::testing::DialogDriver;
using tess::host::testing::MainWindowTest;
using tess::host::testing::TempDir;
using Texts = std::vector<std::string>;

struct NumericCommands : MainWindowTest {
    // Holds the input files, and the outputs too, since those land beside the shown file.
    TempDir files;
};

TEST_F(NumericCommands, EachMenuItemReachesItsExportAndShowsItsCompletionText) {
    const std::string shown = files.write("track.dat", "% t v w\n1 2 3\n2 4 5\n3 8 9\n");
    const std::string taps = files.write("taps.txt", "0.25\n0.5\n0.25\n");
    // One menu item: its command id, the suffix its output name gets, the text shown on success,
    // and the input its dialog needs before OK.
    struct Case {
        int id;
        const char* suffix;
        const char* completion;
        std::function<void(DialogDriver&)> answer;
    };
    // The three filter items share one completion text, so only the output suffix tells which of
    // them ran. Items with an empty answer accept their dialog's initial values.
    const Case cases[] = {
        {32793, "_Different", "微分处理完成!", [](DialogDriver& d) { d.Type(kestrum::IDC_DIFF_COLUMNS, "2"); }},
        {32807, "_DiffLonLat", "经纬微分处理完成!", [](DialogDriver&) {}},
        {32834, "_DiffPeriod", "周期微分处理完成!", [](DialogDriver& d) { d.Type(kestrum::IDC_PERIOD_UPPER, "360"); }},
        {32851, "_DiffStep", "变步微分处理完成!", [](DialogDriver& d) { d.Type(kestrum::IDC_DIFF_COLUMNS, "2"); }},
        {32836, "_Integral", "积分处理完成!",
         [](DialogDriver& d) {
             d.Type(summerel::IDC_INTEG_COLUMNS, "2");
             d.Type(summerel::IDC_INTEG_INITIAL, "0");
         }},
        {32837, "_IntegLonLat", "经纬积分完成!", [](DialogDriver&) {}},
        {32794, "_Filter", "滤波处理完成!",
         [](DialogDriver& d) {
             d.Type(wendrix::IDC_FILTER_PRESET, "1");
             d.Type(wendrix::IDC_FILTER_COLUMNS, "2");
         }},
        {32847, "_MeanFilter", "滤波处理完成!", [](DialogDriver& d) { d.Type(wendrix::IDC_FILTER_COLUMNS, "2"); }},
        {32850, "_FileFilter", "滤波处理完成!",
         [&taps](DialogDriver& d) {
             d.Type(wendrix::IDC_FILTER_FILE, taps);
             d.Type(wendrix::IDC_FILTER_COLUMNS, "2");
         }},
    };
    // Must come before ClickOpen, which clicks through the driver that Start creates.
    Start(TESS_BIN_DIR);
    ClickOpen(shown);
    ASSERT_EQ(dlg->GetDlgItemText(tess::host::IDC_PATH), shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The suffix goes between stem and extension: "_Different" gives track_Different.dat
        // beside track.dat.
        const std::string output = files.path() + "/track" + c.suffix + ".dat";
        // Cancel: false, so nothing is shown.
        ui.ClearMessages();
        // The answer is registered before the click, because the dialog opens while the click is
        // being handled.
        ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
        driver->Click(c.id);
        EXPECT_TRUE(ui.MessageTexts().empty());
        // Also proves that the file found after the OK run below was written by that run and was
        // not left from earlier.
        EXPECT_FALSE(std::filesystem::exists(output));

        // Capturing c by reference is fine, since the dialog is answered during the click in this
        // same iteration.
        ui.OnDialog([&](DialogDriver& d) {
            c.answer(d);
            d.Ok();
        });
        driver->Click(c.id);
        // Compares the whole list, so an extra message fails as well as a wrong one.
        EXPECT_EQ(ui.MessageTexts(), Texts{c.completion});
        EXPECT_TRUE(std::filesystem::exists(output));
    }
}

}  // namespace
