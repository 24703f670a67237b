// 凸封闭边界提取, 一般封闭边界提取 and 一般封闭边界提取2: the convex border
// against scipy's hulls (tests/data/toolbox/make_convex_hulls.py), the shrink
// passes and the line-length walk against the plain loops over all rows that
// define them, and whole runs through the dialog seam on small files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <list>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/borders.h"


namespace {

using namespace brackwell;
using spatial_test::PageAnswer;

// Compares three border extractions with slow reference loops, then runs them through their
// dialogs on small files. The loops scan all rows for every decision, and a test gives them the
// same points as the fast routine and expects the same rows in the same order. The shrink and
// line-length routines also share a flags array, where a nonzero entry marks a row already taken,
// so both sides start from equal flags and must end with equal ones. Rows count from 0 in the
// computations and from 1 in the files, and a closed ring repeats its first row at the end.
struct Pts {
    std::vector<double> x, y;
    // The two vectors must stay equally long, since a row number indexes both.
    void add(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
    int64_t n() const { return static_cast<int64_t>(x.size()); }
};

// A closed ring lists its first row twice, at the front and at the back.
std::vector<int64_t> rowsOf(const BorderList& list) {
    std::vector<int64_t> rows;
    for (const BorderNode* e = list.head(); e; e = e->next) rows.push_back(e->point.row);
    return rows;
}

// Appends only, so the list must be empty for the result to equal rows.
void fill(BorderList& list, const std::vector<int64_t>& rows, const Pts& p) {
    for (int64_t i : rows) list.pushBack(BorderPoint{i, p.x[i], p.y[i]});
}

// Positive when c lies left of the way from a to b, negative on the right, zero on the line: for
// (0,0), (1,0), (0,1) it is 1.
double cross(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// ------------------------------------------------------------ the plain loops

// The shrink passes as written first: edges from the head, every free row in
// row order against every other free row, a new pass from the head after
// each row taken.
void shrinkLoop(std::list<int64_t>& border, const Pts& p, std::vector<uint8_t>& flags, double k) {
    const auto& X = p.x;
    const auto& Y = p.y;
    const int64_t n = p.n();
    // Each pass but the last flags one more free row, so there are at most n + 1 passes.
    for (bool took = true; took;) {
        took = false;
        // The border must not be empty. With the first row repeated at the end, the edge that
        // closes the ring is visited like the others.
        for (auto it = border.begin(); !took && std::next(it) != border.end(); ++it) {
            const double xP = X[*it], yP = Y[*it], xA = X[*std::next(it)], yA = Y[*std::next(it)];
            for (int64_t i = 0; i < n && !took; ++i) {
                if (flags[i]) continue;
                const double w = (X[i] - xP) * (yA - yP) - (Y[i] - yP) * (xA - xP);
                // On the edge itself: no distance from its line, and the directions to the two
                // ends are not the same way. Over (0,0)-(1,0), (0.5,0) gives -0.25 and is taken,
                // (2,0) gives 2 and is not. Zero counts too, which lets in a twin of a corner.
                // Such a row needs no angle test.
                bool take = std::fabs(w) < 1e-10 && (X[i] - xA) * (X[i] - xP) + (Y[i] - yA) * (Y[i] - yP) <= 0;
                if (!take && angleReaches(xP, yP, X[i], Y[i], xA, yA, k)) {
                    take = true;
                    // A wide enough angle is not sufficient: another free row in the triangle, or
                    // on the edge, would be cut off by the two new edges, so it must go in first.
                    for (int64_t j = 0; j < n && take; ++j) {
                        if (j == i || flags[j]) continue;
                        // A row is inside when it lies on the same side of each triangle side as
                        // the opposite corner. The comparisons are strict, so a row on a side is
                        // not inside; the edge P-A gets its own test below.
                        const bool inside = cross(X[i], Y[i], xA, yA, X[j], Y[j]) * cross(X[i], Y[i], xA, yA, xP, yP) > 0 &&
                                            cross(xP, yP, X[i], Y[i], X[j], Y[j]) * cross(xP, yP, X[i], Y[i], xA, yA) > 0 &&
                                            cross(xP, yP, xA, yA, X[j], Y[j]) * cross(xP, yP, xA, yA, X[i], Y[i]) > 0;
                        const double wj = (X[j] - xP) * (yA - yP) - (Y[j] - yP) * (xA - xP);
                        const bool onEdge =
                            std::fabs(wj) < 1e-10 && (X[j] - xA) * (X[j] - xP) + (Y[j] - yA) * (Y[j] - yP) <= 0;
                        if (inside || onEdge) take = false;
                    }
                }
                if (take) {
                    // From here on the row is neither a candidate nor an obstacle to others.
                    flags[i] = 1;
                    // Goes between the two ends, so edge P-A becomes P-i and i-A and the ring
                    // keeps its direction.
                    border.insert(std::next(it), i);
                    took = true;
                }
            }
        }
    }
}

// The line-length walk over all rows in row order; crossings and the rule
// for rows already taken can be left out, to find the cases they decide,
// and the rows that rule passes over counted.
std::vector<int64_t> lengthWalkLoop(const Pts& p, double L, std::vector<uint8_t>& flags, bool crossings = true,
                                    bool takenRule = true, int* takenRulePasses = nullptr) {
    const auto& X = p.x;
    const auto& Y = p.y;
    const int64_t n = p.n();
    std::vector<int64_t> border;
    const int64_t start = borderStartRow(Y.data(), n);
    // No start row means no rows; leaving here keeps the closing step from reading the front of an
    // empty border.
    if (start < 0) return border;
    flags[start] = 1;
    border.push_back(start);
    int64_t cur = start;
    // The direction from the current row back to the one before. At the start it points to -x, as
    // if the walk had come in from the left.
    double bx = -1, by = 0;
    // The bound on steps also ends a walk that never returns to its start, as on rows along one
    // line.
    for (int64_t step = 0; step < n; ++step) {
        double bestKey = -1.0e100, bestD = 1.0e100;
        int64_t cand = start;
        bool found = false;
        for (int64_t q = 0; q < n; ++q) {
            const double ex = X[q] - X[cur], ey = Y[q] - Y[cur];
            const double d = std::sqrt(ey * ey + ex * ex);
            // Leaves out the current row, copies of it, and rows beyond reach.
            if (d < 1e-10 || d > L) continue;
            const double c = (ey * by + ex * bx) / std::sqrt(bx * bx + by * by) / d;
            // The key falls steadily as the turn counter-clockwise from the way back grows: near 1
            // just after it, 0 at a quarter turn, -1 straight ahead, -2 at three quarters, -3 for
            // exactly back. The largest key is thus the first row met in that turn, and going
            // straight back is the last resort.
            const double key = bx * ey - by * ex < 1e-10 ? -c - 2 : c;
            if (key > 0.9999999999) continue;
            // A taken row within about one degree of the way back is passed over. The start is
            // exempt, because reaching it is how the ring closes.
            if (flags[q] && q != start && key > std::cos(0.0175)) {
                if (takenRulePasses) ++*takenRulePasses;
                if (takenRule) continue;
            }
            bool crosses = false;
            // The bound leaves out the edge that ends at the current row. Edges sharing an end
            // with the step are skipped below, since they would touch it without crossing.
            for (size_t e = 0; crossings && e + 2 < border.size(); ++e) {
                const int64_t a = border[e], b = border[e + 1];
                if (a == cur || a == q || b == cur || b == q) continue;
                if (SegSegDistance(X[a], Y[a], X[b], Y[b], X[cur], Y[cur], X[q], Y[q]) < 1e-20) crosses = true;
            }
            if (crosses) continue;
            if (key > bestKey + 1e-10) {
                bestKey = key;
                bestD = d;
                cand = q;
                found = true;
            } else if (std::fabs(key - bestKey) < 1e-10) {
                found = true;
                // In the same direction the nearer row wins, so collinear rows are walked one by
                // one; convexLoop does the opposite.
                if (d < bestD) {
                    bestD = d;
                    cand = q;
                }
            }
        }
        // Either no row can be reached or the ring has come back to its start.
        if (!found || cand == start) break;
        // Needs the old current row, so it must come before cur moves on.
        bx = X[cur] - X[cand];
        by = Y[cur] - Y[cand];
        flags[cand] = 1;
        border.push_back(cand);
        cur = cand;
    }
    // A walk that found no neighbour therefore returns its start row twice.
    border.push_back(border.front());
    return border;
}

// Random points on a coarse lattice (so ties, repeats and collinear rows
// come often), or spread in a ring with a hole.
Pts randomPoints(std::mt19937& gen, int n, bool lattice) {
    Pts p;
    // Only 13 x 13 = 169 places, so larger sets must repeat points. Steps of 0.25 are exact in
    // binary, which makes collinear rows exactly collinear.
    std::uniform_int_distribution<int> cell(0, 12);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < n; ++i) {
        if (lattice) {
            p.add(cell(gen) * 0.25, cell(gen) * 0.25);
        } else {
            // A radius from 2 to 3 around (50,20) leaves the middle empty.
            const double t = u(gen) * 6.283185307179586, r = 2 + u(gen);
            p.add(50 + r * std::cos(t), 20 + r * std::sin(t));
        }
    }
    return p;
}

// ------------------------------------------------------------ the computations

TEST(ConvexBorder, EqualsScipysHullCounterClockwiseFromTheFirstLeastY) {
    std::ifstream in(std::string(TESS_TEST_DATA) + "/toolbox/convex_hulls.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int sets = 0;
    // One set per line: the count, that many x y pairs, a semicolon, then the hull's rows from 0.
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int64_t n = 0;
        row >> n;
        Pts p;
        for (int64_t i = 0; i < n; ++i) {
            double x = 0, y = 0;
            row >> x >> y;
            p.add(x, y);
        }
        std::string semicolon;
        // Read as a word of its own, so it must stand between spaces.
        row >> semicolon;
        std::vector<int64_t> corners;
        for (int64_t c; row >> c;) corners.push_back(c);
        EXPECT_EQ(ConvexBorder(p.x.data(), p.y.data(), n), corners) << "set " << sets;
        ++sets;
    }
    // A data file cut short would otherwise pass with fewer sets.
    EXPECT_EQ(sets, 50);
}

// The convex walk as one loop over all rows per corner.
std::vector<int64_t> convexLoop(const Pts& p) {
    std::vector<int64_t> border;
    const int64_t start = borderStartRow(p.y.data(), p.n());
    if (start < 0) return border;
    border.push_back(start);
    int64_t cur = start;
    // The start has the least Y, so nothing lies below it and +x is a valid first direction to
    // turn from.
    double dx = 1, dy = 0;
    for (int64_t step = 0; step < p.n(); ++step) {
        double bestCos = -1.0e100, bestD = -1.0e100;
        int64_t cand = start;
        for (int64_t i = 0; i < p.n(); ++i) {
            if (i == cur) continue;
            const double ex = p.x[i] - p.x[cur], ey = p.y[i] - p.y[cur];
            const double d = std::sqrt(ex * ex + ey * ey);
            if (d < 1e-10) continue;
            const double c = (ey * dy + ex * dx) / std::sqrt(dx * dx + dy * dy) / d;
            // The largest cosine is the smallest turn from the last edge. On a tie the farther row
            // wins, so rows within an edge are left out: from (0,0), both (1,0) and (2,0) have
            // cosine 1 and (2,0) is taken. Coincident rows keep the earlier one.
            if (c - 1e-10 > bestCos) {
                bestCos = c;
                bestD = d;
                cand = i;
            } else if (std::fabs(c - bestCos) < 1e-10 && d > bestD) {
                bestD = d;
                cand = i;
            }
        }
        // Any row already on the border ends the walk, not only the start. A single row ends here
        // too, as cand is still the start.
        if (std::find(border.begin(), border.end(), cand) != border.end()) break;
        border.push_back(cand);
        dx = p.x[cand] - p.x[cur];
        dy = p.y[cand] - p.y[cur];
        cur = cand;
    }
    return border;
}

// However the rows are shared out, ties must fall as in one pass. With 70000 rows on 169 places,
// nearly every choice is a tie among many copies, and the earliest has to win.
TEST(ConvexBorder, LargeSetsSharedOutInStretchesChooseAsOneLoop) {
    std::mt19937 gen(9);
    for (bool lattice : {true, false}) {
        // Past 65536 rows the walk looks at the rows in several stretches.
        const Pts p = randomPoints(gen, 70000, lattice);
        EXPECT_EQ(ConvexBorder(p.x.data(), p.y.data(), p.n()), convexLoop(p)) << lattice;
    }
}

TEST(ShrinkBorder, TakesWhatThePlainLoopsTakeAndLeavesNoPointOutside) {
    std::mt19937 gen(42);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        // From 20 to 158 points, lattice sets in the even rounds and rings in the odd ones.
        const Pts p = randomPoints(gen, 20 + round * 6, round % 2 == 0);
        const double k = concaveK(std::vector<double>{90, 100, 120, 180, 60}[round % 5]);
        const std::vector<int64_t> convex = ConvexBorder(p.x.data(), p.y.data(), p.n());
        std::vector<uint8_t> flags(p.n(), 0), loopFlags(p.n(), 0);
        // Shrinking looks only at unflagged rows, so the convex corners are marked before either
        // side starts.
        for (int64_t i : convex) flags[i] = loopFlags[i] = 1;
        std::vector<int64_t> closed = convex;
        // ConvexBorder does not repeat its first row; without this the edge from the last corner
        // to the first would never be shrunk.
        closed.push_back(convex.front());

        BorderList list;
        fill(list, closed, p);
        ShrinkBorder(list, p.x.data(), p.y.data(), flags, k);
        std::list<int64_t> loop(closed.begin(), closed.end());
        shrinkLoop(loop, p, loopFlags, k);
        const std::vector<int64_t> rows = rowsOf(list);
        ASSERT_EQ(rows, std::vector<int64_t>(loop.begin(), loop.end()));
        EXPECT_EQ(flags, loopFlags);

        // Distinct rows, every convex corner kept, no point outside.
        const std::vector<int64_t> ring(rows.begin(), rows.end() - 1);
        EXPECT_EQ(std::set<int64_t>(ring.begin(), ring.end()).size(), ring.size());
        // Shrinking only inserts rows between others, so no corner may be lost.
        for (int64_t c : convex) EXPECT_NE(std::find(ring.begin(), ring.end(), c), ring.end());
        Pts poly;
        for (int64_t i : ring) poly.add(p.x[i], p.y[i]);
        for (int64_t i = 0; i < p.n(); ++i)
            EXPECT_NE(PointInPolygon(poly.x.data(), poly.y.data(), poly.n(), p.x[i], p.y[i], 1e-9), 1) << i;
    }
}

TEST(LengthBorder, RowsOnOneLineWalkAsThePlainLoop) {
    // Up the line row by row and a step back, in any order of the rows: the
    // case whose crossing tests took minutes on 2000 rows. On a slanted line
    // of decimal steps rounding leaves the points just off one line.
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(0, 2);
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(order);
        Pts p;
        for (int i = 0; i < 300; ++i) {
            // Order 0 goes up the line, order 1 comes down it, and orders 2 and 3 are random, the
            // last along the slanted line.
            const double t = order == 0 ? i * 0.01 : order == 1 ? 3 - i * 0.01 : u(gen);
            if (order == 3) p.add(12.3 + 0.7 * t, 45.6 + 0.1 * t);
            else p.add(0, t);
        }
        std::vector<uint8_t> flags(p.n(), 0), loopFlags(p.n(), 0);
        // With steps of 0.01, a length of 0.5 puts some fifty rows within reach on each side, all
        // in the same direction, so the tie rule decides each step.
        const BorderList list = LengthBorder(p.x.data(), p.y.data(), p.n(), 0.5, flags);
        EXPECT_EQ(rowsOf(list), lengthWalkLoop(p, 0.5, loopFlags));
        EXPECT_EQ(flags, loopFlags);
    }
}

