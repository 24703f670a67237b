#pragma once
// The moving-window operations: statistics of a column difference (滑动方差,
// 滑动增量, 多配置滑动误差统计) over a DelayedDifferenceWindow, of a position
// difference (滑动经纬中心化RMS, 滑动定位误差统计量) over the position
// windows, and the autoregressive parameters of a difference (滑动AR over a
// window, 模型AR and 多配置模型AR over each whole file); each writes a file's
// rows with their window values and a summary of each file's mean.
//
// Shared rules of their outputs: a value that is not a number prints as
// "nan" (never "-nan"), an infinity as "inf" or "-inf", so the number parser
// reads every written value back; a file shorter than one window has no
// full window and its mean is "nan", not a division by a count <= 0.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/position_window.h"
#include "toolbox/compute/value_set_stats.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kNumRefusedText[] = "Num Can't <= Zero!";
inline constexpr char kMoveStdDoneText[] = "文件滑动方差计算完成!";
inline constexpr char kMoveGapDoneText[] = "文件滑动增量计算完成!";
inline constexpr char kMoveStdBatchDoneText[] = "多配置滑动误差统计量计算完成!";
// Said instead of the completion text for one file: this, then the mean.
inline constexpr char kMoveStdMeanText[] = "滑动方差均值为: ";

// 滑动方差 and 滑动增量.
struct MoveDiffParams {
    std::string path;
    Inputs inputs = Inputs::List;
    int64_t start = 1;
    int64_t num = 6000;
    int xColumn = 1, yColumn = 2;
    int64_t delay = 0;  // > 0 delays Y, < 0 delays X, by that many rows
    double gain = 1.0;
    bool perRow = false;
    int64_t decimals = 6;
};

// Writes the per-row files and, for a list, the summary. For one file the
// mean of its window deviations (times the gain) goes to *singleMean. num
// below 2 is refused (kNumRefusedText) before anything is written.
bool runMoveStd(const MoveDiffParams& p, tess::Feedback& feedback, double* singleMean = nullptr);
// Writes the summary (beside the list or the one file) and the per-row
// files; num below 1 is refused before anything is written.
bool runMoveGap(const MoveDiffParams& p, tess::Feedback& feedback);

// One column pair of a configuration file: a name and two data columns.
struct ColumnPair {
    std::string name;
    int xColumn = 0, yColumn = 0;
};

// The rows of the configuration file at path, each a pair: its name field
// as text, its X and Y fields as column numbers. False when the file cannot
// be opened (texts().openFailed said).
bool readColumnPairs(const Operation& op, const std::string& path, int nameColumn, int xColumn, int yColumn,
                     std::vector<ColumnPair>& pairs);

// 多配置滑动误差统计.
struct MoveBatchParams {
    std::string configPath;
    int nameColumn = 1, xColumn = 2, yColumn = 3;  // columns of the configuration file
    std::string listPath;
    bool centred = true;
    int64_t statistic = 6;  // 1 Min ... 7 Rms
    int64_t delay = 0;
    int64_t start = 1;
    int64_t num = 6000;  // below 0: one window over each whole file
    double gain = 1.0;
    bool detail = false;
    int64_t decimals = 6;
};

// The statistic row of the moving statistics and the kind each item names;
// an item the row does not offer counts as Std, the preselected one.
inline constexpr char kMoveStatRow[] = "6 统计量 1:Min 2:Max 3:Max-Min 4:Sum 5:Mean 6:Std 7:Rms\n";
StatKind moveStatKindOf(int64_t item);

bool runMoveStdBatch(const MoveBatchParams& p, tess::Feedback& feedback);

// ------------------------------------------------------------ shared pieces

// " %.<decimals>lf" of v appended to line, with a NaN of either sign as "nan".
void appendResult(std::string& line, double v, int64_t decimals);

// sum / count, NaN when count <= 0 (a file with no full window).
double meanOver(double sum, int64_t count);

// What the operations take from the chosen file before their inputs: its
// comment mark, its whole header, and for a list its entries as written.
struct ChosenFile {
    char mark = '%';
    std::string header;
    std::vector<std::string> entries;
};
// Opens path (Penwold bound first); false when it cannot (said as
// forEachInput says it).
bool readChosenFile(Operation& op, const std::string& path, Inputs inputs, ChosenFile& chosen);

// Walks every row after in's header: each gets the row split, and, when
// perRowPath is not empty, the row's bytes in line, to which it appends the
// row's values; the line then goes to the per-row file under header. False
// after a reported failure.
bool walkRows(const Operation& op, Input& in, const std::string& perRowPath, const std::string& header,
              const std::function<void(IDataReader& reader, std::string& line)>& each);

// Creates a summary file; failedText is said when it cannot be created
// (null: the operation's own writeFailed).
bool createSummary(const Operation& op, tess::OutputFile& out, const std::string& path, const std::string& input,
                   const char* failedText = nullptr);


// ------------------------------------------------------------ positions

inline constexpr char kMoveLonLatStdDoneText[] = "文件经纬滑动方差计算完成!";
inline constexpr char kMoveLonLatStatisDoneText[] = "定位误差滑动统计量计算完成!";

// 滑动经纬中心化RMS and 滑动定位误差统计量: P1 = (X1, Y1), P2 = (X2, Y2).
struct MovePositionParams {
    std::string path;
    Inputs inputs = Inputs::List;
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    Deformation deformation = Deformation::Realtime;  // the centred RMS only
    int x1Column = 1, y1Column = 2, x2Column = 3, y2Column = 4;
    // The statistics only: shift and turn P2 onto P1, and the statistic.
    bool centred = true, rotated = false;
    int64_t statistic = 6;
    int64_t start = 1;
    int64_t num = 6000;  // the statistics: below 0 one window over each whole file
    double gain = 1.0;
    bool perRow = false;
    int64_t decimals = 3;
};

// num below 1 is refused before anything is written.
bool runMoveLonLatStd(const MovePositionParams& p, tess::Feedback& feedback);
// A window below 1 row, or of 1 row for the deviation, is refused.
bool runMoveLonLatStatis(const MovePositionParams& p, tess::Feedback& feedback);

// ------------------------------------------------------------ autoregressive parameters

inline constexpr char kMoveArDoneText[] = "文件滑动AR参数计算完成!";
inline constexpr char kModelArDoneText[] = "文件AR模型参数计算完成!";
inline constexpr char kMutiModelArDoneText[] = "多配置文件AR模型参数计算完成!";

// 滑动AR over the files of a list.
struct MoveArParams {
    std::string listPath;
    int xColumn = 1, yColumn = 2;
    int64_t delay = 0, start = 1, num = 6000;
    double period = 1.0;
    bool perRow = false;
    int64_t decimals = 6;
};
// num below 2 is refused before anything is written.
bool runMoveAr(const MoveArParams& p, tess::Feedback& feedback);

// 模型AR (one column pair) and 多配置模型AR (the pairs of a configuration
// file), each data file one series.
struct ModelArParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    double period = 1.0;
    int64_t lag = 1;
    int64_t delay = 0;
    int64_t decimals = 6;
    // 模型AR: the one pair; 多配置模型AR: pairs from the configuration file.
    int xColumn = 1, yColumn = 2;
    std::string configPath;
    int nameColumn = 1, configX = 2, configY = 3;
};
bool runModelAr(const ModelArParams& p, tess::Feedback& feedback);
bool runMutiModelAr(const ModelArParams& p, tess::Feedback& feedback);

}  // namespace brackwell
