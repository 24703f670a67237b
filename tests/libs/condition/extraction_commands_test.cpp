// Sieveron's extraction commands as the host calls them: loaded by name, the
// dialogs answered by the scripted UI, the output files compared whole.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "libs/common/library.h"
#include "libs/condition/condition.h"
#include "libs/platform/app.h"
#include "libs/platform/testing/scripted_ui.h"
#include "read_failure.h"
#include "sieveron_commands.h"
#include "test_files.h"

namespace {

using plat::testing::DialogDriver;
using plat::testing::ScriptedUi;
using Texts = std::vector<std::string>;
using PathFn = void (*)(const char*);

const std::string kData = std::string(TESS_TEST_DATA) + "/condition/";

using tess_test::readAll;

// These commands are given the input's path by the caller, so the first dialog a test has to
// answer is already the condition's.
PathFn command(const char* name) { return sieveron_test::sieveronLibrary().find<PathFn>(name); }

// Each test works in a temporary folder of its own, because the commands write their outputs
// beside the input. Dialog answers are queued before the command is called and are used in the
// order of queueing.
class Extraction : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_sieveron");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        tess_test::removeTempDir(dir);
        // Errors gathered by the scripted UI fail the test even where the checks in its body pass.
        EXPECT_TRUE(ui.Errors().empty());
    }
    // The fixture copied beside its outputs.
    std::string input(const std::string& fixture) {
        std::string path = dir + "/" + fixture;
        // copy_file throws if the target exists, so a test that takes the same fixture twice has
        // to empty the folder in between.
        std::filesystem::copy_file(kData + fixture, path);
        return path;
    }
    std::string output(const std::string& name) { return readAll(dir + "/" + name); }
    // Lists the whole folder, the input included, so a comparison also catches files that should
    // not be there. The names are sorted because a directory is walked in no fixed order.
    Texts outputs() {
        Texts names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void needEqual(const char* column, const char* value) { sieveron_test::answerNeedEqual(ui, column, value); }

    std::string dir;
    ScriptedUi ui;
};

TEST_F(Extraction, OneColumnRangeWritesThePassingRows) {
    const std::string in = input("values_around_0_and_10.dat");
    ui.OnDialog([](DialogDriver& d) {
        EXPECT_EQ(d.Items(5000), (Texts{"1:time", "2:value"}));
        // The kind is checked before the bounds are typed: with it chosen, edit 5025 is enabled
        // and 5005 is not.
        d.Check(5024, true);  // 两端(<,>)
        EXPECT_TRUE(d.Enabled(5025));
        EXPECT_FALSE(d.Enabled(5005));
        d.ChooseText(5000, "2:value");
        d.Type(5025, "0");
        d.Type(5021, "10");
        d.Ok();
    });
    command("Fun_Sieveron")(in.c_str());
    EXPECT_EQ(ui.MessageTexts(), Texts{"文件条件提取完成!"});
    // Both bounds are strict, so the rows holding 0 and 10 are left out along with the 5 between
    // them. Row 6 is compared as -5 but written as it stands in the input, -0.5e1.
    EXPECT_EQ(output("values_around_0_and_10_Sieveron.dat"), "% time value\r\n1 -5\r\n5 11\r\n6 -0.5e1\r\n7 10.5\r\n");
}

TEST_F(Extraction, StatisticsOfTimeStampsKeepTheirSpread) {
    // Squares of these stamps are about 2.9e18, where neighbouring doubles lie 512 apart, while
    // the squared deviations add up to 2. A deviation worked out from a plain sum of squares would
    // be lost in rounding.
    const std::string in = input("stamps_near_1_7e9.dat");
    ui.OnDialog([](DialogDriver& d) {
        d.Type(5000, "2");
        d.Click(5026);  // 查看
    });
    Texts shown;
    std::string column;
    // 查看 closes the first dialog and a second one opens with the figures: count, minimum, maximum,
    // mean and deviation, in the order of the ids. Capturing by reference works because the
    // command runs before the test function ends.
    ui.OnDialog([&](DialogDriver& d) {
        for (int id : {5010, 5011, 5012, 5013, 5014}) shown.push_back(d.Text(id));
        column = d.Text(5000);
        d.Cancel();
    });
    command("Fun_Sieveron")(in.c_str());
    // By hand: 1700000000.5, 1700000001.5 and 1700000002.5 have mean
    // 1700000001.5 and sample deviation 1.
    EXPECT_EQ(shown, (Texts{"3", "1700000000.5", "1700000002.5", "1700000001.5", "1"}));
    EXPECT_EQ(column, "2");
    EXPECT_TRUE(ui.MessageTexts().empty());
    // Cancelling after a look at the figures creates no output: the folder holds the input alone.
    EXPECT_EQ(outputs(), Texts{"stamps_near_1_7e9.dat"});
}

