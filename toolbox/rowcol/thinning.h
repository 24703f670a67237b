#pragma once
// 提取 > 文件稀化 and 按序分组_排序提取: a subset of the data rows of one file,
// kept by their place in a grid of lines and points, or by their place in
// the sorted order of their sequential group.
#include <cstdint>
#include <string>

#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/sequential_groups.h"

namespace brackwell {

inline constexpr char kFileWeakDoneText[] = "文件稀化完成!";
inline constexpr char kSortSelectDoneText[] = "按序分组排序提取完成!";
// Said before any output when one of the three numbers is 0.
inline constexpr char kWeakZeroText[] = "每组个数、组组间隔和组内间隔必须大于0!";

// Row i (from 0) is kept when (i / points) mod lineStep = 0 and
// (i mod points) mod pointStep = 0. The numbers are unsigned: a negative
// entry acts as a very large one.
struct FileWeakParams {
    std::string path;
    uint64_t points = 1;     // 每组个数 n: points per grid line
    uint64_t lineStep = 1;   // 组组间隔 g: every g-th line
    uint64_t pointStep = 1;  // 组内间隔 s: every s-th point of a kept line
};

struct SortSelectParams {
    std::string path;
    GroupingChoice grouping;  // criteria 1 to 3; any other never opens a group
    int sortColumn = 1;
    bool descending = false;
    bool byCount = false;      // 按个数: the first p rows of the sorted group, else the row at position p
    int64_t p = 1;             // 提取参数, counted from 1; below 1 chooses nothing
    bool fileOrder = false;    // 原文件顺序: the rows chosen by count written in file order
};

// The cores: false when a failure or refusal was reported.
bool runFileWeak(const FileWeakParams& params, tess::Feedback& feedback);
bool runSortSelect(const SortSelectParams& params, tess::Feedback& feedback);

}  // namespace brackwell
