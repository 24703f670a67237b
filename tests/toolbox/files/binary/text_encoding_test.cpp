// Text files told apart by their mark or a scan, and written in the ANSI
// code page; the expected bytes are iconv's: iconv -f UTF-16LE -t CP936.
#include <gtest/gtest.h>

#include <string>

#include "binary_fixture.h"
#include "toolbox/files/binary/text_encoding.h"

namespace {

using binary_test::bytesOf;
using binary_test::hexOf;
using brackwell::TextEncoding;

// Takes each small file through detection and then conversion, and checks the kind found, the
// bytes written and the number of characters replaced. The kind that detection returns is the one
// passed to writeAnsiText, so a wrong guess shows in the output as well. Conversion gets a fresh
// input from written, since detection has already read from the first one.
TEST(TextEncoding, EachKindOfFileIsWrittenInTheAnsiCodePage) {
    struct Case {
        const char* what;
        const char* file;
        TextEncoding encoding;
        const char* ansi;
        int64_t replaced;
    };
    // Marks are not written out. A replaced character becomes 3F, '?', and the count is of
    // characters, not of 16-bit units or bytes: D83D DE00 is one, while D800 before 0041 and DC00
    // at the end are two. Files of kind Other pass through byte for byte with a count of 0.
    const Case cases[] = {
        // A and U+4E2D; 中 is D6 D0 in CP936.
        {"UTF-16 little-endian", "FF FE 41 00 2D 4E", TextEncoding::Utf16LE, "41 D6 D0", 0},
        {"UTF-16 big-endian", "FE FF 00 41 4E 2D", TextEncoding::Utf16BE, "41 D6 D0", 0},
        {"UTF-8 with a mark", "EF BB BF 41 E4 B8 AD", TextEncoding::Utf8Marked, "41 D6 D0", 0},
        {"UTF-8 found by the scan", "41 E4 B8 AD 0D 0A", TextEncoding::Utf8, "41 D6 D0 0D 0A", 0},
        {"plain ASCII passes the scan unchanged", "68 69 0D 0A", TextEncoding::Utf8, "68 69 0D 0A", 0},
        {"FF without FE is scanned, and fails", "FF 41", TextEncoding::Other, "FF 41", 0},
        {"a sequence the file cuts short fails", "41 E4 B8", TextEncoding::Other, "41 E4 B8", 0},
        {"a continuation byte as lead fails", "41 80 41", TextEncoding::Other, "41 80 41", 0},
        {"an empty file passes the scan", "", TextEncoding::Utf8, "", 0},
        // U+1F600 as one surrogate pair: one character CP936 lacks.
        {"a surrogate pair is one character", "FF FE 3D D8 00 DE 41 00", TextEncoding::Utf16LE, "3F 41", 1},
        {"a lone surrogate is one character", "FF FE 00 D8 41 00 00 DC", TextEncoding::Utf16LE, "3F 41 3F", 2},
        {"a high surrogate at the end", "FE FF 00 41 D8 3D", TextEncoding::Utf16BE, "41 3F", 1},
        {"an odd last byte is dropped", "FF FE 41 00 42", TextEncoding::Utf16LE, "41", 0},
        {"UTF-8 beyond 16 bits", "EF BB BF F0 9F 98 80 41", TextEncoding::Utf8Marked, "3F 41", 1},
        {"a 6-byte sequence passes the scan and is one character", "FC 80 80 80 80 80 41", TextEncoding::Utf8,
         "3F 41", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = bytesOf(c.file);
        tess::ByteInput in;
        in.openBytes(file);
        const TextEncoding found = brackwell::detectTextEncoding(in);
        EXPECT_EQ(found, c.encoding);
        // No case expects -1, so it exposes both a conversion that returns no count and a walk
        // that never ran because the output could not be created.
        int64_t replaced = -1;
        const std::string out = binary_test::written(file, [&](tess::ByteInput& again, tess::OutputFile& o) {
            replaced = brackwell::writeAnsiText(again, found, o).value_or(-1);
        });
        EXPECT_EQ(hexOf(out), c.ansi);
        EXPECT_EQ(replaced, c.replaced);
    }
}

}  // namespace
