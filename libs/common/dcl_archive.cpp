#include "libs/common/dcl_archive.h"

#include "libs/common/output.h"
#include "libs/common/read_only_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace tess {
namespace {

constexpr int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr size_t kCopyChunk = 1 << 16;

// Closes a descriptor on every path.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    int release() {
        int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

std::string joinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

void putLittleEndian(uint8_t* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t getLittleEndian(const uint8_t* at, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(at[i]) << (8 * i);
    return value;
}

// ---------------------------------------------------------------- packing

class Packer {
public:
    Packer(size_t cut, OutputFile& out, Feedback& feedback) : m_cut(cut), m_out(out), m_feedback(feedback) {
        // The archive is left out when it lies inside the tree being packed;
        // copying it into itself while it grows gives nothing anyone wants.
        m_archive.addFile(out.path());
    }

    // Everything inside the open folder dirFd, whose path is path.
    bool folderContents(int dirFd, const std::string& path) {
        int listFd = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
        DIR* dir = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
        if (!dir) {
            if (listFd >= 0) ::close(listFd);
            return fail(kDclNoFileFoundText);
        }
        std::vector<std::string> names;
        errno = 0;
        while (struct dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != "..") names.push_back(std::move(name));
            errno = 0;
        }
        bool listed = errno == 0;
        ::closedir(dir);
        if (!listed) return fail(kDclNoFileFoundText);
        // The listing order of this platform is no order at all; byte order
        // makes the same tree give the same archive every time.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names)
            if (!entry(dirFd, name.c_str(), joinPath(path, name), false)) return false;
        return true;
    }

    // One entry named name inside dirFd (or a whole path with AT_FDCWD).
    // Only an entry the user chose is followed when it is a link; inside a
    // tree a link is passed over, so nothing outside the tree gets packed.
    bool entry(int dirFd, const char* name, const std::string& path, bool followLink) {
        struct stat st;
        if (::fstatat(dirFd, name, &st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return fail(kDclNoFileFoundText);
        if (S_ISDIR(st.st_mode)) return folder(dirFd, name, path, followLink);
        if (S_ISREG(st.st_mode)) return file(dirFd, name, path, followLink);
        return true;
    }

    // False when anything failed or the archive could not take all it was
    // given so far (what is still buffered is the closing's to say).
    bool finish(bool ok) {
        if (m_out.failed() && !m_writeReported) {
            m_writeReported = true;
            m_feedback.reportFailure(kDclWriteFailedText);
        }
        return ok && !m_out.failed();
    }

    bool fail(const std::string& text) {
        m_feedback.reportFailure(text);
        return false;
    }

private:
    bool folder(int dirFd, const char* name, const std::string& path, bool followLink) {
        std::string stored;
        if (!storedName(path, stored)) return false;
        Fd sub(::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
        if (!sub.ok()) return fail(kDclNoFileFoundText);
        if (!writeHead(kDclKindFolder, stored, 0)) return false;
        return folderContents(sub.get(), path);
    }

    bool file(int dirFd, const char* name, const std::string& path, bool followLink) {
        std::string stored;
        if (!storedName(path, stored)) return false;
        // Size and time come from the opened file, so they belong to the
        // bytes that are copied. O_NONBLOCK: should a pipe take the file's
        // place after the listing, opening it must not hang.
        Fd in(::openat(dirFd, name, O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW)));
        if (!in.ok()) return fail(kDclOpenFailedText);
        struct stat st;
        if (::fstat(in.get(), &st) != 0) return fail(kDclGetTimeFailedText);
        if (!S_ISREG(st.st_mode)) return true;
        if (m_archive.holds(st)) return true;
        if (static_cast<uint64_t>(st.st_size) > kDclMaxFileBytes) return fail(std::string(kDclFileTooLargeText) + path);
        const uint32_t size = static_cast<uint32_t>(st.st_size);
        const uint64_t ticks = dclTicksFromUnix(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        const int64_t recordStart = m_out.size();
        if (!writeHead(kDclKindFile, stored, size, ticks)) return false;

        uint8_t buffer[kCopyChunk];
        uint64_t remaining = size;
        while (remaining > 0) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, sizeof buffer));
            ssize_t got = ::read(in.get(), buffer, want);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // The size field is already written: a file that shrank (or an
            // unreadable one) would leave a record whose data is short, and
            // the archive kept after the message would not read back. It is
            // cut back to the end of the record before, which it keeps whole.
            // Where it cannot be cut, it counts as not written (removed).
            if (got <= 0) {
                m_out.cutBackTo(recordStart);
                return fail(std::string(kDclFileChangedText) + path);
            }
            if (!writeBytes(buffer, static_cast<size_t>(got))) return false;
            remaining -= static_cast<uint64_t>(got);
        }
        return true;
    }

    // The name as the archive keeps it: the path without its first cut
    // bytes, '/' turned into '\'.
    bool storedName(const std::string& path, std::string& stored) {
        stored = path.substr(std::min(m_cut, path.size()));
        // A '\' inside a name here would come back as a folder level.
        if (stored.find('\\') != std::string::npos) return fail(std::string(kDclNameNotStorableText) + path);
        if (stored.size() > kDclMaxNameBytes) return fail(std::string(kDclNameTooLongText) + path);
        std::replace(stored.begin(), stored.end(), '/', '\\');
        return true;
    }

    bool writeHead(uint8_t kind, const std::string& stored, uint32_t size, uint64_t ticks = 0) {
        uint8_t head[15];
        head[0] = kind;
        head[1] = static_cast<uint8_t>(stored.size());
        putLittleEndian(head + 2, size, 4);
        head[6] = static_cast<uint8_t>(head[2] ^ head[3] ^ head[4] ^ head[5] ^ head[1]);
        size_t headSize = 7;
        if (kind == kDclKindFile) {
            putLittleEndian(head + 7, ticks, 8);
            headSize = 15;
        }
        return writeBytes(head, headSize) && writeBytes(stored.data(), stored.size());
    }

    bool writeBytes(const void* bytes, size_t count) {
        if (count == 0 || m_out.write(std::string_view(static_cast<const char*>(bytes), count))) return true;
        m_writeReported = true;
        return fail(kDclWriteFailedText);
    }

    size_t m_cut;
    OutputFile& m_out;
    Feedback& m_feedback;
    ProtectedFiles m_archive;  // the archive being written
    bool m_writeReported = false;
};

// ---------------------------------------------------------------- expanding

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The folder levels of a stored name, or false when the name would reach
// outside the root: a ".." level, a second leading separator (a network or
// absolute root) or a drive letter. "." and empty levels are dropped. The
// name ends at a zero byte, as it always has.
bool splitStoredName(const std::string& raw, std::vector<std::string>& parts) {
    std::string name = raw.substr(0, raw.find('\0'));
    parts.clear();
    if (name.size() >= 2 && isSeparator(name[0]) && isSeparator(name[1])) return false;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !isSeparator(name[i])) {
            part += name[i];
            continue;
        }
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
    }
    if (!parts.empty()) {
        const std::string& first = parts.front();
        if (first.size() >= 2 && first[1] == ':' && std::isalpha(static_cast<unsigned char>(first[0]))) return false;
    }
    return true;
}

