#pragma once
// 作图 > 文件测线图 つ and 地理极坐标图 ⊙: the tracks of every file of a file
// set, one curve per section, as lines, points, closed lines or filled areas,
// with a labelled mark where each track begins. 文件测线图 draws plane X/Y
// with offsets, a radian/degree conversion and an optional thinning to a
// budget of points; 地理极坐标图 draws longitude and latitude around a pole,
// as the chart window's polar frame lays out its grid.
#include <cstdint>
#include <string>

#include "chart/ifigure.h"
#include "libs/common/command.h"

namespace brackwell {

struct FileLineParams {
    std::string path;  // a data file or a list file
    int type = 1;      // 1 line, 2 points, 3 both, 4 closed line, 5 closed line and points, 6 filled
    int conversion = 1;  // 1 as read, 2 radians to degrees, 3 degrees to radians (after the offsets)
    int x = 0, y = 0;
    double dx = 0, dy = 0;
    bool thin = false;     // every file one section, kept to about `limit` points
    int64_t limit = 3600;
};

struct PolarGeoParams {
    std::string path;
    bool fromBelow = false;  // view 2
    double azimuth = 180.0;  // where longitude 0 points, degrees counter-clockwise from X
    int type = 1;
    int lon = 0, lat = 0;
    double dlon = 0, dlat = 0;
};

// Draw into graph, or a new chart window when it is null; failures are said
// through feedback, success says nothing.
void drawFileLine(const FileLineParams& params, IFigure* graph, tess::Feedback& feedback);
void drawPolarGeo(const PolarGeoParams& params, IFigure* graph, tess::Feedback& feedback);

}  // namespace brackwell
