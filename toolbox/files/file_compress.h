#pragma once
// 文件压缩: chosen files and folders, each with its own name and what lies
// below it, packed into one ".dcl" archive.
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/files/file_inputs.h"

namespace brackwell {

inline constexpr char kFileCompressPrompt[] = "注:将文件或文件夹压缩为单文件.点击\"确定\"进入下一步.";
inline constexpr char kFileCompressDoneText[] = "文件压缩完成!";
inline constexpr char kOpenWriteFileFailedText[] = "Open Write File Failed!";
inline constexpr char kFileCompressFailedText[] = "File Compress Failed!";

// Packs paths in order into archive. A record is written only once its
// entry has been read, so a failure leaves whole records behind it; the
// failure is said, then "File Compress Failed!".
bool runFileCompress(const std::vector<std::string>& paths, const std::string& archive, tess::Feedback& feedback);

}  // namespace brackwell
