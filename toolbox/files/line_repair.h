#pragma once
// Telling the lines a recording finished from those it did not: a logger
// that stops (a power loss, a full disk) leaves a last line without its line
// end, and a file system that did not get to write its blocks leaves them
// zero-filled. File merging's pre-repair and file repair drop such lines,
// blank lines and comment lines among the data, by these tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "libs/common/read_only_file.h"

namespace brackwell {

// Whether a line is whole: no zero byte in it, and a line end after it.
// raw is the line's bytes up to its line feed, a CR before it kept;
// terminated says a line feed followed it. A CR at its end counts as a line
// end, so a CRLF file's unterminated last line "5 6\r" stays, and LF-only
// files keep every complete line.
bool isWholeLine(std::string_view raw, bool terminated);

// Whether a line holds nothing but separators (blank, comma, CR, TAB).
bool isBlankLine(std::string_view raw);

// The lines of a file read as bytes, zero bytes and all: each up to its
// line feed (not included), a CR before it kept.
class FileLines {
public:
    // Only regular files. Line 1 begins after a byte-order mark.
    bool open(const std::string& path) {
        if (!m_in.open(path)) return false;
        m_byteOrderMark = tess::skipByteOrderMark(m_in);
        return true;
    }
    // The mark passed over ("" when none), for a copy of the file.
    std::string_view byteOrderMark() const { return m_byteOrderMark ? tess::kByteOrderMark : std::string_view(); }
    // The next line; false at the end of the file (or on a read error, which
    // failed() tells). The text stays valid until the next call.
    bool next(std::string_view& raw, bool& terminated);
    bool failed() const { return m_in.failed(); }

private:
    tess::ByteInput m_in;
    std::string m_line;
    bool m_byteOrderMark = false;
};

}  // namespace brackwell
