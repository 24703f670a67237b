#pragma once
// 文件管理: the files a list names renamed, deleted, copied, moved or
// created anew in another folder, and folder trees copied. Nothing is ever
// replaced except by 创建复制, whose job it is; a file that is its own
// target is never emptied, and no copy walks into its own target.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kWarningCaption[] = "Warning";

enum class FileManagement {
    Rename = 1,      // 重命名: entry k of the list to entry k of the new list
    Delete = 2,      // 删除
    Copy = 3,        // 复制: into the new list's folder, never over a file
    Move = 4,        // 剪切: likewise
    CreateCopy = 5,  // 创建复制: a new file (new times), written over one there
    FolderTree = 6,  // 目录复制: the source list's folder into the new list's
    FolderSet = 7,   // 文件夹复制: the listed folders and files into the new list's folder
};

struct FileManageParams {
    std::string sourceList;  // 原文件集; its folder is the source folder
    std::string target;      // 新文件: the new list, or any name in the target folder
    FileManagement operation = FileManagement::Rename;
    // Asks a Yes/No question ("Warning"); true for Yes. None: always Yes.
    std::function<bool(const std::string& question)> confirm;
};

// The operation's completion text.
const char* fileManageDoneText(FileManagement operation);

// False when a failure was said or the user said No.
bool runFileReName(const FileManageParams& params, tess::Feedback& feedback);

}  // namespace brackwell
