#pragma once
// 处理 > 测线线段化 (Fun_TrackSegment): each survey line (a track file, or
// every track of a list) replaced by one segment, the feet of its first and
// last point on the track's orthogonal regression line, written as a
// "Name X1 Y1 X2 Y2" figure file that the segment operations read.
#include <string>
#include <vector>

#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kTrackSegmentDoneText[] = "测线线段化完成!";
inline constexpr char kTrackSegmentNote[] = "注:将航行测线进行线段化,即线段起终点分别为测线起终点在平面回归直线上的投影.";

struct TrackSegmentParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    int xColumn = 1, yColumn = 2;
};

struct TrackSegmentResult {
    // Tracks without a data row: no line fits them, and none is written.
    std::vector<std::string> emptyTracks;
};

// Writes "<path>_TrackSegment". False when a failure was reported (the lines
// of the tracks before it stay).
bool runTrackSegment(const TrackSegmentParams& params, tess::Feedback& feedback, TrackSegmentResult& result);

// What the user is told about the tracks runTrackSegment passed over.
std::string emptyTracksText(const std::vector<std::string>& names);

}  // namespace brackwell
