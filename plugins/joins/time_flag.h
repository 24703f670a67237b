#pragma once
// Time-flag extraction (提取时序): for every data file a list file names, the
// chosen column's value in its first and in its last line, written as one
// row "name start end" of a time-sequence file. Reads the list and the data
// files as plain text, without the reader.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace jessamond {

inline constexpr char kExtractTflagSuffix[] = "_ExtractTflag";
inline constexpr char kEmptyFileSetText[] = "文件集为空!";
inline constexpr char kSubFileFailedText[] = "打开子文件失败!";
inline constexpr char kExtractTflagDoneText[] = "时序提取完成!";

struct ExtractTflagParams {
    std::string listPath;  // 文件集
    int64_t column = 0;    // 时序列号, from 1; 0 or less gives empty values
};

struct ExtractTflagResult {
    bool ok = false;
    std::string outputPath;
};

ExtractTflagResult runExtractTflag(const ExtractTflagParams& params, tess::Feedback& feedback);

// The column entries a list file offers ("1:name", ...): the names on its
// last leading "%" line, the first token (the mark) skipped. False when the
// file cannot be opened.
bool tflagColumnItems(const std::string& path, std::vector<std::string>& items);

}  // namespace jessamond
