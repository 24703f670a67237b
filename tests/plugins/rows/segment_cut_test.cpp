// 线段切割 and 线段切割合并 without a window: Cobbrin's tests are bound by
// name, the dialog's answers come from the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "libs/common/library.h"
#include "plugins/rows/segment_cut.h"
#include "rows_test_util.h"

namespace fs = std::filesystem;
using namespace tollivar;
using namespace rows_test;

namespace {

// The lines after the header (those not starting with '%').
std::vector<std::string> dataLines(const std::string& text) {
    // Also drops empty lines and a CR at the end, so expected rows can be written without line
    // ends. getline cuts at LF and leaves the CR of a CR LF in the line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '%') lines.push_back(line);
    }
    return lines;
}

// Calls the commands with a function in place of the dialog and collects their failure texts in
// feedback, which lasts for the whole test.
struct SegmentCutTest : TempDirTest {
    SegmentCutTest() : TempDirTest("cross") {}
    // Cobbrin brings the windowing libraries with it. In the program they are
    // loaded for good; here they would come and go with each command, and
    // some of them lose what their start-up allocated when they go.
    static void SetUpTestSuite() {
        // This runs before the first SetUp of the suite, so the folder is not yet set and
        // keepLibrary needs it.
        tess::setLibraryFolder(TESS_BIN_DIR);
        tess::keepLibrary("Cobbrin.dll");
    }
    std::string write(const char* name, const std::string& text) { return tess_test::writeFile(dir, name, text); }
    // Makes the function that plays the dialog: it fills in the parameters and returns true, as
    // for Ok. Everything is captured by value, because the function is called after this one has
    // returned. One set of columns serves both commands, with the label in column 1 of the track.
    AskSegmentCut answer(const std::string& segments, bool limit = false, int64_t rows = 0) {
        return [=](IDataReader&, SegmentCutParams& p) {
            p.segmentPath = segments;
            p.segX1 = 1, p.segY1 = 2, p.segX2 = 3, p.segY2 = 4;
            p.trackX = 2, p.trackY = 3, p.labelColumn = 1;
            p.limit = limit;
            p.limitRows = rows;
            return true;
        };
    }
    tess::RecordingFeedback feedback;
};

