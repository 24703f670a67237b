// 散点最大矩形 and 散点最大圆: the searches on small point sets with known
// answers and on random sets against brute force, and whole runs through
// their pages: typed and file bounds, decimals, points outside the bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

#include "spatial_fixture.h"
#include "toolbox/operations.h"
#include "toolbox/spatial/empty_figures.h"

namespace {

using brackwell::Bounds;
using brackwell::Circle;
using brackwell::PlanePoint;
using brackwell::Rect;
using spatial_test::PageAnswer;
using Points = std::vector<PlanePoint>;
using Texts = std::vector<std::string>;

// The generator the reference tables were made with (the same sets in
// python): a 64-bit LCG, 31 bits of its state taken.
struct Lcg {
    uint64_t s;
    uint64_t next(uint64_t m) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return (s >> 33) % m;
    }
};

void expectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_EQ(r.x1, want.x1) << what;
    EXPECT_EQ(r.y1, want.y1) << what;
    EXPECT_EQ(r.x3, want.x3) << what;
    EXPECT_EQ(r.y3, want.y3) << what;
}

TEST(LargestEmptyRects, KnownSets) {
    struct Case {
        Points points;
        Bounds bounds;
        Rect byArea, bySide;
    } cases[] = {
        // Equal areas left and below: the one found first, resting on the lower bound.
        {{{5, 5}}, {0, 10, 0, 10}, {0, 0, 5, 10}, {0, 0, 5, 10}},
        {{{2, 1}, {6, 3}}, {0, 10, 0, 4}, {2, 0, 10, 3}, {2, 0, 6, 4}},
        {{}, {0, 10, 0, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}},
        {{{20, 2}, {-1, 2}}, {0, 10, 0, 4}, {0, 0, 10, 4}, {0, 0, 10, 4}},
        // Points on the lower edge of a rectangle resting on (3, 1) do not bound its top.
        {{{3, 1}, {5, 1}, {7, 1}}, {0, 10, 0, 10}, {0, 1, 10, 10}, {0, 1, 10, 10}},
        // Bounds of no height: nothing has an area, both are the bounds.
        {{{5, 2}}, {0, 10, 2, 2}, {0, 2, 10, 2}, {0, 2, 10, 2}},
    };
    for (const Case& c : cases) {
        const brackwell::EmptyRects r = brackwell::largestEmptyRects(c.points, c.bounds);
        expectRect(r.byArea, c.byArea, "by area");
        expectRect(r.bySide, c.bySide, "by side");
    }
}

// Every rectangle with sides at the bounds' or the points' coordinates and no
// point strictly inside: the largest area and the largest shorter side.
void bruteRects(const Points& pts, const Bounds& b, double& area, double& shorter) {
    std::vector<double> xs{b.xmin, b.xmax}, ys{b.ymin, b.ymax};
    for (const PlanePoint& p : pts) xs.push_back(p.x), ys.push_back(p.y);
    area = shorter = 0;
    for (double x1 : xs)
        for (double x3 : xs)
            for (double y1 : ys)
                for (double y3 : ys) {
                    if (!(x1 < x3 && y1 < y3)) continue;
                    if (std::any_of(pts.begin(), pts.end(),
                                    [&](const PlanePoint& p) { return x1 < p.x && p.x < x3 && y1 < p.y && p.y < y3; }))
                        continue;
                    area = std::max(area, (x3 - x1) * (y3 - y1));
                    shorter = std::max(shorter, std::min(x3 - x1, y3 - y1));
                }
}

TEST(LargestEmptyRects, RandomIntegerSetsMatchBruteForce) {
    Lcg g{121};
    for (int t = 0; t < 300; ++t) {
        Points pts(g.next(9));
        for (PlanePoint& p : pts) p = {double(g.next(11)), double(g.next(7))};  // many equal x and y
        const Bounds b{0, 10, 0, 6};
        const brackwell::EmptyRects r = brackwell::largestEmptyRects(pts, b);
        double area, shorter;
        bruteRects(pts, b, area, shorter);
        EXPECT_EQ((r.byArea.x3 - r.byArea.x1) * (r.byArea.y3 - r.byArea.y1), area) << "set " << t;
        EXPECT_EQ(std::min(r.bySide.x3 - r.bySide.x1, r.bySide.y3 - r.bySide.y1), shorter) << "set " << t;
    }
}

