// 封闭区域选取 and 封闭区域线段选取 run whole through their two pages: two
// overlapping regions (one file with a remark row in its body) under both
// conditions and all three modes, the constants that shift the regions, a
// notch a segment crosses, an empty track list and a missing region file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/closed_choice.h"

namespace {

namespace fs = std::filesystem;
using spatial_test::PageAnswer;
using toolbox_test::ProgramFolder;

// Region A is the square (0,0)-(4,4), B the square (2,2)-(6,6). A's file
// carries a remark row in its body: read as a vertex, it would put a corner
// at (0,0) between (4,0) and (4,4) and the diagonal through (1,1) and (3,3)
// would become border.
const char kRegionA[] = "% X Y\n0 0\n4 0\n% east side\n4 4\n0 4\n";
const char kRegionB[] = "% n X Y\n2 2\n6 2\n6 6\n2 6\n2 2\n";  // its first point repeated at the end

// Row k's point against A and B: 1 (1,1) A; 2 (3,3) both; 3 (5,5) B;
// 4 (7,7) neither; 5 (4,3) A's border, inside B; 6 (0,2) A's border,
// outside B; 7 (3,6) B's border, outside A; 8 (4,2) both borders.
const char kTrack[] = "% t x y\n1 1 1\n2 3 3\n3 5 5\n4 7 7\n5 4 3\n6 0 2\n7 3 6\n8 4 2\n";
const char* const kTrackRows[] = {"", "1 1 1", "2 3 3", "3 5 5", "4 7 7", "5 4 3", "6 0 2", "7 3 6", "8 4 2"};

std::string trackOutput(const std::vector<int>& rows) {
    std::string out = "% t x y\r\n";
    for (int k : rows) out.append(kTrackRows[k]).append("\r\n");
    return out;
}

class ClosedChoice : public spatial_test::SpatialTest {
protected:
    // Page 1: regions from a list (file type 1) or one file (2), columns
    // 1 and 2 shifted by the constants, the condition; page 2: the tracks.
    void answerFileInClosed(const std::string& regions, int fileType, const std::string& xShift,
                            const std::string& yShift, int condition, const std::string& tracks, int trackType,
                            int mode) {
        PageAnswer first{regions, {{2, "1"}, {3, xShift}, {5, "2"}, {6, yShift}}, {{1, fileType - 1}}};
        if (fileType == 1) first.chosen.push_back({8, condition - 1});
        answer(first);
        answer(PageAnswer{tracks,
                          {{1, std::to_string(trackType)}, {4, "2"}, {5, "3"}, {7, std::to_string(mode)}, {8, "1e-6"}},
                          {}});
    }
};

TEST_F(ClosedChoice, TwoOverlappingRegionsUnderEachConditionAndMode) {
    write("regions/a.dat", kRegionA);
    write("regions/b.dat", kRegionB);
    const std::string list = write("regions/both.lst", "% regions\na.dat\nb.dat\n");
    const std::string track = write("track.dat", kTrack);
    struct Case {
        int condition, mode;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, 1, {2}},          // inside both: the common part
        {2, 1, {1, 2, 3, 5}}, // inside one: the union
        {1, 2, {8}},          // on both borders
        {2, 2, {5, 6, 7, 8}}, // on a border
        {1, 3, {4}},          // outside both
        {2, 3, {1, 3, 4, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("condition " + std::to_string(c.condition) + ", mode " + std::to_string(c.mode));
        answerFileInClosed(list, 1, "0", "0", c.condition, track, 2, c.mode);
        Fun_FileInClosed();
        EXPECT_EQ(read("track_Closed.dat"), trackOutput(c.rows));
        EXPECT_EQ(ui.MessageTexts().back(), "封闭区域测线提取完成!");
    }
    EXPECT_EQ(ProgramFolder::setting("FileInClosed", "Com8"), "2:其中一个区域");
    EXPECT_EQ(ProgramFolder::setting("FileInClosed2", "Com7"), "3");
}

TEST_F(ClosedChoice, TheConstantsShiftTheRegionBeforeTheTest) {
    const std::string region = write("a.dat", kRegionA);
    // Every point of kTrack moved by (+10, -5): against A shifted the same way
    // the rows inside A stay inside.
    const std::string track =
        write("moved.dat", "% t x y\n1 11 -4\n2 13 -2\n3 15 0\n4 17 2\n5 14 -2\n6 10 -3\n");
    answerFileInClosed(region, 2, "10", "-5", 1, track, 2, 1);
    Fun_FileInClosed();
    EXPECT_EQ(read("moved_Closed.dat"), "% t x y\r\n1 11 -4\r\n2 13 -2\r\n");
}

TEST_F(ClosedChoice, AListOfTracksEachGetsItsOwnOutputAndAnEmptyListNone) {
    const std::string region = write("a.dat", kRegionA);
    write("runs/one.dat", "% t x y\n1 1 1\n2 9 9\n");
    write("runs/two.dat", "% t x y\n1 9 9\n2 2 3\n");
    const std::string list = write("runs/tracks.lst", "% tracks\none.dat\ntwo.dat\n");
    answerFileInClosed(region, 2, "0", "0", 1, list, 1, 1);
    Fun_FileInClosed();
    EXPECT_EQ(read("runs/one_Closed.dat"), "% t x y\r\n1 1 1\r\n");
    EXPECT_EQ(read("runs/two_Closed.dat"), "% t x y\r\n2 2 3\r\n");
    EXPECT_FALSE(exists("runs/tracks_Closed.lst"));

    const std::string empty = write("none.lst", "% tracks\n");
    answerFileInClosed(region, 2, "0", "0", 1, empty, 1, 1);
    Fun_FileInClosed();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"封闭区域测线提取完成!", "封闭区域测线提取完成!"}));
    EXPECT_FALSE(exists("none_Closed.lst"));
}

