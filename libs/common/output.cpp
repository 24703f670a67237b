#include "libs/common/output.h"

#include <dirent.h>
#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "libs/common/number.h"

namespace tess {

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa{}, sb{};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

namespace {

constexpr size_t kBufferSize = size_t(1) << 20;

// Index of the first character of the file name.
size_t fileNameStart(const std::string& path) {
    size_t sep = path.find_last_of("/\\");
    return sep == std::string::npos ? 0 : sep + 1;
}

// Index of the extension's '.', or npos when the file name has none.
size_t extensionDot(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < fileNameStart(path)) return std::string::npos;
    return dot;
}

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string outputPathFor(const std::string& input, const std::string& suffix) {
    size_t dot = extensionDot(input);
    if (dot == std::string::npos) return input + suffix;
    return input.substr(0, dot) + suffix + input.substr(dot);
}

std::string shortNameOf(const std::string& path) {
    const size_t dot = extensionDot(path);
    if (dot == std::string::npos) return {};
    const size_t start = fileNameStart(path);
    return path.substr(start, dot - start);
}

std::string sidePathFor(const std::string& input, const std::string& ending) {
    size_t dot = extensionDot(input);
    if (dot == std::string::npos) return input + ending;
    return input.substr(0, dot) + ending;
}

std::string numberedOutputPathFor(const std::string& input, const std::string& suffixFormat,
                                  int64_t number) {
    std::string suffix = suffixFormat;
    std::string digits = std::to_string(number);
    size_t at = suffix.find("%ld");
    if (at == std::string::npos) suffix += digits;
    else suffix.replace(at, 3, digits);
    return outputPathFor(input, suffix);
}

void ProtectedFiles::add(const struct stat& file) {
    m_ids.emplace_back(static_cast<uint64_t>(file.st_dev), static_cast<uint64_t>(file.st_ino));
}

bool ProtectedFiles::holds(const struct stat& file) const {
    const std::pair<uint64_t, uint64_t> id(static_cast<uint64_t>(file.st_dev), static_cast<uint64_t>(file.st_ino));
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

void ProtectedFiles::addFile(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0) add(st);
}

void ProtectedFiles::addOpen(int fd) {
    struct stat st{};
    if (::fstat(fd, &st) == 0) add(st);
}

void ProtectedFiles::addTree(const std::string& folder) {
    std::vector<int> pending;
    int top = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top >= 0) pending.push_back(top);
    while (!pending.empty()) {
        int dirFd = pending.back();
        pending.pop_back();
        DIR* dir = ::fdopendir(dirFd);
        if (!dir) {
            ::close(dirFd);
            continue;
        }
        while (struct dirent* e = ::readdir(dir)) {
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            struct stat st{};
            if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISREG(st.st_mode)) {
                add(st);
            } else if (S_ISDIR(st.st_mode)) {
                int sub = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub >= 0) pending.push_back(sub);
            }
        }
        ::closedir(dir);
    }
}

int openOutputFile(const std::string& path, const ProtectedFiles& inputs) {
    // Opened without truncating first: whether it is an input can only be
    // told reliably from the opened file itself (links, "..", a second name).
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat out{};
    if (::fstat(fd, &out) != 0 || inputs.holds(out)) {
        ::close(fd);
        return -1;
    }
    // A file that a reader or the host's view of this process has open is
    // not written over: they hold shared advisory locks, as the old platform
    // denied writing to an open file.
    // Only a lock held elsewhere refuses: a file system without locks does
    // not stop outputs.
    if (S_ISREG(out.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return -1;
    }
    // Devices and pipes (/dev/stdout) are written as they are.
    if (S_ISREG(out.st_mode) && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

namespace {
std::atomic<void (*)()> g_beforeWrite{nullptr};

void beforeWrite() {
    if (auto hook = g_beforeWrite.load(std::memory_order_relaxed)) hook();
}
}  // namespace

namespace testing {
void setBeforeOutputWrite(void (*hook)()) { g_beforeWrite.store(hook); }
}  // namespace testing

OutputFile::~OutputFile() {
    if (std::uncaught_exceptions() > m_uncaught)
        discard();
    else
        close();
}

bool OutputFile::create(const std::string& path, const std::vector<std::string>& inputs) {
    ProtectedFiles protectedInputs;
    for (const std::string& input : inputs) protectedInputs.addFile(input);
    return createProtected(path, protectedInputs);
}

bool OutputFile::createProtected(const std::string& path, const ProtectedFiles& inputs) {
    close();
    m_size = 0;
    m_path = path;
    m_uncaught = std::uncaught_exceptions();
    m_failed = true;  // until the file is ready
    int fd = openOutputFile(path, inputs);
    if (fd < 0) return false;
    m_regular = ::fstat(fd, &m_created) == 0 && S_ISREG(m_created.st_mode);
    m_fd = fd;
    m_failed = false;
    m_buffer.reserve(kBufferSize);
    return true;
}

bool OutputFile::flush() {
    if (m_buffer.empty()) return !m_failed;
    if (!m_failed && !writeAll(m_fd, m_buffer.data(), m_buffer.size())) m_failed = true;
    m_buffer.clear();
    return !m_failed;
}

bool OutputFile::write(std::string_view bytes) {
    if (m_fd < 0 || m_failed) return false;
    beforeWrite();
    m_size += static_cast<int64_t>(bytes.size());
    if (m_buffer.size() + bytes.size() > kBufferSize) {
        if (!flush()) return false;
        if (bytes.size() >= kBufferSize) {
            if (!writeAll(m_fd, bytes.data(), bytes.size())) m_failed = true;
            return !m_failed;
        }
    }
    m_buffer.append(bytes.data(), bytes.size());
    return true;
}

bool OutputFile::copyRest(int fd) {
    if (m_fd < 0 || m_failed) return true;
    beforeWrite();
    if (!flush()) return true;
    bool kernelCopy = true;
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(fd, nullptr, m_fd, nullptr, kBufferSize * 64, 0);
            if (n > 0) {
                m_size += n;
                continue;
            }
            if (n == 0) return true;
            if (errno == EINTR) continue;
            // Not between these two files (other file systems, devices):
            // the bytes go through a buffer instead.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != EBADF) {
                m_failed = true;
                return true;
            }
            kernelCopy = false;
        }
        std::string& block = m_buffer;
        block.resize(kBufferSize / 8);
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            block.clear();
            return got == 0;
        }
        m_size += got;
        if (!writeAll(m_fd, block.data(), static_cast<size_t>(got))) {
            m_failed = true;
            block.clear();
            return true;
        }
    }
}

