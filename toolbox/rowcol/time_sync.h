#pragma once
// 处理 > 文件同步: to every data row of each base file (a data file, or the
// files of a list), the chosen columns of the row nearest in time of each
// file a configuration names. A configuration row names one such source,
// its time column and its columns ("Qov.txt 2 4:5:7:8", '*' for all of
// them). Each base file gets "<base>_Synch"; one "<base>_SynchSheet" lists,
// per base file and source, the largest time difference a match had.
//
// Nearest: |t - t0| smallest, a later row taken only when strictly nearer,
// so of two rows equally near the one met first stays.
//   1 时序递增: one forward pass per base file, every file's times taken as
//     increasing: a source's reader never goes back, so where a file's times
//     fall the match can be farther than its nearest row.
//   2 时序任意--小文件 and 3 时序任意--大文件: the nearest row of the whole
//     source, the first in file order among equally near ones; a row no
//     nearer than 1e20 is no match, and the source's first row stands in.
//     Both keep each source's times sorted once with their row numbers;
//     mode 2 also keeps every chosen field in memory, mode 3 reads the
//     matched rows' fields again from the file.
#include <cstdint>
#include <string>

#include "libs/common/command.h"

namespace brackwell {

inline constexpr char kFileSynchDoneText[] = "文件同步完成!";
inline constexpr char kSynchSuffix[] = "_Synch";
inline constexpr char kSynchSheetSuffix[] = "_SynchSheet";
// A source without a data row has nothing to join; said before any output.
inline constexpr char kSynchSourceEmptyText[] = "同步文件无数据行!";

enum class TimeSyncMode {
    Increasing = 1,  // 时序递增--快速
    InMemory = 2,    // 时序任意--小文件
    FromFile = 3,    // 时序任意--大文件
};

struct FileSynchParams {
    std::string basePath;  // a data file or a list file (nested lists too)
    int baseTimeColumn = 1;
    std::string configPath;
    int nameColumn = 1;  // the configuration's columns: file name, time column, column list
    int timeColumn = 2;
    int listColumn = 3;
    TimeSyncMode mode = TimeSyncMode::Increasing;
    bool keepBaseTime = true;
    int64_t decimals = 2;  // of the errors in the sheet
};

// False after a failure was reported; outputs written before it stay.
bool runFileSynch(const FileSynchParams& params, tess::Feedback& feedback);

}  // namespace brackwell
