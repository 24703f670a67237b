#pragma once
// Lines copied from a byte input to an output the way the commands that read
// text without the reader write them: each line up to its LF, its trailing
// CRs removed, then "\r\n"; a last line without LF is a line too. Lines that
// already end in one CR and the LF pass unchanged, whole runs of them at a
// time; a stretch without any CR only has one put before each LF; and
// everything reaches the output a megabyte at a time, so a large file costs
// little more than reading and writing it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

namespace tess {

// The next line of in without its LF (CRs kept): false at the end of the
// file, line then empty. A last line without LF is a line.
inline bool readLine(ByteInput& in, std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
        const std::string_view block = in.block();
        if (block.empty()) return any;
        any = true;
        const void* lf = std::memchr(block.data(), '\n', block.size());
        if (lf) {
            const size_t n = static_cast<size_t>(static_cast<const char*>(lf) - block.data());
            line.append(block.data(), n);
            in.take(n + 1);
            return true;
        }
        line.append(block.data(), block.size());
        in.take(block.size());
    }
}

class CrLfLines {
public:
    explicit CrLfLines(OutputFile& out) : m_out(out), m_buf(new char[kGather + kSpare]) {}
    CrLfLines(const CrLfLines&) = delete;
    CrLfLines& operator=(const CrLfLines&) = delete;
    ~CrLfLines() { flush(); }

    // One line's bytes (its LF not included), written as a line.
    void line(std::string_view text) {
        while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        put(text);
        put("\r\n");
    }

    // Everything left of in, as lines. False on a read error (what was read
    // before it is written).
    bool copyRest(ByteInput& in) {
        for (;;) {
            const std::string_view block = in.block();
            if (block.empty()) break;
            const char* p = block.data();
            const char* const end = p + block.size();
            if (!m_partial.empty()) {
                const char* lf = static_cast<const char*>(std::memchr(p, '\n', block.size()));
                if (!lf) {
                    m_partial.append(p, block.size());
                    in.take(block.size());
                    continue;
                }
                m_partial.append(p, static_cast<size_t>(lf - p));
                line(m_partial);
                m_partial.clear();
                p = lf + 1;
            }
            // The whole lines of the block; the line it ends inside goes on
            // in the next.
            const void* last = ::memrchr(p, '\n', static_cast<size_t>(end - p));
            const char* whole = last ? static_cast<const char*>(last) + 1 : p;
            if (!std::memchr(p, '\r', static_cast<size_t>(whole - p)))
                putWithCrs(p, whole);
            else
                putLines(p, whole);
            m_partial.assign(whole, static_cast<size_t>(end - whole));
            in.take(block.size());
        }
        // A last line without LF.
        if (!m_partial.empty()) line(m_partial);
        m_partial.clear();
        return !in.failed();
    }

    // Hands what is gathered to the output, which passes it on to the
    // system as it is.
    void flush() {
        const std::string_view piece(m_buf.get(), m_used);
        if (m_used > 0) m_out.writePieces(&piece, 1);
        m_used = 0;
    }

private:
    static constexpr size_t kGather = size_t(1) << 20;
    // Room past the gathered bytes for stores that reach beyond them.
    static constexpr size_t kSpare = 64;

    void put(std::string_view bytes) {
        while (!bytes.empty()) {
            const size_t n = std::min(bytes.size(), kGather - m_used);
            std::memcpy(m_buf.get() + m_used, bytes.data(), n);
            m_used += n;
            bytes.remove_prefix(n);
            if (m_used == kGather) flush();
        }
    }

    // Whole lines from p to e (e just past a LF), line by line; runs of
    // lines that end in "\r\n" already go on as they are.
    void putLines(const char* p, const char* e) {
        const char* run = p;
        while (p < e) {
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)));
            const bool asItIs = lf > p && lf[-1] == '\r' && !(lf - 1 > p && lf[-2] == '\r');
            if (!asItIs) {
                put(std::string_view(run, static_cast<size_t>(p - run)));
                line(std::string_view(p, static_cast<size_t>(lf - p)));
                run = lf + 1;
            }
            p = lf + 1;
        }
        put(std::string_view(run, static_cast<size_t>(e - run)));
    }

    // Bytes from p to e that hold no CR: each LF gets its CR before it.
    void putWithCrs(const char* p, const char* e) {
        while (p < e) {
            // What fits the room left, each byte taking two at most.
            const size_t room = (kGather - m_used) / 2;
            if (room < 64) {
                flush();
                continue;
            }
            const char* stop = p + std::min(room, static_cast<size_t>(e - p));
            char* dst = m_buf.get() + m_used;
#if defined(__SSE2__)
            // Sixteen bytes at a time: stored whole, then from each LF on
            // stored again one place further, its CR put into the gap.
            // Stores reach at most 32 bytes past the last byte written,
            // loads never past stop.
            const __m128i lfs = _mm_set1_epi8('\n');
            while (stop - p >= 32) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lfs)));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), chunk);
                size_t inserted = 0;
                while (mask) {
                    const unsigned at = static_cast<unsigned>(__builtin_ctz(mask));
                    mask &= mask - 1;
                    ++inserted;
                    dst[at + inserted - 1] = '\r';
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at + inserted),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)));
                }
                p += 16;
                dst += 16 + inserted;
            }
#endif
            for (; p < stop; ++p) {
                if (*p == '\n') *dst++ = '\r';
                *dst++ = *p;
            }
            m_used = static_cast<size_t>(dst - m_buf.get());
        }
    }

    OutputFile& m_out;
    std::unique_ptr<char[]> m_buf;
    size_t m_used = 0;
    std::string m_partial;  // a line begun in an earlier block
};

}  // namespace tess
