// The check, repair, replacement and sample exports of Cobbrin, loaded by
// name as the host loads them and driven through their dialogs with the
// scripted UI.
#include <gtest/gtest.h>

#include <memory>

#include "failing_writes.h"
#include "file_dialog_checks.h"
#include "fileops_test_support.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/dialog.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/fileops/replace_dialog.h"
#include "plugins/fileops/sample_dialog.h"

using namespace fileopstest;
using namespace cobbrin;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

namespace {

using Strings = std::vector<std::string>;
using tess_test::kDataFileFilters;
// Control id of the list box in the stand-alone host dialog; the check command is handed that
// list's window handle.
constexpr int kPageList = 1000;

// Gives a test the five commands looked up by name in a freshly loaded library, an empty folder
// for outputs and a scripted UI. File answers are queued and dialog handlers registered before the
// call, since the command runs its dialogs to their end before returning.
struct FileExportsTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Cobbrin.dll");
        ASSERT_NE(lib->handle(), nullptr);
        check = lib->find<tess::FunCheck>("Fun_Check");
        fix = lib->find<tess::FunCommand>("Fun_Fix");
        replace = lib->find<tess::FunCommand>("Fun_Replace");
        replaceBin = lib->find<tess::FunProcedure>("Fun_ReplaceBin");
        sample = lib->find<tess::FunCommand>("Fun_Sample");
        // Stops the test before its body if a lookup came back null, since the pointers are called
        // without further checks.
        ASSERT_TRUE(check && fix && replace && replaceBin && sample);
    }

    TempDir dir;
    ScriptedUi ui;
    std::unique_ptr<LibHolder> lib;
    tess::FunCheck check = nullptr;
    tess::FunCommand fix = nullptr, replace = nullptr, sample = nullptr;
    tess::FunProcedure replaceBin = nullptr;
};

// The command returns true only for a file that passes. A fault and a cancelled dialog both return
// false, and the message list tells them apart.
TEST_F(FileExportsTest, CheckAsksForItsFileAndShowsOnlyFaults) {
    plat::EnsureApplication();
    // A minimal host with one list box, enough to give the command a window to work beside.
    plat::DialogSpec hostSpec{"host", 400, 250, "宋体", 9, 0, {{kPageList, plat::Ctl::ListBox, "", 10, 7, 370, 227}}};
    plat::Dialog host(hostSpec);
    ASSERT_TRUE(host.Create());

    ui.AnswerFile(fixturePath("check_good_header_crlf.dat"));
    EXPECT_TRUE(check(host.GetItemHwnd(kPageList)));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& open = ui.FileDialogs()[0];
    tess_test::expectDataFileOpen(open);
    // A file that passes is reported by the return value alone, with no message.
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(host.HasItem(123));  // the bar lives only during the call

    ui.AnswerFile(fixturePath("check_comma_not_separator.dat"));
    // No clearing is needed before this run, because the passing file left the message list empty.
    EXPECT_FALSE(check(host.GetItemHwnd(kPageList)));
    EXPECT_EQ(ui.MessageTexts(), Strings{"文件正文列数不相等!"});
    // The bar is gone after a failed check as well, not just after a passing one.
    EXPECT_FALSE(host.HasItem(123));

    // Without a window for the bar the file is still checked.
    ui.ClearMessages();
    ui.AnswerFile(fixturePath("check_empty.dat"));
    EXPECT_FALSE(check(nullptr));
    EXPECT_EQ(ui.MessageTexts(), Strings{"文件正文为空!"});

    ui.ClearMessages();
    ui.CancelFile();
    // The cancelled call returns false like a faulty file, but must show no text.
    EXPECT_FALSE(check(host.GetItemHwnd(kPageList)));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
    host.DestroyWindow();
}

