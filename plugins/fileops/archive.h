#pragma once
// The archive commands of Cobbrin as plain operations: pack a folder, pack
// chosen files and folders, expand an archive. Failures go to the feedback
// with their fixed texts; the success texts are the caller's to show.
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/dcl_archive.h"

namespace cobbrin {

struct MergeResult {
    bool ok = false;
    std::string archivePath;  // the folder's path followed by ".dcl"
};

// 文件 > 目录压缩: everything inside folder into an archive beside it; the
// folder itself gets no record, so names begin with the separator after it.
MergeResult mergeFolder(const std::string& folder, tess::Feedback& feedback);

// 文件 > 文件压缩: each chosen path, in order, with its own name and what lies
// below it, into archive (created or truncated). A failed entry is followed
// by "Failed!" and ends the command. The archive is never one of the chosen
// files: creating it would destroy that file before it is read.
bool compressFiles(const std::vector<std::string>& paths, const std::string& archive, tess::Feedback& feedback);

// 文件 > 文件解压: archive expanded under expansionFolderFor(archive).
tess::DclExpandResult breakFile(const std::string& archive, tess::Feedback& feedback);

}  // namespace cobbrin
