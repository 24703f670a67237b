#include "libs/reader/line_file.h"

#include "libs/common/read_only_file.h"
#include "libs/common/utf8_text.h"

#include <algorithm>
#include <bit>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace penwold {

namespace {

std::atomic<int64_t> g_readFailures{0};
std::atomic<int64_t> g_failLineReadAfter{0};

bool injectedFailureDue() {
    if (g_failLineReadAfter.load(std::memory_order_relaxed) <= 0) return false;
    return g_failLineReadAfter.fetch_sub(1, std::memory_order_relaxed) == 1;
}

// Sixteen thousand system calls per gigabyte, and small enough to stay in the
// processor's cache between the copy out of the kernel and the line scan:
// with four times as much, a file whose pages had been cached for a while
// was read two to four times slower. The same buffer serves the backward
// scans.
constexpr uint64_t kBlockSize = 1u << 16;

#if defined(__SSE2__)
// LF bytes in [from, from + len), sixteen at a time: each compare gives -1 in
// the bytes that hold LF, subtracted into byte counters that are summed
// before they can overflow.
int64_t countLineFeeds(const char* from, uint64_t len) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    int64_t count = 0;
    uint64_t i = 0;
    while (len - i >= 16) {
        const uint64_t blocks = std::min<uint64_t>((len - i) / 16, 255);
        __m128i counters = zero;
        for (uint64_t b = 0; b < blocks; ++b, i += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, lf));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        count += _mm_cvtsi128_si64(sums) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
    }
    for (; i < len; ++i) count += from[i] == '\n';
    return count;
}
#else
// LF bytes in [from, from + len), eight at a time: a byte of x is zero exactly
// where the input holds LF, and the expression sets the top bit of exactly
// those bytes.
int64_t countLineFeeds(const char* from, uint64_t len) {
    constexpr uint64_t kLf = 0x0a0a0a0a0a0a0a0aull;
    constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
    int64_t count = 0;
    uint64_t i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t word;
        std::memcpy(&word, from + i, 8);
        const uint64_t x = word ^ kLf;
        const uint64_t lfBytes = ~(((x & kLow7) + kLow7) | x | kLow7) >> 7;  // 1 in each LF byte
        count += static_cast<int64_t>((lfBytes * 0x0101010101010101ull) >> 56);
    }
    for (; i < len; ++i) count += from[i] == '\n';
    return count;
}
#endif

#if defined(__SSE2__)
// The first LF in [from, from + len), or null; sixteen bytes to a compare.
// The buffer has sixteen bytes of room after its end, so the last load may
// reach past len; a match there is no match.
inline const char* findLineFeed(const char* from, uint64_t len) {
    const __m128i lf = _mm_set1_epi8('\n');
    for (uint64_t i = 0; i < len; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
        if (mask) {
            const uint64_t at = i + static_cast<uint64_t>(std::countr_zero(mask));
            return at < len ? from + at : nullptr;
        }
    }
    return nullptr;
}
#else
inline const char* findLineFeed(const char* from, uint64_t len) {
    return static_cast<const char*>(std::memchr(from, '\n', len));
}
#endif

}  // namespace

void noteReadFailure() { g_readFailures.fetch_add(1, std::memory_order_relaxed); }

int64_t readFailures() { return g_readFailures.load(std::memory_order_relaxed); }

void failLineReadAfter(int64_t n) { g_failLineReadAfter.store(n, std::memory_order_relaxed); }

LineFile::LineFile() : m_buf(new char[kBlockSize + 16]()) {}

LineFile::~LineFile() { close(); }

bool LineFile::open(const char* path) {
    close();
    if (!path) return false;
    // Read only. Other programs cannot be kept from writing to the file while
    // it is open: Linux has no mandatory share mode. A shared advisory lock
    // keeps this system's own output files (which take an exclusive one)
    // from truncating a file a reader has open.
    // A named pipe, a device or a folder is refused without waiting.
    const int fd = tess::openRegularFile(path);
    if (fd < 0) return false;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    ::flock(fd, LOCK_SH | LOCK_NB);  // a file being written by us stays readable
    m_fd = fd;
    m_pos = 0;
    m_hitEnd = false;
    m_failed = false;
    m_byteOrderMark = false;
    return true;
}

void LineFile::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_bufStart = m_bufLen = 0;
    m_pos = 0;
    m_hitEnd = false;
    m_failed = false;
    m_byteOrderMark = false;
}