// The repaired copy is written beside its input, so the fixture is first copied into the temporary
// folder and the shared test data stays untouched.
TEST_F(FileExportsTest, FixShowsItsCountAndCancelEndsQuietly) {
    const std::string input = copyFixture(dir, "fix_blank_lines_crlf.dat");
    ui.AnswerFile(input);
    EXPECT_TRUE(fix());
    // The count is the number of lines dropped from the fixture, here three.
    EXPECT_EQ(ui.MessageTexts(), Strings{"共修复3个空行!"});
    EXPECT_EQ(readAll(dir.path("fix_blank_lines_crlf_Fix.dat")), expected("fix_blank_lines_crlf_Fix.dat"));
    // Access through at() turns a missing dialog into a reported exception instead of undefined
    // behaviour.
    EXPECT_EQ(ui.FileDialogs().at(0).title, "Open");

    ui.ClearMessages();
    ui.CancelFile();
    EXPECT_FALSE(fix());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// Nothing the command throws leaves the export: memory running out while the
// repaired copy is written is said once, the copy begun is removed, and the
// next command runs as ever.
TEST_F(FileExportsTest, MemoryRunningOutHalfwayIsSaidOnceAndLeavesNoOutput) {
    const std::string input = copyFixture(dir, "fix_blank_lines_crlf.dat");
    {
        // The second write fails, so one write has already gone through and an output exists that
        // has to be removed. The enclosing block ends the failure before the command is run again.
        tess_test::FailingWrites failing(2);
        ui.AnswerFile(input);
        EXPECT_FALSE(fix());
        // Confirms that the command got as far as the failing write and did not return false for
        // some other reason.
        EXPECT_TRUE(failing.thrown());
    }
    EXPECT_EQ(ui.MessageTexts(), Strings{tess::kOutOfMemoryText});
    EXPECT_FALSE(fs::exists(dir.path("fix_blank_lines_crlf_Fix.dat")));

    // The same input again, now without the failure: the full result shows that the aborted run
    // left nothing behind that hinders the next.
    ui.ClearMessages();
    ui.AnswerFile(input);
    EXPECT_TRUE(fix());
    EXPECT_EQ(ui.MessageTexts(), Strings{"共修复3个空行!"});
    EXPECT_EQ(readAll(dir.path("fix_blank_lines_crlf_Fix.dat")), expected("fix_blank_lines_crlf_Fix.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

// Three runs of one dialog: a file picked by Browse, a typed path that does not exist, and Cancel.
// The handler acts as the user while the command is waiting in its dialog.
TEST_F(FileExportsTest, ReplaceTakesItsFileFromBrowseAndItsTextsAsTyped) {
    const std::string input = copyFixture(dir, "replace_ab_header_crlf.dat");
    ui.AnswerFile(input);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "REPLACE");
        // The texts are typed before Browse is clicked, so the check after it can show that
        // picking a file leaves them in place.
        d.Type(IDC_REPLACE_SEARCH, "ab");
        d.Type(IDC_REPLACE_WITH, "x");
        // The click opens the file dialog, which takes the answer queued above; the chosen path
        // must then appear in the path box.
        d.Click(IDC_REPLACE_BROWSE);
        EXPECT_EQ(d.Text(IDC_REPLACE_PATH), input);
        EXPECT_EQ(d.Text(IDC_REPLACE_SEARCH), "ab");
        d.Ok();
    });
    EXPECT_TRUE(replace());
    EXPECT_EQ(ui.FileDialogs().at(0).filters, kDataFileFilters);
    EXPECT_EQ(readAll(dir.path("replace_ab_header_crlf_Replace.dat")), expected("replace_ab_header_crlf_Replace.dat"));
    // A successful replacement is silent here, unlike the binary command, which announces its
    // completion.
    EXPECT_TRUE(ui.MessageTexts().empty());

    ui.OnDialog([&](DialogDriver& d) {
        // The path is typed directly, with no file dialog involved, so the failure comes from
        // opening the file after OK.
        d.Type(IDC_REPLACE_PATH, dir.path("missing.dat"));
        d.Ok();
    });
    EXPECT_FALSE(replace());
    EXPECT_EQ(ui.MessageTexts(), Strings{"打开文件失败!"});

    ui.ClearMessages();
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(replace());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// This command returns nothing, so its outcome is read from the messages and from the output file.
TEST_F(FileExportsTest, ReplaceBinShowsItsOwnTextAndCancelWritesNothing) {
    writeAll(dir.path("run.dat"), "a\nb\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_REPLACE_PATH, dir.path("run.dat"));
        // The doubled backslash in the source types two characters, a backslash and an n, which
        // the command takes as a line feed. Replacing both line feeds by CR LF turns the 4 bytes
        // of a\nb\n into the 6 of a\r\nb\r\n.
        d.Type(IDC_REPLACE_SEARCH, "\\n");
        d.Type(IDC_REPLACE_WITH, "\\r\\n");
        d.Ok();
    });
    replaceBin();
    EXPECT_EQ(ui.MessageTexts(), Strings{"替换完成!"});
    EXPECT_EQ(readAll(dir.path("run_ReplaceBin.dat")), "a\r\nb\r\n");

    ui.ClearMessages();
    // The first run's output has to go, or its presence would hide whether the cancelled run wrote
    // one.
    fs::remove(dir.path("run_ReplaceBin.dat"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_REPLACE_PATH, dir.path("run.dat"));
        d.Cancel();
    });
    replaceBin();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(fs::exists(dir.path("run_ReplaceBin.dat")));
    EXPECT_TRUE(ui.Errors().empty());
}

