#pragma once
// A read-only data file read in large blocks, line by line forwards and line
// end by line end backwards, with 64-bit positions throughout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace penwold {

// A line's bytes, zero-terminated and followed by at least kPadding bytes
// that may be read (what they hold means nothing), so that a line can be
// taken in whole vector blocks without a check near its end. Growing throws
// std::bad_alloc; nothing shrinks it but release.
class LineBuffer {
public:
    static constexpr size_t kPadding = 64;

    const char* data() const { return m_bytes ? m_bytes.get() : ""; }
    const char* c_str() const { return data(); }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view view() const { return std::string_view(data(), m_size); }

    void clear() {
        m_size = 0;
        if (m_bytes) m_bytes[0] = '\0';
    }
    void append(const char* from, size_t n) {
        reserve(m_size + n);
        std::memcpy(m_bytes.get() + m_size, from, n);
        m_size += n;
        m_bytes[m_size] = '\0';
    }
    void assign(std::string_view text) {
        clear();
        append(text.data(), text.size());
    }
    // Removes the first n bytes (n <= size).
    void erase(size_t, size_t n) {
        std::memmove(m_bytes.get(), m_bytes.get() + n, m_size - n + 1);
        m_size -= n;
    }
    void swap(LineBuffer& other) noexcept {
        std::swap(m_bytes, other.m_bytes);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }
    void release() noexcept { LineBuffer().swap(*this); }

private:
    void reserve(size_t n) {
        if (n <= m_capacity && m_bytes) return;
        const size_t capacity = std::max(n, m_capacity * 2 + 64);
        // Zeroed, so that the padding is never read uninitialised.
        std::unique_ptr<char[]> bytes(new char[capacity + 1 + kPadding]());
        if (m_bytes) std::memcpy(bytes.get(), m_bytes.get(), m_size + 1);
        m_bytes = std::move(bytes);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_bytes;
    size_t m_size = 0;
    size_t m_capacity = 0;  // bytes of text that fit before the terminator and the padding
};

class LineFile {
public:
    LineFile();
    ~LineFile();
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;

    // Only regular files open; a folder, a device or a pipe fails.
    bool open(const char* path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    // Reads up to and including the next LF; line receives the bytes without
    // the LF (CRs kept). False when nothing was left to read; failed() tells
    // a file that could not be read from its end (what was read of the line
    // then counts for nothing). A UTF-8 byte-order mark at the start of the
    // file is not part of line 1. Throws std::bad_alloc when line cannot hold
    // the line.
    bool readLine(std::string& line);
    bool readLine(LineBuffer& line);
    // Every successful readLine from the start of the file to its end. Leaves
    // the position at the end, as if the lines had been read.
    int64_t countLines();

    uint64_t position() const { return m_pos; }
    void seek(uint64_t pos);
    void seekEnd();
    // Whether the last read ran into the end of the file (also when it still
    // delivered a last line without LF); any seek clears it.
    bool hitEnd() const { return m_hitEnd; }
    // Whether a read of the file failed since open: the data ended there, not
    // at the end of the file.
    bool failed() const { return m_failed; }
    // Whether the file begins with a UTF-8 byte-order mark, once line 1 has
    // been read.
    bool hasByteOrderMark() const { return m_byteOrderMark; }

    // Moves back over n line ends; see IDataReader::StepBack.
    int64_t stepBack(int64_t n);

private:
    template <typename Line>
    bool readLineInto(Line& line);
    bool fillFrom(uint64_t start);
    bool covers(uint64_t pos) const { return pos >= m_bufStart && pos < m_bufStart + m_bufLen; }
    uint64_t fileSize() const;
    bool lastByte(uint64_t size, char& byte);

    int m_fd = -1;
    std::unique_ptr<char[]> m_buf;
    uint64_t m_bufStart = 0;
    uint64_t m_bufLen = 0;
    uint64_t m_pos = 0;
    bool m_hitEnd = false;
    bool m_failed = false;
    bool m_byteOrderMark = false;
};

// Reads of any reader or file-set walk of this library that lost data (memory
// ran out, the file could not be read) since the library was loaded: the
// command skeletons compare the count before and after a command, which sees
// every reader the command made.
void noteReadFailure();
int64_t readFailures();

// Test seam: the n-th line read from now on by any reader or walk of this
// library (n >= 1) fails as if memory ran out; n <= 0 turns it off.
void failLineReadAfter(int64_t n);

}  // namespace penwold
