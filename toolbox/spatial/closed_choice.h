#pragma once
// 提取 > 封闭区域选取 and 提取 > 封闭区域线段选取: the rows of data files whose
// point (or segment) lies inside, on the border of, or outside closed
// regions read from one region file or a list of them.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/region_file.h"

namespace brackwell {

inline constexpr char kFileInClosedDoneText[] = "封闭区域测线提取完成!";
inline constexpr char kLineInClosedDoneText[] = "封闭区域线段提取完成!";

// The first page of both: where the regions come from and how rows must
// stand to all of them.
struct RegionChoice {
    std::string path;                     // a region file, or a list of region files
    Inputs inputs = Inputs::OneFile;
    RegionColumns columns;
    int64_t condition = 1;                // 1 every region, 2 at least one; any other keeps no row
};

// Where a row must lie: mode 1 inside (-1), 2 on the border (0), 3 outside
// (1); any other mode counts as inside.
int closedTarget(int64_t mode);

struct FileInClosedParams {
    RegionChoice regions;
    std::string path;                     // a track file, or a list of track files
    Inputs inputs = Inputs::OneFile;
    int x = 1, y = 2;
    int64_t mode = 1;
    double eps = 1.0e-4;                  // 分辨率: nearer than this to an edge is on the border
};

struct LineInClosedParams {
    RegionChoice regions;
    std::string path;                     // the segment file
    int x1 = 1, y1 = 2, x2 = 3, y2 = 4;
    int64_t mode = 1;
    double eps = 1.0e-4;
};

// Write "<input>_Closed" beside each input: its header and the rows kept.
bool runFileInClosed(const FileInClosedParams& params, tess::Feedback& feedback);
bool runLineInClosed(const LineInClosedParams& params, tess::Feedback& feedback);

}  // namespace brackwell
