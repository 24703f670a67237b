// The menu commands bound to plug-ins, run through the main window against
// stand-in plug-ins (see fake_plugin.cpp) built under the real libraries'
// names into folders of their own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake_probe.h"
#include "host/command_binding.h"
#include "host/host_ids.h"
#include "host/main_menu.h"
#include "host/tessaline_dialog.h"
#include "host/temp_files.h"
#include "main_window_fixture.h"
#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace {

using namespace tess::host;
using plat::testing::DialogDriver;
using tess::host::testing::FakeCall;
using tess::host::testing::fakeProbeCalls;
using tess::host::testing::fakeProbeSetResult;
using tess::host::testing::MainWindowTest;
using tess::host::testing::TempDir;

const std::string kFakes = HOST_FAKE_PLUGINS;
const std::string kBare = HOST_BARE_PLUGINS;
const std::string kShown = std::string(TESS_TEST_DATA) + "/host/header3_data10.dat";

// The top-level items the two popup menus open under.
constexpr int kToolboxItemIndex = 7;  // 通用
constexpr int kSheetItemIndex = 10;   // Excel

// RTLD_NOLOAD never loads anything: it gives a handle only if the library is already in the
// process. That handle adds a reference, and without the dlclose the question itself would keep
// the library loaded and spoil every later check.
bool IsLoaded(const std::string& folder, const std::string& library) {
    void* h = ::dlopen((folder + "/" + library + ".so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return false;
    ::dlclose(h);
    return true;
}

// Libraries that some command keeps loaded; their other commands cannot
// show that they free them.
bool HasKeptCommand(const std::string& library) {
    // One Kept row is enough, since loading is counted per library and not per command.
    for (const CommandRow& row : CommandTable())
        if (row.library == library && row.after == After::Kept) return true;
    return false;
}

// Four commands name their own library or tool when it cannot be loaded; the rest share one
// general text. A new command with its own text needs a case here, or the missing-library test
// expects the general one.
std::string ExpectedFailureText(int id) {
    switch (id) {
        case 32861: return "Load Brackwell.dll Failed!";
        case 32869: return "Load Ledrow.dll Failed!";
        case 32865: return "Load Parlock.dll Failed!";
        case 32866: return "Not Find Quesmer!";
        default: return "内存映射读取失败!";
    }
}

// Searches depth first. An entry with children is only descended into and never matched itself, so
// an id found here belongs to an item that can be chosen. The result points into the given list,
// which the caller has to keep alive.
const plat::MenuItem* FindLeaf(const std::vector<plat::MenuItem>& items, int id) {
    for (const plat::MenuItem& m : items) {
        if (!m.children.empty()) {
            if (const plat::MenuItem* f = FindLeaf(m.children, id)) return f;
        } else if (!m.separator && m.id == id) {
            return &m;
        }
    }
    return nullptr;
}

class Binding : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fakeProbeCalls().clear();
        fakeProbeSetResult(true);
    }
    void OpenShown() {
        ClickOpen(kShown);
        // Without this check a file that failed to open would only show up later, as a wrong path
        // in a recorded call.
        ASSERT_EQ(dlg->GetDlgItemText(IDC_PATH), kShown);
        ui.ClearMessages();
    }
    // Runs one command and returns its calls of the plug-ins.
    std::vector<FakeCall> Choose(int id) {
        // Clearing both records first means that what is found after the click comes from this
        // command alone.
        fakeProbeCalls().clear();
        ui.ClearMessages();
        driver->Click(id);
        // Returned as a copy, so the next Choose can clear the record without changing calls a
        // test still holds.
        return fakeProbeCalls();
    }

    TempDir files;
};

