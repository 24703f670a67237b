#pragma once
// 列符合并添加, 列符定长分解 and 列符重组: columns joined from cells and fixed
// texts, cut at fixed byte positions, and rebuilt from copies and fixed
// texts. The sheet walks are members of CWorkbookSession (defined in
// char_columns.cpp); these are what they do to one text.
#include <cstdint>
#include <string>
#include <string_view>

class CWorkbookSession;

namespace ledrow {

// Where new columns go, as the split commands' mode row offers them.
inline constexpr int64_t kSplitReplace = 1;  // 替换原列: in place of the source column
inline constexpr int64_t kSplitRight = 2;    // 原列右增添: right of the source column, which stays
inline constexpr int64_t kSplitAppend = 3;   // 尾部增添: after the last used column
inline constexpr int64_t kSplitOnlyNew = 4;  // 仅留新列: appended, and the former cells removed

// What the length scan starts from, and shows when no sheet has a data row.
inline constexpr int64_t kNoShortestLength = 100000000;

// The bytes start..end (1-based, end included) of text as the ANSI code page
// counts them (an ASCII character 1 byte, a Chinese character 2); empty when
// start < 1, start is beyond the text or end < start; cut at the text's end.
// The cells hold UTF-8, so a character the range cuts is left out whole
// rather than written as half a character.
std::string cutAnsiBytes(std::string_view text, int64_t start, int64_t end);

// The whole-row text of the split commands: the shown texts of columns
// 1..lastCol of the selected sheet joined without a separator.
std::string joinedRowText(const CWorkbookSession& s, int64_t row);

}  // namespace ledrow
