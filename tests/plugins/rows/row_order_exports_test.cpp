// The row order exports of Tollivar, loaded by name as the host loads them,
// driven through their dialogs with the scripted UI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "failing_writes.h"
#include "file_dialog_checks.h"
#include "libs/common/command.h"
#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/rows/row_order.h"
#include "plugins/rows/row_order_dialog.h"
#include "rows_test_util.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace tollivar;
using namespace rows_test;

namespace {

using PathCommand = bool (*)(const char*);

// Loads the library and looks up its four exports anew for each test, so a failed lookup stops the
// test before it calls through a null pointer. The base SetUp has to run first, because it points
// the library folder at the build's own.
struct RowOrderExportsTest : TempDirTest {
    void SetUp() override {
        TempDirTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only, so its outcome is
        // asked for here before going on.
        if (HasFatalFailure()) return;
        lib = std::make_unique<LibHolder>("Tollivar.dll");
        ASSERT_NE(lib->handle(), nullptr);
        antiOrder = lib->find<PathCommand>("Fun_AntiOrder");
        random = lib->find<PathCommand>("Fun_Random");
        ascend = lib->find<PathCommand>("Fun_Ascend");
        ascend2D = lib->find<PathCommand>("Fun_Ascend2D");
        ASSERT_TRUE(antiOrder && random && ascend && ascend2D);
    }

