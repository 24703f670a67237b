#pragma once
// 平滑 (Glaverin): a centred moving mean of chosen columns over an odd window
// of rows, appended to each row as new columns " Smooth_<name>" written
// "% .8lf". Near the ends the window holds fewer rows: the mean is taken over
// the rows that exist.
#include <string>

#include "libs/common/command.h"

namespace standins {

inline constexpr char kSmoothSuffix[] = "_Smooth";
inline constexpr char kSmoothPrefix[] = "Smooth_";
inline constexpr char kSmoothFormat[] = "% .8lf";

tess::CommandResult runSmooth(const std::string& path, tess::Feedback& feedback);

}  // namespace standins
