// 转为ANSI编码, 编码表 and 新文件 on files, and their exports. Expected
// bytes from iconv -t CP936 (中 is D6 D0).
#include <filesystem>
#include <string>
#include <vector>

#include "files_fixture.h"
#include "libs/common/codepage.h"
#include "toolbox/files/encodings.h"
#include "toolbox/frame/program_folder.h"

namespace files_test {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// Runs the conversion to the ANSI code page, the code tables and the new-file operation on files
// in a temporary folder, and compares the bytes they leave. The conversion writes each result
// beside its input with _ASCii before the extension, while the other two write to the path they
// are given. Most tests pass parameters and a feedback straight to the operation; the exports are
// reached by queueing dialog answers before the call.
class Encodings : public FilesTest {};

TEST_F(Encodings, EachFileOfAListIsWrittenInTheAnsiCodePage) {
    // After the mark come 41, U+4E2D as D6 D0, and the pair D83D DE00, which CP936 lacks and which
    // becomes a single 3F.
    dir.write("le.txt", bytesOf("FF FE 41 00 2D 4E 3D D8 00 DE"));
    dir.write("bom.txt", bytesOf("EF BB BF 41 E4 B8 AD"));
    dir.write("plain.txt", "% x\r\n1 2\r\n");
    dir.write("other.txt", bytesOf("FF 41"));
    brackwell::Encode2AscParams p{dir.write("all.lst", "% files\r\nle.txt\r\nbom.txt\r\nplain.txt\r\nother.txt\r\n"),
                                  brackwell::Inputs::List};
    int64_t replaced = -1;
    ASSERT_TRUE(brackwell::runEncode2Asc(p, feedback, &replaced));
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/le_ASCii.txt")), "41 D6 D0 3F");
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/bom_ASCii.txt")), "41 D6 D0");
    EXPECT_EQ(tess_test::readAll(dir.path() + "/plain_ASCii.txt"), "% x\r\n1 2\r\n");
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/other_ASCii.txt")), "FF 41");
    // The count is the sum over the whole list: one from le.txt and none from the other three. The
    // closing text gets its second line when the count is not 0.
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(brackwell::encode2AscDoneText(0), "ASCii编码完成!");
    EXPECT_EQ(brackwell::encode2AscDoneText(replaced), "ASCii编码完成!\n1个字符ANSI编码中没有,已写为'?'.");
}

TEST_F(Encodings, AnInputThatCannotBeOpenedIsNamedAndItsEmptyOutputStays) {
    dir.write("a.txt", "a");
    fs::create_directories(dir.path() + "/b.txt");  // opens as a list entry, but not as a file
    brackwell::Encode2AscParams p{dir.write("all.lst", "% files\r\na.txt\r\nb.txt\r\n"), brackwell::Inputs::List};
    EXPECT_FALSE(brackwell::runEncode2Asc(p, feedback));
    // In a list the failure text names the file, and the result already written for a.txt stays.
    EXPECT_EQ(feedback.failures, Texts{dir.path() + "/b.txt :Open File Failed!"});
    EXPECT_EQ(tess_test::readAll(dir.path() + "/a_ASCii.txt"), "a");
    EXPECT_TRUE(fs::exists(dir.path() + "/b_ASCii.txt"));
    // The output is created before its input is opened, which is why an empty file is left behind.
    EXPECT_EQ(fs::file_size(dir.path() + "/b_ASCii.txt"), 0u);

    // The one file chosen is opened with a reader first, as every operation's is.
    tess::RecordingFeedback one;
    // This run has a feedback of its own, so the failure above does not mix with it. Here the
    // message carries no path, and no output is created.
    EXPECT_FALSE(brackwell::runEncode2Asc({dir.path() + "/c.txt", brackwell::Inputs::OneFile}, one));
    EXPECT_EQ(one.failures, Texts{"Open File Failed!"});
    EXPECT_FALSE(fs::exists(dir.path() + "/c_ASCii.txt"));
}

TEST_F(Encodings, CodeTablesHoldEveryCodeOfTheirRange) {
    const std::string header = tess::recode("十进制 H进制 字符\r\n", "UTF-8", tess::kAnsiCodePage).value();
    // In CP936 the seven... header takes 6 + 1 + 5 + 1 + 4 + 2 = 19 bytes; as UTF-16 its 12
    // characters take 24, the figure used for type 3 below.
    ASSERT_EQ(header.size(), 19u);
    struct Case {
        int64_t type, output;
        size_t size;
    };
    // Output 1 is the bare codes, output 2 a header and one line per code. Lines are 10 bytes for
    // type 1, 16 for type 2 and 30 for type 3, where 15 characters take two bytes each; type 3
    // also starts with a 2-byte mark.
    const Case cases[] = {
        {1, 1, 128}, {1, 2, 19 + 128 * 10}, {2, 1, 32768}, {2, 2, 19 + 16384 * 16}, {3, 1, 2 + 131072},
        {3, 2, 2 + 24 + 65536 * 30},
    };
    const std::string path = dir.path() + "/codes.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type * 10 + c.output);
        // All cases write to the same path, so the exact sizes also show that a run replaces the
        // file and does not append to it.
        ASSERT_TRUE(brackwell::runCodeSheep({path, c.type, c.output}, feedback));
        const std::string codes = tess_test::readAll(path);
        // This must be an ASSERT: on a shorter file the substr calls below could start past the
        // end and throw.
        ASSERT_EQ(codes.size(), c.size);
        // The bare table ends with 7F and then 00, while the table of lines opens with code 0. The
        // explicit length keeps the zero byte in the expected string.
        if (c.type == 1 && c.output == 1) EXPECT_EQ(codes.substr(126), std::string("\x7F\0", 2));
        if (c.type == 1 && c.output == 2) {
            EXPECT_EQ(codes.substr(0, 19), header);
            EXPECT_EQ(codes.substr(19, 10), std::string("  0 00 \0\r\n", 10));
            EXPECT_EQ(codes.substr(19 + 65 * 10, 10), " 65 41 A\r\n");
        }
        if (c.type == 2 && c.output == 2) EXPECT_EQ(codes.substr(19, 16), "32896 8080 \x80\x80 \r\n");
        if (c.type == 3 && c.output == 1) EXPECT_EQ(hexOf(codes.substr(0, 6)), "FF FE 00 00 01 00");
        if (c.type == 3 && c.output == 2) {
            const std::string line = tess::recode("   65 0041 A \r\n", "UTF-8", "UTF-16LE").value();
            EXPECT_EQ(codes.substr(2 + 24 + 65 * 30, 30), line);
        }
    }
}

