// 矩形切除(删点) of one rectangle over one series of 10^7 scattered points,
// next to numpy deleting the same points with a boolean mask over the same
// values; both counts of points left are printed, they must agree.
//
//   cutdelete_bench [points]     (default 10000000)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "chart/window/cut_tools.h"
#include "libs/platform/app.h"

namespace {

constexpr char kPython[] = "/usr/bin/python3";

// Reads the points (x, y pairs), prints the best time in milliseconds and
// the number of points left, or "absent" without numpy.
constexpr char kSnippet[] = R"(
import sys, time
try:
    import numpy as np
except ImportError:
    print("absent"); sys.exit(0)
p = np.fromfile(sys.argv[1], dtype=np.float64).reshape(-1, 2)
ax, ay, bx, by = (float(v) for v in sys.argv[2:6])
cx, cy, hx, hy = (ax + bx) / 2, (ay + by) / 2, abs(ax - bx) / 2, abs(ay - by) / 2
best = 1e300
for _ in range(3):
    x = p[:, 0].copy(); y = p[:, 1].copy()
    t0 = time.perf_counter()
    keep = ~((np.abs(x - cx) <= hx) & (np.abs(y - cy) <= hy))
    x = x[keep]; y = y[keep]
    best = min(best, time.perf_counter() - t0)
print("%.3f %d" % (best * 1000.0, len(x)))
)";

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const long long n = argc > 1 ? std::atoll(argv[1]) : 10000000LL;
    plat::EnsureApplication();
    std::mt19937_64 random(59);
    std::uniform_real_distribution<double> unit(0, 1);
    chart::Series series;
    series.seriesClass = figure::kLine;
    series.points.resize(static_cast<size_t>(n));
    for (chart::Point& p : series.points) p = {unit(random) * 10, unit(random) * 10};
    const chart::Point a{2.5, 7.5}, b{7.5, 2.5};

    chart::ChartWidget chart;
    chart::ChartModel model;
    model.series.push_back(series);
    long long left = 0;
    const double oursMs = bench::bestOf(3, [&] {
        chart.setModel(model);
        const auto t0 = bench::Clock::now();
        chart::deleteInsideRectangle(chart, {}, a, b);
        const double ms = bench::secondsSince(t0) * 1000.0;
        left = chart.pointCount(0);
        return ms;
    });

    char in[] = "/tmp/cutdelete_benchXXXXXX";
    const int fd = mkstemp(in);
    const size_t bytes = series.points.size() * sizeof(chart::Point);
    const bool written = fd >= 0 && write(fd, series.points.data(), bytes) == static_cast<ssize_t>(bytes);
    if (fd >= 0) close(fd);
    std::string numpy;
    if (!written || access(kPython, X_OK) != 0 ||
        !bench::captureTool({kPython, "-c", kSnippet, in, "2.5", "7.5", "7.5", "2.5"}, numpy))
        numpy = "absent";
    unlink(in);

    std::printf("%-12s %12s %12s %12s\n", "points", "Scovel ms", "numpy ms", "left");
    double theirMs = 0;
    long long theirLeft = -1;
    if (std::sscanf(numpy.c_str(), "%lf %lld", &theirMs, &theirLeft) == 2)
        std::printf("%-12lld %12.1f %12.1f %6lld/%lld  ratio %.2f\n", n, oursMs, theirMs, left, theirLeft, oursMs / theirMs);
    else
        std::printf("%-12lld %12.1f %12s %12lld  (numpy absent: apt-get install python3-numpy)\n", n, oursMs, "-", left);
    return 0;
}
