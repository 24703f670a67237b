// 线段切割合并 and 线段切割 loaded by name and driven through their dialogs.
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "plugins/rows/segment_cut_dialog.h"
#include "rows_test_util.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace tollivar;
using namespace rows_test;

namespace {

// Works on the fixtures under cross and copies both of them for each test, so a test names them
// through path(). The library is loaded after the base SetUp has set its folder, and both exports
// are checked before a test can call them.
struct SegmentCutExportsTest : TempDirTest {
    SegmentCutExportsTest() : TempDirTest("cross") {}
    void SetUp() override {
        TempDirTest::SetUp();
        if (HasFatalFailure()) return;
        lib = std::make_unique<LibHolder>("Tollivar.dll");
        ASSERT_NE(lib->handle(), nullptr);
        cutJoin = lib->find<bool (*)(const char*)>("Fun_SegmentCutJoin");
        cut = lib->find<bool (*)(const char*)>("Fun_SegmentCut");
        ASSERT_TRUE(cutJoin && cut);
        for (const char* name : {"track_out_and_back.dat", "segment_x5.dat"}) fixture(name);
    }
    std::string path(const char* name) const { return (dir / name).string(); }

    // Comes before ui so that it is destroyed after it, with the library held until then.
    std::unique_ptr<LibHolder> lib;
    bool (*cutJoin)(const char*) = nullptr;
    bool (*cut)(const char*) = nullptr;
    ScriptedUi ui;
};

TEST_F(SegmentCutExportsTest, JoinThroughItsDialog) {
    ui.CancelFile();  // 浏览 cancelled: the typed set still fills the lists
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "SEGMENTCUTJOIN");
        // The track columns are listed as soon as the dialog opens, from the file passed to the
        // command. The segment columns have to wait for a path, which is given below.
        EXPECT_EQ(d.Items(IDC_SEG_TRACK_X), (std::vector<std::string>{"1:t", "2:x", "3:y"}));
        // The row limit can be edited only while its box is ticked. The box is cleared again
        // before Ok, so this run joins without a limit.
        EXPECT_FALSE(d.Enabled(IDC_JOIN_LIMIT_ROWS));
        d.Check(IDC_JOIN_LIMIT, true);
        EXPECT_TRUE(d.Enabled(IDC_JOIN_LIMIT_ROWS));
        d.Check(IDC_JOIN_LIMIT, false);
        d.Type(IDC_SEG_PATH, path("segment_x5.dat"));
        d.Click(IDC_SEG_BROWSE);
        // These are the columns of the segment file, so clicking the button filled the lists from
        // the typed path although the file dialog gave none.
        EXPECT_EQ(d.Items(IDC_JOIN_Y2), (std::vector<std::string>{"1:X1", "2:Y1", "3:X2", "4:Y2"}));
        d.ChooseText(IDC_JOIN_X1, "1:X1");
        d.ChooseText(IDC_JOIN_Y1, "2:Y1");
        d.ChooseText(IDC_JOIN_X2, "3:X2");
        d.ChooseText(IDC_JOIN_Y2, "4:Y2");
        d.ChooseText(IDC_SEG_TRACK_X, "2:x");
        d.ChooseText(IDC_SEG_TRACK_Y, "3:y");
        d.Ok();
    });
    EXPECT_TRUE(cutJoin(path("track_out_and_back.dat").c_str()));
    EXPECT_EQ(readAll(dir / "track_out_and_back_SegmentJoin.dat"),
              readAll(fs::path(TESS_TEST_DATA) / "cross" / "expected" / "track_out_and_back_SegmentJoin.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(SegmentCutExportsTest, CancelWritesNothing) {
    // Ok is not pressed and no field is filled, so the command has to stop on Cancel before it
    // asks for a segment file or begins an output.
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "SEGMENTCUT");
        d.Cancel();
    });
    EXPECT_FALSE(cut(path("track_out_and_back.dat").c_str()));
    EXPECT_FALSE(fs::exists(dir / "track_out_and_back_SegmentCut.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

// A track that runs out of memory in the middle (Penwold's seam): both
// commands say it cannot be opened, once, and leave no output; read whole,
// the next run writes it.
TEST_F(SegmentCutExportsTest, ATrackReadInPartLeavesNoOutput) {
    std::string rows = "% t x y\n";
    // x runs from 0 to 9 and starts over, so the track passes x = 5 many times. With 200 rows
    // there are plenty left after the failing line.
    for (int r = 0; r < 200; ++r) rows += std::to_string(r) + " " + std::to_string(r % 10) + " 0\n";
    const std::string track = tess_test::writeFile(dir.string(), "long.dat", rows);
    struct Case {
        // Points to the fixture's member that holds the export, not to the export itself: the
        // pointer is looked up when the case runs, through this->*c.run.
        bool (*SegmentCutExportsTest::*run)(const char*);
        int firstSegmentColumn;  // X1, then Y1, X2, Y2
        int label;               // 0: none
        const char* output;
    };
    const Case cases[] = {
        {&SegmentCutExportsTest::cutJoin, IDC_JOIN_X1, 0, "long_SegmentJoin.dat"},
        {&SegmentCutExportsTest::cut, IDC_CUT_X1, IDC_CUT_LABEL, "long_SegmentCut.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        // Hands over the answers for one dialog. It is called before each of the two runs, so that
        // both get the same answers.
        auto answer = [&] {
            ui.OnDialog([&](DialogDriver& d) {
                d.Type(IDC_SEG_PATH, path("segment_x5.dat"));
                // Relies on the four control ids following each other in the order X1, Y1, X2, Y2:
                // k = 2 types "3" into X2. The columns are typed here as bare numbers, not picked
                // from the lists.
                for (int k = 0; k < 4; ++k) d.Type(c.firstSegmentColumn + k, std::to_string(k + 1));
                if (c.label) d.Type(c.label, "1");
                d.Type(IDC_SEG_TRACK_X, "2");
                d.Type(IDC_SEG_TRACK_Y, "3");
                d.Ok();
            });
        };
        ui.ClearMessages();
        answer();
        {
            // The track's Open reads 4 lines: the 60th line read is one of its rows.
            tess_test::FailingLineRead seam(60);
            // If the seam were not in place the read would succeed, and the run below would say
            // nothing about failures.
            ASSERT_TRUE(seam.armed());
            // Rows had already been read when the failure came. The command must not take them for
            // a shorter track and cut that.
            EXPECT_FALSE((this->*c.run)(track.c_str()));
        }
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOpenFailedText});
        EXPECT_FALSE(fs::exists(dir / c.output));
        ui.ClearMessages();
        answer();
        // The same track and answers succeed once the seam is gone, so it was the failed read
        // alone that stopped the first run.
        EXPECT_TRUE((this->*c.run)(track.c_str()));
        EXPECT_TRUE(ui.MessageTexts().empty());
        EXPECT_TRUE(fs::exists(dir / c.output));
    }
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
