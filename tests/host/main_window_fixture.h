#pragma once
// The main window built as the program builds it, without its loop, with the
// scripted UI answering its dialogs and message boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host_ids.h"
#include "host/tessaline_dialog.h"
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace tess::host::testing {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { plat::EnsureApplication(); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // Creates the window; the libraries are looked for where the library
    // folder points at that moment.
    plat::testing::DialogDriver& Start() {
        dlg = std::make_unique<CTessalineDlg>();
        EXPECT_TRUE(dlg->Create());
        driver = std::make_unique<plat::testing::DialogDriver>(*dlg);
        return *driver;
    }
    plat::testing::DialogDriver& Start(const std::string& libraryFolder) {
        tess::setLibraryFolder(libraryFolder);
        return Start();
    }
    // 打开, the file dialog answering path.
    void ClickOpen(const std::string& path) {
        ui.AnswerFile(path);
        driver->Click(ID_FILE_OPEN);
    }

    plat::testing::ScriptedUi ui;
    std::unique_ptr<CTessalineDlg> dlg;
    std::unique_ptr<plat::testing::DialogDriver> driver;
};

}  // namespace tess::host::testing
