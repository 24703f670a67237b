// The ANSI code page over iconv: strict conversions, the lenient one with
// '?' for what CP936 lacks, the byte length a spreadsheet column counts, and
// a stream converted in pieces that cut its characters. Bytes from
// iconv -f UTF-8 -t CP936 (中 is D6 D0, 文 is CE C4).
#include <gtest/gtest.h>

#include <string>

#include "libs/common/codepage.h"

namespace {

TEST(CodePage, StrictConversionsRefuseWhatTheyCannotCarry) {
    EXPECT_EQ(tess::recode("A\xE4\xB8\xAD", "UTF-8", tess::kAnsiCodePage), "A\xD6\xD0");
    EXPECT_EQ(tess::recode("\xD6\xD0\xCE\xC4", tess::kAnsiCodePage, "UTF-8"), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(tess::recode("\x80", tess::kAnsiCodePage, "UTF-8"), "\xE2\x82\xAC");  // the euro sign of code page 936
    EXPECT_FALSE(tess::recode("\xF0\x9F\x98\x80", "UTF-8", tess::kAnsiCodePage));  // no place in CP936
    EXPECT_FALSE(tess::recode("\xD6", tess::kAnsiCodePage, "UTF-8"));              // half a character
    EXPECT_FALSE(tess::recode("x", "no-such-encoding", "UTF-8"));
}

TEST(CodePage, LenientConversionWritesAndCountsEachMissingCharacterOnce) {
    struct Case {
        const char* utf8;
        const char* ansi;
        int64_t replaced;
    };
    const Case cases[] = {
        {"A\xE4\xB8\xAD\xE6\x96\x87", "A\xD6\xD0\xCE\xC4", 0},
        {"\xF0\x9F\x98\x80!", "?!", 1},       // beyond 16 bits
        {"a\xC0\x80" "b", "a?b", 1},          // an overlong zero
        {"\xFF\xFE", "??", 2},                // bytes that begin no sequence
        {"x\xE4\xB8", "x?", 1},               // a sequence the text cuts short
        {"", "", 0},
    };
    for (const Case& c : cases) {
        int64_t replaced = -1;
        EXPECT_EQ(tess::ansiFromUtf8(c.utf8, &replaced), c.ansi) << c.utf8;
        EXPECT_EQ(replaced, c.replaced) << c.utf8;
        EXPECT_EQ(tess::ansiByteLength(c.utf8), static_cast<int64_t>(std::string(c.ansi).size()));
    }
}

TEST(CodePage, APieceThatCutsACharacterLeavesItForTheNext) {
    // A, 中 and U+1F600 (a surrogate pair) in UTF-16LE, fed one byte at a time.
    const std::string utf16("\x41\x00\x2D\x4E\x3D\xD8\x00\xDE\x42\x00", 10);
    tess::AnsiEncoder encode(tess::AnsiEncoder::From::Utf16LE);
    ASSERT_TRUE(encode.valid());
    std::string out;
    for (char c : utf16) encode.convert(std::string_view(&c, 1), out);
    encode.finish(out);
    EXPECT_EQ(out, "A\xD6\xD0?B");
    EXPECT_EQ(encode.replaced(), 1);

    tess::AnsiEncoder utf8(tess::AnsiEncoder::From::Utf8);
    out.clear();
    for (std::string_view piece : {"\xE4", "\xB8\xAD\xE6\x96", "\x87"}) utf8.convert(piece, out);
    utf8.finish(out);
    EXPECT_EQ(out, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(utf8.replaced(), 0);
}

}  // namespace
