#pragma once
// What the fuzz targets share: the input as a file of its own, and one
// scratch folder per process for the targets that write.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "test_files.h"

namespace fuzz {

// The bytes as an anonymous file in memory, named through /proc so that code
// which opens a path reads them; closed when the object goes.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : m_fd(::memfd_create("fuzz", MFD_CLOEXEC)) {
        if (m_fd < 0) std::abort();
        for (size_t done = 0; done < size;) {
            ssize_t n = ::write(m_fd, data + done, size - done);
            if (n <= 0) std::abort();
            done += static_cast<size_t>(n);
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const std::string& path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

// A folder under /tmp for this process, emptied before each input by the
// caller and removed at exit.
inline const std::string& scratchFolder() {
    static tess_test::TempDir dir("tess_fuzz");
    if (dir.path().empty()) std::abort();
    return dir.path();
}

}  // namespace fuzz
