/*
 * Tests the naming of output files and the life of a tess::OutputFile from create through writes
 * to close. The naming tests work on text alone, while the others write real files in a temporary
 * folder or to a device and read the bytes back. Writes may sit in a buffer, so a failure can show
 * as late as close, whose result decides whether the output counts as whole. The later tests cover
 * what remains on disk when an output fails, is given up or is left by an exception, and which
 * existing files create must refuse to overwrite.
 */
#include "libs/common/output.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using tess_test::readAll;

// Gives each test its own folder. A failed ASSERT in SetUp makes gtest skip the test body, so no
// file lands in the working directory through an empty dir.
struct OutputFileTest : ::testing::Test {
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_output");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    fs::path dir;
};

// The extension starts at the last dot after the last slash or backslash, so a dot in a folder
// name does not count: "/d.old/run" gains its suffix at the end. A lone trailing dot counts as an
// extension and stays behind the suffix.
TEST(OutputNameTest, SuffixGoesBeforeTheExtensionOfTheFileName) {
    struct Case { const char* input; const char* expected; };
    const Case cases[] = {
        {"/d/run.dat", "/d/run_AntiOrder.dat"},
        {"/d/run", "/d/run_AntiOrder"},
        {"/d.old/run", "/d.old/run_AntiOrder"},
        {"/d.old/run.txt", "/d.old/run_AntiOrder.txt"},
        {"/d/run.2024.dat", "/d/run.2024_AntiOrder.dat"},
        {"run.dat", "run_AntiOrder.dat"},
        {"C:\\d\\run.dat", "C:\\d\\run_AntiOrder.dat"},
        {"C:\\d.old\\run", "C:\\d.old\\run_AntiOrder"},
        {"/d.x\\run", "/d.x\\run_AntiOrder"},
        {"/d/run.", "/d/run_AntiOrder."},
    };
    for (const auto& c : cases) EXPECT_EQ(tess::outputPathFor(c.input, "_AntiOrder"), c.expected) << c.input;
}

// The ending brings its own extension, and just the last one of the input goes: "/d/run.a.b" keeps
// ".a".
TEST(OutputNameTest, SideFileEndingReplacesTheExtension) {
    struct Case { const char* input; const char* expected; };
    const Case cases[] = {
        {"/d/run.txt", "/d/run_SegmentCut.dat"},
        {"/d/run", "/d/run_SegmentCut.dat"},
        {"/d.old/run", "/d.old/run_SegmentCut.dat"},
        {"/d/run.a.b", "/d/run.a_SegmentCut.dat"},
    };
    for (const auto& c : cases) EXPECT_EQ(tess::sidePathFor(c.input, "_SegmentCut.dat"), c.expected) << c.input;
}

// A "%ld" in the suffix is replaced by the number; without one, the number follows the suffix.
// 5000000000 does not fit in 32 bits, so a narrower type on the way would show.
TEST(OutputNameTest, NumberedOutputsCarryTheirNumber) {
    EXPECT_EQ(tess::numberedOutputPathFor("/d/run.dat", "_Need_%ld", 3), "/d/run_Need_3.dat");
    EXPECT_EQ(tess::numberedOutputPathFor("/d.old/run", "_Cut_%ld", 12), "/d.old/run_Cut_12");
    EXPECT_EQ(tess::numberedOutputPathFor("/d/run.dat", "_Part", 5000000000), "/d/run_Part5000000000.dat");
}

TEST_F(OutputFileTest, WritesBytesWithCrLfLineEndsAndTruncatesAnOldFile) {
    fs::path p = dir / "out.dat";
    std::ofstream(p) << "an older and longer content\n";
    tess::OutputFile out;
    ASSERT_TRUE(out.create(p.string()));
    out.write("%h\r\n");
    out.writeLine("1 2");
    out.writeLine("");
    // Larger than the buffer, so it goes around it.
    std::string big(3 << 20, 'x');
    out.writeLine(big);
    // Pieces go after what is buffered, in their order, more than one
    // system call can take at once.
    std::vector<std::string_view> pieces(2500, "ab\r\n");
    // An empty piece among the others must neither end the run nor shift what follows.
    pieces[7] = "";
    pieces.back() = "z\r\n";
    out.writePieces(pieces.data(), pieces.size());
    out.writeLine("end");
    std::string piecesText;
    for (auto piece : pieces) piecesText += piece;
    // The size counts buffered and written bytes alike, line ends included. The pieces make 2498 *
    // 4 + 0 + 3 = 9995 bytes.
    EXPECT_EQ(out.size(), int64_t(4 + 5 + 2 + big.size() + 2 + piecesText.size() + 5));
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readAll(p), "%h\r\n1 2\r\n\r\n" + big + "\r\n" + piecesText + "end\r\n");
}

