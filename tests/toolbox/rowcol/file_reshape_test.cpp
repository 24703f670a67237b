// 文件转置 and 文件重构: bodies reshaped as bytes, the header block copied or
// dropped, in both transposition modes and in passes of a few columns.
#include <string>
#include <vector>

#include "named_pipe.h"
#include "rowcol_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/rowcol/file_reshape.h"

namespace {

using rowcol_test::pick;
using rowcol_test::Texts;

// Both helpers write their bytes to a.dat, run one operation on it and return the text of the file
// it leaves beside a.dat. Every call reuses the same names, so a result has to be taken before the
// next call replaces it. The tests build each expected text from kHeader and a body, which lets a
// mismatch show down to single spaces and line ends.
class FileReshape : public rowcol_test::RowColTest {
protected:
    // The transposition of body (under a two-line header) in each mode.
    std::string tpose(const std::string& bytes, bool fast, bool keepHeader = true, int64_t passBytes = 1 << 20) {
        brackwell::FileTposeParams p;
        p.path = write("a.dat", bytes);
        p.fast = fast;
        p.keepHeader = keepHeader;
        p.passBytes = passBytes;
        tess::RecordingFeedback fb;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // stand in a function that returns a string.
        EXPECT_TRUE(brackwell::runFileTpose(p, fb));
        return read("a_Tpose.dat");
    }
    std::string reform(const std::string& bytes, int64_t columns, bool keepHeader = true) {
        brackwell::FileReformParams p;
        p.path = write("a.dat", bytes);
        p.columns = columns;
        p.keepHeader = keepHeader;
        tess::RecordingFeedback fb;
        EXPECT_TRUE(brackwell::runFileReform(p, fb));
        return read("a_Reform.dat");
    }
};

// One line ends in \n and the other in \r\n on purpose: the expected outputs begin with these same
// bytes, so a header block rewritten with uniform line ends would fail.
const std::string kHeader = "% survey\n% a b c\r\n";

TEST_F(FileReshape, TransposesInBothModes) {
    struct Case {
        const char* body;
        const char* general;
        const char* fast;
    };
    // General mode puts a space after every value, the last one too, while fast mode puts it only
    // between values. In the second case column 2 has no value in row 2, which gives "2 8 " in
    // general mode and "2  8" in fast mode. Comma, tab and space all separate, mixed runs of them
    // count once, and a last line without a line break is still a row. An empty body leaves a bare
    // % as the line of names.
    const Case cases[] = {
        {"1 2 3\r\n4 5 6\r\n", "% Row1 Row2\r\n1 4 \r\n2 5 \r\n3 6 \r\n", "% Row1 Row2\r\n1 4\r\n2 5\r\n3 6\r\n"},
        // a short line: skipped in general mode, an empty field in fast mode
        {"1 2 3\r\n4\r\n7 8 9\r\n", "% Row1 Row2 Row3\r\n1 4 7 \r\n2 8 \r\n3 9 \r\n",
         "% Row1 Row2 Row3\r\n1 4 7\r\n2  8\r\n3  9\r\n"},
        {"1,2\t3\n4 ,5,\t6", "% Row1 Row2\r\n1 4 \r\n2 5 \r\n3 6 \r\n", "% Row1 Row2\r\n1 4\r\n2 5\r\n3 6\r\n"},
        // extra tokens beyond the first line's are dropped
        {"1 2\n3 4 5\n", "% Row1 Row2\r\n1 3 \r\n2 4 \r\n", "% Row1 Row2\r\n1 3\r\n2 4\r\n"},
        {"", "%\r\n", "%\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(tpose(kHeader + c.body, false), kHeader + c.general);
        EXPECT_EQ(tpose(kHeader + c.body, true), kHeader + c.fast);
        EXPECT_EQ(tpose(kHeader + c.body, false, false), c.general);
    }
}

TEST_F(FileReshape, PassesOfFewColumnsGiveTheSameBytes) {
    std::string body;
    for (int r = 0; r < 40; ++r) {
        // Row r, column c holds r * 100 + c, and c stays below 100, so every value tells where it
        // came from: 1205 is row 12, column 5.
        for (int c = 0; c < 30; ++c) body += (c ? " " : "") + std::to_string(r * 100 + c);
        // Rows 3, 10, 17 and so on end in a bare \n, so line ends of both kinds occur in one body.
        body += r % 7 == 3 ? "\n" : "\r\n";
    }
    const std::string whole = tpose(body, false);
    // A bound of 1 is smaller than the text of any column, yet the run must still finish and give
    // the same bytes.
    for (int64_t bound : {1, 50, 300}) EXPECT_EQ(tpose(body, false, true, bound), whole) << bound;
    // The expected text is built from the formula as well, since equal outputs from all bounds
    // could still be equally wrong.
    std::string expected = "%";
    for (int r = 1; r <= 40; ++r) expected += " Row" + std::to_string(r);
    expected += "\r\n";
    for (int c = 0; c < 30; ++c) {
        for (int r = 0; r < 40; ++r) expected += std::to_string(r * 100 + c) + " ";
        expected += "\r\n";
    }
    EXPECT_EQ(whole, expected);
}

TEST_F(FileReshape, Reflows) {
    struct Case {
        const char* body;
        int64_t columns;
        bool keepHeader;
        std::string expected;
    };
    // An unfilled last line depends on how the body ends: the 5 is followed by \r\n alone if the
    // body stops there, and by a space first if a line break follows it. Four tokens at two a line
    // come out even and add no empty line. A column count of -1 copies the body unchanged, double
    // space included, and 0 leaves the header alone.
    const Case cases[] = {
        {"1 2 3\r\n4 5", 2, true, kHeader + "1 2\r\n3 4\r\n5\r\n"},
        {"1 2 3\r\n4 5\r\n", 2, true, kHeader + "1 2\r\n3 4\r\n5 \r\n"},
        {"1 2 3\r\n4\r\n", 2, true, kHeader + "1 2\r\n3 4\r\n"},
        {"1,2\t3\r\n", 1, false, "1\r\n2\r\n3\r\n"},
        {"1  2\r\n%x\r\n", -1, false, "1  2\r\n%x\r\n"},
        {"1 2\r\n", 0, true, kHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " N " + std::to_string(c.columns));
        EXPECT_EQ(reform(kHeader + c.body, c.columns, c.keepHeader), c.expected);
    }
}

TEST_F(FileReshape, AnOverlongTokenEndsTheOperationAndTheExportsWalkLists) {
    // 1023 characters is the longest token accepted; the 1024 written to a.dat below is refused.
    const std::string longest(1023, 'x');
    EXPECT_EQ(reform(longest + " 1\r\n", 1), longest + "\r\n1\r\n");
    write("a.dat", std::string(1024, 'x') + "\r\n");
    answer(path("a.dat"), {pick(2, 1), pick(5, 0), pick(8, 1)});
    Fun_FileTpose();
    answer(path("a.dat"), {pick(2, 1), pick(5, 0), {8, "3"}});
    Fun_FileReform();

    write("b.dat", "% h\r\n1 2\r\n");
    write("c.dat", "3 4\r\n");
    const std::string list = write("runs.lst", "% files\r\nb.dat\r\nc.dat\r\n");
    answer(list, {pick(2, 0), pick(5, 1), pick(8, 0)});
    Fun_FileTpose();
    EXPECT_EQ(read("b_Tpose.dat"), "% Row1\r\n1 \r\n2 \r\n");
    EXPECT_EQ(read("c_Tpose.dat"), "% Row1\r\n3 \r\n4 \r\n");
    answer(list, {pick(2, 0), pick(5, 0), {8, "1"}});
    Fun_FileReform();
    EXPECT_EQ(read("b_Reform.dat"), "% h\r\n1\r\n2\r\n");
    // The two refused runs show their error and no completion text, so four runs give four
    // messages.
    EXPECT_EQ(ui.MessageTexts(),
              (Texts{"Sigle String Overflow!", "Sigle String Overflow!", "文件转置完成!", "文件重构完成!"}));
}

// A header behind a UTF-8 byte-order mark is a header still, copied with
// the mark in front; a named pipe is refused at once, never waited on.
TEST_F(FileReshape, AByteOrderMarkStaysWithTheHeaderAndAPipeIsRefused) {
    // The mark's three bytes stand before the %, so a check of the first byte alone would take the
    // header for data.
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(tpose(bom + kHeader + "1 2 3\r\n4 5 6\r\n", false), bom + kHeader + "% Row1 Row2\r\n1 4 \r\n2 5 \r\n3 6 \r\n");
    EXPECT_EQ(tpose(bom + kHeader + "1 2\r\n", true, false), "% Row1\r\n1\r\n2\r\n");
    EXPECT_EQ(reform(bom + kHeader + "1 2 3\r\n", 2), bom + kHeader + "1 2\r\n3 \r\n");
    // Without a header the mark goes with it: the output begins with names.
    EXPECT_EQ(tpose(bom + "1 2\r\n", true), "% Row1\r\n1\r\n2\r\n");

    tess_test::NamedPipe pipe(path("pipe.dat"));
    ASSERT_TRUE(pipe.made());
    for (const bool transpose : {true, false}) {
        SCOPED_TRACE(transpose ? "文件转置" : "文件重构");
        tess::RecordingFeedback fb;
        // Starts as true so that the check below passes only if the operation really returned
        // false.
        bool ok = true;
        EXPECT_TRUE(pipe.runGuarded([&] {
            if (transpose) {
                brackwell::FileTposeParams p;
                p.path = pipe.path();
                ok = brackwell::runFileTpose(p, fb);
            } else {
                brackwell::FileReformParams p;
                p.path = pipe.path();
                ok = brackwell::runFileReform(p, fb);
            }
        })) << "waited on the pipe";
        EXPECT_FALSE(ok);
        EXPECT_EQ(fb.failures, Texts{"Open File Failed!"});
    }
}

}  // namespace
