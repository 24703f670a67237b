/*
 * Drives runCommand from an input path to the file it writes or the failure it reports, then
 * checks the small parsers for column choices. The fixture supplies an input in a fresh folder and
 * a CommandSteps that copies rows; a test replaces single steps and looks at the result, the
 * recorded feedback and the output on disk. A step refuses by returning false, and what it
 * reported beforehand decides how the command ends. The library folder is shared by the whole
 * process, so the fixture sets it again around each test.
 */
#include "libs/common/command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "read_failure.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

using tess_test::readAll;

// Copies every data row; the command the skeleton tests drive.
bool copyRows(tess::CommandContext& c, tess::OutputFile& out) {
    // MoveFirst already stands on the first row, so the line is taken before MoveNext; an input
    // without rows writes nothing.
    if (c.reader.MoveFirst()) {
        do out.writeLine(c.reader.GetLine());
        while (c.reader.MoveNext());
    }
    // True even if MoveNext stopped because a read failed. The command has to notice that itself,
    // and the failing-read test depends on it.
    return true;
}

struct CommandTest : ::testing::Test {
    void SetUp() override {
        tess::setLibraryFolder(TESS_BIN_DIR);
        dir = tess_test::makeTempDir("tess_command");
        ASSERT_FALSE(dir.empty());
        input = dir / "run.dat";
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a command opens it. Its lines end in a bare LF, which lets the tests see that the output
        // gets CRLF.
        std::ofstream(input, std::ios::binary) << "% survey\n% t x y\n1 10 5\n2 20 6\n";
        steps.suffix = "_Copy";
        steps.writeRows = copyRows;
    }
    void TearDown() override {
        // A test may have pointed the library folder at dir, which is about to be removed.
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess_test::removeTempDir(dir);
    }
    fs::path dir, input;
    tess::CommandSteps steps;
    tess::RecordingFeedback feedback;
};

TEST_F(CommandTest, WritesHeaderAndRowsBesideTheInput) {
    auto r = tess::runCommand(input.string(), steps, feedback);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, (dir / "run_Copy.dat").string());
    EXPECT_EQ(readAll(r.outputPath), "% survey\r\n% t x y\r\n1 10 5\r\n2 20 6\r\n");
    EXPECT_TRUE(feedback.failures.empty());

    // A second run overwrites the first output.
    std::ofstream(input, std::ios::binary) << "7\n";
    // The new output is shorter than the first, so any bytes left over from the earlier run would
    // show.
    r = tess::runCommand(input.string(), steps, feedback);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(readAll(r.outputPath), "7\r\n");
}

