#pragma once
// 收集文件名 and 批文件重命名: lists of file names written and read, no
// workbook involved.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ledrow {

inline constexpr char kNoneSelectedText[] = "None Selected!";
inline constexpr char kOpenWriteFileFailedText[] = "Open WriteFile failed!";
inline constexpr char kOpenReadFileFailedText[] = "Open ReadFile failed!";
inline constexpr char kWarningCaption[] = "Warning";
inline constexpr char kCountUnequalText[] = "File Number Unequal,Continue?";

struct CollectNamesParams {
    std::vector<std::string> files;  // full paths, in the order selected
    std::string listPath;            // the list to write
    bool head = true;                // the first file's column-name line first
    bool fullPaths = false;          // else each file's last path component
};

enum class CollectResult { Done, WriteFailed, ReadFailed };

// Writes the list, each line ended by CR LF. The head is the last of the
// first file's leading lines that begin with '%' (an empty line ends them),
// without its carriage return; none when there is no such line. The list is
// never one of the files (WriteFailed then).
CollectResult collectFileNames(const CollectNamesParams& params);

// The entries of a name list: its leading lines beginning with '%' skipped,
// then every line to the end, empty ones included, without a trailing
// carriage return. Nothing when it cannot be read.
std::optional<std::vector<std::string>> readNameList(const std::string& listPath);

// Asks a Yes/No question; true to go on.
using AskFn = std::function<bool(const std::string& question)>;

// Renames entry i of olds to entry i of news while both have one, after the
// count question (only when the counts differ) and the "Will rename"
// question. Relative entries are taken from their own list's folder; an empty
// entry names no file; an existing new name is never replaced. A failed
// rename asks whether to go on. False when a question was answered No.
bool renameByLists(const std::vector<std::string>& olds, const std::string& oldList,
                   const std::vector<std::string>& news, const std::string& newList, const AskFn& ask);

}  // namespace ledrow