// 60 points (seed 37 of uniform points in a 5 x 5 square, three decimals)
// on which the walk with L 1.3 meets a row it has taken lying less than
// 0.0175 radian counter-clockwise from its way back, and passes it over.
const char kTurnBackFixture[] = "/toolbox/length_walk_turn_back.dat";
// Row numbers from 1, without the closing repeat.
const std::vector<int> kTurnBackWalk = {41, 21, 16, 35, 7,  22, 43, 18, 47, 39, 54,
                                        55, 26, 30, 57, 1,  10, 6,  13, 9,  50, 38};

// Read in binary so line ends come through as stored. A file that cannot be opened gives empty
// text.
std::string fixtureText(const char* name) {
    std::ifstream in(std::string(TESS_TEST_DATA) + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LengthBorder, ARowTakenNearlyStraightBackIsPassedOver) {
    std::istringstream in(fixtureText(kTurnBackFixture));
    std::string header;
    std::getline(in, header);
    Pts p;
    double x, y;
    // The third column is read only to get past it.
    int row;
    while (in >> x >> y >> row) p.add(x, y);
    ASSERT_EQ(p.n(), 60);
    std::vector<uint8_t> flags(p.n(), 0), loopFlags(p.n(), 0);
    int passes = 0;
    const std::vector<int64_t> loop = lengthWalkLoop(p, 1.3, loopFlags, true, true, &passes);
    // Shows that these points do reach the rule; otherwise the comparison below would prove
    // nothing about it.
    EXPECT_GT(passes, 0);
    EXPECT_EQ(rowsOf(LengthBorder(p.x.data(), p.y.data(), p.n(), 1.3, flags)), loop);
    std::vector<int64_t> want;
    // The walk counts rows from 0, the constant from 1.
    for (int r : kTurnBackWalk) want.push_back(r - 1);
    want.push_back(want.front());
    EXPECT_EQ(loop, want);
}

TEST(LengthBorder, WalksAsThePlainLoopAndTheBandFlagsAsEveryEdgeWould) {
    std::mt19937 gen(7);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        const bool lattice = round % 2 == 0;
        const Pts p = randomPoints(gen, 30 + round * 8, lattice);
        // Lattice rounds get 0.3 or 0.5. With a spacing of 0.25, 0.3 reaches only the next row
        // along an axis, while 0.5 also reaches diagonals (0.354) and two steps along.
        const double L = lattice ? 0.3 + 0.1 * (round % 4) : 0.6 + 0.2 * (round % 3);
        std::vector<uint8_t> flags(p.n(), 0), loopFlags(p.n(), 0);
        BorderList list = LengthBorder(p.x.data(), p.y.data(), p.n(), L, flags);
        ASSERT_EQ(rowsOf(list), lengthWalkLoop(p, L, loopFlags));
        EXPECT_EQ(flags, loopFlags);

        // Marks free rows that lie L or farther from every edge. Afterwards flags mixes those with
        // the border's own rows, so the loop below asks loopFlags which rows were taken.
        FlagOutsideBand(list, p.x.data(), p.y.data(), flags, L);
        for (int64_t i = 0; i < p.n(); ++i) {
            if (loopFlags[i]) continue;
            bool near = false;
            // At least 30 points went in, so the list holds at least the start and its repeat, and
            // next can be read from the head.
            for (const BorderNode* e = list.head(); e->next; e = e->next)
                near = near || PointSegDistance(e->point.x, e->point.y, e->next->point.x, e->next->point.y, p.x[i],
                                                p.y[i]) < L;
            EXPECT_EQ(flags[i], near ? 0 : 1) << i;
        }
    }
}

