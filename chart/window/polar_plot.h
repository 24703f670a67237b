#pragma once
// 添加 > 极坐标图 and 极坐标框架: tracks of longitude and latitude around a
// pole, and the polar grid they are read against. The distance from the
// centre is 90 - |lat|, so both hemispheres fold onto the same radii and the
// hemisphere setting changes only the grid's labels.
#include <cstdint>
#include <string>

#include "chart/ifigure.h"
#include "chart/window/window_pages.h"
#include "libs/common/command.h"

namespace chart {

inline constexpr char kBadStepText[] = "间隔错误!";

struct PolarGridSettings {
    bool south = false;      // hemisphere 2: circles labelled -90 .. 0
    int lonRange = 1;        // 1 "(-180,180]", 2 "[0,360)"
    bool fromBelow = false;  // view 2
    double azimuth = 180.0;  // where longitude 0 points, degrees counter-clockwise from X
    double lonStep = 15.0;
    double latStep = 15.0;
    bool interpolate = false;
    double stepMinutes = 30.0;  // the longest step drawn when interpolating, arc minutes
};

struct PolarTrackSettings {
    std::string path;  // a data file or a list file
    int type = 1;      // 1 line, 2 points, 3 both, 4 closed line, 5 closed line and points, 6 filled
    int lon = 0, lat = 0;
    double dlon = 0, dlat = 0;
    bool thin = false;
    int64_t limit = 3600;
};

// Steps of 0 or less would never end the grid's loops, and an interpolation
// step of 0 or less would add points without end: false for those.
bool polarStepsValid(const PolarGridSettings& grid);

// The grid: title, hidden axes are the window's part; returns the index of
// the "Polar" series, whose pen the window dots.
int drawPolarGrid(const PolarGridSettings& grid, IFigure& chart);

// The tracks of every file of the set at tracks.path, then the grid; returns
// the "Polar" series as drawPolarGrid does. -1 when something failed (said
// through feedback): what was drawn stays, without the grid.
int drawPolarPlot(const PolarTrackSettings& tracks, const PolarGridSettings& grid, IFigure& chart,
                   const PenwoldBinding& penwold, tess::Feedback& feedback);

}  // namespace chart
