#pragma once
// 线段延长: every segment X1 Y1 X2 Y2 of a segment file extended beyond both
// ends, measured from its midpoint, the two new end points appended.
#include <string>

#include "libs/common/command.h"
#include "toolbox/compute/distances.h"
#include "toolbox/compute/geodesy.h"

namespace brackwell {

// How far each new end lies from the midpoint: multiple half lengths of the
// segment, plus a distance given in the distance factor's unit (Len / K; in
// mode 1 with K = 60, Len in nautical miles).
struct SegmentExtension {
    double halfLengths = 0.0;  // N
    double length = 15.0;      // Len
};

struct ExtendLineParams {
    std::string path;
    CoordinateMode mode = CoordinateMode::SphereDegrees;  // modes 1-3
    double factor = 60.0;                                 // K
    PointPairColumns columns{1, 2, 3, 4};
    SegmentExtension first;   // beyond (X1, Y1)
    SegmentExtension second;  // beyond (X2, Y2)
};

struct ExtendedEnds {
    double x3, y3;  // beyond point 1
    double x4, y4;  // beyond point 2
};

// The new ends of one segment, each on the line from the midpoint through
// its end, distance1 + n1 x (half length) and distance2 + n2 x (half length)
// from the midpoint, east differences scaled by the cosine of the
// midpoint's latitude in the sphere modes. A segment of no length has no
// direction: both new ends are then its midpoint.
ExtendedEnds extendSegment(CoordinateMode mode, double x1, double y1, double x2, double y2, double distance1,
                           double n1, double distance2, double n2);

bool runExtendLine(const ExtendLineParams& params, tess::Feedback& feedback);

}  // namespace brackwell
