#pragma once
// Text pieces of a data row as the row condition sees them: cells split at
// the module's separators, and the tests on them. The character-wise
// searches are the shared ones of libs/common/utf8_text.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/utf8_text.h"

namespace cond {

using tess::containsAnyChar;
using tess::containsText;

// Cell k (1-based) of a row split at runs of any of seps; the empty text when
// the row has fewer than k cells or k < 1. Splits only up to cell k.
std::string_view cellOf(std::string_view row, int64_t k, std::string_view seps);

// The text of the first cell, or "" when the text holds none.
std::string_view firstCell(std::string_view text, std::string_view seps);

bool beginsWithLetter(std::string_view s);  // A..Z, a..z (first byte only)
bool beginsWithDigit(std::string_view s);   // 0..9 (first byte only)
// The decimal conversion reads the whole text: leading blanks, a sign, digits
// with an optional point, an exponent with e, E, d or D. "" is numeric.
bool isNumericText(std::string_view s);

}  // namespace cond
