#pragma once
// 列值重组 and 行提取: a sheet row handed to Morvath's expressions and to
// Sieveron's row condition in the form of a data-file line. The sheet walks
// are CWorkbookSession::ColDataRegroup and KeepNeedRows (row_values.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledrow {

inline constexpr char kMorvathMissingText[] = "Not Find Morvath!";
inline constexpr char kSieveronMissingText[] = "Load Sieveron failed!";

// One cell in a row text: its shown text without any of the data-file
// separators (blank, comma, CR, TAB), or "_" when nothing is left. The
// consumers split the line at those separators, so a cell showing "1,250"
// or holding a TAB must stay one column, or every column after it would
// shift.
std::string rowTextCell(std::string_view shown);

// The column-name line of the condition dialog: "%" and, per header name, a
// blank and the name with its blanks as '_' ("_" for an empty name).
std::string conditionColumnLine(const std::vector<std::string>& headerNames);

}  // namespace ledrow
