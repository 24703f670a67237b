// The ".dcl" archive: its byte layout, packing and expanding trees, and the
// archives and trees it must refuse.
#include "libs/common/dcl_archive.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <new>

#include "failing_writes.h"
#include "named_pipe.h"
#include "plugins/fileops/dcl_test_support.h"

using namespace dcltest;

namespace {

// The outcome of one packing run: the packer's own verdict, the messages it sent to the feedback,
// and the archive as read back from disk.
struct Packed {
    bool ok = false;
    std::vector<std::string> failures;
    std::string bytes;
};

// The folder's own length serves as the cut, so a stored name starts at the separator that follows
// it: /tmp/run1/a.txt becomes \a.txt. Pass the folder without a trailing slash, or the cut would
// swallow that separator.
Packed packFolder(const std::string& folder, const std::string& archive) {
    Packed packed;
    tess::RecordingFeedback feedback;
    tess::OutputFile out;
    EXPECT_TRUE(out.create(archive));
    packed.ok = tess::WriteArchiveFolder(folder.size(), folder, out, feedback);
    // The output is buffered, so it must be closed before the archive is read back, or the tail of
    // the bytes could be missing.
    EXPECT_TRUE(out.close());
    packed.failures = feedback.failures;
    packed.bytes = readAll(archive);
    return packed;
}

struct Expanded {
    tess::DclExpandResult result;
    std::vector<std::string> failures;
};

Expanded expand(const std::string& archive, const std::string& root) {
    Expanded expanded;
    tess::RecordingFeedback feedback;
    expanded.result = tess::ExpandArchive(archive, root, feedback);
    expanded.failures = feedback.failures;
    return expanded;
}

// The result is compared with a stored archive instead of being expanded again, so a layout change
// that packer and expander both follow still shows up here.
TEST(DclArchive, OneFileAndOneEmptyFolderGiveTheRecordBytes) {
    TempDir dir;
    writeAll(dir.path("run1/a.txt"), "hello");
    fs::create_directories(dir.path("run1/sub"));
    // 1e9 s after 1970 is (1e9 + 11644473600) * 1e7 ticks after 1601 = 0x01C138D144FF8000.
    setModified(dir.path("run1/a.txt"), 1000000000);
    Packed packed = packFolder(dir.path("run1"), dir.path("run1.dcl"));
    EXPECT_TRUE(packed.ok);
    EXPECT_TRUE(packed.failures.empty());
    EXPECT_EQ(packed.bytes, readAll(TESS_TEST_DATA "/fileops/hello_file_and_empty_folder.dcl"));
}

TEST(DclArchive, TreeComesBackWithItsBytesAndModificationTimes) {
    TempDir dir;
    const std::string tree = dir.path("tree");
    writeAll(tree + "/zero.dat", "");
    writeAll(tree + "/测量 数据/第一.txt", "% t g\r\n1 2\r\n");
    // The explicit length keeps the leading zero byte in the string. With CR LF and 0x1A also in
    // the data, a text mode conversion anywhere on the way would change the bytes.
    writeAll(tree + "/sub/deeper/bin.raw", std::string("\0\x01\xff\r\n\x1a", 6));
    fs::create_directories(tree + "/empty");
    fs::create_directories(tree + "/sub/empty too");
    // Archive times are ticks of 100 ns, so 123456700 ns is 1234567 whole ticks and comes back
    // unrounded. A value that is no multiple of 100 could not compare equal after the round trip.
    setModified(tree + "/zero.dat", 1700000000, 123456700);
    setModified(tree + "/测量 数据/第一.txt", 86400);
    setModified(tree + "/sub/deeper/bin.raw", -86400 * 365);  // before 1970

    Packed packed = packFolder(tree, dir.path("tree.dcl"));
    ASSERT_TRUE(packed.ok);
    Expanded expanded = expand(dir.path("tree.dcl"), dir.path("tree_dcl"));
    EXPECT_TRUE(expanded.result.ok);
    EXPECT_TRUE(expanded.failures.empty());
    EXPECT_EQ(expanded.result.filesRestored, 3);
    EXPECT_EQ(snapshot(dir.path("tree_dcl")), snapshot(tree));
}

// The packed folder gets no record for itself, so an empty one yields an archive of zero bytes.
// Expanding that is a success that does not even make the root.
TEST(DclArchive, EmptyArchiveCreatesNothing) {
    TempDir dir;
    fs::create_directories(dir.path("empty"));
    Packed packed = packFolder(dir.path("empty"), dir.path("empty.dcl"));
    EXPECT_TRUE(packed.ok);
    EXPECT_EQ(packed.bytes, "");
    Expanded expanded = expand(dir.path("empty.dcl"), dir.path("empty_dcl"));
    EXPECT_TRUE(expanded.result.ok);
    EXPECT_FALSE(fs::exists(dir.path("empty_dcl")));
}

// Archives as they may arrive: whole, cut short at each part of a record,
// damaged or with stray bytes.
TEST(DclArchive, DamagedArchivesFailWithTheCountRestored) {
    // A record is a head of 15 bytes, the name, then the data, so first has 15 + 6 + 5 = 26 bytes
    // and second 15 + 6 + 7 = 28. In the cases below, cuts of second at 4 and 10 fall in the head,
    // 17 is two bytes into the name, and 26 leaves five of the seven data bytes.
    const std::string first = fileRecord("\\a.txt", "hello");
    const std::string second = fileRecord("\\b.txt", "world!!");
    // The damage has to be noticed before b.txt is made: the expected files for this case hold
    // a.txt alone, unlike a cut in the data, which leaves a partial b.txt behind.
    std::string flipped = second;
    flipped[2] ^= 0x04;  // one bit of the size
    struct Case {
        const char* what;
        std::string bytes;
        bool ok;
        std::string message;
        std::vector<std::string> files;  // present afterwards
    };
    // The message counts files restored completely. A cut in the data of b.txt therefore still
    // says 1, although both files are on disk.
    const std::string truncated1 = "Archive Truncated! 1 Files Restored.";
    const std::vector<Case> cases = {
        {"whole", first + second, true, "", {"a.txt", "b.txt"}},
        {"stray bytes between records", first + std::string("\0\x03\xff", 3) + second, true, "", {"a.txt", "b.txt"}},
        {"cut in the head", first + second.substr(0, 4), false, truncated1, {"a.txt"}},
        {"cut in the time", first + second.substr(0, 10), false, truncated1, {"a.txt"}},
        {"cut in the name", first + second.substr(0, 17), false, truncated1, {"a.txt"}},
        {"cut in the data", first + second.substr(0, second.size() - 2), false, truncated1, {"a.txt", "b.txt"}},
        {"cut in the first data", first.substr(0, first.size() - 1), false, "Archive Truncated! 0 Files Restored.",
         {"a.txt"}},
        {"size bit flipped", first + flipped, false, "File Check Failed! 1 Files Restored.", {"a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeAll(dir.path("x.dcl"), c.bytes);
        Expanded expanded = expand(dir.path("x.dcl"), dir.path("x_dcl"));
        EXPECT_EQ(expanded.result.ok, c.ok);
        EXPECT_EQ(expanded.failures, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        std::vector<std::string> present;
        for (const auto& [rel, entry] : snapshot(dir.path("x_dcl"))) present.push_back(rel);
        EXPECT_EQ(present, c.files);
    }
}

// A file cut in its data stays with what had arrived, and must not carry the stored time, which
// would make it look like a complete copy.
TEST(DclArchive, CutFileKeepsItsBytesButNotTheStoredTime) {
    TempDir dir;
    // Head and name take 15 + 6 = 21 bytes, so 24 bytes leave three of the data, "hel". The time
    // is 1000000000 s after 1970 in ticks, the value that the last check expects not to find on
    // the file.
    writeAll(dir.path("x.dcl"), fileRecord("\\a.txt", "hello", 126444736000000000).substr(0, 24));
    Expanded expanded = expand(dir.path("x.dcl"), dir.path("x_dcl"));
    EXPECT_FALSE(expanded.result.ok);
    EXPECT_EQ(readAll(dir.path("x_dcl/a.txt")), "hel");
    struct stat st;
    ASSERT_EQ(::stat(dir.path("x_dcl/a.txt").c_str(), &st), 0);
    EXPECT_NE(st.st_mtim.tv_sec, 1000000000);
}

TEST(DclArchive, NamesReachingOutsideTheRootAreRefused) {
    // The names cover parent steps at the start and after a real folder, both kinds of separator
    // and a mixture of them, network paths, and drive letters with and without a leading
    // separator.
    const std::vector<std::string> names = {
        "\\..\\x", "..\\x", "\\sub\\..\\..\\x", "\\sub/../../x", "/../x", "\\\\server\\share\\x", "//x",
        "C:\\x", "\\c:x",
    };
    for (const std::string& name : names) {
        for (bool folder : {false, true}) {
            SCOPED_TRACE(name + (folder ? " (folder)" : " (file)"));
            TempDir dir;
            writeAll(dir.path("x.dcl"), folder ? folderRecord(name) : fileRecord(name, "evil"));
            // The parent folder "out" does not exist either, so a root or parent made before the
            // name is checked would add an entry to the snapshot below.
            Expanded expanded = expand(dir.path("x.dcl"), dir.path("out/x_dcl"));
            EXPECT_FALSE(expanded.result.ok);
            EXPECT_EQ(expanded.failures, std::vector<std::string>{"Entry Name Refused: " + name});
            // Nothing was made: not even the root.
            auto tree = snapshot(dir.path());
            EXPECT_EQ(tree.size(), 1u);
            EXPECT_TRUE(tree.count("x.dcl"));
        }
    }
}

// A name is refused for where it leads, not for looking unusual: a "." part and doubled separators
// drop out, and dots inside a name such as d..txt are plain characters.
TEST(DclArchive, OddButHarmlessNamesStayInsideTheRoot) {
    struct Case {
        std::string stored;
        std::string expanded;
    };
    const std::vector<Case> cases = {
        {"a.txt", "a.txt"},  // no leading separator: still below the root, not beside it
        {"\\.\\b.txt", "b.txt"},
        {"\\sub\\\\c.txt", "sub/c.txt"},
        {"\\d..txt", "d..txt"},
        {std::string("\\e.txt\0\\..\\..\\x", 14), "e.txt"},  // the name ends at a zero byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expanded);
        TempDir dir;
        writeAll(dir.path("x.dcl"), fileRecord(c.stored, "data"));
        Expanded expanded = expand(dir.path("x.dcl"), dir.path("x_dcl"));
        EXPECT_TRUE(expanded.result.ok);
        EXPECT_EQ(readAll(dir.path("x_dcl/" + c.expanded)), "data");
        // The temporary folder holds x.dcl, the root x_dcl and the file, which makes 3, plus one
        // for "sub" in the case that has it. A larger number would mean something was made beside
        // the expected file.
        EXPECT_EQ(snapshot(dir.path()).size(), 3u + (c.expanded.find('/') != std::string::npos ? 1u : 0u));
    }
}

// Symbolic links are refused both as the final file and as a folder on the way. A hard link cannot
// be told from an ordinary file by its path, so that case succeeds, but it must replace the
// directory entry and leave the shared contents alone.
TEST(DclArchive, ExistingLinksInTheRootAreNotWrittenThrough) {
    struct Case {
        const char* what;
        std::string record;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"link at the file's place", fileRecord("\\a.txt", "new"), false},
        {"link on the way", fileRecord("\\linked\\victim.txt", "new"), false},
        {"link as a folder", folderRecord("\\linked\\made"), false},
        {"hard link at the file's place", fileRecord("\\hard.txt", "new"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeAll(dir.path("outside/victim.txt"), "keep");
        writeAll(dir.path("outside/hard.txt"), "keep");
        fs::create_directories(dir.path("x_dcl"));
        fs::create_symlink(dir.path("outside/victim.txt"), dir.path("x_dcl/a.txt"));
        fs::create_directory_symlink(dir.path("outside"), dir.path("x_dcl/linked"));
        fs::create_hard_link(dir.path("outside/hard.txt"), dir.path("x_dcl/hard.txt"));
        writeAll(dir.path("x.dcl"), c.record);
        Expanded expanded = expand(dir.path("x.dcl"), dir.path("x_dcl"));
        EXPECT_EQ(expanded.result.ok, c.ok);
        auto outside = snapshot(dir.path("outside"));
        // Still just the two files: a folder "made" created through the link would be the third
        // entry.
        EXPECT_EQ(outside.size(), 2u);
        EXPECT_EQ(readAll(dir.path("outside/victim.txt")), "keep");
        EXPECT_EQ(readAll(dir.path("outside/hard.txt")), "keep");
        // The name inside the root now has the new bytes while outside/hard.txt keeps the old
        // ones, so the two no longer share one file. Truncating and rewriting in place would have
        // changed both.
        if (c.ok) EXPECT_EQ(readAll(dir.path("x_dcl/hard.txt")), "new");
    }
}

TEST(DclArchive, OnlyFilesAndFoldersOfTheTreeArePacked) {
    TempDir dir;
    writeAll(dir.path("outside/secret.txt"), "secret");
    writeAll(dir.path("tree/real.txt"), "real");
    fs::create_symlink(dir.path("outside/secret.txt"), dir.path("tree/file_link"));
    fs::create_directory_symlink(dir.path("outside"), dir.path("tree/folder_link"));
    // Nothing ever writes to this pipe, so a packer that opened it for a plain blocking read would
    // hang here.
    ASSERT_EQ(::mkfifo(dir.path("tree/pipe").c_str(), 0600), 0);
    // The archive being written lies inside the tree it packs.
    Packed packed = packFolder(dir.path("tree"), dir.path("tree/self.dcl"));
    // Links, the pipe and the archive itself are passed over without failing the run, in contrast
    // to the entries of the next test, which stop it.
    EXPECT_TRUE(packed.ok);
    EXPECT_EQ(storedNames(packed.bytes), std::vector<std::string>{"\\real.txt"});
}

TEST(DclArchive, EntriesTheFormatCannotHoldAreRefusedByName) {
    struct Case {
        const char* what;
        std::string rel;        // below the packed folder
        uint64_t size;          // made sparse
        std::string message;    // followed by the full path
        std::vector<std::string> stored;  // what the archive holds afterwards
    };
    // 200 + 1 + 60 characters and the leading separator make a stored name of 262 bytes. The
    // folder part alone has 201 and fits, so its record is already in the archive when the file is
    // refused.
    const std::string longName = std::string(200, 'd') + "/" + std::string(60, 'f');
    const std::vector<Case> cases = {
        {"name over 255 bytes", longName, 1, "Name Too Long: ", {"\\" + std::string(200, 'd')}},
        {"file of 4 GiB", "big.bin", 0x100000000ull, "File Too Large: ", {}},
        {"name with a backslash", "back\\slash.txt", 1, "Name Not Storable: ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.path("tree/" + c.rel);
        writeAll(path, "");
        // Extending the empty file with truncate leaves a hole, so the 4 GiB case takes next to no
        // disk space. 0x100000000 is the first size that no longer fits in 32 bits.
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(c.size)), 0);
        Packed packed = packFolder(dir.path("tree"), dir.path("tree.dcl"));
        EXPECT_FALSE(packed.ok);
        EXPECT_EQ(packed.failures, std::vector<std::string>{c.message + path});
        EXPECT_EQ(storedNames(packed.bytes), c.stored);
    }
}

TEST(DclArchive, ArchiveThatCannotBeWrittenIsAFailure) {
    // A device that takes nothing: a small archive fails when it is closed,
    // a larger one already in the walk, which says so once.
    struct Case {
        size_t bytes;
        tess::DclPackStatus status;
        std::vector<std::string> failures;
    };
    // Five bytes stay in the output's buffer until the close, which is then the first real write
    // to fail. 3000000 bytes overflow the 1 MiB buffer while a.txt is still being packed, so the
    // walk itself fails; b.txt after it must not add a second message.
    const Case cases[] = {
        {5, tess::DclPackStatus::CloseFailed, {}},
        {3000000, tess::DclPackStatus::EntryFailed, {"Write File Failed!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TempDir dir;
        writeAll(dir.path("tree/a.txt"), std::string(c.bytes, 'x'));
        writeAll(dir.path("tree/b.txt"), "b");
        tess::RecordingFeedback feedback;
        EXPECT_EQ(tess::PackFolder(dir.path("tree"), "/dev/full", feedback), c.status);
        EXPECT_EQ(feedback.failures, c.failures);
    }
}

// An archive whose writing failed, or that an exception interrupted, is
// removed: what stays is whole. One that an entry stopped keeps the records
// before it.
TEST(DclArchive, AnArchiveLeftUnfinishedIsRemoved) {
    using Pack = std::function<tess::DclPackStatus(TempDir&, tess::Feedback&)>;
    // Both ways of making an archive go through the same faults, since each has to remove its own
    // unfinished file.
    const std::pair<const char*, Pack> packs[] = {
        {"folder", [](TempDir& d, tess::Feedback& f) { return tess::PackFolder(d.path("tree"), d.path("x.dcl"), f); }},
        {"entries",
         [](TempDir& d, tess::Feedback& f) {
             return tess::PackEntries({d.path("tree/a.txt"), d.path("tree/sub")}, d.path("x.dcl"), f);
         }},
    };
    for (const auto& [what, pack] : packs) {
        SCOPED_TRACE(what);
        TempDir dir;
        // Almost three times the output buffer, so part of the archive is on disk before the
        // record of a.txt is complete.
        writeAll(dir.path("tree/a.txt"), std::string(3000000, 'a'));
        writeAll(dir.path("tree/sub/b.txt"), "b");
        tess::RecordingFeedback feedback;
        {
            // Memory running out at the third write: the record of a.txt is begun.
            tess_test::FailingWrites failing(3);
            EXPECT_THROW(pack(dir, feedback), std::bad_alloc);
            EXPECT_TRUE(failing.thrown());
        }
        EXPECT_FALSE(fs::exists(dir.path("x.dcl")));

        // A file size limit stands in for a full disk: the write past it
        // fails (EFBIG) in the walk, or when the archive is closed.
        for (rlim_t limit : {rlim_t(100), rlim_t(3000010)}) {
            SCOPED_TRACE(limit);
            struct rlimit before{};
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
            // By default SIGXFSZ ends the process. It has to be ignored before the limit is
            // lowered, so that the write returns an error instead.
            auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            struct rlimit small = before;
            // Lowering the soft limit alone leaves the hard one untouched, which lets an
            // unprivileged process raise it again afterwards.
            small.rlim_cur = limit;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
            const tess::DclPackStatus status = pack(dir, feedback);
            ::setrlimit(RLIMIT_FSIZE, &before);
            // The old handler comes back after the limit is lifted, so there is no moment at which
            // a write could raise the signal with its default action.
            std::signal(SIGXFSZ, oldHandler);
            EXPECT_EQ(status, limit == 100 ? tess::DclPackStatus::EntryFailed : tess::DclPackStatus::CloseFailed);
            EXPECT_FALSE(fs::exists(dir.path("x.dcl")));
        }
    }

    // An entry that stops the walk leaves the whole records before it.
    TempDir dir;
    writeAll(dir.path("tree/a.txt"), "a");
    tess::RecordingFeedback feedback;
    // The output itself is sound here, so the archive is kept with the record of a.txt, although
    // the status is a failure.
    EXPECT_EQ(tess::PackEntries({dir.path("tree/a.txt"), dir.path("tree/gone.txt")}, dir.path("x.dcl"), feedback),
              tess::DclPackStatus::EntryFailed);
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"No File Found!"});
    EXPECT_EQ(storedNames(readAll(dir.path("x.dcl"))), std::vector<std::string>{"\\a.txt"});
}

// A file cut to a size while it is packed: at the n-th write to any output
// file from its making (the packer has taken the file's size by then).
class ShrinkingFile {
public:
    // The settings are static because the hook is a plain function without a context argument. Two
    // objects alive at once would overwrite each other's settings, so keep one at a time, in a
    // scope around the packing call.
    ShrinkingFile(const std::string& path, int nth, off_t size) {
        s_path = path;
        s_left = nth;
        s_size = size;
        tess::testing::setBeforeOutputWrite(&beforeWrite);
    }
    ~ShrinkingFile() { tess::testing::setBeforeOutputWrite(nullptr); }
    ShrinkingFile(const ShrinkingFile&) = delete;
    ShrinkingFile& operator=(const ShrinkingFile&) = delete;

private:
    static void beforeWrite() {
        // The count reaches zero exactly once and then runs negative, so later writes leave the
        // file alone. The writes of every output file count, not those of one archive.
        if (--s_left == 0) ASSERT_EQ(::truncate(s_path.c_str(), s_size), 0);
    }
    static inline std::string s_path;
    static inline int s_left = 0;
    static inline off_t s_size = 0;
};

// The record of a file that shrank while it was packed would promise more
// data than it holds: the archive kept after the message ends with the last
// whole record before it, and reads back without a fault.
TEST(DclArchive, AFileThatShrinksWhilePackedLeavesOnlyWholeRecords) {
    struct Case {
        const char* what;
        size_t aBytes, bBytes;
        int nth;      // a's record takes 2 writes and one per 64 KiB of data
        off_t bLeft;  // what b.bin keeps
    };
    // With one byte in a.txt its record takes writes 1 to 3, so write 4 is the head of b.bin. In
    // the second case the data of b.bin starts at write 6, and write 30 comes after 24 blocks,
    // about 1.5 MB; the cut at 2000000 still lies ahead of the reading. In the third, 2500000
    // bytes make 39 blocks, so write 42 is again the head of b.bin.
    const Case cases[] = {
        {"emptied as its head is written", 1, 10, 4, 0},
        // Past the output's 1 MiB buffer: a.txt's record already on disk.
        {"shorter halfway, its start on disk", 1, 3000000, 30, 2000000},
        {"emptied after a record that went to disk", 2500000, 10, 2 + 39 + 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string a(c.aBytes, 'a');
        writeAll(dir.path("tree/a.txt"), a);
        writeAll(dir.path("tree/b.bin"), std::string(c.bBytes, 'b'));
        writeAll(dir.path("tree/c.txt"), "c");
        tess::RecordingFeedback feedback;
        tess::DclPackStatus status;
        {
            // The inner scope removes the hook before the archive is expanded, because the files
            // written then would count as output too.
            ShrinkingFile shrinking(dir.path("tree/b.bin"), c.nth, c.bLeft);
            status = tess::PackFolder(dir.path("tree"), dir.path("tree.dcl"), feedback);
        }
        EXPECT_EQ(status, tess::DclPackStatus::EntryFailed);
        EXPECT_EQ(feedback.failures, std::vector<std::string>{"File Changed While Packing: " + dir.path("tree/b.bin")});
        const std::string kept = readAll(dir.path("tree.dcl"));
        // In the second case the start of b.bin had already reached the disk, so the archive must
        // be shortened on disk; dropping the buffer would not be enough.
        EXPECT_EQ(kept.size(), 15 + 6 + c.aBytes) << "the record of \\a.txt and nothing after it";
        EXPECT_EQ(storedNames(kept), std::vector<std::string>{"\\a.txt"});

        Expanded expanded = expand(dir.path("tree.dcl"), dir.path("tree_dcl"));
        EXPECT_TRUE(expanded.result.ok);
        EXPECT_EQ(expanded.result.filesRestored, 1);
        EXPECT_TRUE(expanded.failures.empty());
        const auto tree = snapshot(dir.path("tree_dcl"));
        ASSERT_EQ(tree.size(), 1u);
        EXPECT_EQ(tree.begin()->first, "a.txt");
        EXPECT_EQ(tree.begin()->second.bytes, a);
    }
}

TEST(DclArchive, MissingInputsAreReported) {
    TempDir dir;
    tess::RecordingFeedback feedback;
    tess::OutputFile out;
    ASSERT_TRUE(out.create(dir.path("x.dcl")));
    // A missing folder and a missing file give the same message. Both calls leave the output open
    // and usable, as the successful close shows.
    EXPECT_FALSE(tess::WriteArchiveFolder(0, dir.path("none"), out, feedback));
    EXPECT_FALSE(tess::WriteArchiveEntry(0, dir.path("none.txt"), out, feedback));
    EXPECT_TRUE(out.close());
    EXPECT_EQ(expand(dir.path("none.dcl"), dir.path("none_dcl")).failures, std::vector<std::string>{"Read File Failed!"});
    EXPECT_EQ(feedback.failures, (std::vector<std::string>{"No File Found!", "No File Found!"}));
}

// A named pipe chosen as the archive is refused as one that cannot be read,
// at once: nothing ever writes to it, so an open that waited would hang.
TEST(DclArchive, ANamedPipeIsNoArchive) {
    TempDir dir;
    tess_test::NamedPipe pipe(dir.path("pipe.dcl"));
    ASSERT_TRUE(pipe.made());
    std::vector<std::string> failures;
    EXPECT_TRUE(pipe.runGuarded([&] { failures = expand(pipe.path(), dir.path("pipe_dcl")).failures; }));
    EXPECT_EQ(failures, std::vector<std::string>{"Read File Failed!"});
    EXPECT_FALSE(fs::exists(dir.path("pipe_dcl")));
}

TEST(DclArchive, WhereTheCommandsPutThings) {
    // A trailing slash is dropped, so the archive lands beside the folder and not inside it. For
    // the expansion, just a final ".dcl" is replaced: the dot in /x.old belongs to a folder, and
    // a.b.dcl keeps its inner dot.
    EXPECT_EQ(tess::folderArchivePath("/data/run1"), "/data/run1.dcl");
    EXPECT_EQ(tess::folderArchivePath("/data/run1/"), "/data/run1.dcl");
    EXPECT_EQ(tess::expansionFolderFor("/x/run.dcl"), "/x/run_dcl");
    EXPECT_EQ(tess::expansionFolderFor("/x.old/run"), "/x.old/run_dcl");
    EXPECT_EQ(tess::expansionFolderFor("/x/a.b.dcl"), "/x/a.b_dcl");
    EXPECT_EQ(tess::proposedArchiveName("/data/run1/a.txt"), "run1");
    // 10 is the length of "/data/run1", so the stored name keeps its separator and reads \a.txt.
    EXPECT_EQ(tess::entryCut("/data/run1/a.txt"), 10u);
}

}  // namespace
