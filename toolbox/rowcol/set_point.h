#pragma once
// 变换 > 小数位重置 (Fun_SetPoint): every data file copied with its ticked
// columns rewritten with their own number of decimals, every row rebuilt
// with single blanks between its fields.
#include <string>
#include <vector>

#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/column_choice.h"

namespace brackwell {

inline constexpr char kSetPointDoneText[] = "小数位重置完成!";

struct SetPointParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    // Element k for column k (element 0 unused): chosen and its decimals;
    // fields past the last element are copied as text.
    std::vector<ColumnChoice> columns;
};

// Writes "<input>_SetPoint" for every data file. False when a failure was
// reported; outputs already written stay.
bool runSetPoint(const SetPointParams& params, tess::Feedback& feedback);

}  // namespace brackwell
