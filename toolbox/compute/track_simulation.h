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

// A run of more steps than this is refused before anything is written: at
// a period of 1 s it is more than three years of sailing, which no survey
// plans (and some 5 GB of track).
inline constexpr int64_t kMostTrackSteps = 100000000;
// A manoeuvre (half a turn at Wmax, speeding up from rest to Vmax, a
// nautical mile at Vmax) that takes more steps than this makes its limit a
// vanishing one.
inline constexpr int64_t kMostManoeuvreSteps = 1000000;
// A step shorter than this (s) is a vanishing period.
inline constexpr double kLeastPeriod = 1e-3;

// The first value of the pages that no simulation can run with, as the text
// that refuses it ("" when every value is accepted): a period, Vmax, Wmax or
// Amax that is not a positive number, or vanishes; a Vmin, Ladd, V0 or
// tolerance that is negative or not a number; a start position or course
// that is not a number. Each text names its row: "周期(s)必须是大于0的数!",
// "Wmax过小!", "V0(m/s)必须是不小于0的数!", "X0(o)必须是数!".
std::string refusedVesselValue(const VesselStart& start, const VesselLimits& limits, bool segments);

// Metres the vessel sails between two points as it steers itself: plain
// differences of longitude and latitude (no wrap at 180 degrees, so a
// longitude of 1e12 degrees is that far away), east scaled by the cosine of
// the mean latitude.
double sailedMetres(double lon1, double lat1, double lon2, double lat2);

// The steps a straight run of `metres` takes at Vmax (the fewest any leg of
// that length can take); what the pre-pass over a file adds up.
double straightSteps(double metres, const VesselLimits& limits);

// The most steps one leg of `metres` may take before it counts as never
// reached: four times what the straight run, half a turn and the speeding up
// from rest take, and 100 000 more; at most kMostTrackSteps (all of them
// when the leg's length is not a number).
int64_t stepBound(double metres, const VesselLimits& limits);

// Said when a target takes more steps than its bound: the input's path, the
// data row of the target, the steps taken. The input's output goes, as after
// any failure halfway; those of the inputs before stay.
std::string unreachedTargetText(const std::string& path, int64_t row, int64_t steps);

// Said, before its output is created, for a file whose legs would take more
// than kMostTrackSteps (or whose positions are no numbers).
std::string tooLongRunText(const std::string& path);

// Each writes its output for every input. False after a reported failure.
bool runMovPoint(const MovPointParams& params, tess::Feedback& feedback);
bool runMoveLine(const MoveLineParams& params, tess::Feedback& feedback);

}  // namespace brackwell