TEST_F(Binding, EveryBoundCommandIsAnItemOfTheMenu) {
    const std::vector<plat::MenuItem> menu = MainMenu();
    for (const CommandRow& row : CommandTable()) {
        SCOPED_TRACE(row.id);
        EXPECT_NE(FindLeaf(menu, row.id), nullptr);
        // Compares addresses, not contents: the lookup has to return this very row, so a second
        // row with the same id would also be noticed.
        EXPECT_EQ(FindCommandRow(row.id), &row);
    }
}

TEST_F(Binding, EveryRowCallsItsExportWithItsArgumentsAndKeepsOrFreesItsLibrary) {
    Start(kFakes);
    OpenShown();
    // A different file from the one shown, so the recorded path tells whether a command took the
    // chosen file or the one in the window.
    const std::string chosen = files.write("chosen.dat", "1 2\n");
    for (const CommandRow& row : CommandTable()) {
        SCOPED_TRACE(std::string(row.library) + " " + row.exportName + " " + std::to_string(row.id));
        // -1 means this row has not run yet. Its first count cannot be predicted, because other
        // rows may already have called into the same kept library.
        int callsBefore = -1;
        for (bool result : {true, false}) {
            fakeProbeSetResult(result);
            // Queued for each of the two runs, because every run opens the file dialog again.
            if (row.pathFrom == PathFrom::OpenDialog) ui.AnswerFile(chosen);
            std::vector<FakeCall> calls = Choose(row.id);
            // Fatal, because calls[0] is read next. It also rules out a command that calls its
            // export twice.
            ASSERT_EQ(calls.size(), 1u);
            const FakeCall& call = calls[0];
            EXPECT_EQ(call.library, row.library);
            EXPECT_EQ(call.exportName, row.exportName);
            switch (row.shape) {
                case Shape::PathBool:
                case Shape::PathVoid:
                    EXPECT_TRUE(call.hasText);
                    EXPECT_EQ(call.text, row.pathFrom == PathFrom::OpenDialog ? chosen : kShown);
                    break;
                // Which window a plug-in gets depends on the shape: a check receives the page
                // list, a merge the main window.
                case Shape::Check: EXPECT_EQ(call.handle, dlg->GetItemHwnd(IDC_PAGE_LIST)); break;
                case Shape::MergeFile: EXPECT_EQ(call.handle, dlg->GetSafeHwnd()); break;
                case Shape::ToolboxMenu:
                case Shape::SheetMenu: break;  // below
                case Shape::Bool:
                case Shape::Void: EXPECT_FALSE(call.hasText); break;
            }
            std::vector<std::string> expected;
            // A completion text is due only when the row tests the result and the plug-in returned
            // true. With false, or with a result that is ignored, no message at all may appear.
            if (row.result == ResultUse::Tested && result) expected.push_back(row.completion);
            EXPECT_EQ(ui.MessageTexts(), expected);

            if (row.after == After::Kept) {
                // Loaded on first use, then the same load every time.
                if (callsBefore >= 0) EXPECT_EQ(call.callsInThisLoad, callsBefore + 1);
                EXPECT_TRUE(IsLoaded(kFakes, row.library));
            } else if (!HasKeptCommand(row.library)) {
                // A library freed after each command starts counting afresh, so both runs report
                // 1.
                EXPECT_EQ(call.callsInThisLoad, 1);
                EXPECT_FALSE(IsLoaded(kFakes, row.library));
            }
            // Carries the count of the run with true over to the run with false.
            callsBefore = call.callsInThisLoad;
        }
    }
}

TEST_F(Binding, CompletionTextFollowsTheResult) {
    Start(kFakes);
    OpenShown();
    struct Case {
        int id;
        bool result;
        std::vector<std::string> shown;
    };
    // Fixed texts, unlike the test above, which takes its expectation from the command table and
    // so would follow a wrong entry there.
    const std::vector<Case> cases = {
        {32793, true, {"微分处理完成!"}},   // 正常微分
        {32793, false, {}},
        {32812, true, {"反序处理完成!"}},   // 反序
        {32776, true, {"文件检测完成!"}},   // 检测
        {32863, true, {}},                  // 分割提取: result ignored
        {32796, true, {}},                  // 里程统计: result ignored
        {32795, true, {}},                  // 视图: result ignored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        fakeProbeSetResult(c.result);
        EXPECT_EQ(Choose(c.id).size(), 1u);
        EXPECT_EQ(ui.MessageTexts(), c.shown);
    }
}

