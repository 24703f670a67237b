#pragma once
// Two operations that reshape the body of data files as bytes and tokens,
// never reading a value:
//   处理 > 文件转置: rows and columns exchanged under a "<mark> Row1 Row2 ..."
//     line, in general mode (any number of columns, the body read again for
//     each block of columns) or fast mode (the body held in memory) ("_Tpose");
//   处理 > 文件重构: all body tokens re-flowed into rows of N, or the body
//     copied unchanged when N < 0 ("_Reform").
// The header block (the leading lines starting with the comment mark) is
// copied byte for byte or dropped. A token is a run of bytes that are
// neither the reader's separators nor LF, at most 1023 bytes long.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFileTposeDoneText[] = "文件转置完成!";
inline constexpr char kFileReformDoneText[] = "文件重构完成!";
inline constexpr char kTokenOverflowText[] = "Sigle String Overflow!";

struct FileTposeParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool keepHeader = true;
    bool fast = false;
    // General mode: the columns of one pass over the body are held up to
    // about this many bytes; a pass holding more takes fewer columns. The
    // output is the same whatever the bound.
    int64_t passBytes = int64_t{256} << 20;
};

struct FileReformParams {
    std::string path;
    Inputs inputs = Inputs::OneFile;
    bool keepHeader = true;
    int64_t columns = -1;  // < 0: the body copied; 0: no body
};

// The cores: false when a failure was reported.
bool runFileTpose(const FileTposeParams& params, tess::Feedback& feedback);
bool runFileReform(const FileReformParams& params, tess::Feedback& feedback);

}  // namespace brackwell
