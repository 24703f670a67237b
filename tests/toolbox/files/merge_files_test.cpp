// 文件合并, Fun_FileJoin and 文件扩张 on their cores, the pre-repair line
// test, and every file operation once through its pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/files/line_repair.h"
#include "toolbox/files/merge_files.h"
#include "toolbox/files/split_files.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/spatial_fixture.h"

namespace {

using namespace std::string_literals;

class MergeFiles : public spatial_test::SpatialTest {
protected:
    // A page answered with its choices made before the texts are typed, so
    // rows a choice shows can take a text.
    void choose(const spatial_test::PageAnswer& page) {
        ui.OnDialog([page](plat::testing::DialogDriver& d) {
            if (!page.file.empty()) d.Type(quesmer_test::kFileEdit, page.file);
            for (const auto& [row, item] : page.chosen) d.Choose(quesmer_test::kCombo[row - 1], item);
            for (const auto& [row, text] : page.typed) d.Type(quesmer_test::kCombo[row - 1], text);
            d.Ok();
        });
    }

    tess::RecordingFeedback feedback;
};

TEST(LineRepair, WholeLinesHaveALineEndAndNoZeroByte) {
    struct Case {
        std::string raw;
        bool terminated, whole, blank;
    };
    const Case cases[] = {
        {"1 2\r", true, true, false},   {"1 2", true, true, false},      // CRLF and LF lines
        {"5 6", false, false, false},   {"5 6\r", false, true, false},   // the last line, without and with CR
        {"7\0 8\r"s, true, false, false}, {"\0\0\0"s, false, false, false}, // zero-filled
        {" , \r", true, true, true},    {"", true, true, true},          {"\t", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brackwell::isWholeLine(c.raw, c.terminated), c.whole) << c.raw.size() << " " << c.raw;
        EXPECT_EQ(brackwell::isBlankLine(c.raw), c.blank) << c.raw;
    }
}

// Byte expectations checked with cat and dd.
TEST_F(MergeFiles, MergesBytesRowsAndColumnsInOrderOrDealtOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> inputs;
        int mode, order;
        bool preRepair, openers;
        int64_t deal;
        bool limited;
        int64_t limit;
        std::string expected;  // the first input's "_Join"
    };
    const auto ab = std::vector<std::pair<std::string, std::string>>{{"a.bin", "12345"}, {"b.bin", "67"}};
    const auto pq = std::vector<std::pair<std::string, std::string>>{{"p.txt", "% c d\r\n1 2\r\n5 6\r\n"},
                                                                     {"q.dat", "% e f\r\n3 4\r\n"}};
    const auto three = std::vector<std::pair<std::string, std::string>>{{"x.txt", "% a\r\n1\r\n2\r\n3\r\n"},
                                                                        {"y.txt", "%% b c\r\n9 8\r\n"}};
    const std::string broken = "% a\r\n1 2\r\n% b\r\n , \r\n3 4\r\n7\0 8\r\n5 6"s;
    std::string lfOnly;
    for (char c : broken)
        if (c != '\r') lfOnly += c;
    const Case cases[] = {
        {"bytes in order", ab, 1, 1, false, false, 1, false, 0, "1234567"},
        {"bytes two at a time", ab, 1, 2, false, false, 2, false, 0, "1267345"},
        {"bytes two at a time, three a cycle", ab, 1, 2, false, false, 2, true, 3, "1263475"},
        {"rows in order", pq, 2, 1, false, false, 1, false, 0, "% c d\r\n1 2\r\n5 6\r\n3 4\r\n"},
        {"rows with openers", pq, 2, 1, false, true, 1, false, 0, "%1 p\r\n% c d\r\n1 2\r\n5 6\r\n%2 q\r\n3 4\r\n"},
        {"rows one at a time", pq, 2, 2, false, false, 1, false, 0, "% c d\r\n1 2\r\n3 4\r\n5 6\r\n"},
        {"columns", three, 3, 1, false, false, 1, false, 0, "% a  b c\r\n1 9 8\r\n2 9 8\r\n3 9 8\r\n"},
        // Blank lines, body comment lines, a line cut by zero bytes and the
        // unfinished last line go; the first file's leading comments stay.
        {"pre-repair, CRLF", {{"r.txt", broken}, {"s.txt", "% s\r\n8 9\r\n"}}, 2, 1, true, true, 1, false, 0,
         "%1 r\r\n% a\r\n1 2\r\n3 4\r\n%2 s\r\n8 9\r\n"},
        {"pre-repair, LF only", {{"r.txt", lfOnly}}, 2, 1, true, false, 1, false, 0, "% a\r\n1 2\r\n3 4\r\n"},
        // Headers behind UTF-8 byte-order marks are headers; the first
        // file's mark begins the output, the second's would stand inside it.
        {"pre-repair, byte-order marks",
         {{"m.txt", "\xEF\xBB\xBF% a\r\n% b\r\n1 2\r\n"}, {"n.txt", "\xEF\xBB\xBF% n\r\n3 4\r\n"}}, 2, 1, true,
         false, 1, false, 0, "\xEF\xBB\xBF% a\r\n% b\r\n1 2\r\n3 4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        brackwell::MergeParams p;
        for (const auto& [name, bytes] : c.inputs) p.files.push_back(write(name, bytes));
        p.mode = c.mode;
        p.order = c.order;
        p.preRepair = c.preRepair;
        p.openers = c.openers;
        p.deal = c.deal;
        p.limited = c.limited;
        p.limit = c.limit;
        EXPECT_TRUE(brackwell::runFileMerge(p, feedback));
        EXPECT_EQ(read(tess::outputPathFor(c.inputs.front().first, "_Join")), c.expected);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(MergeFiles, JoinCopiesAndAnOutputAmongTheInputsIsLeftBe) {
    const std::string a = write("a.txt", "1\r\n");
    ASSERT_TRUE(brackwell::runFileJoin({a}, feedback));
    EXPECT_EQ(read("a_Join.txt"), "1\r\n");

    // Rerun with the last result selected too: it would be its own output.
    const std::string joined = path("a_Join.txt");
    for (int mode : {1, 2}) {
        tess::RecordingFeedback refused;
        brackwell::MergeParams p;
        p.files = {a, joined};
        p.mode = mode;
        EXPECT_FALSE(brackwell::runFileMerge(p, refused));
        EXPECT_EQ(refused.failures.size(), 1u);
        EXPECT_EQ(read("a_Join.txt"), "1\r\n");
    }
    EXPECT_FALSE(brackwell::runFileJoin({a, joined}, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{joined + brackwell::kBytesWriteFailedText});
    EXPECT_EQ(read("a_Join.txt"), "1\r\n");
}

TEST_F(MergeFiles, ExpandRepeatsTheBodyOrTheWholeFile) {
    struct Case {
        int mode;
        std::string input, expected;
    };
    const Case cases[] = {
        {2, "\x01\x02", "\x01\x02\x01\x02\x01\x02"},
        // The header once; each body line as it is, a last one without its end gets "\n".
        {1, "% h\r\n1\r\n2", "% h\r\n1\r\n2\n1\r\n2\n1\r\n2\n"},
    };
    for (const Case& c : cases) {
        brackwell::ExpandParams p;
        p.path = write("e.dat", c.input);
        p.mode = c.mode;
        p.times = 3;
        EXPECT_TRUE(brackwell::runFileExpand(p, feedback));
        EXPECT_EQ(read("e_Expand.dat"), c.expected) << c.mode;
    }
    EXPECT_TRUE(feedback.failures.empty());
}

// Each operation once as the user meets it: its pages answered, its
// completion text or its refusal said.
TEST_F(MergeFiles, EveryOperationThroughItsPages) {
    using plat::testing::DialogDriver;
    const std::string split = write("s.txt", "%1 A\r\n% x y\r\n1 2\r\n%2 B\r\n3 4\r\n");
    choose({split, {{6, "2"}}, {{2, 0}, {4, 1}}});  // a file each, named by 注释首行 column 2
    choose({"", {}, {{1, 1}, {4, 1}}});      // heads: the last line of each block
    Fun_FileSepSub();
    EXPECT_EQ(read("A.txt"), "%1 A\r\n% x y\r\n% x y\r\n1 2\r\n");
    EXPECT_EQ(read("B.txt"), "%2 B\r\n%2 B\r\n3 4\r\n");

    const std::string bytes = write("f.dat", "abcdef");
    choose({bytes, {{5, "3"}, {6, "5"}}, {{2, 0}, {4, 0}}});  // bytes 3 to 5
    Fun_FileSub();
    EXPECT_EQ(read("f_Sub.dat"), "cde");
    choose({bytes, {{8, "0"}}, {{2, 0}, {4, 2}, {7, 0}}});  // parts of 0 bytes
    Fun_FileSub();

    ui.AnswerFiles({split, bytes});
    ui.OnDialog([](DialogDriver& d) {
        d.Click(18048);  // files
        d.Click(18049);  // all of them selected
        d.Ok();
    });
    choose({"", {}, {{1, 0}}});  // bytes
    Fun_FileMerge();
    EXPECT_EQ(read("s_Join.txt"), read("s.txt") + "abcdef");

    ui.OnDialog([](DialogDriver& d) { d.Ok(); });
    Fun_FileJoin();

    choose({bytes, {{5, "2"}}, {{2, 1}}});  // binary, twice
    Fun_FileExpand();
    EXPECT_EQ(read("f_Expand.dat"), "abcdefabcdef");

    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{brackwell::kFileSepSubDoneText, brackwell::kFileSubDoneText,
                                                           brackwell::kBadPartSizeText, brackwell::kFileMergeDoneText,
                                                           brackwell::kNoneSelectedText,
                                                           brackwell::kFileExpandDoneText}));
}

}  // namespace
