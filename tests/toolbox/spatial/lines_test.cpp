// The operations of tracks against lines run whole through their two pages:
// 直线附近选取 and 测线附近选取 (thresholds met exactly, ends of segments,
// closed rings, paired lists, the southern hemisphere, a random track against
// a loop over every segment), 直线最近点提取 and 测线最近点提取 (gains,
// decimals, ties, empty tracks, lists), and 直线附近测线分割 in its four
// modes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "libs/common/number.h"
#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/geometry.h"

namespace {

using spatial_test::PageAnswer;

// Runs the operations on tracks and lines from input files to output files: a test writes its
// inputs, queues one answer for each of the two pages, calls the exported function, and compares
// messages and output texts. The derived fixtures wrap the two answers and the call in a run
// method, while the other tests queue their answers directly. The first answer queued belongs to
// the first page, so the order matters. Outputs are named after an input with a suffix added, so
// later cases in a test overwrite earlier results, and messages pile up, which is why the latest
// one is usually checked.
class TrackLines : public spatial_test::SpatialTest {};

// ------------------------------------------------------------ 直线附近选取

TEST_F(TrackLines, NearLineKeepsRowsByTheSegmentsOfTheListsOrder) {
    // Line 1 is y = 0 from x 0 to 10, line 2 is x = 0 from y 0 to 10 (columns x1 y1 x2 y2).
    const std::string lines = write("near/lines.dat", "% x1 y1 x2 y2\n0 0 10 0\n0 0 0 10\n");
    // Distances to line 1: 1, 2, 2 (beyond the end: to the end, not to the extended line), 1.
    write("near/tracks/a.dat", "% x y\n5 1\n5 2\n12 0\n-1 0\n");
    write("near/tracks/b.dat", "% x y\n1 5\n3 5\n");  // to line 2: 1 and 3
    // Entries relative to the list's folder, wherever the program runs.
    const std::string list = write("near/tracks.lst", "% tracks\ntracks/a.dat\ntracks/b.dat\n");
    struct Case {
        // With the threshold 1, item 0 keeps the rows of a.dat at distance 1 and drops those at 2,
        // while item 1 keeps both kinds. A row exactly at the threshold therefore passes either
        // way.
        int modeItem;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {0, "% x y\r\n5 1\r\n-1 0\r\n", "% x y\r\n1 5\r\n"},
        {1, "% x y\r\n5 1\r\n5 2\r\n12 0\r\n-1 0\r\n", "% x y\r\n1 5\r\n3 5\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modeItem);
        // Fields 1 and 2 take the two X columns and fields 4 and 5 the two Y columns, so the
        // column numbers run 1, 3, 2, 4 for a file ordered x1 y1 x2 y2.
        answer(PageAnswer{lines, {{1, "1"}, {2, "3"}, {4, "2"}, {5, "4"}}, {}});
        answer(PageAnswer{list, {{1, "1"}, {2, "2"}, {7, "1"}}, {{4, c.modeItem}}});
        Fun_FileNearLine();
        EXPECT_EQ(ui.MessageTexts().back(), "直线附近测线筛选完成!");
        EXPECT_EQ(read("near/tracks/a_Near.dat"), c.a);
        EXPECT_EQ(read("near/tracks/b_Near.dat"), c.b);
    }
}

TEST_F(TrackLines, NearLineSaysWhenTheCountsDifferAndDoesNothingForEmptyInputs) {
    const std::string lines = write("lines.dat", "% x1 y1 x2 y2\n0 0 10 0\n");
    write("a.dat", "% x y\n5 1\n");
    // Two tracks stand against one line here, so they cannot be paired; the run must stop with the
    // one message and write no output.
    const std::string two = write("two.lst", "% tracks\na.dat\na.dat\n");
    answer(PageAnswer{lines, {{1, "1"}, {2, "3"}, {4, "2"}, {5, "4"}}, {}});
    answer(PageAnswer{two, {{1, "1"}, {2, "2"}, {7, "1"}}, {}});
    Fun_FileNearLine();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Two File Match Failed!"});
    EXPECT_FALSE(exists("a_Near.dat"));

    const std::string noLines = write("none.dat", "% x1 y1 x2 y2\n");
    const std::string noTracks = write("none.lst", "% tracks\n");
    // No lines and no tracks are equal counts, so this run passes the pairing check and reports
    // completion.
    answer(PageAnswer{noLines, {{1, "1"}, {2, "3"}, {4, "2"}, {5, "4"}}, {}});
    answer(PageAnswer{noTracks, {{1, "1"}, {2, "2"}, {7, "1"}}, {}});
    Fun_FileNearLine();
    EXPECT_EQ(ui.MessageTexts().back(), "直线附近测线筛选完成!");
}

// ------------------------------------------------------------ 测线附近选取

class NearFile : public TrackLines {
protected:
    // Page 1: file type item, X 1, Y 2, radius, coordinate item, selection
    // item; page 2: centre mode item, X 1, Y 2.
    void run(const std::string& tracks, int fileType, const std::string& radius, int modeItem, int selectionItem,
             const std::string& centre, int centreItem) {
        // The file type counts from 1 (1 a list, 2 a single file), while the page item counts from
        // 0.
        answer(PageAnswer{tracks, {{4, "1"}, {5, "2"}, {7, radius}}, {{1, fileType - 1}, {8, modeItem}, {9, selectionItem}}});
        answer(PageAnswer{centre, {{2, "1"}, {5, "2"}}, {{1, centreItem}}});
        FileNearFile();
    }
};

TEST_F(NearFile, OpenAndClosedCentresInTheThreeModes) {
    const char track[] = "% x y\n0 0\n5 0.5\n5 5\n1 4\n";
    struct Case {
        const char* what;
        const char* centre;
        // Item 1 for the centre closes the line from its last vertex to its first. Mode item 2 is
        // plane coordinates, and selection item 0 keeps the near rows, 1 the others.
        int centreItem, modeItem, selectionItem;
        const char* radius;
        const char* kept;
    };
    // An open centre with one vertex has no segment, so no row is near and the opposite selection
    // keeps the whole track; closed, the vertex itself is measured and (0,0) is kept. In the last
    // row the line y = 4.5 lies exactly 0.5 from both (5,5) and (1,4), which shows that the radius
    // itself counts as near.
    const Case cases[] = {
        {"one vertex, general: no segment, nothing near", "% x y\n0 0\n", 0, 2, 0, "1", "% x y\r\n"},
        {"one vertex, general, far: every row", "% x y\n0 0\n", 0, 2, 1, "1", "% x y\r\n0 0\r\n5 0.5\r\n5 5\r\n1 4\r\n"},
        {"one vertex, closed: the distance to it", "% x y\n0 0\n", 1, 2, 0, "1", "% x y\r\n0 0\r\n"},
        // (1,4) lies 3/sqrt(2) = 2.1213 from the closing segment (0,0)-(5,5), 4 from the open line
        {"open: no closing segment", "% x y\n0 0\n5 0\n5 5\n", 0, 2, 0, "2.2", "% x y\r\n0 0\r\n5 0.5\r\n5 5\r\n"},
        {"closed: the closing segment", "% x y\n0 0\n5 0\n5 5\n", 1, 2, 0, "2.2",
         "% x y\r\n0 0\r\n5 0.5\r\n5 5\r\n1 4\r\n"},
        {"exactly at the radius is near", "% x y\n0 4.5\n10 4.5\n", 0, 2, 0, "0.5", "% x y\r\n5 5\r\n1 4\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tracks = write("t.dat", track);
        run(tracks, 2, c.radius, c.modeItem, c.selectionItem, write("c.dat", c.centre), c.centreItem);
        EXPECT_EQ(ui.MessageTexts().back(), "测线附近点筛选完成!");
        EXPECT_EQ(read("t_Side.dat"), c.kept);
    }
    // South of the equator, in degrees: the centre (0,-60)-(20,-40), 10 arc-minutes;
    // its vertex and a point 0.03 from it are near.
    const std::string south = write("s.dat", "% x y\n20 -40\n10.05 -50\n30 0\n");
    run(south, 2, "0.16666667", 0, 0, write("c.dat", "% x y\n0 -60\n20 -40\n"), 0);
    // The heading and the kept rows come back with their input text but with CRLF line ends, and
    // (30,0) is far outside the radius.
    EXPECT_EQ(read("s_Side.dat"), "% x y\r\n20 -40\r\n10.05 -50\r\n");
}

TEST_F(NearFile, AShorterCentreListServesTheRestAndARandomTrackKeepsWhatEverySegmentKeeps) {
    // Random tracks around a winding centre line in the south, in degrees.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> d(-0.1, 0.1), lon(100, 106), lat(-35, -29);
    std::string centre = "% lon lat\n";
    std::vector<double> cx{101}, cy{-33};
    // The longitude grows by 0 to 0.04 per step, so the centre line winds north and south but does
    // not turn back west.
    for (int i = 0; i < 200; ++i) cx.push_back(cx.back() + 0.02 + d(gen) * 0.2), cy.push_back(cy.back() + d(gen));
    for (size_t i = 0; i < cx.size(); ++i) centre += tess::formatC("%.6f %.6f\n", cx[i], cy[i]);
    write("c/centre.dat", centre);
    std::string list = "% tracks\n";
    std::vector<std::string> expected;
    for (int t = 0; t < 3; ++t) {
        std::string rows = "% lon lat\n", kept = "% lon lat\r\n";
        for (int i = 0; i < 700; ++i) {
            const double x = lon(gen) * 0.5 + 50.5, y = lat(gen) * 0.5 - 16;  // 100.5-103.5, -33.5 - -30.5
            // The row is rounded to six decimals first and the reference reads its numbers back
            // from that text, as it does for the centre vertices below. Using the unrounded values
            // could put a point on the other side of the radius than the operation sees it.
            const std::string row = tess::formatC("%.6f %.6f", x, y);
            rows += row + "\n";
            const double px = tess::toDouble(row), py = tess::toDouble(row.substr(row.find(' ') + 1));
            bool near = false;
            // The reference tries the segments in turn and stops at the first one within 0.1
            // degrees, since one near segment is enough to keep the row.
            for (size_t s = 0; s + 1 < cx.size() && !near; ++s)
                near = brackwell::PointSegDistanceLat(tess::toDouble(tess::formatC("%.6f", cx[s])),
                                                      tess::toDouble(tess::formatC("%.6f", cy[s])),
                                                      tess::toDouble(tess::formatC("%.6f", cx[s + 1])),
                                                      tess::toDouble(tess::formatC("%.6f", cy[s + 1])), px, py, 1) <= 0.1;
            if (near) kept += row + "\r\n";
        }
        write("t" + std::to_string(t) + ".dat", rows);
        list += "t" + std::to_string(t) + ".dat\n";
        expected.push_back(kept);
    }
    // The centre list has one entry for three tracks, so its last centre also serves the second
    // and third.
    run(write("tracks.lst", list), 1, "0.1", 0, 0, write("centres.lst", "% centres\nc/centre.dat\n"), 0);
    EXPECT_EQ(ui.MessageTexts().back(), "测线附近点筛选完成!");
    for (int t = 0; t < 3; ++t) EXPECT_EQ(read("t" + std::to_string(t) + "_Side.dat"), expected[t]) << t;
}

// ------------------------------------------------------------ 直线最近点提取

class LineClosest : public TrackLines {
protected:
    // Segments x1 y1 x2 y2 in columns 1-4; tracks X 1, Y 2.
    void run(const std::string& segments, const std::string& tracks, int fileType, int modeItem,
             const std::string& gain, const std::string& decimals) {
        // As in the test of rows near lines, the fields ask for both X columns before both Y
        // columns.
        answer(PageAnswer{segments, {{1, "1"}, {2, "3"}, {4, "2"}, {5, "4"}}, {}});
        answer(PageAnswer{tracks, {{4, "1"}, {5, "2"}, {7, gain}, {8, decimals}}, {{1, fileType - 1}, {2, modeItem}}});
        Fun_LineClosest();
    }
};

TEST_F(LineClosest, DistancesByGainAndDecimalsTheEarlierOfEqualRowsAndAnEmptyTrack) {
    const std::string segments = write("segs.dat", "% segs\n% x1 y1 x2 y2\n0 0 1 0\n0 2 1 2\n");
    // Rows 2 and 3 are equally near the first segment; row 4 is nearest the second.
    const std::string track = write("run.dat", "% x y\n0.5 0.5\n0.2 0.001\n0.8 -0.001\n0.5 1.9\n");
    // The gain multiplies the distance before it is printed with the given number of decimals.
    // Rows 2 and 3 both lie 0.001 from the first segment, and the earlier one must win.
    run(segments, track, 2, 0, "111319.2", "6");
    EXPECT_EQ(ui.MessageTexts().back(), "线段最近点提取完成!");
    // 0.001 degrees of latitude, 0.1 degrees × 111319.2
    EXPECT_EQ(read("segs_Closest.dat"), "% segs\r\n% x1 y1 x2 y2 Xc Yc Dmin\r\n"
                                        "0 0 1 0 0.2 0.001 111.319200\r\n0 2 1 2 0.5 1.9 11131.920000\r\n");
    // The track output holds one row per segment, in segment order, not in track order.
    EXPECT_EQ(read("run_Closest.dat"), "% x y\r\n0.2 0.001\r\n0.5 1.9\r\n");

    const std::string empty = write("empty.dat", "% x y\n");
    run(segments, empty, 2, 2, "1", "2");
    // With no row to compare, the distance is expected at 1e300 times the gain. It is built with
    // the same kind of format because its several hundred digits cannot sensibly be written out.
    const std::string never = tess::formatC("%.2lf\r\n", 1e300);
    EXPECT_EQ(read("segs_Closest.dat"),
              "% segs\r\n% x1 y1 x2 y2 Xc Yc Dmin\r\n0 0 1 0   " + never + "0 2 1 2   " + never);
    // A segment without a nearest row still gets an empty line, so line k after the heading
    // belongs to segment k. In the segment output the empty X and Y leave three spaces before the
    // distance.
    EXPECT_EQ(read("empty_Closest.dat"), "% x y\r\n\r\n\r\n");
}

TEST_F(LineClosest, ListsNameEachTrackAndATrackWithoutRowsKeepsNothingOfTheOneBefore) {
    const std::string segments = write("segs.dat", "% x1 y1 x2 y2\n0 0 1 0\n");
    write("tracks/a.dat", "% x y\n0.5 0.25\n");
    write("tracks/b.dat", "% x y\n");
    const std::string list = write("run.lst", "% tracks\ntracks/a.dat\ntracks/b.dat\n");
    // The gain 2 turns the distance 0.25 of the track a into 0.5, and the 1e300 of the empty track
    // b into 2e300.
    run(segments, list, 1, 2, "2", "1");
    const std::string never = tess::formatC("%.1lf\r\n", 2e300);
    // The fields after the heading of b must be blank: the point 0.5 0.25 found for a must not
    // carry over.
    EXPECT_EQ(read("segs_Closest.dat"), "% x1 y1 x2 y2 Xc Yc Dmin\r\n% a\r\n0 0 1 0 0.5 0.25 0.5\r\n% b\r\n0 0 1 0   " + never);
    EXPECT_EQ(read("run_Closest.lst"), "% tracks\r\n% a\r\n0.5 0.25\r\n% b\r\n\r\n");

    const std::string none = write("none.lst", "% tracks\n");
    run(segments, none, 1, 2, "1", "2");
    EXPECT_EQ(ui.MessageTexts().back(), "线段最近点提取完成!");
    // The earlier result of the same name is replaced by the heading alone, since no track was
    // processed.
    EXPECT_EQ(read("segs_Closest.dat"), "% x1 y1 x2 y2 Xc Yc Dmin\r\n");
    EXPECT_EQ(read("none_Closest.lst"), "% tracks\r\n");
}

TEST_F(LineClosest, ASegmentFileWithoutHeaderGetsNoColumnLine) {
    // " Xc Yc Dmin" alone would be the first data row of the output.
    const std::string segments = write("bare.dat", "0 0 1 0\n0 2 1 2\n");
    const std::string track = write("run.dat", "% x y\n0.5 0.5\n");
    run(segments, track, 2, 2, "1", "1");
    // The one track row serves both segments, 0.5 from y = 0 and 1.5 from y = 2, and so it appears
    // twice in the track output.
    EXPECT_EQ(read("bare_Closest.dat"), "0 0 1 0 0.5 0.5 0.5\r\n0 2 1 2 0.5 0.5 1.5\r\n");
    EXPECT_EQ(read("run_Closest.dat"), "% x y\r\n0.5 0.5\r\n0.5 0.5\r\n");
}

// ------------------------------------------------------------ 测线最近点提取

TEST_F(TrackLines, FileClosestPicksOneRowPerTrackNearestOrFarthest) {
    // (2,3): 3 from the open boundary, 0.707 from the closing side (10,10)-(0,0);
    // (5,1): 1 from the open boundary, 2.83 from the closing side.
    const std::string open = write("b.dat", "% x y\n0 0\n10 0\n10 10\n");
    const std::string one = write("one.dat", "% x y\n0 0\n");
    const std::string track = write("run.dat", "% X Y Z\n2 3 a\n5 1 b\n");
    struct Case {
        const char* what;
        const std::string& boundary;
        int boundaryMode, selectionItem;
        const char* row;
    };
    // Closing the boundary changes the winner: (2,3) comes down from 3 to 0.707, while (5,1) stays
    // at 1. With a single vertex in an open boundary there is nothing to measure; the nearest
    // search then yields just the track name and a space, the farthest search the first row.
    const Case cases[] = {
        {"open, nearest", open, 1, 0, "run 5 1 b"},
        {"closed, nearest", open, 2, 0, "run 2 3 a"},
        {"open, farthest", open, 1, 1, "run 2 3 a"},
        {"one vertex: no segment, no nearest row", one, 1, 0, "run "},
        {"one vertex: the first row is the farthest", one, 1, 1, "run 2 3 a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer(PageAnswer{track, {{4, "1"}, {5, "2"}}, {{1, 1}, {7, 2}, {8, c.selectionItem}}});
        // The boundary mode is typed into field 1 as text, 1 for open and 2 for closed, unlike the
        // items chosen on the first page.
        answer(PageAnswer{c.boundary, {{1, std::to_string(c.boundaryMode)}, {2, "1"}, {5, "2"}}, {}});
        Fun_FileClosest();
        EXPECT_EQ(ui.MessageTexts().back(), "测线最近点提取完成!");
        EXPECT_EQ(read("run_Closest.dat"), std::string("% File  X Y Z\r\n") + c.row + "\r\n");
    }
    // Lists: the boundary list's last entry serves the further tracks.
    write("l/t1.dat", "% X Y Z\n2 3 a\n5 1 b\n");
    write("l/t2.dat", "% X Y Z\n9 9 c\n");
    write("l/b.dat", "% x y\n0 0\n10 0\n10 10\n");
    // Entries of both lists are relative to the folder l that holds them. The second track has a
    // single row, so it must be picked whatever its distance.
    answer(PageAnswer{write("l/t.lst", "% X Y Z\nt1.dat\nt2.dat\n"), {{4, "1"}, {5, "2"}}, {{1, 0}, {7, 2}, {8, 0}}});
    answer(PageAnswer{write("l/b.lst", "% boundaries\nb.dat\n"), {{1, "1"}, {2, "1"}, {5, "2"}}, {}});
    Fun_FileClosest();
    EXPECT_EQ(read("l/t_Closest.lst"), "% File  X Y Z\r\nt1 5 1 b\r\nt2 9 9 c\r\n");
}

// ------------------------------------------------------------ 直线附近测线分割

TEST_F(TrackLines, StretchesAlongLinesInTheFourModes) {
    // A: y = 0 and B: y = 5, both from x 0 to 10; V: x = 5 from y -5 to 5.
    const std::string ab = write("ab.dat", "% Name X1 Y1 X2 Y2\nA 0 0 10 0\nL3 0 5 10 5\n");
    const std::string ba = write("ba.dat", "% Name X1 Y1 X2 Y2\nA 0 0 10 0\nB 0 5 10 5\n");
    const std::string av = write("av.dat", "% Name X1 Y1 X2 Y2\nA 0 0 10 0\nV 5 -5 5 5\n");
    const std::string none = write("none.dat", "% Name X1 Y1 X2 Y2\n");
    const char header[] = "% Line Tstar Tends Nstar Nends\r\n";
    struct Case {
        const char* what;
        const std::string& lines;
        const char* points;  // x y per row; the tag is tN for row N
        // Modes 1 and 2 follow the distance to the lines, 3 and 4 that to their end points; 2 and
        // 4 also demand the lines in file order.
        int mode;
        const char* dOn;
        const char* dOff;
        const char* stretches;
    };
    // A stretch ends at the last row within d_on, though the line is held until d_off: in the V
    // case row 4 is 1 from A and still held, yet the end is t2. In the ordered case row 5 releases
    // A and does not start B as well, so B begins at row 6. In mode 3 the row 9.8 0 reaches the
    // end point and the stretch closes at the row before it; row 3, 8 away from A, does not break
    // it.
    const Case cases[] = {
        {"along A, away, along L3", ab, "1 0.1,2 0.1,3 0.1,4 2.5,5 4.9,6 4.9", 1, "0.5", "1",
         "1_A t1 t3 1 3\r\n2_L3 t5 t6 5 6\r\n"},
        {"crossing V while still within d_off of A: no stretch on V", av, "1 0.1,2 0.1,5 1,8 1,9 9", 1, "0.5", "3",
         "1_A t1 t2 1 2\r\n"},
        {"d_off below d_on: released on leaving, found again after", ab, "1 0.2,2 1.2,3 0.2", 1, "1", "0.5",
         "1_A t1 t1 1 1\r\n2_A t3 t3 3 3\r\n"},
        {"ordered: B before A is not reported", ba, "1 5,2 5,1 0,2 0,3 5,4 5", 2, "0.5", "1",
         "1_A t3 t4 3 4\r\n2_B t6 t6 6 6\r\n"},
        {"start point to before the end point", ab, "-3 0,0.2 0,5 8,9.8 0,20 0", 3, "0.5", "1", "1_A t2 t3 2 3\r\n"},
        {"ordered ends: the open stretch closes at the last row", ba, "0 5,0 0,5 0,10 0,0 5,3 9", 4, "0.5", "1",
         "1_A t2 t3 2 3\r\n2_B t5 t6 5 6\r\n"},
        {"no line", none, "1 0,2 0", 1, "0.5", "1", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string track = "% t x y\n";
        std::string points = c.points;
        // The row number also makes the tag, so tN and N in an expected stretch always name the
        // same row.
        for (int row = 1; !points.empty(); ++row) {
            const size_t comma = points.find(',');
            track += "t" + std::to_string(row) + " " + points.substr(0, comma) + "\n";
            // The last point has no comma after it; emptying the text there ends the loop.
            points = comma == std::string::npos ? "" : points.substr(comma + 1);
        }
        // Field 1 takes the name column, 4 and 5 the X columns 2 and 4, and 7 and 8 the Y columns
        // 3 and 5.
        answer(PageAnswer{c.lines, {{1, "1"}, {4, "2"}, {5, "4"}, {7, "3"}, {8, "5"}}, {}});
        answer(PageAnswer{write("run.dat", track), {{1, "2"}, {2, "3"}, {3, "1"}, {7, c.dOn}, {8, c.dOff}},
                          {{4, c.mode - 1}}});
        Fun_FileOnLine();
        EXPECT_EQ(ui.MessageTexts().back(), "直线附近测线分割完成!");
        // Without lines the expected stretches are empty and the output is the heading alone.
        EXPECT_EQ(read("run_OnLine.dat"), header + std::string(c.stretches));
    }
}

}  // namespace
