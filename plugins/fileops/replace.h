#pragma once
// Text replacement in the data lines of a data file (文件 > 文本替换) and byte
// replacement everywhere in any file (文件 > 二进制替换), as plain operations.
// Neither ever writes over its input.
#include <cstddef>
#include <string>
#include <string_view>

#include "libs/common/command.h"

namespace cobbrin {

inline constexpr char kReplaceSuffix[] = "_Replace";
inline constexpr char kReplaceBinSuffix[] = "_ReplaceBin";
inline constexpr char kReplaceBinDoneText[] = "替换完成!";

struct ReplaceParams {
    std::string path;         // 文件
    std::string search;       // 原符
    std::string replacement;  // 替换为
};

// Every occurrence of search in text replaced by replacement, left to right,
// without overlapping, case-sensitive. An empty search changes nothing.
std::string replaceAll(std::string_view text, std::string_view search, std::string_view replacement);

// The header copied unchanged, then every data line with replaceAll applied,
// into the input's name with "_Replace"; read through Penwold.
tess::CommandResult replaceText(const ReplaceParams& params, tess::Feedback& feedback);

// The byte form of a typed text: "\\\\" is one backslash, "\\r" a CR and
// "\\n" an LF, read left to right, so an escaped backslash followed by r
// stays a backslash and the letter r. Every other byte is kept.
std::string decodeByteEscapes(std::string_view typed);

struct ByteReplaceResult {
    bool ok = false;
    std::string outputPath;
};

// Every occurrence of the bytes of search (escapes decoded) replaced by those
// of replacement in the whole file, into the input's name with
// "_ReplaceBin". The file is read in blocks of blockSize bytes; matches
// across block boundaries are found like any other. An empty search copies
// the file unchanged.
ByteReplaceResult replaceBytes(const ReplaceParams& params, tess::Feedback& feedback,
                               size_t blockSize = size_t(1) << 20);

}  // namespace cobbrin
