// The exports Fun_Drift, Fun_DegToRad, Fun_Delay and Fun_ColSubtract of
// Tollivar, loaded by name as the host loads them and driven through their
// dialogs with the scripted UI.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>

#include "libs/common/command.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/rows/col_view_dialog.h"
#include "plugins/rows/deg_rad.h"
#include "plugins/rows/deg_rad_dialog.h"
#include "plugins/rows/delay.h"
#include "plugins/rows/delay_dialog.h"
#include "plugins/rows/drift.h"
#include "plugins/rows/drift_dialog.h"
#include "read_failure.h"
#include "tests/plugins/rows/rows_test_util.h"

using namespace rows_test;
using namespace tollivar;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;

namespace {

using PathCommand = bool (*)(const char*);
using PlainProcedure = void (*)();
using PlainCommand = bool (*)();

// Loads the library anew for each test and looks up its four exports by name. A test queues its
// dialog handlers and file answers on ui first and then calls the export. The handlers run inside
// that call, in the order they were queued, so expectations on dialog boxes sit in the handlers,
// while those on messages and output files follow the call.
struct ColumnExportsTest : TempDirTest {
    void SetUp() override {
        TempDirTest::SetUp();
        lib = std::make_unique<LibHolder>("Tollivar.dll");
        ASSERT_NE(lib->handle(), nullptr);
        drift = lib->find<PathCommand>("Fun_Drift");
        degToRad = lib->find<PathCommand>("Fun_DegToRad");
        delay = lib->find<PlainProcedure>("Fun_Delay");
        colSubtract = lib->find<PlainCommand>("Fun_ColSubtract");
        // A fatal failure in SetUp keeps the test body from running, so no test calls through a
        // null pointer when an export is missing.
        ASSERT_TRUE(drift && degToRad && delay && colSubtract);
    }

    // The function pointers below point into this library and are good only while it stays loaded.
    // ui is declared after it and so is destroyed first.
    std::unique_ptr<LibHolder> lib;
    PathCommand drift = nullptr, degToRad = nullptr;
    // This export returns nothing, so its tests can judge a run only by the messages and the files
    // it leaves.
    PlainProcedure delay = nullptr;
    PlainCommand colSubtract = nullptr;
    ScriptedUi ui;
};

// A widget that is missing or is no QLineEdit also gives false. The first drift test expects both
// answers from each rate box, which rules that case out there.
bool readOnly(DialogDriver& d, int id) {
    auto* edit = qobject_cast<QLineEdit*>(d.dialog().itemWidget(id));
    return edit && edit->isReadOnly();
}

// The cells of the column viewer's list, row by row.
std::vector<std::vector<std::string>> viewerCells(DialogDriver& d) {
    plat::ListView list = d.dialog().ListViewAt(IDC_VIEWCOL_LIST);
    std::vector<std::vector<std::string>> cells;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        cells.emplace_back();
        // Five cells match the viewer's titles: Columns, Name and Row1 to Row3. A cell with
        // nothing to show is compared as an empty string.
        for (int c = 0; c < 5; ++c) cells.back().push_back(list.GetItemText(r, c));
    }
    return cells;
}

// Takes viewer rows counted from 0, while file columns count from 1: tick(d, {1}) picks Column2.
// Ticks are only added, and rows not listed keep their state.
void tick(DialogDriver& d, std::initializer_list<int> rows) {
    for (int r : rows) d.dialog().ListViewAt(IDC_VIEWCOL_LIST).SetCheck(r, true);
}

// ---------------------------------------------------------------- Fun_Drift

