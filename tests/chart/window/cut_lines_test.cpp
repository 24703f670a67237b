// The cut-line tools' geometry without a window: distances in nautical
// miles, the figures of a click, the undo counts and whole cut-line files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "chart/window/cut_lines.h"

namespace {

using chart::CutParams;
using chart::CutPoint;
using chart::Point;
namespace K = chart::CutKind;

// Radians in one degree, π / 180.
constexpr double kRad = 0.017453292519943295;

// Coordinate mode 3 has scale factor 1, so widths and heights are used as given and the expected
// corners can be worked out by plain addition.
CutParams plane(double width, double height) {
    CutParams p;
    p.coordMode = 3;
    p.width = width;
    p.height = height;
    return p;
}

TEST(CutLines, PolygonMilesTakeTheCosineAtEachEdgesStart) {
    // 1° of latitude is 60 nmile; 1° of longitude at 60° is cos 60 × 60 = 30.
    const std::vector<Point> clicks{{0, 0}, {1, 0}, {1, 1}};
    EXPECT_EQ(chart::milesText(0, chart::polylineMiles(clicks)), "Cur:0.000 nmile\r\nSum:120.000 nmile");
    // Cur runs from the last click, (1, 1), to the cursor, one degree of latitude or 60. Sum
    // covers only the edges already clicked, so it stays at 120.
    EXPECT_EQ(chart::moveText(K::Polygon, clicks, {1, 2}), "Cur:60.000 nmile\r\nSum:120.000 nmile");
    EXPECT_NEAR(chart::edgeMiles({0, 60}, {1, 60}), 30.0, 1e-9);
    EXPECT_EQ(chart::moveText(K::Segment, clicks, {0.5, -2}), "(0.500000 -2.000000)");
    // The circle's figure is its radius: hypot(3, 4) = 5 degrees, times 60. Segments show the
    // cursor's position alone.
    EXPECT_EQ(chart::moveText(K::Circle, {{0, 0}}, {3, 4}), "(3.000000 4.000000)\r\n300.000 nmile");
}

TEST(CutLines, ScaleFactorStretchesOnlySphericalCoordinates) {
    struct Case {
        int mode;
        double phi;
        bool guarded;
        double c;
    };
    // Mode 1 takes degrees and mode 2 radians, so 60 and π/3 give the same 0.5; modes 3 and 0
    // ignore the latitude. At 90° the cosine in doubles is about 6e-17, and the guard's 1e-100
    // keeps a divisor from being exactly zero.
    const Case cases[] = {
        {1, 60, false, 0.5}, {2, M_PI / 3, false, 0.5}, {3, 60, false, 1}, {0, 60, true, 1}, {1, 90, true, std::cos(90 * kRad) + 1e-100},
    };
    for (const Case& c : cases) EXPECT_NEAR(chart::scaleFactor(c.mode, c.phi, c.guarded), c.c, 1e-12) << c.mode;
}

TEST(CutLines, ClickFiguresAndWhatTheirUndoTakesBack) {
    CutParams circle;
    circle.divisions = 360;
    struct Case {
        int kind;
        CutParams p;
        std::vector<Point> clicks;
        // What the last click adds to the drawing, not the whole drawing so far. A figure ends
        // with its last point repeated and marked as an end, which separates it from the next one.
        std::vector<CutPoint> figure;
        chart::UndoStep undo;
    };
    // Fixed length uses the second click for direction only: 0.5 at latitude 60 is divided by 0.5,
    // so it ends at (1, 60). Directed takes the length from the clicks and the angle from the
    // settings: clicks 2 apart at angle 0 go from (1, 1) to (3, 1). The fixed rectangle has its
    // click as the lower right corner and grows left and up.
    const Case cases[] = {
        // Three segment clicks: the third is pending, drawn by nothing and
        // taken back alone.
        {K::Segment, {}, {{0, 0}, {1, 1}}, {{0, 0}, {1, 1}, {1, 1, true}}, {2, 3}},
        {K::Segment, {}, {{0, 0}, {1, 1}, {5, 5}}, {}, {1, 0}},
        {K::Rectangle, {}, {{0, 0}, {2, 1}}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}, {2, 1, true}}, {2, 6}},
        // The first click of a fixed-size tool is recorded and draws nothing;
        // its undo still takes a whole figure's points off the end.
        {K::FixedRectangle, plane(0.5, 0.25), {{7, 7}}, {}, {1, 6}},
        {K::FixedRectangle, plane(0.5, 0.25), {{7, 7}, {1, 2}},
         {{1, 2}, {1, 2.25}, {0.5, 2.25}, {0.5, 2}, {1, 2}, {1, 2, true}}, {1, 6}},
        {K::FixedLength, [] { CutParams p; p.coordMode = 1; p.length = 0.5; return p; }(), {{0, 60}, {5, 60}},
         {{0, 60}, {1, 60}, {1, 60, true}}, {2, 3}},
        {K::Directed, [] { CutParams p; p.direction = 0; return p; }(), {{1, 1}, {1, 3}}, {{1, 1}, {3, 1}, {3, 1, true}}, {2, 3}},
        {K::FixedDirected, [] { CutParams p; p.coordMode = 3; p.length = 2; p.direction = M_PI / 2; return p; }(),
         {{7, 7}, {1, 1}}, {{1, 1}, {1, 3}, {1, 3, true}}, {1, 3}},
        {K::DeleteRectangle, {}, {{0, 0}, {2, 2}}, {}, {0, 0}},
        {K::EraseRectangle, plane(1, 1), {{0, 0}, {2, 2}}, {}, {1, 5}},
        {K::Circle, circle, {{0, 0}}, {}, {1, 0}},
        {K::None, {}, {{0, 0}, {2, 2}}, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<CutPoint> got = chart::clickFigure(c.kind, c.p, c.clicks);
        ASSERT_EQ(got.size(), c.figure.size()) << "kind " << c.kind;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, c.figure[i].x, 1e-12) << "kind " << c.kind << " point " << i;
            EXPECT_NEAR(got[i].y, c.figure[i].y, 1e-12) << "kind " << c.kind << " point " << i;
            EXPECT_EQ(got[i].end, c.figure[i].end) << "kind " << c.kind << " point " << i;
        }
        // The undo is worked out from the kind, the settings and the number of clicks, without the
        // figure. Its point count must therefore agree with what clickFigure added: two segment
        // clicks drew 3 points and 3 are taken back.
        const chart::UndoStep undo = chart::undoStep(c.kind, c.p, static_cast<int64_t>(c.clicks.size()));
        EXPECT_EQ(undo.clicks, c.undo.clicks) << "kind " << c.kind;
        EXPECT_EQ(undo.points, c.undo.points) << "kind " << c.kind;
    }
}