// The enumeration as the command was first written: every left and right
// side and every base, the top found by a scan between the sides, each
// candidate offered in that order, a strictly better one replacing the
// best. The reference of the sweep, ties and all.
brackwell::EmptyRects plainRects(const Points& points, const Bounds& b) {
    const Rect whole{b.xmin, b.ymin, b.xmax, b.ymax};
    brackwell::EmptyRects best{whole, whole};
    if (!(b.xmax > b.xmin) || !(b.ymax > b.ymin)) return best;
    Points sorted = brackwell::pointsInBounds(points, b);
    std::stable_sort(sorted.begin(), sorted.end(), [](const PlanePoint& p, const PlanePoint& q) { return p.x < q.x; });
    const size_t m = sorted.size();
    std::vector<double> X{b.xmin}, Y{b.ymin};
    for (const PlanePoint& p : sorted) X.push_back(p.x), Y.push_back(p.y);
    X.push_back(b.xmax);
    Y.push_back(b.ymin);
    double bestArea = 0, bestShorter = 0, bestLonger = 0;
    auto offer = [&](double x1, double y1, double x3, double y3) {
        const double width = std::fabs(x1 - x3), height = std::fabs(y3 - y1);
        if (width * height > bestArea) bestArea = width * height, best.byArea = Rect{x1, y1, x3, y3};
        const double shorter = width >= height ? height : width, longer = std::max(width, height);
        if (shorter > bestShorter || (shorter == bestShorter && longer > bestLonger))
            bestShorter = shorter, bestLonger = longer, best.bySide = Rect{x1, y1, x3, y3};
    };
    for (size_t a = 0; a <= m; ++a)
        for (size_t k = a + 1; k <= m + 1; ++k) {
            double top = b.ymax;
            for (size_t l = a + 1; l < k; ++l) top = std::min(top, Y[l]);
            offer(X[a], b.ymin, X[k], top);
        }
    for (size_t j = 1; j <= m; ++j)
        for (size_t a = 0; a < j; ++a)
            for (size_t k = j + 1; k <= m + 1; ++k) {
                double top = b.ymax;
                for (size_t l = a + 1; l < k; ++l)
                    if (l != j && Y[l] > Y[j]) top = std::min(top, Y[l]);
                offer(X[a], Y[j], X[k], top);
            }
    return best;
}

TEST(LargestEmptyRects, TheSweepFindsWhatTheEnumerationFindsFirst) {
    // Lattice points (equal x, equal y, repeated points and equal areas
    // everywhere) and points on a fine grid, in bounds of several shapes.
    Lcg g{2024};
    for (int t = 0; t < 400; ++t) {
        const bool lattice = t % 2 == 0;
        Points pts(g.next(lattice ? 30 : 45));
        const Bounds b = t % 3 == 0 ? Bounds{0, 10, 0, 6} : t % 3 == 1 ? Bounds{-2, 3, 1, 9} : Bounds{0, 100, 0, 1};
        for (PlanePoint& p : pts) {
            if (lattice) p = {b.xmin + double(g.next(9)) * (b.xmax - b.xmin) / 8, b.ymin + double(g.next(7)) * (b.ymax - b.ymin) / 6};
            else p = {b.xmin - 1 + double(g.next(14001)) / 1000.0 * (b.xmax - b.xmin + 2) / 14, b.ymin + double(g.next(6001)) / 6000.0 * (b.ymax - b.ymin)};
        }
        const brackwell::EmptyRects got = brackwell::largestEmptyRects(pts, b), want = plainRects(pts, b);
        const std::string what = "set " + std::to_string(t);
        expectRect(got.byArea, want.byArea, (what + " by area").c_str());
        expectRect(got.bySide, want.bySide, (what + " by side").c_str());
    }
}