TEST_F(SegmentCutTest, JoinRemovesTheExcursionBeyondASegment) {
    const std::string track = fixture("track_out_and_back.dat");
    const std::string segments = fixture("segment_x5.dat");
    ASSERT_TRUE(runSegmentCutJoin(track, answer(segments), feedback));
    EXPECT_EQ(readAll(dir / "track_out_and_back_SegmentJoin.dat"),
              readAll(fs::path(TESS_TEST_DATA) / "cross" / "expected" / "track_out_and_back_SegmentJoin.dat"));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SegmentCutTest, JoinCases) {
    // Rows 4 to 7 lie beyond x = 5.
    const std::string outAndBack = fixture("track_out_and_back.dat");
    // track holds either the path of the fixture or the rows themselves. In the fixture four rows
    // lie beyond the segment, so a limit of 3 keeps them and a limit of 4 removes them: a run goes
    // when it has at most that many rows.
    struct Case {
        const char* what;
        std::string track, segments;
        bool limit;
        int64_t rows;
        // With three crossings, x goes 0, then 6 and 7, then 4 and 3, then 6 and 7 again. Rows 2-3
        // and 4-5 each lie between two crossings and go; rows 1, 6 and 7 stay. In the last case
        // row 2 goes, while the second segment is crossed once, between rows 3 and 4, and takes
        // nothing away.
        std::vector<std::string> kept;
    } cases[] = {
        {"limit above the excursion", outAndBack, "5 -10 5 10\n", true, 3,
         {"1 0 0", "2 2 0", "3 4 0", "4 6 0", "5 8 0", "6 8 1", "7 6 1", "8 4 1", "9 2 1", "10 0 1"}},
        {"a run of exactly N rows is removed", outAndBack, "5 -10 5 10\n", true, 4,
         {"1 0 0", "2 2 0", "3 4 0", "8 4 1", "9 2 1", "10 0 1"}},
        {"no segments keeps every row", outAndBack, "", false, 0,
         {"1 0 0", "2 2 0", "3 4 0", "4 6 0", "5 8 0", "6 8 1", "7 6 1", "8 4 1", "9 2 1", "10 0 1"}},
        {"crossing once keeps every row", "1 0 0\n2 4 0\n3 6 0\n4 8 0\n", "5 -10 5 10\n", false, 0,
         {"1 0 0", "2 4 0", "3 6 0", "4 8 0"}},
        {"three crossings remove both runs between them",
         "1 0 0\n2 6 0\n3 7 0\n4 4 1\n5 3 1\n6 6 2\n7 7 2\n", "5 -10 5 10\n", false, 0,
         {"1 0 0", "6 6 2", "7 7 2"}},
        {"an excursion of one row, then a second segment crossed once",
         "1 0 0\n2 6 0\n3 4 1\n4 4 2\n", "5 -10 5 10\n0 1.5 9 1.5\n", false, 0,
         {"1 0 0", "3 4 1", "4 4 2"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "case" + std::to_string(k++);
        // Text that begins with a slash is the fixture's path and is used as it is. Other text is
        // written to a file of its own, without a header line.
        const std::string track = c.track.find('/') == 0 ? c.track : write((name + ".dat").c_str(), c.track);
        // The header is written even when there are no segments, so that case is a file without
        // rows, not an empty one.
        const std::string segments = write((name + "_seg.dat").c_str(), "% X1 Y1 X2 Y2\n" + c.segments);
        std::string out;
        // The last argument receives the path of the output, which saves building its name for
        // each case.
        ASSERT_TRUE(runSegmentCutJoin(track, answer(segments, c.limit, c.rows), feedback, &out));
        EXPECT_EQ(dataLines(readAll(out)), c.kept);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SegmentCutTest, CutListsThePiecesInASideFile) {
    const std::string track = fixture("track_out_and_back.dat");
    const std::string segments = fixture("segments_x5_x1.dat");
    ASSERT_TRUE(runSegmentCut(track, answer(segments), feedback));
    // The pieces go to a file beside the track. The track itself is not compared here, only the
    // list.
    EXPECT_EQ(readAll(dir / "track_out_and_back_SegmentCut.dat"),
              readAll(fs::path(TESS_TEST_DATA) / "cross" / "expected" / "track_out_and_back_SegmentCut.dat"));
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SegmentCutTest, CutCases) {
    struct Case {
        const char* what;
        std::string track, segments;
        // A record is the piece's name, the labels of its first and last row, and the numbers of
        // those rows counted from 1. In the second case the step from a to b ends on x = 5 and
        // cuts; the step from b to c starts there and does not, so the second piece is b to d. A
        // track that starts on the segment is not cut for the same reason.
        std::vector<std::string> records;
    } cases[] = {
        {"one segment, out and back", "a 0 0\nb 6 0\nc 6 1\nd 4 1\n", "5 -10 5 10\n",
         {"Line1 a a 1 1", "Line2 b c 2 3", "Line3 d d 4 4"}},
        {"a step ending on the segment cuts once", "a 0 0\nb 5 0\nc 6 0\nd 7 0\n", "5 -10 5 10\n",
         {"Line1 a a 1 1", "Line2 b d 2 4"}},
        {"starting on a segment", "a 5 0\nb 6 0\nc 7 0\n", "5 -10 5 10\n", {"Line1 a c 1 3"}},
        {"no segments: one piece", "a 0 0\nb 6 0\n", "", {"Line1 a b 1 2"}},
        {"no track rows: empty labels and rows 0", "", "5 -10 5 10\n", {"Line1   0 0"}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "cut" + std::to_string(k++);
        // Here the header is always written, so the case without track rows still has named
        // columns.
        const std::string track = write((name + ".dat").c_str(), "% T X Y\n" + c.track);
        const std::string segments = write((name + "_seg.dat").c_str(), "% X1 Y1 X2 Y2\n" + c.segments);
        std::string out;
        ASSERT_TRUE(runSegmentCut(track, answer(segments), feedback, &out));
        EXPECT_EQ(dataLines(readAll(out)), c.records);
    }
    EXPECT_TRUE(feedback.failures.empty());
}

TEST_F(SegmentCutTest, FailuresAreReportedOnce) {
    const std::string track = fixture("track_out_and_back.dat");
    // First the segment file cannot be opened, then the track. Each run adds one text to the same
    // list, so two are expected in all.
    EXPECT_FALSE(runSegmentCut(track, answer((dir / "none.dat").string()), feedback));
    EXPECT_FALSE(runSegmentCutJoin((dir / "none.dat").string(), answer(track), feedback));
    EXPECT_EQ(feedback.failures, (std::vector<std::string>{tess::kOpenFailedText, tess::kOpenFailedText}));
    // Cancel: nothing written, nothing said.
    feedback.failures.clear();
    // Returning false is how the dialog's Cancel reaches the command.
    EXPECT_FALSE(runSegmentCut(track, [](IDataReader&, SegmentCutParams&) { return false; }, feedback));
    EXPECT_FALSE(fs::exists(dir / "track_out_and_back_SegmentCut.dat"));
    EXPECT_TRUE(feedback.failures.empty());
    // Without Cobbrin beside the program.
    tess::setLibraryFolder(dir.string());
    EXPECT_FALSE(runSegmentCut(track, answer(track), feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{tess::kLoadFailedText});
}

}  // namespace