TEST_F(ColumnExportsTest, DriftFromTwoStationFiles) {
    const std::string path = fixture("drift_survey.dat");
    const std::string start = fixture("drift_station_start.dat");
    const std::string end = fixture("drift_station_end.dat");
    // Queued ahead of the run for the one browse click in the handler. The start file is typed
    // instead, so a single answer is enough.
    ui.AnswerFile(end);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "Drift");
        // Each entry is the column's number, counted from 1, and its name from the header. Both
        // lists offer every column, numeric or not in meaning.
        EXPECT_EQ(d.Items(IDC_DRIFT_TIME), (std::vector<std::string>{"1:t", "2:lon", "3:g"}));
        EXPECT_EQ(d.Items(IDC_DRIFT_VALUE), (std::vector<std::string>{"1:t", "2:lon", "3:g"}));
        EXPECT_EQ(d.Text(IDC_DRIFT_NUM_START), "0");
        // The dialog opens in file mode, where the rate boxes and means are results and cannot be
        // edited.
        EXPECT_TRUE(readOnly(d, IDC_DRIFT_RATE_VALUE));
        EXPECT_TRUE(readOnly(d, IDC_DRIFT_V_END));
        // 从输入 switches the files off and the rate boxes on, 从文件 back.
        d.Check(IDC_DRIFT_TYPED, true);
        for (int id : {IDC_DRIFT_START, IDC_DRIFT_END, IDC_DRIFT_BROWSE_START, IDC_DRIFT_BROWSE_END, IDC_DRIFT_COMPUTE})
            EXPECT_FALSE(d.Enabled(id)) << id;
        EXPECT_FALSE(readOnly(d, IDC_DRIFT_RATE_VALUE));
        EXPECT_FALSE(readOnly(d, IDC_DRIFT_RATE_TIME));
        d.Check(IDC_DRIFT_FROM_FILES, true);
        EXPECT_TRUE(d.Enabled(IDC_DRIFT_COMPUTE));
        EXPECT_TRUE(readOnly(d, IDC_DRIFT_RATE_TIME));

        // The columns have to be chosen before the compute click, as the station means are taken
        // over them: column 1 for time and column 3 for value.
        d.ChooseText(IDC_DRIFT_TIME, "1:t");
        d.ChooseText(IDC_DRIFT_VALUE, "3:g");
        d.Type(IDC_DRIFT_START, start);
        d.Click(IDC_DRIFT_BROWSE_END);
        EXPECT_EQ(d.Text(IDC_DRIFT_END), end);
        // Browsing for the end file must fill its own box only and leave the typed start path
        // alone.
        EXPECT_EQ(d.Text(IDC_DRIFT_START), start);
        d.Click(IDC_DRIFT_COMPUTE);
        // Means by hand (see drift_test.cpp); rate boxes end minus start.
        EXPECT_EQ(d.Text(IDC_DRIFT_NUM_START), "2");
        EXPECT_EQ(d.Text(IDC_DRIFT_NUM_END), "3");
        // Means are shown with six decimals, the two rate boxes below with eight.
        EXPECT_EQ(d.Text(IDC_DRIFT_T_START), "100.000000");
        EXPECT_EQ(d.Text(IDC_DRIFT_T_END), "400.000000");
        EXPECT_EQ(d.Text(IDC_DRIFT_V_START), "980.000000");
        EXPECT_EQ(d.Text(IDC_DRIFT_V_END), "980.040000");
        EXPECT_EQ(d.Text(IDC_DRIFT_RATE_VALUE), "0.04000000");
        EXPECT_EQ(d.Text(IDC_DRIFT_RATE_TIME), "300.00000000");
        // OK goes on with the computed boxes, a rate of 0.04 / 300. For the survey's last row, t =
        // 400 and g = 980.045, the correction is 300 * 0.04 / 300 = 0.04, which gives 980.005.
        d.Ok();
    });
    EXPECT_TRUE(drift(path.c_str()));
    EXPECT_EQ(readAll(dir / "drift_survey_Drift.dat"), expected("drift_survey_Drift_t_g_stations.dat"));
    // Checked before element 0 is read. One dialog also shows that neither the typed path nor the
    // compute click asked for a file.
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// One dialog takes three attempts in turn: missing station files, an empty rate and a valid rate.
// The first two must leave it open, or the later steps would have no dialog to act on.
TEST_F(ColumnExportsTest, DriftTypedRateAndTheRatesItTurnsBack) {
    const std::string path = fixture("drift_survey.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.ChooseText(IDC_DRIFT_TIME, "1:t");
        d.ChooseText(IDC_DRIFT_VALUE, "3:g");
        // A station file that is not there: reported, nothing filled in.
        d.Type(IDC_DRIFT_START, (dir / "missing.dat").string());
        d.Type(IDC_DRIFT_END, (dir / "missing.dat").string());
        // Both paths are missing, yet the message list at the end holds the open failure once:
        // measuring gives up at the first file it cannot open.
        d.Click(IDC_DRIFT_COMPUTE);
        EXPECT_EQ(d.Text(IDC_DRIFT_NUM_START), "0");
        d.Check(IDC_DRIFT_TYPED, true);
        d.Ok();  // empty rate boxes: 0 / 0
        // A refused rate must not close the dialog, so that the user can correct the boxes and
        // press OK again.
        EXPECT_FALSE(d.dialog().HasEnded());
        d.Type(IDC_DRIFT_RATE_VALUE, "-0.1");
        d.Type(IDC_DRIFT_RATE_TIME, "100");
        d.Ok();
    });
    EXPECT_TRUE(drift(path.c_str()));
    // The order follows the attempts: the open failure from the compute click, then the refused 0
    // / 0. The valid third attempt adds nothing.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{tess::kOpenFailedText, kDriftRateInvalidText}));
    // -0.1 / 100 by hand: w = g + (t - 100) * 0.001.
    EXPECT_EQ(readAll(dir / "drift_survey_Drift.dat"),
              "% gravity survey\r\n% t lon g\r\n% t lon g Drift_g\r\n100 120.5 980.000 980.000000\r\n"
              "200 120.6 980.010 980.110000\r\n300 120.7 980.030 980.230000\r\n400 120.8 980.045 980.345000\r\n");
    EXPECT_TRUE(ui.Errors().empty());
}

