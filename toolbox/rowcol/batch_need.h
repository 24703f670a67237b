#pragma once
// 多提取 > 文件提取: the row condition of Sieveron applied to one data file or
// to every file of a list. The rows that meet it go into one file, a file
// per run of meeting rows or per piece cut at every meeting row, into one
// split-format file with a section each, or into a time file that keeps only
// each piece's first and last time; or the meeting rows are commented out,
// or every row gets a 0/1 mark. A fourth action needs no condition: it strips
// the leading comment marks and separators of every row.
#include <cstdint>
#include <functional>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kBatchNeedDoneText[] = "文件提取完成!";
// A file of a run or a cut piece that cannot be created.
inline constexpr char kPieceCreateFailedText[] = "打开写入文件失败!";

struct BatchNeedParams {
    std::string path;  // a data file, or a list of them
    Inputs inputs = Inputs::OneFile;
    // 操作: 1 extract, 2 comment the meeting rows out, 3 append " 1" or " 0",
    // 4 strip leading marks and separators (no condition).
    int64_t action = 1;
    // 提取模式: 1 every meeting row into one file, 2 a piece per run of
    // meeting rows, 3 a piece from row 1 and from every meeting row on.
    int64_t extraction = 1;
    // 文件模式 of the pieces: 1 a file each, 2 one split-format file, 3 one
    // time file of each piece's first and last time.
    int64_t fileMode = 1;
    int timeColumn = 0;  // the time file's column; 0 the data-row number
};

// Asks the row condition over the chosen file's column-name line and hands
// its test back; false on Cancel or after a failure it has said.
using AskCondition = std::function<bool(const std::string& columnLine, RowTest& meets)>;

// False when the operation ended without its completion text: a failure it
// said, or Cancel.
bool runBatchNeed(const BatchNeedParams& params, const AskCondition& ask, tess::Feedback& feedback);

}  // namespace brackwell
