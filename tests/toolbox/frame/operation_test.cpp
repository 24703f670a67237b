// The operation skeleton through the example operation: its pages and their
// sections, its inputs (one file, a list, a nested file set), its outputs and
// the failure texts that end it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_operation.h"
#include "failing_writes.h"
#include "libs/common/export_guard.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/dialogs/quesmer_fixture.h"
#include "libs/platform/testing/scripted_ui.h"
#include "program_folder.h"
#include "read_failure.h"
#include "test_files.h"
#include "toolbox/frame/operation.h"

namespace {

namespace fs = std::filesystem;
using quesmer_test::kCombo;
using quesmer_test::kFileEdit;
using toolbox_test::ProgramFolder;

// Registered while the program's static objects are set up, so before the tests run. GoogleTest
// takes ownership of the environment and deletes it itself; g_folder must not be deleted here.
const auto* const g_folder = ::testing::AddGlobalTestEnvironment(new ProgramFolder);

// Column 1 counts the rows and columns 2 and 3 hold unlike values, so an output shows which rows
// were kept and which column was copied.
const char kA[] = "% survey a\r\n% t x y\r\n1 10 20\r\n2 11 21\r\n3 12 22\r\n";
const char kB[] = "% t x y\n7 70 80\n";
// kA and kB with column 2 copied, every row.
const char kAOut[] = "% survey a\r\n% t x y Copy\r\n1 10 20 10\r\n2 11 21 11\r\n3 12 22 12\r\n";
// kB ends its lines with a bare line feed, yet its output is expected with carriage return and
// line feed: the operation writes its own line ends and does not carry over those of the input.
const char kBOut[] = "% t x y Copy\r\n7 70 80 70\r\n";

// Runs the example operation in one of two ways: answerPages with Fun_ExampleCopy goes through the
// dialogs, and its failures show up in ui.MessageTexts(); runCore skips the dialogs, and its
// failures land in feedback. A test that mixes both ways has to look in both places.
class Skeleton : public ::testing::Test {
protected:
    // The settings file is shared by the tests, and a page preselects what an earlier run kept, so
    // a leftover file would change the defaults of the next test. A file that is not there is no
    // error for fs::remove.
    void SetUp() override { fs::remove(ProgramFolder::ini()); }
    void TearDown() override { EXPECT_TRUE(ui.Errors().empty()); }

    // The two pages answered: file, file type (1 list, 2 one file), column; step.
    void answerPages(const std::string& path, int fileType, const std::string& column, const std::string& step) {
        // The answers are queued here and run later, when the operation opens its pages, so they
        // capture by value: the parameters of answerPages are gone by then.
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(kFileEdit, path);
            // The file type is numbered from 1 on the page but chosen by a zero-based index: type
            // 2, one file, is index 1.
            d.Choose(kCombo[1], fileType - 1);
            d.Type(kCombo[4], column);
            d.Ok();
        });
        // Queued second because page two opens second. Its first row is the step: 1 takes every
        // row, 2 takes rows 1, 3, 5 and so on.
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(kCombo[0], step);
            d.Ok();
        });
    }

    // Sets only the path, the kind of input and the column. The step stays at the default of
    // CopyParams, with which the expected outputs hold every row.
    bool runCore(const std::string& path, brackwell::Inputs inputs) {
        example::CopyParams p;
        p.path = path;
        p.inputs = inputs;
        p.column = 2;
        return example::runExampleCopy(p, feedback);
    }

    tess_test::TempDir dir{"tess_skeleton"};
    plat::testing::ScriptedUi ui;
    tess::RecordingFeedback feedback;
};

TEST_F(Skeleton, OneFileThroughBothPagesKeepsEachPageInItsSection) {
    const std::string a = dir.write("a.dat", kA);
    // Column 2 holds 10, 11 and 12, and step 2 drops the middle row, so the output keeps rows 1
    // and 3 with 10 and 12 appended.
    answerPages(a, 2, "2", "2");
    Fun_ExampleCopy();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"),
              "% survey a\r\n% t x y Copy\r\n1 10 20 10\r\n3 12 22 12\r\n");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"示例完成!"});
    // The key is made from the row number: Com2 is kCombo[1] and Com5 is kCombo[4]. Page two also
    // has a row 1, and its own section ExampleCopy2 keeps the two pages' keys apart.
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy", "Path"), a);
    // The item chosen is kept with its whole text, number and label, without the line feed that
    // the drop-down shows.
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy", "Com2"), "2:单文件");
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy", "Com5"), "2");
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy2", "Com1"), "2");
}

