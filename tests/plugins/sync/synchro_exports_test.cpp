// Fun_Synchro loaded by name as the host loads it and driven through its
// dialog with the scripted UI: choosing the files and columns, synchronising,
// the histogram list and its copy to the clipboard, and 关闭.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QListWidget>

#include <filesystem>
#include <fstream>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/clipboard.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "plugins/coldialogs/col_select_dialog.h"
#include "plugins/sync/synchro.h"
#include "plugins/sync/synchro_dialog.h"
#include "test_files.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace tandril;
using Strings = std::vector<std::string>;

namespace {

using tess_test::readAll;

// A right-click on the information list, as Qt reports it.
void rightClickList(DialogDriver& d) {
    auto* list = qobject_cast<QListWidget*>(d.dialog().itemWidget(IDC_INFO_LIST));
    ASSERT_NE(list, nullptr);
    emit list->customContextMenuRequested(QPoint(4, 4));
}

struct SynchroExportTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Tandril.dll");
        ASSERT_NE(lib->handle(), nullptr);
        synchro = lib->find<void (*)()>("Fun_Synchro");
        ASSERT_NE(synchro, nullptr);
        dir = tess_test::makeTempDir("tess_sync_ui");
        ASSERT_FALSE(dir.empty());
        target = fixture("target_1_2_3.dat");
        sync = fixture("sync_near_0.9_2.2_2.9.dat");
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    std::string fixture(const char* name) {
        fs::copy_file(fs::path(TESS_TEST_DATA) / "sync" / name, dir / name);
        return (dir / name).string();
    }

    std::unique_ptr<LibHolder> lib;
    void (*synchro)() = nullptr;
    fs::path dir;
    std::string target, sync;
    ScriptedUi ui;
};

