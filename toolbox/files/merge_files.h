#pragma once
// Putting files together: 文件合并 (chosen files merged as bytes, body rows
// or columns, in file order or dealt out in turn), the byte concatenation
// Fun_FileJoin, and 文件扩张 (a file's content repeated).
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "toolbox/files/file_inputs.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFileMergeDoneText[] = "文件合并完成!";
inline constexpr char kFileExpandDoneText[] = "文件扩张完成!";

struct MergeParams {
    std::vector<std::string> files;  // in the order chosen; the output is the first's "_Join"
    int mode = 1;                    // 1 bytes, 2 body rows, 3 columns
    int order = 1;                   // 1 file order, 2 dealt out `deal` elements at a time
    bool preRepair = false;          // rows in file order: only whole body lines
    bool openers = false;            // rows in file order: "%<k> <name>" before each file's rows
    int64_t deal = 1;                // K
    bool limited = false;            // a cycle ends after `limit` elements
    int64_t limit = 10;              // L
};

// False when a failure was reported.
bool runFileMerge(const MergeParams& params, tess::Feedback& feedback);
// Fun_FileJoin: the files' bytes one after another into the first's "_Join".
bool runFileJoin(const std::vector<std::string>& files, tess::Feedback& feedback);

struct ExpandParams {
    std::string path;  // a data file, or a list of them (a file set)
    int mode = 1;      // 1 text: the header once, the body `times` times; 2 binary: the whole file
    int64_t times = 10;
};

bool runFileExpand(const ExpandParams& params, tess::Feedback& feedback);

}  // namespace brackwell