TEST_F(Skeleton, AListTakesRelativeEntriesFromItsFolderAndAbsoluteOnesAsWritten) {
    fs::create_directories(dir.path() + "/sub");
    // A second folder, so that b.dat can only be found through its absolute path and not beside
    // the list.
    tess_test::TempDir elsewhere("tess_skeleton_other");
    dir.write("sub/a.dat", kA);
    const std::string b = elsewhere.write("b.dat", kB);
    // The first line is a header and no entry. sub/a.dat has to be resolved against the folder of
    // runs.lst, while the path of b.dat is used unchanged.
    const std::string list = dir.write("runs.lst", "% files\r\nsub/a.dat\r\n" + b + "\r\n");
    answerPages(list, 1, "2", "1");
    Fun_ExampleCopy();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/sub/a_Weak.dat"), kAOut);
    EXPECT_EQ(tess_test::readAll(elsewhere.path() + "/b_Weak.dat"), kBOut);
    // The list only names inputs; it is not copied as one itself.
    EXPECT_FALSE(fs::exists(dir.path() + "/runs_Weak.lst"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"示例完成!"});
}

TEST_F(Skeleton, AFileSetWalksNestedListsAndAPlainFileIsItsOwnSet) {
    fs::create_directories(dir.path() + "/inner");
    dir.write("a.dat", kA);
    dir.write("inner/b.dat", kB);
    // b.dat stands for inner/b.dat here: an entry is resolved against the folder of the list that
    // names it, not against that of top.lst. Resolved from the top, it would not exist.
    dir.write("inner/more.lst", "% files\nb.dat\n");
    const std::string top = dir.write("top.lst", "% files\na.dat\ninner/more.lst\n");
    EXPECT_TRUE(runCore(top, brackwell::Inputs::FileSet));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"), kAOut);
    EXPECT_EQ(tess_test::readAll(dir.path() + "/inner/b_Weak.dat"), kBOut);

    // The output of the first run has to go, or the check below would pass without the second run
    // writing anything.
    fs::remove(dir.path() + "/a_Weak.dat");
    EXPECT_TRUE(runCore(dir.path() + "/a.dat", brackwell::Inputs::FileSet));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"), kAOut);
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(Skeleton, AMissingEntryEndsTheWalkWithoutTheCompletionText) {
    dir.write("a.dat", kA);
    // c.dat exists and could be copied. That it gets no output shows that the walk stops at the
    // missing entry instead of passing over it.
    dir.write("c.dat", kB);
    const std::string list = dir.write("runs.lst", "% files\na.dat\nmissing.dat\nc.dat\n");
    answerPages(list, 1, "2", "1");
    Fun_ExampleCopy();
    // Outputs finished before the failure are kept; the operation does not undo them.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"), kAOut);
    EXPECT_FALSE(fs::exists(dir.path() + "/c_Weak.dat"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
}

// Memory running out while an output is written ends the operation with its
// one message, never as a failed write; the output begun is removed, those
// finished before it stay, and the next run goes as ever.
TEST_F(Skeleton, MemoryRunningOutHalfwayIsSaidOnceAndLeavesNoHalfOutput) {
    dir.write("a.dat", kA);
    dir.write("b.dat", kB);
    const std::string list = dir.write("runs.lst", "% files\na.dat\nb.dat\n");
    {
        // a's header and its three rows (a line and its end each), b's
        // header, then b's row.
        tess_test::FailingWrites failing(9);
        // The writes add up to 1 + 3 * 2 = 7 for a.dat, the 8th is b's header and the 9th b's row.
        // So the failure comes when a's output is complete and b's has begun.
        answerPages(list, 1, "2", "1");
        Fun_ExampleCopy();
        // Without this check the test could not tell a failure handled well from one that never
        // came, for instance after a change in the number of writes per row.
        EXPECT_TRUE(failing.thrown());
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"), kAOut);
    EXPECT_FALSE(fs::exists(dir.path() + "/b_Weak.dat"));

    // Messages pile up over the runs; cleared here, the list below holds the second run alone. The
    // failing writes ended with the block above.
    ui.ClearMessages();
    answerPages(list, 1, "2", "1");
    Fun_ExampleCopy();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/b_Weak.dat"), kBOut);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"示例完成!"});
}

// Memory that runs out while an input is read ends the walk there: that
// input's output goes and the input is said as one that cannot be opened;
// the inputs done before keep theirs, and there is no completion text.
TEST_F(Skeleton, AnInputThatCannotBeReadToItsEndLosesItsOutputAndEndsTheWalk) {
    // Ten rows put the failing read well inside the data, past the lines that opening the file and
    // moving to its first row consume.
    std::string tenRows = "% t x y\n";
    for (int i = 1; i <= 10; ++i) tenRows += std::to_string(i) + " 1 2\n";
    dir.write("a.dat", kA);
    const std::string b = dir.write("b.dat", tenRows);
    const std::string list = dir.write("runs.lst", "% files\na.dat\nb.dat\n");
    {
        // Lines read: the list's Open 4 and MoveFirst 2; a.dat's Open 5,
        // MoveFirst 3 and walk 3; the list's next entry 1; b.dat's Open 4 and
        // MoveFirst 2, then its rows: the 27th line read is its data row 4.
        tess_test::FailingLineRead seam(27);
        // The counts above sum to 24 with b's first row as the 24th line, so the 27th is row 4. An
        // unarmed seam would let the run succeed and make the checks below misleading.
        ASSERT_TRUE(seam.armed());
        answerPages(list, 1, "2", "1");
        Fun_ExampleCopy();
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"), kAOut);
    EXPECT_FALSE(fs::exists(dir.path() + "/b_Weak.dat"));

    // The file alone: its own output goes too, and the next run is whole.
    {
        // Without the list and a.dat before it, Open takes 4 lines and MoveFirst 2, which makes
        // row 1 the 6th line read and row 5 the 10th.
        tess_test::FailingLineRead seam(10);
        EXPECT_FALSE(runCore(b, brackwell::Inputs::OneFile));
    }
    // The earlier run through the pages reported to ui, so feedback holds the failure of this
    // direct run alone.
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
    EXPECT_FALSE(fs::exists(dir.path() + "/b_Weak.dat"));
    EXPECT_TRUE(runCore(b, brackwell::Inputs::OneFile));
    // The failures are not cleared between the two direct runs: a count still at 1 means that the
    // second added none.
    EXPECT_EQ(feedback.failures.size(), 1u);
    EXPECT_TRUE(fs::exists(dir.path() + "/b_Weak.dat"));
}

TEST_F(Skeleton, AListWithoutEntriesHasNoInputAndAnEmptyLineIsAnEntry) {
    // A list with nothing but its header is a success with no work done, not a failure.
    EXPECT_TRUE(runCore(dir.write("none.lst", "% files\r\n"), brackwell::Inputs::List));
    EXPECT_TRUE(feedback.failures.empty());
    dir.write("a.dat", kA);
    // The empty line is not skipped. It counts as an entry that cannot be opened, and the run
    // fails there even though a valid entry follows.
    EXPECT_FALSE(runCore(dir.write("gap.lst", "% files\r\na.dat\r\n\r\na.dat\r\n"), brackwell::Inputs::List));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Open File Failed!"});
}

TEST_F(Skeleton, CancelOnPageTwoKeepsPageOneAndTheNextRunPreselectsIt) {
    const std::string a = dir.write("a.dat", kA);
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(kFileEdit, a);
        d.Choose(kCombo[1], 1);
        d.Type(kCombo[4], "3");
        d.Ok();
    });
    // Page one was accepted before this, so its values are already kept when page two is
    // cancelled; cancelling stops the copy without any message.
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Cancel(); });
    Fun_ExampleCopy();
    EXPECT_FALSE(fs::exists(dir.path() + "/a_Weak.dat"));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy", "Path"), a);
    EXPECT_EQ(ProgramFolder::setting("ExampleCopy", "Com5"), "3");

    // The second run first checks what the page offers and then accepts it untouched, so the
    // output below rests on the kept values.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        EXPECT_EQ(d.Text(kFileEdit), a);
        EXPECT_EQ(d.Text(kCombo[1]), "2:单文件\n");  // a drop-down item keeps its line feed
        // Compared as a number, so the check does not depend on how the box spells the 3.
        EXPECT_EQ(tess::toInteger(d.Text(kCombo[4])), 3);
        d.Ok();
    });
    ui.OnDialog([](plat::testing::DialogDriver& d) { d.Ok(); });
    Fun_ExampleCopy();
    // Column 3 is copied this time, hence 20, 21 and 22. Every row is there because page two was
    // accepted with its default step.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_Weak.dat"),
              "% survey a\r\n% t x y Copy\r\n1 10 20 20\r\n2 11 21 21\r\n3 12 22 22\r\n");
}