TEST_F(SynchroExportTest, ChooseFilesAndColumnsSynchroniseAndCopyTheHistogram) {
    ui.AnswerFile(target);
    ui.AnswerFile(sync);
    ui.AnswerPopup(IDM_COPY);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Dialog");
        EXPECT_EQ(d.Text(IDC_MAX_ERROR), "0");
        EXPECT_FALSE(d.Enabled(IDC_VALIDITY_COLUMN));
        EXPECT_FALSE(d.Enabled(IDC_TIME_OFFSET));
        d.Type(IDC_MAX_ERROR, "1");
        d.Click(IDC_TARGET_BROWSE);
        d.Click(IDC_SYNC_BROWSE);
        EXPECT_EQ(d.Text(IDC_TARGET_PATH), target);
        EXPECT_EQ(d.Text(IDC_SYNC_PATH), sync);
        // Browsing fills the lists and leaves what was typed.
        EXPECT_EQ(d.Text(IDC_MAX_ERROR), "1");
        EXPECT_EQ(d.Items(IDC_TARGET_TIME), (Strings{"1:t", "2:g"}));
        EXPECT_EQ(d.Items(IDC_SYNC_TIME), (Strings{"1:t", "2:lon", "3:lat"}));
        EXPECT_EQ(d.Items(IDC_VALIDITY_COLUMN), (Strings{"1:t", "2:lon", "3:lat"}));
        d.ChooseText(IDC_TARGET_TIME, "1:t");
        d.ChooseText(IDC_SYNC_TIME, "1:t");
        d.Check(IDC_VALIDITY_ON, true);
        EXPECT_TRUE(d.Enabled(IDC_VALIDITY_COLUMN));
        d.Check(IDC_VALIDITY_ON, false);
        EXPECT_FALSE(d.Enabled(IDC_VALIDITY_COLUMN));
        d.Check(IDC_OFFSET_ON, true);
        EXPECT_TRUE(d.Enabled(IDC_TIME_OFFSET));
        d.Check(IDC_OFFSET_ON, false);

        d.Click(IDC_CHOOSE_COLUMNS);  // the column dialog's script follows
        EXPECT_EQ(d.Text(IDC_COLUMN_SET), "2 3");
        d.Ok();  // 同步
        EXPECT_FALSE(d.dialog().HasEnded());
        EXPECT_EQ(d.Items(IDC_INFO_LIST), (Strings{"Match     0:  0;", "Match     1:  3;", "Match >=1:  0."}));

        d.Select(IDC_INFO_LIST, {0, 2});
        rightClickList(d);
        d.Cancel();  // 关闭
    });
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Items(coldialogs::IDC_LIST_COLUMNS), (Strings{"Column1", "Column2", "Column3"}));
        d.Choose(coldialogs::IDC_LIST_COLUMNS, 1);
        d.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
        d.Choose(coldialogs::IDC_LIST_COLUMNS, 2);
        d.Notify(coldialogs::IDC_LIST_COLUMNS, plat::Notify::DblClk);
        d.Ok();
    });
    synchro();
    EXPECT_EQ(readAll(dir / "target_1_2_3_Synch.dat"),
              "% Synchro By: " + sync + "\r\n" +
                  readAll(fs::path(TESS_TEST_DATA) / "sync" / "expected" / "target_1_2_3_Synch_lon_lat.dat"));
    EXPECT_EQ(ui.MessageTexts(), Strings{kDoneText});
    ASSERT_EQ(ui.Popups().size(), 1u);
    ASSERT_EQ(ui.Popups()[0].size(), 1u);
    EXPECT_EQ(ui.Popups()[0][0].text, "复制");
    EXPECT_EQ(plat::GetClipboardText(), "Match     0:  0;\r\nMatch >=1:  0.\r\n");
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(SynchroExportTest, FailedRunsReportOnceAndLeaveTheListEmpty) {
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_TARGET_PATH, target);
        d.Type(IDC_SYNC_PATH, sync);
        d.Type(IDC_COLUMN_SET, "1");
        d.Ok();  // no time columns chosen: both row numbers, matching exactly
        EXPECT_EQ(d.Items(IDC_INFO_LIST), (Strings{"Match     0:  3;", "Match >=0:  0."}));
        // Nothing selected: the copy puts an empty text on the clipboard.
        plat::SetClipboardText("before");
        d.Click(IDM_COPY);
        EXPECT_EQ(plat::GetClipboardText(), "");

        d.Type(IDC_COLUMN_SET, " \t");
        d.Ok();
        EXPECT_TRUE(d.Items(IDC_INFO_LIST).empty());
        d.Type(IDC_COLUMN_SET, "2");
        d.Type(IDC_SYNC_PATH, (dir / "missing.dat").string());
        d.Ok();
        d.Type(IDC_MAX_ERROR, "x");
        d.Ok();  // refused by the exchange before anything runs
        d.Cancel();
    });
    synchro();
    EXPECT_EQ(ui.MessageTexts(),
              (Strings{kDoneText, kNoColumnText, tess::kOpenFailedText, "请输入数字!"}));
    EXPECT_TRUE(ui.Errors().empty());
}

// Either file running out of memory in the middle (Penwold's seam) ends the
// run as one that cannot be opened, once: no output and no histogram of
// part of it. The next run is whole.
TEST_F(SynchroExportTest, AFileReadInPartLeavesNoOutput) {
    std::string rows = "% t v\n";
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + " " + std::to_string(r * 3) + "\n";
    const std::string a = tess_test::writeFile(dir.string(), "a.dat", rows);
    const std::string b = tess_test::writeFile(dir.string(), "b.dat", rows);
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_TARGET_PATH, a);
        d.Type(IDC_SYNC_PATH, b);
        d.Type(IDC_COLUMN_SET, "2");
        {
            // The three readers open with 12 lines: the 60th line read is a
            // row of the walk.
            tess_test::FailingLineRead seam(60);
            ASSERT_TRUE(seam.armed());
            d.Ok();  // by row numbers
        }
        EXPECT_TRUE(d.Items(IDC_INFO_LIST).empty());
        EXPECT_FALSE(fs::exists(dir / "a_Synch.dat"));
        d.Ok();
        EXPECT_EQ(d.Items(IDC_INFO_LIST), (Strings{"Match     0:  200;", "Match >=0:  0."}));
        d.Cancel();
    });
    synchro();
    EXPECT_EQ(ui.MessageTexts(), (Strings{tess::kOpenFailedText, kDoneText}));
    EXPECT_TRUE(fs::exists(dir / "a_Synch.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(SynchroExportTest, CloseAtOnceWritesNothing) {
    ui.OnDialog([&](DialogDriver& d) { d.Cancel(); });
    synchro();
    EXPECT_FALSE(fs::exists(dir / "target_1_2_3_Synch.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
