// 文件提取 and 添加提取标志: the file and its type asked through Quesmer's
// dialog, the condition through the NEED dialog, outputs compared whole.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "sieveron_commands.h"
#include "test_files.h"

namespace {

using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Texts = std::vector<std::string>;
using PlainFn = void (*)();

// Quesmer's OPEN dialog: the file edit and the lists of rows 2 and 5.
constexpr int kFileEdit = 1000, kFileType = 18016, kMode = 18020;

// Ends in a slash, so a fixture's name is appended as it is.
const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

using tess_test::readAll;

// The batch commands take no path: they ask for the file themselves, so the file dialog's answer
// has to be queued before the returned function is called.
PlainFn command(const char* name) { return sieveron_test::sieveronLibrary().find<PlainFn>(name); }

// Each test gets a temporary folder and a scripted UI of its own. Answers are queued before the
// command runs, in the order in which it opens its dialogs: the file dialog first, the NEED dialog
// second.
class BatchExtraction : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_batch");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        tess_test::removeTempDir(dir);
        EXPECT_TRUE(ui.Errors().empty());
    }
    std::string write(const std::string& name, const std::string& bytes) {
        return tess_test::writeFile(dir, name, bytes);
    }
    // Queues the answer to one file dialog, so a second run needs a second call. The lambda runs
    // after askFile has returned and therefore copies its captures; fileType and mode are copied
    // as pointers, so pass literals. A null mode leaves that list alone.
    void askFile(const std::string& path, const char* fileType, const char* mode) {
        ui.OnDialog([=](DialogDriver& d) {
            d.Type(kFileEdit, path);
            d.ChooseText(kFileType, fileType);
            if (mode) d.ChooseText(kMode, mode);
            d.Ok();
        });
    }
    void needEqual(const char* column, const char* value) { sieveron_test::answerNeedEqual(ui, column, value); }

    std::string dir;
    ScriptedUi ui;
};

TEST_F(BatchExtraction, FlagColumnOnAFileWithoutHeader) {
    // The rows end in LF, in CRLF and in nothing, while each output line is expected to end in
    // CRLF. Column 1 equals 2 in the second row alone, so the flags are 0, 1, 0.
    const std::string in = write("plain.dat", "1 a\n2 b\r\n3 c");
    askFile(in, "2:单文件", nullptr);
    needEqual("1", "2");
    command("Fun_NeedTag")();
    EXPECT_EQ(ui.MessageTexts(), Texts{"文件提取完成!"});
    EXPECT_EQ(readAll(dir + "/plain_Need.dat"), " bNeed\r\n1 a 0\r\n2 b 1\r\n3 c 0\r\n");
}