// Follows the sample dialog through its four methods, then generates a file whose contents can be
// predicted although the method draws random numbers.
TEST_F(FileExportsTest, SampleEnablesTheEditsOfTheChosenMethodAndWritesTheFile) {
    // The edits that belong to a method. Their order matters: the helper below returns ids in this
    // order, so the expected lists must keep it.
    const std::vector<int> all = {IDC_SAMPLE_X1,       IDC_SAMPLE_X2,       IDC_SAMPLE_MEAN,      IDC_SAMPLE_STD,
                                  IDC_SAMPLE_AR_X0,    IDC_SAMPLE_AR_K,     IDC_SAMPLE_AR_WSTD,   IDC_SAMPLE_MARKOV_X0,
                                  IDC_SAMPLE_MARKOV_T, IDC_SAMPLE_MARKOV_TAU, IDC_SAMPLE_MARKOV_STD};
    // Collects the ids enabled at the moment. Comparing the whole list also proves that the edits
    // of the method chosen before have been disabled again.
    auto enabled = [&](DialogDriver& d) {
        std::vector<int> ids;
        for (int id : all)
            if (d.Enabled(id)) ids.push_back(id);
        return ids;
    };
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Dialog");
        EXPECT_EQ(d.Text(IDC_SAMPLE_COUNT), "50000");
        EXPECT_EQ(d.Text(IDC_SAMPLE_MARKOV_T), "1");
        // Until a method is chosen, none of these edits accepts input.
        EXPECT_TRUE(enabled(d).empty());
        d.Check(IDC_SAMPLE_MARKOV, true);
        EXPECT_EQ(enabled(d), (std::vector<int>{IDC_SAMPLE_MARKOV_X0, IDC_SAMPLE_MARKOV_T, IDC_SAMPLE_MARKOV_TAU,
                                                IDC_SAMPLE_MARKOV_STD}));
        d.Check(IDC_SAMPLE_AR, true);
        EXPECT_EQ(enabled(d), (std::vector<int>{IDC_SAMPLE_AR_X0, IDC_SAMPLE_AR_K, IDC_SAMPLE_AR_WSTD}));
        d.Check(IDC_SAMPLE_UNIFORM, true);
        EXPECT_EQ(enabled(d), (std::vector<int>{IDC_SAMPLE_X1, IDC_SAMPLE_X2}));
        d.Check(IDC_SAMPLE_NORMAL, true);
        EXPECT_EQ(enabled(d), (std::vector<int>{IDC_SAMPLE_MEAN, IDC_SAMPLE_STD}));
        d.Type(IDC_SAMPLE_COUNT, "4");
        // The deviation keeps its initial value. The file below has four equal rows of 2.5, so
        // that value adds no spread and the result does not depend on the random numbers.
        d.Type(IDC_SAMPLE_MEAN, "2.5");
        d.Ok();
    });
    // Queued for the save dialog, which the command opens for its output file once the sample
    // dialog has been accepted.
    ui.AnswerFile(dir.path("xrand.txt"));
    EXPECT_TRUE(sample());
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& save = ui.FileDialogs()[0];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.title, "Save");
    EXPECT_EQ(save.defaultExt, "txt");
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.filters, kDataFileFilters);
    // One header line, then as many rows as the count asks for, each with a leading space, six
    // decimals and a CR LF ending.
    EXPECT_EQ(readAll(dir.path("xrand.txt")), "% Xrand\r\n 2.500000\r\n 2.500000\r\n 2.500000\r\n 2.500000\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// Covers the ways to end without a sample: cancelling the first dialog, cancelling the save
// dialog, and accepting with no method chosen.
TEST_F(FileExportsTest, SampleCancelAndNoMethod) {
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(sample());

    ui.OnDialog([](DialogDriver& d) {
        d.Check(IDC_SAMPLE_UNIFORM, true);
        d.Ok();
    });
    // The method is accepted and the file name refused, so the command ends with nothing to write
    // to.
    ui.CancelFile();
    EXPECT_FALSE(sample());
    // Checked after both cancelled runs, so it shows that neither of them left a file.
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // OK without a method: the file keeps its first line and nothing is
    // reported as done.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    ui.AnswerFile(dir.path("none.txt"));
    // Returns false as the cancelled runs do, yet unlike them leaves a file, and still shows no
    // message.
    EXPECT_FALSE(sample());
    EXPECT_EQ(readAll(dir.path("none.txt")), "% Xrand\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