TEST_F(Binding, MissingLibraryOrExportShowsTheCommandsFailureTextAndCallsNothing) {
    TempDir empty;
    for (const std::string& folder : {empty.path(), kBare}) {
        SCOPED_TRACE(folder);
        Start(folder);
        for (const CommandRow& row : CommandTable()) {
            SCOPED_TRACE(row.id);
            // Commands that ask for a file get one, so the failure text cannot be avoided by a
            // dialog that ends without an answer.
            if (row.pathFrom == PathFrom::OpenDialog) ui.AnswerFile(kShown);
            EXPECT_TRUE(Choose(row.id).empty());
            EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{ExpectedFailureText(row.id)});
        }
        // Closes this window before the loop starts another one on the second folder.
        dlg.reset();
    }
}

TEST_F(Binding, WithNoFileShownPathCommandsGetTheEmptyText) {
    Start(kFakes);
    fakeProbeSetResult(false);  // the plug-in cannot open ""
    std::vector<FakeCall> calls = Choose(32793);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].hasText);
    // The command is still carried out with no file open: the plug-in receives an empty text and
    // reports the failure through its result.
    EXPECT_EQ(calls[0].text, "");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(Binding, PopupMenusOpenAtTheLowerLeftCornerOfTheirMenuItem) {
    Start(kFakes);
    struct Case {
        int id;
        int itemIndex;
        bool identified;
    };
    for (const Case& c : {Case{32861, kToolboxItemIndex, false}, Case{32869, kSheetItemIndex, true}}) {
        SCOPED_TRACE(c.id);
        // Asked of the window itself, so the expected corner does not depend on fonts or on the
        // width of the captions.
        const plat::Rect item = dlg->GetMenuItemRect(c.itemIndex);
        // An empty rectangle could agree with a menu opened at a default position and prove
        // nothing.
        EXPECT_GT(item.Width(), 0);
        std::vector<FakeCall> calls = Choose(c.id);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].x, item.left);
        EXPECT_EQ(calls[0].y, item.bottom);
        // Only the sheet menu is handed an identification text; the toolbox menu gets just the
        // position.
        EXPECT_EQ(calls[0].hasText, c.identified);
        if (c.identified) EXPECT_EQ(calls[0].text, tess::kSheetMenuIdentification);
    }
}

TEST_F(Binding, SeveralViewsChooseAFileFirstAndCancelCallsNothing) {
    Start(kFakes);
    ui.CancelFile();
    // Cancelling leaves the command before any plug-in call, and no failure text may follow.
    EXPECT_TRUE(Choose(32873).empty());
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    EXPECT_EQ(ui.FileDialogs()[0].title, "Open");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(Binding, DoubleClickOnThePageListOpensTheColumnViewWithoutRecordingIt) {
    Start(kFakes);
    OpenShown();
    // A copy taken before the double click, to compare the list with afterwards.
    const std::vector<plat::MenuItem> before = dlg->RecentItems();
    fakeProbeCalls().clear();
    driver->Notify(IDC_PAGE_LIST, plat::Notify::DblClk);
    ASSERT_EQ(fakeProbeCalls().size(), 1u);
    EXPECT_EQ(fakeProbeCalls()[0].library, "Lumaret");
    EXPECT_EQ(fakeProbeCalls()[0].text, kShown);
    EXPECT_EQ(dlg->RecentItems().size(), before.size());
    // The size alone would not show an entry that replaced another or moved to the front.
    EXPECT_EQ(dlg->RecentItems().front().id, before.front().id);
}

}  // namespace