// ------------------------------------------------------------ whole runs

const char kHeader[] = "% x y n\r\n";

// Rows "x y n" of the points, n counting from 1.
std::string rowsText(const std::vector<std::pair<double, double>>& points) {
    // Numbers are printed by the same kind of stream as in expected, so a row copied unchanged
    // compares equal.
    std::ostringstream out;
    int n = 0;
    for (const auto& [x, y] : points) out << x << ' ' << y << ' ' << ++n << '\n';
    return out.str();
}

// The output expected: the rows numbered, in that order.
std::string expected(const std::vector<std::pair<double, double>>& points, const std::vector<int>& rows) {
    // The input has plain line feeds, the output carriage returns as well.
    std::ostringstream out;
    out << kHeader;
    for (int r : rows) out << points[r - 1].first << ' ' << points[r - 1].second << ' ' << r << "\r\n";
    return out.str();
}

// Each helper fills in one dialog, runs its page and returns the output. All three pages write
// pts_CloseBord.dat for pts.dat, so a later run in a test replaces the earlier result.
class Borders : public spatial_test::SpatialTest {
protected:
    std::string input(const std::vector<std::pair<double, double>>& points) {
        return write("pts.dat", "% x y n\n" + rowsText(points));
    }
    std::string convex(const std::string& file) {
        // Rows 5 and 8 take the x and y columns. Item 1 of row 2 means a single data file; item 0,
        // used by the list test, means a list of files.
        answer(PageAnswer{file, {{5, "1"}, {8, "2"}}, {{2, 1}}});
        Fun_CloseBord();
        return read("pts_CloseBord.dat");
    }
    // model 1 shrink, 2 expand; decouple 1 yes, 2 no.
    std::string general(const std::string& file, int model, int decouple, const std::string& angle) {
        // Combo items count from 0, the model and decouple numbers from 1.
        answer(PageAnswer{file, {{5, "1"}, {6, "2"}, {8, angle}}, {{1, 1}, {2, model - 1}, {3, decouple - 1}}});
        Fun_CloseBordPro();
        return read("pts_CloseBord.dat");
    }
    // optimise and band: 1 yes, 2 no.
    std::string walk(const std::string& file, const std::string& L, int optimise, const std::string& angle, int band) {
        // Rows 8 and 9 show only once row 7 says 1: choose it first.
        ui.OnDialog([=](plat::testing::DialogDriver& d) {
            d.Type(quesmer_test::kFileEdit, file);
            d.Choose(quesmer_test::kCombo[0], 1);
            d.Choose(quesmer_test::kCombo[6], optimise - 1);
            for (const auto& [row, text] : {std::pair<int, std::string>{2, "1"}, {3, "2"}, {5, L}, {8, angle}})
                d.Type(quesmer_test::kCombo[row - 1], text);
            d.Choose(quesmer_test::kCombo[8], band - 1);
            d.Ok();
        });
        Fun_CloseBordPro2();
        return read("pts_CloseBord.dat");
    }
};