// Memory that runs out while the rows are read: the command says the input
// cannot be read and leaves no output, and runs whole the next time.
TEST_F(ColumnExportsTest, DriftWhoseInputCannotBeReadToItsEndLeavesNoOutput) {
    const std::string path = fixture("drift_survey.dat");
    // A queued handler serves one dialog, so the same answers are queued again before the second
    // run.
    auto answer = [&] {
        ui.OnDialog([&](DialogDriver& d) {
            d.ChooseText(IDC_DRIFT_TIME, "1:t");
            d.ChooseText(IDC_DRIFT_VALUE, "3:g");
            d.Check(IDC_DRIFT_TYPED, true);
            d.Type(IDC_DRIFT_RATE_VALUE, "-0.1");
            d.Type(IDC_DRIFT_RATE_TIME, "100");
            d.Ok();
        });
    };
    answer();
    {
        // Open reads the 2 header lines and 3 rows, the walk 2 + 1 more: the
        // 10th line read is data row 3.
        tess_test::FailingLineRead seam(10);
        ASSERT_TRUE(seam.armed());
        EXPECT_FALSE(drift(path.c_str()));
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOpenFailedText});
    // The failure comes after earlier data rows were read, so this rules out a partial output as
    // well as a complete one.
    EXPECT_FALSE(fs::exists(dir / "drift_survey_Drift.dat"));

    answer();
    EXPECT_TRUE(drift(path.c_str()));
    // Messages pile up over both runs. A count still at 1 means that the second run reported
    // nothing.
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(readAll(dir / "drift_survey_Drift.dat"),
              "% gravity survey\r\n% t lon g\r\n% t lon g Drift_g\r\n100 120.5 980.000 980.000000\r\n"
              "200 120.6 980.010 980.110000\r\n300 120.7 980.030 980.230000\r\n400 120.8 980.045 980.345000\r\n");
    EXPECT_TRUE(ui.Errors().empty());
}

