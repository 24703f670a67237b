#pragma once
// 列操作 > 列值整理 (Fun_ColAdd) and 列值整理(增强) (Fun_ColForm): a new file
// per data file whose columns are copies of input columns or expressions
// over the row, as the column dialog laid them out. The extended form also
// reads the previous row (P), one fixed row (F), the file's column means (M)
// and spans (G), and may choose per row between two expressions by the row
// condition ("meeting;other").
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/dialogs/dialogs.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kColAddDoneText[] = "列值整理完成!";
inline constexpr char kColFormDoneText[] = "列值整理(扩展)完成!";

// One output column.
struct PlannedColumn {
    bool expression = false;  // otherwise a copy of an input column
    std::string name;         // blanks removed; "None" when nothing is left
    std::string source;       // the column number (a copy) or the expression, as typed
    int64_t decimals = 0;     // of an expression's values; none below 1
};

// The column dialog's four lists as a plan: as many columns as the shortest
// list holds.
std::vector<PlannedColumn> columnPlan(const QuesmerNumberList& kinds, const QuesmerStringList& names,
                                      const QuesmerStringList& sources, const QuesmerStringList& decimals);

struct ColExprParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool keepHeader = true;  // 文件说明 1: the input's other header lines come first
    std::vector<PlannedColumn> plan;
    // Fun_ColForm: P, F, M and G, and the condition when meets is set (each
    // expression then splits at its first ';').
    bool extended = false;
    RowTest meets;
    int64_t fixedRow = 1;  // 指定行号, the row F reads
};

// Writes "<input>_ColAdd" (or "_ColForm") for every data file. False when a
// failure was reported; outputs already written stay.
bool runColExpr(const ColExprParams& params, tess::Feedback& feedback);

}  // namespace brackwell
