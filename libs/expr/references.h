#pragma once
// Column references in expression texts: listing them, and putting a raw row
// in their place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tess::expr {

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
