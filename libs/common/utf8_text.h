#pragma once
// Characters of UTF-8 text, for the commands that search a cell for a text or
// for any one of a set of characters. A character is one well-formed UTF-8
// sequence; any other byte is a character of its own. So a search never
// matches half of a character, and text in another encoding still works byte
// by byte.
#include <cstddef>
#include <string_view>

#include "libs/common/tess_export.h"

namespace tess {

// Bytes taken by the character that starts at s[i] (1 for a stray byte).
TESS_EXPORT size_t charLength(std::string_view s, size_t i);

// hay contains needle starting at a character boundary (an empty needle is
// contained in every text).
TESS_EXPORT bool containsText(std::string_view hay, std::string_view needle);

// hay contains at least one of the characters of chars (never for empty chars).
TESS_EXPORT bool containsAnyChar(std::string_view hay, std::string_view chars);

// The UTF-8 byte-order mark that editors on Windows put in front of UTF-8
// text. At the start of a data file it belongs to no line: left in line 1 it
// would hide a header line's comment mark and spoil the first field. Every
// reader of data files asks the first bytes of a file this one question.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bytes of the byte-order mark that the start of a file begins with: its
// length, or 0.
constexpr size_t byteOrderMarkLength(std::string_view start) {
    return start.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

}  // namespace tess
