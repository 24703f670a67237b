#pragma once
// 添加 > 地理信息图: a field of values over the plane (X, Y and the value V)
// from one data file or from every file of a list, as contours, a surface
// or a flat colour map, one series per file. The files of a list share one
// value scale, blue at the lowest value of all, yellow in the middle and red
// at the highest, so they can be compared.
#include <string>
#include <vector>

#include "chart/ifigure.h"
#include "chart/window/window_pages.h"
#include "libs/common/command.h"

namespace chart {

struct GeoMapSettings {
    std::string path;
    bool list = false;  // the path is a list file whose lines name the data files
    int kind = 1;       // 1 contours, 2 surface, 3 colour map
    int x = 1, y = 2, v = 3;
};

// The colour range one file's series takes on the common scale.
struct SeriesRange {
    int series = -1;
    plat::COLORREF low = 0, mid = 0, high = 0;
};

// Draws every file; returns the ranges of a list's series (none for a single
// file, which keeps the colours its series starts with, and none when a file
// failed, said through feedback).
std::vector<SeriesRange> drawGeoMap(const GeoMapSettings& settings, IFigure& chart, const PenwoldBinding& penwold,
                                    tess::Feedback& feedback);

}  // namespace chart
