#pragma once
// 存为TXT: each chosen sheet as a column text beside its workbook. The sheet
// walk is CWorkbookSession::SaveSheetText (sheet_text.cpp).
#include <cstdint>
#include <string>

namespace ledrow {

inline constexpr char kWriteFileFailedText[] = "Write File Failed!";
inline constexpr int64_t kSeparatorsDeleted = 1;  // treatment 1; 2 replaces them

// "<workbook path without its extension>_<sheet>.txt", in the workbook's
// folder whatever the names hold: a '/' or control character of the
// sheet name becomes '_', and only a '.' of the file name starts an extension.
std::string sheetTextPathFor(const std::string& workbookPath, const std::string& sheetName);

}  // namespace ledrow
