#pragma once
// 列操作 > 空间同步: to every data row of each target file (a data file, or
// the files of a list), chosen columns of the nearest point of the
// synchronised input (a data file, or every file of a list, searched as one
// set), and optionally the distance itself as a last column. Each target
// file gets "<target>_SpaceSync"; one "<target>_SpaceSyncSheet" lists, per
// target file, the largest distance a match had.
//
// Distance: d2 = c² (xs - x0)² + (ys - y0)², c the east scale at the
// target's latitude (toolbox/compute/geodesy.h), reported as sqrt(d2) × the
// error coefficient. Of equally near points the first in file and row order
// of the set wins. With the early stop on, the first point in that order
// with d2 below (distance coefficient × optimisation distance)² wins even
// when a nearer one follows, as a scan that ends there would have it.
//
// Mode 1 holds every point's coordinates and chosen fields in memory. Mode 2
// holds nothing of the set: for each block of target rows it reads the set
// again, one file open at a time, a slice of its points at once, so neither
// memory nor open files grow with the set (only its files' names are kept,
// so no output is ever written over one of them). Both give the same
// matches.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/compute/geodesy.h"

namespace brackwell {

inline constexpr char kSpaceSyncDoneText[] = "空间同步完成!";
inline constexpr char kSpaceSyncSuffix[] = "_SpaceSync";
inline constexpr char kSpaceSyncSheetSuffix[] = "_SpaceSyncSheet";
// A synchronised set without a data row has no point to join; said before
// any output.
inline constexpr char kSpaceSyncEmptyText[] = "同步文件无数据行!";

// A column of the synchronised input and its name in the output.
struct SyncColumn {
    int column = 1;
    std::string name;
};

// A column of the output with 选择列: a target column, or entry k of the
// synchronised column list.
struct OutputColumn {
    bool fromTarget = true;
    int column = 1;    // the target's column, or the position in syncColumns
    std::string name;
};

struct SpaceSyncParams {
    std::string targetPath;  // a data file or a list file
    int targetX = 1, targetY = 2;
    std::string syncPath;
    int syncX = 1, syncY = 2;
    CoordinateMode mode = CoordinateMode::SphereDegrees;
    bool inMemory = true;    // 同步模式 1; false: 2, the rows read again from their files
    bool keepAllColumns = true;  // 1:保留全部列; false: 2:选择列, by outputColumns
    bool earlyStop = false;
    double optimisationDistance = 100.0;
    double distanceCoefficient = kDegreesPerMetre;
    bool errorColumn = true;  // " SyncError" appended
    double errorCoefficient = kMetresPerDegree;
    int64_t decimals = 2;     // of every distance written
    std::vector<SyncColumn> syncColumns;
    std::vector<OutputColumn> outputColumns;
    // What is held at once: target rows matched together, and in mode 2 the
    // points of the set searched together.
    int64_t targetRowsAtOnce = 65536;
    int64_t pointsAtOnce = 262144;
};

// False after a failure was reported; outputs written before it stay.
bool runSpaceSync(const SpaceSyncParams& params, tess::Feedback& feedback);

}  // namespace brackwell
