#pragma once
// 正常微分 and 变步微分: the first derivatives, the second derivatives or both
// of a set of columns with respect to time, the rows taken as samples at a
// fixed period. Every row is written with its derivatives appended, the
// column-name line extended by " Diff_<name>" and " Diff2_<name>".
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace kestrum {

inline constexpr char kDifferentSuffix[] = "_Different";
inline constexpr char kDiffStepSuffix[] = "_DiffStep";
inline constexpr char kFirstPrefix[] = "Diff_";
inline constexpr char kSecondPrefix[] = "Diff2_";
// Every derivative follows its row as " % .8lf".
inline constexpr int kValueDecimals = 8;
inline constexpr char kBadMethodText[] = "微分方式错误!";

enum DiffMethod : int {
    kCentral = 1,  // 1:中值微分
    kSpline = 2,   // 2:样条微分
    kForward = 3,  // 3:向后微分
};

enum DiffOrder : int {
    kFirstOrder = 1,   // 一阶
    kSecondOrder = 2,  // 二阶
    kBothOrders = 3,   // 一阶+二阶
};

struct DifferentParams {
    std::vector<int> columns;  // 微分列集, in order, repeats allowed
    int order = kFirstOrder;
    double period = 1.0;       // 采样周期(s), not 0
    int method = kCentral;
    // Central differences reach this many rows back and ahead (变步微分's N;
    // 1 for 中值微分).
    int64_t step = 1;
};

// The derivative columns in the order they are written: the first
// derivatives of every column (orders 1 and 3), then the second (2 and 3).
std::vector<tess::NewColumn> derivativeColumns(const std::vector<int>& columns, int order);

// "未选择列!" for no column, "微分方式错误!" for an unknown method; false
// after the report.
bool checkDifferentParams(const DifferentParams& params, tess::Feedback& feedback);

// Writes every data row of in with its derivatives (the header is written).
bool writeDerivativeRows(IDataReader& in, tess::OutputFile& out, const DifferentParams& params);

// The skeleton's steps with params as they are when the steps run.
tess::CommandSteps differentSteps(const DifferentParams& params, const char* suffix);

// The whole command without a window.
tess::CommandResult runDifferent(const std::string& path, const DifferentParams& params, const char* suffix,
                                 tess::Feedback& feedback);

}  // namespace kestrum
