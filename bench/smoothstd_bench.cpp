// Times the values of 平滑方差图 (the spread of block means for every block
// length) for 10^6 rows and prints them next to numpy on the same values:
// a cumulative sum, then one vectorised step per block length. Numpy's
// values come back too, and the largest relative difference is printed
// (over the lengths of two blocks or more).
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "plugins/view/spread_plots.h"

namespace {

constexpr char kPython[] = "/usr/bin/python3";

// Reads the values, prints the best time in milliseconds (or "absent"
// without numpy) and writes its deviations beside them.
constexpr char kSnippet[] = R"(
import sys, time
try:
    import numpy as np
except ImportError:
    print("absent"); sys.exit(0)
v = np.fromfile(sys.argv[1], dtype=np.float64)
reps = int(sys.argv[3])
def run():
    n = len(v)
    cs = np.concatenate(([0.0], np.cumsum(v - v.mean())))
    out = np.empty(n)
    for L in range(1, n + 1):
        c = n // L
        m = (cs[L:c * L + 1:L] - cs[0:c * L:L]) / L
        out[L - 1] = np.sqrt(abs(np.dot(m, m) / c - (m.sum() / c) ** 2))
    return out
best = 1e300
for _ in range(reps):
    t0 = time.perf_counter(); out = run(); best = min(best, time.perf_counter() - t0)
out.tofile(sys.argv[2])
print("%.3f" % (best * 1000.0))
)";

}  // namespace

int main() {
    const size_t n = 1000000;
    std::mt19937_64 gen(58);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<double> values(n);
    for (double& v : values) v = 1.7e9 + noise(gen);

    std::vector<double> ours;
    const double oursMs = bench::bestOf(3, [&] {
        const auto t0 = bench::Clock::now();
        ours = lumaret::smoothDeviations(values);
        return bench::secondsSince(t0) * 1000.0;
    });

    char in[] = "/tmp/smoothstd_benchXXXXXX";
    const int fd = mkstemp(in);
    const std::string out = std::string(in) + ".out";
    bool written = fd >= 0 && write(fd, values.data(), n * sizeof(double)) == static_cast<ssize_t>(n * sizeof(double));
    if (fd >= 0) close(fd);
    std::string numpy;
    if (written && access(kPython, X_OK) == 0 && bench::captureTool({kPython, "-c", kSnippet, in, out, "1"}, numpy))
        numpy = numpy.substr(0, numpy.find('\n'));
    else
        numpy.clear();

    std::printf("%-10s %12s %12s %16s\n", "rows", "Lumaret ms", "numpy ms", "max rel. diff");
    double difference = -1;
    if (!numpy.empty() && numpy != "absent") {
        std::vector<double> theirs(n);
        if (FILE* f = std::fopen(out.c_str(), "rb")) {
            if (std::fread(theirs.data(), sizeof(double), n, f) == n) {
                difference = 0;
                // Lengths of one block are 0 by definition; numpy leaves
                // the rounding of m*m - m^2 there, so they are not compared.
                for (size_t k = 0; k < n / 2; ++k)
                    if (theirs[k] != 0) difference = std::max(difference, std::fabs(ours[k] - theirs[k]) / theirs[k]);
            }
            std::fclose(f);
        }
    }
    std::printf("%-10zu %12.3f %12s %16.3g\n", n, oursMs, numpy.empty() ? "absent" : numpy.c_str(), difference);
    if (numpy.empty() || numpy == "absent") std::printf("numpy is absent (%s): no reference figures\n", kPython);
    unlink(in);
    unlink(out.c_str());
    return 0;
}
