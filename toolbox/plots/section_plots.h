#pragma once
// 作图 > 位置误差图, 方差范围图, 数据分布图, 里程变化图, 梯度(微分)图 and
// 文件边界框: what each section of every file of a file set measures along
// its rows, drawn in one chart or, in the multi-figure form, in a window of
// its own per section.
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"
#include "libs/common/memory_room.h"

namespace brackwell {

struct PosErrorParams {
    std::string path;
    bool multiFigure = true;
    int xAxis = 0;           // 0: the row number in its section
    bool fromStart = false;  // error mode 2: P2 against the section's first P2
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int kind = 1;            // 1 sphere in degrees, 2 sphere in radians, 3 plane
    double xGain = 1.0;
    double errorGain = 60.0;
    std::string figureName = "位置误差(-)";
};

struct StdRangeParams {
    std::string path;
    bool multiFigure = true;
    bool expression = false;  // value mode 2
    int column = 0;
    std::string text;         // the expression: X1, X2 ... the row's fields, X0 the row's index in its section
    double k = 3.0;
};

using tess::kTooManyGroupsText;

struct DistributeParams {
    std::string path;
    bool multiFigure = true;
    int column = 0;
    int64_t groups = 100;
};

struct MileParams {
    std::string path;
    bool multiFigure = true;
    int kind = 1;  // 1 sphere-degrees, 2 sphere-radians, 3 plane-degrees, 4 plane-radians
    int x = 0, y = 0, v = 0;
    double factor = 1.0;
    bool mileageOnY = true;
};

struct GradParams {
    std::string path;
    bool multiFigure = true;
    int kind = 1;  // 1 sphere-degrees, 2 sphere-radians, 3 plane
    int x = 0, y = 0, v = 0;
    double factor = 1.0;
    int xAxis = 1;  // 1 index, 2 mileage, 3 mileage × 60, 4 X, 5 Y
    double limit = 1.0e100;
};

struct FileBorderParams {
    std::string path;
    bool labels = true;
    int conversion = 1;  // 1 as read, 2 radians to degrees, 3 degrees to radians (after the transform)
    int x = 0, y = 0;
    double kx = 1.0, bx = 0.0, ky = 1.0, by = 0.0;
};

// Draw into graph (the single-figure form), or new chart windows; failures
// are said through feedback, success says nothing.
void drawPosError(const PosErrorParams& p, IFigure* graph, tess::Feedback& feedback);
void drawStdRange(const StdRangeParams& p, IFigure* graph, tess::Feedback& feedback);
void drawDistribute(const DistributeParams& p, IFigure* graph, tess::Feedback& feedback);
void drawMileGragh(const MileParams& p, IFigure* graph, tess::Feedback& feedback);
void drawGradGragh(const GradParams& p, IFigure* graph, tess::Feedback& feedback);
void drawFileBorder(const FileBorderParams& p, IFigure* graph, tess::Feedback& feedback);

}  // namespace brackwell