TEST_F(Skeleton, TheTwoFilePageReturnsBothFilesAndItsRowsUnderTheirKeys) {
    const std::string a = dir.write("a.dat", kA), b = dir.write("b.dat", kB);
    // The two-file page has an edit of its own for each file, in place of the single kFileEdit.
    ui.OnDialog([&](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFile1Edit, a);
        d.Type(quesmer_test::kFile2Edit, b);
        d.Type(kCombo[0], "7");
        d.Type(kCombo[3], "x 1");
        d.Ok();
    });
    brackwell::Pages pages("Fun_FileLogic", feedback);
    brackwell::Page page(brackwell::Page::Form::TwoFiles);
    // Rows 2, 3, 5 and 6 are left out and row 7 lies beyond the page, to show that rows are
    // addressed by their number and not by the order in which they were added.
    page.file("").file2("1 逻辑文件").row(1, "-2 甲 0").row(4, "-2 乙 0").row(7, "-2 无");
    ASSERT_TRUE(pages.ask(page));
    EXPECT_EQ(page.path(), a);
    EXPECT_EQ(page.path2(), b);
    EXPECT_EQ(page.integer(1), 7);
    EXPECT_EQ(page.text(4), "x 1");
    EXPECT_EQ(page.text(7), "") << "the two-file page has six rows";
    // The keys follow the row numbers too: the second row added is row 4 and is kept as Com4, not
    // Com2.
    const std::pair<const char*, std::string> kept[] = {{"Path", a}, {"Path2", b}, {"Com1", "7"}, {"Com4", "x 1"}};
    for (const auto& [key, value] : kept) EXPECT_EQ(ProgramFolder::setting("FileLogic", key), value) << key;
}

