// Frame extraction without a window, on the square-frame fixtures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "plugins/frames/frame.h"
#include "named_pipe.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using namespace boxanne;
using Texts = std::vector<std::string>;

using tess_test::readAll;

// Calls the extraction directly and reads its result from the output file and from a recording
// feedback. A test takes valid parameters from params(), replaces what it wants to vary and runs
// the extraction, which writes the track's name with _Time.xyz into the track's folder. Repeated
// runs on one track therefore write the same file. Tests of refusals build their parameters by
// hand and use a fresh feedback per case.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tess_test::makeTempDir("tess_frames");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override { tess_test::removeTempDir(dir); }
    std::string fixture(const char* name) {
        // Overwriting matters because params() copies its fixtures on each call and some tests
        // call it in a loop; a plain copy would throw the second time.
        fs::copy_file(fs::path(TESS_TEST_DATA) / "frames" / name, dir / name, fs::copy_options::overwrite_existing);
        return (dir / name).string();
    }
    std::string write(const std::string& name, const std::string& content) {
        return tess_test::writeFile(dir, name, content);
    }
    // Column numbers count from 1: the track holds T X Y, so the position is in columns 2 and 3
    // and the mark in column 1. The frame's two numbers are its own X and Y columns.
    FrameParams params(const char* track, const char* frame) {
        FrameParams p;
        p.trackPath = fixture(track);
        p.frame = {fixture(frame), 1, 2};
        p.xColumn = 2;
        p.yColumn = 3;
        p.markColumn = 1;
        return p;
    }

    fs::path dir;
    tess::RecordingFeedback feedback;
};

// For each input file the output starts with its name, its column line and a bare %. An
// intersecting frame adds a third such block before the table.
const std::string kHeadStart = "% square_track.dat\r\n% T X Y\r\n%\r\n% square_frame.dat\r\n% X Y\r\n%\r\n";

TEST_F(FrameTest, RunsInsideTheSquareFrame) {
    const FrameResult r = runFrameExtraction(params("square_track.dat", "square_frame.dat"), feedback);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.outputPath, (dir / "square_track_Time.xyz").string());
    // A table line gives the marks of a run's first and last row, then their row numbers: rows 1
    // to 3 carry marks 10 to 30, rows 6 and 7 marks 60 and 70.
    EXPECT_EQ(readAll(r.outputPath),
              kHeadStart + "% Line Start End Nstart Nend\r\nLine1 10 30 1 3\r\nLine2 60 70 6 7\r\n");
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(FrameTest, TheSameFrameInProjectedCoordinates) {
    // Around 500000 m east and 4000000 m north: far past what five decimals
    // in 32-bit integers could hold.
    const FrameResult r =
        runFrameExtraction(params("square_track_projected.dat", "square_frame_projected.dat"), feedback);
    ASSERT_TRUE(r.ok);
    const std::string out = readAll(r.outputPath);
    EXPECT_NE(out.find("% Line Start End Nstart Nend\r\nLine1 10 30 1 3\r\nLine2 60 70 6 7\r\n"), std::string::npos)
        << out;
}

TEST_F(FrameTest, TheIntersectingFrameKeepsOnlyRunsThatTouchIt) {
    FrameParams p = params("square_track.dat", "square_frame.dat");
    p.useIntersect = true;
    p.intersect = {fixture("intersect_frame.dat"), 1, 2};
    ASSERT_TRUE(runFrameExtraction(p, feedback).ok);
    // The run from 10 to 30 is dropped before numbering, so the run that was Line2 in the plain
    // test is Line1 here.
    EXPECT_EQ(readAll(dir / "square_track_Time.xyz"),
              kHeadStart + "% intersect_frame.dat\r\n% X Y\r\n%\r\n% Line Start End Nstart Nend\r\nLine1 60 70 6 7\r\n");
}

TEST_F(FrameTest, EdgeRowsAndColumns) {
    struct Case {
        std::string track;
        int64_t mark;
        std::string lines;
    };
    // In the second case the two empty marks still have their separators, hence three blanks after
    // Line1. In the third, row 2 has a mark but no position and the blank row 3 has neither: both
    // stay inside at row 1's position, and the run ends at row 3 with mark 2. Blank rows count in
    // the row numbers.
    const Case cases[] = {
        // Inside from the first to the last row.
        {"1 0.5 0.5\n2 0.5 0.6\n3 0.4 0.6\n", 1, "Line1 1 3 1 3\r\n"},
        // No mark column: empty marks.
        {"1 0.5 0.5\n2 0.5 0.6\n", 0, "Line1   1 2\r\n"},
        // A row lacking the position keeps the previous one; a row lacking
        // the mark keeps the previous mark.
        {"1 0.5 0.5\n2\n\n4 3 3\n5 0.5 0.5\n", 1, "Line1 1 2 1 3\r\nLine2 5 5 5 5\r\n"},
        // On the low edges inside, on the high edges outside.
        {"1 0 0.5\n2 1 0.5\n3 0.5 0\n4 0.5 1\n", 1, "Line1 1 1 1 1\r\nLine2 3 3 3 3\r\n"},
    };
    for (const Case& c : cases) {
        FrameParams p = params("square_track.dat", "square_frame.dat");
        // The replaced track name also moves the output to t_Time.xyz, which each case writes
        // anew.
        p.trackPath = write("t.dat", c.track);
        p.markColumn = c.mark;
        ASSERT_TRUE(runFrameExtraction(p, feedback).ok) << c.track;
        const std::string out = readAll(dir / "t_Time.xyz");
        const std::string head = "% Line Start End Nstart Nend\r\n";
        // Cuts away everything up to the table's heading, so a case lists its run lines alone.
        EXPECT_EQ(out.substr(out.find(head) + head.size()), c.lines) << c.track;
    }
}

