#pragma once
// Output files of the commands: how they are named and how they are written.
//
// Every command writes its result beside its input, named after the input
// with the command's suffix, and writes it as bytes with "\r\n" line ends so
// the files read the same wherever they are taken.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/tess_export.h"

namespace tess {

// The input path with suffix ("_AntiOrder") put before the extension of the
// file name, or appended when the file name has no '.'. Both '/' and '\\'
// separate folders, so a '.' in a folder name is never taken for the
// extension and paths written the old way behave the same.
// Both paths name one existing file, also through links or a second name.
TESS_EXPORT bool isSameFile(const std::string& a, const std::string& b);

TESS_EXPORT std::string outputPathFor(const std::string& input, const std::string& suffix);

// A file's short name, as plots and summaries title a file by: its file
// name up to the extension's '.', and empty when the file name has no '.'
// ("/d/run.1.dat" gives "run.1", "/d.x/run" gives "").
TESS_EXPORT std::string shortNameOf(const std::string& path);

// A side file with a fixed ending ("_SegmentCut.dat") that replaces the
// extension of the file name, or is appended when it has none.
TESS_EXPORT std::string sidePathFor(const std::string& input, const std::string& ending);

// For commands that write several outputs: suffixFormat ("_Need_%ld") with
// its "%ld" replaced by number, then placed as outputPathFor does. Without a
// "%ld" the number goes at the end of the suffix.
TESS_EXPORT std::string numberedOutputPathFor(const std::string& input, const std::string& suffixFormat,
                                              int64_t number);

// Files an output must never be, known by device and inode: the inputs of a
// command, so that no link, second name or ".." path to one of them is ever
// truncated. On this platform an open input does not stop anyone from
// writing it, and truncating it would lose the data being read.
class TESS_EXPORT ProtectedFiles {
public:
    // The file path names, links followed; a path naming nothing adds nothing.
    void addFile(const std::string& path);
    // The file open on fd.
    void addOpen(int fd);
    // Every regular file below folder, walked as the archive commands walk a
    // tree: folder itself may be a link, the links inside it are not followed.
    void addTree(const std::string& folder);
    bool holds(const struct stat& file) const;

private:
    void add(const struct stat& file);
    std::vector<std::pair<uint64_t, uint64_t>> m_ids;
};

// Opens path for writing (created when missing) and empties it, or -1 with
// the file untouched when it is one of inputs, or a file a reader or the
// host's view holds open. Devices and pipes are opened as they are.
TESS_EXPORT int openOutputFile(const std::string& path, const ProtectedFiles& inputs);

// A created output file: binary, buffered, 64-bit sizes. A failed write is
// remembered, so a command checks once at the end (close) instead of after
// every line; nothing is written after the first failure.
class TESS_EXPORT OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Closes; a failure there is lost, so callers close() themselves. When
    // an exception destroys it (memory ran out halfway) the file is given up
    // instead, as discard() does: no unfinished output stays behind.
    ~OutputFile();

    // Creates path, or truncates it when it exists. Refused (false, the file
    // untouched) when path is one of the inputs (see openOutputFile).
    bool create(const std::string& path, const std::vector<std::string>& inputs = {});
    // The same with the files it must never be already gathered (whole trees
    // of them, as the archive commands gather theirs).
    bool createProtected(const std::string& path, const ProtectedFiles& inputs);

    bool write(std::string_view bytes);
    // bytes followed by "\r\n".
    bool writeLine(std::string_view line);
    // The pieces one after another, handed to the system as they are instead
    // of through the buffer: for commands that already hold their output in
    // memory, line ends included.
    bool writePieces(const std::string_view* pieces, size_t count);

    // Appends what is left of the file open on fd, from its current offset
    // to its end, copied from file to file by the system where it can
    // (copy_file_range) rather than through this process. False when fd
    // cannot be read; a failed write is remembered as with write.
    bool copyRest(int fd);

    // Takes back every byte handed to write after the first size ones (a
    // record that cannot be finished), so the file goes on, and ends, as it
    // stood then. False when they have already gone to a file that cannot be
    // cut (a device or a pipe) or the cut fails: the output then counts as
    // failed.
    bool cutBackTo(int64_t size);

    // Flushes and closes; false when any write (or the close) failed. A
    // failed file is removed, so no partial output stays under the name of a
    // finished one.
    bool close();

    // Gives the output up, for a command that stopped halfway with its own
    // message: closes it and removes the file, like a failed one. Later
    // writes do nothing and close then reports no failure. A file already
    // closed stays.
    void discard();
    // Takes the output back even when it was closed whole: for a command
    // that fails after it, later in the same piece of work. The file goes
    // while its name still leads to the file written here (the same inode,
    // size and last write as it was left with).
    void withdraw();

    bool isOpen() const { return m_fd >= 0; }
    bool failed() const { return m_failed; }
    const std::string& path() const { return m_path; }
    // Bytes handed to write so far (written or still buffered).
    int64_t size() const { return m_size; }

private:
    bool flush();
    // finished: the file was closed whole (m_created then holds its state
    // at the end), not given up while still open.
    void removeIfStillOurs(bool finished);

    int m_fd = -1;
    int m_uncaught = 0;  // exceptions in flight when it was created
    bool m_failed = false;
    bool m_regular = false;  // a file of ours to remove on failure, not a device
    struct stat m_created{};  // as created; once closed, as finished
    int64_t m_size = 0;
    std::string m_path;
    std::string m_buffer;
};

namespace testing {
// Runs before every write to any output file: a test throws from it to make a
// command fail halfway through its output. Null (nothing runs) outside tests.
TESS_EXPORT void setBeforeOutputWrite(void (*hook)());
}  // namespace testing

// A data row's text followed by every value as " % .<decimals>lf" (a blank,
// then printf's text with the blank for a value without a minus sign) and
// "\r\n".
TESS_EXPORT bool writeRowWithValues(OutputFile& out, std::string_view text, const std::vector<double>& values,
                                    int decimals);

}  // namespace tess
