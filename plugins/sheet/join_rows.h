#pragma once
// 合并行 and 同步行(合稿) read their workbooks from lines of "workbook
// sheet header-row" or "workbook sheet key". The sheet walks are
// CWorkbookSession::JoinRow (join_rows.cpp) and SynchRow (synch_rows.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ledrow {

// One line of a configuration or synchronisation list: up to three tokens
// split at blanks and tabs, each missing token the previous line's (at the
// start "0" for both numbers and "" for a path or key), the path resolved
// as the workbook lists resolve their lines.
struct ListLine {
    std::string path;
    std::string second = "0";
    std::string third = "0";
};

// The lines of the list at listPath, third tokens starting as firstThird;
// nothing when the list cannot be read.
std::optional<std::vector<ListLine>> readListLines(const std::string& listPath, const std::string& firstThird);

// A workbook to join: every sheet, or only `sheet` when it is one of them;
// its rows below headerRow.
struct JoinSource {
    std::string path;
    int64_t sheet = -1;
    int64_t headerRow = 0;
};

// 合并行: the first source keeps only its sheet (or its first sheet, which
// takes its other sheets' data rows when every sheet is asked for); the
// other sources' data rows follow in order. Saved as output, which is never
// one of inputs; throws wb::Error as the session does.
void joinWorkbooks(const std::vector<JoinSource>& sources, const std::string& output,
                   const std::vector<std::string>& inputs);

}  // namespace ledrow
