#pragma once
// Sieveron's commands as the host calls them: the library loaded by name once
// for the test program, and the NEED dialog answered through the scripted UI.
#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"

namespace sieveron_test {

// Kept loaded to the end, like the callers that leave windows behind.
inline LibHolder& sieveronLibrary() {
    static LibHolder* lib = [] {
        tess::setLibraryFolder(TESS_BIN_DIR);
        plat::EnsureApplication();
        return new LibHolder("Sieveron.dll");
    }();
    return *lib;
}

// The next NEED dialog set to "等于(=)" on a column.
inline void answerNeedEqual(plat::testing::ScriptedUi& ui, const char* column, const char* value) {
    ui.OnDialog([=](plat::testing::DialogDriver& d) {
        d.Check(5004, true);
        d.Type(5000, column);
        d.Type(5009, value);
        d.Ok();
    });
}

}  // namespace sieveron_test
