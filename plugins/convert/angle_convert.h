#pragma once
// 角度转化 and 周期转化: decimal degrees to degree, minute and second columns
// and back, and folding a column into a period interval or unfolding a
// folded one (headings that jump between 359 and 0 degrees).
#include <string>

#include "plugins/convert/conversion.h"

namespace varnesk {

inline constexpr char kDegToDmsSuffix[] = "_DtoDMS";
inline constexpr char kDmsToDegSuffix[] = "_DMStoD";
inline constexpr char kPeriodSuffix[] = "_Period";

inline constexpr char kColumnsErrorText[] = "列选择错误!";
inline constexpr char kModeErrorText[] = "方式错误!";
inline constexpr char kIntervalErrorText[] = "区间错误!";

struct DegToDmsParams {
    int column = 0;
    bool fromRadians = false;  // 弧度(rad)->度(o)
};

struct DmsToDegParams {
    std::string columns;     // degrees minutes seconds
    bool toRadians = false;  // 化为弧度(rad)
};

struct PeriodParams {
    int mode = 0;  // 0 连续->周期 (fold), 1 周期->连续 (unfold)
    double lower = 0.0;
    double upper = 0.0;
    int column = 0;
};

Conversion degToDms(const DegToDmsParams& params);
Conversion dmsToDeg(const DmsToDegParams& params);
Conversion period(const PeriodParams& params);

}  // namespace varnesk
