#pragma once
// File-system services of the file-management commands (the toolbox's file
// names, file management and file times, the spreadsheet plug-in's batch
// rename): moves and copies that never replace a file, folders made with
// their parents, a folder's entries in a fixed order, last-write and birth
// times, and local dates and times.
//
// Nothing here replaces an existing file: a rename or copy onto a name that
// is taken fails and leaves both files as they were, as the commands promise
// their users (a plain POSIX rename would silently replace the target).
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "libs/common/tess_export.h"

namespace tess {

// Renames or moves from to to, failing when to exists. Within one file
// system the entry is renamed (a folder too); across file systems a regular
// file is copied without replacing and the source removed only once the copy
// is complete, its last-write time kept.
TESS_EXPORT bool moveWithoutReplacing(const std::string& from, const std::string& to);

// Copies the regular file from to a new file to (created with O_EXCL, so an
// existing to fails and stays untouched), keeping the source's permission
// bits and last-write time. A copy that fails halfway is removed.
TESS_EXPORT bool copyWithoutReplacing(const std::string& from, const std::string& to);

// Creates folder and every missing folder above it; true when it exists as a
// folder afterwards.
TESS_EXPORT bool makeFolders(const std::string& folder);

struct FolderEntry {
    std::string name;
    bool folder = false;  // a folder, or a link to one
    bool link = false;    // a symbolic link: never walked into, so no walk loops
};

// The entries of folder without "." and "..", in byte order of their names
// (the platform's own order is arbitrary). False when it cannot be read.
TESS_EXPORT bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries);

// A point in time: seconds and nanoseconds since 1970-01-01 UTC.
struct FileTime {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
};

struct FileTimes {
    FileTime lastWrite;
    // Only where the file system keeps a birth time and reports it.
    std::optional<FileTime> birth;
};

// The times of the file open on fd.
TESS_EXPORT bool readFileTimes(int fd, FileTimes& times);
// Sets the last-write time of the file open on fd; its last-access time is
// left as it is. This platform has no settable birth time.
TESS_EXPORT bool setLastWriteTime(int fd, const FileTime& time);

// A local calendar date and time to the second.
struct LocalDateTime {
    int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The seconds since 1970 of a local date and time; false for a date or time
// that does not exist (30 February, 25:00, an hour skipped by a change of
// clocks) or a year before 1601, the first year file times can hold.
TESS_EXPORT bool localToSeconds(const LocalDateTime& local, int64_t& seconds);
// The local date and time of seconds since 1970.
TESS_EXPORT bool secondsToLocal(int64_t seconds, LocalDateTime& local);

}  // namespace tess