// Cancel returns false just as a failure does. What sets it apart is that no message is shown.
TEST_F(ColumnExportsTest, DriftCancelWritesNothing) {
    const std::string path = fixture("drift_survey.dat");
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(drift(path.c_str()));
    EXPECT_FALSE(fs::exists(dir / "drift_survey_Drift.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// ---------------------------------------------------------------- Fun_DegToRad

TEST_F(ColumnExportsTest, DegToRadShowsTheColumnsThenConvertsTheTickedOnes) {
    const std::string path = fixture("angles_short_last_row.dat");
    // Two handlers are queued because the command shows two dialogs: the column viewer comes
    // first, the conversion settings second.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "VIEWCOL");
        auto* tree = qobject_cast<QTreeWidget*>(d.dialog().itemWidget(IDC_VIEWCOL_LIST));
        // A fatal assertion in here returns from the handler only, not from the test. It still
        // keeps the null tree from being used below.
        ASSERT_NE(tree, nullptr);
        std::vector<std::string> titles;
        for (int c = 0; c < tree->columnCount(); ++c) titles.push_back(tree->headerItem()->text(c).toStdString());
        EXPECT_EQ(titles, (std::vector<std::string>{"Columns", "Name", "Row1", "Row2", "Row3"}));
        // Names and the first three data lines, one viewer row per column;
        // the third data line has no fourth field.
        EXPECT_EQ(viewerCells(d), (std::vector<std::vector<std::string>>{
                                      {"Column1", "name", "A", "B", "C"},
                                      {"Column2", "lon", "180", "90", "0.5"},
                                      {"Column3", "lat", "-1", "+45", "30"},
                                      {"Column4", "h", "12.5", "-3", ""},
                                  }));
        // Viewer rows 1 and 2 are Column2 and Column3, lon and lat, the two columns converted in
        // the expected file.
        tick(d, {1, 2});
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "DEGTORAD");
        // The defaults are degrees to radians with 6 decimals. This dialog is accepted unchanged,
        // so the expected output depends on both.
        EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_DEGRAD_TO_RAD), plat::BST_CHECKED);
        EXPECT_EQ(d.Text(IDC_DEGRAD_DECIMALS), "6");
        d.Ok();
    });
    EXPECT_TRUE(degToRad(path.c_str()));
    EXPECT_EQ(readAll(dir / "angles_short_last_row_DegRad.dat"), expected("angles_short_last_row_DegRad_lon_lat_6.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColumnExportsTest, DegToRadRefusalsAndCancels) {
    const std::string path = fixture("angles_short_last_row.dat");
    // Too many decimals: reported, no output.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    ui.OnDialog([](DialogDriver& d) {
        // One above the highest accepted number of decimals, which is 15.
        d.Type(IDC_DEGRAD_DECIMALS, "16");
        d.Ok();
    });
    EXPECT_FALSE(degToRad(path.c_str()));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kDecimalsErrorText});
    // Without this the decimals message would still be in the list, and the check for no messages
    // at the end could not speak for the two cancels.
    ui.ClearMessages();
    // Cancel in either dialog ends quietly.
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(degToRad(path.c_str()));
    // OK with nothing ticked still leads on to the second dialog, which is the one cancelled here.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(degToRad(path.c_str()));
    // Covers all three runs above, since each would have written to this same path.
    EXPECT_FALSE(fs::exists(dir / "angles_short_last_row_DegRad.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// ---------------------------------------------------------------- Fun_Delay

TEST_F(ColumnExportsTest, DelayWithColumnsChosenInTheViewer) {
    const std::string path = fixture("delay_irregular_blanks_short_row.dat");
    ui.AnswerFile(path);
    // The click on the set button opens the viewer while this handler is still running. The second
    // handler therefore runs nested inside that click, and has to be queued before delay() is
    // called.
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "DELAY");
        EXPECT_EQ(d.Text(IDC_DELAY_ROWS), "0");
        // Typed before browsing, so that the check after the click can show that choosing a file
        // leaves the row count alone.
        d.Type(IDC_DELAY_ROWS, "2");
        d.Click(IDC_DELAY_BROWSE);
        EXPECT_EQ(d.Text(IDC_DELAY_PATH), path);
        EXPECT_EQ(d.Text(IDC_DELAY_ROWS), "2");
        d.Click(IDC_DELAY_SET);
        // Ticking viewer row 1 comes back as column number 2. The list text puts a blank after
        // each number, the last one included.
        EXPECT_EQ(d.Text(IDC_DELAY_COLUMNS), "2 ");
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "VIEWCOL");
        EXPECT_EQ(viewerCells(d), (std::vector<std::vector<std::string>>{
                                      {"Column1", "t", "1", "2", "3"},
                                      {"Column2", "a", "10", "20", "30"},
                                      {"Column3", "b", "100", "200", "300"},
                                  }));
        tick(d, {1});
        d.Ok();
    });
    delay();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kDelayDoneText});
    EXPECT_EQ(readAll(dir / "delay_irregular_blanks_short_row_Delay.dat"),
              expected("delay_irregular_blanks_short_row_Delay_a_2.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(ColumnExportsTest, DelayInBatchModeSaysDoneOnce) {
    for (const char* name : {"a.dat", "b.dat", "c.dat"}) fixture("delay_irregular_blanks_short_row.dat", name);
    // The entries are bare names, looked up in the list's own folder. The list has no header line,
    // which is why the viewer shows empty names below.
    writeAll(dir / "runs.txt", "a.dat\nb.dat\nc.dat\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_DELAY_PATH, (dir / "runs.txt").string());
        // Batch is ticked before the set button is clicked, so the viewer takes the path as a list
        // and not as a data file.
        d.Check(IDC_DELAY_BATCH, true);
        d.Type(IDC_DELAY_ROWS, "2");
        d.Click(IDC_DELAY_SET);
        d.Ok();
    });
    ui.OnDialog([&](DialogDriver& d) {
        // The first file's columns under the list's (missing) names, no rows.
        EXPECT_EQ(viewerCells(d), (std::vector<std::vector<std::string>>{
                                      {"Column1", "", "", "", ""},
                                      {"Column2", "", "", "", ""},
                                      {"Column3", "", "", "", ""},
                                  }));
        tick(d, {1});
        d.Ok();
    });
    delay();
    // Three files are written but the done message appears once, for the whole batch.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kDelayDoneText});
    for (const char* name : {"a_Delay.dat", "b_Delay.dat", "c_Delay.dat"})
        EXPECT_EQ(readAll(dir / name), expected("delay_irregular_blanks_short_row_Delay_a_2.dat")) << name;
    EXPECT_TRUE(ui.Errors().empty());
}

