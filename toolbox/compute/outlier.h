#pragma once
// Outlier repair (行处理 > 数值异常处理, 变化异常处理, 方差异常处理): one value
// column of each data file judged row by row by a detector, and a repaired
// copy written beside it. What the three share is OutlierRepair: the related
// columns, the optional preview chart with its go/no-go question, the four
// repair modes and the output; each detector only says whether a row is
// normal.
//
//   brackwell::WrongSizeParams p;
//   p.repair.path = "/data/line1.dat";
//   p.repair.mode = brackwell::RepairMode::PreviousValue;
//   p.valueColumn = 3;
//   p.smart = true;
//   p.bins = 100;
//   brackwell::runWrongSize(p, feedback);   // writes line1_WrongSize.dat
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

// What an abnormal row becomes (the 处理方式 row).
enum class RepairMode {
    PreviousValue = 1,    // 前值替换: the row rebuilt with the last normal value
    PreviousRow = 2,      // 前行替换: the last normal row written instead
    Drop = 3,             // 直接剔除行: the row left out
    RelatedColumns = 4,   // 相关列前值替换: the related columns taken from the last normal row
};

inline constexpr char kRepairModeRow[] = "1 处理方式 1:前值替换 2:前行替换 3:直接剔除行 4:相关列前值替换\n150";

// The related columns the user ticks in Quesmer's column selection, asked
// over the chosen file's columns: flags[i] for column i (flags[0] unused).
// False on Cancel or after a reported failure; the operation then ends.
using RelatedColumnsAsk = std::function<bool(const SourceColumns& file, std::vector<bool>& flags)>;

// The related columns of Quesmer's column selection, through op's texts.
RelatedColumnsAsk relatedColumnsFromQuesmer(const Operation& op);

// Opens the chosen file (a data file, or a list whose column-name line names
// the columns) and asks the related columns over its columns, with its first
// data line as the sample row (a list's only with listSample). False after
// a reported failure or on Cancel. Without ask no column is related.
bool chooseRelatedColumns(const Operation& op, const std::string& path, bool list, bool listSample,
                          const RelatedColumnsAsk& ask, std::vector<bool>& flags);

// The preview's go/no-go question; false (No) ends the operation.
using PreviewQuestion = std::function<bool(const std::string& question)>;

// What the three operations share.
struct OutlierRepairParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool preview = false;  // a chart and the question before each file is written (never for a list)
    RepairMode mode = RepairMode::PreviousValue;
    RelatedColumnsAsk askRelated;  // asked in RelatedColumns mode only; empty: no column is related
    PreviewQuestion confirm;       // empty: the preview never stops the operation
};

// 数值异常处理: a row is normal when Min < v < Max, the range given or the
// smart range of a histogram of the file's values.
struct WrongSizeParams {
    OutlierRepairParams repair;
    int64_t valueColumn = 1;
    bool smart = false;   // 智能模式
    int64_t bins = 100;   // 智能因子: at least 1
    double min = 0.0, max = 100.0;
};

// The smart range of a histogram of bins bins was asked for with fewer than
// one: there is no bin to find the crowd of the values in.
inline constexpr char kSmartFactorText[] = "智能因子必须大于等于1!";

inline constexpr char kWrongSizeDoneText[] = "数值异常处理完成!";

// False after a reported failure, or when No was answered to the preview
// question (nothing said); true when every file was written.
bool runWrongSize(const WrongSizeParams& params, tess::Feedback& feedback);

// 变化异常处理: a row is normal when its value changes against the last
// normal row by less than rate per unit of time (the first row, and a row at
// the same time as the last normal one, always are).
struct WrongDiffParams {
    OutlierRepairParams repair;
    int64_t timeColumn = 0;  // 0: the row number
    int64_t valueColumn = 1;
    double rate = 1.0;
};

inline constexpr char kWrongDiffDoneText[] = "变化异常处理完成!";

bool runWrongDiff(const WrongDiffParams& params, tess::Feedback& feedback);

// 方差异常处理: a row is normal when its value lies inside mean ± k·std of
// the 2·half + 1 rows centred on it, the earlier half already repaired; the
// first and last half rows, and with correction every interval-th row, are
// normal whatever they hold.
struct WrongStdParams {
    OutlierRepairParams repair;
    int64_t valueColumn = 1;
    int64_t half = 1800;  // 数据长度 L: at least 1
    double k = 3.0;
    bool correction = false;
    int64_t interval = 3600;  // 校正间隔: at least 1 with correction
};

// A window without rows on either side has no deviation, and correction
// points every 0 rows have no place.
inline constexpr char kWindowRefusedText[] = "数据长度和校正间隔必须大于0!";

inline constexpr char kWrongStdDoneText[] = "方差异常处理完成!";

bool runWrongStd(const WrongStdParams& params, tess::Feedback& feedback);

}  // namespace brackwell
