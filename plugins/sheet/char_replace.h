#pragma once
// 列符替换: texts replaced in the cells of the chosen sheets by a table of
// (old, new) pairs. The sheet walk is CWorkbookSession::CharReplace; this
// is what it does to one cell's text.
#include <cstdint>
#include <string>
#include <vector>

namespace ledrow {

inline constexpr int64_t kReplaceInside = 1;  // 子集: every occurrence inside the text
inline constexpr int64_t kReplaceWhole = 2;   // 整体: the whole text when it equals old

// Applies pairs 0..n-1 in order (n = the shorter list's length), each to
// the text as the pairs before it left it; true when any replaced
// something. Inside: non-overlapping occurrences from the left, an empty
// old replacing nothing. Whole: an exact, case-sensitive match. Any other
// mode changes nothing.
bool replacePairs(std::string& text, const std::vector<std::string>& olds, const std::vector<std::string>& news,
                  int64_t mode);

}  // namespace ledrow
