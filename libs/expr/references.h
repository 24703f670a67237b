#pragma once
// Column references in expression texts: listing them, and putting a raw row
// in their place.
#include <cstdint>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace tess::expr {

// A reference of a mark: the mark, then a column number as "%ld" writes it
// (no sign, no leading zeros: X05 is none), so X12 is one reference and never
// X1 followed by 2. Column 0 stands for the row number. As atoi reads the
// digits, a run of zeros reads as 0 and is taken by "X0" (X00 is X0, 0).
struct ReferenceAt {
    std::int64_t column = -1;  // -1: the mark at that place begins no reference
    std::size_t length = 0;    // the mark and the digits of the column number
};

// The reference that the mark at text[at] begins.
inline ReferenceAt referenceAt(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return {};
    const bool leadingZero = text[i] == '0';
    std::int64_t column = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (column > (INT64_MAX - digit) / 10) return {};  // no column is that large
        column = column * 10 + digit;
    }
    if (leadingZero) return column == 0 ? ReferenceAt{0, 2} : ReferenceAt{};
    return ReferenceAt{column, i - at};
}

struct ReferenceScan {
    std::vector<std::int64_t> columns;  // confirmed references, ascending, each once
    bool allMarksTaken = true;          // every mark begins a reference
};

// The references of mark in text: a mark followed by a column number written
// as "%ld" writes it (no sign, no leading zeros) and by no further digit.
ReferenceScan scanReferences(std::string_view text, char mark);

// The text with mark i replaced by token i for i from the last token down to
// 0: token 0 is rowNumber, tokens 1.. the row split at runs of blanks and
// TABs. Replacements of a smaller i also reach into tokens already put in.
std::string substituteRow(std::string_view text, std::string_view row, std::int64_t rowNumber, char mark);

}  // namespace tess::expr