TEST_F(ClosedChoice, AMissingRegionFileEndsTheOperationBeforeAnyTrack) {
    write("regions/a.dat", kRegionA);
    const std::string list = write("regions/both.lst", "% regions\na.dat\nmissing.dat\n");
    const std::string track = write("track.dat", kTrack);
    answerFileInClosed(list, 1, "0", "0", 2, track, 2, 1);
    Fun_FileInClosed();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    EXPECT_FALSE(exists("track_Closed.dat"));
}

TEST_F(ClosedChoice, ASegmentAcrossANotchIsOnTheBorder) {
    // A square with a notch cut down from the top between x = 4 and 6.
    const std::string region = write("notched.dat", "% x y\n0 0\n10 0\n10 10\n6 10\n6 4\n4 4\n4 10\n0 10\n");
    const std::string segments =
        write("segments.dat", "% x1 y1 x2 y2\n2 8 8 8\n1 1 9 2\n12 0 12 10\n5 2 15 2\n5 6 5 9\n");
    struct Case {
        int mode;
        const char* rows;
    };
    const Case cases[] = {
        {1, "1 1 9 2\r\n"},
        {2, "2 8 8 8\r\n5 2 15 2\r\n"},
        {3, "12 0 12 10\r\n5 6 5 9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        answer(PageAnswer{region, {{2, "1"}, {3, "0"}, {5, "2"}, {6, "0"}}, {{1, 1}}});
        answer(PageAnswer{segments, {{1, "1"}, {2, "2"}, {4, "3"}, {5, "4"}, {8, "1e-4"}}, {{7, c.mode - 1}}});
        Fun_LineInClosed();
        EXPECT_EQ(read("segments_Closed.dat"), std::string("% x1 y1 x2 y2\r\n") + c.rows);
        EXPECT_EQ(ui.MessageTexts().back(), "封闭区域线段提取完成!");
    }
}

TEST(ClosedTarget, ModesOutsideTheListCountAsInside) {
    EXPECT_EQ(brackwell::closedTarget(1), -1);
    EXPECT_EQ(brackwell::closedTarget(2), 0);
    EXPECT_EQ(brackwell::closedTarget(3), 1);
    EXPECT_EQ(brackwell::closedTarget(0), -1);
}

}  // namespace
