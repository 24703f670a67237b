#pragma once
// 度弧替换: converts chosen columns between degrees and radians in place,
// written with a fixed number of decimals. Every row is rebuilt from its
// first fields up to the file's column count.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace tollivar {

inline constexpr char kDegRadSuffix[] = "_DegRad";
inline constexpr char kDirectionErrorText[] = "转化方式错误!";
inline constexpr char kDecimalsErrorText[] = "小数位应介于0 - 15之间!";

struct DegRadParams {
    // Entry i non-zero: column i+1 is converted (the column viewer's ticks);
    // columns past the end are kept as text.
    std::vector<int> ticked;
    int direction = 0;      // 0 degrees to radians, 1 radians to degrees
    uint32_t decimals = 6;  // 小数位数, 0 to 15
};

// The fixed text of what is wrong with params, or null. The direction is
// checked first.
const char* degRadParamsError(const DegRadParams& params);

// The factor that converts in direction (0 or 1).
double degRadFactor(int direction);

// A converted value: value * factor with "% .15lf", cut (not rounded) to
// `decimals` decimals; the point stays with 0 decimals.
std::string convertedField(double value, double factor, uint32_t decimals);

// Row writer; params must have passed degRadParamsError.
bool writeDegRad(IDataReader& in, tess::OutputFile& out, const DegRadParams& params);

tess::CommandSteps degRadSteps(const DegRadParams& params);
// The whole command without a window; reports a bad direction or decimals
// with its text before anything is written.
tess::CommandResult runDegRad(const std::string& path, const DegRadParams& params, tess::Feedback& feedback);

}  // namespace tollivar
