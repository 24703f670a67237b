// 地理信息图's gridding of scattered data: the hull, the spacing and the
// inverse-distance mean of the four nearest points at every node, next to
// scipy's cKDTree answering the same k = 4 queries and taking the same means.
//
//   gridding_bench [points (100000)] [folder (/tmp)]
//
// scipy's figures are printed only when Debian's python3 with numpy and scipy
// is there; the gridding's own are printed in any case.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/number.h"
#include "toolbox/plots/scatter_grid.h"

namespace {

const char kScipyScript[] = R"(import sys, time
import numpy as np
from scipy.spatial import cKDTree
pts = np.loadtxt(sys.argv[1])
h = float(sys.argv[2])
t0 = time.perf_counter()
xs = np.arange(pts[:, 0].min(), pts[:, 0].max(), h)
ys = np.arange(pts[:, 1].min(), pts[:, 1].max(), h)
gx, gy = np.meshgrid(xs, ys)
nodes = np.column_stack((gx.ravel(), gy.ravel()))
d, i = cKDTree(pts[:, :2]).query(nodes, k=4)
w = 1.0 / (d + 1e-12)
values = (w * pts[i, 2]).sum(axis=1) / w.sum(axis=1)
print(time.perf_counter() - t0, len(values), values.sum())
)";

}  // namespace

int main(int argc, char** argv) {
    const int64_t n = argc > 1 ? std::atoll(argv[1]) : 100000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> lon(100, 110), lat(20, 30), g(-50, 50);
    brackwell::ScatterSet set;
    for (int64_t i = 0; i < n; ++i) {
        set.xs.push_back(lon(rng));
        set.ys.push_back(lat(rng));
        set.vs.push_back(g(rng));
    }
    const auto start = bench::Clock::now();
    const brackwell::ScatterHull hull = brackwell::convexHull(set.xs, set.ys);
    const double h = brackwell::gridSpacing(set, hull);
    int64_t nodes = 0;
    double sum = 0;
    brackwell::gridNodes(set, h, [&](double, double, double v) {
        ++nodes;
        sum += v;
    });
    const double ours = bench::secondsSince(start);
    std::printf("gridding %lld scattered points: %lld nodes, h = %.6g\n", static_cast<long long>(n),
                static_cast<long long>(nodes), h);
    std::printf("  hull, spacing and nodes:  %8.3f s (sum of values %.6f)\n", ours, sum);

    const std::string data = folder + "/gridding_bench_points.txt", script = folder + "/gridding_bench_scipy.py";
    FILE* f = std::fopen(data.c_str(), "w");
    FILE* py = std::fopen(script.c_str(), "w");
    if (!f || !py) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    for (int64_t i = 0; i < n; ++i) std::fprintf(f, "%.17g %.17g %.17g\n", set.xs[i], set.ys[i], set.vs[i]);
    std::fclose(f);
    std::fputs(kScipyScript, py);
    std::fclose(py);
    std::string out;
    double theirs = 0, theirSum = 0;
    long long theirNodes = 0;
    if (bench::captureTool({"/usr/bin/python3", script, data, tess::formatC("%.17g", h)}, out) &&
        std::sscanf(out.c_str(), "%lf %lld %lf", &theirs, &theirNodes, &theirSum) == 3)
        std::printf("  cKDTree k = 4 and means:  %8.3f s (%lld nodes, sum %.6f)  ours / scipy %.2f\n", theirs,
                    theirNodes, theirSum, ours / theirs);
    else
        std::printf("  (python3 with numpy and scipy not found)\n");
    return 0;
}
