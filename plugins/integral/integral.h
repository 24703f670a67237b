#pragma once
// 正常积分: the running integral over time of a set of columns, the rows
// taken as samples at a fixed period, each starting from its own initial
// value. Every row is written with its sums appended, the column-name line
// extended by " Integ_<name>".
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace summerel {

inline constexpr char kIntegralSuffix[] = "_Integral";
inline constexpr char kIntegralPrefix[] = "Integ_";
inline constexpr char kBadInitialText[] = "初值异常!";
// Every sum follows its row as " % .8lf".
inline constexpr int kValueDecimals = 8;

struct IntegralParams {
    std::vector<int> columns;     // 积分列集, in order, repeats allowed
    double period = 1.0;          // 采样周期(s)
    std::vector<double> initial;  // 积分初值, one per column
};

// The initial values as typed: the tokens between blanks and tabs, each read
// with atof.
std::vector<double> parseInitialValues(const std::string& text);

// "未选择列!" for no column, "初值异常!" unless there is one initial value
// per column; false after the report.
bool checkIntegralParams(const IntegralParams& params, tess::Feedback& feedback);

// Backward sums (1:后向积分): row 1 carries the initial values, row k the
// sums S(k) = S(k-1) + T x(k-1) of the values of the rows before it.
bool writeIntegralRows(IDataReader& in, tess::OutputFile& out, const IntegralParams& params);

// The skeleton's steps with params as they are when the steps run.
tess::CommandSteps integralSteps(const IntegralParams& params);

tess::CommandResult runIntegral(const std::string& path, const IntegralParams& params, tess::Feedback& feedback);

}  // namespace summerel
