#pragma once
// 函数求值: the value of an expression over the columns on one data row.
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace abaquin {

inline constexpr char kRowErrorText[] = "行数错误!";

// "%s第%ld行值:%.8lf." for the expression on data row `row` (from 1) of the
// file open in c.reader. False after reporting a row out of range, a missing
// Morvath or an expression error.
bool functionValueText(tess::CommandContext& c, const std::string& expression, int64_t row, std::string& text);

}  // namespace abaquin
