// The archive commands of Cobbrin, loaded by name as the host loads them and
// driven through their dialogs with the scripted UI.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "failing_writes.h"
#include "file_dialog_checks.h"
#include "libs/common/export_guard.h"
#include "libs/common/exports.h"
#include "libs/common/library.h"
#include "libs/platform/testing/scripted_ui.h"
#include "plugins/fileops/dcl_test_support.h"

using namespace dcltest;
using plat::testing::ScriptedUi;

namespace {

using Strings = std::vector<std::string>;

// Loads the library fresh for a test, looks up three commands by name and lays out a small tree
// for them to pack. A test queues its answers on ui before calling a command, because the dialogs
// open inside the call, then reads back the messages and the files left in dir. Since lib is
// declared after dir and ui, it is destroyed before them.
struct ArchiveExportsTest : ::testing::Test {
    void SetUp() override {
        // Set before the library is loaded, because the next line gives a bare file name without a
        // path.
        tess::setLibraryFolder(TESS_BIN_DIR);
        lib = std::make_unique<LibHolder>("Cobbrin.dll");
        // A fatal failure in SetUp keeps the test body from running, so no test calls through a
        // null function pointer.
        ASSERT_NE(lib->handle(), nullptr);
        mergeFile = lib->find<tess::FunMergeFile>("Fun_MergeFile");
        fileCompress = lib->find<tess::FunProcedure>("Fun_FileCompress");
        breakFile = lib->find<tess::FunProcedure>("Fun_BreakFile");
        ASSERT_TRUE(mergeFile && fileCompress && breakFile);
        writeAll(dir.path("run1/a.txt"), "alpha\r\n");
        // A file without bytes: its record is a header and a name, with no data behind them.
        writeAll(dir.path("run1/b.dat"), "");
        writeAll(dir.path("run1/sub/c.txt"), "gamma");
        // No stored file has this folder in its path, so it comes back from an archive only if the
        // folder has an entry of its own.
        fs::create_directories(dir.path("run1/empty"));
        // The format keeps 100-ns ticks: times set here survive a round trip.
        setModified(dir.path("run1/a.txt"), 1234567890, 500);
        // The times cover a fraction of five ticks, no fraction, and below one that lies a single
        // tick short of the next second, where rounding up would change the seconds.
        setModified(dir.path("run1/b.dat"), 1234567891);
        setModified(dir.path("run1/sub/c.txt"), 1234567892, 999999900);
    }

    TempDir dir;
    ScriptedUi ui;
    std::unique_ptr<LibHolder> lib;
    tess::FunMergeFile mergeFile = nullptr;
    tess::FunProcedure fileCompress = nullptr;
    tess::FunProcedure breakFile = nullptr;
};

// A round trip: the archive lands beside the folder as run1.dcl and expands into run1_dcl, so the
// original and the restored tree stand side by side for comparison.
TEST_F(ArchiveExportsTest, MergeFileThenBreakFileGiveTheFolderBack) {
    ui.AnswerFolder(dir.path("run1"));
    mergeFile(nullptr);
    // Comparing the whole list also proves that the folder was asked for once, here with an empty
    // title.
    EXPECT_EQ(ui.FolderTitles(), Strings{""});
    EXPECT_EQ(ui.MessageTexts(), Strings{"File Merge Done!"});
    // Names are stored relative to the chosen folder with a leading backslash, and a folder comes
    // before its contents, as \sub does before \sub\c.txt.
    EXPECT_EQ(storedNames(readAll(dir.path("run1.dcl"))),
              (Strings{"\\a.txt", "\\b.dat", "\\empty", "\\sub", "\\sub\\c.txt"}));

    // The message list grows across commands; without clearing it, the merge text would still
    // stand before the expansion text below.
    ui.ClearMessages();
    ui.AnswerFile(dir.path("run1.dcl"));
    breakFile();
    // Merging went through the folder picker, so the one file dialog recorded is the expansion's.
    // The assertion also guards the index that follows.
    ASSERT_EQ(ui.FileDialogs().size(), 1u);
    const plat::FileDialogSpec& open = ui.FileDialogs()[0];
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.filters, (std::vector<std::pair<std::string, std::string>>{{"Dcl(*.dcl)", "*.dcl"}, {"All(*.*)", "*.*"}}));
    EXPECT_EQ(ui.MessageTexts(), Strings{"File Expansion OK!"});
    // The snapshots compare relative names, file bytes and file modification times to the
    // nanosecond; for folders just their presence counts.
    EXPECT_EQ(snapshot(dir.path("run1_dcl")), snapshot(dir.path("run1")));
    EXPECT_TRUE(ui.Errors().empty());
}

