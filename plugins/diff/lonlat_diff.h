#pragma once
// 经纬微分: east and north velocities on the sphere from longitude and
// latitude columns: DVe = d(lon)/dt · cos(lat) · 6378137 and
// DVn = d(lat)/dt · 6378137, lat being the latitude of the row written.
#include <string>

#include "libs/common/command.h"
#include "plugins/diff/column_diff.h"

namespace kestrum {

inline constexpr char kDiffLonLatSuffix[] = "_DiffLonLat";
inline constexpr double kEarthRadius = 6378137.0;
// 度(o)->弧(rad): the columns are in degrees.
inline constexpr double kLonLatDegToRad = 0.017453292519943295;

struct DiffLonLatParams {
    int lonColumn = 0;
    int latColumn = 0;
    double period = 1.0;   // not 0
    bool degrees = false;  // otherwise radians
    int method = kCentral;
};

// "微分方式错误!" for an unknown method; false after the report.
bool checkDiffLonLatParams(const DiffLonLatParams& params, tess::Feedback& feedback);

bool writeVelocityRows(IDataReader& in, tess::OutputFile& out, const DiffLonLatParams& params);

// The skeleton's steps with params as they are when the steps run.
tess::CommandSteps diffLonLatSteps(const DiffLonLatParams& params);

tess::CommandResult runDiffLonLat(const std::string& path, const DiffLonLatParams& params, tess::Feedback& feedback);

}  // namespace kestrum
