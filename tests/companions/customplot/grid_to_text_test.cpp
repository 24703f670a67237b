// Grd文本化 on small grids written by tests/data/customplot/make_grids.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "companions/customplot/grid_to_text.h"
#include "libs/common/library.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/profile.h"
#include "libs/platform/testing/scripted_ui.h"
#include "named_pipe.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;

// Converts small grid fixtures to text and compares the result byte for byte with expected
// strings. grid() copies a fixture into the temporary folder, run() hands the parameters to the
// converter together with Penwold's reader, and text() reads the "_Text.txt" file left beside the
// grid. Failures collect in the shared feedback, so a test that expects some clears it before
// checking the next case. The last test takes the same path through the menu command and its
// dialog, with the settings kept in a program folder of its own.
const std::string kHeader3x2 =
    "%  2 3\r\n"
    "% 0.0000000 10.0000000 0.500\r\n"
    "% 2.0000000 11.0000000 5.500\r\n"
    "% Dx,Dy:      1.0000000 1.0000000 \r\n"
    "% Dx*60,Dy*60:60.0000000 60.0000000 \r\n";
// Nodes run along x first and then up in y. The node at x 1, y 11 is blank and is written as the
// blank text instead of a number.
const std::string kNodes3x2 =
    "% X Y V\r\n"
    "0.0000000 10.0000000 0.500\r\n"
    "1.0000000 10.0000000 1.250\r\n"
    "2.0000000 10.0000000 2.000\r\n"
    "0.0000000 11.0000000 3.000\r\n"
    "1.0000000 11.0000000 null\r\n"
    "2.0000000 11.0000000 5.500\r\n";

class GridToText : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so penwold must stay ahead of
    // create, which is looked up in it.
    GridToText() : penwold("Penwold.dll"), create(penwold.find<PenwoldCreateFn>("Fun_Create")) {}

    // A fixture copied into the test's folder, where its text is written.
    std::string grid(const std::string& fixture, const std::string& as = "") {
        // Without a second name the fixture keeps its own. copy_file throws when the target
        // exists, so a test can copy to a given name once.
        const fs::path to = fs::path(dir.path()) / (as.empty() ? fixture : as);
        fs::copy_file(fs::path(TESS_TEST_DATA) / "customplot" / fixture, to);
        return to.string();
    }
    bool run(ophrand::GridToTextParams p) { return ophrand::runGridToText(p, create, feedback); }
    std::string text(const std::string& name) { return tess_test::readAll(fs::path(dir.path()) / name); }

    LibHolder penwold;
    PenwoldCreateFn create;
    tess_test::TempDir dir{"tess_grid"};
    tess::RecordingFeedback feedback;
};

