// 封闭域交集 and 线段切割封闭域 run whole through their pages, and the two
// routines of the segment cut: the pieces as files, their names, header
// lines and decimals, regions the cut leaves whole, and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "libs/common/command.h"
#include "libs/common/number.h"
#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/geometry.h"
#include "toolbox/spatial/region_cut.h"

namespace {

namespace fs = std::filesystem;
using spatial_test::PageAnswer;

// The unit square times 10, and the strip y = 4..6 across it.
const char kSquare[] = "% x y\n0 0\n10 0\n10 10\n0 10\n";
const char kStrip[] = "% X Y\n-5 4\n15 4\n15 6\n-5 6\n";
// A box round everything the tests cut.
const char kBox[] = "% X Y\n-100 -100\n500 -100\n500 500\n-100 500\n";

class InterClosed : public spatial_test::SpatialTest {
protected:
    // Regions in columns 1 and 2 of both files.
    void answerInterClosed(const std::string& regions, int fileType, const std::string& given, int mode) {
        answer(PageAnswer{regions, {{2, "1"}, {3, "2"}, {5, "1"}, {6, "2"}}, {{1, fileType - 1}, {4, mode - 1}}, given});
    }
};

TEST_F(InterClosed, PiecesTakeTheFirstRowsDecimalsUnderTheLineXY) {
    const std::string box = write("box.txt", kBox);
    struct Case {
        const char* what;
        const char* region;
        const char* piece;
    };
    const Case cases[] = {
        {"six and two decimals", "% lon lat\n120.123456 30.25\n121 30.25\n121 31\n120 31\n",
         "% X Y\r\n 120.123456 30.25\r\n 121.000000 30.25\r\n 121.000000 31.00\r\n 120.000000 31.00\r\n"},
        {"whole numbers", "% lon lat\n120 30\n121.5 30\n121.5 31.25\n",
         "% X Y\r\n 120 30\r\n 122 30\r\n 122 31\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string region = write("a.txt", c.region);
        // Inside the box: the region itself, one piece; outside it: nothing.
        answerInterClosed(region, 2, box, 1);
        Fun_InterClosed();
        EXPECT_EQ(read("a_Sub1.txt"), c.piece);
        EXPECT_FALSE(exists("a_Sub2.txt"));
        fs::remove(path("a_Sub1.txt"));
        answerInterClosed(region, 2, box, 2);
        Fun_InterClosed();
        EXPECT_FALSE(exists("a_Sub1.txt"));
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(4, "封闭区域相交集完成!"));
    EXPECT_EQ(toolbox_test::ProgramFolder::setting("InterClosed", "Com4"), "2:区域外");
}

TEST_F(InterClosed, EachPieceAFileInTheOrderTheCuttingGivesThem) {
    write("regions/a.txt", kSquare);
    write("regions/tiny.txt", "% x y\n1 1\n2 2\n");  // fewer than three points: nothing
    const std::string list = write("regions/all.lst", "% regions\na.txt\ntiny.txt\n");
    const std::string strip = write("strip.txt", kStrip);
    answerInterClosed(list, 1, strip, 2);
    Fun_InterClosed();
    // Above the strip, then below it.
    EXPECT_EQ(read("regions/a_Sub1.txt"), "% X Y\r\n 10 6\r\n 0 6\r\n 0 10\r\n 10 10\r\n");
    EXPECT_EQ(read("regions/a_Sub2.txt"), "% X Y\r\n 0 4\r\n 10 4\r\n 10 0\r\n 0 0\r\n");
    EXPECT_FALSE(exists("regions/a_Sub3.txt"));
    answerInterClosed(list, 1, strip, 1);
    Fun_InterClosed();
    EXPECT_EQ(read("regions/a_Sub1.txt"), "% X Y\r\n 10 6\r\n 0 6\r\n 0 4\r\n 10 4\r\n");
    EXPECT_FALSE(exists("regions/tiny_Sub1.txt"));

    // A given region of two points cuts nothing and keeps nothing.
    const std::string two = write("two.txt", "% X Y\n0 0\n5 5\n");
    const std::string square = write("b.txt", kSquare);
    answerInterClosed(square, 2, two, 2);
    Fun_InterClosed();
    EXPECT_FALSE(exists("b_Sub1.txt"));
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(3, "封闭区域相交集完成!"));
}

TEST_F(InterClosed, AMissingFileEndsTheOperation) {
    const std::string square = write("a.txt", kSquare);
    answerInterClosed(square, 2, path("missing.txt"), 1);
    Fun_InterClosed();
    write("regions/b.txt", kSquare);
    const std::string list = write("regions/all.lst", "% regions\nb.txt\nmissing.txt\n");
    answerInterClosed(list, 1, write("box.txt", kBox), 1);
    Fun_InterClosed();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Open File Failed!", "Open File Failed!"}));
    EXPECT_TRUE(exists("regions/b_Sub1.txt"));  // written before the missing one
}

TEST_F(InterClosed, ARegionWhoseCuttingDoesNotCompleteIsNamedAndGetsNoFile) {
    write("regions/a.txt", kSquare);                                    // the strip cuts it
    write("regions/b.txt", "% x y\n20 20\n30 20\n30 30\n");              // nowhere near: kept whole
    brackwell::InterClosedParams p;
    p.path = write("regions/all.lst", "% regions\na.txt\nb.txt\n");
    p.inputs = brackwell::Inputs::List;
    p.regionPath = write("strip.txt", kStrip);
    p.mode = 2;
    p.limits.levels = 0;  // no cut allowed
    tess::RecordingFeedback feedback;
    EXPECT_TRUE(brackwell::runInterClosed(p, feedback));
    EXPECT_EQ(feedback.failures, std::vector<std::string>{path("regions/a.txt") + ": 封闭区域相交未完成,未写出结果!"});
    EXPECT_FALSE(exists("regions/a_Sub1.txt"));
    EXPECT_EQ(read("regions/b_Sub1.txt"), "% X Y\r\n 20 20\r\n 30 20\r\n 30 30\r\n");
}

class SegCutClosed : public spatial_test::SpatialTest {
protected:
    // X and Y in columns 1 and 2, the segment from (x1, y1) to (x2, y2).
    void cut(const std::string& file, double x1, double y1, double x2, double y2, int form) {
        answer(PageAnswer{file,
                          {{2, "1"}, {3, "2"}, {5, fmt(x1)}, {6, fmt(y1)}, {8, fmt(x2)}, {9, fmt(y2)}},
                          {{1, 1}, {7, form - 1}}});
        Fun_SegCutClosed();
        EXPECT_EQ(ui.MessageTexts().back(), "线段分割封闭区域完成!");
    }
    static std::string fmt(double v) { return tess::formatC("%.17g", v); }
    // The files name_Sub1.txt, name_Sub2.txt, ... that exist.
    std::vector<std::string> pieces(const std::string& name) const {
        std::vector<std::string> out;
        for (int k = 1; exists(name + "_Sub" + std::to_string(k) + ".txt"); ++k)
            out.push_back(read(name + "_Sub" + std::to_string(k) + ".txt"));
        return out;
    }
};

TEST_F(SegCutClosed, PiecesCutOffAndTheRestLast) {
    struct Case {
        const char* what;
        const char* region;
        double x1, y1, x2, y2;
        int form;
        std::vector<std::string> pieces;
    };
    const char square[] = "% x y n\n0 0 a\n10 0 b\n10 10 c\n0 10 d\n";
    const char u[] = "% x y\n0 0\n30 0\n30 20\n20 20\n20 10\n10 10\n10 20\n0 20\n";
    const Case cases[] = {
        {"the square's own rows", square, 5, -5, 5, 15, 1,
         {"% x y n\r\n10 0 b\r\n10 10 c\r\n", "% x y n\r\n0 0 a\r\n0 10 d\r\n"}},
        // The rows at the crossings copy the rows of (0,0) and (10,10) with
        // X and Y put in with the decimals of the first row.
        {"framed by rows at the crossings", "% x y n\n0.0 0.00 a\n10.0 0.00 b\n10.0 10.00 c\n0.0 10.00 d\n", 5, -5,
         5, 15, 2,
         {"% x y n\r\n5.0 0.00 a\r\n10.0 0.00 b\r\n10.0 10.00 c\r\n5.0 10.00 c\r\n",
          "% x y n\r\n0.0 0.00 a\r\n5.0 0.00 a\r\n5.0 10.00 c\r\n0.0 10.00 d\r\n"}},
        {"both arms of a U", u, -5, 15, 35, 15, 1,
         {"% x y\r\n30 20\r\n20 20\r\n", "% x y\r\n10 20\r\n0 20\r\n", "% x y\r\n0 0\r\n30 0\r\n20 10\r\n10 10\r\n"}},
        {"a segment passing outside", square, 12, -5, 12, 15, 2,
         {"% x y n\r\n0 0 a\r\n10 0 b\r\n10 10 c\r\n0 10 d\r\n"}},
        {"a segment ending inside", square, 5, -5, 5, 5, 2, {"% x y n\r\n0 0 a\r\n10 0 b\r\n10 10 c\r\n0 10 d\r\n"}},
        // Through (0,0) and (10,10): each corner crossed once.
        {"through two corners", square, -5, -5, 15, 15, 1,
         {"% x y n\r\n10 0 b\r\n10 10 c\r\n", "% x y n\r\n0 0 a\r\n0 10 d\r\n"}},
        {"no rows", "% x y\n", 5, -5, 5, 15, 1, {"% x y\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        cut(write("r.txt", c.region), c.x1, c.y1, c.x2, c.y2, c.form);
        EXPECT_EQ(pieces("r"), c.pieces);
    }
}

// A comb of three teeth and a slanted segment across the teeth, in units
// and in survey metres near (5e5, 3.5e6). Written with the crossing rows,
// the pieces cover the comb: their areas add up to its own (11 units), in
// the 4 pieces shapely's split makes.
TEST_F(SegCutClosed, PiecesAtTheCrossingsCoverTheRegion) {
    const double comb[][2] = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                              {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    struct Frame {
        double cx, cy, s;
    };
    for (const Frame& f : {Frame{0, 0, 1}, Frame{5e5, 3.5e6, 1000}}) {
        SCOPED_TRACE(f.s);
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
        std::string text = "% x y\n";
        for (const auto& p : comb) text += tess::formatC("%.9f %.9f\n", f.cx + f.s * p[0], f.cy + f.s * p[1]);
        cut(write("comb.txt", text), f.cx - f.s, f.cy + 1.5 * f.s, f.cx + 6 * f.s, f.cy + 2.5 * f.s, 2);
        const std::vector<std::string> files = pieces("comb");
        EXPECT_EQ(files.size(), 4u);
        double sum = 0;
        for (const std::string& file : files) {
            std::istringstream in(file);
            std::string header;
            std::getline(in, header);
            std::vector<double> xs, ys;
            double x, y;
            while (in >> x >> y) {
                xs.push_back(x);
                ys.push_back(y);
            }
            sum += std::fabs(brackwell::SignedArea(xs.data(), ys.data(), static_cast<int64_t>(xs.size())));
        }
        EXPECT_NEAR(sum / (f.s * f.s), 11, 1e-9 * 11);
    }
}

// A missing region file, and a piece file that cannot be created: the
// operation ends there, without its completion text, keeping what it wrote.
TEST_F(SegCutClosed, AFailureEndsTheOperationWithoutTheCompletionText) {
    auto run = [&](const std::string& file) {
        answer(PageAnswer{file, {{2, "1"}, {3, "2"}, {5, "5"}, {6, "-5"}, {8, "5"}, {9, "15"}}, {{1, 1}}});
        Fun_SegCutClosed();
    };
    run(path("missing.txt"));
    const std::string square = write("r.txt", kSquare);
    fs::create_directories(path("r_Sub2.txt"));  // a folder where the rest would go
    run(square);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Open File Failed!", "Write File Failed!"}));
    EXPECT_EQ(read("r_Sub1.txt"), "% x y\r\n10 0\r\n10 10\r\n");
}

TEST(ReplaceField, ChangesOneFieldAndNothingElse) {
    struct Case {
        const char* what;
        std::string row;
        int64_t column;
        std::string expected;
    };
    const std::string seps = " ,\r\t";
    const Case cases[] = {
        {"a middle field", "1 2 3", 2, "1 X 3"},
        {"separators before the first field kept", "  1,2\t3", 1, "  X,2\t3"},
        {"the last field, a CR behind it", "1 2 3\r", 3, "1 2 X\r"},
        {"runs of separators between fields", "1 ,\t 22 3", 2, "1 ,\t X 3"},
        {"a field holding a zero byte", std::string("1 a\0b 3", 7), 3, std::string("1 a\0b X", 7)},
        {"fewer fields", "1 2 3", 4, "1 2 3"},
        {"column 0", "1 2 3", 0, "1 2 3"},
        {"no row", "", 1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(brackwell::ReplaceField(c.row, "X", c.column, seps), c.expected) << c.what;
}

}  // namespace