bool LineFile::fillFrom(uint64_t start) {
    m_bufStart = start;
    m_bufLen = 0;
    if (m_fd < 0) return false;
    while (m_bufLen < kBlockSize) {
        ssize_t got = ::pread(m_fd, m_buf.get() + m_bufLen, kBlockSize - m_bufLen,
                              static_cast<off_t>(start + m_bufLen));
        if (got < 0 && errno == EINTR) continue;
        // A read error ends the data like the end of the file does, and is
        // remembered, so that it is not taken for the end.
        if (got < 0) m_failed = true;
        if (got <= 0) break;
        m_bufLen += static_cast<uint64_t>(got);
    }
    return m_bufLen > 0;
}

bool LineFile::readLine(std::string& line) { return readLineInto(line); }
bool LineFile::readLine(LineBuffer& line) { return readLineInto(line); }

template <typename Line>
bool LineFile::readLineInto(Line& line) {
    line.clear();
    if (injectedFailureDue()) throw std::bad_alloc();
    const bool lineOne = m_pos == 0;
    bool consumed = false;
    for (;;) {
        if (!covers(m_pos) && !fillFrom(m_pos)) {
            m_hitEnd = true;
            break;
        }
        const char* from = m_buf.get() + (m_pos - m_bufStart);
        const uint64_t avail = m_bufStart + m_bufLen - m_pos;
        consumed = true;
        const void* lf = findLineFeed(from, avail);
        if (lf) {
            const uint64_t len = static_cast<uint64_t>(static_cast<const char*>(lf) - from);
            line.append(from, len);
            m_pos += len + 1;
            break;
        }
        line.append(from, avail);
        m_pos += avail;
    }
    if (lineOne) {
        if (const size_t mark = tess::byteOrderMarkLength(std::string_view(line.data(), line.size()))) {
            line.erase(0, mark);
            m_byteOrderMark = true;
        }
    }
    return consumed;
}

int64_t LineFile::countLines() {
    int64_t count = 0;
    uint64_t pos = 0;
    char last = '\n';
    while (covers(pos) || fillFrom(pos)) {
        const char* from = m_buf.get() + (pos - m_bufStart);
        const uint64_t avail = m_bufStart + m_bufLen - pos;
        count += countLineFeeds(from, avail);
        last = from[avail - 1];
        pos += avail;
    }
    // A last line without LF is still a line.
    if (last != '\n') ++count;
    m_pos = pos;
    m_hitEnd = true;
    return count;
}

void LineFile::seek(uint64_t pos) {
    m_pos = pos;
    m_hitEnd = false;
}

void LineFile::seekEnd() { seek(fileSize()); }

uint64_t LineFile::fileSize() const {
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

bool LineFile::lastByte(uint64_t size, char& byte) {
    if (covers(size - 1)) {
        byte = m_buf[size - 1 - m_bufStart];
        return true;
    }
    for (;;) {
        ssize_t got = ::pread(m_fd, &byte, 1, static_cast<off_t>(size - 1));
        if (got < 0 && errno == EINTR) continue;
        return got == 1;
    }
}

int64_t LineFile::stepBack(int64_t n) {
    if (m_fd < 0) return 0;
    int64_t count = 0;
    if (m_hitEnd) {
        const uint64_t size = fileSize();
        if (size == 0) return 0;
        // A last line without LF counts as one line end.
        char byte = '\n';
        if (lastByte(size, byte) && byte != '\n') count = 1;
    }
    uint64_t pos = m_pos;
    while (pos > 0) {
        if (!covers(pos - 1)) {
            // Load the block so that it ends a little after pos: the line read
            // forwards after a step back then comes from the same block.
            const uint64_t back = kBlockSize / 4 * 3;
            if (!fillFrom(pos > back ? pos - back : 0) || !covers(pos - 1)) break;
        }
        const char* base = m_buf.get();
        const uint64_t len = pos - m_bufStart;
        const void* lf = ::memrchr(base, '\n', len);
        if (!lf) {
            pos = m_bufStart;
            continue;
        }
        const uint64_t at = m_bufStart + static_cast<uint64_t>(static_cast<const char*>(lf) - base);
        if (++count >= n) {
            seek(at + 1);
            return count;
        }
        pos = at;
    }
    // The start of the file counts as one more line end.
    seek(0);
    return count + 1;
}

}  // namespace penwold
