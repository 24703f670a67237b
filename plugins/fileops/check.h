#pragma once
// File check (文件 > 检测) and repair (文件 > 修复) of Cobbrin as plain
// operations on whole text files, read without the reader. Failures go to
// the feedback with their fixed texts; the success texts are the host's.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/common/command.h"

namespace cobbrin {

inline constexpr char kCheckOpenFailedText[] = "打开失败!";
inline constexpr char kCheckZeroByteText[] = "文件含非法字符0X00!";
inline constexpr char kCheckEmptyBodyText[] = "文件正文为空!";
inline constexpr char kCheckBlankLineText[] = "文件正文存在空行或空格行!";
inline constexpr char kCheckColumnCountText[] = "文件正文列数不相等!";

inline constexpr char kFixSuffix[] = "_Fix";
inline constexpr char kFixCountFormat[] = "共修复%ld个空行!";

// Told the bar position, 0 to 100: the byte pass fills the first half, the
// line pass the second. Called about a hundred times per pass at most.
using CheckProgress = std::function<void(int position)>;

// Whether path is a well-formed data file: no zero byte anywhere, a body
// after the "%" header that is not empty, no empty or blank body line, and
// the same number of fields (split at blanks and tabs only) on every body
// line. The first fault found is reported, once.
bool checkFile(const std::string& path, tess::Feedback& feedback, const CheckProgress& progress = {});

struct FixResult {
    bool ok = false;
    int64_t droppedLines = 0;  // empty and blank lines left out
    std::string outputPath;
};

// Copies path beside itself with "_Fix", without its empty and blank lines
// (header lines included), each kept line without trailing CRs and ended
// with "\r\n".
FixResult fixFile(const std::string& path, tess::Feedback& feedback);

// "共修复%ld个空行!" with the count.
std::string fixCountText(int64_t droppedLines);

}  // namespace cobbrin
