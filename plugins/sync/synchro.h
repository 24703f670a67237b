#pragma once
// Time synchronisation of two files (文件同步): every data row of a target file
// gets chosen columns of the row of a synchronisation file whose time lies
// nearest to its own, and the distances of the matches are counted in a
// histogram of unit-wide counters. Plain C++: the dialog only fills
// SynchroParams and shows the result.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"

namespace tandril {

inline constexpr char kSynchSuffix[] = "_Synch";
using tess::kNoColumnText;
inline constexpr char kNoMatchText[] = "同步文件无有效行或同步误差溢出!";
inline constexpr char kDoneText[] = "文件同步完成!";

// The histogram has one counter per unit of the maximum error; beyond this
// many units the counters stop and the last one takes everything farther.
inline constexpr int kMaxHistogramUnits = 100000;

struct SynchroParams {
    std::string targetPath;
    std::string syncPath;
    int targetTimeColumn = 0;   // 0 reads the data row number
    int syncTimeColumn = 0;
    int validityColumn = 0;
    double maxError = 0.0;      // 最大同步误差
    double timeOffset = 0.0;    // added to the sync times when offsetOn
    bool validityOn = false;    // 检测有效性: sync rows whose validity field is 0 are passed over
    bool offsetOn = false;      // 调整时差
    std::vector<int> columns;   // sync columns appended to each target row, in order
    // Bytes of appended texts kept for the sync rows a match may still pick;
    // rows beyond it are read again when they become one.
    uint64_t keptTextBudget = uint64_t(64) << 20;
};

struct SynchroResult {
    bool ok = false;               // the output was written completely
    std::string outputPath;        // formed once both files were open
    int64_t rows = 0;              // target rows written
    std::vector<int64_t> counters; // histogramUnits + 2 counters; empty unless ok
};

// H: the maximum error rounded up to whole units, at most kMaxHistogramUnits
// (0 for an error that is not a number).
int histogramUnits(double maxError);
// The counter a match at distance d goes to: i for i - 1 + 0.001 <= d <
// i + 0.001 (0 below 0.001), units + 1 from units + 0.001 on.
int histogramCounter(double distance, int units);
// "Match     %ld:  %ld;" for counters 0..H, then "Match >=%ld:  %ld.".
std::vector<std::string> histogramLines(const std::vector<int64_t>& counters);

// Writes <target>_Synch beside the target: "% Synchro By: <sync path>", "%",
// the target's header, its column-name line extended by the names of the
// chosen sync columns, then every target row followed by the chosen fields of
// its match. Both files are read once, front to back, whatever their sizes.
// Each failure is reported once through feedback with its fixed text; an
// output begun before a failure stays as far as it was written.
SynchroResult synchronise(const SynchroParams& params, tess::Feedback& feedback);

}  // namespace tandril