TEST_F(BatchExtraction, FileSetEntriesEachGetTheirOutputs) {
    std::filesystem::copy_file(kData + "runs_rows_1to3_7_9to10.dat", dir + "/runs.dat");
    const std::string list = write("list.dat", "% entries\nruns.dat\n");
    struct Case {
        const char* mode;
        Texts outputs;
    };
    // Rows 1 to 3, 7 and 9 to 10 pass, which makes three runs. In the third mode each of the six
    // passing rows starts a piece. The modes use different names, so a file left by an earlier
    // case cannot satisfy a later check.
    const Case cases[] = {
        {"1:单提取", {"runs_Need.dat"}},
        {"2:多量提取", {"runs_Need_1.dat", "runs_Need_2.dat", "runs_Need_3.dat"}},
        {"3:分割提取",
         {"runs_Cut_1.dat", "runs_Cut_2.dat", "runs_Cut_3.dat", "runs_Cut_4.dat", "runs_Cut_5.dat", "runs_Cut_6.dat"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui.ClearMessages();
        askFile(list, "1:文件集", c.mode);
        needEqual("2", "1");
        command("Fun_BatchNeed")();
        EXPECT_EQ(ui.MessageTexts(), Texts{"文件提取完成!"});
        for (const std::string& name : c.outputs) EXPECT_TRUE(std::filesystem::exists(dir + "/" + name)) << name;
    }
    EXPECT_EQ(readAll(dir + "/runs_Need.dat"),
              "% runs of passing rows\r\n% time flag\r\n1 1\r\n2 1\r\n3 1\r\n7 1\r\n9 1\r\n10 1\r\n");
}

TEST_F(BatchExtraction, ABlankEntryNamesTheFolderAndEndsTheCommand) {
    std::filesystem::copy_file(kData + "runs_rows_1to3_7_9to10.dat", dir + "/runs.dat");
    // The first entry is good, so its output is there at the end although the blank line stops the
    // command.
    const std::string list = write("list.dat", "% entries\nruns.dat\n\nruns.dat\n");
    askFile(list, "1:文件集", "1:单提取");
    needEqual("2", "1");
    command("Fun_BatchNeed")();
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
    EXPECT_TRUE(std::filesystem::exists(dir + "/runs_Need.dat"));
}

// An entry that runs out of memory in the middle (Penwold's seam) ends the
// command as one that cannot be opened: its outputs go, those of the entries
// before stay, and the next run is whole.
TEST_F(BatchExtraction, AnEntryReadInPartLosesItsOutputsAndEndsTheCommand) {
    std::string rows = "% t flag\n";
    // Odd rows pass and even rows fail, so each run is one row long and a file gives 50 of them,
    // _Need_1 to _Need_50.
    for (int r = 1; r <= 100; ++r) rows += std::to_string(r) + (r % 2 ? " 1\n" : " 0\n");
    write("a.dat", rows);
    write("b.dat", rows);
    const std::string list = write("list.dat", "% entries\na.dat\nb.dat\n");
    struct Case {
        PlainFn run;
        const char* mode;
    };
    const Case cases[] = {{command("Fun_BatchNeed"), "2:多量提取"}, {command("Fun_NeedTag"), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "Fun_NeedTag");
        // Outputs of the case before go first, so the checks below see what this case wrote.
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (e.path().filename().string().find("_Need") != std::string::npos) std::filesystem::remove(e.path());
        ui.ClearMessages();
        askFile(list, "1:文件集", c.mode);
        needEqual("2", "1");
        {
            // The list's Open and walk read 7 lines, a.dat's Open and walk
            // 105: the 150th line read is b.dat's row 34.
            tess_test::FailingLineRead seam(150);
            ASSERT_TRUE(seam.armed());
            c.run();
        }
        EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
        EXPECT_TRUE(std::filesystem::exists(dir + (c.mode ? "/a_Need_50.dat" : "/a_Need.dat")));
        // Row 1 is b.dat's first run and is read well before the failing row 34, so an output
        // begun for it must have been taken away again.
        EXPECT_FALSE(std::filesystem::exists(dir + (c.mode ? "/b_Need_1.dat" : "/b_Need.dat")));

        // The seam ended with its block, so this run reads b.dat to its end. The answers are
        // queued anew because the first run used them up.
        ui.ClearMessages();
        askFile(list, "1:文件集", c.mode);
        needEqual("2", "1");
        c.run();
        EXPECT_EQ(ui.MessageTexts(), Texts{"文件提取完成!"});
        EXPECT_TRUE(std::filesystem::exists(dir + (c.mode ? "/b_Need_50.dat" : "/b_Need.dat")));
    }
}

TEST_F(BatchExtraction, MissingLibrariesAreReported) {
    const std::string in = write("plain.dat", "1 a\n");
    // A program folder with nothing in it, then one with Quesmer but no Penwold.
    const std::string folder = dir + "/libs";
    std::filesystem::create_directory(folder);
    struct Case {
        const char* exportName;
        bool withQuesmer;
        const char* message;
    };
    // The cases without Quesmer come first: once copied, the library stays in the folder for the
    // rest of the loop.
    const Case cases[] = {
        {"Fun_BatchNeed", false, "Load QuesmerDll failed!"},
        {"Fun_NeedTag", false, "Load QuesmerDll failed!"},
        {"Fun_BatchNeed", true, "Not Find Penwold!"},
        {"Fun_NeedTag", true, "Not Find Penwold!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.exportName) + (c.withQuesmer ? " with Quesmer" : ""));
        ui.ClearMessages();
        if (c.withQuesmer) {
            // Copied once: writing over a library still loaded would change its code under it.
            std::filesystem::copy_file(std::string(TESS_BIN_DIR) + "/Quesmer.so", folder + "/Quesmer.so",
                                       std::filesystem::copy_options::skip_existing);
            // Queued only where Quesmer is there to show the dialog. No answer for the NEED dialog
            // is queued, as the missing Penwold must end the command before it.
            askFile(in, "2:单文件", std::string(c.exportName) == "Fun_BatchNeed" ? "1:单提取" : nullptr);
        }
        // The export is looked up while the normal library folder is still set. The folder is
        // shared by the whole process, so it is put back right after the run.
        PlainFn run = command(c.exportName);
        tess::setLibraryFolder(folder);
        run();
        tess::setLibraryFolder(TESS_BIN_DIR);
        EXPECT_EQ(ui.MessageTexts(), Texts{c.message});
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/plain_Need.dat"));
}

}  // namespace
