#pragma once
// What the archive tests share: a temporary folder, files with set times,
// a snapshot of a tree to compare, and hand-built records.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "fileops_test_support.h"

namespace dcltest {

namespace fs = std::filesystem;

using fileopstest::TempDir;
using tess_test::readAll;

// Writes the file, making the folders on its way first.
inline void writeAll(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    tess_test::writeAll(path, bytes);
}

inline void setModified(const std::string& path, int64_t seconds, int64_t nanoseconds = 0) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = seconds;
    times[1].tv_nsec = nanoseconds;
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// One entry of a tree: "dir", or the file's bytes and modification time.
struct Entry {
    bool folder = false;
    std::string bytes;
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    bool operator==(const Entry&) const = default;
};

inline void PrintTo(const Entry& e, std::ostream* os) {
    if (e.folder) *os << "folder";
    else *os << e.bytes.size() << " bytes @" << e.seconds << "." << e.nanoseconds;
}

// Every entry below root by relative path; links are listed as "link".
inline std::map<std::string, Entry> snapshot(const std::string& root) {
    std::map<std::string, Entry> tree;
    if (!fs::exists(root)) return tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        Entry entry;
        std::string rel = fs::relative(e.path(), root).string();
        if (e.is_symlink()) {
            entry.bytes = "link";
        } else if (e.is_directory()) {
            entry.folder = true;
        } else {
            struct stat st;
            ::stat(e.path().c_str(), &st);
            entry.bytes = readAll(e.path().string());
            entry.seconds = st.st_mtim.tv_sec;
            entry.nanoseconds = st.st_mtim.tv_nsec;
        }
        tree[rel] = entry;
    }
    return tree;
}

inline void putLittle(std::string& to, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) to += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The bytes of one record as the format lays them out.
inline std::string fileRecord(const std::string& name, const std::string& data, uint64_t ticks = 0) {
    std::string r;
    r += '\x01';
    r += static_cast<char>(name.size());
    putLittle(r, data.size(), 4);
    uint8_t check = static_cast<uint8_t>(name.size());
    for (int i = 0; i < 4; ++i) check ^= static_cast<uint8_t>(data.size() >> (8 * i));
    r += static_cast<char>(check);
    putLittle(r, ticks, 8);
    return r + name + data;
}

inline std::string folderRecord(const std::string& name) {
    std::string r;
    r += '\x02';
    r += static_cast<char>(name.size());
    putLittle(r, 0, 4);
    r += static_cast<char>(name.size());
    return r + name;
}

// The stored names of a well-formed archive, in order.
inline std::vector<std::string> storedNames(const std::string& archive) {
    std::vector<std::string> names;
    size_t at = 0;
    while (at + 7 <= archive.size()) {
        const bool file = archive[at] == '\x01';
        const size_t length = static_cast<uint8_t>(archive[at + 1]);
        uint64_t size = 0;
        for (int i = 0; i < 4; ++i) size |= uint64_t(static_cast<uint8_t>(archive[at + 2 + i])) << (8 * i);
        at += file ? 15 : 7;
        names.push_back(archive.substr(at, length));
        at += length + (file ? size : 0);
    }
    return names;
}

}  // namespace dcltest