// Packing chosen entries takes two dialogs, one to pick them and one to name the archive, so the
// answers are queued in that order.
TEST_F(ArchiveExportsTest, FileCompressStoresEachChosenEntryUnderItsOwnName) {
    ui.AnswerFiles({dir.path("run1/a.txt"), dir.path("run1/b.dat"), dir.path("run1/sub")});
    ui.AnswerFile(dir.path("saved.dcl"));
    fileCompress();
    ASSERT_EQ(ui.FileDialogs().size(), 2u);
    const plat::FileDialogSpec& open = ui.FileDialogs()[0];
    tess_test::expectDataFileOpen(open);
    EXPECT_TRUE(open.multiSelect);
    const plat::FileDialogSpec& save = ui.FileDialogs()[1];
    EXPECT_FALSE(save.open);
    EXPECT_EQ(save.title, "Save");
    // The suggested name is that of the folder holding the chosen entries, without an extension;
    // the default extension is given separately.
    EXPECT_EQ(save.fileName, "run1");
    EXPECT_EQ(save.defaultExt, "dcl");
    EXPECT_TRUE(save.overwritePrompt);
    EXPECT_EQ(save.filters, (std::vector<std::pair<std::string, std::string>>{{"Dcl(*.dcl)", "*.dcl"}, {"All(*.*)", "*.*"}}));
    EXPECT_EQ(ui.MessageTexts(), Strings{"Files Compress Done!"});
    // Entries are named from the folder they were chosen in, and a chosen folder brings its
    // contents along. The folder named empty was not chosen and so is missing here.
    EXPECT_EQ(storedNames(readAll(dir.path("saved.dcl"))), (Strings{"\\a.txt", "\\b.dat", "\\sub", "\\sub\\c.txt"}));
    EXPECT_TRUE(ui.Errors().empty());
}

// Walks through the dialogs at which a user can back out. Silence means no message, no scripting
// error and an unchanged folder.
TEST_F(ArchiveExportsTest, CancelEndsEachCommandSilently) {
    struct Case {
        const char* what;
        // The script takes the UI as a parameter because the loop builds a new one for each case.
        std::function<void(ScriptedUi&)> script;
        std::function<void()> run;
    };
    const std::vector<Case> cases = {
        {"folder picker", [](ScriptedUi& u) { u.AnswerFolder(""); }, [&] { mergeFile(nullptr); }},
        {"files to pack", [](ScriptedUi& u) { u.CancelFile(); }, [&] { fileCompress(); }},
        {"archive to write",
         [&](ScriptedUi& u) {
             // The first dialog is answered and the second cancelled, so the command stops with
             // its files known but no archive name.
             u.AnswerFiles({dir.path("run1/a.txt")});
             u.CancelFile();
         },
         [&] { fileCompress(); }},
        {"archive to expand", [](ScriptedUi& u) { u.CancelFile(); }, [&] { breakFile(); }},
    };
    // One snapshot serves all the cases, since none may change anything. It covers the whole
    // temporary folder, so a stray archive would show up as an extra entry.
    const auto before = snapshot(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This inner UI answers the command in place of the fixture's, so its message and error
        // lists start empty for the case.
        ScriptedUi scripted;
        c.script(scripted);
        c.run();
        EXPECT_TRUE(scripted.MessageTexts().empty());
        EXPECT_TRUE(scripted.Errors().empty());
        EXPECT_EQ(snapshot(dir.path()), before);
    }
}

// Three failures in a row on the fixture's UI, with the messages cleared between them so that each
// comparison sees one command's texts.
TEST_F(ArchiveExportsTest, FailuresAreShownInsteadOfTheSuccessText) {
    // A chosen file that is gone by the time it is packed.
    ui.AnswerFiles({dir.path("run1/a.txt"), dir.path("run1/gone.txt")});
    ui.AnswerFile(dir.path("partial.dcl"));
    fileCompress();
    // The missing file is named as the cause first and the command's closing text follows; the
    // success text must not appear.
    EXPECT_EQ(ui.MessageTexts(), (Strings{"No File Found!", "Failed!"}));

    // The archive saved over one of the chosen files would destroy it unread.
    ui.ClearMessages();
    ui.AnswerFiles({dir.path("run1/a.txt"), dir.path("run1/b.dat")});
    ui.AnswerFile(dir.path("run1/a.txt"));
    fileCompress();
    EXPECT_EQ(ui.MessageTexts(), Strings{"Write File Failed!"});
    EXPECT_EQ(readAll(dir.path("run1/a.txt")), "alpha\r\n");

    // An archive cut inside its second record.
    ui.ClearMessages();
    // The first record is whole: 15 header bytes, 6 of name and 5 of data make 26. The second
    // would be 15 + 6 + 4 = 25 bytes and loses its last, so its header promises four data bytes
    // where three remain.
    const std::string second = fileRecord("\\b.txt", "beta");
    writeAll(dir.path("cut.dcl"), fileRecord("\\a.txt", "alpha") + second.substr(0, second.size() - 1));
    ui.AnswerFile(dir.path("cut.dcl"));
    breakFile();
    // The count covers complete entries, so the file restored before the cut is counted and kept,
    // and the broken one is not counted.
    EXPECT_EQ(ui.MessageTexts(), Strings{"Archive Truncated! 1 Files Restored."});
    EXPECT_EQ(readAll(dir.path("cut_dcl/a.txt")), "alpha");
}

