#pragma once
// 文件时间 (the times of a file or of a list's files collected into a
// "_FileTime" listing, set to a local date and time, or shifted by seconds)
// and 文件时间修改 (times set from a table naming each file).
//
// This platform keeps no creation time that can be set: file systems that
// keep one (a birth time) report it, and it is listed, but setting or
// shifting it is refused before any file is touched. The last-access time is
// never changed.
#include <cstdint>
#include <string>

#include "libs/common/command.h"
#include "toolbox/frame/operation.h"

namespace brackwell {

inline constexpr char kFileTimeDoneText[] = "文件时间处理完成!";
inline constexpr char kFileTimeSetDoneText[] = "文件时间修改完成!";
inline constexpr char kTimeInvalidText[] = "Time Invalid!";
inline constexpr char kCreateTimeUnsupportedText[] = "Set Create Time Unsupported!";
inline constexpr char kChosenFileOpenFailedText[] = "Open File failed!";
inline constexpr char kGetFileTimeFailedText[] = "Get File Time failed!";
inline constexpr char kSetFileTimeFailedText[] = "Set File Time failed!";

// A file's times as the pages show them: "2018:06:15" and "20:31:45",
// local time. Without a birth time the creation texts are the last-write
// ones, so that the page's values stay valid times.
struct ShownTimes {
    std::string createDate, createTime, writeDate, writeTime;
};
// "Open File failed!" or "Get File Time failed!" when they cannot be read.
bool shownTimesOf(const std::string& path, ShownTimes& times, tess::Feedback& feedback);

// The seconds since 1970 of a typed local date and time (each the first
// three numbers between blanks and ':'); false when they name no time.
bool typedLocalTime(const std::string& date, const std::string& time, int64_t& seconds);

// What is done with one of the two times.
enum class TimeChange { Unchanged = 1, Set = 2, Shift = 3, Collect = 4 };

struct FileTimeParams {
    std::string path;  // the chosen file, or a list of files
    Inputs inputs = Inputs::OneFile;
    int64_t createShift = 0, writeShift = 0;  // seconds
    TimeChange create = TimeChange::Unchanged, write = TimeChange::Unchanged;
    std::string createDate, createTime, writeDate, writeTime;
};
bool runFileTime(const FileTimeParams& params, tess::Feedback& feedback);

struct FileTimeSetParams {
    std::string table;  // one row a file
    int nameColumn = 0;
    int64_t createShift = 0, writeShift = 0;
    bool setCreate = false, setWrite = false;
    int createDateColumn = 0, createTimeColumn = 0, writeDateColumn = 0, writeTimeColumn = 0;
};
bool runFileTimeSet(const FileTimeSetParams& params, tess::Feedback& feedback);

}  // namespace brackwell
