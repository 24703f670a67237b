#pragma once
// Simulated vessel tracks, one row per time step of Drefton's objects:
//
//   处理 > 过点航行模拟 (Fun_MovPoint): through the points of each file one
//     after the other; "_MovPoint", "% Cnt Lon Lat Ve Vn K".
//   处理 > 过线段航行模拟 (Fun_MoveLine): along the segments of each file one
//     after the other; "_Drefton", "% Cnt bLine Lon Lat Ve Vn K".
//
// Every file starts again from the start state; within a file the vessel
// goes on from where the last target left it. The input rows are not copied.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kMovPointDoneText[] = "过点航行模拟完成!";
inline constexpr char kMovPointSuffix[] = "_MovPoint";
inline constexpr char kMoveLineDoneText[] = "过直线航行模拟完成!";
inline constexpr char kMoveLineSuffix[] = "_Drefton";

// Longitude and latitude (degrees), speed (m/s), course (degrees from east,
// counter-clockwise).
struct VesselStart {
    double lon = 119.0, lat = 60.5, speed = 0.0, course = 0.0;
};

struct VesselLimits {
    double period = 1.0;     // s
    double vmin = 2.0, vmax = 5.0;  // m/s
    double ladd = 1.0;       // nautical miles: overrun past a point, extension of a segment at both ends
    double wmax = 1.0;       // degrees per second
    double amax = 0.1;       // m/s^2
    double tolerance = 100.0;  // m, segments only
};

struct MovPointParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t xColumn = 2, yColumn = 3;
    VesselStart start;
    VesselLimits limits;
};

struct MoveLineParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int64_t x1Column = 2, y1Column = 3, x2Column = 4, y2Column = 5;
    VesselStart start;
    VesselLimits limits;
};

// The most steps one target may take: 100 times what a straight run of
// `metres` at Vmax needs, and never fewer than 100 000 (all of it when the
// vessel cannot move). A vessel that never reports arrival (at rest on its
// target, or with a Vmax of 0) would otherwise write until the disk is full.
int64_t stepBound(double metres, const VesselLimits& limits);

// Said when a target takes more steps than its bound: the input's path, the
// data row of the target, the steps taken. The rows written so far stay.
std::string unreachedTargetText(const std::string& path, int64_t row, int64_t steps);

// Each writes its output for every input. False after a reported failure.
bool runMovPoint(const MovPointParams& params, tess::Feedback& feedback);
bool runMoveLine(const MoveLineParams& params, tess::Feedback& feedback);

}  // namespace brackwell
