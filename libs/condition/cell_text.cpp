#include "libs/condition/cell_text.h"

#include "libs/common/number.h"

namespace cond {

size_t charLength(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (n == 1) return 1;
    if (i + n > s.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

std::string_view cellOf(std::string_view row, int64_t k, std::string_view seps) {
    if (k < 1) return {};
    size_t pos = 0;
    for (int64_t n = 1;; ++n) {
        pos = row.find_first_not_of(seps, pos);
        if (pos == std::string_view::npos) return {};
        size_t end = row.find_first_of(seps, pos);
        if (end == std::string_view::npos) end = row.size();
        if (n == k) return row.substr(pos, end - pos);
        pos = end;
    }
}

std::string_view firstCell(std::string_view text, std::string_view seps) {
    return cellOf(text, 1, seps);
}

bool containsText(std::string_view hay, std::string_view needle) {
    if (needle.empty()) return true;
    for (size_t i = 0; i + needle.size() <= hay.size(); i += charLength(hay, i))
        if (hay.compare(i, needle.size(), needle) == 0) return true;
    return false;
}

bool containsAnyChar(std::string_view hay, std::string_view chars) {
    for (size_t i = 0; i < chars.size();) {
        size_t n = charLength(chars, i);
        if (containsText(hay, chars.substr(i, n))) return true;
        i += n;
    }
    return false;
}

bool beginsWithLetter(std::string_view s) {
    if (s.empty()) return false;
    char c = s[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool beginsWithDigit(std::string_view s) {
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

bool isNumericText(std::string_view s) {
    if (s.empty()) return true;
    return tess::parseNumber(s, tess::NumberSyntax::Decimal).length == s.size();
}

}  // namespace cond
