#pragma once
// Recursive columns (递归添加): one new column whose value in each row is
// computed from its value in the previous row ("Y") and from the row's own
// columns, by an expression the user types (X3+Y is a running sum of column 3).
//
//   standard (标准递归)  Xk = column k of this row; the first row is computed
//   gradient (梯度递归)  Xk = column k of this row minus that of the previous
//                         row; the first row gets the initial value
//   mixed    (混合递归)  Xk = column k of this row, Pk = column k of the
//                         previous row; the first row gets the initial value
//
// X0 (and P0) is the data row number. The command writes the input with the
// result appended to each row ("_Recursion"); 查询最终 only reports the
// final value. Both run the same recursion, runRecursion.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/expr/row_eval.h"

namespace cumbrel {

inline constexpr char kRecursionSuffix[] = "_Recursion";
// Appended to the column-name line for the new column.
inline constexpr char kRecursionColumnName[] = " Recursion";

inline constexpr char kBadKindText[] = "方式错误!";
inline constexpr char kBadDecimalsText[] = "小数位应介于0 - 15之间!";
inline constexpr char kExpressionErrorText[] = "表达式错误!";
inline constexpr char kQueryDoneText[] = "查询完成!";

enum RecursionKind : int { kStandard = 0, kGradient = 1, kMixed = 2 };

inline constexpr int kMaxDecimals = 15;

struct RecursionParams {
    int kind = kStandard;     // index of the radio group
    double initial = 0.0;     // 初值: Y of the first row
    std::string expression;   // 表达式
    int decimals = 6;         // 小数位, 0 to 15
};

using EvalPath = tess::expr::RowEvaluator::Path;

// Kind and decimals; the first one out of range is reported and gives false.
bool checkParams(const RecursionParams& params, tess::Feedback& feedback);

// Morvath loaded with Fun_ExprtoV and Fun_ExprtoI; null (reported as
// "内存映射读取失败!", the library freed) when the library or either export is
// missing.
std::unique_ptr<LibHolder> loadMorvath(tess::Feedback& feedback);

struct RecursionOutcome {
    bool expressionOk = false;  // false: a stray X (or P for the mixed kind)
    double finalValue = 0.0;    // the last row's result; the initial value without rows
    int64_t rows = 0;
};

// Runs the recursion over the reader's data rows (the reader open, Morvath
// loaded with both exports). After each row's result is known, onRow (when
// set) is called with the row still current. Nothing is reported here.
RecursionOutcome runRecursion(IDataReader& reader, tess::LibHandle morvath, const RecursionParams& params,
                              const std::function<void(IDataReader&, double)>& onRow = {},
                              EvalPath path = EvalPath::Fastest);

// A row's result as appended to it: for 0 decimals a blank and the value
// truncated toward zero; otherwise " % .15lf" cut after the given decimals
// (cut, not rounded: 2.4999 with 2 decimals is "  2.49").
std::string resultText(double value, int decimals);
// The final value as 查询最终 shows it: "%.15lf" cut after the given
// decimals; for 0 decimals the point stays ("3.").
std::string finalValueText(double value, int decimals);

// Writes the extended column-name line and the rows with their results (the
// input's header already written). An expression error is reported and gives
// false, leaving the header part in the output.
bool writeRecursionRows(IDataReader& reader, tess::OutputFile& out, tess::LibHandle morvath,
                        const RecursionParams& params, tess::Feedback& feedback, EvalPath path = EvalPath::Fastest);

// The whole command on the shared skeleton: ask gets the input's path and
// fills the parameters (false is Cancel, which ends the command quietly).
using AskRecursion = std::function<bool(const std::string& path, RecursionParams& params)>;
tess::CommandResult runRecursionCommand(const std::string& path, const AskRecursion& ask, tess::Feedback& feedback,
                                        EvalPath evalPath = EvalPath::Fastest);
// The same with fixed parameters, without a window.
tess::CommandResult runRecursionCommand(const std::string& path, const RecursionParams& params,
                                        tess::Feedback& feedback, EvalPath evalPath = EvalPath::Fastest);

// 查询最终: the final value text, or nothing after a reported failure. Reads
// the whole file with a reader of its own and writes nothing.
std::optional<std::string> queryFinalValue(const std::string& path, const RecursionParams& params,
                                           tess::Feedback& feedback);

}  // namespace cumbrel
