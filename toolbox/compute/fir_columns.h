#pragma once
// 计算 > 滤波处理 (Fun_FIRProcess): chosen columns low-pass filtered with
// centred FIR filters, one Heftmoor filter object per picked entry, fed K
// rows ahead of the row written so that the filtered value written on a row
// is centred on it. An entry gives either the filtered value ("<name>_Fil")
// or the filtered value delayed by K more rows ("<name>_FilD").
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/column_picks.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFirDoneText[] = "滤波处理完成!";
inline constexpr char kFirSuffix[] = "_FIR";

// One picked entry: the name its column gets, its source column, and
// whether it is the delayed value.
struct FirEntry {
    std::string name;
    int64_t column = 0;
    bool delayed = false;
};

struct FirParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    // 1 a coefficient file, 2 the mean of N rows, 3 to 6 the built-in 361,
    // 481, 601 and 721-tap tables.
    int64_t filterItem = 5;
    int64_t count = 5;  // N of the mean; its sign is ignored
    std::string coefficientPath;
    int64_t coefficientColumn = 1;
    std::vector<FirEntry> entries;
};

// The pick list of the chosen file's n columns: "<name>_Fil" for each, then
// "<name>_FilD" for each, both halves showing the first data row's values.
ColumnPick firPickList(const SourceColumns& source);
// The picked entries: a source text k up to n is column k filtered, beyond
// n column k - n delayed (a negative k counts as 0).
std::vector<FirEntry> firEntries(const ColumnPicks& picks, int64_t n);

// Writes "<input>_FIR" for every input. False after a reported failure.
bool runFirProcess(const FirParams& params, tess::Feedback& feedback);

}  // namespace brackwell
