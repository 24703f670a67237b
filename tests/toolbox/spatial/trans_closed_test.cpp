// 转为封闭线 run whole through its pages: segments, rectangles and circles
// into one split-format file or a file each, the figure numbers going on
// across the files of a list, the circle points by count, rotation, sphere
// widening and the decimals of the centre's texts, and the two cases the
// operation keeps safe: a figure name that reaches for another folder, and a
// circle centred at a pole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/trans_closed.h"

namespace {

using spatial_test::PageAnswer;
using Texts = std::vector<std::string>;

// Items of the drop-down rows, from 0.
constexpr int kList = 0, kSingle = 1;
constexpr int kSegments = 0, kRectangles = 1, kCircles = 2;
constexpr int kMultiFile = 0, kSplitFile = 1;
constexpr int kSphereDegrees = 0, kPlane = 2;

const char kRects[] = "% name x1 y1 x2 y2\nA 0 0 2 1\nB 5 5 6 7\n";

class TransClosed : public spatial_test::SpatialTest {
protected:
    // Page 1 with the figure columns name 1, x1 2, y1 3, x2 4, y2 5.
    void answerFirst(const std::string& file, int fileType, int figure, int result) {
        answer(PageAnswer{file, {{4, "1"}, {5, "2"}, {6, "3"}, {8, "4"}, {9, "5"}}, {{1, fileType}, {2, figure}, {7, result}}});
    }
    // Page 2 of the circles: name 1, centre 2 3, radius 4.
    void answerCircles(int mode, const std::string& points, const std::string& rotation) {
        answer(PageAnswer{"", {{2, points}, {3, rotation}, {4, "1"}, {7, "2"}, {8, "3"}, {9, "4"}}, {{1, mode}}});
    }
    // The lines of a list file naming files of the test's folder.
    std::string list(const std::string& name, const Texts& entries) {
        std::string text = "% file\n";
        for (const std::string& e : entries) text += e + "\n";
        return write(name, text);
    }
};

TEST_F(TransClosed, RectanglesOfOneFileIntoOneSplitFile) {
    answerFirst(write("r.dat", kRects), kSingle, kRectangles, kSplitFile);
    Fun_TransClosed();
    EXPECT_EQ(read("r_ToClosed.dat"),
              "%1 A\r\n% X Y\r\n0 0\r\n2 0\r\n2 1\r\n0 1\r\n"
              "%2 B\r\n5 5\r\n6 5\r\n6 7\r\n5 7\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kTransClosedDoneText});
}

TEST_F(TransClosed, SegmentFilesOfAListAreSectionsNamedByTheirTitles) {
    const char kSegment[] = "% n x1 y1 x2 y2\nS 0 0 1 1\nT 2 2 3 3\n";
    for (const char* name : {"s/a.dat", "s/b.x.dat", "s/c"}) write(name, kSegment);
    answerFirst(list("s/segments.lst", {"a.dat", "b.x.dat", "c"}), kList, kSegments, kSplitFile);
    Fun_TransClosed();
    const std::string points = "0 0\r\n1 1\r\n2 2\r\n3 3\r\n";
    EXPECT_EQ(read("s/segments_ToClosed.lst"), "%1 a\r\n% X Y\r\n" + points + "%2 b.x\r\n" + points + "%3 c\r\n" + points);

    answerFirst(path("s/a.dat"), kSingle, kSegments, kMultiFile);
    Fun_TransClosed();
    EXPECT_EQ(read("s/a_ToClosed.dat"), "% X Y\r\n" + points);
}

TEST_F(TransClosed, RectanglesOneFileEachNumberedPerInputAndKeptBesideIt) {
    write("t/b.txt", "% name x1 y1 x2 y2\nA 0 0 2 1\nB 5 5 6 7\n../x 1 1 2 2\n");
    write("t/c.txt", "% name x1 y1 x2 y2\nA 9 9 9 9\n");
    answerFirst(list("t/figures.lst", {"b.txt", "c.txt"}), kList, kRectangles, kMultiFile);
    Fun_TransClosed();
    EXPECT_EQ(read("t/b_1_A.txt"), "% X Y\r\n0 0\r\n2 0\r\n2 1\r\n0 1\r\n");
    EXPECT_EQ(read("t/b_2_B.txt"), "% X Y\r\n5 5\r\n6 5\r\n6 7\r\n5 7\r\n");
    EXPECT_EQ(read("t/b_3_.._x.txt"), "% X Y\r\n1 1\r\n2 1\r\n2 2\r\n1 2\r\n") << "the name stays in the file's name";
    EXPECT_EQ(read("t/c_1_A.txt"), "% X Y\r\n9 9\r\n9 9\r\n9 9\r\n9 9\r\n") << "row ordinals restart per input";
    EXPECT_FALSE(exists("x.txt"));
    EXPECT_FALSE(exists("t/figures_ToClosed.lst"));
}

TEST_F(TransClosed, CirclesAreNumberedOnAcrossTheFilesOfAList) {
    write("c1.dat", "% n x y r\nA 0 0 1\nB 0 0 1\nC 0 0 1\n");
    write("c2.dat", "% n x y r\nD 0 0 1\nE 0 0 1\n");
    answerFirst(list("circles.lst", {"c1.dat", "c2.dat"}), kList, kCircles, kSplitFile);
    answerCircles(kPlane, "3", "0.0");
    Fun_TransClosed();
    // Three points a circle; only the section lines matter here.
    Texts sections;
    const std::string text = read("circles_ToClosed.lst");
    for (size_t at = 0; at < text.size(); at = text.find("\r\n", at) + 2)
        if (text[at] == '%') sections.push_back(text.substr(at, text.find("\r\n", at) - at));
    EXPECT_EQ(sections, (Texts{"%1 A", "% X Y", "%2 B", "%3 C", "%4 D", "%5 E"}));
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kTransClosedDoneText});
}

