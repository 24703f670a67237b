// The function-call tool: a bare name from the library folder, a path only
// when picked with Browse, and the message for a missing library or function.
#include <dlfcn.h>

#include "libs/dialogs/list_fixture.h"

namespace quesmer_test {
namespace {

using plat::testing::DialogDriver;

// The tests type the library as CallTarget.dll while the file on disk is this .so. Both forms
// reach the same library, so dlopen on this path can tell whether a name with the other ending was
// loaded.
const std::string kTargetPath = std::string(CALL_TARGET_DIR) + "/CallTarget.so";

class DllUserTest : public ListDialogTest {
protected:
    // The base SetUp comes first: it opens Quesmer, which exportOf needs, and points the library
    // folder at its temp folder. The folder is moved to CALL_TARGET_DIR afterwards, or the base
    // would overwrite it and the bare names would not be found.
    void SetUp() override {
        ListDialogTest::SetUp();
        dllUser = exportOf<DllUserFn>("DllUser");
        tess::setLibraryFolder(CALL_TARGET_DIR);
    }

    // Queues the reply and must be called before dllUser(), which opens the dialog. Both strings
    // are captured by value because the arguments may be temporaries that are gone when the script
    // runs. An empty library leaves the first edit untouched.
    void answer(const std::string& library, const std::string& function) {
        ui.OnDialog([library, function](DialogDriver& d) {
            EXPECT_EQ(d.Caption(), "PARM");
            EXPECT_EQ(d.Text(kFile1Label), "动态库");
            EXPECT_EQ(d.Text(kFile2Label), "函数名");
            EXPECT_EQ(d.Text(kNote), "注:只支持无形参无返回\"void FunName()\"的函数");
            if (!library.empty()) d.Type(kFile1Edit, library);
            d.Type(kFile2Edit, function);
            d.Ok();
        });
    }

    // How often MarkCalled ran, asked of the loaded library itself.
    int calls() {
        LibHolder target("CallTarget.dll");
        auto count = target.find<int (*)()>("CallCount");
        // With -1 from both calls, the success tests would expect 0 and fail, so a missing counter
        // cannot pass for a call. Tests compare differences because the count may already be above
        // zero.
        return count ? count() : -1;
    }

    DllUserFn dllUser = nullptr;
};

TEST_F(DllUserTest, CallsTheNamedFunctionOfABareNamedLibrary) {
    int before = calls();
    answer("CallTarget.dll", "MarkCalled");
    dllUser();
    EXPECT_EQ(calls(), before + 1);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

struct FailCase {
    const char* name;
    std::string library, function;
};

TEST_F(DllUserTest, MissingLibraryFunctionOrTypedPathGivesTheMessage) {
    const FailCase cases[] = {
        {"a function the library does not export", "CallTarget", "NoSuchFunction"},
        {"a library that is not in the folder", "NoSuchLibrary.dll", "MarkCalled"},
        {"a typed path is not a bare name", kTargetPath, "MarkCalled"},
        {"a relative path neither", "../dllcall/CallTarget.so", "MarkCalled"},
    };
    int before = calls();
    // Messages are cleared for each case so that the vector compared holds just its own. The text
    // names the function even when the library is at fault: NoSuchLibrary.dll with MarkCalled
    // gives "Load MarkCalled failed!".
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui.ClearMessages();
        answer(c.library, c.function);
        dllUser();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Load " + c.function + " failed!"});
    }
    EXPECT_EQ(calls(), before);
    // The library of the missing function stays loaded.
    EXPECT_NE(::dlopen(kTargetPath.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(DllUserTest, APathPickedWithBrowseIsLoaded) {
    int before = calls();
    // This is the same full path that is refused when typed, so the way it is entered is what
    // makes the difference.
    ui.AnswerFile(kTargetPath);
    ui.OnDialog([](DialogDriver& d) {
        d.Click(kBrowse1);
        d.Type(kFile2Edit, "MarkCalled");
        d.Ok();
    });
    dllUser();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(calls(), before + 1);
}

TEST_F(DllUserTest, CancelLoadsNothingAndSaysNothing) {
    // RTLD_NOLOAD yields a handle only for a library already in the process, so null proves that
    // Cancel loaded nothing. That needs a library which the other tests here leave alone.
    const std::string unused = std::string(CALL_TARGET_DIR) + "/CallUnused.so";
    ui.OnDialog([](DialogDriver& d) {
        d.Type(kFile1Edit, "CallUnused.dll");
        d.Type(kFile2Edit, "MarkCalled");
        d.Cancel();
    });
    dllUser();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(::dlopen(unused.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace quesmer_test
