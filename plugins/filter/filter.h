#pragma once
// The three filters of the 滤波 menu. Each writes a copy of the file in which
// every row carries the filtered values of the chosen columns, the
// column-name line extended by " Filter_<name>", every value a "% .15lf"
// text cut (not rounded) after the chosen number of decimals.
//
//   FIR滤波   a centred FIR table from nine presets, divided by its sum
//   平均滤波  the trailing mean of the last m rows (the first m-1 rows are
//             not written)
//   文件滤波  a centred FIR table read from a filter file, not divided
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace wendrix {

inline constexpr char kFilterSuffix[] = "_Filter";
inline constexpr char kMeanFilterSuffix[] = "_MeanFilter";
inline constexpr char kFileFilterSuffix[] = "_FileFilter";
inline constexpr char kFilterPrefix[] = "Filter_";
inline constexpr char kBadFilterText[] = "滤波参数错误!";
inline constexpr char kFilterFileFailedText[] = "打开滤波文件失败!";

struct FilterParams {
    int preset = 0;            // 半波长, 1 to 9
    std::vector<int> columns;  // 滤波列号; none writes the rows as they are
    int decimals = 4;          // 小数位
};

struct MeanFilterParams {
    int64_t count = 10;  // 个数, at least 1 (the dialog refuses less)
    std::vector<int> columns;
    int decimals = 4;
};

struct FileFilterParams {
    std::string filterPath;  // 滤波器文件
    std::vector<int> columns;
    int decimals = 4;
};

// A filtered value as it follows its row, appended to line: a blank, then
// "% .15lf" cut after decimals digits (a count below 0 counts as 0).
void appendFilterValue(std::string& line, double value, int decimals);
std::string filterValueText(double value, int decimals);

// The column list of 滤波列号: tokens between blanks only, read with atoi.
std::vector<int> parseFilterColumns(const std::string& text);

// "滤波参数错误!" for a preset outside 1..9; false after the report.
bool checkPreset(int preset, tess::Feedback& feedback);

// The coefficients of a filter file, the first field of every data row in
// file order. "打开滤波文件失败!" when it cannot be opened, "滤波参数错误!"
// when it has no data row (no taps); false after the report.
bool readFilterFile(const std::string& path, PenwoldCreateFn create, std::vector<double>& coeffs,
                    tess::Feedback& feedback);

// A centred FIR run: coefficients with the earliest sample's first, how
// many rows ahead of the row written the window reaches, whether the value
// is divided by the coefficients' sum.
struct CenteredTable {
    std::vector<double> oldestFirst;
    int64_t lookAhead = 0;
    bool divideBySum = true;
};
// 滤波参数 preset as a centred table: the window of row k reaches
// (L - 1) / 2 rows ahead, the first coefficient weighing the latest row.
CenteredTable presetRun(int preset);
// A filter file's coefficients: the first weighs the earliest row.
CenteredTable fileRun(const std::vector<double>& coeffs);

// Writes every row of rows with its filtered values; ahead is a second
// reader open on the same file that runs lookAhead rows in front.
bool writeCenteredRows(IDataReader& rows, IDataReader& ahead, tess::OutputFile& out, const std::vector<int>& columns,
                       const CenteredTable& table, int decimals);

bool writeMeanRows(IDataReader& in, tess::OutputFile& out, const MeanFilterParams& params);

// The skeleton's steps with params as they are when the steps run. The
// centred filters take their look-ahead reader from the context.
tess::CommandSteps filterSteps(const FilterParams& params);
tess::CommandSteps meanFilterSteps(const MeanFilterParams& params);
// coeffs: the filter file's, read when the parameters were asked.
tess::CommandSteps fileFilterSteps(const FileFilterParams& params, const std::vector<double>& coeffs);

// The whole commands without a window.
tess::CommandResult runFilter(const std::string& path, const FilterParams& params, tess::Feedback& feedback);
tess::CommandResult runMeanFilter(const std::string& path, const MeanFilterParams& params, tess::Feedback& feedback);
tess::CommandResult runFileFilter(const std::string& path, const FileFilterParams& params, tess::Feedback& feedback);

}  // namespace wendrix
