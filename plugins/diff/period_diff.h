#pragma once
// 周期微分: the derivative of one column whose values run round a period (a
// heading, an angle): every difference between neighbours is first wrapped
// into half a period either way, so 350 followed by 10 is a step of 20.
#include <string>

#include "libs/common/command.h"
#include "plugins/diff/column_diff.h"

namespace kestrum {

inline constexpr char kDiffPeriodSuffix[] = "_DiffPeriod";
inline constexpr char kBadModeText[] = "变换方式错误!";
inline constexpr char kBadIntervalText[] = "区间错误!";

enum PeriodMode : int {
    kValuesAsTheyAre = 0,  // 正常模式
    kDegreesToRadians = 1, // 度->弧(*pi/180)
    kRadiansToDegrees = 2, // 弧->度(*180/pi)
};
inline constexpr double kPeriodDegToRad = 0.017453292519943295;
inline constexpr double kPeriodRadToDeg = 57.29577951308232;

struct DiffPeriodParams {
    int column = 0;
    int method = kCentral;  // central or spline
    double period = 1.0;    // not 0
    int mode = kValuesAsTheyAre;
    // 区间, in the converted unit; only its length upper - lower counts.
    double lower = 0.0;
    double upper = 0.0;
};

// In this order: "变换方式错误!" for a mode other than 0..2, "微分方式错误!"
// for a method other than central or spline, "区间错误!" unless lower <
// upper (an interval of no length has no period to wrap by). False after
// the report.
bool checkDiffPeriodParams(const DiffPeriodParams& params, tess::Feedback& feedback);

bool writePeriodicRows(IDataReader& in, tess::OutputFile& out, const DiffPeriodParams& params);

// The skeleton's steps with params as they are when the steps run.
tess::CommandSteps diffPeriodSteps(const DiffPeriodParams& params);

tess::CommandResult runDiffPeriod(const std::string& path, const DiffPeriodParams& params, tess::Feedback& feedback);

}  // namespace kestrum
