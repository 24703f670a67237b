#pragma once
// Byte streams walked for frames, records and dumps: the head search every
// protocol operation runs, and the loops that turn a stream into text rows,
// frames copied unchanged, or a hexadecimal dump. Plain C++ over a ByteInput
// (a file, or bytes in memory) and an output file.
//
// Each loop ends at the end of the input, and also as soon as a pass over a
// frame takes no byte at all (an empty head with a body that reads nothing),
// which would otherwise repeat for ever at the same place.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "toolbox/files/binary/field_list.h"

namespace brackwell {

// A byte sequence looked for in a stream one byte at a time. A byte that
// breaks a partial match is tried again against the shorter matches it can
// still continue (the failure links of Knuth, Morris and Pratt), so the head
// AA BB is found in AA AA BB, and the tail 0D 0A ends 31 0D 0D 0A at its
// last two bytes.
class BytePattern {
public:
    explicit BytePattern(std::string bytes = {});

    const std::string& bytes() const { return m_bytes; }
    bool empty() const { return m_bytes.empty(); }
    // Takes one byte; true when it completes the pattern, after which the
    // next byte starts a new search.
    bool feed(unsigned char b);
    void restart() { m_matched = 0; }
    // Bytes of the pattern matched by the bytes fed since the last match.
    size_t matched() const { return m_matched; }

private:
    std::string m_bytes;
    std::vector<size_t> m_fallback;  // matched length to go back to after a mismatch at each length
    size_t m_matched = 0;
};

// Reads up to and including the next occurrence of head, starting a new
// search. True when it was found (an empty head at once, reading nothing);
// false at the end of the input.
bool findHead(tess::ByteInput& in, BytePattern& head);

// The row that names columns: the mark, then a blank and each name.
std::string nameRow(char mark, const std::vector<std::string>& names);

// The head part of a binary record file: one row per head field read whole,
// "<mark> <name>=<value>" with names or "<mark> <value>" without; it stops
// at the first field that cannot be read whole.
void writeHeadRows(tess::ByteInput& in, const FieldList& head, char mark, bool withNames, tess::OutputFile& out);

// The body of a binary record file: one row per complete record, to the end
// of the input. A body without fields writes nothing.
void writeBodyRows(tess::ByteInput& in, const FieldList& body, tess::OutputFile& out);

// Protocol frames found by head, one row for the record of body that
// follows each; a record the input cuts short writes nothing.
void writeFrameRows(tess::ByteInput& in, BytePattern& head, const FieldList& body, tess::OutputFile& out);

// The sentences of a separated text protocol: after each head the bytes up
// to `fields` separators (any byte of separators), written as a row of
// fields each followed by a blank, "/" for an empty one, and "\r\n".
void writeTextFrames(tess::ByteInput& in, BytePattern& head, std::string_view separators, int64_t fields,
                     tess::OutputFile& out);

// How a copied frame's body ends.
struct FrameBody {
    enum class Mode { ByteCount = 1, SeparatorCount = 2, Tail = 3 };
    int64_t mode = 1;        // one of Mode; any other copies no body
    int64_t count = 0;       // bytes (ByteCount) or separators (SeparatorCount)
    std::string separators;  // any of these bytes counts as a separator
    std::string tail;        // the bytes that end the frame, copied with it
};

// Frames found by head copied unchanged, head and all; the end of the input
// inside a frame keeps what was copied of it.
void extractFrames(tess::ByteInput& in, BytePattern& head, const FrameBody& body, tess::OutputFile& out);

// 16 bytes a line, each as "%02X ", then " ;  ", the 16 characters (0, TAB,
// LF, CR, 28-31 and 127 as '.'), a zero byte and "\r\n". A last line of k
// bytes is padded with "   " per missing byte and ends after its k
// characters, without the zero byte and the line end.
void writeHexDump(tess::ByteInput& in, tess::OutputFile& out);

}  // namespace brackwell
