// Fun_Cumbrel loaded by name as the host loads it, driven through its dialog
// with the scripted UI.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/recursion/recursion.h"
#include "plugins/recursion/recursion_dialog.h"
#include "test_files.h"

namespace fs = std::filesystem;
using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using namespace cumbrel;

namespace {

using tess_test::readAll;

// Loads the library anew for each test and gives it a temporary folder. The command writes its
// result beside its input, so the tests work on copies and the fixtures stay as they are.
struct RecursionExportsTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Cumbrel.dll");
        ASSERT_NE(lib->handle(), nullptr);
        cumbrel = lib->find<tess::FunPathCommand>("Fun_Cumbrel");
        ASSERT_NE(cumbrel, nullptr);
        dir = tess_test::makeTempDir("tess_recursion_ui");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    // copy_file without options throws when the target exists, so a test can ask for a name once.
    std::string fixture(const char* name) {
        fs::copy_file(fs::path(TESS_TEST_DATA) / "recursion" / name, dir / name);
        return (dir / name).string();
    }

    // cumbrel points into this library and is good only while the holder keeps it loaded.
    std::unique_ptr<LibHolder> lib;
    tess::FunPathCommand cumbrel = nullptr;
    fs::path dir;
    ScriptedUi ui;
};

TEST_F(RecursionExportsTest, GradientColumnWrittenFromTheDialog) {
    const std::string path = fixture("column1_is_5_7_4.dat");
    ui.OnDialog([&](DialogDriver& d) {
        // Every run starts from the same values.
        EXPECT_EQ(d.Caption(), "RECURSION");
        EXPECT_EQ(d.dialog().IsDlgButtonChecked(IDC_REC_STANDARD), plat::BST_CHECKED);
        EXPECT_EQ(d.Text(IDC_REC_INITIAL), "0");
        EXPECT_EQ(d.Text(IDC_REC_EXPRESSION), "");
        EXPECT_EQ(d.Text(IDC_REC_DECIMALS), "6");
        EXPECT_EQ(d.Text(IDC_REC_FINAL), "");
        // The dialog opens on the standard kind, so the gradient has to be chosen. Column 1 then
        // enters as its change from row to row: 10, 10 + 2 = 12, 12 - 3 = 9.
        d.Check(IDC_REC_GRADIENT, true);
        d.Type(IDC_REC_INITIAL, "10");
        d.Type(IDC_REC_EXPRESSION, "X1+Y");
        d.Type(IDC_REC_DECIMALS, "2");
        d.Ok();
    });
    EXPECT_TRUE(cumbrel(path.c_str()));
    // The result is named after the input, with _Recursion before the extension.
    EXPECT_EQ(readAll(dir / "column1_is_5_7_4_Recursion.dat"),
              readAll(fs::path(TESS_TEST_DATA) / "recursion" / "expected" / "column1_is_5_7_4_Recursion_gradient.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(ui.Errors().empty());
}

TEST_F(RecursionExportsTest, QueryShowsTheFinalValueAndCloseWritesNothing) {
    const std::string path = fixture("column2_is_1_2_3.dat");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(IDC_REC_EXPRESSION, "X2+Y");
        d.Type(IDC_REC_DECIMALS, "0");
        // A query computes the whole column but leaves the dialog open, so the expression can be
        // changed and tried again.
        d.Click(IDC_REC_QUERY);
        EXPECT_FALSE(d.dialog().HasEnded());
        EXPECT_EQ(d.Text(IDC_REC_FINAL), "6.");  // 1 + 2 + 3
        // A stray letter is refused and the shown value stays.
        d.Type(IDC_REC_EXPRESSION, "X2+Xb");
        d.Click(IDC_REC_QUERY);
        EXPECT_EQ(d.Text(IDC_REC_FINAL), "6.");
        d.Cancel();
    });
    // The command returns true only when the dialog is left with OK; a query that succeeded before
    // the cancel does not count.
    EXPECT_FALSE(cumbrel(path.c_str()));
    // A query that succeeds also shows a message, so both the good and the refused one appear
    // here, in click order.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{kQueryDoneText, kExpressionErrorText}));
    EXPECT_FALSE(fs::exists(dir / "column2_is_1_2_3_Recursion.dat"));
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
