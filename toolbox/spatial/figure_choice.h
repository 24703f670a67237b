#pragma once
// 提取 > 矩形内选取 and 提取 > 圆内选取: the rows of target files whose point
// lies inside the rectangles (two corners a row) or circles (centre and
// radius a row) of a figure file: inside every figure, inside one, or each
// figure with a selection (and in the multi-file modes a file) of its own.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kRectChoiceProDoneText[] = "矩形区域内提取完成!";
inline constexpr char kCircleInChoiceDoneText[] = "圆内提取完成!";
// Row 9 of 矩形内选取 offers two namings; any other value would name the
// per-rectangle files after the target itself.
inline constexpr char kNamingErrorText[] = "文件名模式错误!";

struct RectChoiceProParams {
    std::string figurePath;  // the rectangle file
    int name = 1, x1 = 2, y1 = 3, x2 = 4, y2 = 5;
    // 1 inside every rectangle, 2 inside one (each row once), 3 one file per
    // rectangle; "_InRect" is created at the first row written.
    int64_t mode = 1;
    // Mode 3: 1 the file is the rectangle's name with the target's extension,
    // beside the target; 2 the target's name with "_<number>_<name>".
    int64_t naming = 1;
    std::string path;  // a target file, or a list of them
    Inputs inputs = Inputs::OneFile;
    int x = 1, y = 2;
};

struct CircleInChoiceParams {
    std::string path;  // a target file, or a list of them
    Inputs inputs = Inputs::OneFile;
    int x = 1, y = 2;
    // 1 inside every circle, 2 inside one (file order), 3 circle by circle
    // into one file, 4 one file per circle.
    int64_t mode = 1;
    // Modes 3 and 4: 1 a circle's first row, 2 all its rows, 3 and 4 the
    // same among the rows no earlier circle has taken; any other no row.
    int64_t pick = 1;
    std::string figurePath;  // the circle file
    int name = 1, x0 = 2, y0 = 3, r0 = 4;
};

bool runRectChoicePro(const RectChoiceProParams& params, tess::Feedback& feedback);
bool runCircleInChoice(const CircleInChoiceParams& params, tess::Feedback& feedback);

}  // namespace brackwell
