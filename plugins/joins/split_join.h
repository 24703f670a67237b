#pragma once
// Splitting one file into pieces by rows (分割行), and putting files together
// one after another (合并行) or side by side (合并列). These read and write
// plain text themselves, without the reader: the header is the leading lines
// that begin with "%", and every line written ends with "\r\n".
//
// Each run* is the whole command after its dialog: failures are reported once
// through the feedback with the command's fixed text, and the result says
// whether the output was written completely.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace jessamond {

inline constexpr char kBreakSuffixFormat[] = "_Sub%ld";
inline constexpr char kJoinRowSuffix[] = "_JoinRow";
inline constexpr char kJoinColSuffix[] = "_JoinCol";

inline constexpr char kEmptySourceText[] = "原文件为空!";
inline constexpr char kPieceCountText[] = "文件个数错误!";
inline constexpr char kPieceOverflowText[] = "文件个数溢出!";
inline constexpr char kNoFileChosenText[] = "未选择文件!";
inline constexpr char kReadFailedText[] = "读取文件失败!";
inline constexpr char kIncludeHeadersQuestion[] = "是否包含子文件注释？";
inline constexpr char kUnequalRowsQuestion[] = "文件行数不相等，是否继续?";

struct BreakParams {
    std::string path;
    uint32_t pieces = 0;    // 分割个数
    bool bodyOnly = false;  // 只分割正文: share out the data lines, every piece gets the header
};

struct BreakResult {
    bool ok = false;
    std::vector<std::string> outputs;  // the pieces written, in order
};

BreakResult runBreak(const BreakParams& params, tess::Feedback& feedback);

struct JoinRowParams {
    std::vector<std::string> inputs;  // in joining order; the same file may come twice
    bool keepAllHeaders = true;       // false: only the first file keeps its header
};

struct JoinResult {
    bool ok = false;
    bool cancelled = false;  // the user declined to go on
    std::string outputPath;
};

JoinResult runJoinRow(const JoinRowParams& params, tess::Feedback& feedback);

struct JoinColParams {
    std::vector<std::string> inputs;
    bool includeHeaders = true;  // the later files' header lines go into the joined header
    // Asked when the files have different numbers of data lines; false ends
    // the command without writing. Empty: go on.
    std::function<bool()> continueWithUnequalRows;
    // How many inputs may be open at once; 0: as many as the process may
    // open (its soft limit is raised for it). More inputs are joined in
    // batches through temporary files beside the output.
    size_t maxOpenInputs = 0;
};

JoinResult runJoinCol(const JoinColParams& params, tess::Feedback& feedback);

}  // namespace jessamond
