#include "toolbox/files/binary/text_encoding.h"

#include <string>
#include <string_view>

#include "libs/common/codepage.h"

namespace brackwell {
namespace {

// Whether the whole input is made of UTF-8 sequences as their lead bytes
// say: a byte below 80 alone, a lead byte of 2 to 6 leading one bits
// followed by as many bytes of the form 10xxxxxx less one. A sequence the
// end of the file cuts short fails.
bool scansAsUtf8(tess::ByteInput& in) {
    int64_t continuations = 0;
    for (std::string_view b = in.block(); !b.empty(); in.take(b.size()), b = in.block()) {
        for (char c : b) {
            const auto byte = static_cast<unsigned char>(c);
            if (continuations > 0) {
                if ((byte & 0xC0) != 0x80) return false;
                --continuations;
            } else if (byte >= 0x80) {
                if (byte < 0xC0 || byte >= 0xFE) return false;  // 10xxxxxx as lead, or 7 and 8 ones
                int ones = 0;
                for (unsigned v = byte; v & 0x80; v = (v << 1) & 0xFF) ++ones;
                continuations = ones - 1;
            }
        }
    }
    return continuations == 0 && !in.failed();
}

}  // namespace

TextEncoding detectTextEncoding(tess::ByteInput& in) {
    const int first = in.get(), second = in.get();
    if (first == 0xFF && second == 0xFE) return TextEncoding::Utf16LE;
    if (first == 0xFE && second == 0xFF) return TextEncoding::Utf16BE;
    if (first == 0xEF && second == 0xBB && in.get() == 0xBF) return TextEncoding::Utf8Marked;
    if (!in.rewind()) return TextEncoding::Other;
    return scansAsUtf8(in) ? TextEncoding::Utf8 : TextEncoding::Other;
}

std::optional<int64_t> writeAnsiText(tess::ByteInput& in, TextEncoding encoding, tess::OutputFile& out) {
    if (encoding == TextEncoding::Other) {
        for (std::string_view b = in.block(); !b.empty(); in.take(b.size()), b = in.block()) out.write(b);
        return 0;
    }
    using From = tess::AnsiEncoder::From;
    const From from = encoding == TextEncoding::Utf16LE   ? From::Utf16LE
                      : encoding == TextEncoding::Utf16BE ? From::Utf16BE
                                                          : From::Utf8;
    in.skip(encoding == TextEncoding::Utf8Marked ? 3 : encoding == TextEncoding::Utf8 ? 0 : 2);
    tess::AnsiEncoder encode(from);
    if (!encode.valid()) return std::nullopt;
    std::string text;
    for (std::string_view b = in.block(); !b.empty(); in.take(b.size()), b = in.block()) {
        text.clear();
        encode.convert(b, text);
        out.write(text);
    }
    text.clear();
    encode.finish(text);
    out.write(text);
    return encode.replaced();
}

}  // namespace brackwell
