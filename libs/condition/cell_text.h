#pragma once
// Text pieces of a data row as the row condition sees them: cells split at
// the module's separators, and the character-wise tests on them. Text is
// UTF-8: a character is one well-formed UTF-8 sequence, any other byte is a
// character of its own, so a search never matches half of a character.
#include <cstdint>
#include <string>
#include <string_view>

namespace cond {

// Bytes taken by the character that starts at s[i] (1 for a stray byte).
size_t charLength(std::string_view s, size_t i);

// Cell k (1-based) of a row split at runs of any of seps; the empty text when
// the row has fewer than k cells or k < 1. Splits only up to cell k.
std::string_view cellOf(std::string_view row, int64_t k, std::string_view seps);

// The text of the first cell, or "" when the text holds none.
std::string_view firstCell(std::string_view text, std::string_view seps);

// hay contains needle at a character boundary (an empty needle is contained).
bool containsText(std::string_view hay, std::string_view needle);
// hay contains at least one character of chars (never for empty chars).
bool containsAnyChar(std::string_view hay, std::string_view chars);

bool beginsWithLetter(std::string_view s);  // A..Z, a..z (first byte only)
bool beginsWithDigit(std::string_view s);   // 0..9 (first byte only)
// The decimal conversion reads the whole text: leading blanks, a sign, digits
// with an optional point, an exponent with e, E, d or D. "" is numeric.
bool isNumericText(std::string_view s);

}  // namespace cond