TEST_F(OutputFileTest, AFailedWriteIsReportedAtClose) {
    tess::OutputFile out;
    // On Linux each write to /dev/full fails with "no space left", yet opening it works. The short
    // line can wait in the buffer, so its failure is checked at close.
    ASSERT_TRUE(out.create("/dev/full"));
    out.writeLine("more than the device takes");
    EXPECT_FALSE(out.close());

    tess::OutputFile direct;
    ASSERT_TRUE(direct.create("/dev/full"));
    std::string_view piece = "a\r\n";
    // Here the failure is already reported by the call itself, and close must repeat it.
    EXPECT_FALSE(direct.writePieces(&piece, 1));
    EXPECT_FALSE(direct.close());
    EXPECT_TRUE(out.failed());
}

TEST_F(OutputFileTest, CuttingBackTakesBytesAwayWhetherBufferedOrWritten) {
    // The output's buffer holds 1 MiB: a larger piece has gone to the file.
    const std::string big(3 << 20, 'x');
    struct Case {
        const char* what;
        std::string path;
        std::vector<std::string> pieces;  // written, then cut back to 3 bytes, then "def"
        bool cut;
        std::string file;  // "" for a device
    };
    const Case cases[] = {
        {"still buffered", (dir / "a.dat").string(), {"abc", "xyz"}, true, "abcdef"},
        {"written", (dir / "b.dat").string(), {"abc", big, "xyz"}, true, "abcdef"},
        {"written to a device", "/dev/null", {"abc", big}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tess::OutputFile out;
        ASSERT_TRUE(out.create(c.path));
        for (const std::string& piece : c.pieces) out.write(piece);
        // A length past the end is refused without marking the output as failed: the two file
        // cases still expect failed() to be false below.
        EXPECT_FALSE(out.cutBackTo(out.size() + 1)) << "nothing to take back";
        // Bytes that went to a device cannot be taken back, so there the cut fails and the output
        // counts as failed from then on.
        EXPECT_EQ(out.cutBackTo(3), c.cut);
        EXPECT_EQ(out.failed(), !c.cut);
        out.write("def");
        // After a good cut, 3 + 3 bytes. After a failed one "def" is not counted, and the size
        // stays at 3 + 3145728.
        EXPECT_EQ(out.size(), c.cut ? 6 : int64_t(3 + big.size()));
        EXPECT_EQ(out.close(), c.cut);
        if (!c.file.empty()) EXPECT_EQ(readAll(c.path), c.file);
    }
}

TEST_F(OutputFileTest, AFileWhoseWriteFailedPartWayIsRemoved) {
    // A file size limit stands in for a full disk: the write past it fails
    // (EFBIG) after the first bytes landed.
    struct rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write return its error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Copying the old limits keeps the hard limit, so the soft one can be raised again without
    // privileges.
    struct rlimit small = before;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const fs::path p = dir / "out.dat";
    tess::OutputFile out;
    ASSERT_TRUE(out.create(p.string()));
    out.writeLine(std::string(100, 'x'));
    // The result is kept until limit and handler are restored, since the limit holds for the whole
    // process, including a test log that goes to a file.
    const bool closed = out.close();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(fs::exists(p));
}

TEST_F(OutputFileTest, ADiscardedFileIsRemovedUnlessItsNameWasTakenMeanwhile) {
    const fs::path p = dir / "out.dat";
    tess::OutputFile out;
    ASSERT_TRUE(out.create(p.string()));
    out.writeLine(std::string(3000000, 'x'));  // more than the buffer: bytes are on disk
    out.discard();
    EXPECT_FALSE(fs::exists(p));
    EXPECT_FALSE(out.write("more"));
    // Giving up an output is no failure, so close has nothing to report.
    EXPECT_TRUE(out.close());

    // Another program's file under the same name stays.
    ASSERT_TRUE(out.create(p.string()));
    fs::remove(p);
    tess_test::writeAll(p, "theirs");
    out.discard();
    EXPECT_EQ(readAll(p), "theirs");

    // A file closed whole stays when given up, and goes when taken back,
    // unless its name was taken meanwhile.
    for (bool taken : {false, true}) {
        // The first round removes "theirs"; the second finds nothing, as withdraw took the file,
        // and fs::remove then just returns false.
        fs::remove(p);
        ASSERT_TRUE(out.create(p.string()));
        out.writeLine("ours");
        ASSERT_TRUE(out.close());
        out.discard();
        ASSERT_TRUE(fs::exists(p));
        if (taken) {
            // The output is closed by now, so the file system may give the freed inode number to
            // the new file, and that number alone cannot tell the two apart.
            fs::remove(p);
            tess_test::writeAll(p, "their own file");  // perhaps on the inode ours had
        }
        out.withdraw();
        EXPECT_EQ(fs::exists(p), taken);
    }
}

TEST_F(OutputFileTest, AnOutputLeftByAnExceptionIsRemovedAndAFinishedOneStays) {
    const fs::path finished = dir / "finished.dat";
    const fs::path halfway = dir / "halfway.dat";
    try {
        tess::OutputFile done;
        ASSERT_TRUE(done.create(finished.string()));
        done.writeLine("all of it");
        ASSERT_TRUE(done.close());
        tess::OutputFile out;
        ASSERT_TRUE(out.create(halfway.string()));
        out.writeLine(std::string(3000000, 'x'));  // past the buffer: bytes are on disk
        // Unwinding destroys both outputs: the closed one keeps its file, the open one removes its
        // own.
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(readAll(finished), "all of it\r\n");
    EXPECT_FALSE(fs::exists(halfway));

    // One made while an exception is already on its way (in a destructor)
    // is closed as usual when that scope ends normally.
    struct WritesWhenDestroyed {
        fs::path p;
        ~WritesWhenDestroyed() {
            // An exception is in flight before this output exists. What matters is whether one
            // began during the output's life, not whether any is under way.
            tess::OutputFile out;
            // There is no call to close, so the output's destructor has to bring the buffered line
            // to disk.
            if (out.create(p.string())) out.writeLine("kept");
        }
    };
    try {
        WritesWhenDestroyed w{dir / "from_destructor.dat"};
        throw std::bad_alloc();
    } catch (const std::bad_alloc&) {
    }
    EXPECT_EQ(readAll(dir / "from_destructor.dat"), "kept\r\n");
}

TEST_F(OutputFileTest, CannotCreateInAMissingFolder) {
    tess::OutputFile out;
    EXPECT_FALSE(out.create((dir / "missing" / "out.dat").string()));
    // Unlike after discard, close fails here, so a caller that checks just close still learns that
    // nothing was written.
    EXPECT_FALSE(out.close());
}

TEST_F(OutputFileTest, AnInputIsNeverTruncated) {
    fs::path input = dir / "run.dat";
    std::ofstream(input) << "1\n2\n";
    fs::create_symlink(input, dir / "link.dat");
    // A hard link has a real path of its own, so comparing resolved names would miss it; the files
    // themselves must be compared.
    fs::create_hard_link(input, dir / "hard.dat");
    fs::create_directory(dir / "sub");
    const fs::path same[] = {input, dir / "link.dat", dir / "hard.dat", dir / "sub" / ".." / "run.dat"};
    for (const fs::path& p : same) {
        tess::OutputFile out;
        EXPECT_FALSE(out.create(p.string(), {input.string()})) << p;
        EXPECT_EQ(readAll(input), "1\n2\n") << p;
    }
    // The input may be named through a link as well.
    tess::OutputFile out;
    EXPECT_FALSE(out.create(input.string(), {(dir / "link.dat").string()}));
    EXPECT_EQ(readAll(input), "1\n2\n");
}

TEST_F(OutputFileTest, AFileHeldOpenForReadingIsNotWrittenOver) {
    // The reader and the host's view hold a shared lock on what they read.
    fs::path shown = dir / "run_AntiOrder.dat";
    std::ofstream(shown) << "shown\n";
    int reader = ::open(shown.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    // A flock lock belongs to the open file, not the process, so it stands against a second open
    // in this same test.
    ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    tess::OutputFile out;
    EXPECT_FALSE(out.create(shown.string(), {}));
    // The content must survive the refusal, so the file may not be emptied before the lock is
    // checked.
    EXPECT_EQ(readAll(shown), "shown\n");
    ::close(reader);
    // Closing the reader released its lock, and the same object can create again after a refusal.
    EXPECT_TRUE(out.create(shown.string(), {}));
    out.writeLine("new");
    EXPECT_TRUE(out.close());
    EXPECT_EQ(readAll(shown), "new\r\n");
}

}  // namespace