TEST(CutLines, ACircleHas360CornersAndItsUndoTakes362Points) {
    CutParams p;
    p.divisions = 360;
    const std::vector<CutPoint> figure = chart::clickFigure(K::Circle, p, {{1, 1}, {4, 5}});
    // The 360 corners are followed by the first one again, which closes the circle, and by the end
    // point: 360 + 1 + 1 = 362. Corner 0 lies at angle 0 from the centre, not at the second click.
    ASSERT_EQ(figure.size(), 362u);
    EXPECT_EQ(chart::undoStep(K::Circle, p, 2).points, 362);
    EXPECT_NEAR(figure[90].x, 1, 1e-12);
    EXPECT_NEAR(figure[90].y, 6, 1e-12);  // radius 5, a quarter turn on
    EXPECT_NEAR(figure[360].x, 6, 1e-12);
    EXPECT_FALSE(figure[360].end);
    EXPECT_TRUE(figure[361].end);
    // The fixed circle stretches its x offsets by 1/c, here 2 at latitude 60.
    p.coordMode = 1;
    p.radius = 1;
    p.divisions = 4;
    p.rotation = 0;
    // The first click draws nothing, so the circle is centred on (0, 60). Its radius of 1 becomes
    // 1 / 0.5 = 2 along x and stays 1 along y; four divisions give 4 + 1 + 1 points.
    const std::vector<CutPoint> fixed = chart::clickFigure(K::FixedCircle, p, {{9, 9}, {0, 60}});
    ASSERT_EQ(fixed.size(), 6u);
    EXPECT_NEAR(fixed[0].x, 2, 1e-9);
    EXPECT_NEAR(fixed[1].y, 61, 1e-12);
}

TEST(CutLines, RubberBandsFollowTheCursor) {
    const CutParams p = plane(0.5, 0.25);
    using V = std::vector<CutPoint>;
    // With one corner clicked the band is the closed outline up to the cursor. Once the rectangle
    // is complete, the next check shows just a line from the last click. No band point is marked
    // as an end.
    EXPECT_EQ(chart::rubberBand(K::Rectangle, p, {{0, 0}}, {2, 1}), (V{{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}));
    EXPECT_EQ(chart::rubberBand(K::Rectangle, p, {{0, 0}, {2, 1}}, {3, 3}), (V{{2, 1}, {3, 3}}));
    EXPECT_TRUE(chart::rubberBand(K::DeleteRectangle, p, {{0, 0}, {2, 1}}, {3, 3}).empty());
    // The fixed rectangle's band starts with a line from the last click and then draws the outline
    // at the cursor; the erasing one below has the outline alone.
    EXPECT_EQ(chart::rubberBand(K::FixedRectangle, p, {{0, 0}}, {1, 1}),
              (V{{0, 0}, {1, 1}, {1, 1.25}, {0.5, 1.25}, {0.5, 1}, {1, 1}}));
    EXPECT_EQ(chart::rubberBand(K::EraseRectangle, p, {{0, 0}}, {1, 1}), (V{{1, 1}, {1, 1.25}, {0.5, 1.25}, {0.5, 1}, {1, 1}}));
    EXPECT_TRUE(chart::rubberBand(K::Polygon, p, {}, {1, 1}).empty());
}

TEST(CutLines, ADeleteRectangleHoldsItsEdges) {
    struct Case {
        Point v;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true}, {{2, 1}, true}, {{1, 0}, true}, {{2, 0.5}, true},
                          {{2.0000001, 0.5}, false}, {{1, -1e-9}, false}, {{1, 0.5}, true}};
    for (const Case& c : cases) {
        // The corners may be given in any order: both calls span 0..2 by 0..1 from different
        // diagonals. The edges count as inside without slack, so even -1e-9 is outside.
        EXPECT_EQ(chart::RectangleTest({2, 1}, {0, 0}).holds(c.v.x, c.v.y), c.inside) << c.v.x << " " << c.v.y;
        EXPECT_EQ(chart::RectangleTest({0, 1}, {2, 0}).holds(c.v.x, c.v.y), c.inside) << c.v.x << " " << c.v.y;
    }
}

