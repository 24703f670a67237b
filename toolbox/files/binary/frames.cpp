/*
 * Turns a byte stream into text rows, copied frames or a hexadecimal dump, writing as it reads so
 * that a long input need not fit in memory. The frame loops share one path: note the position, let
 * findHead move the stream just past the next head, then read or copy the body from there. Match
 * progress lives in the BytePattern and not in the stream, so it survives the change from one
 * block to the next.
 */
#include "toolbox/files/binary/frames.h"

#include <array>
#include <cstring>
#include <memory>

namespace brackwell {

// m_fallback is sized from m_bytes, not from the moved argument, so m_bytes must stay declared
// first. Entries 0 and 1 remain 0.
BytePattern::BytePattern(std::string bytes) : m_bytes(std::move(bytes)), m_fallback(m_bytes.size() + 1, 0) {
    // m_fallback[k]: the longest proper prefix of the first k bytes that is
    // also their suffix.
    for (size_t k = 2, border = 0; k <= m_bytes.size(); ++k) {
        while (border > 0 && m_bytes[k - 1] != m_bytes[border]) border = m_fallback[border];
        if (m_bytes[k - 1] == m_bytes[border]) ++border;
        // For AA AA BB the table becomes 0 0 1 0: two matched bytes still leave one usable, three
        // leave none.
        m_fallback[k] = border;
    }
}

bool BytePattern::feed(unsigned char b) {
    if (m_bytes.empty()) return true;
    // Compared as char because m_bytes holds char: where char is signed, a stored FF is -1 and
    // would not equal 255.
    const char c = static_cast<char>(b);
    while (m_matched > 0 && m_bytes[m_matched] != c) m_matched = m_fallback[m_matched];
    // With AA AA BB, the input AA AA AA BB gives lengths 1, 2, 2, 3: the third AA falls back from
    // 2 to 1 and then matches again.
    if (m_bytes[m_matched] == c) ++m_matched;
    if (m_matched < m_bytes.size()) return false;
    // Starting from 0 means matches do not overlap, and keeps m_matched a valid index for the next
    // call.
    m_matched = 0;
    return true;
}

bool findHead(tess::ByteInput& in, BytePattern& head) {
    head.restart();
    if (head.empty()) return true;
    const char first = head.bytes().front();
    for (;;) {
        const std::string_view b = in.block();
        if (b.empty()) return false;
        size_t i = 0;
        while (i < b.size()) {
            if (head.matched() == 0) {
                // Nothing matched yet: only the first byte can start a match.
                const void* at = std::memchr(b.data() + i, first, b.size() - i);
                if (!at) {
                    i = b.size();
                    break;
                }
                i = static_cast<size_t>(static_cast<const char*>(at) - b.data());
            }
            if (head.feed(static_cast<unsigned char>(b[i++]))) {
                // Takes the block only through the last head byte, so the caller's body starts at
                // the current position.
                in.take(i);
                return true;
            }
        }
        // The block is used up here; a head begun at its end continues in the next block through
        // head.matched().
        in.take(i);
    }
}

std::string nameRow(char mark, const std::vector<std::string>& names) {
    std::string row(1, mark);
    for (const std::string& name : names) row.append(" ").append(name);
    return row;
}

void writeHeadRows(tess::ByteInput& in, const FieldList& head, char mark, bool withNames, tess::OutputFile& out) {
    std::string value;
    for (const Field& f : head) {
        if (!readField(in, f, value)) return;
        // The braces make a string of two characters; parentheses would choose the
        // count-and-character constructor.
        std::string row{mark, ' '};
        if (withNames) row.append(f.name).append("=");
        out.writeLine(row.append(value));
    }
}

void writeBodyRows(tess::ByteInput& in, const FieldList& body, tess::OutputFile& out) {
    std::string row;
    while (!body.empty() && readRecord(in, body, row)) out.writeLine(row);
}

void writeFrameRows(tess::ByteInput& in, BytePattern& head, const FieldList& body, tess::OutputFile& out) {
    std::string row;
    for (;;) {
        const int64_t start = in.position();
        if (!findHead(in, head) || !readRecord(in, body, row)) return;
        // Tested before writing, so a pass that took no byte leaves no row behind.
        if (in.position() == start) return;
        out.writeLine(row);
    }
}

void writeTextFrames(tess::ByteInput& in, BytePattern& head, std::string_view separators, int64_t fields,
                     tess::OutputFile& out) {
    std::array<bool, 256> isSeparator{};
    for (char c : separators) isSeparator[static_cast<unsigned char>(c)] = true;
    // A field may run to the end of the file (no separator ever comes), so
    // the text goes out in pieces rather than a row at a time.
    constexpr size_t kPiece = size_t(1) << 16;
    std::string text;
    for (;;) {
        const int64_t start = in.position();
        if (!findHead(in, head)) break;
        // With no fields wanted the heads are still walked but nothing is written; the position
        // test stops an empty head from looping.
        if (fields <= 0) {
            if (in.position() == start) break;
            continue;
        }
        int64_t seen = 0;
        // Kept apart from text, which may have been flushed in the middle of a field and so cannot
        // tell whether the field is empty.
        bool filled = false;
        while (seen < fields) {
            const int c = in.get();
            if (c < 0) break;
            if (!isSeparator[static_cast<size_t>(c)]) {
                text += static_cast<char>(c);
                filled = true;
            } else {
                // With ',' as separator and 3 fields, "a,,b," becomes "a / b " and then the line
                // end.
                if (!filled) text += '/';
                text += ' ';
                filled = false;
                ++seen;
            }
            if (text.size() >= kPiece) {
                out.write(text);
                text.clear();
            }
        }
        // The input ended inside a frame: what was gathered is still written below, without a line
        // end.
        if (seen < fields) break;
        text += "\r\n";
    }
    out.write(text);
}

namespace {

// Copies up to n bytes; false when the input ended first.
bool copyBytes(tess::ByteInput& in, int64_t n, tess::OutputFile& out) {
    while (n > 0) {
        const std::string_view b = in.block();
        if (b.empty()) return false;
        // The minimum is taken in 64 bits before narrowing, so a large n cannot be cut down where
        // size_t is smaller.
        const size_t k = static_cast<size_t>(std::min<int64_t>(n, static_cast<int64_t>(b.size())));
        out.write(b.substr(0, k));
        in.take(k);
        n -= static_cast<int64_t>(k);
    }
    return true;
}

// Copies bytes up to and including the one for which ends(byte) is true;
// false when the input ended first.
template <typename Ends>
bool copyUntil(tess::ByteInput& in, tess::OutputFile& out, Ends&& ends) {
    for (;;) {
        const std::string_view b = in.block();
        if (b.empty()) return false;
        for (size_t i = 0; i < b.size(); ++i) {
            // Called once per byte in stream order, so a predicate may keep a counter or a partial
            // match across blocks.
            if (ends(static_cast<unsigned char>(b[i]))) {
                out.write(b.substr(0, i + 1));
                in.take(i + 1);
                return true;
            }
        }
        out.write(b);
        in.take(b.size());
    }
}

}  // namespace

void extractFrames(tess::ByteInput& in, BytePattern& head, const FrameBody& body, tess::OutputFile& out) {
    std::array<bool, 256> isSeparator{};
    for (char c : body.separators) isSeparator[static_cast<unsigned char>(c)] = true;
    BytePattern tail(body.tail);
    for (;;) {
        const int64_t start = in.position();
        if (!findHead(in, head)) return;
        // findHead consumed the head without copying it, so it is written from the pattern; bytes
        // skipped before it are dropped.
        out.write(head.bytes());
        switch (static_cast<FrameBody::Mode>(body.mode)) {
            case FrameBody::Mode::ByteCount:
                // The result can be ignored: at the end of the input the next findHead fails, or
                // the position test ends an empty head.
                copyBytes(in, body.count, out);
                break;
            case FrameBody::Mode::SeparatorCount: {
                int64_t seen = 0;
                // Without the guard a count of 0 would never equal the incremented seen, and the
                // rest of the input would be copied.
                if (body.count > 0)
                    copyUntil(in, out, [&](unsigned char c) { return isSeparator[c] && ++seen == body.count; });
                break;
            }
            case FrameBody::Mode::Tail:
                tail.restart();
                // An empty pattern reports a match on any byte, so without the test one body byte
                // would be copied.
                if (!tail.empty()) copyUntil(in, out, [&](unsigned char c) { return tail.feed(c); });
                break;
        }
        if (in.position() == start) return;
    }
}

void writeHexDump(tess::ByteInput& in, tess::OutputFile& out) {
    // The hexadecimal text and the shown character of every byte value.
    static const auto kTables = [] {
        struct Tables {
            char hex[256][3];
            char shown[256];
        } t{};
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (int b = 0; b < 256; ++b) {
            t.hex[b][0] = kDigits[b >> 4];
            t.hex[b][1] = kDigits[b & 15];
            t.hex[b][2] = ' ';
            const bool dotted = b == 0 || b == 9 || b == 10 || b == 13 || (b >= 28 && b <= 31) || b == 127;
            t.shown[b] = dotted ? '.' : static_cast<char>(b);
        }
        return t;
    }();
    // 48 characters of hexadecimal, 4 of divider, 16 shown, the zero byte and CR LF: 71 bytes a
    // line.
    constexpr size_t kLine = 16 * 3 + 4 + 16 + 1 + 2;
    constexpr size_t kLinesPerChunk = 16384;
    // Left unset: every byte is written before the chunk goes out.
    std::unique_ptr<char[]> chunk(new char[kLine * kLinesPerChunk]);
    char* at = chunk.get();

    auto putLine = [&](const unsigned char* bytes, size_t k) {
        for (size_t j = 0; j < k; ++j, at += 3) std::memcpy(at, kTables.hex[bytes[j]], 3);
        for (size_t j = k; j < 16; ++j, at += 3) std::memcpy(at, "   ", 3);
        std::memcpy(at, " ;  ", 4);
        at += 4;
        for (size_t j = 0; j < k; ++j) *at++ = kTables.shown[bytes[j]];
        // Only the last line may be short: it skips the flush test below, which relies on whole
        // lines filling the chunk exactly.
        if (k < 16) return;
        std::memcpy(at, "\0\r\n", 3);
        at += 3;
        if (at == chunk.get() + kLine * kLinesPerChunk) {
            out.write(std::string_view(chunk.get(), kLine * kLinesPerChunk));
            at = chunk.get();
        }
    };

    unsigned char carried[16];
    // Bytes of an unfinished line wait in carried between blocks. Blocks of 10 and 30 bytes hold
    // 10, then complete that line with 6, write 16 directly and hold 8.
    size_t held = 0;
    for (;;) {
        const std::string_view b = in.block();
        if (b.empty()) break;
        const auto* bytes = reinterpret_cast<const unsigned char*>(b.data());
        size_t i = 0;
        while (held > 0 && held < 16 && i < b.size()) carried[held++] = bytes[i++];
        if (held == 16) {
            putLine(carried, 16);
            held = 0;
        }
        for (; i + 16 <= b.size(); i += 16) putLine(bytes + i, 16);
        while (i < b.size()) carried[held++] = bytes[i++];
        in.take(b.size());
    }
    if (held > 0) putLine(carried, held);
    out.write(std::string_view(chunk.get(), static_cast<size_t>(at - chunk.get())));
}

}  // namespace brackwell
