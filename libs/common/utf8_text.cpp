/*
 * Walks text in steps of whole UTF-8 characters; charLength sets the step for both searches, and
 * the set search looks up each character as a small text.
 */
#include "libs/common/utf8_text.h"

namespace tess {

size_t charLength(std::string_view s, size_t i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as single bytes, which also keeps the loop
    // below inside s.
    if (n == 1 || i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

bool containsText(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return true;
    for (size_t i = 0; i + needle.size() <= hay.size(); i += charLength(hay, i))
        if (hay.compare(i, needle.size(), needle) == 0) return true;
    return false;
}

bool containsAnyChar(std::string_view hay, std::string_view chars) {
    for (size_t i = 0; i < chars.size();) {
        const size_t n = charLength(chars, i);
        if (containsText(hay, chars.substr(i, n))) return true;
        i += n;
    }
    return false;
}

}  // namespace tess