bool OutputFile::cutBackTo(int64_t size) {
    if (m_fd < 0 || m_failed || size < 0 || size > m_size) return false;
    const int64_t written = m_size - static_cast<int64_t>(m_buffer.size());
    if (size >= written) {
        m_buffer.resize(static_cast<size_t>(size - written));
        m_size = size;
        return true;
    }
    m_buffer.clear();
    if (!m_regular || ::ftruncate(m_fd, size) != 0 || ::lseek(m_fd, size, SEEK_SET) != size) {
        m_failed = true;
        return false;
    }
    m_size = size;
    return true;
}

bool OutputFile::writeLine(std::string_view line) {
    return write(line) && write("\r\n");
}

bool OutputFile::writePieces(const std::string_view* pieces, size_t count) {
    if (m_fd < 0 || m_failed) return false;
    beforeWrite();
    if (!flush()) return false;
    constexpr size_t kMaxPieces = 1024;  // IOV_MAX on Linux
    iovec vec[kMaxPieces];
    while (count > 0) {
        size_t used = std::min(count, kMaxPieces);
        size_t bytes = 0;
        for (size_t i = 0; i < used; ++i) {
            vec[i].iov_base = const_cast<char*>(pieces[i].data());
            vec[i].iov_len = pieces[i].size();
            bytes += pieces[i].size();
        }
        m_size += static_cast<int64_t>(bytes);
        iovec* next = vec;
        size_t left = used;
        while (bytes > 0) {
            ssize_t n = ::writev(m_fd, next, static_cast<int>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_failed = true;
                return false;
            }
            // A short write leaves the rest of the current piece and those after it.
            size_t done = static_cast<size_t>(n);
            bytes -= done;
            while (left > 0 && done >= next->iov_len) {
                done -= next->iov_len;
                ++next;
                --left;
            }
            if (left > 0) {
                next->iov_base = static_cast<char*>(next->iov_base) + done;
                next->iov_len -= done;
            }
        }
        pieces += used;
        count -= used;
    }
    return true;
}

bool OutputFile::close() {
    if (m_fd < 0) return !m_failed;
    flush();
    // What the finished file looks like, so that withdraw() knows it from
    // another file that took its name (and perhaps its inode) since.
    if (m_regular && ::fstat(m_fd, &m_created) != 0) m_regular = false;
    if (::close(m_fd) != 0) m_failed = true;
    m_fd = -1;
    std::string().swap(m_buffer);
    if (m_failed) {
        removeIfStillOurs(true);
        m_regular = false;
    }
    return !m_failed;
}

void OutputFile::discard() {
    if (m_fd < 0) return;
    ::close(m_fd);
    m_fd = -1;
    std::string().swap(m_buffer);
    removeIfStillOurs(false);
    m_regular = false;
}

void OutputFile::withdraw() {
    if (m_fd >= 0) {
        discard();
        return;
    }
    removeIfStillOurs(true);
    m_regular = false;
}

void OutputFile::removeIfStillOurs(bool finished) {
    // Only while the name still leads to the file written here: another
    // program may have put a file of its own there meanwhile.
    struct stat now{};
    if (!m_regular || ::stat(m_path.c_str(), &now) != 0 || now.st_dev != m_created.st_dev ||
        now.st_ino != m_created.st_ino)
        return;
    // A closed file's inode may have gone to a new file of the same name:
    // size and last write must be those it was left with.
    if (finished && (now.st_size != m_created.st_size || now.st_mtim.tv_sec != m_created.st_mtim.tv_sec ||
                     now.st_mtim.tv_nsec != m_created.st_mtim.tv_nsec))
        return;
    ::unlink(m_path.c_str());
}

bool writeRowWithValues(OutputFile& out, std::string_view text, const std::vector<double>& values, int decimals) {
    // One buffer for every row a command writes.
    thread_local std::string line;
    line.assign(text);
    for (double value : values) {
        line += ' ';
        appendFixed(line, value, decimals);
    }
    line += "\r\n";
    return out.write(line);
}

}  // namespace tess
