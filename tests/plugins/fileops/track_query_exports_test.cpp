// Cobbrin's track query dialog, loaded by name as the host loads it and
// driven through the scripted UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "plugins/fileops/cross_exports.h"
#include "plugins/fileops/track_query_dialog.h"
#include "track_files_fixture.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace cobbrin;

namespace {

struct TrackQueryExportsTest : tracktest::TrackFolderTest {
    void SetUp() override {
        // The base goes first: it sets the library folder, and the library below is asked for by
        // its bare name.
        TrackFolderTest::SetUp();
        // A failed ASSERT in the base returns only from the base's SetUp, so this one has to stop
        // by itself.
        if (HasFatalFailure()) return;
        lib = std::make_unique<LibHolder>("Cobbrin.dll");
        ASSERT_NE(lib->handle(), nullptr);
        closestDlg = lib->find<bool (*)()>("Fun_ClosestDlg");
        ASSERT_NE(closestDlg, nullptr);
    }

    // Held for the whole test, because closestDlg and the functions that the tests look up come
    // out of this library.
    std::unique_ptr<LibHolder> lib;
    bool (*closestDlg)() = nullptr;
    ScriptedUi ui;
};

TEST_F(TrackQueryExportsTest, BothQueriesOnTwoTracksThenBatchControls) {
    // The answers are used in the order of the browse clicks: the two tracks first, the list last.
    // Answers and script are set up before closestDlg(), which returns only when the dialog has
    // closed.
    ui.AnswerFile(path("east.dat"));
    ui.AnswerFile(path("north.dat"));
    ui.AnswerFile(path("tracks_list.txt"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Click(IDC_TQ_BROWSE1);
        d.Click(IDC_TQ_BROWSE2);
        EXPECT_EQ(d.Text(IDC_TQ_PATH1), path("east.dat"));
        EXPECT_EQ(d.Items(IDC_TQ_COL_V2), (std::vector<std::string>{"1:t", "2:x", "3:y", "4:g"}));
        for (int id : {IDC_TQ_COL_X1, IDC_TQ_COL_X2}) d.ChooseText(id, "2:x");
        for (int id : {IDC_TQ_COL_Y1, IDC_TQ_COL_Y2}) d.ChooseText(id, "3:y");
        for (int id : {IDC_TQ_COL_V1, IDC_TQ_COL_V2}) d.ChooseText(id, "4:g");

        d.Click(IDC_TQ_CLOSEST);
        // Row 4 of east and row 2 of north lie 0.5 apart in x and 1 in y, so the distance is
        // sqrt(0.25 + 1) = 1.118034; the values 13 and 21 differ by -8.
        EXPECT_EQ(d.Text(IDC_TQ_ROW1) + " " + d.Text(IDC_TQ_ROW2), "4 2");
        EXPECT_EQ(d.Text(IDC_TQ_X2) + " " + d.Text(IDC_TQ_Y2) + " " + d.Text(IDC_TQ_V2), "3.5 -1 21");
        EXPECT_EQ(d.Text(IDC_TQ_DISTANCE), "1.118034");
        EXPECT_EQ(d.Text(IDC_TQ_DIFFERENCE), "-8.000000");

        d.Click(IDC_TQ_CROSS);
        EXPECT_EQ(d.Text(IDC_TQ_ROW1) + " " + d.Text(IDC_TQ_ROW2), "5 3");
        // The crossing is computed and shown with six decimals, while the closest rows above show
        // the file's own text, "3.5".
        EXPECT_EQ(d.Text(IDC_TQ_X1) + " " + d.Text(IDC_TQ_Y2), "3.500000 0.000000");
        // Values are interpolated along the segment: halfway on from row 4 of east, whose value is
        // 13, gives 13.5.
        EXPECT_EQ(d.Text(IDC_TQ_V1) + " " + d.Text(IDC_TQ_V2), "13.500000 22.000000");
        EXPECT_EQ(d.Text(IDC_TQ_DISTANCE), "0.790569");

        // Batch on: the single paths give way to the list.
        EXPECT_FALSE(d.Enabled(IDC_TQ_BROWSE_LIST));
        d.Check(IDC_TQ_BATCH, true);
        EXPECT_TRUE(d.Enabled(IDC_TQ_BROWSE_LIST));
        EXPECT_FALSE(d.Enabled(IDC_TQ_PATH1));
        d.Click(IDC_TQ_BROWSE_LIST);
        EXPECT_EQ(d.Text(IDC_TQ_ROW_TRACKS), "1");
        EXPECT_EQ(d.Text(IDC_TQ_COLUMN_TRACKS), "3");
        // The list's own column-name line, less its first word (the mark).
        EXPECT_EQ(d.Items(IDC_TQ_COL_X1), std::vector<std::string>{"1:File"});
        d.Type(IDC_TQ_ROW_TRACKS, "4");
        // The list names four tracks, first split into 1 and 3. Typing 4 row tracks leaves 4 - 4 =
        // 0 for the columns.
        EXPECT_EQ(d.Text(IDC_TQ_COLUMN_TRACKS), "0");
        d.Notify(IDC_TQ_ROW_TRACKS, plat::Notify::KillFocus);
        d.Cancel();
    });
    EXPECT_TRUE(closestDlg());
    // The whole list in order: one message for each query, then the complaint about the row count,
    // and nothing for the browsing or the batch switch.
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{kClosestDoneText, kCrossDoneText, kListRowsWrongText}));
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(TrackQueryExportsTest, ClosingAtOnceDoesNothing) {
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    // True after a bare Cancel too, so this result does not tell whether a query was answered.
    EXPECT_TRUE(closestDlg());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(TrackQueryExportsTest, TracksThatNeverMeetAreSaidSo) {
    auto crossFile = lib->find<FunTrackPair>("Fun_CrossFile");
    ASSERT_NE(crossFile, nullptr);
    // Started at -1, so the zeros below prove that the call wrote both rows although it found
    // nothing.
    int64_t row1 = -1, row2 = -1;
    EXPECT_FALSE(crossFile(path("east.dat").c_str(), path("far.dat").c_str(), 2, 3, 2, 3, &row1, &row2));
    EXPECT_EQ(row1, 0);
    EXPECT_EQ(row2, 0);
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_TQ_PATH1, path("east.dat"));
        d.Type(IDC_TQ_PATH2, path("far.dat"));
        d.Type(IDC_TQ_COL_X1, "2");
        d.Type(IDC_TQ_COL_Y1, "3");
        d.Type(IDC_TQ_COL_X2, "2");
        d.Type(IDC_TQ_COL_Y2, "3");
        d.Click(IDC_TQ_CROSS);
        // Only the second path changes; the typed columns stay, and the dialog goes on after a
        // query without an answer.
        d.Type(IDC_TQ_PATH2, path("gone.dat"));
        d.Click(IDC_TQ_CROSS);
        d.Cancel();
    });
    EXPECT_TRUE(closestDlg());
    // Two messages, both from the dialog: the direct call to crossFile above reported its miss by
    // its result alone.
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{kNoCrossingText, path("gone.dat") + tess::kOpenFailedText}));
}