TEST_F(GridToText, ModesThinningAndBlankText) {
    struct Case {
        const char* what;
        ophrand::GridTextMode mode;
        int64_t xThin, yThin;
        std::string blank;
        std::string expected;
    };
    // Thinning by n keeps the columns or rows whose index from 0 divides by n. By 2 and 2, the
    // three columns leave x 0 and 2 and the two rows leave y 10. By 3 and 1, x 0 is left in both
    // rows. The blank text case swaps the four letters of "null" for "*".
    const Case cases[] = {
        {"whole", ophrand::GridTextMode::All, 1, 1, "null", kHeader3x2 + kNodes3x2},
        {"header only", ophrand::GridTextMode::HeaderOnly, 1, 1, "null", kHeader3x2},
        {"nodes only", ophrand::GridTextMode::NodesOnly, 1, 1, "null", kNodes3x2},
        {"blank text", ophrand::GridTextMode::NodesOnly, 1, 1, "*", kNodes3x2.substr(0, kNodes3x2.find("null")) + "*" +
                                                                   kNodes3x2.substr(kNodes3x2.find("null") + 4)},
        {"2 x 2 thinning", ophrand::GridTextMode::NodesOnly, 2, 2, "null",
         "% X Y V\r\n0.0000000 10.0000000 0.500\r\n2.0000000 10.0000000 2.000\r\n"},
        {"columns by 3", ophrand::GridTextMode::NodesOnly, 3, 1, "null",
         "% X Y V\r\n0.0000000 10.0000000 0.500\r\n0.0000000 11.0000000 3.000\r\n"},
    };
    // One copy serves every case, so each run must replace the text of the run before: the header
    // alone follows the whole text and may leave no nodes behind it.
    const std::string path = grid("grid_3x2.grd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ophrand::GridToTextParams p;
        p.path = path;
        p.mode = c.mode;
        p.xThinning = c.xThin;
        p.yThinning = c.yThin;
        p.blankText = c.blank;
        EXPECT_TRUE(run(p));
        EXPECT_EQ(text("grid_3x2_Text.txt"), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GridToText, DecimalsOfTheDialog) {
    ophrand::GridToTextParams p;
    p.path = grid("grid_3x2.grd");
    p.mode = ophrand::GridTextMode::NodesOnly;
    p.xDecimals = 6;
    p.yDecimals = 8;
    p.vDecimals = 2;
    // Keeps x 0 and 2, so the blank node at x 1 drops out, while both rows stay because yThinning
    // keeps its default.
    p.xThinning = 2;
    ASSERT_TRUE(run(p));
    EXPECT_EQ(text("grid_3x2_Text.txt"),
              "% X Y V\r\n0.000000 10.00000000 0.50\r\n2.000000 10.00000000 2.00\r\n"
              "0.000000 11.00000000 3.00\r\n2.000000 11.00000000 5.50\r\n");
}

TEST_F(GridToText, RefusedGridsAndParameters) {
    struct Case {
        const char* fixture;
        int64_t thinning;
        const char* failure;
    };
    const Case cases[] = {
        {"grid_dszz.grd", 1, ophrand::kGridNotGridText},
        {"grid_no_columns.grd", 1, ophrand::kGridNotGridText},
        {"grid_3x2.grd", 0, ophrand::kGridThinningInvalidText},
        {"grid_3x2.grd", -2, ophrand::kGridThinningInvalidText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A folder per case holds nothing but the fixture, which lets the count of one entry below
        // show that no text was written.
        tess_test::TempDir own{"tess_grid_refused"};
        const fs::path path = fs::path(own.path()) / c.fixture;
        fs::copy_file(fs::path(TESS_TEST_DATA) / "customplot" / c.fixture, path);
        // The feedback outlives the case; without this the comparison would also see the failure
        // of the case before.
        feedback.failures.clear();
        ophrand::GridToTextParams p;
        p.path = path.string();
        p.xThinning = c.thinning;
        EXPECT_FALSE(run(p));
        EXPECT_EQ(feedback.failures, std::vector<std::string>{c.failure});
        EXPECT_EQ(std::distance(fs::directory_iterator(own.path()), fs::directory_iterator()), 1)
            << "nothing written";
    }
}

// A named pipe chosen as the grid, or named by the list, is refused as a
// grid that cannot be opened, at once: nothing ever writes to it.
TEST_F(GridToText, NamedPipesAreRefusedAsGrids) {
    tess_test::NamedPipe pipe((fs::path(dir.path()) / "pipe.grd").string());
    ASSERT_TRUE(pipe.made());
    // The list gives a bare name, which is looked for in the list's own folder.
    const std::string list = dir.write("grids.txt", "pipe.grd\r\n");
    for (const bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "chosen");
        feedback.failures.clear();
        ophrand::GridToTextParams p;
        p.path = listed ? list : pipe.path();
        p.list = listed;
        // Starts as true so that the check below proves that run() came back with a refusal.
        bool ok = true;
        EXPECT_TRUE(pipe.runGuarded([&] { ok = run(p); })) << "waited on the pipe";
        EXPECT_FALSE(ok);
        EXPECT_EQ(feedback.failures, std::vector<std::string>{ophrand::kGridOpenFailedText});
        EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "pipe_Text.txt"));
    }
}