using Points = std::vector<std::pair<double, double>>;

TEST_F(Borders, ConvexBorderCornersCounterClockwiseFromTheFirstLeastY) {
    struct Case {
        const char* what;
        Points points;
        std::vector<int> rows;
    };
    // In the third case (2,0) starts as the earliest row with least Y. The turn goes to (2,2),
    // then to (0,2) rather than the nearer (1,2), then to (0,0), and from there the farthest row
    // is the start again.
    const Case cases[] = {
        {"the middle row and no other left out", {{1, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {1, 0}}, {4, 5, 1, 2}},
        {"(1,0) first in the file starts", {{1, 1}, {0, 1}, {0.5, 0.5}, {1, 0}, {0, 0}}, {4, 1, 2, 5}},
        {"several least Y: the earliest; rows on an edge left out",
         {{2, 0}, {0, 0}, {1, 0}, {2, 2}, {0, 2}, {1, 2}},
         {1, 4, 5, 2}},
        {"a later copy of the start never replaces it", {{0, 0}, {1, 0}, {0, 1}, {0, 0}}, {1, 2, 3}},
        {"no rows", {}, {}},
        {"one row", {{3, 4}}, {1}},
        {"two rows: the smaller Y first", {{3, 4}, {5, 1}}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(convex(input(c.points)), expected(c.points, c.rows));
        EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
    }
}

TEST_F(Borders, ConvexBorderOfAListsRelativeEntryAndItsFailures) {
    // The list names a.dat without a folder; it is found beside the list, and its output goes
    // there too.
    write("sub/a.dat", "% x y n\n0 0 1\n1 0 2\n0 1 3\n");
    const std::string list = write("sub/runs.lst", "% files\na.dat\n");
    answer(PageAnswer{list, {{5, "1"}, {8, "2"}}, {{2, 0}}});
    Fun_CloseBord();
    EXPECT_EQ(read("sub/a_CloseBord.dat"), "% x y n\r\n0 0 1\r\n1 0 2\r\n0 1 3\r\n");

    // A data file that cannot be opened, alone or in a list, and a list that cannot.
    answer(PageAnswer{path("missing.dat"), {{5, "1"}, {8, "2"}}, {{2, 1}}});
    Fun_CloseBord();
    write("sub/gone.lst", "% files\nmissing.dat\n");
    answer(PageAnswer{path("sub/gone.lst"), {{5, "1"}, {8, "2"}}, {{2, 0}}});
    Fun_CloseBord();
    answer(PageAnswer{path("missing.lst"), {{5, "1"}, {8, "2"}}, {{2, 0}}});
    Fun_CloseBord();
    // Messages gather over the four runs: a missing data file reads the same alone or in a list,
    // while a missing list has its own text.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"提取离散点封闭边界完成!", "Open File Failed!",
                                                           "Open File Failed!", "打开文件失败!"}));
}