TEST_F(Extraction, TheDialogReopensWhereTheUserLeftIt) {
    const std::string in = input("stamps_near_1_7e9.dat");
    plat::Point firstShown{-1, -1};
    ui.OnDialog([&](DialogDriver& d) {
        firstShown = d.dialog().GetWindowPos();
        d.dialog().OnMove(123, 77);  // the user drags it
        d.Type(5000, "2");
        d.Click(5026);  // 查看 shows it again
    });
    // Starts at a value the test does not expect, so the checks fail if the second dialog never
    // opens.
    plat::Point reopened{-1, -1};
    ui.OnDialog([&](DialogDriver& d) {
        reopened = d.dialog().GetWindowPos();
        d.Cancel();
    });
    command("Fun_Sieveron")(in.c_str());
    EXPECT_EQ(reopened.x, 123);
    EXPECT_EQ(reopened.y, 77);
    // Guards against a pass by chance: had the dialog opened at 123, 77 by itself, the reopened
    // position would prove nothing.
    EXPECT_FALSE(firstShown.x == 123 && firstShown.y == 77);
}

TEST_F(Extraction, OneColumnWithoutAKindKeepsTheHeaderOnly) {
    const std::string in = input("values_around_0_and_10.dat");
    // OK with no kind chosen. The output is still created and gets its header, but no row follows
    // it.
    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    command("Fun_Sieveron")(in.c_str());
    EXPECT_EQ(ui.MessageTexts(), Texts{"值域方式错误!"});
    EXPECT_EQ(output("values_around_0_and_10_Sieveron.dat"), "% time value\r\n");
}

TEST_F(Extraction, MoreLeadsToTheFullCondition) {
    const std::string in = input("runs_rows_1to3_7_9to10.dat");
    // Button 5050 leaves this dialog for the NEED dialog, whose answer is therefore queued second.
    // Flag 0 holds in rows 4, 5, 6 and 8.
    ui.OnDialog([](DialogDriver& d) { d.Click(5050); });
    needEqual("2", "0");
    command("Fun_Sieveron")(in.c_str());
    EXPECT_EQ(ui.MessageTexts(), Texts{"条件提取完成!"});
    EXPECT_EQ(output("runs_rows_1to3_7_9to10_Sieveron.dat"),
              "% runs of passing rows\r\n% time flag\r\n4 0\r\n5 0\r\n6 0\r\n8 0\r\n");
}