class Expander {
public:
    Expander(const std::string& root, Feedback& feedback) : m_root(root), m_feedback(feedback) {}

    DclExpandResult run(const std::string& archive) {
        // Only a regular file: a named pipe would block the open for ever.
        std::unique_ptr<FILE, FileCloser> in(openRegularStream(archive));
        if (!in) return fail(kDclReadFailedText);
        m_reading.addOpen(::fileno(in.get()));
        for (;;) {
            int kind = std::getc(in.get());
            if (kind == EOF) {
                if (std::ferror(in.get())) return fail(kDclReadFailedText);
                m_result.ok = true;
                return m_result;
            }
            // Stray bytes between records have always been passed over.
            if (kind != kDclKindFile && kind != kDclKindFolder) continue;

            uint8_t head[6];
            if (!readExact(in.get(), head, sizeof head)) return truncated();
            const uint8_t length = head[0];
            const uint32_t size = static_cast<uint32_t>(getLittleEndian(head + 1, 4));
            if ((head[1] ^ head[2] ^ head[3] ^ head[4] ^ length) != head[5])
                return fail(dclDamagedText(kDclCheckFailedText, m_result.filesRestored));
            uint64_t ticks = 0;
            if (kind == kDclKindFile) {
                uint8_t time[8];
                if (!readExact(in.get(), time, sizeof time)) return truncated();
                ticks = getLittleEndian(time, 8);
            }
            std::string name(length, '\0');
            if (!readExact(in.get(), name.data(), length)) return truncated();

            std::vector<std::string> parts;
            if (!splitStoredName(name, parts)) return fail(std::string(kDclNameRefusedText) + name.c_str());
            if (!openRoot()) return fail(std::string(kDclCreateFolderFailedText) + m_root);

            if (kind == kDclKindFolder) {
                Fd folder(walk(parts, parts.size()));
                if (!folder.ok()) return fail(std::string(kDclCreateFolderFailedText) + name.c_str());
                continue;
            }
            if (parts.empty()) return fail(kDclCreateFailedText);
            Fd folder(walk(parts, parts.size() - 1));
            if (!folder.ok()) return fail(kDclCreateFailedText);
            Fd out(createFile(folder.get(), parts.back().c_str(), m_reading));
            if (!out.ok()) return fail(kDclCreateFailedText);

            int copied = copyData(in.get(), out.get(), size);
            if (copied < 0) return fail(kDclWriteFailedText);
            // A file cut short keeps what was there, but not the stored time:
            // it must not pass for the file that was packed.
            if (copied == 0) return truncated();

            int64_t seconds = 0, nanoseconds = 0;
            dclUnixFromTicks(ticks, seconds, nanoseconds);
            struct timespec times[2];
            times[0].tv_sec = 0;
            times[0].tv_nsec = UTIME_OMIT;  // access time untouched
            times[1].tv_sec = static_cast<time_t>(seconds);
            times[1].tv_nsec = static_cast<long>(nanoseconds);
            if (::futimens(out.get(), times) != 0) return fail(kDclSetTimeFailedText);
            if (::close(out.release()) != 0) return fail(kDclWriteFailedText);
            ++m_result.filesRestored;
        }
    }

private:
    DclExpandResult fail(const std::string& text) {
        m_feedback.reportFailure(text);
        m_result.ok = false;
        return m_result;
    }

