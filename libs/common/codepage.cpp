#include "libs/common/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace tess {
namespace {

iconv_t openConverter(const char* from, const char* to) { return ::iconv_open(to, from); }

bool isOpen(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }

const char* encodingName(AnsiEncoder::From from) {
    switch (from) {
        case AnsiEncoder::From::Utf16LE: return "UTF-16LE";
        case AnsiEncoder::From::Utf16BE: return "UTF-16BE";
        case AnsiEncoder::From::Utf8: break;
    }
    return "UTF-8";
}

}  // namespace

std::optional<std::string> recode(std::string_view bytes, const char* from, const char* to) {
    iconv_t cd = openConverter(from, to);
    if (!isOpen(cd)) return std::nullopt;
    // Every character of these encodings takes at most four bytes of any
    // other, and at least one of its own, so one pass has room.
    std::string out(bytes.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* next = out.data();
    size_t outLeft = out.size();
    const bool ok = ::iconv(cd, &in, &inLeft, &next, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
    ::iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string ansiFromUtf8(std::string_view utf8, int64_t* replaced) {
    AnsiEncoder encode(AnsiEncoder::From::Utf8);
    std::string out;
    encode.convert(utf8, out);
    encode.finish(out);
    if (replaced) *replaced = encode.replaced();
    return out;
}

int64_t ansiByteLength(std::string_view utf8) {
    // ASCII is the same bytes in both: no converter needed for the common
    // case, which the spreadsheet commands meet once per cell.
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return static_cast<int64_t>(utf8.size());
    return static_cast<int64_t>(ansiFromUtf8(utf8).size());
}

AnsiEncoder::AnsiEncoder(From from) : m_from(from), m_cd(openConverter(encodingName(from), kAnsiCodePage)) {}

AnsiEncoder::~AnsiEncoder() {
    if (isOpen(static_cast<iconv_t>(m_cd))) ::iconv_close(static_cast<iconv_t>(m_cd));
}

bool AnsiEncoder::valid() const { return isOpen(static_cast<iconv_t>(m_cd)); }

void AnsiEncoder::convert(std::string_view bytes, std::string& out) {
    if (m_pending.empty()) {
        run(bytes, out, false);
        return;
    }
    // Only the few bytes of a cut character are carried, so joining them
    // with the next piece costs one copy of that piece at most.
    std::string joined = std::move(m_pending);
    m_pending.clear();
    joined.append(bytes);
    run(joined, out, false);
}

void AnsiEncoder::finish(std::string& out) {
    const std::string rest = std::move(m_pending);
    m_pending.clear();
    run(rest, out, true);
}

size_t AnsiEncoder::badLength(std::string_view bytes) const {
    auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    if (m_from == From::Utf8) {
        const uint8_t lead = byte(0);
        if (lead < 0xC0 || lead >= 0xFE) return 1;
        size_t length = 0;
        for (uint8_t b = lead; b & 0x80; b = static_cast<uint8_t>(b << 1)) ++length;
        size_t k = 1;
        while (k < length && k < bytes.size() && (byte(k) & 0xC0) == 0x80) ++k;
        return k;
    }
    if (bytes.size() < 2) return bytes.size();
    const bool little = m_from == From::Utf16LE;
    auto unit = [&](size_t i) {
        return little ? (byte(i + 1) << 8 | byte(i)) : (byte(i) << 8 | byte(i + 1));
    };
    const unsigned first = unit(0);
    if (first >= 0xD800 && first < 0xDC00 && bytes.size() >= 4) {
        const unsigned second = unit(2);
        if (second >= 0xDC00 && second < 0xE000) return 4;
    }
    return 2;
}

void AnsiEncoder::run(std::string_view bytes, std::string& out, bool last) {
    iconv_t cd = static_cast<iconv_t>(m_cd);
    if (!isOpen(cd)) return;
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        // A CP936 character takes at most two bytes, and every source
        // character at least one byte: twice the input always has room.
        const size_t start = out.size();
        out.resize(start + inLeft * 2 + 16);
        char* next = out.data() + start;
        size_t outLeft = out.size() - start;
        const size_t done = ::iconv(cd, &in, &inLeft, &next, &outLeft);
        const int error = errno;
        out.resize(out.size() - outLeft);
        if (done != static_cast<size_t>(-1)) break;
        if (error == E2BIG) continue;
        if (error == EINVAL) {
            // A character cut off at the end of the piece.
            if (!last) {
                m_pending.assign(in, inLeft);
                return;
            }
            // The text ended inside it: a UTF-8 sequence cut short, or a
            // high surrogate that never met its pair, is a character lost;
            // the odd last byte of UTF-16 was never one.
            if (m_from == From::Utf8 || inLeft >= 2) {
                out += kAnsiReplacement;
                ++m_replaced;
            }
            break;
        }
        // EILSEQ: a character without a place in the code page, or a
        // sequence that is none of the source's.
        const size_t skip = badLength(std::string_view(in, inLeft));
        out += kAnsiReplacement;
        ++m_replaced;
        in += skip;
        inLeft -= skip;
    }
}

}  // namespace tess
