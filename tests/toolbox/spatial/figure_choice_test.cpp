// 矩形内选取 and 圆内选取 run whole through their two pages: two overlapping
// circles under every condition and pick mode, rectangles given corner first
// or corner last, outputs made only for rows or always, and the files named
// after figures staying beside the target whatever the figure is called.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/figure_choice.h"

namespace {

namespace fs = std::filesystem;
using spatial_test::PageAnswer;
using toolbox_test::ProgramFolder;

// Circle A around (0,0) and circle B around (2,0), both of radius 2. Row 1
// (1,0) lies in both, row 2 (-1,0) in A, row 3 (2,0) in both (on A's
// border), row 4 (3,0) in B, row 5 (9,9) in neither.
const char kCircles[] = "% name x y r\nA 0 0 2\nB 2 0 2\n";
const char kTarget[] = "% t x y\n1 1 0\n2 -1 0\n3 2 0\n4 3 0\n5 9 9\n";
const char* const kRows[] = {"", "1 1 0", "2 -1 0", "3 2 0", "4 3 0", "5 9 9"};

std::string rows(const std::vector<int>& picked) {
    std::string out = "% t x y\r\n";
    for (int k : picked) out.append(kRows[k]).append("\r\n");
    return out;
}

class FigureChoice : public spatial_test::SpatialTest {
protected:
    void answerCircles(const std::string& target, int mode, int pick, const std::string& circles) {
        answer(PageAnswer{target, {{5, "2"}, {6, "3"}}, {{2, 1}, {8, mode - 1}, {9, pick - 1}}});
        answer(PageAnswer{circles, {{1, "1"}, {4, "2"}, {5, "3"}, {6, "4"}}, {}});
    }
    // Page 1: the rectangle file (name 1, corners in 2 3 and 4 5), mode and
    // naming; page 2: one target, x 2, y 3.
    void answerRects(const std::string& rects, int mode, int naming, const std::string& target) {
        PageAnswer first{rects, {{1, "1"}, {2, "2"}, {3, "3"}, {5, "4"}, {6, "5"}}, {{8, mode - 1}}};
        if (mode == 3) first.chosen.push_back({9, naming - 1});
        answer(first);
        answer(PageAnswer{target, {{5, "2"}, {8, "3"}}, {{2, 1}}});
    }
};

TEST_F(FigureChoice, TwoOverlappingCirclesUnderEveryConditionAndPick) {
    const std::string target = write("run.dat", kTarget);
    const std::string circles = write("circles.dat", kCircles);
    struct Case {
        int mode, pick;
        std::vector<int> picked;
    };
    const Case cases[] = {
        {1, 1, {1, 3}},               // inside both
        {2, 1, {1, 2, 3, 4}},         // inside one, each row once
        {3, 1, {1, 1}},               // each circle's first row, again for B
        {3, 2, {1, 2, 3, 1, 3, 4}},   // the overlap twice, first under A
        {3, 3, {1, 3}},               // B's first row that A has not taken
        {3, 4, {1, 2, 3, 4}},         // the overlap once
        {3, 5, {}},                   // no such pick: the header alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", pick " + std::to_string(c.pick));
        answerCircles(target, c.mode, c.pick, circles);
        Fun_CircleInChoice();
        EXPECT_EQ(read("run_InCircle.dat"), rows(c.picked));
        EXPECT_EQ(ui.MessageTexts().back(), "圆内提取完成!");
    }
}

TEST_F(FigureChoice, OneFilePerCircleByThePickAndAFigureNameKeptInTheTargetsFolder) {
    const std::string target = write("t/run.dat", kTarget);
    const std::string circles = write("circles.dat", "% name x y r\nA 0 0 2\n../B 2 0 2\n");
    struct Case {
        int pick;
        std::vector<int> a, b;
    };
    const Case cases[] = {
        {1, {1}, {1}},
        {2, {1, 2, 3}, {1, 3, 4}},
        {3, {1}, {3}},
        {4, {1, 2, 3}, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.pick));
        answerCircles(target, 4, c.pick, circles);
        Fun_CircleInChoice();
        EXPECT_EQ(read("t/run_1_A.dat"), rows(c.a));
        EXPECT_EQ(read("t/run_2_.._B.dat"), rows(c.b));
    }
    EXPECT_FALSE(exists("B.dat"));
    EXPECT_FALSE(exists("t/run_InCircle.dat"));
    EXPECT_EQ(ProgramFolder::setting("CircleInChoice", "Com9"), "4:全部---不重复");
}