TEST_F(Skeleton, AnOutputThatCannotBeCreatedEndsTheOperation) {
    const std::string a = dir.write("a.dat", kA);
    fs::create_directories(dir.path() + "/a_Weak.dat");  // a folder where the output would go
    answerPages(a, 2, "2", "1");
    Fun_ExampleCopy();
    // The failure text stands alone: an operation that ends this way does not also announce its
    // completion.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Write File Failed!"});
}

TEST_F(Skeleton, MissingLibrariesAreNamedInTheOperationsOwnWords) {
    tess_test::TempDir empty("tess_skeleton_nolibs");
    // The library folder is set for the whole program. The loop below uses EXPECT and not ASSERT,
    // so that a failing case still reaches the line that sets it back.
    tess::setLibraryFolder(empty.path());
    struct Case {
        const char* operation;
        const char* quesmer;
        const char* penwold;
    };
    // Fun_NewFile differs from the others by the capital F in its first text, so the texts are
    // looked up by operation and not shared.
    const Case cases[] = {
        {"Fun_ExampleCopy", "Load QuesmerDll failed!", "Not Find Penwold!"},
        {"Fun_NewFile", "Load QuesmerDll Failed!", "Not Find Penwold!"},
        {"Fun_BinaryBreak", "Load QuesmerDll failed!", "Not Find Penwold!"},
        {"Fun_FileMerge", "Load QuesmerDll failed!", "Not Find Penwold!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        tess::RecordingFeedback fb;
        brackwell::Pages pages(c.operation, fb);
        brackwell::Page page;
        page.file("");
        // The page needs Quesmer and the walk over the inputs needs Penwold. Asking first and
        // walking second gives the two failures in the order compared below.
        EXPECT_FALSE(pages.ask(page));
        brackwell::Operation op(c.operation, fb);
        // a.dat does not exist. The missing library has to be reported before the file is looked
        // for, otherwise the text would be that of a failed open.
        EXPECT_FALSE(op.forEachInput(dir.path() + "/a.dat", brackwell::Inputs::OneFile, [](brackwell::Input&) {
            ADD_FAILURE() << "no input without Penwold";
            return true;
        }));
        EXPECT_EQ(fb.failures, (std::vector<std::string>{c.quesmer, c.penwold}));
    }
    tess::setLibraryFolder(ProgramFolder::s_path);
    EXPECT_TRUE(ui.DialogCaptions().empty());
}

// A leading Fun_ is dropped and the page number is appended from page 2 on: Fun_MoveLonLatStd on
// page 2 gives MoveLonLatStd2. Fun_Sort2D keeps its prefix, and a name without the prefix is used
// as it stands.
TEST(SkeletonNames, SectionsOfEachPage) {
    struct Case {
        const char* operation;
        int page;
        const char* section;
    };
    const Case cases[] = {
        {"Fun_FileWeak", 1, "FileWeak"},           {"Fun_MoveLonLatStd", 2, "MoveLonLatStd2"},
        {"Fun_MutiDposition", 6, "MutiDposition6"}, {"Fun_Sort2D", 1, "Fun_Sort2D"},
        {"FileNearFile", 1, "FileNearFile"},       {"MoveLonLatStatis", 3, "MoveLonLatStatis3"},
    };
    for (const Case& c : cases) EXPECT_EQ(brackwell::settingsSection(c.operation, c.page), c.section) << c.operation;
}

// A case with five texts leaves the last two members unset, and the checks then expect the
// fallback. For Fun_ColAdd both chosenOpenFailed and listOpenFailed have to come back as "Open
// File Failed!".
TEST(SkeletonNames, EachOperationsFailureTexts) {
    struct Case {
        const char* operation;
        brackwell::OperationTexts texts;
    };
    const Case cases[] = {
        {"Fun_ColAdd",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!", "Load Sieveron failed!"}},
        {"Fun_FileWeak",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "打开文件失败!", "写入文件失败!", "Load Sieveron failed!"}},
        {"Fun_MutiDposition",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!", "Load Sieveron failed!",
          "打开文件失败!"}},
        {"Fun_TimePartStatic",
         {"Load QuesmerDll Failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!", "Load Sieveron failed!",
          "打开文件失败!"}},
        {"Fun_BatchNeed",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "Open File Failed!", "写入文件失败!", "Load Sieveron Failed!"}},
        {"Fun_FileRepair",
         {"Load QuesmerDll failed!", "Load Penwold Failed!", "Open File Failed!", "Write File Failed!", "Load Sieveron failed!"}},
        {"Fun_GroupSort",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "打开文件失败!", "写入文件失败!", "Load Sieveron failed!",
          "Open File Failed!"}},
        {"Fun_FileHeadTale",
         {"Load QuesmerDll Failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!",
          "Load Sieveron failed!", "打开文件失败!"}},
        {"Fun_CloseBordPro",
         {"Load QuesmerDll failed!", "Not Find Penwold!", "Open File Failed!", "Write File Failed!", "Load Sieveron failed!",
          "Open File Failed!", "打开文件失败!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        const brackwell::OperationTexts t = brackwell::operationTexts(c.operation);
        EXPECT_STREQ(t.quesmerMissing, c.texts.quesmerMissing);
        EXPECT_STREQ(t.penwoldMissing, c.texts.penwoldMissing);
        EXPECT_STREQ(t.openFailed, c.texts.openFailed);
        EXPECT_STREQ(t.writeFailed, c.texts.writeFailed);
        EXPECT_STREQ(t.sieveronMissing, c.texts.sieveronMissing);
        EXPECT_STREQ(t.chosenOpenFailed, c.texts.chosenOpenFailed ? c.texts.chosenOpenFailed : c.texts.openFailed);
        // The fallback goes in steps: the list text falls back to the chosen text, which itself
        // falls back to openFailed. The returned texts already have this applied, so a caller need
        // not test them for null.
        EXPECT_STREQ(t.listOpenFailed, c.texts.listOpenFailed ? c.texts.listOpenFailed : t.chosenOpenFailed);
    }
}