TEST_F(CommandTest, NewColumnsExtendTheColumnNameLine) {
    steps.newColumns = [] {
        // The number is a column counted from 1, whose name follows the prefix: column 2 is x,
        // giving d_x. Column 9 does not exist among three, so its number stands in, n_0_9. A named
        // column is written as it is.
        return std::vector<tess::NewColumn>{{"d_", 2}, {"s_", 3}, {"n_", 9}, tess::NewColumn::named("DVe")};
    };
    auto r = tess::runCommand(input.string(), steps, feedback);
    ASSERT_TRUE(r.ok);
    // The extended line is added below the column-name line, which stays.
    EXPECT_EQ(readAll(r.outputPath),
              "% survey\r\n% t x y\r\n% t x y d_x s_y n_0_9 DVe\r\n1 10 5\r\n2 20 6\r\n");

    // Without a column-name line there is nothing to extend.
    std::ofstream(input, std::ios::binary) << "1 10 5\n";
    r = tess::runCommand(input.string(), steps, feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(readAll(r.outputPath), "1 10 5\r\n");
}

TEST_F(CommandTest, AnExtendedLineMayTakeThePlaceOfTheColumnNameLine) {
    steps.newColumns = [] { return std::vector<tess::NewColumn>{tess::NewColumn::named("Row")}; };
    // Only the last % line gives way to the extended one; % survey above it stays. An input
    // without % lines still gets no header.
    steps.extendedLineReplaces = true;
    const std::pair<const char*, const char*> cases[] = {
        {"% survey\n% t x y\n1 10 5\n", "% survey\r\n% t x y Row\r\n1 10 5\r\n"},
        {"% t x y\n1 10 5\n", "% t x y Row\r\n1 10 5\r\n"},
        {"1 10 5\n", "1 10 5\r\n"},
    };
    for (const auto& [in, out] : cases) {
        std::ofstream(input, std::ios::binary) << in;
        auto r = tess::runCommand(input.string(), steps, feedback);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(readAll(r.outputPath), out);
    }
}

TEST_F(CommandTest, EachFailureIsReportedOnceWithItsText) {
    struct Case {
        const char* what;
        std::function<void(CommandTest&)> arrange;
        const char* text;
    };
    const Case cases[] = {
        {"reader library missing", [](CommandTest& t) { tess::setLibraryFolder(t.dir.string()); },
         tess::kLoadFailedText},
        {"input missing", [](CommandTest& t) { t.input = t.dir / "none.dat"; }, tess::kOpenFailedText},
        {"input is a folder", [](CommandTest& t) { t.input = t.dir; }, tess::kOpenFailedText},
        {"output is a folder", [](CommandTest& t) { fs::create_directory(t.dir / "run_Copy.dat"); },
         tess::kWriteFailedText},
        {"output is the input through a link",
         [](CommandTest& t) { fs::create_symlink(t.input, t.dir / "run_Copy.dat"); }, tess::kWriteFailedText},
        {"output cannot be written",
         [](CommandTest& t) {
             // Linux lets /dev/full be opened but fails the writes with a full disk, so this
             // reaches the failure after the output was created.
             fs::create_symlink("/dev/full", t.dir / "run_Copy.dat");
         },
         tess::kWriteFailedText},
    };
    for (const auto& c : cases) {
        // Each case needs a new folder and input path: the one before may have left a link or
        // folder at the output's place, or changed input or the library folder. arrange must come
        // after SetUp, which would undo it.
        TearDown();
        SetUp();
        tess::RecordingFeedback fb;
        c.arrange(*this);
        // Taken after arrange, and only for a regular file, since two cases leave input missing or
        // a folder. It matters most for the link case, where opening the output for writing would
        // empty the input.
        std::string before = fs::is_regular_file(input) ? readAll(input) : "";
        auto r = tess::runCommand(input.string(), steps, fb);
        EXPECT_FALSE(r.ok) << c.what;
        // Comparing the whole list also catches a second report of the same failure.
        EXPECT_EQ(fb.failures, std::vector<std::string>{c.text}) << c.what;
        if (fs::is_regular_file(input)) EXPECT_EQ(readAll(input), before) << c.what;
    }
}

TEST_F(CommandTest, CancelEndsQuietlyWithoutAnOutput) {
    bool asked = false;
    steps.ask = [&](tess::CommandContext& c) {
        asked = true;
        EXPECT_STREQ(c.reader.GetColumnLine(), "% t x y");  // the dialog sees the open input
        // False with nothing reported counts as Cancel.
        return false;
    };
    auto r = tess::runCommand(input.string(), steps, feedback);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(feedback.failures.empty());
    EXPECT_FALSE(fs::exists(dir / "run_Copy.dat"));

    // An ask that refuses what was asked says why, and is no Cancel.
    steps.ask = [&](tess::CommandContext& c) {
        // The report is what turns the same false into a failure: cancelled stays false, and the
        // command adds no text of its own.
        c.feedback.reportFailure("区间错误!");
        return false;
    };
    r = tess::runCommand(input.string(), steps, feedback);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"区间错误!"});
    EXPECT_FALSE(fs::exists(dir / "run_Copy.dat"));
}

TEST_F(CommandTest, AskBeforeOpenTakesTheInputFromTheDialog) {
    steps.askBeforeOpen = true;
    steps.ask = [&](tess::CommandContext& c) {
        // runCommand is given an empty path here, so both the opening and the output name must use
        // the path set by ask, and ask has to run before either.
        c.inputPath = input.string();
        return true;
    };
    auto r = tess::runCommand("", steps, feedback);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, (dir / "run_Copy.dat").string());
}

TEST_F(CommandTest, ARowWriterFailureEndsWithFalse) {
    steps.writeRows = [](tess::CommandContext& c, tess::OutputFile&) {
        c.feedback.reportFailure("own text");
        return false;
    };
    auto r = tess::runCommand(input.string(), steps, feedback);
    EXPECT_FALSE(r.ok);
    // The writer's own text stands alone; a general write failure on top would mislead the user.
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"own text"});

    // Memory running out halfway is said as such, never as a failed write,
    // and the output begun is removed.
    steps.writeRows = [](tess::CommandContext&, tess::OutputFile& out) -> bool {
        out.writeLine("1 2 3");
        // The exception must be caught inside runCommand, which still has the begun output to
        // remove and a result to return.
        throw std::bad_alloc();
    };
    tess::RecordingFeedback fb;
    r = tess::runCommand(input.string(), steps, fb);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(fb.failures, std::vector<std::string>{tess::kOutOfMemoryText});
    EXPECT_FALSE(fs::exists(dir / "run_Copy.dat"));
}