// The search as the command was first written, every candidate of every
// step tried in the enumeration's order over all points and pairs and
// triples: the reference of the triangulation's, ties and all.
constexpr size_t kNone = static_cast<size_t>(-1);

class PlainCircle {
public:
    PlainCircle(const std::vector<PlanePoint>& points, const Bounds& b) : m_p(points), m_b(b) {}

    // No point but the exempt ones strictly inside.
    bool empty(double cx, double cy, double r, size_t e1 = kNone, size_t e2 = kNone, size_t e3 = kNone) const {
        const double r2 = r * r;
        for (size_t k = 0; k < m_p.size(); ++k) {
            if (k == e1 || k == e2 || k == e3) continue;
            const double dx = m_p[k].x - cx, dy = m_p[k].y - cy;
            if (dx * dx + dy * dy < r2) return false;
        }
        return true;
    }

    bool inBounds(double cx, double cy, double r) const {
        return cx - r >= m_b.xmin && cx + r <= m_b.xmax && cy - r >= m_b.ymin && cy + r <= m_b.ymax;
    }

    // The acceptance rule of the searched phases; the cheap tests go first,
    // which changes nothing but the time.
    void offer(double cx, double cy, double r, size_t e1, size_t e2 = kNone, size_t e3 = kNone) {
        if (r > best.r && inBounds(cx, cy, r) && empty(cx, cy, r, e1, e2, e3)) best = Circle{cx, cy, r};
    }