// The suffix goes before the last dot of the file name: a.b.dat becomes a.b_Weak.dat. A dot in a
// folder name does not count, as /run.old/a shows, and a name without an extension gets the suffix
// at its end.
TEST(SkeletonNames, OutputsAreNamedBesideTheirInput) {
    const std::pair<const char*, const char*> cases[] = {
        {"/run/a.txt", "/run/a_Weak.txt"},
        {"/run/a.b.dat", "/run/a.b_Weak.dat"},
        {"/run.old/a", "/run.old/a_Weak"},
        {"a", "a_Weak"},
    };
    for (auto [input, output] : cases) EXPECT_EQ(tess::outputPathFor(input, example::kSuffix), output);
}

// The new names are appended to the last header line, the one with the column names. Header lines
// before it are returned unchanged, as "% survey a" is.
TEST_F(Skeleton, TheHeaderExtendedByNewColumns) {
    struct Case {
        const char* file;
        const char* header;
    };
    const Case cases[] = {
        {kA, "% survey a\r\n% t x y Gearth\r\n"},
        {"%t\r\n1\r\n", "%t Gearth\r\n"},
        {"1 2\r\n", ""},  // no header: no line of names where the data begins
    };
    brackwell::Operation op("Fun_ExampleCopy", feedback);
    // Numbers the files h0.dat, h1.dat and h2.dat, so that no case reads the file of another.
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = dir.write("h" + std::to_string(n++) + ".dat", c.file);
        EXPECT_TRUE(op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
            EXPECT_EQ(brackwell::extendedHeader(in.reader, " Gearth"), c.header) << c.file;
            return true;
        }));
    }
}

