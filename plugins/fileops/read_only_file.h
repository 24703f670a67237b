#pragma once
// An input file of Cobbrin's whole-file commands, read in blocks with 64-bit
// sizes and no stdio buffer in between.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace cobbrin {

class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile() {
        if (m_fd >= 0) ::close(m_fd);
    }
    // Only regular files: a folder opens on this platform but cannot be read.
    bool open(const std::string& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0) return false;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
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

private:
    int m_fd = -1;
    int64_t m_size = 0;
};

}  // namespace cobbrin
