#pragma once
// List files written from file names: 收集文件名 (files the user picked),
// 目录文件名 (a folder's contents), 合并文件名 (several lists joined) and
// 文件集文件名 (a nested list made flat). The path forms and the list
// writing are kept here for every command that writes such lists.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kCollectNameDoneText[] = "收集文件名完成!";
inline constexpr char kRootNameDoneText[] = "收集目录文件完成!";
inline constexpr char kJoinNameDoneText[] = "合并文件集完成!";
inline constexpr char kFileSetNameDoneText[] = "文件集文件名抽取完成!";
inline constexpr char kOpenWriteFileFailedText[] = "Open WriteFile failed!";
// How many names 目录文件名 left out of its list (see runRootName).
inline constexpr char kNamesLeftOutFormat[] = "有%ld个文件名含换行符,未收集!";

// How a path is written into a list. folder is the list's own folder (its
// path up to its last '/'), or the folder the paths are taken from.
enum class NameForm {
    AsWritten,  // unchanged
    Relative,   // folder taken off its front when it begins with it (bytes compared)
    Absolute,   // a relative path gets folder put in front
    FileName,   // the last component
    Title,      // the last component without its extension
};
std::string nameInForm(std::string_view path, NameForm form, std::string_view folder);

struct CollectNameParams {
    std::vector<std::string> files;  // as selected, in order
    std::string listPath;            // the list to write
    bool head = true;                // the first file's column-name line first
    NameForm form = NameForm::AsWritten;
};
bool runCollectName(const CollectNameParams& params, tess::Feedback& feedback);

struct RootNameParams {
    std::string folder;  // as picked
    std::string listPath;
    int mode = 1;        // 1 every file at any depth, 2 the folder's own files, 3 its files and folders
    NameForm form = NameForm::AsWritten;  // AsWritten is the full path
};
// A name that a list cannot hold as one line (a line feed in it, or a CR at
// its end, which reading the list drops) would name other files there, which
// a later 删除 or 重命名 would act on: such names are left out, and how many
// were is said once (kNamesLeftOutFormat) after the list is written.
bool runRootName(const RootNameParams& params, tess::Feedback& feedback);

struct JoinNameParams {
    std::vector<std::string> lists;  // the lists to join, in order
    std::string listPath;
    bool head = true;                // the first list's header first
    NameForm form = NameForm::AsWritten;  // AsWritten, Absolute (from each list's folder) or FileName
};
bool runJoinName(const JoinNameParams& params, tess::Feedback& feedback);

struct FileSetNameParams {
    std::string path;     // the list file to expand
    int depth = -1;       // IFileSet's depth limit
    bool head = true;     // the list's header first
    NameForm form = NameForm::Relative;  // Relative (to the list's folder) or AsWritten
};
bool runFileSetName(const FileSetNameParams& params, tess::Feedback& feedback);

}  // namespace brackwell
