#pragma once
// 提取 > 特征值提取 and 提取 > 矩形区域选取: the rows of one file whose value in
// a column lies in a closed interval, or whose X and Y lie in a closed,
// axis-parallel rectangle. Bounds are inclusive; the header is copied.
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kAreaChoiceDoneText[] = "特征选取完成!";
inline constexpr char kRectChoiceDoneText[] = "矩形区域选取完成!";
inline constexpr char kRangeErrorText[] = "范围错误";

struct AreaChoiceParams {
    std::string path;
    int column = 0;  // 0: the data row number
    double min = 0;
    double max = 0;
};

struct RectChoiceParams {
    std::string path;
    int xColumn = 0;
    int yColumn = 0;
    double xMin = 0, xMax = 0;
    double yMin = 0, yMax = 0;
};

// Writes "<input>_Choice": min <= v <= max. A min above max keeps no row but
// still writes the header.
bool runAreaChoice(const AreaChoiceParams& params, tess::Feedback& feedback);

// Writes "<input>_Rect". Unless xMin < xMax and yMin < yMax, reports
// "范围错误" and reads and writes nothing.
bool runRectChoice(const RectChoiceParams& params, tess::Feedback& feedback);

}  // namespace brackwell
