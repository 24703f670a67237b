#pragma once
// Text files told apart by their first bytes or by a scan, and written again
// in the ANSI code page (libs/common/codepage.h): what 转为ANSI编码 does to
// each file. Plain C++ over a ByteInput, so a test or the fuzz target gives
// it bytes in memory.
#include <cstdint>
#include <optional>

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

namespace brackwell {

enum class TextEncoding {
    Utf16LE,      // FF FE first
    Utf16BE,      // FE FF first
    Utf8Marked,   // EF BB BF first
    Utf8,         // no mark, and the whole file is made of UTF-8 sequences
    Other,        // anything else: copied as it is
};

// Reads the input from its start (and to its end for the scan); rewind it
// before converting.
TextEncoding detectTextEncoding(tess::ByteInput& in);

// Writes the input, from its start, in the ANSI code page: the mark
// skipped, UTF-16 taken in 16-bit units (an odd last byte dropped), other
// files copied unchanged. Returns how many characters the code page lacks
// and were written as '?'; nothing, before anything is written, when the
// system cannot convert to the code page at all.
std::optional<int64_t> writeAnsiText(tess::ByteInput& in, TextEncoding encoding, tess::OutputFile& out);

}  // namespace brackwell
