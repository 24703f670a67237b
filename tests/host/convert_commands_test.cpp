// The host's 转化 menu items reach the real Varnesk through the host's own
// binding: each item calls its export on the shown file and, when the file is
// written, shows its own completion text. 助手 > 查询 opens Parlock's value
// converter.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "host/host_ids.h"
#include "host/temp_files.h"
#include "main_window_fixture.h"
#include "libs/platform/testing/scripted_ui.h"

namespace {

using plat::testing::DialogDriver;
using tess::host::testing::MainWindowTest;
using tess::host::testing::TempDir;
using Texts = std::vector<std::string>;

class ConvertCommands : public MainWindowTest {
protected:
    TempDir files;
};

TEST_F(ConvertCommands, EveryItemRunsItsExportAndShowsItsCompletionText) {
    struct Case {
        int id;
        const char* caption;
        // Put between the name and the extension of the input, so survey.dat becomes
        // survey_UTCtoHMS.dat.
        const char* suffix;
        const char* completion;
        std::function<void(DialogDriver&)> answer;
    };
    // Column texts typed into the dialogs that have no pickers of their own.
    auto typed = [](int edit, const char* text) {
        // Captures by value, because the returned function is called long after the parameters of
        // typed are gone. The text pointer stays valid since every caller passes a string literal.
        return [edit, text](DialogDriver& d) {
            d.Type(edit, text);
            d.Ok();
        };
    };
    auto ok = [](DialogDriver& d) { d.Ok(); };
    // The column lists refer to the six columns of the data file below. NORMALIZE and ORTHOGO
    // share one completion text, so only the caption and the suffix of the output tell them apart.
    const Case cases[] = {
        {32798, "UTCTOHMS", "_UTCtoHMS", "UTC-->HMS转化完成!", ok},
        {32799, "HMSTOUTC", "_HMStoUTC", "HMS-->UTC转化完成!", typed(11009, "1 2 3 4 5 6")},
        {32823, "UTCTOGPS", "_UTCtoGPS", "UTC-->GPS转化完成!", ok},
        {32797, "GPSTOUTC", "_GPStoUTC", "GPS-->UTC转化完成!", ok},
        {32822, "UTCTOYDAY", "_UTCtoYday", "UTC-->当年天完成!", ok},
        {32806, "YDAYTOUTC", "_YdaytoUTC", "当年天-->UTC完成!", typed(11011, "3 4 5 6")},
        {32800, "DTODMS", "_DtoDMS", "度-->度分秒转化完成!", ok},
        {32801, "DMSTOD", "_DMStoD", "度分秒-->度转化完成!", typed(11010, "1 2 3")},
        {32802, "NORMALIZE", "_Normalize", "正交转化完成!", ok},
        {32849, "ORTHOGO", "_Orthogo", "正交转化完成!", ok},
        {32825, "PERIOD", "_Period", "周期转化完成!", typed(11019, "360")},
        {32803, "GUESS", "_Guess", "高斯转化完成!", typed(11006, "117")},
    };
    DialogDriver& d = Start(TESS_BIN_DIR);
    // One file serves every item: a comment line, then a single row whose six numbers can be read
    // as a date and time, as angles or as plain values.
    const std::string path = files.write("survey.dat", "% y m d h mi s\n2012 1 1 0 0 0\n");
    ClickOpen(path);
    ASSERT_EQ(d.Text(tess::host::IDC_PATH), path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ui.ClearMessages();
        // Set before the click, which does not return until the plug-in's dialog has ended.
        // Capturing the current case by reference is fine for that reason.
        ui.OnDialog([&](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Caption(), c.caption);
            c.answer(dialog);
        });
        d.Click(c.id);
        EXPECT_EQ(ui.MessageTexts(), Texts{c.completion});
        EXPECT_TRUE(std::filesystem::exists(files.path() + "/survey" + c.suffix + ".dat"));

        // Cancel: no text, no file.
        ui.ClearMessages();
        // The run with OK has just written this file; left in place, it would make the check after
        // Cancel fail.
        std::filesystem::remove(files.path() + "/survey" + c.suffix + ".dat");
        ui.OnDialog([](DialogDriver& dialog) { dialog.Cancel(); });
        d.Click(c.id);
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_FALSE(std::filesystem::exists(files.path() + "/survey" + c.suffix + ".dat"));
    }
}

TEST_F(ConvertCommands, QueryOpensTheValueConverterAndKeepsParlockLoaded) {
    DialogDriver& d = Start(TESS_BIN_DIR);
    // Run twice, because a library that stays loaded must be able to open its dialog again.
    for (int run = 0; run < 2; ++run) {
        ui.OnDialog([](DialogDriver& check) {
            EXPECT_EQ(check.Caption(), "CHECK");
            // Zero seconds is the start of Unix time, so the converter has to show 1970:01:01.
            check.Type(26000, "0");
            check.Click(26001);
            EXPECT_EQ(check.Text(26002), "1970:01:01");
            check.Click(plat::IDOK);
        });
        d.Click(32865);
        EXPECT_TRUE(ui.MessageTexts().empty());
    }
    // The messages are not cleared between the runs, so both captions are in the list, one for
    // each time the dialog opened.
    EXPECT_EQ(ui.DialogCaptions(), (Texts{"CHECK", "CHECK"}));
    // RTLD_NOLOAD gives a null handle unless Parlock is still in the process, so this asks without
    // loading it.
    void* parlock = ::dlopen((std::string(TESS_BIN_DIR) + "/Parlock.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(parlock, nullptr);
    // Gives back the reference the question added.
    if (parlock) ::dlclose(parlock);
}

}  // namespace