TEST(CutLines, CutLineFilesRowByRow) {
    // Turns an angle measured clockwise from up into one measured anticlockwise from the x axis:
    // 90 from up becomes 0, along x, and 0 becomes π/2, along y.
    auto directed = [](double degreesFromUp, double length, int mode) {
        CutParams p;
        p.coordMode = mode;
        p.length = length;
        p.direction = (90 - degreesFromUp) * kRad;
        return p;
    };
    CutParams radius;
    radius.radius = 2;
    struct Case {
        int kind;
        CutParams p;
        std::vector<Point> clicks;
        std::string file;
    };
    // A click without its partner is left out, such as the third of a segment or rectangle.
    // Numbers keep a place for the sign, hence two blanks before a positive one. The erasing
    // rectangle's width is not stretched by latitude: at 60 it still reaches from 0.5 to 1, where
    // dividing by the cosine would start it at 0.
    const Case cases[] = {
        {K::None, {}, {{1, 1}}, ""},
        {K::Polygon, {}, {{0, 0}, {1, -0.5}},
         "% Point X Y\r\nPoint1  0.00000000  0.00000000\r\nPoint2  1.00000000 -0.50000000\r\n"},
        {K::Segment, {}, {{0, 0}, {1, 0.5}, {2, 2}}, "% Segment X1 Y1 X2 Y2\r\nSegment1  0.00000000  0.00000000  1.00000000  0.50000000\r\n"},
        {K::Rectangle, {}, {{0, 0}, {2, 1}}, "% Rect X1 Y1 X2 Y2\r\nRect1  0.00000000  0.00000000  2.00000000  1.00000000\r\n"},
        {K::DeleteRectangle, {}, {{0, 0}, {2, 1}, {5, 5}}, "% Rect X1 Y1 X2 Y2\r\nRect1  0.00000000  0.00000000  2.00000000  1.00000000\r\n"},
        // The first click of the fixed-size tools is left out.
        {K::FixedRectangle, plane(0.5, 0.25), {{9, 9}, {1, 1}, {2, 3}},
         "% Rect X1 Y1 X2 Y2\r\nRect1  0.50000000  1.25000000  1.00000000  1.00000000\r\n"
         "Rect2  1.50000000  3.25000000  2.00000000  3.00000000\r\n"},
        {K::EraseRectangle, [] { CutParams p = plane(0.5, 0.25); p.coordMode = 1; return p; }(), {{9, 9}, {1, 60}},
         "% Rect X1 Y1 X2 Y2\r\nRect1  0.50000000  60.25000000  1.00000000  60.00000000\r\n"},
        {K::Circle, {}, {{0, 0}, {3, 4}}, "% Cir X0 Y0 R0\r\nCir1  0.00000000  0.00000000  5.00000000\r\n"},
        {K::FixedCircle, radius, {{9, 9}, {1, -1}}, "% Cir X0 Y0 R0\r\nCir1  1.00000000 -1.00000000  2.00000000\r\n"},
        {K::FixedLength, directed(0, 0.5, 1), {{0, 60}, {5, 60}},
         "% Segment X1 Y1 X2 Y2\r\nSegment1  0.00000000  60.00000000  1.00000000  60.00000000\r\n"},
        {K::Directed, directed(90, 0, 3), {{0, 0}, {0, 2}},
         "% Segment X1 Y1 X2 Y2\r\nSegment1  0.00000000  0.00000000  2.00000000  0.00000000\r\n"},
        {K::Directed, directed(0, 0, 3), {{0, 0}, {2, 0}},
         "% Segment X1 Y1 X2 Y2\r\nSegment1  0.00000000  0.00000000  0.00000000  2.00000000\r\n"},
        // Every fixed-length directed segment carries its own number.
        {K::FixedDirected, directed(90, 1, 3), {{9, 9}, {0, 0}, {1, 1}, {2, 2}},
         "% Segment X1 Y1 X2 Y2\r\nSegment1  0.00000000  0.00000000  1.00000000  0.00000000\r\n"
         "Segment2  1.00000000  1.00000000  2.00000000  1.00000000\r\n"
         "Segment3  2.00000000  2.00000000  3.00000000  2.00000000\r\n"},
    };
    // The whole text is compared, so spacing, line ends and numbering all count. The last argument
    // is the character that opens the column-name line.
    for (const Case& c : cases) EXPECT_EQ(chart::cutFileText(c.kind, c.p, c.clicks, '%'), c.file) << "kind " << c.kind;
}

}  // namespace
