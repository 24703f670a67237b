// 散点最大矩形's and 散点最大圆's searches on random points in a rectangle,
// next to numpy/scipy solutions of the same problems, when /usr/bin/python3
// with them is there: the rectangle by a vectorised sweep from each point
// (O(n²)), the circle from scipy's Delaunay circumcircles plus the circles
// touching a side through two points (Delaunay edges) and a corner through
// one, each checked empty by a k-d tree.
//
//   inscribed_bench [rectangle points (default 4000)] [circle points (default 1000)] [folder (default /tmp)]
//                   [points of the large sets (default 100000)]
//
// Prints the search times only (the points are in memory on both sides) and
// each result, so that the answers can be compared too; then both searches
// alone on the large sets. Goals: the rectangle within 5x the numpy sweep,
// the circle within 20x scipy, the large sets in seconds.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/number.h"
#include "toolbox/spatial/empty_figures.h"

namespace {

const char kNumpy[] = R"(
import sys, time
import numpy as np
from scipy.spatial import Delaunay, cKDTree
kind, path, x0, x1, y0, y1 = sys.argv[1], sys.argv[2], *map(float, sys.argv[3:7])
P = np.loadtxt(path, ndmin=2)
t = time.perf_counter()
if kind == 'rect':
    P = P[np.argsort(P[:, 0], kind='stable')]
    xs, ys = P[:, 0], P[:, 1]
    best = 0.0
    # Strips between consecutive heights, as wide as the bounds.
    h = np.diff(np.concatenate(([y0], np.sort(ys), [y1])))
    best = max(best, (x1 - x0) * h.max())
    def sweep(xs, ys, edge):
        b = 0.0
        for i in range(len(xs)):
            qx, qy = xs[i + 1:], ys[i + 1:]
            above = np.where(qy > ys[i], qy, np.inf)
            below = np.where(qy < ys[i], qy, -np.inf)
            top = np.minimum(np.minimum.accumulate(np.concatenate(([y1], above))), y1)
            bot = np.maximum(np.maximum.accumulate(np.concatenate(([y0], below))), y0)
            w = np.abs(np.concatenate((qx, [edge])) - xs[i])
            b = max(b, float((w * (top - bot)).max()))
        return b
    best = max(best, sweep(xs, ys, x1), sweep(-xs[::-1], ys[::-1], -x0))
    print('numpy sweep: %.3f s, area %.6f' % (time.perf_counter() - t, best))
else:
    tree = cKDTree(P)
    def keep(c, r):
        ok = (c[:, 0] - r >= x0) & (c[:, 0] + r <= x1) & (c[:, 1] - r >= y0) & (c[:, 1] + r <= y1) & (r > 0)
        c, r = c[ok], r[ok]
        if len(r) == 0: return 0.0
        d, _ = tree.query(c)
        r = r[d >= r * (1 - 1e-9)]
        return float(r.max()) if len(r) else 0.0
    tri = Delaunay(P)
    A, B, C = (P[tri.simplices[:, k]] for k in range(3))
    D = 2 * ((B[:, 0] - A[:, 0]) * (C[:, 1] - A[:, 1]) - (B[:, 1] - A[:, 1]) * (C[:, 0] - A[:, 0]))
    a2, b2, c2 = (np.sum(Q * Q, axis=1) for Q in (A, B, C))
    cx = (a2 * (B[:, 1] - C[:, 1]) + b2 * (C[:, 1] - A[:, 1]) + c2 * (A[:, 1] - B[:, 1])) / D
    cy = (a2 * (C[:, 0] - B[:, 0]) + b2 * (A[:, 0] - C[:, 0]) + c2 * (B[:, 0] - A[:, 0])) / D
    best = keep(np.column_stack((cx, cy)), np.hypot(cx - A[:, 0], cy - A[:, 1]))
    e = np.unique(np.sort(np.concatenate([tri.simplices[:, [0, 1]], tri.simplices[:, [1, 2]], tri.simplices[:, [2, 0]]]), axis=1), axis=0)
    I, J = P[e[:, 0]], P[e[:, 1]]
    d = J - I
    d2 = np.sum(d * d, axis=1)
    m = (I + J) / 2
    for axis, s in ((0, x0), (0, x1), (1, y0), (1, y1)):
        pi, pj = I[:, axis] - s, J[:, axis] - s
        L = np.sqrt(d2 * np.abs(pi * pj))
        da, db = (d[:, 0], d[:, 1]) if axis == 0 else (d[:, 1], -d[:, 0])
        for sign in (1, -1):
            with np.errstate(divide='ignore', invalid='ignore'):
                tt = ((pi + pj) * db / 2 + sign * L) / (da * da) if axis == 0 else (-(pi + pj) * d[:, 0] / 2 + sign * L) / (d[:, 1] ** 2)
            c = np.column_stack((m[:, 0] + tt * d[:, 1], m[:, 1] - tt * d[:, 0]))
            best = max(best, keep(c, np.abs(c[:, axis] - s)))
    for X, Y, sx, sy in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x1, y1, -1, -1), (x0, y1, 1, -1)):
        p, q = np.abs(P[:, 0] - X), np.abs(P[:, 1] - Y)
        for sign in (1, -1):
            rho = p + q + sign * np.sqrt(2 * p * q)
            best = max(best, keep(np.column_stack((X + sx * rho, Y + sy * rho)), rho))
    print('scipy Delaunay: %.3f s, radius %.6f' % (time.perf_counter() - t, best))
)";