// Runs both packing commands into a failure after writing has begun, when there is a partial
// archive to clean up.
TEST_F(ArchiveExportsTest, MemoryRunningOutWhilePackingIsSaidOnceAndLeavesNoArchive) {
    struct Case {
        const char* what;
        std::function<void()> run;
        // Path of the expected archive relative to the temporary folder, checked for absence after
        // the failure.
        const char* archive;
    };
    const Case cases[] = {
        {"folder",
         [&] {
             ui.AnswerFolder(dir.path("run1"));
             mergeFile(nullptr);
         },
         "run1.dcl"},
        {"chosen files",
         [&] {
             ui.AnswerFiles({dir.path("run1/a.txt"), dir.path("run1/sub")});
             ui.AnswerFile(dir.path("saved.dcl"));
             fileCompress();
         },
         "saved.dcl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.ClearMessages();
        {
            // The third write is the first of a.txt's bytes.
            tess_test::FailingWrites failing(3);
            c.run();
            // Shows that the failure really struck; otherwise a command making fewer writes would
            // pass through this block untested. The block's end lifts the failure before the
            // checks below.
            EXPECT_TRUE(failing.thrown());
        }
        // Exactly one text: neither a success message nor a second failure message may follow it.
        EXPECT_EQ(ui.MessageTexts(), Strings{tess::kOutOfMemoryText});
        EXPECT_FALSE(fs::exists(dir.path(c.archive)));
    }
    EXPECT_TRUE(ui.Errors().empty());
}

// An archive name that is another name of a file about to be packed must not
// empty that file before it is read, whichever command writes the archive.
TEST_F(ArchiveExportsTest, ArchiveThatIsAPackedFileUnderAnotherNameIsRefused) {
    // Two kinds of second name. A symbolic link can be resolved to its target's path, but a hard
    // link is an equal name of the same file, so comparing paths cannot detect it.
    struct Case {
        const char* what;
        std::function<void(const std::string& target, const std::string& name)> link;
    };
    const Case links[] = {
        {"symbolic link", [](const std::string& t, const std::string& n) { fs::create_symlink(t, n); }},
        {"hard link", [](const std::string& t, const std::string& n) { fs::create_hard_link(t, n); }},
    };
    for (const Case& c : links) {
        SCOPED_TRACE(c.what);
        const auto before = snapshot(dir.path("run1"));

        // Merging run1 writes to run1.dcl beside it, so the link is placed exactly where the
        // command will open its output.
        c.link(dir.path("run1/a.txt"), dir.path("run1.dcl"));
        ScriptedUi merge;
        merge.AnswerFolder(dir.path("run1"));
        mergeFile(nullptr);
        EXPECT_EQ(merge.MessageTexts(), Strings{"Write File Failed!"});

        // A file inside a chosen folder, not one chosen itself.
        c.link(dir.path("run1/sub/c.txt"), dir.path("saved.dcl"));
        ScriptedUi compress;
        compress.AnswerFiles({dir.path("run1/a.txt"), dir.path("run1/sub")});
        compress.AnswerFile(dir.path("saved.dcl"));
        fileCompress();
        // The target c.txt was not picked itself, so the refusal has to take in the files found
        // below a chosen folder.
        EXPECT_EQ(compress.MessageTexts(), Strings{"Write File Failed!"});

        EXPECT_EQ(snapshot(dir.path("run1")), before);
        // Removing a link takes away the name and leaves the packed file alone. The next case
        // creates links under the same two names, which would fail if these remained.
        fs::remove(dir.path("run1.dcl"));
        fs::remove(dir.path("saved.dcl"));
    }
}

// The archive box/run.dcl expands into box/run_dcl, and its single entry is named run.dcl too.
// Each case arranges that the entry's path, box/run_dcl/run.dcl, leads to the archive itself.
TEST_F(ArchiveExportsTest, ExpansionNeverWritesOverTheArchiveBeingRead) {
    const std::string archive = fileRecord("\\run.dcl", "new");
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // Only the beginning of the expected message, as the folder failure continues with further
        // text.
        const char* failure;
    };
    const Case cases[] = {
        // The folder the archive expands into leads back to the archive's own folder.
        {"expansion folder is a link to its parent",
         [&] { fs::create_directory_symlink(".", dir.path("box/run_dcl")); }, "Create Folder Failed: "},
        {"hard link to the archive at an entry's place",
         [&] {
             fs::create_directories(dir.path("box/run_dcl"));
             fs::create_hard_link(dir.path("box/run.dcl"), dir.path("box/run_dcl/run.dcl"));
         },
         "Create File Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the links of the previous case. The archive is then written before prepare runs,
        // because a hard link needs an existing target.
        fs::remove_all(dir.path("box"));
        writeAll(dir.path("box/run.dcl"), archive);
        c.prepare();
        ScriptedUi scripted;
        scripted.AnswerFile(dir.path("box/run.dcl"));
        breakFile();
        ASSERT_EQ(scripted.MessageTexts().size(), 1u);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(scripted.MessageTexts()[0].rfind(c.failure, 0), 0u) << scripted.MessageTexts()[0];
        // Had the entry been written through the link, the archive would now read "new" instead of
        // its record.
        EXPECT_EQ(readAll(dir.path("box/run.dcl")), archive);
    }
}

}  // namespace
