// Brackwell loaded by name from a program folder of the test's own, as the
// host and the chart windows load it: its two popup exports, what loading it
// writes, and the host's 通用 reaching it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "chart/recording_figure.h"
#include "host/command_binding.h"
#include "host/main_window_fixture.h"
#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "test_files.h"
#include "toolbox/menu/tool_commands.h"

namespace {

namespace fs = std::filesystem;

// One program folder for the whole process: the library reads it once, when
// it is loaded, and stays loaded like it does in the host.
class ProgramFolder : public ::testing::Environment {
public:
    void SetUp() override {
        s_path = tess_test::makeTempDir("tess_toolbox");
        ASSERT_FALSE(s_path.empty());
        fs::create_symlink(fs::path(TESS_BIN_DIR) / "Brackwell.so", fs::path(s_path) / "Brackwell.so");
        tess::setLibraryFolder(s_path);
    }
    void TearDown() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(s_path);
    }
    static std::string s_path;
};
std::string ProgramFolder::s_path;
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Never freed: the popup's operations may leave windows behind.
LibHolder& Brackwell() {
    static LibHolder* lib = new LibHolder("Brackwell.dll");
    return *lib;
}

class ToolboxExports : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Brackwell().handle(), nullptr);
        createMenu = Brackwell().find<tess::FunToolboxCreateMenu>("Fun_CreateMenu");
        createMenuSub1 = Brackwell().find<BrackwellCreateMenuSub1Fn>("Fun_CreateMenuSub1");
        ASSERT_NE(createMenu, nullptr);
        ASSERT_NE(createMenuSub1, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    plat::testing::ScriptedUi ui;
    tess::FunToolboxCreateMenu createMenu = nullptr;
    BrackwellCreateMenuSub1Fn createMenuSub1 = nullptr;
};

TEST_F(ToolboxExports, LoadingTheLibraryMarksTheSettingsFile) {
    EXPECT_EQ(tess_test::readAll(fs::path(ProgramFolder::s_path) / "Brackwell.ini"),
              "[Parameter Record-By Pellimore]\r\nVer=1.0\r\n");
    EXPECT_TRUE(ui.Popups().empty());
}

TEST_F(ToolboxExports, CreateMenuShowsTheWholePopupAndSub1OnlyThePlots) {
    createMenu(300, 200);
    tess_test::RecordingFigure chart;
    createMenuSub1(40, 50, &chart);
    ASSERT_EQ(ui.Popups().size(), 2u);
    std::vector<std::string> groups;
    size_t items = 0;
    for (const plat::MenuItem& g : ui.Popups()[0]) {
        groups.push_back(g.text);
        for (const plat::MenuItem& m : g.children) items += !m.separator;
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"最近...", "作图", "计算", "统计计算", "列操作", "提取", "多提取", "整理",
                                                "变换", "行处理", "处理", "编码协议", "文件操作"}));
    EXPECT_EQ(items, 146u + 1u);  // and the placeholder
    EXPECT_EQ(ui.PopupPoints()[0].x, 300);
    EXPECT_EQ(ui.PopupPoints()[0].y, 200);

    const std::vector<plat::MenuItem>& plots = ui.Popups()[1];
    ASSERT_EQ(plots.size(), 20u);  // 17 items, 3 separators
    EXPECT_EQ(plots.front().text, "新建视图 ¤");
    EXPECT_EQ(plots.back().text, "跨文件作图 ▲▲");
    EXPECT_EQ(ui.PopupPoints()[1].x, 40);
    EXPECT_TRUE(chart.calls.empty());  // nothing chosen, nothing drawn
}

TEST_F(ToolboxExports, TheOperationsReachedFromTheMenuOnlyAreNotExported) {
    for (const char* name : {"FileNearFile", "RadiusWeakPro", "RectToGeo", "MoveLonLatStatis"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tess::findExport(Brackwell().handle(), name), nullptr);
    }
}

// The host's 通用 through its existing binding, against the real library.
class HostToolbox : public tess::host::testing::MainWindowTest {};

TEST_F(HostToolbox, TongYongShowsThePopupAtTheItemsLowerLeftCorner) {
    Start(ProgramFolder::s_path);
    const tess::host::CommandRow* row = tess::host::FindCommandRow(32861);
    ASSERT_NE(row, nullptr);
    const plat::Rect item = dlg->GetMenuItemRect(row->menuIndex);
    ASSERT_GT(item.Width(), 0);
    driver->Click(32861);
    ASSERT_EQ(ui.Popups().size(), 1u);
    EXPECT_EQ(ui.Popups()[0].size(), 13u);
    EXPECT_EQ(ui.PopupPoints()[0].x, item.left);
    EXPECT_EQ(ui.PopupPoints()[0].y, item.bottom);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
