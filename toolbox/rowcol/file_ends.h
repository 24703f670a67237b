#pragma once
// 提取 > 文件首尾 and 处理 > 提取时序: a short summary of every data file of a
// file set (a data file, or nested list files): its first and last data row
// as a section of one split-format file, or the texts of one column in those
// two rows, one line a file.
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kFileHeadTaleDoneText[] = "提取首尾完成!";
inline constexpr char kFileStartEndDoneText[] = "提取时序完成!";

// "_HeadTale" beside the chosen file: per member "%<k> <title>", after the
// first section line the chosen file's column-name line, then the member's
// first and last data row.
bool runFileHeadTale(const std::string& path, tess::Feedback& feedback);

// "_StartEnd" beside the chosen file: "% File Start End", then per member
// its title and the texts of column (0: the data-row number) in its first
// and last data row.
bool runFileStartEnd(const std::string& path, int column, tess::Feedback& feedback);

}  // namespace brackwell