TEST_F(Borders, ShrinkModelTakesRowsUnderTheConcaveAngle) {
    const Points square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* what;
        Points extra;
        const char* angle;
        std::vector<int> rows;
    };
    // The angle at (0.5,0.1) is twice atan(0.5/0.1), about 157 degrees, and at (0.5,0.49) about
    // 91. In the sixth case (0.5,0.4) sees the edge under 103 degrees, enough for 100, but row 6
    // lies in its triangle. Once row 6 is in, row 5 sees the new edges under only about 51 degrees
    // and stays out.
    const Case cases[] = {
        {"157 degrees over the first edge, θ 100", {{0.5, 0.1}}, "100", {1, 5, 2, 3, 4}},
        {"θ 180: only rows on an edge", {{0.5, 0.1}}, "180", {1, 2, 3, 4}},
        {"θ 180 takes a row on an edge", {{0.5, 0}}, "180", {1, 5, 2, 3, 4}},
        {"91 degrees: in the disc over the edge, θ 90", {{0.5, 0.49}}, "90", {1, 5, 2, 3, 4}},
        {"91 degrees: not for θ 100", {{0.5, 0.49}}, "100", {1, 2, 3, 4}},
        {"a row below it stops the deeper one", {{0.5, 0.4}, {0.5, 0.1}}, "100", {1, 6, 2, 3, 4}},
        {"a twin of a corner goes next to it", {{1, 0}}, "100", {1, 5, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Points points = square;
        // The extra rows follow the four corners, so they are numbered from 5.
        points.insert(points.end(), c.extra.begin(), c.extra.end());
        EXPECT_EQ(general(input(points), 1, 2, c.angle), expected(points, c.rows));
        EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
    }
}

TEST_F(Borders, ExpandModelGrowsARingAndDecouplingUntanglesIt) {
    struct Case {
        const char* what;
        Points points;
        int decouple;
        std::vector<int> rows;
    };
    // In file order the bow-tie's edges 1-2 and 3-4 cross at (0.5,0.5). Reversing the stretch 2, 3
    // gives 1, 3, 2, 4, the plain square.
    const Case cases[] = {
        {"three rows in file order", {{0, 0}, {0, 1}, {1, 0}}, 2, {1, 2, 3}},
        {"the first four rows, even crossing", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 2, {1, 2, 3, 4}},
        {"a row inside stays out", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}}, 2, {1, 2, 3, 4}},
        {"a row outside goes into its nearest edge", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, -1}}, 2, {1, 5, 2, 3, 4}},
        {"a bow-tie untangled, each row once", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1, {1, 3, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(general(input(c.points), 2, c.decouple, "100"), expected(c.points, c.rows));
        EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
    }
}

