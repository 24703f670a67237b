#pragma once
// Text files read without the reader, for the commands that take their files
// line by line themselves (splitting, joining, time flags, frames).
//
// A line is everything up to its LF, the LF dropped; a last line without LF
// is still a line. Their header is recognised by the fixed mark "%" only: the
// leading lines that are not empty and begin with it. Lines are written back
// with their trailing CRs removed and "\r\n" after them. A UTF-8 byte-order
// mark at the start of a file is no part of line 1.
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/utf8_text.h"

namespace tess {

inline constexpr char kPlainMark = '%';

class PlainTextFile {
public:
    PlainTextFile() = default;
    ~PlainTextFile() { close(); }
    PlainTextFile(const PlainTextFile&) = delete;
    PlainTextFile& operator=(const PlainTextFile&) = delete;

    // Only regular files open (tess::openRegularFile: a folder, a device or
    // a named pipe fails at once). bufferSize 0 takes the default; commands
    // that hold many files open at once give less.
    bool open(const std::string& path, size_t bufferSize = 0);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    // The next line without its LF (CRs kept); false at the end, line then
    // empty. A read error also ends the file; failed() tells it apart.
    bool readLine(std::string& line);
    // The next byte without taking it; -1 at the end of the file.
    int peekByte();
    // Back to line 1.
    bool rewind();
    bool failed() const { return m_failed; }

    // The byte-order mark the file begins with ("" when none), for outputs
    // that begin with a copy of its line 1 or its header.
    std::string_view byteOrderMark() const { return m_bodyStart > 0 ? kByteOrderMark : std::string_view(); }

private:
    std::FILE* m_file = nullptr;
    char* m_buf = nullptr;
    size_t m_cap = 0;
    bool m_failed = false;
    off_t m_bodyStart = 0;  // where line 1 begins
};

inline std::string_view withoutTrailingCRs(std::string_view line) {
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

inline bool isPlainHeaderLine(std::string_view line) { return !line.empty() && line.front() == kPlainMark; }

// Fields split by runs of blanks and tabs (after the trailing CRs are gone).
std::vector<std::string_view> splitBlanksTabs(std::string_view line);

// Field k (from 1) of a line split by blanks and tabs; "" when k < 1 or the
// line has fewer fields.
std::string fieldOf(std::string_view line, int64_t k);

// The file name of a path: the text after its last '/'.
std::string_view fileNameOf(std::string_view path);

// The file's title: its name without the last '.' and what follows it
// ("/run/a.b.dat" gives "a.b").
std::string_view fileTitleOf(std::string_view path);

}  // namespace tess
