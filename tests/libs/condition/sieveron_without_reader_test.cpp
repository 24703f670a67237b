// Sieveron used in a process where Penwold cannot be found: it falls back to
// its own separators, blank, CR and TAB, without the comma. A program of its
// own, so that nothing has used the library before.
#include <gtest/gtest.h>

#include <filesystem>

#include "libs/common/library.h"
#include "libs/condition/condition.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace {

TEST(SieveronWithoutReader, SplitsAtBlanksCrAndTabOnly) {
    tess::setLibraryFolder(TESS_BIN_DIR);
    plat::EnsureApplication();
    const tess::LibHandle lib = tess::keepLibrary("Sieveron.dll");  // kept, like the callers that leave windows behind
    auto needDlg = tess::findExportAs<NeedDlgFn>(lib, "Fun_NeedDlg");
    auto isNeed = tess::findExportAs<IsNeedFn>(lib, "Fun_IsNeed");
    ASSERT_TRUE(needDlg && isNeed);

    auto empty = std::filesystem::temp_directory_path() / "sieveron_without_reader";
    std::filesystem::create_directories(empty);
    tess::setLibraryFolder(empty.string());

    plat::testing::ScriptedUi ui;
    std::vector<std::string> items;
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        items = d.Items(5053);
        d.ChooseText(5053, "2:c");
        d.Check(5054, true);
        d.Type(5020, "b");
        d.Ok();
    });
    ASSERT_TRUE(needDlg("%% a,b\tc"));
    tess::setLibraryFolder(TESS_BIN_DIR);
    EXPECT_EQ(items, (std::vector<std::string>{"1:a,b", "2:c"}));
    EXPECT_TRUE(isNeed(1, "a\tb", 1));
    EXPECT_FALSE(isNeed(1, "a,b", 1));
    EXPECT_TRUE(ui.Errors().empty());
}

}  // namespace
