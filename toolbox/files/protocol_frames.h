#pragma once
// 编码协议 > 文本解析, 协议提取 and H格式化: frames of a separated text
// protocol written as columns, frames copied out of a raw file unchanged,
// and a hexadecimal dump. Each walks a file set and reads its inputs as
// bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kProtTextBreakDoneText[] = "协议文本解析完成!";
inline constexpr char kProtocolExtractDoneText[] = "协议帧提取完成!";
inline constexpr char kFileToBinDoneText[] = "文件格式化完成!";
// The separator's and the tail's failure, spelt as it always was.
inline constexpr char kTailErrorText[] = "Tale Error!";

struct ProtTextBreakParams {
    std::string path;
    std::string head;                // 帧头符串, as typed
    std::string separators;          // 分割符串: each of its bytes ends a field
    std::vector<std::string> names;  // one result column each
};

// Into "<input>_ProtTextBreak": the column-name row, then after each head
// the next names.size() fields as a row.
bool runProtTextBreak(const ProtTextBreakParams& params, tess::Feedback& feedback);

struct ProtocolExtractParams {
    std::string path;
    bool hex = true;         // 判定模式 1: the three texts are hexadecimal digit pairs
    std::string head;        // 帧头
    int64_t bodyMode = 1;    // 正文模式: 1 a byte count, 2 a separator count, 3 up to the tail
    int64_t count = 0;       // 正文长度
    std::string separators;  // 分割符号
    std::string tail;        // 帧尾
};

// Into "<input>_ProtocolExtract": every frame, head and body, as it stands.
// A text that is not hexadecimal where it must be ("Head Error!", "Tale
// Error!") ends the operation before any file is read.
bool runProtocolExtract(const ProtocolExtractParams& params, tess::Feedback& feedback);

// Into "<input>_bin": the hexadecimal dump of each input.
bool runFileToBin(const std::string& path, tess::Feedback& feedback);

}  // namespace brackwell