    // Circles as wide as the shorter side: at an end, then through a point.
    bool wholeWidth() {
        const double W = m_b.xmax - m_b.xmin, H = m_b.ymax - m_b.ymin;
        const bool wide = W >= H;
        const double r = wide ? std::fabs(H) / 2 : std::fabs(W) / 2;
        const double mid = wide ? (m_b.ymin + m_b.ymax) / 2 : (m_b.xmin + m_b.xmax) / 2;
        auto at = [&](double along) { return wide ? Circle{along, mid, r} : Circle{mid, along, r}; };
        for (const Circle c : {at(wide ? m_b.xmin + r : m_b.ymin + r), at(wide ? m_b.xmax - r : m_b.ymax - r)}) {
            if (empty(c.cx, c.cy, r)) {
                best = c;
                return true;
            }
        }
        const double lo = wide ? m_b.xmin : m_b.ymin, hi = wide ? m_b.xmax : m_b.ymax;
        for (size_t i = 0; i < m_p.size(); ++i) {
            const double across = wide ? m_p[i].y : m_p[i].x, along = wide ? m_p[i].x : m_p[i].y;
            const double s2 = r * r - (across - mid) * (across - mid);
            if (s2 < 0) continue;
            const double s = std::sqrt(s2);
            for (const double c : {along + s, along - s}) {
                if (c - r >= lo && c + r <= hi) {
                    const Circle circle = at(c);
                    if (empty(circle.cx, circle.cy, r, i)) {
                        best = circle;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // One point and two adjacent sides.
    void corners() {
        for (size_t i = 0; i < m_p.size(); ++i) {
            const double a = m_p[i].x - m_b.xmin, a2 = m_b.xmax - m_p[i].x;
            const double b = m_p[i].y - m_b.ymin, b2 = m_b.ymax - m_p[i].y;
            struct Corner {
                double p, q, x, y, sx, sy;  // distances, corner, direction of the centre
            };
            const Corner list[4] = {{a, b, m_b.xmin, m_b.ymin, 1, 1},
                                    {a2, b, m_b.xmax, m_b.ymin, -1, 1},
                                    {a2, b2, m_b.xmax, m_b.ymax, -1, -1},
                                    {a, b2, m_b.xmin, m_b.ymax, 1, -1}};
            for (const Corner& c : list) {
                const double root = std::sqrt(2 * c.p * c.q);
                for (const double rho : {c.p + c.q + root, c.p + c.q - root})
                    offer(c.x + c.sx * rho, c.y + c.sy * rho, rho, i);
            }
        }
    }

    // Two points and one side; the centre on their perpendicular bisector.
    void pairs() {
        for (size_t i = 0; i < m_p.size(); ++i) {
            for (size_t j = 0; j < m_p.size(); ++j) {
                if (j == i) continue;
                const double xi = m_p[i].x, yi = m_p[i].y, xj = m_p[j].x, yj = m_p[j].y;
                const double dx = xj - xi, dy = yj - yi, d2 = dx * dx + dy * dy;
                if (d2 < 9.999999999999999e-33) continue;
                const double mx = (xi + xj) / 2, my = (yi + yj) / 2;
                auto centre = [&](double t, double& cx, double& cy) {
                    cx = mx + t * dy;
                    cy = my - t * dx;
                };
                for (const double s : {m_b.xmin, m_b.xmax}) {
                    const double pi = xi - s, pj = xj - s, sigma = pi + pj, L = std::sqrt(d2 * std::fabs(pi * pj));
                    double ts[2];
                    int nt = 0;
                    if (std::fabs(dx) > 1e-16) {
                        ts[nt++] = (sigma * dy / 2 + L) / (dx * dx);
                        ts[nt++] = (sigma * dy / 2 - L) / (dx * dx);
                    } else if (std::fabs(pi) > 1e-16 && std::fabs(dy) > 1e-16) {
                        ts[nt++] = (d2 - sigma * sigma) / 4 / dy / sigma;
                    }
                    for (int k = 0; k < nt; ++k) {
                        double cx, cy;
                        centre(ts[k], cx, cy);
                        offer(cx, cy, std::fabs(cx - s), i, j);
                    }
                }
                for (const double s : {m_b.ymin, m_b.ymax}) {
                    const double pi = yi - s, pj = yj - s, sigma = pi + pj, L = std::sqrt(d2 * std::fabs(pi * pj));
                    double ts[2];
                    int nt = 0;
                    if (std::fabs(dy) > 1e-16) {
                        ts[nt++] = (-sigma * dx / 2 + L) / (dy * dy);
                        ts[nt++] = (-sigma * dx / 2 - L) / (dy * dy);
                    } else if (std::fabs(pi) > 1e-16 && std::fabs(dx) > 1e-16) {
                        ts[nt++] = (sigma * sigma - d2) / 4 / dx / sigma;
                    }
                    for (int k = 0; k < nt; ++k) {
                        double cx, cy;
                        centre(ts[k], cx, cy);
                        offer(cx, cy, std::fabs(cy - s), i, j);
                    }
                }
            }
        }
    }

    // Three points, each triangle in its counter-clockwise orders.
    void triples() {
        const size_t n = m_p.size();
        for (size_t A = 0; A < n; ++A) {
            const double xa = m_p[A].x, ya = m_p[A].y;
            for (size_t B = 0; B < n; ++B) {
                if (B == A) continue;
                const double xb = m_p[B].x, yb = m_p[B].y;
                const double ab2 = (xb - xa) * (xb - xa) + (yb - ya) * (yb - ya);
                for (size_t C = 0; C < n; ++C) {
                    if (C == A || C == B) continue;
                    const double xc = m_p[C].x, yc = m_p[C].y;
                    const double D = 2 * ((xb - xa) * (yc - ya) - (yb - ya) * (xc - xa));
                    if (D < 1e-16) continue;
                    // Most triples have no room for more than the best, or
                    // their circle leaves the bounds: told apart on the
                    // squared radius first, with a margin far above its
                    // rounding, so the roots are taken only for the few that
                    // may be taken.
                    const double bc2 = (xc - xb) * (xc - xb) + (yc - yb) * (yc - yb);
                    const double ca2 = (xa - xc) * (xa - xc) + (ya - yc) * (ya - yc);
                    const double rD2 = ab2 * bc2 * ca2;  // (r·D)²
                    const double D2 = D * D;
                    if (rD2 < best.r * best.r * D2 * (1 - 1e-9)) continue;
                    const double a2 = xa * xa + ya * ya, b2 = xb * xb + yb * yb, c2 = xc * xc + yc * yc;
                    const double cx = (a2 * (yb - yc) + b2 * (yc - ya) + c2 * (ya - yb)) / D;
                    const double cy = (a2 * (xc - xb) + b2 * (xa - xc) + c2 * (xb - xa)) / D;
                    const double room = std::min({cx - m_b.xmin, m_b.xmax - cx, cy - m_b.ymin, m_b.ymax - cy});
                    if (!(room >= 0) || rD2 > room * room * D2 * (1 + 1e-9)) continue;
                    const double r = std::hypot(xb - xa, yb - ya) * std::hypot(xc - xb, yc - yb) *
                                     std::hypot(xa - xc, ya - yc) / std::fabs(D);
                    if (r <= best.r) continue;
                    offer(cx, cy, r, A, B, C);
                }
            }
        }
    }

    Circle best;

private:
    const std::vector<PlanePoint>& m_p;
    const Bounds& m_b;
};


Circle plainCircle(const Points& points, const Bounds& b) {
    const Points in = brackwell::pointsInBounds(points, b);
    PlainCircle search(in, b);
    if (search.wholeWidth()) return search.best;
    search.best = Circle{};
    search.corners();
    search.pairs();
    search.triples();
    return search.best;
}

TEST(LargestEmptyCircle, TheTriangulationFindsWhatTheEnumerationFindsFirst) {
    // Random points on a fine grid, lattice points (cocircular fours,
    // repeated points, equal radii everywhere), points on rings and on one
    // line, in bounds of several shapes, and points at survey coordinates,
    // where the enumeration's centres are rounded off by millimetres; the
    // circle written must be the enumeration's to the last bit.
    auto expectSame = [](const Points& pts, const Bounds& b, const std::string& what) {
        const Circle got = brackwell::largestEmptyCircle(pts, b), want = plainCircle(pts, b);
        EXPECT_TRUE(got.cx == want.cx && got.cy == want.cy && got.r == want.r)
            << what << ": " << got.cx << " " << got.cy << " " << got.r << " for " << want.cx << " " << want.cy << " "
            << want.r;
    };
    // Three points whose true circle holds a fourth just inside, which the
    // enumeration takes for empty, its centre rounded off.
    const double xs[] = {.54, .43, .71, .77, .53, .25, .27, .44, .87, .57, .28, .16, .77};
    const double ys[] = {.57, .73, .52, .81, .28, .58, .35, .25, .47, .76, .85, .18, .20};
    Points survey;
    for (size_t i = 0; i < std::size(xs); ++i) survey.push_back({500000 + xs[i], 3500000 + ys[i]});
    expectSame(survey, Bounds{500000, 500001, 3500000, 3500001}, "the survey set");
    for (const int n : {49, 100}) {  // more on one circle than the triangulation alone stands for
        Points ring;
        for (int i = 0; i < n; ++i) ring.push_back({5 + 3 * std::cos(2 * M_PI * i / n), 5 + 3 * std::sin(2 * M_PI * i / n)});
        expectSame(ring, Bounds{0, 10, 0, 10}, "ring " + std::to_string(n));
        for (PlanePoint& p : ring) p = {p.x + 500000, p.y + 3500000};
        expectSame(ring, Bounds{500000, 500010, 3500000, 3500010}, "far ring " + std::to_string(n));
    }
    Lcg g{1226};
    for (int t = 0; t < 720; ++t) {
        const int kind = t % 6;
        const Bounds b = kind == 5     ? Bounds{500000, 500001, 3500000, 3500001}
                         : t % 3 == 0 ? Bounds{0, 10, 0, 6}
                         : t % 3 == 1 ? Bounds{-2, 3, 1, 9}
                                      : Bounds{0, 10, 0, 10};
        const double w = b.xmax - b.xmin, h = b.ymax - b.ymin;
        Points pts(3 + g.next(kind == 0 ? 40 : 30));
        for (PlanePoint& p : pts) {
            switch (kind) {
            case 0: p = {b.xmin + double(g.next(10001)) / 10000.0 * w, b.ymin + double(g.next(10001)) / 10000.0 * h}; break;
            case 1: p = {b.xmin + double(g.next(6)) * w / 5, b.ymin + double(g.next(6)) * h / 5}; break;
            case 2: {
                const double a = 2 * M_PI * double(g.next(16)) / 16, r = 1 + double(g.next(2));
                p = {b.xmin + w / 2 + r * std::cos(a), b.ymin + h / 2 + r * std::sin(a)};
                break;
            }
            case 3: p = {b.xmin + double(g.next(11)) * w / 10, b.ymin + double(g.next(11)) * w / 25}; break;
            case 5: p = {b.xmin + double(g.next(101)) / 100.0, b.ymin + double(g.next(101)) / 100.0}; break;
            default: {
                const double u = double(g.next(1001)) / 1000.0;
                p = {b.xmin - 0.5 + u * (w + 1), b.ymin + 0.3 * h + 0.25 * u * h};  // one line, some outside
            }
            }
        }
        expectSame(pts, b, "set " + std::to_string(t) + " (kind " + std::to_string(kind) + ")");
    }
}

TEST(LargestEmptyCircle, KnownSets) {
    const double corner = 10 - 5 * std::sqrt(2.0);
    struct Case {
        Points points;
        Bounds bounds;
        Circle want;
    } cases[] = {
        {{{5, 5}}, {0, 10, 0, 10}, {corner, corner, corner}},
        {{}, {0, 10, 0, 10}, {5, 5, 5}},
        {{}, {0, 20, 0, 10}, {5, 5, 5}},   // wide: the left end
        {{}, {0, 4, 0, 10}, {2, 2, 2}},    // tall: the bottom end
        {{{10, 5}}, {0, 20, 0, 10}, {5, 5, 5}},    // exactly on the circle: not inside
        {{{9.9, 5}}, {0, 20, 0, 10}, {15, 5, 5}},  // just inside: the other end
        {{{5, 11}, {-1, 5}}, {0, 20, 0, 10}, {5, 5, 5}},  // outside the bounds
        // Both ends taken: the whole-width circle through a point.
        {{{5, 5}, {15, 5}}, {0, 20, 0, 10}, {10, 5, 5}},
    };
    for (const Case& c : cases) {
        const Circle r = brackwell::largestEmptyCircle(c.points, c.bounds);
        EXPECT_NEAR(r.cx, c.want.cx, 1e-12);
        EXPECT_NEAR(r.cy, c.want.cy, 1e-12);
        EXPECT_NEAR(r.r, c.want.r, 1e-12);
    }
}

// 300 sets of 2-9 points in (0,0)-(10,6), on a 0.001 grid; the circles the
// searches' steps give when worked through in python (numbers as floats),
// the points a circle is built through exempt from its emptiness test.
const Circle kRandomCircles[300] = {
#include "empty_circle_reference.inc"
};

TEST(LargestEmptyCircle, RandomSetsMatchTheReferenceAndAGridSearch) {
    Lcg g{45};
    const Bounds b{0, 10, 0, 6};
    for (int t = 0; t < 300; ++t) {
        Points pts(2 + g.next(8));
        for (PlanePoint& p : pts) {
            p.x = double(g.next(10001)) / 1000.0;
            p.y = double(g.next(6001)) / 1000.0;
        }
        const Circle c = brackwell::largestEmptyCircle(pts, b);
        EXPECT_NEAR(c.cx, kRandomCircles[t].cx, 1e-8) << "set " << t;
        EXPECT_NEAR(c.cy, kRandomCircles[t].cy, 1e-8) << "set " << t;
        EXPECT_NEAR(c.r, kRandomCircles[t].r, 1e-8) << "set " << t;
        // No grid centre has room for a larger circle.
        double grid = 0;
        for (int i = 0; i <= 200; ++i)
            for (int j = 0; j <= 200; ++j) {
                const double x = 10.0 * i / 200, y = 6.0 * j / 200;
                double r = std::min({x, 10 - x, y, 6 - y});
                for (const PlanePoint& p : pts) r = std::min(r, std::hypot(p.x - x, p.y - y));
                grid = std::max(grid, r);
            }
        EXPECT_GE(c.r, grid - 1e-6) << "set " << t;
    }
}

// ------------------------------------------------------------ whole runs

class EmptyFigures : public spatial_test::SpatialTest {};

TEST_F(EmptyFigures, MaxRectTypedCornersAndBorderFile) {
    const std::string scatter = write("s.dat", "% x y\n120.5 30.25\n123 31\n");
    // Typed corners in any order.
    answerModeFirst(PageAnswer{"", {{2, "125"}, {3, "32"}, {5, "120"}, {6, "30"}}, {{1, 1}}});
    answerModeFirst(PageAnswer{scatter, {{2, "1"}, {5, "2"}}});
    Fun_MaxRectInRect();
    EXPECT_EQ(read("s_MaxRect.dat"), "% X1 Y1 X3 Y3\r\n120.0 30.25 123.0 32.00\r\n120.5 30.00 123.0 32.00\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMaxRectDoneText});

    // The bounds of a border file's points.
    const std::string border = write("b.dat", "% a x y\nA 120 32\nB 125 30\nC 122 31\n");
    answerModeFirst(PageAnswer{"", {{5, "2"}, {6, "3"}}, {{1, 0}}, border});
    answerModeFirst(PageAnswer{scatter, {{2, "1"}, {5, "2"}}});
    Fun_MaxRectInRect();
    EXPECT_EQ(read("s_MaxRect.dat"), "% X1 Y1 X3 Y3\r\n120.0 30.25 123.0 32.00\r\n120.5 30.00 123.0 32.00\r\n");

    answerModeFirst(PageAnswer{"", {{5, "2"}, {6, "3"}}, {{1, 0}}, path("none.dat")});
    answerModeFirst(PageAnswer{scatter, {{2, "1"}, {5, "2"}}});
    Fun_MaxRectInRect();
    EXPECT_EQ(ui.MessageTexts(), (Texts{brackwell::kMaxRectDoneText, brackwell::kMaxRectDoneText, "Open File1 Failed!"}));
}

TEST_F(EmptyFigures, MaxCircTypedCornersAndBoundFiles) {
    const std::string scatter = write("c.dat", "% x y\n5.000000 5.000000\n30 30\n");
    answerModeFirst(PageAnswer{scatter, {{1, "1"}, {2, "2"}, {5, "10"}, {6, "10"}, {8, "0"}, {9, "0"}}, {{4, 0}}});
    Fun_MaxCircInRect();
    EXPECT_EQ(read("c_MaxCirc.dat"), "% Name X0 Y0 R\r\nCirMax  2.928932 2.928932 2.928932\r\n");
    EXPECT_EQ(ui.MessageTexts(), Texts{brackwell::kMaxCircDoneText});

    // From a file: the bounds of its points, or the corners of its first row
    // in either order.
    const std::string points = write("p.dat", "% x y\n0 10\n10 0\n4 4\n");
    const std::string rects = write("r.dat", "% x1 y1 x2 y2\n10 0 0 10\n99 99 0 0\n");
    const std::string expected = "% Name X0 Y0 R\r\nCirMax  2.928932 2.928932 2.928932\r\n";
    for (const auto& [file, mode] : {std::pair{points, 0}, std::pair{rects, 1}}) {
        std::filesystem::remove(path("c_MaxCirc.dat"));
        answerModeFirst(PageAnswer{scatter, {{1, "1"}, {2, "2"}}, {{4, 1}}});
        answerModeFirst(PageAnswer{file, {{2, "1"}, {3, "2"}, {5, "1"}, {6, "2"}, {8, "3"}, {9, "4"}}, {{1, mode}}});
        Fun_MaxCircInRect();
        EXPECT_EQ(read("c_MaxCirc.dat"), expected) << file;
    }

    answerModeFirst(PageAnswer{path("none.dat"), {{1, "1"}, {2, "2"}}, {{4, 0}}});
    Fun_MaxCircInRect();
    EXPECT_EQ(ui.MessageTexts().back(), "Open File2 Failed!");
}

}  // namespace
