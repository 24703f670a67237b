// The plane geometry primitives, one table per routine. Distances come from
// shapely 1.8 (LineString.distance, Point.distance for a segment whose ends
// coincide); winding numbers of the star from numpy's arctan2 angle sum.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "toolbox/spatial/geometry.h"

namespace {

using namespace brackwell;

// Checks the plane geometry routines against fixed tables, passing the description of a case to
// the failure message. Distances are compared within 1e-12, while point and segment positions are
// compared exactly: -1 inside, 0 on or across the border, 1 outside. The ring constants are shared
// read-only by the array tests and, copied node by node through listOf, by the linked-list tests,
// so the array form serves as the reference for the list form. The list tests change their nodes
// in place, so the order of inserts and removals decides which node is head or tail at a given
// check.
struct Seg {
    double x1, y1, x2, y2;
};

TEST(PointSegDistance, MatchesShapely) {
    struct Case {
        const char* what;
        Seg s;
        double px, py, expected;
    };
    // The second row tells a segment from the line through it: (13,4) is 4 from the line y = 0 but
    // sqrt(3*3 + 4*4) = 5 from the end (10,0). The first row has no direction to project on, so
    // dividing by its squared length would give 0/0.
    const Case cases[] = {
        {"both ends equal: the distance to that point", {2, 3, 2, 3}, 5, 7, 5.0},
        {"beyond the far end: the end, not the line", {0, 0, 10, 0}, 13, 4, 5.0},
        {"before the first end", {0, 0, 10, 0}, -3, -4, 5.0},
        {"foot inside", {0, 0, 10, 0}, 3, 4, 4.0},
        {"oblique, foot outside", {1, 1, 4, 5}, 5, 1, 3.2},
        {"on the segment", {1, 1, 4, 5}, 2.5, 3, 0.0},
        {"oblique, foot inside", {-2.5, 1.25, 3.75, -0.5}, 0.3, 2.1, 1.573483208212973},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PointSegDistance(c.s.x1, c.s.y1, c.s.x2, c.s.y2, c.px, c.py), c.expected, 1e-12) << c.what;
}

TEST(PointSegDistanceLat, ShrinksXByTheCosineOfThePointsLatitude) {
    struct Case {
        const char* what;
        Seg s;
        double px, py;
        int mode;
        double expected;
    };
    const double third = 1.0471975511965976;  // pi / 3 radians
    // The cosine of 60 degrees is 0.5 and turns the X offset 2 into 1, while modes 3 and 0 leave
    // it at 2. The row beyond an end shows whose latitude counts: the point's 5 gives sqrt((3 cos
    // 5°)^2 + 4^2) = 4.99316, not the 5 that unscaled X would give.
    const Case cases[] = {
        {"degrees, latitude 60 halves x", {0, 59, 0, 61}, 2, 60, 1, 1.0000000000000002},
        {"degrees, latitude 90 drops x", {0, 89, 0, 91}, 2, 90, 1, 1.2246467991473532e-16},
        {"radians, pi/3 halves x", {0, 0.9, 0, 1.2}, 2, third, 2, 1.0000000000000002},
        {"plane", {0, 59, 0, 61}, 2, 60, 3, 2.0},
        {"any other mode is plane", {0, 59, 0, 61}, 2, 60, 0, 2.0},
        {"foot beyond an end: the scaled end distance", {0, 0, 0, 1}, 3, 5, 1, 4.993158808665607},
        {"a point segment", {1, 5, 1, 5}, 3, 5, 1, 1.9923893961834911},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PointSegDistanceLat(c.s.x1, c.s.y1, c.s.x2, c.s.y2, c.px, c.py, c.mode), c.expected, 1e-12)
            << c.what;
}

TEST(SegSegDistance, MatchesShapely) {
    struct Case {
        const char* what;
        Seg a, b;
        double expected;
    };
    const Case cases[] = {
        {"crossing inside both", {0, 0, 10, 10}, {0, 10, 10, 0}, 0.0},
        {"an end on the other's inside", {0, 0, 10, 0}, {5, 0, 5, 5}, 0.0},
        {"crossing at a shared end point", {0, 0, 5, 5}, {5, 5, 10, 0}, 0.0},
        {"parallel: the gap between them", {0, 0, 10, 0}, {2, 3, 8, 3}, 3.0},
        {"overlapping on one line", {0, 0, 10, 0}, {5, 0, 15, 0}, 0.0},
        {"apart, an end nearest the other", {0, 0, 1, 1}, {3, 0, 2, 2}, 1.3416407864998738},
        {"two points", {0, 0, 0, 0}, {3, 4, 3, 4}, 5.0},
        {"apart, end to end", {0, 0, 4, 0}, {6, 1, 9, 5}, 2.23606797749979},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SegSegDistance(c.a.x1, c.a.y1, c.a.x2, c.a.y2, c.b.x1, c.b.y1, c.b.x2, c.b.y2), c.expected, 1e-12)
            << c.what;
        // The distance must not depend on which segment comes first; in the row ending in (2,2)
        // the nearest end, (1,1), belongs to the first segment one time and to the second the
        // other time.
        EXPECT_NEAR(SegSegDistance(c.b.x1, c.b.y1, c.b.x2, c.b.y2, c.a.x1, c.a.y1, c.a.x2, c.a.y2), c.expected, 1e-12)
            << c.what << " (swapped)";
    }
}

