// Searches in UTF-8 text go character by character: a needle never matches
// inside another character, and a stray byte is a character of its own.
#include <gtest/gtest.h>

#include <string>

#include "libs/common/utf8_text.h"

namespace {

TEST(Utf8Text, CharactersAreWholeSequencesAndStrayBytesStandAlone) {
    struct Case {
        std::string text;
        size_t at;
        size_t length;
    };
    const Case cases[] = {
        {"a", 0, 1},
        {"\xC3\xA9", 0, 2},            // é
        {"\xE4\xB8\xAD", 0, 3},        // 中
        {"\xF0\x9F\x98\x80", 0, 4},    // an emoji
        {"\xE4\xB8", 0, 1},            // cut short at the end of the text
        {"\xE4" "a" "\xAD", 0, 1},     // a lead byte not followed by continuation bytes
        {"\xAD", 0, 1},                // a lone continuation byte
        {"a\xE4\xB8\xAD", 1, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(tess::charLength(c.text, c.at), c.length) << c.text;
}

TEST(Utf8Text, SearchesMatchOnlyAtCharacterBoundaries) {
    // 中 is E4 B8 AD, 丸 is E4 B8 B8, 人 is E4 BA BA: "\xB8\xAD" is a tail of 中.
    const std::string zhong = "\xE4\xB8\xAD", wan = "\xE4\xB8\xB8", ren = "\xE4\xBA\xBA";
    struct Case {
        std::string hay, needle;
        bool text, anyChar;
    };
    const Case cases[] = {
        {"abc", "", true, false},
        {"", "", true, false},
        {"", "a", false, false},
        {"abc", "bc", true, true},
        {"abc", "xc", false, true},
        {"abc", "xyz", false, false},
        {"x" + zhong + "y", zhong, true, true},
        {"x" + zhong + "y", "\xB8\xAD", false, false},
        {zhong + wan, wan + ren, false, true},
        {zhong, ren + "q", false, false},
        {"a\xFF" "b", "\xFF", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tess::containsText(c.hay, c.needle), c.text) << c.hay << " / " << c.needle;
        EXPECT_EQ(tess::containsAnyChar(c.hay, c.needle), c.anyChar) << c.hay << " / " << c.needle;
    }
}

}  // namespace