TEST_F(Encodings, NewFileRowsAreTheColumnsExpressionsOfTheRowNumber) {
    const std::string path = dir.path() + "/new.dat";
    // The rows are names, expressions and digits after the point. X0 is the row number from 1, so
    // row 2 gives 4.0, then 4 (a count of -2 prints no decimals), then inf for 1/0. The blank
    // inside "a b" is dropped, since names are separated by blanks.
    const brackwell::StringColumns table{{{"t", " ", "a b"}, {"X0*2", "X0^2-X1", "1/0"}, {"1", "-2", "3"}}};
    ASSERT_TRUE(brackwell::runNewFile({path, 3, brackwell::newColumnsOf(table)}, feedback));
    // X1 names no column here and reads as 0; the blank-only name is None.
    EXPECT_EQ(tess_test::readAll(path), "% t None ab\r\n2.0 1 inf\r\n4.0 4 inf\r\n6.0 9 inf\r\n");

    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, path);
        d.Type(kCombo[1], "3");
        d.Ok();
    });
    answerTable({{"t", "X0*2", "1"}});
    Fun_NewFile();
    // The export wrote over the file made above; nothing of the three-column table is left.
    EXPECT_EQ(tess_test::readAll(path), "% t\r\n2.0\r\n4.0\r\n6.0\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{"生成新文件完成!"});
}

TEST_F(Encodings, ExportsAskTheirPages) {
    const std::string le = dir.write("le.txt", bytesOf("FF FE 41 00 3D D8 00 DE"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, le);
        d.Ok();
    });
    Fun_Encode2ASC();
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/le_ASCii.txt")), "41 3F");

    const std::string codes = dir.path() + "/codes.txt";
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, codes);
        // The first item of both boxes means type 1 and output 1, the bare table of 128 bytes.
        d.Choose(kCombo[1], 0);
        d.Choose(kCombo[4], 0);
        d.Ok();
    });
    Fun_CodeSheep();
    EXPECT_EQ(fs::file_size(codes), 128u);
    EXPECT_EQ(ui.MessageTexts(), (Texts{"ASCii编码完成!\n1个字符ANSI编码中没有,已写为'?'.", "编码表完成!"}));
}

}  // namespace
}  // namespace files_test