TEST_F(Borders, DecouplingCoincidentPointsEndsAndNamesTheFile) {
    // The two (0,0) rows touch the edges on either side of them after every
    // reversal: the untangling gives up and the ring is written as it stands.
    const Points points = {{0, 0}, {1, 0}, {0, 0}, {0, 1}};
    const std::string file = input(points);
    const std::string out = general(file, 2, 1, "100");
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{std::string("交叉解耦未完成: ") + file, "提取离散点封闭边界完成!"}));
    std::vector<std::string> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 5u);
    // Where the untangling stops is not fixed here, only that each row is written once, so all but
    // the header are sorted before comparing.
    std::sort(rows.begin() + 1, rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"% x y n\r", "0 0 1\r", "0 0 3\r", "0 1 4\r", "1 0 2\r"}));

    std::mt19937 gen(5);  // repeated lattice points: every run ends
    // Forty rows on 16 places, so coincident points are certain.
    std::uniform_int_distribution<int> cell(0, 3);
    Points many;
    for (int i = 0; i < 40; ++i) many.push_back({cell(gen), cell(gen)});
    general(input(many), 2, 1, "120");
    EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
}

TEST_F(Borders, LineLengthWalk) {
    // Neighbours are 1 apart and diagonals 1.41, so a length of 1.1 allows only steps along the
    // axes, and the ring leaves out the middle row 5.
    const Points grid = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    const std::vector<int> outside = {1, 2, 3, 6, 9, 8, 7, 4};
    EXPECT_EQ(walk(input(grid), "1.1", 2, "100", 1), expected(grid, outside));
    EXPECT_EQ(walk(input(grid), "1.1", 1, "100", 1), expected(grid, outside));
    EXPECT_EQ(walk(input(grid), "1.1", 1, "100", 2), expected(grid, outside));
    // No row lies within 0.5 of the start, so the ring is the start alone, and its closing repeat
    // is not written.
    EXPECT_EQ(walk(input(grid), "0.5=30/60", 2, "100", 1), expected(grid, {1}));
    // From (1,3) the start (2,0) comes first in turn order, but the way there
    // crosses the edge (3,0)-(1,2): the walk goes on to (0,0).
    const Points crossing = {{2, 0}, {0, 0}, {1, 3}, {1, 2}, {3, 0}};
    EXPECT_EQ(walk(input(crossing), "3.5", 2, "100", 1), expected(crossing, {1, 5, 4, 3, 2}));
    // (1,0.3) sees the edge (0,0)-(2,0) under 147 degrees: the walk passes
    // it by, the shrink passes take it for θ 100 and not for θ 180.
    const Points dent = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 0.3}};
    EXPECT_EQ(walk(input(dent), "2.1", 2, "100", 1), expected(dent, {1, 2, 3, 4}));
    EXPECT_EQ(walk(input(dent), "2.1", 1, "180", 1), expected(dent, {1, 2, 3, 4}));
    EXPECT_EQ(walk(input(dent), "2.1", 1, "100", 1), expected(dent, {1, 5, 2, 3, 4}));
    EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
}

