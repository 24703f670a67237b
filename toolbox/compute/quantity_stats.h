#pragma once
// 统计计算 > 多配置统计量 (Fun_MutiDposition) and 时序区间统计
// (Fun_TimePartStatic): one statistic (or All) of configured quantities
// (quantities.h) per data file of a list, or per time interval cut from a
// parent file set, written as one summary "_CharStatis".
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/compute/quantities.h"
#include "toolbox/compute/value_set_stats.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kMutiDpositionDoneText[] = "多配置统计量完成!";
inline constexpr char kTimePartStaticDoneText[] = "时序区间统计量完成!";

// What both operations take beside their quantities.
struct QuantityStatsChoice {
    StatKind stat = StatKind::Std;
    double gain = 60.0;    // every value is multiplied by it
    int64_t decimals = 3;  // of every statistic but Num
    RowTest meets;         // the row condition; empty: every row counts
    ValueTest accepts;     // the value condition; empty: every value counts
};

struct MutiDpositionParams {
    std::string path;  // a list file of data files, or one data file
    Inputs inputs = Inputs::List;
    QuantitySource quantities;
    QuantityStatsChoice choice;
    bool detail = false;  // "_CharList": every data file with its values appended
};

// Writes "<path>_CharStatis": the chosen file's header, the statistic's name
// and the title line, and one line per data file labelled by its title.
// False when a failure was reported; lines already written stay.
bool runMutiDposition(const MutiDpositionParams& params, tess::Feedback& feedback);

struct TimePartStaticParams {
    std::string parentPath;  // a data file, or list files walked as a nested file set
    int timeColumn = 1;
    std::string sequencePath;  // the time-sequence file: one interval per line
    int nameColumn = 1, startColumn = 2, endColumn = 3;
    QuantitySource quantities;  // kinds 1 to 5
    QuantityStatsChoice choice;
};

// Writes "<parentPath>_CharStatis": the statistic's name and the title line,
// then one line per interval in the order of the time-sequence file. An
// interval holds the parent rows whose time t has start <= t <= end (both
// widened by 1e-30), from every file of the set; intervals may overlap. The
// parent is read once for all intervals. False when a failure was reported.
bool runTimePartStatic(const TimePartStaticParams& params, tess::Feedback& feedback);

}  // namespace brackwell