TEST_F(FrameTest, FramesThatHoldNoPoint) {
    // Two points make a segment and four points on the diagonal enclose no area. Neither is an
    // error: the run succeeds and the table has a heading without lines.
    for (const char* frame : {"0 0\n1 1\n", "0 0\n1 1\n2 2\n3 3\n"}) {
        FrameParams p = params("square_track.dat", "square_frame.dat");
        p.frame.path = write("f.dat", frame);
        ASSERT_TRUE(runFrameExtraction(p, feedback).ok);
        const std::string out = readAll(dir / "square_track_Time.xyz");
        EXPECT_TRUE(out.ends_with("%\r\n% Line Start End Nstart Nend\r\n")) << frame;
    }
}

TEST_F(FrameTest, FailuresWriteNothing) {
    struct Case {
        std::string track, frame;
        bool intersect;
        std::string intersectPath;
        const char* text;
    };
    const std::string track = fixture("square_track.dat");
    const std::string frame = fixture("square_frame.dat");
    const std::string empty = write("empty.dat", "% X Y\n");
    // The first row after the header is blank. The frame is reported as empty although a row with
    // coordinates follows.
    const std::string blank = write("blank.dat", "% X Y\n\n0 0\n");
    const std::string gone = (dir / "gone.dat").string();
    // Each case spoils one input and keeps those checked before it valid, so the expected text
    // shows which check refused it. For each file the stages are no path, a file that cannot be
    // opened and a file without usable rows.
    const Case cases[] = {
        {"", frame, false, "", kNoFileText},
        {gone, frame, false, "", tess::kOpenFailedText},
        {empty, frame, false, "", kEmptyTrackText},
        {track, "", false, "", kFrameTexts.noPath},
        {track, gone, false, "", kFrameTexts.openFailed},
        {track, blank, false, "", kFrameTexts.empty},
        {track, frame, true, "", kIntersectTexts.noPath},
        {track, frame, true, gone, kIntersectTexts.openFailed},
        {track, frame, true, empty, kIntersectTexts.empty},
    };
    for (const Case& c : cases) {
        // A fresh recorder per case lets the comparison below demand exactly one message, with
        // none carried over from an earlier case.
        tess::RecordingFeedback fb;
        FrameParams p;
        p.trackPath = c.track;
        p.frame = {c.frame, 1, 2};
        p.useIntersect = c.intersect;
        p.intersect = {c.intersectPath, 1, 2};
        EXPECT_FALSE(runFrameExtraction(p, fb).ok);
        EXPECT_EQ(fb.failures, Texts{c.text});
        EXPECT_FALSE(fs::exists(dir / "square_track_Time.xyz"));
    }
}

// A named pipe chosen as the track, the frame or the intersecting frame is
// refused with that file's open-failure text, at once: nothing ever writes
// to it, so an open that waited for a writer would never come back.
TEST_F(FrameTest, NamedPipesAreRefusedAsInputs) {
    tess_test::NamedPipe pipe((dir / "pipe.dat").string());
    ASSERT_TRUE(pipe.made());
    const std::string fifo = pipe.path();
    const std::string track = fixture("square_track.dat");
    const std::string frame = fixture("square_frame.dat");
    struct Case {
        const char* what;
        std::string track, frame, intersect;
        const char* text;
    };
    const Case cases[] = {
        {"track", fifo, frame, "", tess::kOpenFailedText},
        {"frame", track, fifo, "", kFrameTexts.openFailed},
        {"intersecting frame", track, frame, fifo, kIntersectTexts.openFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tess::RecordingFeedback fb;
        FrameParams p;
        p.trackPath = c.track;
        p.frame = {c.frame, 1, 2};
        // An empty path in the case table means that the intersecting frame is switched off, so
        // the first two cases fail on the track and the frame alone.
        p.useIntersect = !c.intersect.empty();
        p.intersect = {c.intersect, 1, 2};
        // Starts as true so that the check for false also proves that the guarded call came back
        // and stored its result.
        bool ok = true;
        EXPECT_TRUE(pipe.runGuarded([&] { ok = runFrameExtraction(p, fb).ok; })) << "waited on the pipe";
        EXPECT_FALSE(ok);
        EXPECT_EQ(fb.failures, Texts{c.text});
    }
    // The dialog's column list of the track.
    tess::RecordingFeedback fb;
    // The column line is read by a separate function that opens the track itself, so it needs its
    // own check that a pipe is refused.
    std::string columnLine;
    bool ok = true;
    EXPECT_TRUE(pipe.runGuarded([&] { ok = readTrackColumnLine(fifo, columnLine, fb); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(fb.failures, Texts{tess::kOpenFailedText});
}

}  // namespace
