#pragma once
// 批量统计 and 条件批统计: count, extremes, mean, standard deviation and root
// mean square of one column or expression for every data file a list file
// names, one line per file.
#include <string>
#include <string_view>

#include "libs/common/command.h"
#include "libs/common/running_stats.h"

namespace abaquin {

struct StatisticParams {
    std::string listPath;
    int column = 0;              // with the expression clear; 0 is the row number
    bool useExpression = false;
    std::string expression;      // over "X1", "X2", ...
};

// One file's line of the result ("%s:    %ld  % .8lf ...\r\n").
std::string statisticLine(const std::string& title, const tess::RunningStats& stats);

// The whole result over the list file open in c.reader: Morvath is bound
// (needed only with the expression), with withCondition Sieveron's row
// condition is asked over the list file's column-name line and tested on
// every row, then every listed file is read in turn with the same reader.
// False after reporting the failure, or (the condition's Cancel) without a
// report.
bool batchStatisticsText(tess::CommandContext& c, const StatisticParams& params, bool withCondition,
                         std::string& text);

}  // namespace abaquin
