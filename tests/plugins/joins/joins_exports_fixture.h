#pragma once
// What the export tests share: Jessamond loaded by name as the host loads it,
// in a temp folder, with the scripted UI its dialogs run on.
#include <memory>

#include "joins_fixture.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"

namespace joins_test {

using Command = bool (*)();
using Procedure = void (*)();

class JessamondExportsTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Jessamond.dll");
        ASSERT_NE(lib->handle(), nullptr);
    }

    std::unique_ptr<LibHolder> lib;
    plat::testing::ScriptedUi ui;
};

}  // namespace joins_test
