#pragma once
// Input files read as bytes, in blocks with 64-bit sizes and no stdio buffer
// in between: ReadOnlyFile for commands that take whole blocks, ByteInput for
// those that take a file byte by byte or a field at a time (binary records,
// protocol frames), with one system call per block, never one per byte.
//
// openRegularFile is the one check every input goes through before a byte is
// read: only a regular file is an input. A named pipe chosen as one would
// otherwise block the open (or the first read) for ever, waiting for a
// writer that never comes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "libs/common/utf8_text.h"

namespace tess {

// A descriptor open for reading on path when it names a regular file (a link
// is followed to one), or -1 with nothing left open. The open does not wait
// (O_NONBLOCK), so a named pipe or a device is refused as soon as it is seen;
// the descriptor then reads as any other.
inline int openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The same for a stdio stream open for reading ("rb"), or null.
inline std::FILE* openRegularStream(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// The same check for a path handed on to a library that opens it itself.
inline bool isRegularFile(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Only regular files (openRegularFile): a folder opens on this platform
    // but cannot be read, and a named pipe would block.
    bool open(const std::string& path) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = openRegularFile(path);
        struct stat st {};
        if (m_fd < 0 || ::fstat(m_fd, &st) != 0) return false;
        m_size = st.st_size;
        return true;
    }
    // Bytes read, 0 at the end, -1 on a read error.
    ssize_t read(char* buffer, size_t size) {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, size);
            if (n >= 0 || errno != EINTR) return n;
        }
    }
    // The length when it was opened.
    int64_t size() const { return m_size; }
    // For handing the file to the system (tess::OutputFile::copyRest).
    int descriptor() const { return m_fd; }
    // Back to the first byte.
    bool rewind() { return ::lseek(m_fd, 0, SEEK_SET) == 0; }

private:
    int m_fd = -1;
    int64_t m_size = 0;
};

class ByteInput {
public:
    static constexpr size_t kBlock = size_t(1) << 20;

    // Only regular files.
    bool open(const std::string& path) {
        if (!m_file.open(path)) return false;
        m_own = std::make_unique<char[]>(kBlock);
        m_data = m_own.get();
        m_fromFile = true;
        return true;
    }

    // The bytes of a text held elsewhere, which must outlive this input:
    // the same reading without a file.
    void openBytes(std::string_view bytes) {
        m_data = bytes.data();
        m_at = 0;
        m_end = bytes.size();
        m_base = 0;
        m_fromFile = false;
        m_failed = false;
    }

    // Back to the first byte, for a second pass.
    bool rewind() {
        if (!m_fromFile) {
            m_at = 0;
            return true;
        }
        if (!m_file.rewind()) return false;
        m_at = m_end = 0;
        m_base = 0;
        m_failed = false;
        return true;
    }

    // The next byte (0 to 255), or -1 at the end of the file. A read error
    // also ends it; failed() tells the two apart.
    int get() {
        if (m_at == m_end && !refill()) return -1;
        return static_cast<unsigned char>(m_data[m_at++]);
    }

    // The bytes buffered and not yet taken, read ahead when there are none;
    // empty at the end of the file. take(n) takes the first n of them.
    std::string_view block() {
        if (m_at == m_end) refill();
        return std::string_view(m_data + m_at, m_end - m_at);
    }
    void take(size_t n) { m_at += std::min(n, m_end - m_at); }

    // Appends up to n bytes to out; the count appended, fewer than n only
    // at the end of the file. Memory grows with the bytes there are, not
    // with n.
    int64_t read(int64_t n, std::string& out) {
        int64_t got = 0;
        while (got < n) {
            const std::string_view b = block();
            if (b.empty()) break;
            const size_t k = static_cast<size_t>(std::min<int64_t>(n - got, static_cast<int64_t>(b.size())));
            out.append(b.data(), k);
            take(k);
            got += static_cast<int64_t>(k);
        }
        return got;
    }

    // Passes over up to n bytes; the count passed.
    int64_t skip(int64_t n) {
        int64_t passed = 0;
        while (passed < n) {
            const std::string_view b = block();
            if (b.empty()) break;
            const size_t k = static_cast<size_t>(std::min<int64_t>(n - passed, static_cast<int64_t>(b.size())));
            take(k);
            passed += static_cast<int64_t>(k);
        }
        return passed;
    }

    // Bytes taken from the start of the file.
    int64_t position() const { return m_base + static_cast<int64_t>(m_at); }
    bool failed() const { return m_failed; }

private:
    bool refill() {
        if (m_failed || !m_fromFile) return false;
        m_base += static_cast<int64_t>(m_end);
        m_at = m_end = 0;
        const ssize_t n = m_file.read(m_own.get(), kBlock);
        if (n < 0) m_failed = true;
        if (n <= 0) return false;
        m_end = static_cast<size_t>(n);
        return true;
    }

    ReadOnlyFile m_file;
    std::unique_ptr<char[]> m_own;  // the block read from the file
    const char* m_data = nullptr;   // the block, or the bytes given
    bool m_fromFile = false;
    size_t m_at = 0, m_end = 0;
    int64_t m_base = 0;  // file position of the buffer's first byte
    bool m_failed = false;
};

// At the start of in, passes over a UTF-8 byte-order mark
// (tess::byteOrderMarkLength); whether there was one. Line 1 then begins
// after it, as the reader reads it.
inline bool skipByteOrderMark(ByteInput& in) {
    const size_t mark = in.position() == 0 ? byteOrderMarkLength(in.block()) : 0;
    in.take(mark);
    return mark > 0;
}

}  // namespace tess
