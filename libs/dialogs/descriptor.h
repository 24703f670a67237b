#pragma once
// Taking row descriptors apart, and rebuilding them around a remembered value.
// Plain C++; the dialogs and the exports share it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quesmer {

// Words of a descriptor are separated by runs of these. The line feed is not
// one of them on purpose: it marks the drop-down tail and stays in the last word.
inline constexpr std::string_view kDescriptorSeps = " \r\t";

// The leading number (as strtol reads it, 0 when there is none) and the text
// after it. File rows take the rest from the end of the number; parameter
// rows take their whole first word off as the kind word.
struct KindAndRest {
    int64_t kind = 0;
    std::string rest;
};
KindAndRest splitKind(std::string_view descriptor);

// The first word of text and what follows it.
struct FirstWord {
    std::string word;
    std::string after;      // the text right after the word, leading separators kept
    std::string remainder;  // the same with leading separators trimmed
};
FirstWord firstWord(std::string_view text, std::string_view seps = kDescriptorSeps);

std::string trimLeading(std::string_view text, std::string_view seps = kDescriptorSeps);
std::vector<std::string> splitWords(std::string_view text, std::string_view seps = kDescriptorSeps);

// A "\n<width>" or "\r<width>" tail: found when the descriptor has the
// character; width read after its first occurrence; the descriptor is cut just
// after it, so the character itself stays.
struct Tail {
    bool found = false;
    int64_t width = 0;
};
Tail cutTail(std::string& descriptor, char mark);

// The descriptor a remembered path or value turns the caller's descriptor into.
std::string mergeStoredPath(const std::string& descriptor, const std::string& path);
std::string mergeStoredValue(const std::string& descriptor, const std::string& value);

}  // namespace quesmer
