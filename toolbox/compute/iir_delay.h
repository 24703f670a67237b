#pragma once
// Two small column operations that append one column per picked column:
//
//   计算 > IIR滤波 (Fun_IIRProcess): a first-order recursive filter,
//     Y = X * k + (1 - k) * Y, started at the column's first value; "_IIR",
//     columns "<name>_IIR" with the decimals of the column's first value.
//   计算 > 延时处理 (Fun_DelayProcess): the column shifted by N rows, its
//     field texts unchanged; "_Delay", columns "<name>_D". A positive N
//     delays (the first rows repeat the first row), a negative one takes
//     later rows (the last rows repeat the last row); a negative N that
//     reaches past the last row takes none, and every field is the reader's
//     placeholder for a missing one ("0_" and the column).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kIirDoneText[] = "IIR滤波处理完成!";
inline constexpr char kIirSuffix[] = "_IIR";
inline constexpr char kDelayDoneText[] = "延时处理完成!";
inline constexpr char kDelaySuffix[] = "_Delay";

struct IirParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    double k = 0.01;
    std::vector<int64_t> columns;
};

struct DelayParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t rows = 0;  // N: > 0 delays, < 0 takes later rows
    std::vector<int64_t> columns;
};

// Each writes its output for every input. False after a reported failure.
bool runIirProcess(const IirParams& params, tess::Feedback& feedback);
bool runDelayProcess(const DelayParams& params, tess::Feedback& feedback);

}  // namespace brackwell
