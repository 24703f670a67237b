/*
 * Finds cells by scanning the row from its start on each call and returns views into it, valid
 * only as long as the row's bytes; the tests look at a first byte or a whole cell.
 */
#include "libs/condition/cell_text.h"

#include "libs/common/number.h"

namespace cond {

std::string_view cellOf(std::string_view row, int64_t k, std::string_view seps) {
    if (k < 1) return {};
    size_t pos = 0;
    for (int64_t n = 1;; ++n) {
        // Skipping the whole run first means there are no empty cells: split at commas, ",a,,b"
        // has "a" as cell 1 and "b" as cell 2.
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
