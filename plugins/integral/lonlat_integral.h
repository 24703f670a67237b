#pragma once
// 经纬积分: dead reckoning on the sphere: east and north velocity columns
// (m/s) integrated from a start position into longitude and latitude,
// appended to every row as " ILon ILat".
#include <string>

#include "libs/common/command.h"

namespace summerel {

inline constexpr char kIntegLonLatSuffix[] = "_IntegLonLat";
inline constexpr double kIntegDegToRad = 0.017453292519943295;
inline constexpr double kIntegRadToDeg = 57.29577951308232;
// 1 / 6378137, the sphere's radius, as the factor the steps multiply by.
inline constexpr double kInverseRadius = 1.567855942887398e-7;

struct IntegLonLatParams {
    int eastColumn = 0;   // 东速_Ve
    int northColumn = 0;  // 北速_Vn
    double period = 1.0;  // 采样周期(s)
    double lon0 = 117.1446;
    double lat0 = 39.183;
    bool startInDegrees = false;   // 初值 度->弧(pi/180)
    bool resultInDegrees = false;  // 成果 弧->度(180/pi)
};

// Row 1 carries the start position; every later row moves it by the
// previous row's velocities, east first, over the previous latitude:
// lon += T Ve / (R cos lat), then lat += T Vn / R.
bool writeDeadReckoningRows(IDataReader& in, tess::OutputFile& out, const IntegLonLatParams& params);

tess::CommandSteps integLonLatSteps(const IntegLonLatParams& params);

tess::CommandResult runIntegLonLat(const std::string& path, const IntegLonLatParams& params, tess::Feedback& feedback);

}  // namespace summerel
