#pragma once
// 统计计算 > 相同分组_个数统计 (Fun_SameStatis), 相同分组_数值统计
// (Fun_SameDataStatis), 顺序分组统计 (Fun_GroupStatis), 开区间分组统计
// (Fun_IntervalStatis) and 列操作 > 行统计 (Fun_RowStatis): the statistics
// of sets that are groups of rows, intervals of values or the fields of one
// row, one output line per set, the extremes written as the file's own texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolbox/compute/value_set_stats.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/sequential_groups.h"

namespace brackwell {

inline constexpr char kSameStatisDoneText[] = "相同分组个数统计完成!";
inline constexpr char kSameDataStatisDoneText[] = "相同分组数值统计完成!";
inline constexpr char kGroupStatisDoneText[] = "顺序分组统计完成!";
inline constexpr char kIntervalStatisDoneText[] = "开区间分组数值统计完成!";
inline constexpr char kRowStatisDoneText[] = "行统计处理完成!";
inline constexpr char kRowStatisTwoColumnsText[] = "Choose 2 Column At Least!";

// A group is the exact bytes of its group field: "5" and "5.0" are two.
struct SameStatisParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int groupColumn = 1;  // 0: the row number, every row a group
};

struct SameDataStatisParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int groupColumn = 1;
    int valueColumn = 2;
    int64_t decimals = 6;
};

struct GroupStatisParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    GroupingChoice grouping;
    int valueColumn = 2;
    int64_t decimals = 3;
};

struct IntervalStatisParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int valueColumn = 1;
    int64_t decimals = 3;
    // Row k of the interval file is interval k, open: lower < v < upper.
    std::string intervalPath;
    int lowerColumn = 1, upperColumn = 2;
};

struct RowStatisParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    std::vector<int> columns;  // the chosen columns, ascending; two at least
    int64_t decimals = 2;
};

// Each writes one output per input ("_SameStatis", "_SameDataStatis",
// "_GroupStatis", "_IntervalStatis", "_RowStatis"); false when a failure or
// refusal was reported, outputs already written staying.
bool runSameStatis(const SameStatisParams& params, tess::Feedback& feedback);
bool runSameDataStatis(const SameDataStatisParams& params, tess::Feedback& feedback);
bool runGroupStatis(const GroupStatisParams& params, tess::Feedback& feedback);
bool runIntervalStatis(const IntervalStatisParams& params, tess::Feedback& feedback);
bool runRowStatis(const RowStatisParams& params, tess::Feedback& feedback);

// The text of field i of the row last split for a command that writes it
// into a data row of its own (a repaired value, a column kept as it was):
// the field as it stands, "0" past the row's last field, where the reader's
// placeholder would put a text no data row holds. The statistics write the
// placeholder itself as an extreme.
std::string_view ownFieldText(IDataReader& reader, int i);

}  // namespace brackwell