TEST_F(GridToText, DsaaWithBinaryNodesOneNodeGridAndNoExtension) {
    ophrand::GridToTextParams p;
    p.path = grid("grid_dsaa.grd");
    ASSERT_TRUE(run(p));
    // This fixture holds the same grid as grid_3x2.grd in another format, so the text must be
    // identical.
    EXPECT_EQ(text("grid_dsaa_Text.txt"), kHeader3x2 + kNodes3x2);

    // Copied without an extension, so the suffix is added to the bare name. A single node has no
    // neighbour to measure a spacing from, and the text must then show 0 for Dx and Dy.
    p.path = grid("grid_1x1.grd", "single");
    ASSERT_TRUE(run(p));
    EXPECT_EQ(text("single_Text.txt"),
              "%  1 1\r\n% 4.0000000 7.0000000 9.000\r\n% 4.0000000 7.0000000 9.000\r\n"
              "% Dx,Dy:      0.0000000 0.0000000 \r\n% Dx*60,Dy*60:0.0000000 0.0000000 \r\n"
              "% X Y V\r\n4.0000000 7.0000000 9.000\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GridToText, ListOfBareNamesStopsAtTheFirstFailure) {
    grid("grid_3x2.grd");
    grid("grid_dsaa.grd");
    grid("grid_dszz.grd");
    ophrand::GridToTextParams p;
    p.list = true;
    p.mode = ophrand::GridTextMode::NodesOnly;
    // The refused grid stands in the middle: the first one keeps its text and the third, though
    // valid, is never reached.
    p.path = dir.write("grids.txt", "grid_3x2.grd\r\ngrid_dszz.grd\r\ngrid_dsaa.grd\r\n");
    EXPECT_FALSE(run(p));
    EXPECT_EQ(text("grid_3x2_Text.txt"), kNodes3x2);
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "grid_dsaa_Text.txt"));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{ophrand::kGridNotGridText});

    feedback.failures.clear();
    // A line starting with % is passed over, and a full path works beside a bare name.
    p.path = dir.write("both.txt", "% grids\r\ngrid_3x2.grd\r\n" + dir.path() + "/grid_dsaa.grd\r\n");
    EXPECT_TRUE(run(p));
    EXPECT_EQ(text("grid_dsaa_Text.txt"), kNodes3x2);

    p.path = dir.write("empty.txt", "% no grids\r\n");
    // A list that names no grid counts as success, not as a failure to open something.
    EXPECT_TRUE(run(p));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(GridToText, MenuCommandKeepsItsValuesInItsSection) {
    // A program folder of the test's own, where "Brackwell.ini" is written.
    tess_test::TempDir program{"tess_ophrand"};
    // Once the library folder is moved, the libraries are looked for there, so the dialog's
    // library and the grid reader's are linked into it.
    for (const char* lib : {"Quesmer.so", "Penwold.so"})
        fs::create_symlink(fs::path(TESS_BIN_DIR) / lib, fs::path(program.path()) / lib);
    tess::setLibraryFolder(program.path());
    const std::string path = grid("grid_3x2.grd");
    plat::testing::ScriptedUi ui;
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, path);
        d.Choose(quesmer_test::kCombo[3], 2);  // 模式 3:仅正文
        d.Ok();
    });
    ophrand::GridToText();
    // Put back right after the command, as the folder is shared by the whole process and later
    // tests load from it.
    tess::setLibraryFolder(TESS_BIN_DIR);
    EXPECT_TRUE(ui.Errors().empty());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{ophrand::kGridDoneText});
    EXPECT_EQ(text("grid_3x2_Text.txt"), kNodes3x2);
    const std::string ini = program.path() + "/Brackwell.ini";
    EXPECT_EQ(plat::GetPrivateProfileString("GrdToTxt", "Path", "", ini), path);
    // Combo 3 counted from 0 is stored under Com4, and its entry 2 as a text beginning with "3:".
    // The comparison stops after those two characters and leaves the wording open.
    EXPECT_EQ(plat::GetPrivateProfileString("GrdToTxt", "Com4", "", ini).substr(0, 2), "3:");
}

}  // namespace