std::vector<brackwell::PlanePoint> randomPoints(size_t n, double w, double h, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> x(0, w), y(0, h);
    std::vector<brackwell::PlanePoint> points(n);
    for (auto& p : points) p = {x(gen), y(gen)};
    return points;
}

void compare(const char* kind, const std::vector<brackwell::PlanePoint>& points, const brackwell::Bounds& b,
             const std::string& folder) {
    const std::string file = folder + "/inscribed_bench_points.txt";
    FILE* f = std::fopen(file.c_str(), "w");
    if (!f) {
        std::perror(file.c_str());
        std::exit(1);
    }
    for (const auto& p : points) std::fprintf(f, "%.17g %.17g\n", p.x, p.y);
    std::fclose(f);
    std::string out;
    const auto num = [](double v) { return tess::formatC("%.17g", v); };
    if (bench::captureTool({"/usr/bin/python3", "-c", kNumpy, kind, file, num(b.xmin), num(b.xmax), num(b.ymin), num(b.ymax)}, out))
        std::printf("  %s", out.c_str());
    else
        std::printf("  numpy/scipy: not available (apt-get install python3-scipy)\n");
    std::remove(file.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const size_t rectPoints = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 4000;
    const size_t circPoints = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000;
    const size_t largePoints = argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 100000;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    const brackwell::Bounds b{0, 100, 0, 60};

    const auto rect = randomPoints(rectPoints, 100, 60, 1);
    auto start = bench::Clock::now();
    const brackwell::EmptyRects r = brackwell::largestEmptyRects(rect, b);
    std::printf("散点最大矩形, %zu points: %.3f s, area %.6f\n", rectPoints, bench::secondsSince(start),
                (r.byArea.x3 - r.byArea.x1) * (r.byArea.y3 - r.byArea.y1));
    compare("rect", rect, b, folder);

    const auto circ = randomPoints(circPoints, 100, 60, 2);
    start = bench::Clock::now();
    const brackwell::Circle c = brackwell::largestEmptyCircle(circ, b);
    std::printf("散点最大圆, %zu points: %.3f s, radius %.6f\n", circPoints, bench::secondsSince(start), c.r);
    compare("circ", circ, b, folder);

    const auto large = randomPoints(largePoints, 100, 60, 3);
    start = bench::Clock::now();
    const brackwell::EmptyRects lr = brackwell::largestEmptyRects(large, b);
    std::printf("散点最大矩形, %zu points: %.3f s, area %.6f\n", largePoints, bench::secondsSince(start),
                (lr.byArea.x3 - lr.byArea.x1) * (lr.byArea.y3 - lr.byArea.y1));
    start = bench::Clock::now();
    const brackwell::Circle lc = brackwell::largestEmptyCircle(large, b);
    std::printf("散点最大圆, %zu points: %.3f s, radius %.6f\n", largePoints, bench::secondsSince(start), lc.r);
    return 0;
}
