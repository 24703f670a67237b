#pragma once
// 最小二乘: one column of a file fitted as a combination of others,
// Y = a1 X1 + ... + ap Xp, with no constant term (a fit with an offset needs
// a column of ones in the file).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/reader/data_reader.h"

namespace abaquin {

inline constexpr char kColumnChoiceErrorText[] = "列选择错误!";

struct LsmFit {
    int64_t rows = 0;
    std::vector<double> coefficients;  // a1 .. ap
    // Of the residuals Y - fit; without rows the extremes stay at their start.
    double minimum = 1e300;
    double maximum = -1e300;
    double rms = 0;  // square root of the sum of squares over n
};

// columns: the X columns in order, then the Y column (at least two numbers).
// Two passes over the data rows of the open reader, memory independent of
// their number. A singular system gets the least-squares solution of
// smallest norm.
LsmFit fitLeastSquares(IDataReader& reader, const std::vector<int>& columns);

std::string lsmText(const LsmFit& fit);

}  // namespace abaquin
