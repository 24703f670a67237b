#pragma once
// 行处理 > 空间重采样: a track (rows of positions X, Y with further measured
// columns) resampled at a fixed distance step instead of its rows' own
// spacing, the other columns interpolated linearly with the position.
//
//   brackwell::SpaceSampleParams p;
//   p.path = "/data/line1.dat";
//   p.xColumn = 2; p.yColumn = 3;
//   p.step = 1852 * brackwell::kDegreesPerMetre;   // one minute of arc
//   brackwell::runSpaceSample(p, feedback);       // writes line1_SpaceSample.dat
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"
#include "toolbox/compute/outlier.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

enum class ResampleMode {
    FixedLength = 1,    // 定长模式: points one step apart along the track
    FillLongGaps = 2,   // 超长插值: every row kept, points inserted into gaps longer than the step
    DropShortGaps = 3,  // 欠长舍弃: rows closer than the step to the last kept row dropped
};

enum class InterpolatedColumns {
    All = 1,     // every column
    Chosen = 2,  // the columns ticked in the column dialog; the others keep a row's own text
    XYV = 3,     // only X, Y and V are written
};

struct SpaceSampleParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t xColumn = 1, yColumn = 2, vColumn = 3;
    double step = 5.0;  // in the coordinates' unit (degrees in the degree modes), never 0
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    ResampleMode resample = ResampleMode::FixedLength;
    InterpolatedColumns columns = InterpolatedColumns::All;
    RelatedColumnsAsk askColumns;  // with Chosen: the interpolated columns
};

// A step of 0 would put every point on the last one, or divide by it; a
// negative one, or one that is no number, writes the first row alone.
inline constexpr char kStepRefusedText[] = "采样距离必须是大于0的数!";
// A step that would put more points along a track than this, or one too
// small for the coordinates to tell its points apart, is refused before
// anything of that file stays: no survey needs such a track, and writing
// it would take the disk.
inline constexpr int64_t kMostResampledPoints = 100000000;
inline constexpr char kStepVanishingText[] = "采样距离过小!";
inline constexpr char kSpaceSampleDoneText[] = "空间重采样完成!";

// False after a reported failure (or Cancel in the column dialog); true
// when every file was written. A write that fails ends the run at once, its
// output removed.
bool runSpaceSample(const SpaceSampleParams& params, tess::Feedback& feedback);

}  // namespace brackwell
