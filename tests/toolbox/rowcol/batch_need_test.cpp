// 文件提取 run whole: its page and the row condition answered, every way of
// extracting the rows that meet it compared byte for byte, and the three
// actions that rewrite every row.
#include <string>
#include <vector>

#include "read_failure.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/batch_need.h"

namespace rowcol_test {
namespace {

constexpr int kListFile = 0, kSingleFile = 1;  // items of the file-type row

// Column 2 is 1 in rows 1-3, 7, 9 and 10; the times count 10 to 19.
const char kRows[] = "% t v\r\n10 1\r\n11 1\r\n12 1\r\n13 0\r\n14 0\r\n15 0\r\n16 1\r\n17 0\r\n18 1\r\n19 1\r\n";
const char kHeader[] = "% t v\r\n";

// Rows of kRows (from 1), each with "\r\n".
std::string rows(const std::vector<int>& numbers) {
    std::string out;
    for (int r : numbers) out += std::to_string(9 + r) + (r <= 3 || r == 7 || r >= 9 ? " 1" : " 0") + "\r\n";
    return out;
}

struct Settings {
    int action = 1, extraction = 1, fileMode = 1;
    std::string timeColumn = "1";
};

class BatchNeed : public RowColTest {
protected:
    // The page, then (but for action 4) the condition "v equals value".
    void run(const std::string& file, int fileType, const Settings& s, const std::string& value = "1") {
        answer(file, {pick(1, fileType), pick(4, s.action - 1), pick(7, s.extraction - 1), pick(8, s.fileMode - 1),
                      Entry{9, s.timeColumn}});
        if (s.action != 4) answerCondition("2", value);
        Fun_BatchNeed();
    }
};

TEST_F(BatchNeed, EveryExtractionIntoEveryKindOfFile) {
    struct Case {
        int extraction, fileMode;
        std::vector<std::pair<std::string, std::string>> files;  // name, content
    };
    const std::string section1 = "%1 File_1\r\n" + std::string(kHeader);
    const Case cases[] = {
        {1, 1, {{"in_Need.dat", kHeader + rows({1, 2, 3, 7, 9, 10})}}},
        {1, 3, {{"in_Need.dat", kHeader + rows({1, 2, 3, 7, 9, 10})}}},
        {2, 1, {{"in_Need_1.dat", kHeader + rows({1, 2, 3})},
                {"in_Need_2.dat", kHeader + rows({7})},
                {"in_Need_3.dat", kHeader + rows({9, 10})}}},
        {2, 2, {{"in_Need.dat", section1 + rows({1, 2, 3}) + "%2 File_2\r\n" + rows({7}) + "%3 File_3\r\n" + rows({9, 10})}}},
        {2, 3, {{"in_Need.dat", "% FileSub Star End\r\nNeedSub_1 10 12\r\nNeedSub_2 16 16\r\nNeedSub_3 18 19\r\n"}}},
        // Row 1 meets: the first piece begins there, and each meeting row
        // after it begins one more.
        {3, 1, {{"in_Cut_1.dat", kHeader + rows({1})},
                {"in_Cut_2.dat", kHeader + rows({2})},
                {"in_Cut_3.dat", kHeader + rows({3, 4, 5, 6})},
                {"in_Cut_4.dat", kHeader + rows({7, 8})},
                {"in_Cut_5.dat", kHeader + rows({9})},
                {"in_Cut_6.dat", kHeader + rows({10})}}},
        {3, 2, {{"in_Need.dat", section1 + rows({1}) + "%2 File_2\r\n" + rows({2}) + "%3 File_3\r\n" + rows({3, 4, 5, 6}) +
                                    "%4 File_4\r\n" + rows({7, 8}) + "%5 File_5\r\n" + rows({9}) + "%6 File_6\r\n" +
                                    rows({10})}}},
        {3, 3, {{"in_Need.dat", "% FileSub Star End\r\nNeedSub_1 10 10\r\nNeedSub_2 11 11\r\nNeedSub_3 12 15\r\n"
                                "NeedSub_4 16 17\r\nNeedSub_5 18 18\r\nNeedSub_6 19 19\r\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("extraction " + std::to_string(c.extraction) + ", file mode " + std::to_string(c.fileMode));
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        ui.ClearMessages();
        run(write("in.dat", kRows), kSingleFile, Settings{1, c.extraction, c.fileMode});
        Texts names{"in.dat"};
        for (const auto& [name, content] : c.files) {
            names.push_back(name);
            EXPECT_EQ(read(name), content) << name;
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(files(), names);
        EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kBatchNeedDoneText});
    }
}

// A file that runs out of memory in the middle (Penwold's seam): the pieces
// already written of it go with it, and it is said as one that cannot be
// opened; the next run writes them all.
TEST_F(BatchNeed, PiecesOfAFileReadInPartGo) {
    std::string rows = "% t v\r\n";
    for (int r = 1; r <= 200; ++r) rows += std::to_string(r) + (r % 3 == 1 ? " 1\r\n" : " 0\r\n");
    const std::string in = write("long.dat", rows);
    {
        // Open reads 4 lines and the condition's page none: the 150th line
        // read is row 66 of the walk, after 22 pieces.
        tess_test::FailingLineRead seam(150);
        ASSERT_TRUE(seam.armed());
        run(in, kSingleFile, Settings{1, 2, 1});
    }
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
    EXPECT_EQ(files(), Texts{"long.dat"});
    ui.ClearMessages();
    run(in, kSingleFile, Settings{1, 2, 1});
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kBatchNeedDoneText});
    EXPECT_EQ(files().size(), 1u + 67u);
}

TEST_F(BatchNeed, PiecesWhenRowOneDoesNotMeetOrNoRowMeets) {
    const std::string in = write("in.dat", kRows);
    // v equals 0 in rows 4-6 and 8: the rows before the first of them are piece 1.
    run(in, kSingleFile, Settings{1, 3, 3}, "0");
    EXPECT_EQ(read("in_Need.dat"),
              "% FileSub Star End\r\nNeedSub_1 10 12\r\nNeedSub_2 13 13\r\nNeedSub_3 14 14\r\nNeedSub_4 15 16\r\n"
              "NeedSub_5 17 19\r\n");

    // No row meets: no file, an empty split-format file, the head line alone.
    run(in, kSingleFile, Settings{1, 2, 1}, "5");
    EXPECT_FALSE(exists("in_Need_1.dat"));
    run(in, kSingleFile, Settings{1, 2, 2}, "5");
    EXPECT_EQ(read("in_Need.dat"), "");
    run(in, kSingleFile, Settings{1, 2, 3}, "5");
    EXPECT_EQ(read("in_Need.dat"), "% FileSub Star End\r\n");

    // Time column 0: the data-row numbers.
    run(in, kSingleFile, Settings{1, 2, 3, ""});
    EXPECT_EQ(read("in_Need.dat"), "% FileSub Star End\r\nNeedSub_1 1 3\r\nNeedSub_2 7 7\r\nNeedSub_3 9 10\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts(5, brackwell::kBatchNeedDoneText));
}

TEST_F(BatchNeed, ActionsThatRewriteEveryRow) {
    const std::string in = write("in.dat", "% t v\r\n10 1\r\n11 0\r\n");
    run(in, kSingleFile, Settings{2});
    EXPECT_EQ(read("in_Need.dat"), "% t v\r\n%10 1\r\n11 0\r\n");
    run(in, kSingleFile, Settings{3});
    EXPECT_EQ(read("in_Need.dat"), "% t v bNeed\r\n10 1 1\r\n11 0 0\r\n");
    run(write("bare.dat", "10 1\r\n11 0\r\n"), kSingleFile, Settings{3});
    EXPECT_EQ(read("bare_Need.dat"), "10 1 1\r\n11 0 0\r\n") << "no column-name line, none written";

    // No condition asked: the leading marks and separators go.
    run(write("marks.dat", "% a b\r\n1 2\r\n%% 1 2\r\n%2 File_2\r\n ,\t3 4\r\n%\r\n"), kSingleFile, Settings{4});
    EXPECT_EQ(read("marks_Need.dat"), "% a b\r\n1 2\r\n1 2\r\n2 File_2\r\n3 4\r\n\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts(4, brackwell::kBatchNeedDoneText));
}

TEST_F(BatchNeed, AnOutputThatCannotBeCreatedEndsWithoutTheCompletionText) {
    const std::string in = write("in.dat", kRows);
    struct Case {
        const char* blocked;
        Settings settings;
        const char* text;
    };
    const Case cases[] = {
        {"in_Need.dat", Settings{1, 2, 2}, "写入文件失败!"},
        {"in_Need_2.dat", Settings{1, 2, 1}, brackwell::kPieceCreateFailedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        fs::create_directory(path(c.blocked));
        ui.ClearMessages();
        run(in, kSingleFile, c.settings);
        EXPECT_EQ(ui.MessageTexts(), Texts{c.text});
        fs::remove(path(c.blocked));
    }
    EXPECT_EQ(read("in_Need_1.dat"), kHeader + rows({1, 2, 3})) << "the run before it stays";
}

TEST_F(BatchNeed, TheFilesOfAListEachBesideItself) {
    write("sub/a.dat", kRows);
    const std::string b = write("b.dat", kRows);
    run(write("sub/runs.lst", "% file\r\na.dat\r\n" + b + "\r\n"), kListFile, Settings{1, 2, 2});
    const std::string expected = "%1 File_1\r\n" + std::string(kHeader) + rows({1, 2, 3}) + "%2 File_2\r\n" + rows({7}) +
                                 "%3 File_3\r\n" + rows({9, 10});
    EXPECT_EQ(read("sub/a_Need.dat"), expected) << "a relative entry, from the list's folder";
    EXPECT_EQ(read("b_Need.dat"), expected);

    run(write("empty.lst", "% file\r\n"), kListFile, Settings{1, 1, 1});
    EXPECT_EQ(files(), (Texts{"b.dat", "b_Need.dat", "empty.lst", "sub/a.dat", "sub/a_Need.dat", "sub/runs.lst"}));

    run(write("gap.lst", "% file\r\nmissing.dat\r\n"), kListFile, Settings{1, 1, 1});
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kBatchNeedDoneText, brackwell::kBatchNeedDoneText, "Open File Failed!"}));
}

}  // namespace
}  // namespace rowcol_test
