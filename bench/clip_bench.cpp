// ClosedIntersect (封闭域交集's cutting) on two rings of many vertices whose
// borders cross 20 times, next to shapely's intersection and difference
// (GEOS) of the same rings, when /usr/bin/python3 with shapely is there.
//
//   clip_bench [vertices (default 10000)] [folder (default /tmp)]
//
// Prints the times of both modes, the pieces' areas, and shapely's times
// and areas. The rings file is deleted at the end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "toolbox/spatial/geometry.h"

namespace {

struct Ring {
    std::vector<double> xs, ys;
};

// The ring of radius 1 + depth sin(lobes t) at n angles t, turned by `turn`
// steps: with 10 lobes it crosses the circle (depth 0) 20 times.
Ring lobed(int64_t n, int lobes, double depth, double turn) {
    Ring r;
    for (int64_t i = 0; i < n; ++i) {
        const double t = 2 * M_PI * (static_cast<double>(i) + turn) / static_cast<double>(n);
        const double radius = 1 + depth * std::sin(lobes * t);
        r.xs.push_back(radius * std::cos(t));
        r.ys.push_back(radius * std::sin(t));
    }
    return r;
}

double area(const std::vector<std::vector<double>>& xs, const std::vector<std::vector<double>>& ys) {
    double sum = 0;
    for (size_t k = 0; k < xs.size(); ++k)
        sum += std::fabs(brackwell::SignedArea(xs[k].data(), ys[k].data(), static_cast<int64_t>(xs[k].size())));
    return sum;
}

const char kShapely[] = R"(
import sys, time
from shapely.geometry import Polygon
rings = [[], []]
k = -1
for line in open(sys.argv[1]):
    if line.startswith('#'):
        k += 1
        continue
    x, y = line.split()
    rings[k].append((float(x), float(y)))
a, b = Polygon(rings[0]), Polygon(rings[1])
for name, op in (('intersection', a.intersection), ('difference', a.difference)):
    best = 1e300
    for _ in range(3):
        t = time.perf_counter()
        r = op(b)
        best = min(best, time.perf_counter() - t)
    print('%s %.6f %.12f' % (name, best, r.area))
)";

}  // namespace

int main(int argc, char** argv) {
    const int64_t n = argc > 1 ? std::atoll(argv[1]) : 10000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const Ring a = lobed(n, 10, 0.2, 0), b = lobed(n, 0, 0, 0.5);

    std::printf("ClosedIntersect of two rings of %lld vertices crossing 20 times\n", static_cast<long long>(n));
    for (int mode : {1, 2}) {
        std::vector<std::vector<double>> xs, ys;
        bool completed = false;
        const double t = bench::bestOf(3, [&] {
            xs.clear();
            ys.clear();
            const auto start = bench::Clock::now();
            completed = brackwell::ClosedIntersect(a.xs.data(), a.ys.data(), n, b.xs.data(), b.ys.data(), n, mode, xs,
                                                   ys);
            return bench::secondsSince(start);
        });
        std::printf("  ours, mode %d (%s): %.6f s, %zu pieces, area %.12f%s\n", mode,
                    mode == 1 ? "intersection" : "difference", t, xs.size(), area(xs, ys),
                    completed ? "" : " (not completed)");
    }

    const std::string rings = folder + "/clip_bench_rings.txt";
    FILE* f = std::fopen(rings.c_str(), "w");
    if (!f) {
        std::perror(rings.c_str());
        return 1;
    }
    for (const Ring* r : {&a, &b}) {
        std::fprintf(f, "#\n");
        for (size_t k = 0; k < r->xs.size(); ++k) std::fprintf(f, "%.17g %.17g\n", r->xs[k], r->ys[k]);
    }
    std::fclose(f);
    std::string out;
    if (bench::captureTool({"/usr/bin/python3", "-c", kShapely, rings}, out))
        std::printf("  shapely (GEOS), seconds and area:\n%s", out.c_str());
    else
        std::printf("  shapely: not available (apt-get install python3-shapely)\n");
    std::remove(rings.c_str());
    return 0;
}
