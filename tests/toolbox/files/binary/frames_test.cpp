// The stream walkers: frames found by their head and decoded, sentences of a
// separated text, frames copied out, and the hexadecimal dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binary_fixture.h"
#include "toolbox/files/binary/frames.h"

namespace {

using binary_test::bytesOf;
using binary_test::written;
using brackwell::BytePattern;

// Runs each stream walker over a few bytes and compares its whole output, so every blank, line end
// and missing row counts. The tests go through written, which hands the walker an in-memory input
// and returns what landed in a temporary file. The decoding tests take their fields from
// bytesFields, unnamed one-byte numbers, so a body byte reads as one decimal in a row. The case
// tables also hold inputs where a walker could match or consume nothing, and there the walk itself
// has to end. The last test opens a real file longer than one read block.
brackwell::FieldList bytesFields(size_t count) {
    brackwell::FieldList list(count);
    // The list is built without fieldListOf, so the width has to be set by hand together with the
    // type.
    for (brackwell::Field& f : list) f.type = brackwell::FieldType::Byte, f.width = 1;
    return list;
}

TEST(Frames, RecordsFollowEachHead) {
    struct Case {
        const char* what;
        const char* head;
        size_t fields;
        const char* stream;
        const char* rows;
    };
    // In the head inside a head, the third AA fails against BB, but the last two AAs still count
    // as the head's first two bytes, so BB completes it and 07 is the record. A search that
    // started over at the mismatch would miss it. A record the stream cannot fill gives no row, as
    // the 05 and the last 03 show.
    const Case cases[] = {
        {"two frames", "AA BB", 2, "AA BB 01 02 AA BB 03 04", "1 2\r\n3 4\r\n"},
        // The second AA breaks the match and starts the one that is found.
        {"a head after its own first byte", "AA BB", 2, "AA AA BB 01 02", "1 2\r\n"},
        {"a head inside a head", "AA AA BB", 1, "AA AA AA BB 07", "7\r\n"},
        {"no head: records back to back", "", 2, "01 02 03 04 05", "1 2\r\n3 4\r\n"},
        {"a record cut short", "AA", 2, "AA 01 02 AA 03", "1 2\r\n"},
        {"a head without a body: empty rows", "AA", 0, "AA 00 AA", "\r\n\r\n"},
        {"no head and no body: nothing, and the walk ends", "", 0, "01 02", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BytePattern head(bytesOf(c.head));
        EXPECT_EQ(written(bytesOf(c.stream),
                          [&](tess::ByteInput& in, tess::OutputFile& out) {
                              brackwell::writeFrameRows(in, head, bytesFields(c.fields), out);
                          }),
                  c.rows);
    }
}

// The three fields take 1 + 2 + 1 bytes, so four bytes fill them exactly: 01, then 02 00 as the
// little-endian short 2, then 03.
TEST(Frames, HeadRowsStopAtTheFirstFieldTheFileCannotFill) {
    brackwell::FieldList head = bytesFields(3);
    head[0].name = "a", head[1].name = "b", head[2].name = "c";
    head[1].type = brackwell::FieldType::Short, head[1].width = 2;
    // Captures head by reference, so the change to head[1] further down reaches the last call.
    auto rows = [&](const char* bytes, bool names) {
        return written(bytesOf(bytes), [&](tess::ByteInput& in, tess::OutputFile& out) {
            brackwell::writeHeadRows(in, head, '%', names, out);
        });
    };
    EXPECT_EQ(rows("01 02 00 03", true), "% a=1\r\n% b=2\r\n% c=3\r\n");
    EXPECT_EQ(rows("01 02 00 03", false), "% 1\r\n% 2\r\n% 3\r\n");
    // After a takes 01 one byte is left, too few for the short. Its row is missing, and so is that
    // of c, although c would need just that byte.
    EXPECT_EQ(rows("01 02", false), "% 1\r\n");
    // A field of width 0 ends the rows like one the file cannot fill, even with bytes left to
    // read.
    head[1].type = brackwell::FieldType::Char, head[1].width = 0;
    EXPECT_EQ(rows("01 02 00 03", false), "% 1\r\n");
}

TEST(Frames, TextSentencesBecomeRowsOfFields) {
    struct Case {
        const char* what;
        const char* head;
        const char* separators;
        int64_t fields;
        const char* stream;
        const char* rows;
    };
    // A finished field is followed by a blank and a finished row by CR LF; what follows the last
    // counted field is skipped until the next head. Line ends do not close a sentence: with head
    // $H and two fields, "$H,a\r\n$H,b" gives an empty field, then everything up to the next
    // comma, "a\r\n$H". A field the file cuts short is written without its blank and line end.
    const Case cases[] = {
        {"an empty field is /", "$GPRMC,", ",", 3, "$GPRMC,1,,A,rest\r\n", "1 / A \r\n"},
        {"either separator ends a field", "$GPRMC,", ",*", 3, "$GPRMC,1*2,3*4\r\n", "1 2 3 \r\n"},
        {"a comma after the head is an empty first field", "$GPRMC", ",", 2, "$GPRMC,1,2", "/ 1 \r\n"},
        {"a short sentence takes the next one's start", "$H", ",", 2, "$H,a\r\n$H,b", "/ a\r\n$H \r\n"},
        {"no separators: one unfinished row", "$H", "", 2, "x$H,a,b", ",a,b"},
        {"every sentence; the end of the file keeps a row begun", "$H,", ",", 1, "$H,a,$H,b,$H,c", "a \r\nb \r\nc"},
        {"no head and no fields: nothing, and the walk ends", "", ",", 0, "a,b,", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BytePattern head(c.head);
        EXPECT_EQ(written(c.stream,
                          [&](tess::ByteInput& in, tess::OutputFile& out) {
                              brackwell::writeTextFrames(in, head, c.separators, c.fields, out);
                          }),
                  c.rows);
    }
}

TEST(Frames, FramesAreCopiedAsTheyStand) {
    using Mode = brackwell::FrameBody::Mode;
    struct Case {
        const char* what;
        const char* head;
        brackwell::FrameBody body;
        const char* stream;
        const char* frames;
    };
    // A frame is its head plus its body, and bytes between frames are dropped: with a count of 2,
    // 03 is passed over. Unlike a decoded record, a frame cut short by the end of the file is
    // still copied, as AA 04 is. Separators are copied and counted: "$a,b," ends at its second
    // comma and c is left out.
    const Case cases[] = {
        {"a byte count", "AA", {int64_t(Mode::ByteCount), 2, "", ""}, "00 AA 01 02 03 AA 04", "AA 01 02 AA 04"},
        {"a separator count", "24", {int64_t(Mode::SeparatorCount), 2, ",", ""}, "78 24 61 2C 62 2C 63 24 64 2C",
         "24 61 2C 62 2C 24 64 2C"},
        // The second 0D breaks the tail's match and starts the one that ends it.
        {"a tail", "24", {int64_t(Mode::Tail), 0, "", bytesOf("0D 0A")}, "24 31 0D 0D 0A 24 32 0D 0A 33",
         "24 31 0D 0D 0A 24 32 0D 0A"},
        {"an empty tail ends the frame at its head", "24", {int64_t(Mode::Tail), 0, "", ""}, "24 31 24", "24 24"},
        {"no head and no body length: nothing", "", {int64_t(Mode::ByteCount), 0, "", ""}, "01 02", ""},
        {"no head and no separators to count: nothing", "", {int64_t(Mode::SeparatorCount), -1, ",", ""}, "01", ""},
        {"no head and an empty tail: nothing", "", {int64_t(Mode::Tail), 0, "", ""}, "01", ""},
        {"no head and a byte count: back to back", "", {int64_t(Mode::ByteCount), 2, "", ""}, "01 02 03", "01 02 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BytePattern head(bytesOf(c.head));
        EXPECT_EQ(written(bytesOf(c.stream),
                          [&](tess::ByteInput& in, tess::OutputFile& out) { brackwell::extractFrames(in, head, c.body, out); }),
                  bytesOf(c.frames));
    }
}

std::string dump(std::string_view bytes) {
    return written(bytes, [](tess::ByteInput& in, tess::OutputFile& out) { brackwell::writeHexDump(in, out); });
}

TEST(HexDump, SixteenBytesALineAgainstTheirCharacters) {
    // A full line is 16 * 3 hexadecimal columns, 4 for " ;  ", 16 characters, a zero byte and CR
    // LF: 71 bytes. The zero byte is added as a counted string because one inside the literal
    // would end it.
    const std::string full =
        "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50  ;  ABCDEFGHIJKLMNOP" + std::string(1, '\0') + "\r\n";
    // The last, partial line pads its missing bytes with three blanks each, so the characters stay
    // aligned, and has neither zero byte nor line end.
    EXPECT_EQ(dump("ABCDEFGHIJKLMNOP\n"), full + "0A " + std::string(15 * 3, ' ') + " ;  .");
    EXPECT_EQ(dump(""), "");
    // The first seven bytes show as dots; 08, 80 and FF go out as they are. The expected literal
    // is split before "A" because \xFF would otherwise take the A as another hexadecimal digit.
    EXPECT_EQ(dump(bytesOf("00 09 0A 0D 1C 1F 7F 08 80 FF 41")),
              "00 09 0A 0D 1C 1F 7F 08 80 FF 41 " + std::string(5 * 3, ' ') + " ;  .......\x08\x80\xFF" "A");
}

TEST(HexDump, LinesRunOnAcrossTheReadBlocks) {
    tess_test::TempDir dir("tess_hexdump");
    // The 20 extra bytes make one full line and one of four after the block. The marked bytes sit
    // on either side of the block's edge, so a byte lost or doubled there shifts them.
    std::string bytes(tess::ByteInput::kBlock + 20, 'x');
    bytes[tess::ByteInput::kBlock - 1] = 'a';
    bytes[tess::ByteInput::kBlock] = 'b';
    const std::string path = dir.write("in", bytes);
    tess::ByteInput in;
    ASSERT_TRUE(in.open(path));
    tess::OutputFile out;
    ASSERT_TRUE(out.create(dir.path() + "/out"));
    brackwell::writeHexDump(in, out);
    ASSERT_TRUE(out.close());
    const std::string text = tess_test::readAll(dir.path() + "/out");
    constexpr size_t kLine = 71;
    const size_t lines = tess::ByteInput::kBlock / 16;
    // The full lines, then the last one: 4 bytes and 12 blanks of padding at three columns each,
    // the 4 of " ;  " and 4 characters. This relies on kBlock being a multiple of 16.
    ASSERT_EQ(text.size(), (lines + 1) * kLine + 4 * 3 + 12 * 3 + 4 + 4);
    // Column 45 is 15 * 3, the sixteenth byte of the block's last line: 'a', 61. The next line has
    // to open with 'b', 62.
    EXPECT_EQ(text.substr((lines - 1) * kLine + 45, 3), "61 ");
    EXPECT_EQ(text.substr(lines * kLine, 3), "62 ");
    EXPECT_EQ(text.substr(text.size() - 8), " ;  xxxx");
}

}  // namespace
