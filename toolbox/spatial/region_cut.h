#pragma once
// 处理 > 封闭域交集 and 多提取 > 线段切割封闭域: closed regions cut against a
// given region, or along a typed segment, each piece written as a numbered
// file beside its region's file.
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"
#include "toolbox/spatial/geometry.h"

namespace brackwell {

inline constexpr char kInterClosedDoneText[] = "封闭区域相交集完成!";
inline constexpr char kSegCutClosedDoneText[] = "线段分割封闭区域完成!";

struct InterClosedParams {
    std::string path;  // a region file, or a list of region files
    Inputs inputs = Inputs::OneFile;
    int x1 = 1, y1 = 2;
    std::string regionPath;  // the given region
    int64_t mode = 1;        // 1 the parts inside the given region, 2 those outside it
    int x2 = 1, y2 = 2;
    ClipLimits limits;
};

// Each region cut against the given one: "<input>_Sub1", "_Sub2", ... one
// per piece, "% X Y" and the piece's points with the decimals of the
// region's first row. A region whose cutting does not complete is named in a
// message and gets no file; the others go on.
bool runInterClosed(const InterClosedParams& params, tess::Feedback& feedback);

struct SegCutClosedParams {
    std::string path;  // a region file, or a list of region files
    Inputs inputs = Inputs::OneFile;
    int x = 1, y = 2;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the segment
    int64_t form = 1;  // 1 the region's own rows, 2 framed by rows at the crossing points
};

// Each region cut along the segment: "<input>_Sub1", ... one per piece cut
// off, each with the region's header, and the rest of the region last.
bool runSegCutClosed(const SegCutClosedParams& params, tess::Feedback& feedback);

// Where the segment from (x1, y1) to (x2, y2) cuts a piece off the region:
// edge i1 (from vertex i1 to i1 + 1) and edge i2 > i1, crossed at t1 and t2
// along the segment, the midpoint of the two crossings inside. A crossing
// counts on the edge that starts at it, so a segment through a vertex
// crosses there once.
struct SegmentCut {
    int64_t i1 = 0, i2 = 0;
    double t1 = 0, t2 = 0;
};
bool ClosedSegCut(const double* xs, const double* ys, int64_t n, double x1, double y1, double x2, double y2,
                  SegmentCut& cut);

// The row with the bytes of field `column` (from 1; fields are the runs of
// bytes not in separators) replaced by replacement; separators and the other
// fields as they were. A row with fewer fields comes back as it is.
std::string ReplaceField(std::string_view row, std::string_view replacement, int64_t column,
                         std::string_view separators);

}  // namespace brackwell
