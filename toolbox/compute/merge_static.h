#pragma once
// 统计计算 > 跨文件统计 (Fun_MergeStatic): one quantity summarised over many
// files named in a configuration file. Blank lines cut the configuration
// into blocks, each a table "<mark> <name>" / "<mark> File Num Min Max Gap
// Sum Mean Std Rms"; every section of every file a line of the block names
// (a list file naming further files) gives one line of its table.
#include <cstdint>
#include <functional>
#include <string>

#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kMergeStaticDoneText[] = "跨文件统计完成!";

// What a configuration line's quantity is (the items of its 物理量 row).
enum class MergeQuantity {
    Expression = 1,     // X, F (the section's first row), M (its column means), G (its column spans)
    Column = 2,         // a data column
    PositionError = 3,  // P2 from P1, their data columns named by the line
};

struct MergeStaticParams {
    std::string configPath;
    // Columns of the configuration file.
    int fileColumn = 1;      // a data file or a list file; relative to the configuration's folder
    int nameColumn = 2;      // the block's quantity name (its first line's)
    int quantityColumn = 3;  // the expression, or the data column
    MergeQuantity kind = MergeQuantity::Expression;
    double gain = 1.0;  // every value is multiplied by it before the value condition
    int64_t decimals = 3;

    // The position errors: the configuration columns holding the data
    // columns of X1, Y1, X2 and Y2.
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    ErrorMode errorMode = ErrorMode::Absolute;
    int x1Column = 3, y1Column = 4, x2Column = 5, y2Column = 6;

    // The row condition, set over the configuration's columns: each line
    // moves it (retarget) to the data columns its fields conditionColumns
    // .column and .secondColumn name and to the expression its field number
    // atoi(conditionColumns.expression) holds. Empty meets: no condition.
    RowTest meets;
    ConditionTarget conditionColumns;
    std::function<void(const ConditionTarget&)> retarget;
    ValueTest accepts;  // empty: every value counts
};

// Writes "<configPath>_Static": the configuration's header, then the
// tables. False when a failure was reported; lines already written stay.
bool runMergeStatic(const MergeStaticParams& params, tess::Feedback& feedback);

}  // namespace brackwell
