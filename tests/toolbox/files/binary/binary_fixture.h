#pragma once
// Bytes written as hexadecimal pairs in the tests ("AA BB 01"), and what a
// walker writes, read back from an output file of its own.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "libs/common/number.h"
#include "libs/common/output.h"
#include "libs/common/read_only_file.h"
#include "test_files.h"

namespace binary_test {

// "AA BB 01" (blanks anywhere) as its bytes.
inline std::string bytesOf(std::string_view hex) {
    std::string bytes;
    int high = -1;
    for (char c : hex) {
        if (!tess::isHexDigit(c)) continue;
        if (high < 0) {
            high = tess::hexDigitValue(c);
        } else {
            bytes += static_cast<char>(high * 16 + tess::hexDigitValue(c));
            high = -1;
        }
    }
    return bytes;
}

// The bytes as "AA BB 01", for messages that show bytes.
inline std::string hexOf(std::string_view bytes) {
    std::string hex;
    for (char c : bytes) hex += tess::formatC(hex.empty() ? "%02X" : " %02X", static_cast<uint8_t>(c));
    return hex;
}

// What walk writes to an output, given the input bytes.
inline std::string written(std::string_view input,
                           const std::function<void(tess::ByteInput&, tess::OutputFile&)>& walk) {
    tess_test::TempDir dir("tess_binary");
    const std::string path = dir.path() + "/out";
    tess::ByteInput in;
    in.openBytes(input);
    tess::OutputFile out;
    if (!out.create(path)) return "<no output>";
    walk(in, out);
    if (!out.close()) return "<write failed>";
    return tess_test::readAll(path);
}

}  // namespace binary_test
