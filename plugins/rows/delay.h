#pragma once
// 延时: shifts chosen columns by a number of rows against the other columns,
// in one file or in every file a list file names. Each file is read by two
// readers walking side by side, so no file is held in memory.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace tollivar {

inline constexpr char kDelaySuffix[] = "_Delay";
inline constexpr char kDelayDoneText[] = "延时处理完成!";
inline constexpr char kColumnOverflowText[] = "选择列号溢出!";

struct DelayParams {
    std::string path;      // 文件: a data file, or a list file in batch mode
    bool batch = false;    // 批处理
    int64_t rows = 0;      // 延时个数: > 0 delays, < 0 advances the chosen columns
    // 选择列号. Numbers below 1 name no column of a row and are passed over.
    std::vector<int64_t> columns;
};

// The columns a 选择列号 text names: its tokens split at blanks and tabs,
// each read as atoi does.
std::vector<int64_t> parseColumnList(const std::string& text);

// Row writer for one file: a and b are two readers open on it. Output row k
// takes the chosen columns from row max(1, k - rows) (rows >= 0) or from row
// min(k - rows, last row) (rows < 0), the other columns from row k. Returns
// false after reporting "选择列号溢出!" when a chosen column is past the
// file's column count.
bool writeDelayed(IDataReader& a, IDataReader& b, tess::OutputFile& out, int64_t rows,
                  const std::vector<int64_t>& columns, tess::Feedback& feedback);

struct DelayResult {
    // Every target was written (or there was nothing to do): the command
    // shows "延时处理完成!".
    bool completed = false;
    std::vector<std::string> outputs;  // in the order they were created
};

// The whole command without a window. Failures are reported through
// feedback and end the command; outputs written before stay.
DelayResult runDelay(const DelayParams& params, tess::Feedback& feedback);

// What 设置 shows in the column viewer: the column count of the data (the
// first file of the list in batch mode), the column-name line of the file
// named in 文件 and, for a single file, its first three data lines.
struct DelayColumnView {
    int columnCount = 0;
    std::string columnLine;
    std::string rows[3];
};
// False after reporting "内存映射读取失败!" or "打开文件失败!".
bool readDelayColumnView(const std::string& path, bool batch, DelayColumnView& view, tess::Feedback& feedback);

// 选择列号 as 设置 writes it: "%ld " for each ticked column (from 1).
std::string columnListText(const std::vector<int>& ticked);

}  // namespace tollivar
