// Closed regions against each other: ClosedInClosed, ClosedCross and
// ClosedIntersect. Areas come from shapely 1.8 (GEOS 3.11: intersection,
// difference) and the shoelace formula; tests/data/toolbox/make_clip_pairs.py
// wrote the random pairs and their areas.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "libs/common/segment_cross.h"
#include "toolbox/spatial/geometry.h"

namespace {

using namespace brackwell;

struct Pt {
    double x, y;
};

struct Shape {
    std::vector<double> xs, ys;
    Shape() = default;
    Shape(std::initializer_list<Pt> points) {
        for (const Pt& p : points) add(p.x, p.y);
    }
    void add(double x, double y) {
        xs.push_back(x);
        ys.push_back(y);
    }
    int64_t n() const { return static_cast<int64_t>(xs.size()); }
    // The shape moved and scaled: cx + s x, cy + s y.
    Shape framed(double cx, double cy, double s) const {
        Shape r;
        for (int64_t k = 0; k < n(); ++k) r.add(cx + s * xs[k], cy + s * ys[k]);
        return r;
    }
};

struct Clipped {
    bool completed = false;
    std::vector<Shape> pieces;
};

Clipped clip(const Shape& a, const Shape& b, int mode, const ClipLimits& limits = {}) {
    std::vector<std::vector<double>> xs, ys;
    Clipped r;
    r.completed = ClosedIntersect(a.xs.data(), a.ys.data(), a.n(), b.xs.data(), b.ys.data(), b.n(), mode, xs, ys, limits);
    EXPECT_EQ(xs.size(), ys.size());
    for (size_t k = 0; k < xs.size() && k < ys.size(); ++k) {
        EXPECT_EQ(xs[k].size(), ys[k].size());
        Shape s;
        s.xs = xs[k];
        s.ys = ys[k];
        r.pieces.push_back(s);
    }
    return r;
}

double area(const Shape& s) { return std::fabs(SignedArea(s.xs.data(), s.ys.data(), s.n())); }

std::string text(const Shape& s) {
    std::ostringstream out;
    out.precision(17);
    for (int64_t k = 0; k < s.n(); ++k) out << "(" << s.xs[k] << "," << s.ys[k] << ")";
    return out.str();
}

const Shape kSquare2{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
const Shape kShifted2{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
const Shape kSquare4{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
const Shape kSquare10{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const Shape kInner{{4, 4}, {6, 4}, {6, 6}, {4, 6}};
const Shape kInnerClockwise{{4, 4}, {4, 6}, {6, 6}, {6, 4}};
const Shape kUnit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Shape kStrip{{-0.5, 0.4}, {1.5, 0.4}, {1.5, 0.6}, {-0.5, 0.6}};

TEST(ClosedInClosed, VerticesThenMidpointsThenPointsNearTheEnds) {
    // A square with a V notch from its top edge down to (2,2).
    const Shape vNotch{{0, 0}, {4, 0}, {4, 4}, {2, 2}, {0, 4}};
    // A square 10 with a small notch in its top edge down to (5,9).
    const Shape dip{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {5, 9}, {4, 10}, {0, 10}};
    struct Case {
        const char* what;
        Shape t, c;
        bool inside;
    };
    const Case cases[] = {
        {"inside, clear of the border", kInner, kSquare10, true},
        {"a vertex outside", {{4, 4}, {12, 4}, {6, 6}}, kSquare10, false},
        {"a vertex inside, the others on the border", {{0, 0}, {10, 0}, {5, 5}}, kSquare10, true},
        {"the container itself", kSquare10, kSquare10, true},
        {"every vertex on the border, edges inside", {{0, 0}, {10, 0}, {10, 10}}, kSquare10, true},
        // (4,4)-(0,4) passes over the notch: its midpoint (2,4) is outside.
        {"every vertex on the border, a midpoint outside", kSquare4, vNotch, false},
        // (4.5,9.5)-(10,9.5) starts on the dip's wall, runs through the dip
        // and back into C: its midpoint is inside, the point 10 eps from its
        // first end outside; the other way round, from its last end.
        {"a point near the first end outside", {{4.5, 9.5}, {10, 9.5}, {10, 0}}, dip, false},
        {"a point near the last end outside", {{10, 0}, {10, 9.5}, {4.5, 9.5}}, dip, false},
        {"no vertices", {}, kSquare10, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClosedInClosed(c.t.xs.data(), c.t.ys.data(), c.t.n(), c.c.xs.data(), c.c.ys.data(), c.c.n(), 1e-12),
                  c.inside)
            << c.what;
}

TEST(ClosedCross, TheFirstEntryAndItsExit) {
    struct Case {
        const char* what;
        Shape a, b;
        bool found;
        ClosedCrossing expected;
    };
    const Case cases[] = {
        // B's edge 0 leaves A at (2,1); edge 3 enters it at (1,2), through A's edge 2.
        {"squares shifted by (1,1)", kSquare2, kShifted2, true, {2, 1, 3, 0, 1, 2, 2, 1}},
        {"a triangle's tip: both on A's edge 0", kSquare4, {{1, -1}, {3, -1}, {2, 1}}, true, {0, 0, 1, 2, 2.5, 0, 1.5, 0}},
        // B's edge 0 ends on A's edge: the crossing is found on B's edge 1.
        {"a crossing at a vertex of B", kSquare4, {{1, -1}, {1, 0}, {1, 2}, {3, 2}, {3, -1}}, true,
         {0, 0, 1, 3, 1, 0, 3, 0}},
        {"disjoint", kSquare2, kShifted2.framed(5, 5, 1), false, {}},
        {"B inside A", kSquare10, kInner, false, {}},
        {"B of two vertices", kSquare4, {{-1, 1}, {5, 1}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClosedCrossing r;
        ASSERT_EQ(ClosedCross(c.a.xs.data(), c.a.ys.data(), c.a.n(), c.b.xs.data(), c.b.ys.data(), c.b.n(), r), c.found);
        if (!c.found) continue;
        const ClosedCrossing& e = c.expected;
        EXPECT_EQ(r.entryEdgeA, e.entryEdgeA);
        EXPECT_EQ(r.exitEdgeA, e.exitEdgeA);
        EXPECT_EQ(r.entryEdgeB, e.entryEdgeB);
        EXPECT_EQ(r.exitEdgeB, e.exitEdgeB);
        EXPECT_NEAR(r.entryX, e.entryX, 1e-12);
        EXPECT_NEAR(r.entryY, e.entryY, 1e-12);
        EXPECT_NEAR(r.exitX, e.exitX, 1e-12);
        EXPECT_NEAR(r.exitY, e.exitY, 1e-12);
    }
}

TEST(ClosedIntersect, PiecesAsTheCuttingBuildsThem) {
        // A is square 10 with square (4,4)-(6,6) as a hole, bridged from (0,0) to (4,4).
    const Shape holed{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {4, 4}, {4, 6}, {6, 6}, {6, 4}, {4, 4}};
    struct Case {
        const char* what;
        Shape a, b;
        int mode;
        std::vector<Shape> pieces;
    };
    const Case cases[] = {
        {"squares shifted by (1,1): the overlap", kSquare2, kShifted2, 1, {{{1, 2}, {1, 1}, {2, 1}, {2, 2}}}},
        {"squares shifted by (1,1): the L", kSquare2, kShifted2, 2,
         {{{1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}, {0, 2}}}},
        {"disjoint: nothing", kSquare2, kShifted2.framed(5, 5, 1), 1, {}},
        {"disjoint: A unchanged", kSquare2, kShifted2.framed(5, 5, 1), 2, {kSquare2}},
        {"B inside A: B", kSquare10, kInner, 1, {kInner}},
        {"B inside A: A with B as a hole", kSquare10, kInner, 2, {holed}},
        {"B inside A, the other way round: the same hole", kSquare10, kInnerClockwise, 2, {holed}},
        {"A inside B: A", kInner, kSquare10, 1, {kInner}},
        {"A inside B: nothing", kInner, kSquare10, 2, {}},
        {"equal squares: one copy", kSquare4, kSquare4, 1, {kSquare4}},
        {"equal squares: nothing", kSquare4, kSquare4, 2, {}},
        {"A of two vertices", {{0, 0}, {4, 4}}, kSquare4, 1, {}},
        {"B of two vertices", kSquare4, {{0, 0}, {4, 4}}, 2, {}},
        {"any other mode", kSquare2, kShifted2, 3, {}},
        // Both sides of the triangle cross A's bottom edge.
        {"a triangle's tip inside A", kSquare4, {{1, -1}, {3, -1}, {2, 1}}, 1, {{{2.5, 0}, {2, 1}, {1.5, 0}}}},
        {"A without the tip", kSquare4, {{1, -1}, {3, -1}, {2, 1}}, 2,
         {{{2.5, 0}, {2, 1}, {1.5, 0}, {0, 0}, {0, 4}, {4, 4}, {4, 0}}}},
        // B's vertex (1,0) lies on A's edge: the crossing there is found on
        // the B edge that starts at it, once.
        {"crossing at a B vertex: inside", kSquare4, {{1, -1}, {1, 0}, {1, 2}, {3, 2}, {3, -1}}, 1,
         {{{1, 0}, {1, 2}, {3, 2}, {3, 0}}}},
        {"crossing at a B vertex: outside", kSquare4, {{1, -1}, {1, 0}, {1, 2}, {3, 2}, {3, -1}}, 2,
         {{{1, 0}, {1, 2}, {3, 2}, {3, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Clipped r = clip(c.a, c.b, c.mode);
        EXPECT_TRUE(r.completed);
        ASSERT_EQ(r.pieces.size(), c.pieces.size());
        for (size_t k = 0; k < c.pieces.size(); ++k) {
            ASSERT_EQ(r.pieces[k].n(), c.pieces[k].n()) << text(r.pieces[k]);
            for (int64_t v = 0; v < c.pieces[k].n(); ++v) {
                EXPECT_NEAR(r.pieces[k].xs[v], c.pieces[k].xs[v], 1e-12) << text(r.pieces[k]);
                EXPECT_NEAR(r.pieces[k].ys[v], c.pieces[k].ys[v], 1e-12) << text(r.pieces[k]);
            }
        }
    }
}

TEST(ClosedIntersect, TheHoleOfTheBridgePieceIsOutside) {
    for (const Shape* inner : {&kInner, &kInnerClockwise}) {
        for (const Shape* outer : {&kSquare10}) {
            const Clipped r = clip(*outer, *inner, 2);
            ASSERT_EQ(r.pieces.size(), 1u);
            const Shape& p = r.pieces[0];
            EXPECT_EQ(PointInPolygon(p.xs.data(), p.ys.data(), p.n(), 5, 5, 1e-12), 1) << text(p);
            EXPECT_EQ(PointInPolygon(p.xs.data(), p.ys.data(), p.n(), 2, 5, 1e-12), -1) << text(p);
            EXPECT_DOUBLE_EQ(area(p), 96);
        }
    }
}

// The vertices of A and B come back exactly as given, whatever the frame the
// cutting works in.
TEST(ClosedIntersect, KeepsTheCallersVerticesAndAppendsBehindWhatTheListsHold) {
    const Shape a = kSquare10.framed(123456.789, 3456789.123, 0.37);
    const Shape b = kShifted2.framed(5e5, 3.5e6, 1e3);
    std::vector<std::vector<double>> xs{{7}}, ys{{8}};
    EXPECT_TRUE(ClosedIntersect(a.xs.data(), a.ys.data(), a.n(), b.xs.data(), b.ys.data(), b.n(), 2, xs, ys));
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_EQ(xs[0], std::vector<double>{7});
    EXPECT_EQ(xs[1], a.xs);
    EXPECT_EQ(ys[1], a.ys);
}

struct Frame {
    double cx, cy, s;
};
// The unit frame, a few hundredths of a degree near (120.5, 30.5), and
// metres of a projection near (5e5, 3.5e6).
const Frame kFrames[] = {{0, 0, 1}, {120.5, 30.5, 0.01}, {5e5, 3.5e6, 1000}};

double areaSum(const Clipped& r) {
    double sum = 0;
    for (const Shape& p : r.pieces) sum += area(p);
    return sum;
}

const Shape kEll{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
const Shape kAlongEll{{1, 0}, {3, 0}, {3, 2}, {5, 2}, {5, 3}, {1, 3}};  // runs along two of kEll's edges

TEST(ClosedIntersect, AStripAcrossASquareAtEveryScale) {
    for (const Frame& f : kFrames) {
        SCOPED_TRACE(f.s);
        const Shape a = kUnit.framed(f.cx, f.cy, f.s), b = kStrip.framed(f.cx, f.cy, f.s);
        const double unit = f.s * f.s;
        const Clipped in = clip(a, b, 1), out = clip(a, b, 2);
        ASSERT_EQ(in.pieces.size(), 1u);
        EXPECT_NEAR(area(in.pieces[0]) / unit, 0.2, 1e-9);
        ASSERT_EQ(out.pieces.size(), 2u);
        EXPECT_NEAR(area(out.pieces[0]) / unit, 0.4, 1e-9);
        EXPECT_NEAR(area(out.pieces[1]) / unit, 0.4, 1e-9);
    }
}

// Pairs whose cutting needs more than the plain entry test, in every frame:
// the areas of what each mode keeps.
TEST(ClosedIntersect, AreasMatchShapelyAtEveryScale) {
    // A notch cut up into A from its top edge between x = 2 and 4, A's
    // vertices numbered from the notch's tip.
    const Shape notched{{3, 2}, {2, 4}, {0, 4}, {0, 0}, {6, 0}, {6, 4}, {4, 4}};
    struct Case {
        const char* what;
        Shape a, b;
        double inside, outside;  // shapely's intersection and difference areas
    };
    const Case cases[] = {
        // B's short edge (0.95,1.01)-(1.01,0.97) cuts off A's corner at a
        // small angle: 1e-11 along it past the crossing is still on A's border.
        {"a corner cut off by a short edge", kUnit, {{0.95, 1.01}, {1.01, 0.97}, {1.5, 1.5}}, 0.0004083333333333334,
         0.9995916666666667},
        // B's edge y = 3 meets the notch's left wall first in A's order,
        // leaving A there; it ends inside A, but enters it at x = 0 and at the
        // notch's right wall.
        {"an edge in and out of a notch, ending inside", notched, {{-1, 3}, {5, 3}, {5, 5}, {-1, 5}}, 3.5, 18.5},
        {"borders along each other", kEll, kAlongEll, 5.0, 7.0},
        // B inside A, its vertex (2,0) on A's border.
        {"B touching A's border from inside", kSquare4, {{2, 0}, {3, 1}, {1, 1}}, 1.0, 15.0},
        {"B touching A's border from outside", kSquare4, {{2, 0}, {3, -1}, {1, -1}}, 0.0, 16.0},
    };
    for (const Case& c : cases) {
        for (const Frame& f : kFrames) {
            SCOPED_TRACE(std::string(c.what) + " at scale " + std::to_string(f.s));
            const Shape a = c.a.framed(f.cx, f.cy, f.s), b = c.b.framed(f.cx, f.cy, f.s);
            const double unit = f.s * f.s;
            const Clipped in = clip(a, b, 1), out = clip(a, b, 2);
            EXPECT_TRUE(in.completed && out.completed);
            EXPECT_NEAR(areaSum(in) / unit, c.inside, 1e-9 * (c.inside + c.outside));
            EXPECT_NEAR(areaSum(out) / unit, c.outside, 1e-9 * (c.inside + c.outside));
        }
    }
}

// Turned, the vertices of B that lie on A's edges move off them by rounding,
// and whether the borders meet there is left to it: what is kept may be
// wrong, but the cutting ends, and says whether it completed.
TEST(ClosedIntersect, BordersAlongEachOtherTurnedEnd) {
    for (double angle : {0.1, M_PI / 6, 1.0, 2.5}) {
        const double c = std::cos(angle), n = std::sin(angle);
        auto turned = [&](const Shape& s) {
            Shape r;
            for (int64_t k = 0; k < s.n(); ++k) r.add(c * s.xs[k] - n * s.ys[k], n * s.xs[k] + c * s.ys[k]);
            return r;
        };
        for (const Frame& f : kFrames) {
            const Shape a = turned(kEll).framed(f.cx, f.cy, f.s), b = turned(kAlongEll).framed(f.cx, f.cy, f.s);
            for (int mode : {1, 2}) {
                const Clipped r = clip(a, b, mode);
                if (!r.completed) EXPECT_TRUE(r.pieces.empty());
            }
        }
    }
}

// Random pairs, convex and not, many of whose pieces have edges running
// along B's, cut again at later levels.
TEST(ClosedIntersect, RandomPairsMatchShapelyAtEveryScale) {
    std::ifstream in(std::string(TESS_TEST_DATA) + "/toolbox/clip_pairs.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int pairs = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        auto readShape = [&] {
            Shape s;
            int64_t n = 0;
            row >> n;
            for (int64_t k = 0; k < n; ++k) {
                double x, y;
                row >> x >> y;
                s.add(x, y);
            }
            std::string semicolon;
            row >> semicolon;
            return s;
        };
        const Shape a = readShape(), b = readShape();
        ++pairs;
        for (const Frame& f : kFrames) {
            double inter = 0, diff = 0;
            row >> inter >> diff;
            const Shape fa = a.framed(f.cx, f.cy, f.s), fb = b.framed(f.cx, f.cy, f.s);
            for (int mode : {1, 2}) {
                const Clipped r = clip(fa, fb, mode);
                EXPECT_TRUE(r.completed);
                EXPECT_NEAR(areaSum(r), mode == 1 ? inter : diff, 1e-9 * (area(fa) + area(fb)))
                    << "pair " << pairs << " at scale " << f.s << ", mode " << mode << "\nA " << text(a) << "\nB "
                    << text(b);
            }
        }
    }
    EXPECT_EQ(pairs, 200);
}

// The ring of radius 1 + depth sin(lobes t) at n angles t, turned by `turn`
// steps (tests/data/toolbox/make_clip_pairs.py draws the same).
Shape lobed(int n, int lobes, double depth, double turn) {
    Shape r;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * (i + turn) / n;
        r.add((1 + depth * std::sin(lobes * t)) * std::cos(t), (1 + depth * std::sin(lobes * t)) * std::sin(t));
    }
    return r;
}

// Large enough that the edges' meetings are found through the index.
TEST(ClosedIntersect, TwoLargeRingsCrossingTwentyTimes) {
    const Shape a = lobed(2000, 10, 0.2, 0), b = lobed(2000, 0, 0, 0.5);
    const Clipped in = clip(a, b, 1), out = clip(a, b, 2);
    ASSERT_TRUE(in.completed && out.completed);
    EXPECT_EQ(in.pieces.size(), 1u);
    EXPECT_EQ(out.pieces.size(), 10u);
    EXPECT_NEAR(areaSum(in), 2.773021416034698, 1e-9);  // shapely
    EXPECT_NEAR(areaSum(out), 0.43136681588685644, 1e-9);
}

TEST(ClosedIntersect, PastItsLimitsItSaysSoAndAppendsNothing) {
    const Shape a = lobed(200, 10, 0.2, 0), b = lobed(200, 0, 0, 0.5);
    struct Case {
        ClipLimits limits;
        bool completed;
    };
    // Ten cuts, one after the other, make twenty pieces.
    const Case cases[] = {{{10, 20}, true}, {{9, 1000}, false}, {{1000, 19}, false}};
    for (const Case& c : cases) {
        std::vector<std::vector<double>> xs{{1, 2}}, ys{{3, 4}};
        EXPECT_EQ(ClosedIntersect(a.xs.data(), a.ys.data(), a.n(), b.xs.data(), b.ys.data(), b.n(), 2, xs, ys, c.limits),
                  c.completed)
            << c.limits.levels << " " << c.limits.pieces;
        EXPECT_EQ(xs.size(), c.completed ? 11u : 1u);
        EXPECT_EQ(ys.size(), xs.size());
    }
}

}  // namespace