    DclExpandResult truncated() { return fail(dclDamagedText(kDclTruncatedText, m_result.filesRestored)); }

    static bool readExact(FILE* in, void* to, size_t count) {
        return count == 0 || std::fread(to, 1, count, in) == count;
    }

    // The root is made by the first record, with every folder on the way;
    // an archive without records makes nothing.
    bool openRoot() {
        if (m_rootFd.ok()) return true;
        if (m_root.empty()) return false;
        std::error_code ec;
        std::filesystem::create_directories(m_root, ec);
        // A link in the root's place could lead anywhere, also back to the
        // archive's own folder.
        m_rootFd.reset(::open(m_root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        return m_rootFd.ok();
    }

    // The folder reached through the first count levels below the root,
    // made where missing. Each level is opened without following links, so
    // a link already in the tree cannot lead the expansion elsewhere.
    int walk(const std::vector<std::string>& parts, size_t count) {
        Fd at(::fcntl(m_rootFd.get(), F_DUPFD_CLOEXEC, 0));
        for (size_t i = 0; i < count && at.ok(); ++i) {
            const char* level = parts[i].c_str();
            if (::mkdirat(at.get(), level, 0777) != 0 && errno != EEXIST) return -1;
            at.reset(::openat(at.get(), level, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        }
        return at.release();
    }

    // Creates or truncates a regular file. A link at its place is refused,
    // and a file with other hard links is replaced rather than truncated,
    // so no file outside the root is ever written through; the archive
    // being read is never touched under any of its names.
    static int createFile(int folderFd, const char* name, const ProtectedFiles& reading) {
        const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        Fd fd(::openat(folderFd, name, flags, 0666));
        if (!fd.ok()) return -1;
        struct stat st;
        if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || reading.holds(st)) return -1;
        if (st.st_nlink > 1) {
            fd.reset();
            if (::unlinkat(folderFd, name, 0) != 0) return -1;
            fd.reset(::openat(folderFd, name, flags | O_EXCL, 0666));
            if (!fd.ok()) return -1;
        } else if (::ftruncate(fd.get(), 0) != 0) {
            return -1;
        }
        int status = ::fcntl(fd.get(), F_GETFL);
        if (status < 0 || ::fcntl(fd.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return -1;
        return fd.release();
    }

    // 1: all size bytes copied; 0: the archive ended first; -1: a write failed.
    static int copyData(FILE* in, int out, uint32_t size) {
        std::vector<uint8_t> buffer(kCopyChunk);
        uint64_t remaining = size;
        while (remaining > 0) {
            size_t want = static_cast<size_t>(std::min<uint64_t>(remaining, buffer.size()));
            size_t got = std::fread(buffer.data(), 1, want, in);
            for (size_t done = 0; done < got;) {
                ssize_t n = ::write(out, buffer.data() + done, got - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return -1;
                done += static_cast<size_t>(n);
            }
            if (got < want) return 0;
            remaining -= got;
        }
        return 1;
    }

    std::string m_root;
    Feedback& m_feedback;
    Fd m_rootFd;
    ProtectedFiles m_reading;
    DclExpandResult m_result;
};

}  // namespace

bool WriteArchiveFolder(size_t cut, const std::string& folder, OutputFile& out, Feedback& feedback) {
    if (!out.isOpen()) {
        feedback.reportFailure(kDclWriteFailedText);
        return false;
    }
    Packer packer(cut, out, feedback);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok()) return packer.finish(packer.fail(kDclNoFileFoundText));
    return packer.finish(packer.folderContents(dir.get(), folder));
}

bool WriteArchiveEntry(size_t cut, const std::string& path, OutputFile& out, Feedback& feedback) {
    if (!out.isOpen()) {
        feedback.reportFailure(kDclWriteFailedText);
        return false;
    }
    Packer packer(cut, out, feedback);
    return packer.finish(packer.entry(AT_FDCWD, path.c_str(), path, true));
}

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// A walk that an entry stopped keeps the whole records it wrote; one whose
// archive could not be written leaves no archive, nor does a failed close.
DclPackStatus closeArchive(OutputFile& out, bool walked) {
    const bool closed = out.close();
    if (!walked) return DclPackStatus::EntryFailed;
    return closed ? DclPackStatus::Done : DclPackStatus::CloseFailed;
}

}  // namespace

DclPackStatus PackFolder(const std::string& folder, const std::string& archive, Feedback& feedback) {
    const std::string root = withoutTrailingSlashes(folder);
    ProtectedFiles packed;
    packed.addTree(root);
    OutputFile out;
    if (!out.createProtected(archive, packed)) return DclPackStatus::CreateFailed;
    return closeArchive(out, WriteArchiveFolder(root.size(), root, out, feedback));
}

DclPackStatus PackEntries(const std::vector<std::string>& paths, const std::string& archive, Feedback& feedback) {
    ProtectedFiles packed;
    for (const std::string& path : paths) {
        packed.addFile(path);
        packed.addTree(path);
    }
    OutputFile out;
    if (!out.createProtected(archive, packed)) return DclPackStatus::CreateFailed;
    bool walked = true;
    for (const std::string& chosen : paths) {
        const std::string path = withoutTrailingSlashes(chosen);
        walked = WriteArchiveEntry(entryCut(path), path, out, feedback);
        if (!walked) break;
    }
    return closeArchive(out, walked);
}

DclExpandResult ExpandArchive(const std::string& archive, const std::string& root, Feedback& feedback) {
    return Expander(root, feedback).run(archive);
}

std::string dclDamagedText(const char* what, int64_t filesRestored) {
    char count[64];
    std::snprintf(count, sizeof count, " %lld Files Restored.", static_cast<long long>(filesRestored));
    return std::string(what) + count;
}

std::string folderArchivePath(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path + ".dcl";
}

std::string expansionFolderFor(const std::string& archive) {
    size_t slash = archive.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = archive.rfind('.');
    size_t titleEnd = dot == std::string::npos || dot < nameAt ? archive.size() : dot;
    return archive.substr(0, titleEnd) + "_dcl";
}

std::string proposedArchiveName(const std::string& firstPath) {
    size_t slash = firstPath.rfind('/');
    if (slash == std::string::npos) return {};
    std::string folder = firstPath.substr(0, slash);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    size_t at = folder.rfind('/');
    return at == std::string::npos ? folder : folder.substr(at + 1);
}

size_t entryCut(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash;
}

uint64_t dclTicksFromUnix(int64_t seconds, int64_t nanoseconds) {
    if (seconds < -kSecondsFrom1601To1970) return 0;
    const uint64_t since1601 = static_cast<uint64_t>(seconds + kSecondsFrom1601To1970);
    if (since1601 > (UINT64_MAX - kTicksPerSecond) / kTicksPerSecond) return UINT64_MAX;
    return since1601 * kTicksPerSecond + static_cast<uint64_t>(nanoseconds) / 100;
}

void dclUnixFromTicks(uint64_t ticks, int64_t& seconds, int64_t& nanoseconds) {
    seconds = static_cast<int64_t>(ticks / kTicksPerSecond) - kSecondsFrom1601To1970;
    nanoseconds = static_cast<int64_t>(ticks % kTicksPerSecond) * 100;
}

}  // namespace tess
