// Moves and copies that never replace, folders, listings in byte order,
// file times and local dates.
#include "libs/common/file_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using tess_test::readAll;

// GoogleTest builds a new fixture for each test, so each one starts with its own temporary folder.
class FileServices : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir.path() + "/" + name; }
    tess_test::TempDir dir{"tess_file_services"};
};

struct Times {
    struct stat st {};
    // A failed stat leaves the zeroed structure, so a missing file shows time 0 and fails the
    // comparisons below.
    explicit Times(const std::string& p) { ::stat(p.c_str(), &st); }
};

void setTimes(const std::string& p, time_t access, time_t write) {
    const struct timespec t[2] = {{access, 0}, {write, 0}};
    ::utimensat(AT_FDCWD, p.c_str(), t, 0);
}

TEST_F(FileServices, MovesAndCopiesNeverReplace) {
    struct Case {
        const char* what;
        bool move;
        bool targetExists;
    };
    const Case cases[] = {{"move", true, false}, {"move onto a file", true, true},
                          {"copy", false, false}, {"copy onto a file", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string from = dir.write("from", "abc"), to = path("to");
        // A write time far in the past tells a kept time from the one a new file would get by
        // itself.
        setTimes(from, 1000, 2000);
        if (c.targetExists) dir.write("to", "kept");
        const bool done = c.move ? tess::moveWithoutReplacing(from, to) : tess::copyWithoutReplacing(from, to);
        EXPECT_EQ(done, !c.targetExists);
        EXPECT_EQ(readAll(to), c.targetExists ? "kept" : "abc");
        // The source disappears only after a move that succeeded; a refused move must leave it in
        // place.
        EXPECT_EQ(fs::exists(from), !done || !c.move);
        if (done) EXPECT_EQ(Times(to).st.st_mtime, 2000);  // a copy keeps the last-write time
        // Both names are cleared, since a target left over from one case would make the next one a
        // replacement.
        fs::remove(from);
        fs::remove(to);
    }
    // A folder is renamed too, but never copied.
    fs::create_directories(path("d/e"));
    EXPECT_FALSE(tess::copyWithoutReplacing(path("d"), path("c")));
    EXPECT_TRUE(tess::moveWithoutReplacing(path("d"), path("m")));
    EXPECT_TRUE(fs::is_directory(path("m/e")));
}

// Across file systems the move is a copy and a removal.
TEST_F(FileServices, MovesAcrossFileSystems) {
    tess_test::TempDir shm("../dev/shm/tess_file_services");
    struct stat a {}, b {};
    // A rename works only within one file system, so the copying route is reached only if the two
    // device numbers differ. Otherwise the test is skipped, as it would prove nothing.
    if (shm.path().empty() || ::stat(dir.path().c_str(), &a) != 0 || ::stat(shm.path().c_str(), &b) != 0 ||
        a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    const std::string from = dir.write("x", "bytes"), to = shm.path() + "/x";
    setTimes(from, 1000, 2000);
    shm.write("taken", "kept");
    // The refusal to replace must hold on this route too, where no rename can enforce it.
    EXPECT_FALSE(tess::moveWithoutReplacing(from, shm.path() + "/taken"));
    EXPECT_EQ(readAll(shm.path() + "/taken"), "kept");
    ASSERT_TRUE(tess::moveWithoutReplacing(from, to));
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(readAll(to), "bytes");
    EXPECT_EQ(Times(to).st.st_mtime, 2000);
}

TEST_F(FileServices, FoldersAreMadeAndListedInByteOrder) {
    ASSERT_TRUE(tess::makeFolders(path("p/q/r/")));
    EXPECT_TRUE(tess::makeFolders(path("p/q")));  // already there
    dir.write("p/b", "");
    dir.write("p/B", "");
    dir.write("p/a.txt", "");
    fs::create_directory_symlink(path("p"), path("p/up"));
    // Links to a file and to nothing, and a named pipe: none is a folder.
    fs::create_symlink(path("p/a.txt"), path("p/file_link"));
    fs::create_symlink(path("p/none"), path("p/dead"));
    ASSERT_EQ(::mkfifo(path("p/pipe").c_str(), 0600), 0);
    std::vector<tess::FolderEntry> entries;
    ASSERT_TRUE(tess::listFolder(path("p"), entries));
    std::vector<std::string> listed;
    for (const auto& e : entries) listed.push_back(e.name + (e.folder ? "/" : "") + (e.link ? "@" : ""));
    // Byte order puts "B" (0x42) before "a" (0x61), whatever the locale. "up" is marked as both
    // folder and link, because the link leads to a folder, while the dead link is listed without
    // being an error.
    EXPECT_EQ(listed, (std::vector<std::string>{"B", "a.txt", "b", "dead@", "file_link@", "pipe", "q/", "up/@"}));
    EXPECT_FALSE(tess::listFolder(path("none"), entries));
    dir.write("f", "");
    EXPECT_FALSE(tess::makeFolders(path("f")));  // a file is in the way
}

TEST_F(FileServices, LastWriteTimeIsSetWithoutTouchingLastAccess) {
    const std::string file = dir.write("t", "x");
    setTimes(file, 1000, 2000);
    // Opening for reading is enough, since setting times depends on owning the file and not on
    // write access.
    const int fd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    tess::FileTimes times;
    ASSERT_TRUE(tess::readFileTimes(fd, times));
    EXPECT_EQ(times.lastWrite.seconds, 2000);
    // 2000 - 3600 is -1600, so this also covers a time before 1970.
    ASSERT_TRUE(tess::setLastWriteTime(fd, {times.lastWrite.seconds - 3600, 0}));
    ::close(fd);
    EXPECT_EQ(Times(file).st.st_mtime, 2000 - 3600);
    EXPECT_EQ(Times(file).st.st_atime, 1000);
}

TEST(LocalTimes, ImpossibleDatesAndEarlyYearsAreRefused) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // The zone is set to UTC above, so that local times equal the expected seconds on any machine.
    struct Case {
        tess::LocalDateTime local;
        bool valid;
        int64_t seconds;  // python's calendar.timegm
    };
    // Impossible fields are refused and not carried over, as mktime would do by turning 30
    // February into 2 March. The year 1601 is the lower limit: its first second is accepted and
    // the one before it is not.
    const Case cases[] = {
        {{2018, 6, 15, 20, 31, 45}, true, 1529094705},
        {{1601, 1, 1, 0, 0, 0}, true, -11644473600},
        {{2018, 2, 30, 0, 0, 0}, false, 0},
        {{2018, 2, 28, 24, 0, 0}, false, 0},
        {{2018, 13, 1, 0, 0, 0}, false, 0},
        {{2018, 0, 1, 0, 0, 0}, false, 0},
        {{1600, 12, 31, 23, 59, 59}, false, 0},
    };
    for (const Case& c : cases) {
        int64_t seconds = 0;
        EXPECT_EQ(tess::localToSeconds(c.local, seconds), c.valid) << c.local.year << "-" << c.local.month << "-" << c.local.day;
        if (!c.valid) continue;
        EXPECT_EQ(seconds, c.seconds);
        tess::LocalDateTime back;
        // The way back must land on the same day and second, also for the negative value of 1601.
        ASSERT_TRUE(tess::secondsToLocal(seconds, back));
        EXPECT_EQ(back.day, c.local.day);
        EXPECT_EQ(back.second, c.local.second);
    }
}

}  // namespace
