#pragma once
// 列操作 > 阶跃修复 (Fun_StepFix): a sudden jump (a step) of chosen columns
// taken away, at a given data row or at the first row meeting the row
// condition. The step of a column is its value on that row less its value on
// the row before; forward repair takes it from the step row and every row
// after, backward repair adds it to every row before. The repaired values
// replace the columns or are appended as "<name>_Fix"; the steps of every
// file may go to one "_StepVar" record.
#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/frame/operation.h"
#include "toolbox/frame/row_condition.h"

namespace brackwell {

inline constexpr char kStepFixDoneText[] = "阶跃修复完成!";

struct StepFixParams {
    std::string path;
    Inputs inputs = Inputs::List;
    bool forward = false;      // 修复类型 1; otherwise backward
    bool byCondition = false;  // 阶跃模式 2: the first row meeting `meets`
    int64_t stepRow = 6300;    // 阶跃行号 (阶跃模式 1)
    bool append = true;        // 结果模式 2; otherwise the chosen columns are replaced
    bool record = false;       // 阶跃量 1: write the "_StepVar" record
    double factor = 1.0;       // 阶跃系数: the record's steps are multiplied by it
    std::vector<bool> chosen;  // element k for column k (n = size - 1); element 0 unused
    RowTest meets;
};

struct StepFixResult {
    // Data files without a usable step row (a 阶跃行号 they lack or with no
    // row before it, or no row meeting the condition): written unchanged.
    std::vector<std::string> withoutStep;
};

// Writes "<input>_StepFix" for every data file. False when a failure was
// reported; outputs and record lines already written stay.
bool runStepFix(const StepFixParams& params, tess::Feedback& feedback, StepFixResult& result);

// What the user is told about the files runStepFix left unchanged.
std::string withoutStepText(const std::vector<std::string>& paths);

}  // namespace brackwell