struct Ring {
    std::vector<double> xs, ys;
    // The count comes from xs alone, so ys must hold as many values: the routines receive two bare
    // pointers and this one length.
    int64_t n() const { return static_cast<int64_t>(xs.size()); }
};

// The side from (0,10) back to (0,0) is implied, since the first vertex is not repeated.
const Ring kSquare{{0, 10, 10, 0}, {0, 0, 10, 10}};
// Repeating (0,0) gives the ring a closing side of length zero, which must not change a verdict.
const Ring kSquareClosed{{0, 10, 10, 0, 0}, {0, 0, 10, 10, 0}};
// Turning the other way flips the sign of the winding number, so inside has to mean nonzero rather
// than positive.
const Ring kSquareClockwise{{0, 0, 10, 10}, {0, 10, 10, 0}};
// A five-pointed star drawn in one stroke: the pentagon in its middle is
// encircled twice (winding 2), the tips once.
const Ring kStar{{0, -6, 10, -10, 6}, {10, -8, 3, 3, -8}};
// A square with a notch cut down from the top edge between x = 4 and 6.
const Ring kNotched{{0, 10, 10, 6, 6, 4, 4, 0}, {0, 0, 10, 10, 4, 4, 10, 10}};

TEST(PointInPolygon, InsideOnTheBorderAndOutside) {
    struct Case {
        const char* what;
        const Ring* ring;
        double px, py, eps;
        int expected;
    };
    // The values 10.25, 9.75 and 0.25 are exact in binary, so those two rows really test a
    // distance equal to eps, and the border test must be a strict comparison; 10.2 is only 0.2
    // away and counts as border. The star centre has winding number 2, which an even-odd rule
    // would call outside.
    const Case cases[] = {
        {"inside", &kSquare, 5, 5, 1e-12, -1},
        {"on an edge", &kSquare, 10, 5, 1e-12, 0},
        {"on a vertex", &kSquare, 0, 0, 1e-12, 0},
        {"outside", &kSquare, 11, 5, 1e-12, 1},
        {"exactly eps away outside is not on the border", &kSquare, 5, 10.25, 0.25, 1},
        {"exactly eps away inside is not on the border", &kSquare, 5, 9.75, 0.25, -1},
        {"just nearer than eps", &kSquare, 5, 10.2, 0.25, 0},
        {"first vertex repeated: inside", &kSquareClosed, 5, 5, 1e-12, -1},
        {"first vertex repeated: edge", &kSquareClosed, 10, 5, 1e-12, 0},
        {"first vertex repeated: outside", &kSquareClosed, 11, 5, 1e-12, 1},
        {"clockwise: inside", &kSquareClockwise, 5, 5, 1e-12, -1},
        {"clockwise: outside", &kSquareClockwise, -1, 5, 1e-12, 1},
        {"star centre, encircled twice, is inside", &kStar, 0, 0, 1e-12, -1},
        {"star tip", &kStar, 0, 8, 1e-12, -1},
        {"between two tips", &kStar, 0, -7, 1e-12, 1},
        {"far from the star", &kStar, 20, 0, 1e-12, 1},
        {"in the notch", &kNotched, 5, 8, 1e-12, 1},
        {"beside the notch", &kNotched, 2, 8, 1e-12, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PointInPolygon(c.ring->xs.data(), c.ring->ys.data(), c.ring->n(), c.px, c.py, c.eps), c.expected)
            << c.what;
}

TEST(PointInPolygon, OneVertexIsAPointAndNoVertexHoldsNothing) {
    const double x[] = {3}, y[] = {3};
    EXPECT_EQ(PointInPolygon(x, y, 1, 3, 3 + 1e-13, 1e-12), 0);
    EXPECT_EQ(PointInPolygon(x, y, 1, 4, 4, 1e-12), 1);
    // No vertex may be read: null arrays would fault.
    EXPECT_EQ(PointInPolygon(nullptr, nullptr, 0, 0, 0, 1e-12), 1);
    EXPECT_EQ(SegInPolygon(nullptr, nullptr, 0, 0, 0, 1, 1, 1e-12), 1);
}

TEST(SegInPolygon, AcrossANotchTouchesTheBorder) {
    struct Case {
        const char* what;
        Seg s;
        int expected;
    };
    // Testing the ends alone is not enough: (2,8) and (8,8) are both inside, yet the segment
    // between them crosses the notch walls at x = 4 and x = 6 and so gives 0. The segment from
    // (5,6) to (5,9) stays 1 from both walls and 2 above the notch floor, so it is wholly outside.
    const Case cases[] = {
        {"both ends inside, crossing the notch", {2, 8, 8, 8}, 0},
        {"inside and clear of the border", {1, 1, 9, 2}, -1},
        {"outside and clear of it", {12, 0, 12, 10}, 1},
        {"in the notch, clear of it", {5, 6, 5, 9}, 1},
        {"from inside to outside", {5, 2, 15, 2}, 0},
        {"an end on the border", {10, 5, 12, 5}, 0},
        {"a point segment inside", {2, 2, 2, 2}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegInPolygon(kNotched.xs.data(), kNotched.ys.data(), kNotched.n(), c.s.x1, c.s.y1, c.s.x2, c.s.y2,
                               1e-12),
                  c.expected)
            << c.what;
}

BorderList listOf(const Ring& ring) {
    BorderList list;
    // Rows count from 1 in ring order, and a repeated first vertex becomes a node of its own.
    for (int64_t i = 0; i < ring.n(); ++i) list.pushBack({i + 1, ring.xs[i], ring.ys[i]});
    return list;
}

TEST(BorderList, LinksBothWaysThroughInsertsAndRemovals) {
    BorderList list;
    BorderNode* b = list.pushBack({2, 0, 0});
    BorderNode* a = list.insertAfter(nullptr, {1, 0, 0});  // at the head
    BorderNode* d = list.pushBack({4, 0, 0});
    // Here the new node goes between two existing ones, so the links of both neighbours have to
    // change.
    list.insertAfter(b, {3, 0, 0});
    auto rows = [&] {
        std::vector<int64_t> forward, backward;
        for (BorderNode* n = list.head(); n; n = n->next) forward.push_back(n->point.row);
        // Walking from the tail and inserting at the front gives head-to-tail order again, so a
        // wrong prev link shows up as a difference from the forward walk.
        for (BorderNode* n = list.tail(); n; n = n->prev) backward.insert(backward.begin(), n->point.row);
        EXPECT_EQ(forward, backward);
        EXPECT_EQ(static_cast<int64_t>(forward.size()), list.count());
        return forward;
    };
    EXPECT_EQ(rows(), (std::vector<int64_t>{1, 2, 3, 4}));
    // These two nodes are the head and the tail, so both ends of the list have to move to their
    // neighbours.
    list.remove(a);
    list.remove(d);
    EXPECT_EQ(rows(), (std::vector<int64_t>{2, 3}));
    // The test relies on the source being empty after the move, which leaves a single list holding
    // the nodes.
    BorderList moved = std::move(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(moved.count(), 2);
    moved.remove(moved.head());
    // Removing the last node must clear the tail as well as the head.
    moved.remove(moved.head());
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(moved.tail(), nullptr);
}

TEST(PointInPolygonList, AgreesWithTheArrayForm) {
    const double points[][2] = {{5, 5}, {10, 5}, {0, 0}, {11, 5}, {0, 8}, {0, -7}, {5, 8}, {2, 8}};
    for (const Ring* ring : {&kSquare, &kSquareClosed, &kStar, &kNotched}) {
        const BorderList list = listOf(*ring);
        for (const auto& p : points)
            EXPECT_EQ(PointInPolygonList(list, p[0], p[1], 1e-12),
                      PointInPolygon(ring->xs.data(), ring->ys.data(), ring->n(), p[0], p[1], 1e-12))
                << p[0] << "," << p[1];
    }
    EXPECT_EQ(PointInPolygonList(BorderList{}, 0, 0, 1e-12), 1);
}

TEST(PointInPolygonListExcept, TestsANodeAgainstTheRingOfTheOthers) {
    BorderList list = listOf(kSquare);
    // With this node left out the others form the plain square, so (5,5) is inside. With the head
    // left out instead, the ring is cut back to the diagonal from (0,10) to (5,5) and on to
    // (10,0), which puts (0,0) outside.
    BorderNode* middle = list.insertAfter(list.head(), {9, 5, 5});  // (0,0) (5,5) (10,0) (10,10) (0,10)
    EXPECT_EQ(PointInPolygonListExcept(list, middle, 1e-16), -1);
    EXPECT_EQ(PointInPolygonListExcept(list, list.head(), 1e-16), 1) << "(0,0) against (5,5) (10,0) (10,10) (0,10)";

    // The node at the tail: the ring starts from the node before it.
    BorderNode* far = list.pushBack({10, 20, 5});
    EXPECT_EQ(PointInPolygonListExcept(list, far, 1e-16), 1);
    // Taking both nodes out restores the four corners before the next nodes are added.
    list.remove(far);
    list.remove(middle);
    BorderNode* inner = list.pushBack({11, 4, 6});
    EXPECT_EQ(PointInPolygonListExcept(list, inner, 1e-16), -1);
    // The node at (4,6) is still in the list and belongs to the ring here, but it leaves the
    // bottom side as it was.
    BorderNode* onEdge = list.pushBack({12, 5, 0});  // on the edge (0,0)-(10,0) of the others
    EXPECT_EQ(PointInPolygonListExcept(list, onEdge, 1e-16), 0);

    BorderList alone;
    // Leaving out the single node leaves no ring at all, which counts as outside.
    EXPECT_EQ(PointInPolygonListExcept(alone, alone.pushBack({1, 3, 3}), 1e-16), 1);
}

}  // namespace
