// Fun_Boxanne, loaded by name as the host loads it, driven through its dialog
// with the scripted UI.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/frames/frame.h"
#include "plugins/frames/frame_dialog.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace boxanne;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Texts = std::vector<std::string>;
using PathCommand = bool (*)(const char*);

using tess_test::readAll;

// Runs the exported frame command through its dialog. SetUp loads the library, finds the function
// and makes a temporary folder; a test copies its fixtures there, queues file answers and a dialog
// script, then calls the function with the track path. The output lands beside the track, so the
// folder's removal in TearDown takes it along. TearDown does not look at the UI's errors, so each
// test checks them at its end.
class FrameExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Boxanne.dll");
        ASSERT_NE(lib->handle(), nullptr);
        boxanne = lib->find<PathCommand>("Fun_Boxanne");
        ASSERT_NE(boxanne, nullptr);
        dir = tess_test::makeTempDir("tess_frames_ui");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    std::string fixture(const char* name) {
        // Without an overwrite option copy_file throws when the target exists, so a test may fetch
        // a given fixture once.
        fs::copy_file(fs::path(TESS_TEST_DATA) / "frames" / name, dir / name);
        return (dir / name).string();
    }

    std::unique_ptr<LibHolder> lib;
    PathCommand boxanne = nullptr;
    fs::path dir;
    ScriptedUi ui;
};

TEST_F(FrameExportsTest, CutsTheShownTrackWithBothFrames) {
    const std::string track = fixture("square_track.dat");
    const std::string frame = fixture("square_frame.dat");
    const std::string intersect = fixture("intersect_frame.dat");
    // Answers are used in the order queued: the frame's browse click takes the first, the
    // intersecting frame's the second.
    ui.AnswerFile(frame);
    ui.AnswerFile(intersect);
    ui.OnDialog([&](DialogDriver& d) {
        EXPECT_EQ(d.Caption(), "BELVAMO");
        EXPECT_EQ(d.Items(IDC_TRACK_X), (Texts{"1:T", "2:X", "3:Y"}));
        // The frame's column lists are filled from the file's header, so they stay empty until a
        // file has been picked.
        EXPECT_TRUE(d.Items(IDC_FRAME_X).empty());
        d.Click(IDC_FRAME_BROWSE);
        EXPECT_EQ(d.Text(IDC_FRAME_PATH), frame);
        EXPECT_EQ(d.Items(IDC_FRAME_Y), (Texts{"1:X", "2:Y"}));
        d.ChooseText(IDC_FRAME_X, "1:X");
        d.ChooseText(IDC_FRAME_Y, "2:Y");
        EXPECT_FALSE(d.Enabled(IDC_INTERSECT_BROWSE));
        d.Check(IDC_INTERSECT_USE, true);
        EXPECT_TRUE(d.Enabled(IDC_INTERSECT_BROWSE));
        d.Click(IDC_INTERSECT_BROWSE);
        d.ChooseText(IDC_INTERSECT_X, "1:X");
        d.Type(IDC_INTERSECT_Y, "2");  // a typed number does as well
        d.ChooseText(IDC_TRACK_X, "2:X");
        d.ChooseText(IDC_TRACK_Y, "3:Y");
        d.ChooseText(IDC_TRACK_MARK, "1:T");
        d.Ok();
    });
    EXPECT_TRUE(boxanne(track.c_str()));
    // The output names each input file with its column line before the table. The square frame
    // alone would also give the run from 10 to 30; the intersecting frame drops it, and the
    // remaining run is numbered Line1.
    EXPECT_EQ(readAll(dir / "square_track_Time.xyz"),
              "% square_track.dat\r\n% T X Y\r\n%\r\n% square_frame.dat\r\n% X Y\r\n%\r\n"
              "% intersect_frame.dat\r\n% X Y\r\n%\r\n% Line Start End Nstart Nend\r\nLine1 60 70 6 7\r\n");
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(FrameExportsTest, CancelAndAMissingTrack) {
    const std::string track = fixture("square_track.dat");
    ui.OnDialog([](DialogDriver& d) { d.Cancel(); });
    EXPECT_FALSE(boxanne(track.c_str()));
    EXPECT_FALSE(fs::exists(dir / "square_track_Time.xyz"));
    EXPECT_TRUE(ui.MessageTexts().empty());

    // An empty path and a missing file are refused before a dialog opens, so no script is queued
    // for them. The caption count of 1 below comes from the cancelled call.
    EXPECT_FALSE(boxanne(""));
    EXPECT_FALSE(boxanne((dir / "gone.dat").c_str()));
    EXPECT_EQ(ui.MessageTexts(), (Texts{kNoFileText, tess::kOpenFailedText}));
    EXPECT_EQ(ui.DialogCaptions().size(), 1u);
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(FrameExportsTest, AFrameWithoutAPathIsReportedAfterTheDialog) {
    const std::string track = fixture("square_track.dat");
    // OK closes the dialog even with nothing filled in; the missing frame path is found by the
    // extraction that follows, which makes the export return false.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    EXPECT_FALSE(boxanne(track.c_str()));
    EXPECT_EQ(ui.MessageTexts(), Texts{kFrameTexts.noPath});
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