// Text from data as part of an output name never leaves the input's folder,
// and is otherwise kept as written.
TEST_F(Skeleton, FileNamePartsFromDataStayInTheFolder) {
    // Path separators and the tab each become one underscore. Dots are replaced only where they
    // are the whole text, so ".." gives "__", while "../x" keeps its dots and gives ".._x".
    struct Case {
        const char* text;
        const char* part;
    };
    const Case cases[] = {
        {"../x", ".._x"}, {"a/b", "a_b"},   {"..", "__"},       {".", "_"},       {"a\\b", "a_b"},
        {"t\tab", "t_ab"}, {"c:d", "c:d"}, {"v1..2", "v1..2"}, {"北 1", "北 1"}, {"", ""},
    };
    const std::string input = dir.write("in.dat", kA);
    brackwell::Operation op("Fun_ExampleCopy", feedback);
    for (const Case& c : cases) {
        EXPECT_EQ(brackwell::fileNamePart(c.text), c.part) << c.text;
        const std::string output = tess::outputPathFor(input, "_1_" + brackwell::fileNamePart(c.text));
        tess::OutputFile out;
        // "a/b" and "a\b" both lead to in_1_a_b.dat, so the later one meets a file that is already
        // there and has to succeed all the same.
        ASSERT_TRUE(op.createOutput(out, output, {input})) << c.text;
        EXPECT_TRUE(op.closeOutput(out));
        // Checked on the finished path, since a separator that slipped through would move the
        // output to another folder without failing the create.
        EXPECT_EQ(fs::path(output).parent_path(), fs::path(dir.path())) << c.text;
        EXPECT_TRUE(fs::is_regular_file(output)) << c.text;
    }
    EXPECT_TRUE(feedback.failures.empty());

    // Nothing is cut: a name longer than the file system takes fails as any
    // output that cannot be created.
    const std::string tooLong(300, 'n');
    EXPECT_EQ(brackwell::fileNamePart(tooLong), tooLong);
    tess::OutputFile out;
    // The name, over 300 characters with its prefix and extension, exceeds the usual limit of 255
    // bytes for one file name, so the create fails and is reported by the operation's write text.
    EXPECT_FALSE(op.createOutput(out, tess::outputPathFor(input, "_" + brackwell::fileNamePart(tooLong)), {input}));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"Write File Failed!"});
}

}  // namespace