TEST_F(TransClosed, CirclePointsByCountRotationWideningAndTheCentresDecimals) {
    struct Case {
        const char* name;
        std::string row;
        int mode;
        const char *points, *rotation;
        std::string expected;
    };
    const Case cases[] = {
        // Counter-clockwise from the rotation: above, left, below, right.
        {"four points rotated by 90", "K 10.0 20.0 1.0", kPlane, "4", "90.0",
         "10.0 21.0\r\n9.0 20.0\r\n10.0 19.0\r\n11.0 20.0\r\n"},
        // cos 60° = 1/2 (hand calculation): the x offsets come out twice the radius.
        {"latitude 60 doubles the x spread", "K 120.000 60.000 1.000", kSphereDegrees, "4", "0.0",
         "122.000 60.000\r\n120.000 61.000\r\n118.000 60.000\r\n120.000 59.000\r\n"},
        {"the same circle on the plane", "K 120.000 60.000 1.000", kPlane, "4", "0.0",
         "121.000 60.000\r\n120.000 61.000\r\n119.000 60.000\r\n120.000 59.000\r\n"},
        {"three decimals from 120.125, one from 30.5", "K 120.125 30.5 1", kPlane, "4", "0.0",
         "121.125 30.5\r\n120.125 31.5\r\n119.125 30.5\r\n120.125 29.5\r\n"},
        {"no decimals from 120", "K 120 30 1", kPlane, "4", "0.0", "121 30\r\n120 31\r\n119 30\r\n120 29\r\n"},
        {"no points for a count of 0", "K 120 30 1", kPlane, "0", "0.0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerFirst(write("k.dat", std::string("% n x y r\n") + c.row + "\n"), kSingle, kCircles, kMultiFile);
        answerCircles(c.mode, c.points, c.rotation);
        Fun_TransClosed();
        EXPECT_EQ(read("k_1_K.dat"), "% X Y\r\n" + c.expected);
    }
}

TEST_F(TransClosed, ACircleAtAPoleGetsNoPointsAndIsNamedBeforeTheCompletionText) {
    const std::string file = write("p.dat", "% n x y r\nP 10.0 90.0 1.0\nQ 10.0 -90.0 1.0\nE 10.0 0.0 1.0\n");
    answerFirst(file, kSingle, kCircles, kSplitFile);
    answerCircles(kSphereDegrees, "4", "0.0");
    Fun_TransClosed();
    EXPECT_EQ(read("p_ToClosed.dat"),
              "%1 P\r\n% X Y\r\n%2 Q\r\n%3 E\r\n11.0 0.0\r\n10.0 1.0\r\n9.0 0.0\r\n10.0 -1.0\r\n");
    EXPECT_EQ(ui.MessageTexts(), (Texts{"圆心位于极点,以下圆未生成点:\n" + file + " 第1行 P\n" + file + " 第2行 Q",
                                        brackwell::kTransClosedDoneText}));
}

TEST_F(TransClosed, AnEmptyListLeavesAnEmptySplitFileAndAMissingInputStopsTheWalk) {
    answerFirst(list("empty.lst", {}), kList, kSegments, kSplitFile);
    Fun_TransClosed();
    EXPECT_EQ(read("empty_ToClosed.lst"), "");
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kTransClosedDoneText});
    ui.ClearMessages();

    write("a.dat", "% n x1 y1 x2 y2\nS 0 0 1 1\n");
    answerFirst(list("gap.lst", {"a.dat", "missing.dat", "a.dat"}), kList, kSegments, kSplitFile);
    Fun_TransClosed();
    EXPECT_EQ(read("gap_ToClosed.lst"), "%1 a\r\n% X Y\r\n0 0\r\n1 1\r\n") << "what came before stays";
    EXPECT_EQ(ui.MessageTexts(), Texts{"Open File Failed!"});
}

}  // namespace
