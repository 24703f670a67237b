#pragma once
// 作图 > 文件差分图 ⊥⊥: the differences of one value column along a file set,
// between consecutive sections (the jump from the last row of one to the
// first row of the next) and within them (row to row), scaled by a factor.
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"

namespace brackwell {

struct FileDiffParams {
    std::string path;    // a data file or a list file
    int value = 0;       // the value column
    double factor = 1.0;
    int xAxis = 1;       // 1 section number, 2 the previous value, 3 the row's position among all rows
    int mode = 2;        // 1 within sections, 2 between sections, 3 both
    int labels = 2;      // 1 none, 2 section name, 3 difference, 4 name and difference
};

void drawFileDiff(const FileDiffParams& params, IFigure* graph, tess::Feedback& feedback);

}  // namespace brackwell
