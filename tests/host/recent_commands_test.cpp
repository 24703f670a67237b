// 文件 > 最近 as the main window keeps it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_probe.h"
#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "main_window_fixture.h"

namespace {

using namespace tess::host;

std::vector<int> Ids(const std::vector<plat::MenuItem>& items) {
    std::vector<int> ids;
    for (const plat::MenuItem& m : items) ids.push_back(m.id);
    return ids;
}

// The window records its menu commands, runs an entry again when it is
// chosen, and keeps the menu bar in step.
class RecentInWindow : public tess::host::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        tess::host::testing::fakeProbeSetResult(false);  // no completion texts in the way
        Start(HOST_FAKE_PLUGINS);
        ASSERT_FALSE(HasFailure());
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const plat::MenuItem& m : dlg->RecentItems()) texts.push_back(m.text);
        return texts;
    }

};

TEST_F(RecentInWindow, ARepeatedCommandMovesToTheTop) {
    driver->Click(32793);  // 正常微分
    driver->Click(32812);  // 反序
    driver->Click(32793);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"正常微分", "反序", "<最近>"}));
    EXPECT_EQ(Ids(dlg->RecentItems()), (std::vector<int>{32793, 32812, ID_RECENT_PLACEHOLDER}));
}

TEST_F(RecentInWindow, ElevenCommandsLeaveTheLastTenAndChoosingOneRunsItAgain) {
    const std::vector<int> chosen = {32793, 32807, 32834, 32851, 32836, 32837, 32794, 32847, 32850, 32798, 32799};
    for (int id : chosen) driver->Click(id);
    EXPECT_EQ(Ids(dlg->RecentItems()),
              (std::vector<int>{32799, 32798, 32850, 32847, 32794, 32837, 32836, 32851, 32834, 32807}));
    // The menu bar is rebuilt from the event loop; the removed 文件解密 stays out.
    plat::ProcessEvents();
    EXPECT_TRUE(dlg->HasMenuItem(32807));
    EXPECT_FALSE(dlg->HasMenuItem(ID_FILE_DECRYPT));

    // An entry carries the command's id, so choosing it is the command.
    const plat::MenuItem entry = dlg->RecentItems()[5];  // 经纬积分
    EXPECT_EQ(entry.text, "经纬积分");
    tess::host::testing::fakeProbeCalls().clear();
    driver->Click(entry.id);
    ASSERT_EQ(tess::host::testing::fakeProbeCalls().size(), 1u);
    EXPECT_EQ(tess::host::testing::fakeProbeCalls()[0].exportName, "Fun_IntegLonLat");
    EXPECT_EQ(dlg->RecentItems().front().id, 32837);
    EXPECT_EQ(dlg->RecentItems().size(), 10u);
}

TEST_F(RecentInWindow, ButtonsAreNotRecorded) {
    driver->Click(IDC_FIRST_PAGE);
    ui.ClearMessages();
    EXPECT_EQ(Ids(dlg->RecentItems()), std::vector<int>{ID_RECENT_PLACEHOLDER});
}

}  // namespace
