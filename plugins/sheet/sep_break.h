#pragma once
// 列分割符分解 and 行分割符分解: cell texts cut at the characters of a typed
// separator set, the pieces spread over new columns or over copies of the
// row. The sheet walks are CWorkbookSession::CharSepBreak and
// CharSepBreakRow (sep_break.cpp); this is the one split both use.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledrow {

// Why a column split cannot run, before any sheet is touched; null when it
// can. An empty set would give no piece and still delete the cells the
// pieces were to replace (and remove every data row in the row split); a
// mode outside 1-4 means nothing the mode row offers.
const char* sepBreakRefusal(std::string_view separators, int64_t mode, bool rowSplit);

inline constexpr char kEmptySeparatorsText[] = "分隔符集为空!";
inline constexpr char kBadSplitModeText[] = "分解模式应为1-4!";

// The pieces of text between the characters of separators: the maximal runs
// of characters that are not in the set, in order. A character is one UTF-8
// sequence (a stray byte one of its own), so a separator only ever matches
// a whole character. A text with no such run gives no piece, or one empty
// piece when emptyPiece is set (the whole-row split and the row split keep
// such a row). An empty set gives no piece at all.
void splitAtSeparators(std::string_view text, std::string_view separators, bool emptyPiece,
                       std::vector<std::string>& pieces);

// text with every run of one or more characters of separators replaced by
// one replacement (存为TXT keeps cell texts from reading as column borders);
// an empty set leaves text as it is.
std::string replaceSeparatorRuns(std::string_view text, std::string_view separators, std::string_view replacement);

}  // namespace ledrow