    // Declared before ui and therefore destroyed after it: the library is still held while ui
    // goes.
    std::unique_ptr<LibHolder> lib;
    PathCommand antiOrder = nullptr;
    PathCommand random = nullptr, ascend = nullptr, ascend2D = nullptr;
    ScriptedUi ui;
};

TEST_F(RowOrderExportsTest, AntiOrderReversesTheFileNamedInItsDialog) {
    const std::string path = fixture("ten_rows.dat");
    // The function runs when the command opens its dialog, so it must be handed over before the
    // command is called.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Dialog");
        EXPECT_EQ(d.Text(IDC_ANTI_COUNT), "1");
        d.Type(IDC_ANTI_PATH, path);
        d.Type(IDC_ANTI_COUNT, "3");
        d.Ok();
    });
    // The path passed in names no file. The true result shows that the command worked on the file
    // typed into the dialog instead.
    EXPECT_TRUE(antiOrder("/no/such/shown/file.dat"));
    EXPECT_EQ(readAll(dir / "ten_rows_AntiOrder.dat"), expected("ten_rows_AntiOrder_block3.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, BrowseFillsOnlyThePath) {
    const std::string path = fixture("ten_rows.dat");
    ui.AnswerFile(path);
    ui.OnDialog([&](DialogDriver& d) {
        // Typed before browsing, so that a browse which put the count back to its opening value of
        // 1 would show below.
        d.Type(IDC_ANTI_COUNT, "5");
        d.Click(IDC_ANTI_BROWSE);
        EXPECT_EQ(d.Text(IDC_ANTI_PATH), path);
        EXPECT_EQ(d.Text(IDC_ANTI_COUNT), "5");
        d.Cancel();
    });
    // Cancel makes the command return false even though the path field names a file that could be
    // read.
    EXPECT_FALSE(antiOrder("/no/such/shown/file.dat"));
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    tess_test::expectDataFileOpen(ui.FileDialogs()[0]);
    // Cancel leaves nothing behind and says nothing.
    EXPECT_FALSE(fs::exists(dir / "ten_rows_AntiOrder.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, ABlockSizeOfZeroIsTurnedBackInTheDialog) {
    const std::string path = fixture("three_rows_abc.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_ANTI_PATH, path);
        d.Type(IDC_ANTI_COUNT, "0");
        d.Ok();
        // The refused 0 leaves the same dialog open, so the count can be corrected and Ok pressed
        // a second time within one call of the command.
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(IDC_ANTI_COUNT, "1");
        d.Ok();
    });
    EXPECT_TRUE(antiOrder("/no/such/shown/file.dat"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kBlockSizeZeroText});
    // With a block size of 1 each row is its own block, so a, b, c come out as c, b, a.
    EXPECT_EQ(readAll(dir / "three_rows_abc_AntiOrder.dat"), "c\r\nb\r\na\r\n");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, AntiOrderReportsAFileItCannotOpen) {
    ui.OnDialog([&](DialogDriver& d) {
        // Ok is pressed once and nothing is corrected afterwards, so the command has to give up
        // with false and exactly one message.
        d.Type(IDC_ANTI_PATH, (dir / "missing.dat").string());
        d.Ok();
    });
    EXPECT_FALSE(antiOrder("/no/such/shown/file.dat"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOpenFailedText});
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, AscendSortsByThePickedColumn) {
    const std::string path = fixture("survey_unsorted.dat");
    ui.OnDialog([&](DialogDriver& d) {
        // The entries are column number and header name, read from the file passed to the command.
        // Unlike the reversal, the sorts take their input from that argument, not from a path
        // field.
        EXPECT_EQ(d.Items(IDC_SORT_COLUMN1), (std::vector<std::string>{"1:t", "2:lon", "3:g"}));
        d.ChooseText(IDC_SORT_COLUMN1, "2:lon");
        d.Ok();
    });
    EXPECT_TRUE(ascend(path.c_str()));
    EXPECT_EQ(readAll(dir / "survey_unsorted_Ascend.dat"), expected("survey_unsorted_Ascend_lon.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, Ascend2DSortsByTwoPickedColumnsAndTheTolerance) {
    const std::string path = fixture("survey_unsorted.dat");
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Text(IDC_SORT_TOLERANCE), "0.01");
        EXPECT_EQ(d.Items(IDC_SORT_COLUMN2), (std::vector<std::string>{"1:t", "2:lon", "3:g"}));
        d.ChooseText(IDC_SORT_COLUMN1, "2:lon");
        d.ChooseText(IDC_SORT_COLUMN2, "3:g");
        // Replaces the opening tolerance of 0.01. The expected file holds the order for 0.15, so a
        // value that did not reach the sort would be noticed if it changed the order.
        d.Type(IDC_SORT_TOLERANCE, "0.15");
        d.Ok();
    });
    EXPECT_TRUE(ascend2D(path.c_str()));
    EXPECT_EQ(readAll(dir / "survey_unsorted_Ascend2D.dat"), expected("survey_unsorted_Ascend2D_lon_g_tol0.15.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, CancelInASortDialogWritesNothing) {
    const std::string path = fixture("survey_unsorted.dat");
    // One answer for each of the two commands below, since each opens a dialog of its own.
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(ascend(path.c_str()));
    EXPECT_FALSE(ascend2D(path.c_str()));
    EXPECT_FALSE(fs::exists(dir / "survey_unsorted_Ascend.dat"));
    EXPECT_FALSE(fs::exists(dir / "survey_unsorted_Ascend2D.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RowOrderExportsTest, RandomAsksNothing) {
    const std::string path = fixture("ten_rows.dat");
    EXPECT_TRUE(random(path.c_str()));
    EXPECT_TRUE(ui.DialogCaptions().empty());
    std::string out = readAll(dir / "ten_rows_Random.dat");
    std::string in = readAll(fs::path(TESS_TEST_DATA) / "rows" / "ten_rows.dat");
    // The header stays in front and is not shuffled. Its length is 22 bytes: 8 + 2 for the first
    // line and 10 + 2 for the second, counting CR and LF.
    EXPECT_EQ(out.substr(0, 22), "% line 7\r\n% idx name\r\n");
    // The same rows, whatever their order.
    auto lines = [](std::string text, const char* end) {
        // Cuts the text at each line end and returns the lines sorted, so that two files can be
        // compared without regard to order. Text after the last line end would be dropped.
        std::vector<std::string> v;
        for (size_t at; (at = text.find(end)) != std::string::npos; text.erase(0, at + std::strlen(end)))
            v.push_back(text.substr(0, at));
        std::sort(v.begin(), v.end());
        return v;
    };
    // The output ends its lines with CR LF and the input with LF alone, hence the two separators.
    // Header lines are in both lists, and a lost or doubled row would make them differ.
    EXPECT_EQ(lines(out, "\r\n"), lines(in, "\n"));
}

// Memory running out while the rows are written ends the command on the
// skeleton with its one message; the output begun is removed and the
// command runs again as ever.
TEST_F(RowOrderExportsTest, MemoryRunningOutHalfwayIsSaidOnceAndLeavesNoOutput) {
    const std::string path = fixture("ten_rows.dat");
    {
        // Lives only in this block, so that writes work again for the second run below.
        tess_test::FailingWrites failing(2);  // the rows, after the header
        EXPECT_FALSE(random(path.c_str()));
        // Makes sure that the false above came from the planned failure and not from something
        // earlier, such as an input that did not open.
        EXPECT_TRUE(failing.thrown());
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(fs::exists(dir / "ten_rows_Random.dat"));
    // Without this the message of the failed run would still be in the list checked at the end.
    ui.ClearMessages();
    EXPECT_TRUE(random(path.c_str()));
    EXPECT_TRUE(fs::exists(dir / "ten_rows_Random.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(RowOrderExportsTest, AMissingReaderLibraryIsReported) {
    const std::string path = fixture("ten_rows.dat");
    // Done after SetUp has loaded Tollivar from the build's folder. TearDown puts the folder back
    // for the next test.
    tess::setLibraryFolder(dir.string());  // Tollivar is loaded; Penwold is not there
    EXPECT_FALSE(random(path.c_str()));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kLoadFailedText});
}

}  // namespace