TEST_F(FigureChoice, ModeOneWithEveryRowOutside) {
    const std::string target = write("run.dat", kTarget);
    answerCircles(target, 1, 1, write("far.dat", "% name x y r\nF 100 100 1\n"));
    Fun_CircleInChoice();
    EXPECT_EQ(read("run_InCircle.dat"), rows({})) << "circles: the file, with its header alone";

    answerRects(write("far_rects.dat", "% name x1 y1 x2 y2\nF 100 100 101 101\n"), 1, 1, target);
    Fun_RectChoicePro();
    EXPECT_FALSE(exists("run_InRect.dat")) << "rectangles: no file at all";
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"圆内提取完成!", "矩形区域内提取完成!"}));
}

TEST_F(FigureChoice, RectanglesInEitherCornerOrderAndTheirOwnFiles) {
    // P and Q are the same square, corners given the other way round; S is a
    // rectangle of no height: the segment (0,0)-(3,0).
    const std::string rects = write("rects.dat", "% name x1 y1 x2 y2\nP -1 -1 2 0\nQ 2 0 -1 -1\nS 0 0 3 0\n");
    const std::string target = write("run.dat", kTarget);

    answerRects(rects, 3, 2, target);
    Fun_RectChoicePro();
    EXPECT_EQ(read("run_1_P.dat"), rows({1, 2, 3}));
    EXPECT_EQ(read("run_2_Q.dat"), rows({1, 2, 3}));
    EXPECT_EQ(read("run_3_S.dat"), rows({1, 3, 4}));

    answerRects(rects, 1, 1, target);
    Fun_RectChoicePro();
    EXPECT_EQ(read("run_InRect.dat"), rows({1, 3}));
    answerRects(rects, 2, 1, target);
    Fun_RectChoicePro();
    EXPECT_EQ(read("run_InRect.dat"), rows({1, 2, 3, 4}));
}

TEST_F(FigureChoice, NamedFilesGoBesideTheTargetAndNeverOverIt) {
    const std::string target = write("t/run.dat", kTarget);
    const std::string rects =
        write("rects.dat", "% name x1 y1 x2 y2\nA -1 -1 0 0\n../x 2 0 3 0\nrun 9 9 9 9\n");
    answerRects(rects, 3, 1, target);
    Fun_RectChoicePro();
    EXPECT_EQ(read("t/A.dat"), rows({2}));
    EXPECT_EQ(read("t/.._x.dat"), rows({3, 4}));
    EXPECT_FALSE(exists("x.dat"));
    // The third rectangle would be named t/run.dat, the target itself.
    EXPECT_EQ(read("t/run.dat"), kTarget);

    // Nor is the figure file itself ever written over.
    const char kOwnName[] = "% name x1 y1 x2 y2\nrects 9 9 9 9\n";
    answerRects(write("t/rects.dat", kOwnName), 3, 1, target);
    Fun_RectChoicePro();
    EXPECT_EQ(read("t/rects.dat"), kOwnName);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Write File Failed!", "Write File Failed!"}));
}

TEST(FigureChoiceCore, ANamingOtherThanTheTwoOfferedIsRefusedBeforeAnythingIsRead) {
    brackwell::RectChoiceProParams p;
    p.mode = 3;
    p.naming = 3;
    p.figurePath = "/nonexistent/rects.dat";
    tess::RecordingFeedback feedback;
    EXPECT_FALSE(brackwell::runRectChoicePro(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{"文件名模式错误!"});
}

TEST_F(FigureChoice, AMissingFigureFileWritesNothing) {
    const std::string target = write("run.dat", kTarget);
    answerCircles(target, 1, 1, path("missing.dat"));
    Fun_CircleInChoice();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Open File Failed!"});
    EXPECT_FALSE(exists("run_InCircle.dat"));
}

}  // namespace