TEST_F(Borders, AConcaveAngleThatIsNoNumberIsRefused) {
    // "nan" made every angle test fail: the expand model's repair took 15 s
    // on a few hundred rows. Refused before any file is read or written.
    const Points square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.1}};
    const std::string file = input(square);
    for (const char* angle : {"nan", "inf"})
        for (int model : {1, 2}) {
            SCOPED_TRACE(std::string(angle) + " model " + std::to_string(model));
            general(file, model, 1, angle);
            EXPECT_EQ(ui.MessageTexts().back(), kConcaveAngleInvalidText);
            // The one run that does write comes last in this test, because its file would make
            // this check fail.
            EXPECT_FALSE(exists("pts_CloseBord.dat"));
        }
    walk(file, "2", 1, "nan", 1);
    EXPECT_EQ(ui.MessageTexts().back(), kConcaveAngleInvalidText);
    EXPECT_FALSE(exists("pts_CloseBord.dat"));
    // Not optimised, the angle is not read.
    EXPECT_EQ(walk(file, "2", 2, "nan", 1), expected(square, {1, 2, 3, 4}));
}

TEST_F(Borders, AWalkOverTwoThousandRowsOnOneLine) {
    // X column -1 names no field: every row's x is 0. The walk goes up the
    // rows one by one and takes one step back before its 2000 steps are
    // used up (the plain loop, as the test above compares it).
    std::string rows = "% t y\n";
    std::string want = "% t y\r\n";
    // y rises by 0.001, so up to 500 rows ahead are within reach, all in one direction, and the
    // nearest is taken each time.
    for (int i = 1; i <= 2000; ++i) rows += std::to_string(i) + " " + std::to_string(i * 0.001) + "\n";
    for (int i = 1; i <= 2000; ++i) want += std::to_string(i) + " " + std::to_string(i * 0.001) + "\r\n";
    // 1999 steps lead from row 1 to row 2000. The last step finds only rows straight back, with
    // key -3, which the rule for taken rows does not cover, and the nearest is row 1999.
    want += "1999 " + std::to_string(1999 * 0.001) + "\r\n";
    const std::string file = write("pts.dat", rows);
    // The walk helper always types x column 1, so this page is filled in by hand.
    ui.OnDialog([=](plat::testing::DialogDriver& d) {
        d.Type(quesmer_test::kFileEdit, file);
        d.Choose(quesmer_test::kCombo[0], 1);
        d.Type(quesmer_test::kCombo[1], "-1");
        d.Type(quesmer_test::kCombo[2], "2");
        d.Type(quesmer_test::kCombo[4], "0.5=30/60");
        d.Choose(quesmer_test::kCombo[6], 1);
        d.Ok();
    });
    Fun_CloseBordPro2();
    EXPECT_EQ(read("pts_CloseBord.dat"), want);
    EXPECT_EQ(ui.MessageTexts().back(), "提取离散点封闭边界完成!");
}

TEST_F(Borders, TheWalkOfTheTurnBackFixture) {
    const std::string text = fixtureText(kTurnBackFixture);
    const std::string file = write("pts.dat", text);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string want = lines[0] + "\r\n";
    // The header is lines[0], so a row number from 1 indexes its own line directly.
    for (int r : kTurnBackWalk) want += lines[static_cast<size_t>(r)] + "\r\n";
    EXPECT_EQ(walk(file, "1.3", 2, "100", 1), want);
}

}  // namespace
