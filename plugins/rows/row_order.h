#pragma once
// The row order commands of Tollivar: block-wise reversal (反序), random
// order (随机排序), ascending sort by one column (递增排序) and by two columns
// with a tolerance on the first (二维排序). Every row's text is kept as it is;
// only the order changes.
//
// Each command is a row writer (reader open, header already written) run on
// the shared command skeleton; run* wraps it with fixed parameters, which is
// what the exports do after their dialog and what tests and benchmarks call.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace tollivar {

inline constexpr char kAntiOrderSuffix[] = "_AntiOrder";
inline constexpr char kRandomSuffix[] = "_Random";
inline constexpr char kAscendSuffix[] = "_Ascend";
inline constexpr char kAscend2DSuffix[] = "_Ascend2D";

struct AntiOrderParams {
    std::string path;           // the file to reverse
    uint64_t blockSize = 1;     // 倒序数; 0 is refused
    bool alignFirst = false;    // 优先首: blocks counted from the first row
    bool largeFile = false;     // 大文件: read backwards, hold no rows
    bool keepOriginal = false;  // 保留原列: file order on the left (in memory only)
    // Bytes read from the file at a time by the reversal in memory; 0 the
    // default. Lines longer than that grow it.
    size_t pieceBytes = 0;
};

struct Ascend2DParams {
    int column1 = 0;
    int column2 = 0;
    double tolerance = 0.01;  // 误差
};

// Row writers.
bool writeReversed(IDataReader& in, tess::OutputFile& out, const AntiOrderParams& params);
// The same as a step of the skeleton: a file that cannot be read again as the
// reader saw it (made shorter meanwhile) leaves no half output and is said.
bool writeReversedRows(tess::CommandContext& c, tess::OutputFile& out, const AntiOrderParams& params);
bool writeShuffled(IDataReader& in, tess::OutputFile& out);
bool writeAscending(IDataReader& in, tess::OutputFile& out, int column);
bool writeAscending2D(IDataReader& in, tess::OutputFile& out, const Ascend2DParams& params);

// Whole commands on the skeleton, without a window.
tess::CommandResult runAntiOrder(const AntiOrderParams& params, tess::Feedback& feedback);
tess::CommandResult runRandom(const std::string& path, tess::Feedback& feedback);
tess::CommandResult runAscend(const std::string& path, int column, tess::Feedback& feedback);
tess::CommandResult runAscend2D(const std::string& path, const Ascend2DParams& params, tess::Feedback& feedback);

// The two-column order, as row indices in output order (the one-column one
// is tess::ascendingOrder of libs/common/row_order.h):
// tess::ascendingOrder by k1, then rows whose k1 lie closer than tolerance are put
// in k2 order as far as repeated adjacent exchanges from the head get them:
// the order those passes settle in, without their quadratic cost.
std::vector<int64_t> ascending2DOrder(const std::vector<double>& k1, const std::vector<double>& k2,
                                      double tolerance);

// The text a block size entry gives when it is refused.
inline constexpr char kBlockSizeZeroText[] = "倒序数必须大于0!";

}  // namespace tollivar