// A track that runs out of memory in the middle (Penwold's seam): each query
// says it cannot be opened, once, and answers no rows of part of it; the
// closest-point batch leaves neither its sheet nor its points. Read whole,
// the next query answers.
TEST_F(TrackQueryExportsTest, ATrackReadInPartAnswersNothing) {
    // Column x runs from 0 to 4, within the range of east.dat, and y jumps between -1 and 1. The
    // tracks therefore do cross, and both direct calls must succeed once the file is read whole.
    std::string rows = "% long\n% t x y g\n";
    // A zigzag across east.dat's line y = 0.
    for (int r = 0; r < 200; ++r) rows += std::to_string(r) + " " + std::to_string(r % 5) + (r % 2 ? " 1" : " -1") + " 20\n";
    tess_test::writeFile(dir.string(), "long.dat", rows);
    tess_test::writeFile(dir.string(), "long_list.txt", "% File\nlong.dat\neast.dat\n");
    auto closestFile = lib->find<FunTrackPair>("Fun_Closest");
    auto crossFile = lib->find<FunTrackPair>("Fun_CrossFile");
    ASSERT_NE(closestFile, nullptr);
    ASSERT_NE(crossFile, nullptr);
    const std::string longPath = path("long.dat"), east = path("east.dat");
    // The batch opens the list's lines as they stand, from the current folder.
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    // Each call sets its file answer and its script anew, because the batch is run twice: once
    // with the failing read and once without.
    auto batch = [&] {
        ui.AnswerFile(path("long_list.txt"));
        ui.OnDialog([&](DialogDriver& d) {
            d.Check(IDC_TQ_BATCH, true);
            d.Click(IDC_TQ_BROWSE_LIST);  // one row track, one column track
            for (int id : {IDC_TQ_COL_X1, IDC_TQ_COL_X2}) d.Type(id, "2");
            for (int id : {IDC_TQ_COL_Y1, IDC_TQ_COL_Y2}) d.Type(id, "3");
            for (int id : {IDC_TQ_COL_V1, IDC_TQ_COL_V2}) d.Type(id, "4");
            d.Click(IDC_TQ_CLOSEST);
            d.Cancel();
        });
        return closestDlg();
    };
    struct Case {
        const char* name;
        std::function<bool()> run;
        // Fun_CrossFile puts the path before the text; the closest searches give the text alone.
        std::string failed;
        std::vector<std::string> said;  // by the whole run
    };
    int64_t row1 = 0, row2 = 0;
    // The batch has to stay last. Its second run leaves the sheet and the points, and a case after
    // it would fail the checks that neither file exists.
    const Case cases[] = {
        {"Fun_Closest", [&] { return closestFile(longPath.c_str(), east.c_str(), 2, 3, 2, 3, &row1, &row2); },
         tess::kOpenFailedText, {}},
        {"Fun_CrossFile", [&] { return crossFile(longPath.c_str(), east.c_str(), 2, 3, 2, 3, &row1, &row2); },
         longPath + tess::kOpenFailedText, {}},
        {"closest batch", batch, tess::kOpenFailedText, {kClosestDoneText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearMessages();
        {
            // Open reads 5 lines: the 60th line read is a row of long.dat.
            tess_test::FailingLineRead seam(60);
            ASSERT_TRUE(seam.armed());
            // The result is not looked at, since closestDlg() is true even for a cancelled dialog;
            // the messages and the files decide.
            c.run();
        }
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.failed});
        EXPECT_FALSE(fs::exists(path("long_list_ClosestSheet.dat")));
        EXPECT_FALSE(fs::exists(path("long_list_ClosestPoint.dat")));

        ui.ClearMessages();
        EXPECT_TRUE(c.run());
        EXPECT_EQ(ui.MessageTexts(), c.said);
    }
    // Back before TearDown removes dir, so the process does not stay in a deleted folder.
    fs::current_path(before);
    // Written by the batch's second run. This also shows that the checks above looked for the
    // right name.
    EXPECT_TRUE(fs::exists(path("long_list_ClosestSheet.dat")));
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