// A listed file that runs out of memory in the middle (Penwold's seam) ends
// the batch as one that cannot be opened: its output goes, the file before
// keeps its own, and the next run is whole.
TEST_F(ColumnExportsTest, DelayOfAFileReadInPartLeavesNoOutput) {
    fixture("delay_irregular_blanks_short_row.dat", "a.dat");
    std::string rows = "% t a b\n";
    // With its header the file has 201 lines, long enough for the failing read to fall well inside
    // its data.
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + " " + std::to_string(10 * r) + " 0\n";
    writeAll(dir / "long.dat", rows);
    writeAll(dir / "runs.txt", "a.dat\nlong.dat\n");
    auto answer = [&] {
        ui.OnDialog([&](DialogDriver& d) {
            d.Type(IDC_DELAY_PATH, (dir / "runs.txt").string());
            d.Check(IDC_DELAY_BATCH, true);
            d.Type(IDC_DELAY_ROWS, "2");
            // Typing the column number avoids the viewer, so each run needs only this one handler.
            d.Type(IDC_DELAY_COLUMNS, "2");
            d.Ok();
        });
    };
    answer();
    {
        // The list and a.dat read under 30 lines: the 60th is a row of long.dat.
        tess_test::FailingLineRead seam(60);
        ASSERT_TRUE(seam.armed());
        delay();
    }
    // The open failure stands alone: a batch that ends early must not also say that it is done.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOpenFailedText});
    EXPECT_TRUE(fs::exists(dir / "a_Delay.dat"));
    EXPECT_FALSE(fs::exists(dir / "long_Delay.dat"));

    answer();
    delay();
    // The first entry is left from the failed run. Only the done message is new.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{tess::kOpenFailedText, kDelayDoneText}));
    EXPECT_TRUE(fs::exists(dir / "long_Delay.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

// Cancel shows nothing at all. A missing file shows its own message without the done text after
// it, although the export itself returns nothing in both cases.
TEST_F(ColumnExportsTest, DelayCancelAndFailureSayNoMore) {
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    delay();
    EXPECT_TRUE(ui.MessageTexts().empty());
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_DELAY_PATH, (dir / "missing.dat").string());
        d.Ok();
    });
    delay();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOpenFailedText});
    EXPECT_TRUE(ui.Errors().empty());
}

// ---------------------------------------------------------------- Fun_ColSubtract

TEST_F(ColumnExportsTest, ColSubtractDoesNothing) {
    // Success is reported without a dialog or a file. No fixture is placed in the folder here, so
    // it has to be empty afterwards.
    EXPECT_TRUE(colSubtract());
    EXPECT_TRUE(ui.DialogCaptions().empty());
    EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