// A read that runs out of memory in the middle of the input, in whichever
// reader of the command: the command ends as with an input that cannot be
// read, says so once and leaves no output; the next command runs as usual.
TEST_F(CommandTest, AReadFailingInTheMiddleEndsTheCommandWithoutAnOutput) {
    std::string rows = "% survey\n% t x y\n", whole = "% survey\r\n% t x y\r\n";
    for (int i = 1; i <= 10; ++i) {
        rows += std::to_string(i) + " 10 5\n";
        whole += std::to_string(i) + " 10 5\r\n";
    }
    std::ofstream(input, std::ios::binary) << rows;
    const std::string output = (dir / "run_Copy.dat").string();
    // Lines read: 5 by each Open, 3 by each MoveFirst, then one per row.
    struct Case {
        const char* what;
        int64_t failingRead;
        std::function<void(tess::CommandSteps&)> arrange;
        std::vector<std::string> failures;
    };
    // Read 10 is data row 3: 5 for Open, 3 for MoveFirst (two % lines and row 1), then rows 2 and
    // 3. With a second reader, two Opens take 10 and its MoveFirst 3, so read 14 is its row 2.
    const Case cases[] = {
        {"the input's walk, at data row 3", 10, [](tess::CommandSteps&) {}, {tess::kOpenFailedText}},
        {"a second reader's walk, at its data row 2", 14,
         [](tess::CommandSteps& s) {
             s.writeRows = [](tess::CommandContext& c, tess::OutputFile& out) {
                 // Made through the context, so the command can learn of a failure in a reader it
                 // does not walk itself.
                 ReaderHolder<IDataReader> second(c.createReader());
                 if (second->Open(c.inputPath.c_str()) && second->MoveFirst()) {
                     do out.writeLine(second->GetLine());
                     while (second->MoveNext());
                 }
                 // The input's own reader is walked after the second one failed, and the result is
                 // true; the earlier failure must still count.
                 return copyRows(c, out);
             };
         },
         {tess::kOpenFailedText}},
        {"a command that says why it stopped", 10,
         [](tess::CommandSteps& s) {
             s.writeRows = [](tess::CommandContext& c, tess::OutputFile& out) {
                 copyRows(c, out);
                 // A reason given by the command takes the place of the general read failure, so
                 // the user sees one message.
                 c.feedback.reportFailure("数据不足!");
                 return false;
             };
         },
         {"数据不足!"}},
        {"figures shown instead of a file", 10,
         [](tess::CommandSteps& s) {
             s.showText = [](tess::CommandContext& c, std::string& text) {
                 // Row 2 adds a "+" before row 3 fails, so text is not empty when true is
                 // returned; the result must drop these partial figures.
                 if (c.reader.MoveFirst())
                     while (c.reader.MoveNext()) text += "+";
                 return true;
             };
         },
         {tess::kOpenFailedText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so that the steps one case replaces do not reach the next.
        tess::CommandSteps failing = steps;
        c.arrange(failing);
        tess::RecordingFeedback fb;
        tess::CommandResult r;
        {
            // Lives only for this block, so the failing read is set up for this one command;
            // armed() guards against a case that passes without any failure in place.
            tess_test::FailingLineRead seam(c.failingRead);
            ASSERT_TRUE(seam.armed());
            r = tess::runCommand(input.string(), failing, fb);
        }
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.cancelled);
        EXPECT_TRUE(r.text.empty());
        EXPECT_EQ(fb.failures, c.failures);
        EXPECT_FALSE(fs::exists(output));
    }
    // Nothing stays behind: the next command reads the whole input.
    tess::RecordingFeedback next;
    const tess::CommandResult r = tess::runCommand(input.string(), steps, next);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(next.failures.empty());
    EXPECT_EQ(readAll(output), whole);
}

TEST(ColumnPickerTest, ItemsNumberTheNamesOfTheColumnLine) {
    struct Case { const char* line; std::vector<std::string> items; };
    // Leading % signs are dropped however many there are, and a run of blanks or tabs counts as
    // one separator, so no empty names are numbered.
    const Case cases[] = {
        {"% t x y", {"1:t", "2:x", "3:y"}},
        {"%%%a\tb  c ", {"1:a", "2:b", "3:c"}},
        {"%lon,lat h", {"1:lon,lat", "2:h"}},  // the pickers split at blanks and tabs only
        {"%", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(tess::columnPickerItems(c.line), c.items) << c.line;
    EXPECT_EQ(tess::columnFromPickerText("3:y"), 3);
    EXPECT_EQ(tess::columnFromPickerText("12:g"), 12);
    // Columns count from 1, which leaves 0 to mean that none was chosen.
    EXPECT_EQ(tess::columnFromPickerText(""), 0);
}

TEST(ColumnSetTest, TokensBetweenTheSeparatorsReadAsColumnNumbers) {
    struct Case {
        const char* text;
        const char* separators;
        std::vector<int> columns;
    };
    // A token yields its leading digits: "3x" gives 3, "2,3" gives 2, and "a" gives 0 but keeps
    // its place. Repeated columns are kept, in the order typed.
    const Case cases[] = {
        {"2 3", " \t", {2, 3}}, {" 2\t 2 ", " \t", {2, 2}}, {"", " \t", {}}, {" \t ", " \t", {}},
        {"a 4", " \t", {0, 4}}, {"3x", " \t", {3}},
        {"2,3", " \t", {2}},      // a comma separates nothing
        {"2\t3 5", " ", {2, 5}},  // blanks only: "2\t3" is one token
    };
    for (const Case& c : cases) EXPECT_EQ(tess::parseColumnSet(c.text, c.separators), c.columns) << c.text;
    // The two commas in a row give no empty token, and the trailing CR is cut off as a separator.
    EXPECT_EQ(tess::splitTokens("0 60:1,,60\r", " :,\r\t"), (std::vector<std::string>{"0", "60", "1", "60"}));
}

}  // namespace