TEST_F(Extraction, RunsAndCuts) {
    const std::string header = "% runs of passing rows\r\n% time flag\r\n";
    // Builds the expected text of a file from its row numbers, working out each flag as the
    // fixture has it: 1 in rows 1 to 3, 7, 9 and 10, otherwise 0.
    auto rows = [&](std::vector<int> numbers) {
        std::string text = header;
        for (int r : numbers) text += std::to_string(r) + (r == 1 || r == 2 || r == 3 || r == 7 || r >= 9 ? " 1\r\n" : " 0\r\n");
        return text;
    };
    struct Case {
        const char* exportName;
        const char* question;
        const char* done;
        std::vector<std::pair<std::string, std::vector<int>>> files;
    };
    // Fun_MutiNeed writes one file for each run of neighbouring passing rows. Fun_CutNeed starts a
    // file at each passing row and carries on to the row before the next one: row 3 takes 4 to 6
    // with it, and row 7 takes 8. Both files of a case repeat the whole header.
    const Case cases[] = {
        {"Fun_MutiNeed", "将产生3个子文件,是否继续?", "多量提取完成!",
         {{"_Need_1", {1, 2, 3}}, {"_Need_2", {7}}, {"_Need_3", {9, 10}}}},
        {"Fun_CutNeed", "将产生6个子文件,是否继续?", "分割提取完成!",
         {{"_Cut_1", {1}}, {"_Cut_2", {2}}, {"_Cut_3", {3, 4, 5, 6}}, {"_Cut_4", {7, 8}}, {"_Cut_5", {9}},
          {"_Cut_6", {10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        // The folder is emptied for each case, since outputs() compares all of it and input()
        // cannot copy over an existing file.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        ui.ClearMessages();
        const std::string in = input("runs_rows_1to3_7_9to10.dat");
        // The column is given here as the list's whole entry; other tests give its number alone.
        needEqual("2:flag", "1");
        command(c.exportName)(in.c_str());
        EXPECT_EQ(ui.MessageTexts(), (Texts{c.question, c.done}));
        Texts expectedNames{"runs_rows_1to3_7_9to10.dat"};
        for (const auto& [suffix, numbers] : c.files) {
            const std::string name = "runs_rows_1to3_7_9to10" + suffix + ".dat";
            expectedNames.push_back(name);
            EXPECT_EQ(output(name), rows(numbers)) << name;
        }
        std::sort(expectedNames.begin(), expectedNames.end());
        EXPECT_EQ(outputs(), expectedNames);
    }
}

TEST_F(Extraction, CancelledQuestionWritesNothing) {
    const std::string in = input("runs_rows_1to3_7_9to10.dat");
    needEqual("2", "1");
    // The question comes after the runs are counted and before the first file is created, so
    // cancelling leaves the folder as it was.
    ui.AnswerMessage(plat::IDCANCEL);
    command("Fun_MutiNeed")(in.c_str());
    EXPECT_EQ(ui.MessageTexts(), Texts{"将产生3个子文件,是否继续?"});
    EXPECT_EQ(outputs(), Texts{"runs_rows_1to3_7_9to10.dat"});
}

TEST_F(Extraction, MissingInputsAreReportedWithEachCommandsText) {
    struct Case {
        const char* exportName;
        const char* message;
    };
    const Case cases[] = {
        {"Fun_Sieveron", "Open File Failed!"},
        {"Fun_SieveronEx", "打开文件失败!"},
        {"Fun_MutiNeed", "打开文件失败!"},
        {"Fun_CutNeed", "打开文件失败!"},
    };
    // No dialog answer is queued: each command must find the file missing before it asks anything.
    for (const Case& c : cases) {
        ui.ClearMessages();
        command(c.exportName)((dir + "/missing.dat").c_str());
        EXPECT_EQ(ui.MessageTexts(), Texts{c.message}) << c.exportName;
    }
}

TEST_F(Extraction, MissingReaderLibraryIsReportedWithEachCommandsText) {
    const std::string in = input("values_around_0_and_10.dat");
    const std::string empty = dir + "/no_libraries";
    std::filesystem::create_directory(empty);
    struct Case {
        const char* exportName;
        const char* message;
    };
    const Case cases[] = {
        {"Fun_Sieveron", "Not Find Penwold!"},
        {"Fun_SieveronEx", "内存映射读取失败!"},
        {"Fun_MutiNeed", "内存映射读取失败!"},
        {"Fun_CutNeed", "内存映射读取失败!"},
    };
    for (const Case& c : cases) {
        ui.ClearMessages();
        // The export is looked up before the folder is switched, and the folder is set back before
        // the check so that later cases and tests find their libraries.
        PathFn run = command(c.exportName);
        tess::setLibraryFolder(empty);
        run(in.c_str());
        tess::setLibraryFolder(TESS_BIN_DIR);
        EXPECT_EQ(ui.MessageTexts(), Texts{c.message}) << c.exportName;
    }
}

TEST_F(Extraction, OutputThatCannotBeCreatedIsReportedWithEachCommandsText) {
    const std::string in = input("runs_rows_1to3_7_9to10.dat");
    struct Case {
        const char* exportName;
        const char* blockedOutput;  // a folder of that name stands in the way
        Texts messages;
    };
    // The two extraction commands write to the same name. The other two count first, so their
    // question is asked before the blocked output is met; only the first of their files is
    // blocked.
    const Case cases[] = {
        {"Fun_Sieveron", "runs_rows_1to3_7_9to10_Sieveron.dat", {"打开写入文件失败!"}},
        {"Fun_SieveronEx", "runs_rows_1to3_7_9to10_Sieveron.dat", {"写入文件失败!"}},
        {"Fun_MutiNeed", "runs_rows_1to3_7_9to10_Need_1.dat", {"将产生3个子文件,是否继续?", "打开写入文件失败!"}},
        {"Fun_CutNeed", "runs_rows_1to3_7_9to10_Cut_1.dat", {"将产生6个子文件,是否继续?", "打开写入文件失败!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        ui.ClearMessages();
        const std::string blocked = dir + "/" + c.blockedOutput;
        std::filesystem::create_directory(blocked);
        // "大于(>)" on column 2 has the same controls in 条件提取's dialog and
        // in the NEED dialog.
        ui.OnDialog([](DialogDriver& d) {
            d.Check(5003, true);
            d.Type(5000, "2");
            // Flag greater than 0 passes the same rows as flag equal to 1, hence the same 3 runs
            // and 6 pieces as in RunsAndCuts.
            d.Type(5008, "0");
            d.Ok();
        });
        command(c.exportName)(in.c_str());
        EXPECT_EQ(ui.MessageTexts(), c.messages);
        // The blocking folder is still empty, which lets remove() delete it; left in place, it
        // would make create_directory a no-op for the next case and stay in the way.
        std::filesystem::remove(blocked);
    }
}

// Memory that runs out in the middle of the file (Penwold's seam): each
// command says the file cannot be opened, with its own text, once, leaves no
// output and asks nothing more; the next run is whole.
TEST_F(Extraction, AFileThatCannotBeReadToItsEndLeavesNoOutput) {
    // 200 rows whose flag is 1 on every third: 67 runs, 67 cut pieces.
    std::string rows = "% long\n% time flag\n";
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + (r % 3 == 1 ? " 1\n" : " 0\n");
    // Each of these three helpers queues the answer to one dialog, so it is called again before
    // each run.
    const auto flagOne = [this] { needEqual("2", "1"); };
    const auto range = [this] {
        ui.OnDialog([](DialogDriver& d) {
            d.Check(5003, true);  // 大于(>)
            d.Type(5000, "2");
            d.Type(5008, "0");
            d.Ok();
        });
    };
    const auto view = [this] {
        ui.OnDialog([](DialogDriver& d) {
            d.Type(5000, "2");
            d.Click(5026);  // 查看
        });
    };
    struct Case {
        const char* exportName;
        std::function<void()> answer;
        int64_t failingRead;  // lines read from the seam on; 60 lies in the first walk
        Texts failed;         // messages of the run that lost a read
        Texts whole;          // of the run after it
    };
    const Case cases[] = {
        {"Fun_Sieveron", range, 60, {"Open File Failed!"}, {"文件条件提取完成!"}},
        {"Fun_SieveronEx", flagOne, 60, {"打开文件失败!"}, {"条件提取完成!"}},
        // In the count of the runs: no question about it.
        {"Fun_MutiNeed", flagOne, 60, {"打开文件失败!"}, {"将产生67个子文件,是否继续?", "多量提取完成!"}},
        // Open reads 5 lines and the count of the pieces 201: the 300th
        // line read is in the pass that writes them.
        {"Fun_CutNeed", flagOne, 300, {"将产生67个子文件,是否继续?", "打开文件失败!"},
         {"将产生67个子文件,是否继续?", "分割提取完成!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exportName);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
        ui.ClearMessages();
        const std::string in = dir + "/long.dat";
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the command opens it.
        std::ofstream(in, std::ios::binary) << rows;
        c.answer();
        {
            // The seam lives for this block only; the run after it has to read the whole file.
            tess_test::FailingLineRead seam(c.failingRead);
            ASSERT_TRUE(seam.armed());
            command(c.exportName)(in.c_str());
        }
        EXPECT_EQ(ui.MessageTexts(), c.failed);
        // For Fun_CutNeed the failing read lies about ninety lines into the writing pass, so
        // pieces already written have to be removed as well.
        EXPECT_EQ(outputs(), Texts{"long.dat"});

        ui.ClearMessages();
        c.answer();
        command(c.exportName)(in.c_str());
        EXPECT_EQ(ui.MessageTexts(), c.whole);
        EXPECT_GT(outputs().size(), 1u);
    }

    // 查看 over part of the column shows no figures of it.
    ui.ClearMessages();
    // Uses the long.dat that the last case left in the folder. No second dialog is queued: the
    // failed run must end with its message before any figures are shown.
    view();
    {
        tess_test::FailingLineRead seam(60);
        command("Fun_Sieveron")((dir + "/long.dat").c_str());
    }
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
    // The same click over the whole file does lead to a second dialog, answered below, and its
    // count covers all 200 rows.
    view();
    std::string count;
    ui.OnDialog([&](DialogDriver& d) {
        count = d.Text(5010);
        d.Cancel();
    });
    command("Fun_Sieveron")((dir + "/long.dat").c_str());
    EXPECT_EQ(count, "200");
}

}  // namespace
