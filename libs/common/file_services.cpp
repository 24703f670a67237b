#include "libs/common/file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <system_error>

#include "libs/common/read_only_file.h"

namespace tess {
namespace {

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    // Closes now, so a failed close is seen.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Every byte of in (from its start) appended to out: by the system where it
// can, through a buffer where it cannot (another file system type).
bool copyBytes(int in, int out) {
    for (;;) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0) return true;
        if (n > 0) continue;
        if (errno == EINTR) continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return false;
        break;
    }
    auto buffer = std::make_unique<char[]>(size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.get(), size_t(1) << 20);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!writeAll(out, buffer.get(), static_cast<size_t>(n))) return false;
    }
}

}  // namespace

bool copyWithoutReplacing(const std::string& from, const std::string& to) {
    Fd in(openRegularFile(from));
    struct stat st {};
    if (in.get() < 0 || ::fstat(in.get(), &st) != 0) return false;
    Fd out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777));
    if (out.get() < 0) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    bool ok = copyBytes(in.get(), out.get());
    ok = ok && ::futimens(out.get(), times) == 0;
    ok = out.close() && ok;
    // The file is ours (O_EXCL made it): a half copy goes.
    if (!ok) ::unlink(to.c_str());
    return ok;
}

bool moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
        // A file system that cannot rename without replacing: a second name
        // is refused when it is taken, and the first one is removed after.
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0) return true;
            ::unlink(to.c_str());
            return false;
        }
        err = errno;
    }
    if (err != EXDEV) return false;
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (!copyWithoutReplacing(from, to)) return false;
    if (::unlink(from.c_str()) == 0) return true;
    // The source could not go (a read-only folder): the move did not happen,
    // so the copy goes instead and the file stays once, where it was.
    ::unlink(to.c_str());
    return false;
}

bool makeFolders(const std::string& folder) {
    namespace fs = std::filesystem;
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool listFolder(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    const int dirFd = ::dirfd(dir);
    errno = 0;
    while (struct dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        FolderEntry entry;
        entry.name = name;
        // The folder says what kind each entry is, so a walk over many files
        // looks at none of them; only a file system that does not record it
        // (DT_UNKNOWN) and a link (where it leads) need a look of their own.
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
        }
        entry.link = type == DT_LNK;
        if (entry.link) {
            struct stat target {};
            entry.folder = ::fstatat(dirFd, name, &target, 0) == 0 && S_ISDIR(target.st_mode);
        } else {
            entry.folder = type == DT_DIR;
        }
        entries.push_back(std::move(entry));
        errno = 0;
    }
    const bool listed = errno == 0;
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return listed;
}

bool readFileTimes(int fd, FileTimes& times) {
    struct statx sx {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MTIME | STATX_BTIME, &sx) != 0) return false;
    times.lastWrite = FileTime{sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec};
    times.birth.reset();
    if (sx.stx_mask & STATX_BTIME) times.birth = FileTime{sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec};
    return true;
}

bool setLastWriteTime(int fd, const FileTime& time) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(time.seconds), static_cast<long>(time.nanoseconds)}};
    return ::futimens(fd, times) == 0;
}

bool localToSeconds(const LocalDateTime& local, int64_t& seconds) {
    if (local.year < 1601 || local.year > INT_MAX) return false;
    const auto fits = [](int64_t v) { return v >= 0 && v <= 99; };
    if (!fits(local.month) || !fits(local.day) || !fits(local.hour) || !fits(local.minute) || !fits(local.second))
        return false;
    struct tm tm {};
    tm.tm_year = static_cast<int>(local.year - 1900);
    tm.tm_mon = static_cast<int>(local.month - 1);
    tm.tm_mday = static_cast<int>(local.day);
    tm.tm_hour = static_cast<int>(local.hour);
    tm.tm_min = static_cast<int>(local.minute);
    tm.tm_sec = static_cast<int>(local.second);
    tm.tm_isdst = -1;
    const time_t t = ::mktime(&tm);
    // mktime rolls an impossible date over into the next month instead of
    // refusing it: only a time that reads back as typed is one.
    LocalDateTime back;
    if (!secondsToLocal(t, back)) return false;
    if (back.year != local.year || back.month != local.month || back.day != local.day || back.hour != local.hour ||
        back.minute != local.minute || back.second != local.second)
        return false;
    seconds = t;
    return true;
}

bool secondsToLocal(int64_t seconds, LocalDateTime& local) {
    const time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    if (!::localtime_r(&t, &tm)) return false;
    local = LocalDateTime{tm.tm_year + int64_t{1900}, tm.tm_mon + int64_t{1}, tm.tm_mday,
                          tm.tm_hour,                 tm.tm_min,            tm.tm_sec};
    return true;
}

}  // namespace tess
