#pragma once
// What the nine small commands of the 编辑 menu share: the command skeleton
// with their parameters asked through Quesmer's one-file dialog, column lists
// read from the dialog's values, and rows rebuilt from their field texts.
//
//   standins::StandinSteps steps;
//   steps.suffix = "_Extract";
//   steps.rows = [](IDataReader&) { return std::vector<std::string>{"-2 起始行 1"}; };
//   steps.take = [&](const Values& v, IDataReader&) { first = tess::toInteger(v[0]); return std::string(); };
//   steps.writeRows = [&](tess::CommandContext& c, tess::OutputFile& out) { ... };
//   return standins::runStandin(path, steps, feedback);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/output.h"
#include "libs/reader/data_reader.h"

namespace standins {

// Texts of the checks on the asked values.
using tess::kNoColumnText;                                     // an empty column choice
inline constexpr char kColumnOverflowText[] = "选择列号溢出!";  // a column the file does not have
inline constexpr char kColumnChoiceText[] = "列选择错误!";      // a column named twice where each may stand once
inline constexpr char kRowsText[] = "行数错误!";                // a row range or count that selects nothing
inline constexpr char kRangeText[] = "区间错误!";               // bounds in the wrong order, a negative width
inline constexpr char kWindowText[] = "平滑个数错误!";          // a smoothing window that is not odd and positive
inline constexpr char kConstantText[] = "常数错误!";            // a constant that would not stay one column

// The values of the parameter rows, in the order the rows were given.
using Values = std::vector<std::string>;

struct StandinSteps {
    // Put into the input's name to name the output ("_Extract").
    std::string suffix;
    // The descriptors of the dialog's parameter rows (at most nine), built
    // once the input is open.
    std::function<std::vector<std::string>(IDataReader&)> rows;
    // The note under the rows (and its rules); may be empty.
    std::string note;
    // Takes the values of OK into the command's parameters. Returns the text
    // to show when they cannot be used ("" when they can); the command then
    // ends before any output is created.
    std::function<std::string(const Values&, IDataReader&)> take;
    // As in tess::CommandSteps; the extended column-name line takes the
    // place of the input's own, so every run leaves one column-name line.
    std::function<std::vector<tess::NewColumn>()> newColumns;
    std::function<bool(tess::CommandContext&, tess::OutputFile&)> writeRows;
};

// The command skeleton with the dialog in its place: the input (shown as the
// dialog's fixed file row, whose columns fill the pickers) is opened first;
// Quesmer missing is "内存映射读取失败!", Cancel ends quietly; no settings are
// kept between runs.
tess::CommandResult runStandin(const std::string& path, const StandinSteps& steps, tess::Feedback& feedback);

// Column numbers from a value such as "3 1 2" or "3,1,2" (each read as atoi
// reads it) into columns; the check text when the list is empty or names a
// column outside 1 .. columnCount, "" otherwise.
std::string takeColumnList(const std::string& value, int columnCount, std::vector<int>& columns);
// One column from a picker's value ("2:lon", or a typed 2).
std::string takeColumn(const std::string& value, int columnCount, int& column);

// What 列提取 writes for a column a short row lacks.
inline constexpr char kMissingFieldText[] = "0";

// The current row (split) rebuilt from the fields named by columns, joined by
// one blank; a column the row lacks is written as missing, or left out when
// missing is null.
std::string joinFields(IDataReader& reader, const std::vector<int>& columns, const char* missing = nullptr);
// The column-name line (its leading marks, then the names of columns in that
// order) with "\r\n"; "" when the input has none. Splits the header.
std::string columnLineFor(IDataReader& reader, const std::vector<int>& columns);

// The text "1 2 ... n" of every column of the input.
std::string allColumnsText(int columnCount);

}  // namespace standins
