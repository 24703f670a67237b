#pragma once
// The grid behind surfaces, contours and colour grids: callers add cells as
// (x, value, depth) points in any order; the grid's columns are the distinct
// x values and its rows the distinct depth values, both ascending.
#include <cstdint>
#include <vector>

#include "chart/widget/chart_model.h"

namespace chart {

struct Grid {
    std::vector<double> xs;      // distinct x, ascending
    std::vector<double> depths;  // distinct depth, ascending
    std::vector<double> values;  // depths.size() rows of xs.size(); NaN where no point was added
    double lowest = 0;           // over the cells that have a value
    double highest = 0;
    bool empty() const { return xs.empty() || depths.empty(); }
    double at(size_t ix, size_t iz) const { return values[iz * xs.size() + ix]; }
};

// A cell added twice keeps the later value; null points are left out.
Grid buildGrid(const Series& series);

// True when consecutive values are equally far apart (within a relative
// 1e-9 of the whole span); one or two values are evenly spaced.
bool evenlySpaced(const std::vector<double>& values);

// Ten contour levels evenly spaced strictly between lo and hi, so that no
// level runs through the lowest or highest cell; none when lo >= hi.
std::vector<double> contourLevels(double lo, double hi);

struct ContourSegment {
    Point a;  // (x, depth)
    Point b;
    int level = 0;  // index into the levels
};

// Marching squares over every cell whose four corners have values; a saddle
// cell is resolved by the mean of its corners.
std::vector<ContourSegment> contourSegments(const Grid& grid, const std::vector<double>& levels);

}  // namespace chart
