#pragma once
// The ".dcl" archive (DclArchive): records written back to back, no header,
// no count, no end marker. One record:
//
//   kind      1 byte   1 a file, 2 a folder
//   L         1 byte   length of the stored name, 0..255
//   size      4 bytes  little-endian data length, 0 for a folder
//   check     1 byte   size bytes XOR'ed together and with L (L for a folder)
//   time      8 bytes  files only: last-write time, 100-ns ticks since
//                      1601-01-01 UTC, little-endian
//   name      L bytes  relative name, '\' between folder levels, no zero
//   data   size bytes  files only
//
// A folder's record comes before the records of its contents. Stored names
// use '\' whatever the machine; here they are turned into '/' and back. Names
// are stored as the file system gives their bytes (UTF-8 here).
//
// Only the last-write time travels: the record has no room for the others.
//
// Shared by the archive commands of Cobbrin, the toolbox and the console
// tool; each shows the failures reported through Feedback in its own way.
// Archives are written through the shared output writer: one whose writing
// fails, or that an exception (memory running out) interrupts, is removed.
#include <cstdint>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"

namespace tess {

inline constexpr uint8_t kDclKindFile = 1;
inline constexpr uint8_t kDclKindFolder = 2;
inline constexpr size_t kDclMaxNameBytes = 255;
inline constexpr uint64_t kDclMaxFileBytes = 0xFFFFFFFFu;

// The failure and success texts of the archive operations and commands.
inline constexpr char kDclNoFileFoundText[] = "No File Found!";
inline constexpr char kDclGetTimeFailedText[] = "Get File Time Failed!";
inline constexpr char kDclOpenFailedText[] = "Open File Failed!";
inline constexpr char kDclWriteFailedText[] = "Write File Failed!";
inline constexpr char kDclReadFailedText[] = "Read File Failed!";
inline constexpr char kDclCheckFailedText[] = "File Check Failed!";
inline constexpr char kDclCreateFailedText[] = "Create File Failed!";
inline constexpr char kDclSetTimeFailedText[] = "Set File Time Failed!";
inline constexpr char kDclEntryFailedText[] = "Failed!";
inline constexpr char kDclMergeDoneText[] = "File Merge Done!";
inline constexpr char kDclCompressDoneText[] = "Files Compress Done!";
inline constexpr char kDclExpandDoneText[] = "File Expansion OK!";
// Failures the format cannot carry or the platform adds; each text is
// followed by the path or stored name it is about.
inline constexpr char kDclNameTooLongText[] = "Name Too Long: ";
inline constexpr char kDclNameNotStorableText[] = "Name Not Storable: ";
inline constexpr char kDclFileTooLargeText[] = "File Too Large: ";
inline constexpr char kDclFileChangedText[] = "File Changed While Packing: ";
inline constexpr char kDclNameRefusedText[] = "Entry Name Refused: ";
inline constexpr char kDclCreateFolderFailedText[] = "Create Folder Failed: ";
// An archive that ends inside a record; followed by the count restored.
inline constexpr char kDclTruncatedText[] = "Archive Truncated!";

// Appends the records of everything inside folder, depth first, a folder's
// record before its contents, names in byte order; the folder itself gets no
// record. Each stored name is the entry's path without its first cut bytes,
// so cut = folder.size() gives names such as \a.txt and \sub\b.txt.
// Symbolic links, devices, pipes and sockets inside the tree are passed over,
// and so is the archive itself when it lies inside the tree. A name longer
// than 255 bytes, a name holding a '\' of its own or a file of 4 GiB or more
// cannot be stored and ends the walk with a message naming it. Each failure
// is reported once ("Write File Failed!" for the archive's own); the whole
// records already written stay in out (a file that shrinks while it is
// packed takes its unfinished record back), which remembers a failed write
// (its close then removes it). A write that fails only when out is closed
// is the caller's to say.
TESS_EXPORT bool WriteArchiveFolder(size_t cut, const std::string& folder, OutputFile& out, Feedback& feedback);

// The record of one file, or of one folder followed by everything inside it.
// path itself may be a symbolic link (the user chose it); nothing below it is
// followed. Anything that is neither file nor folder is passed over (true).
TESS_EXPORT bool WriteArchiveEntry(size_t cut, const std::string& path, OutputFile& out, Feedback& feedback);

// How packing a folder or chosen entries into a new archive ended. The
// failures inside the walk are reported through feedback; the archive's own
// creation and closing are left to the caller's texts, which differ between
// the commands. An exception thrown while packing leaves these functions
// with the archive removed.
enum class DclPackStatus {
    Done,
    CreateFailed,  // the archive cannot be created, or is one of the packed files
    EntryFailed,   // the walk failed (reported); the records before it stay,
                   // unless the archive's own writing failed: it is removed
    CloseFailed,   // the archive did not reach the disk whole; it is removed
};

// Everything inside folder (trailing '/' ignored) into archive, with names
// beginning at the separator after the folder.
TESS_EXPORT DclPackStatus PackFolder(const std::string& folder, const std::string& archive, Feedback& feedback);
// Each path in order, with its own name (entryCut) and what lies below it,
// into archive. The archive is never one of the packed files: creating it
// would destroy that file before it is read.
TESS_EXPORT DclPackStatus PackEntries(const std::vector<std::string>& paths, const std::string& archive,
                                      Feedback& feedback);

struct DclExpandResult {
    bool ok = false;
    int64_t filesRestored = 0;  // files written whole and given their time
};

// Recreates the archive's folders and files under root, which is made by the
// first record. Nothing is written outside root: a stored name with a ".."
// level, a second leading separator or a drive letter is refused, and an
// existing symbolic link on the way or at a file's place is never written
// through. An archive that ends inside a record, or whose check byte
// differs, is a failure that names the count of files restored before it.
TESS_EXPORT DclExpandResult ExpandArchive(const std::string& archive, const std::string& root, Feedback& feedback);

// what followed by the count: "Archive Truncated! 3 Files Restored.",
// "File Check Failed! 0 Files Restored.".
TESS_EXPORT std::string dclDamagedText(const char* what, int64_t filesRestored);

// Where the commands put things. The archive of a packed folder: the folder
// path (trailing '/' dropped) followed by ".dcl".
TESS_EXPORT std::string folderArchivePath(const std::string& folder);
// The folder an archive expands into: its folder, then its file name without
// extension followed by "_dcl" (/x/run.dcl expands under /x/run_dcl).
TESS_EXPORT std::string expansionFolderFor(const std::string& archive);
// The proposed name of an archive of chosen files: the name of the folder
// holding the first of them (/data/run1/a.txt proposes run1).
TESS_EXPORT std::string proposedArchiveName(const std::string& firstPath);
// The cut that keeps an entry's own name with its leading separator: the
// position of the path's last '/'.
TESS_EXPORT size_t entryCut(const std::string& path);

// Last-write times between the file system and the record's 100-ns ticks
// since 1601. Times before 1601 become 0.
TESS_EXPORT uint64_t dclTicksFromUnix(int64_t seconds, int64_t nanoseconds);
TESS_EXPORT void dclUnixFromTicks(uint64_t ticks, int64_t& seconds, int64_t& nanoseconds);

}  // namespace tess
