// 文本解析, 协议提取 and H格式化 on files: their outputs beside each input,
// the texts that must be hexadecimal, and their exports.
#include <string>
#include <vector>

#include "files_fixture.h"
#include "toolbox/files/protocol_frames.h"
#include "toolbox/frame/program_folder.h"

namespace files_test {
namespace {

using Texts = std::vector<std::string>;

class ProtocolFrames : public FilesTest {};

TEST_F(ProtocolFrames, TextSentencesUnderTheirColumnNames) {
    // Three names keep three values a row. In the first sentence the values after the head are 1,
    // an empty one, A and rest: the empty one is written as / so the columns still line up, and
    // rest has no name and is dropped. The $GPGGA sentence lacks the head and gives no row.
    brackwell::ProtTextBreakParams p{dir.write("nav.txt", "$GPRMC,1,,A,rest\r\n$GPGGA,9\r\n$GPRMC,2,3,B,x\r\n"),
                                     "$GPRMC,", ",", {"t", "v", "s"}};
    ASSERT_TRUE(brackwell::runProtTextBreak(p, feedback));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/nav_ProtTextBreak.txt"), "% t v s\r\n1 / A \r\n2 3 B \r\n");
    // Without names there is no column to fill, so the bare % line stands alone although two
    // sentences still match the head.
    p.names.clear();
    ASSERT_TRUE(brackwell::runProtTextBreak(p, feedback));
    EXPECT_EQ(tess_test::readAll(dir.path() + "/nav_ProtTextBreak.txt"), "%\r\n");
}

TEST_F(ProtocolFrames, ExtractedFramesKeepTheirBytes) {
    const std::string path = dir.write("raw.dat", bytesOf("00 FF EF 01 02 03 FF EF 04 0D 0D 0A FF"));
    // The frames text is the whole output in hexadecimal; frames follow each other with nothing
    // between them.
    struct Case {
        const char* what;
        brackwell::ProtocolExtractParams p;
        const char* frames;
    };
    // With a tail, the second FF EF falls inside the open frame and starts no new one, and of 0D
    // 0D 0A the second 0D begins the match. With separator 03 the separator stays in its frame,
    // the last frame runs to the end of the file for want of one, and the tail text zz is not
    // looked at.
    const Case cases[] = {
        {"hexadecimal head, two bytes", {path, true, "ffef", 1, 2, "", ""}, "FF EF 01 02 FF EF 04 0D"},
        {"up to a tail", {path, true, "FFEF", 3, 0, "", "0D0A"}, "FF EF 01 02 03 FF EF 04 0D 0D 0A"},
        {"up to a separator", {path, true, "FFEF", 2, 1, "03", "zz"}, "FF EF 01 02 03 FF EF 04 0D 0D 0A FF"},
        {"typed characters", {path, false, "\x01\x02", 1, 1, "", ""}, "01 02 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(brackwell::runProtocolExtract(c.p, feedback));
        EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/raw_ProtocolExtract.dat")), c.frames);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(ProtocolFrames, HexadecimalTextsAreCheckedBeforeAnyFile) {
    struct Case {
        brackwell::ProtocolExtractParams p;
        const char* failure;
    };
    // No such file exists, so the message tells how far the run got: a head or tail error means
    // the text was refused before the file was opened.
    const std::string missing = dir.path() + "/missing.dat";
    const Case cases[] = {
        {{missing, true, "FFE", 1, 1, "", ""}, "Head Error!"},
        {{missing, true, "FF EF", 1, 1, "", ""}, "Head Error!"},
        {{missing, true, "FFEG", 1, 1, "", ""}, "Head Error!"},
        {{missing, true, "FF", 2, 1, "2C2", ""}, "Tale Error!"},
        {{missing, true, "FF", 3, 1, "", "0D 0A"}, "Tale Error!"},
        // Only the body mode's own text is looked at; typed texts are bytes.
        {{missing, true, "FF", 1, 1, "x", "y"}, "Open File Failed!"},
        {{missing, false, "FF EF", 3, 1, "", "G"}, "Open File Failed!"},
    };
    for (const Case& c : cases) {
        tess::RecordingFeedback fb;
        EXPECT_FALSE(brackwell::runProtocolExtract(c.p, fb));
        EXPECT_EQ(fb.failures, Texts{c.failure}) << c.p.head;
    }
}

TEST_F(ProtocolFrames, ExportsAskTheirPagesAndSayTheirCompletion) {
    const std::string nav = dir.write("nav.txt", "$GPRMC,1,,A,rest\r\n");
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, nav);
        d.Type(kCombo[1], "$GPRMC,");
        d.Type(kCombo[4], ",");
        d.Ok();
    });
    // Queued after the page because the export asks for the names second. Two names are given, so
    // the A of the sentence is left out.
    answerTable({{"t", "", ""}, {"v", "", ""}});
    Fun_ProtTextBreak();
    EXPECT_EQ(tess_test::readAll(dir.path() + "/nav_ProtTextBreak.txt"), "% t v\r\n1 / \r\n");

    const std::string raw = dir.write("raw.dat", bytesOf("FF EF 01 02 FF EF 03"));
    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, raw);
        d.Choose(kCombo[0], 0);
        // Read as hexadecimal, these four characters are the two bytes FF EF; the 1 typed below
        // keeps one byte after each head.
        d.Type(kCombo[1], "FFEF");
        d.Choose(kCombo[3], 0);
        d.Type(kCombo[6], "1");
        d.Ok();
    });
    Fun_ProtocolExtract();
    EXPECT_EQ(hexOf(tess_test::readAll(dir.path() + "/raw_ProtocolExtract.dat")), "FF EF 01 FF EF 03");

    ui.OnDialog([&](DialogDriver& d) {
        d.Type(kFileEdit, nav);
        d.Ok();
    });
    Fun_FileToBin();
    // Eight bytes at three characters each, two digits and a space, make the 24 characters
    // compared: $GPRMC,1.
    EXPECT_EQ(tess_test::readAll(dir.path() + "/nav_bin.txt").substr(0, 24), "24 47 50 52 4D 43 2C 31 ");
    EXPECT_EQ(ui.MessageTexts(), (Texts{"协议文本解析完成!", "协议帧提取完成!", "文件格式化完成!"}));
}

}  // namespace
}  // namespace files_test
