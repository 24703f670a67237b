// Times the singular value decomposition and the symmetric eigen solver of
// Quadrel for n = 100 and 300 and prints them next to numpy (LAPACK) on the
// same matrices, when /usr/bin/python3 with numpy is there.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/matrix/matrix.h"

namespace {

constexpr char kPython[] = "/usr/bin/python3";

// Reads the two matrices named on its command line and prints the best time
// of each decomposition in milliseconds, or "absent" without numpy.
constexpr char kSnippet[] = R"(
import sys, time
try:
    import numpy as np
except ImportError:
    print("absent"); sys.exit(0)
a = np.loadtxt(sys.argv[1], ndmin=2); s = np.loadtxt(sys.argv[2], ndmin=2)
reps = int(sys.argv[3])
def best(f):
    t = []
    for _ in range(reps):
        t0 = time.perf_counter(); f(); t.append(time.perf_counter() - t0)
    return min(t) * 1000.0
print("%.3f %.3f" % (best(lambda: np.linalg.svd(a, full_matrices=True)),
                     best(lambda: np.linalg.eigh(s))))
)";

CMatrix randomMatrix(unsigned n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> dist(-1.0, 1.0);
    CMatrix m(n, n);
    for (unsigned i = 1; i <= n; ++i)
        for (unsigned j = 1; j <= n; ++j) m(i, j) = dist(gen);
    return m;
}

template <typename F>
double bestMillis(int reps, F f) {
    return bench::bestOf(reps, [&] {
        auto t0 = bench::Clock::now();
        f();
        return bench::secondsSince(t0) * 1000.0;
    });
}

// The matrix as text in a fresh temporary file; "" on failure.
std::string writeTemp(CMatrix const& m) {
    char path[] = "/tmp/matrix_benchXXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) return "";
    FILE* f = fdopen(fd, "w");
    if (f == nullptr) {
        close(fd);
        unlink(path);
        return "";
    }
    std::fputs(m.ToString(-17, " ", "\n", false), f);
    std::fputc('\n', f);
    if (std::fclose(f) != 0) {
        unlink(path);
        return "";
    }
    return path;
}

// Runs the snippet with a fixed argument vector (no shell) and returns its
// first output line, "" when python cannot be run.
std::string runNumpy(std::string const& aPath, std::string const& sPath, int reps) {
    if (access(kPython, X_OK) != 0) return "";
    std::string out;
    if (!bench::captureTool({kPython, "-c", kSnippet, aPath, sPath, std::to_string(reps)}, out)) return "";
    return out.substr(0, out.find('\n'));
}

double maxAbsDiff(CMatrix a, CMatrix b) {
    double d = 0.0;
    for (unsigned i = 1; i <= a.GetRow(); ++i)
        for (unsigned j = 1; j <= a.GetCol(); ++j) d = std::max(d, std::fabs(a(i, j) - b(i, j)));
    return d;
}

}  // namespace

int main() {
    std::printf("%-6s %-12s %12s %12s %8s %12s\n", "n", "operation", "Quadrel ms", "numpy ms",
                "ratio", "residual");
    for (unsigned n : {100u, 300u}) {
        int reps = n <= 100 ? 5 : 3;
        CMatrix a = randomMatrix(n, 1000 + n);
        CMatrix s = a + !a;
        CMatrix u, d, v, q, l;
        bool svdOk = true, eigOk = true;
        double svdMs = bestMillis(reps, [&] { svdOk = a.Split_SVD(u, d, v, 1e-15) && svdOk; });
        double eigMs = bestMillis(reps, [&] { eigOk = s.Split_UD(q, l, 1e-15) && eigOk; });
        double svdRes = svdOk ? maxAbsDiff(u * d * !v, a) : NAN;
        double eigRes = eigOk ? maxAbsDiff(q * l * !q, s) : NAN;

        std::string aPath = writeTemp(a), sPath = writeTemp(s);
        std::string numpy = aPath.empty() || sPath.empty() ? "" : runNumpy(aPath, sPath, reps);
        if (!aPath.empty()) unlink(aPath.c_str());
        if (!sPath.empty()) unlink(sPath.c_str());
        double npSvd = NAN, npEig = NAN;
        bool haveNumpy = std::sscanf(numpy.c_str(), "%lf %lf", &npSvd, &npEig) == 2;

        struct Row {
            char const* name;
            double ms, np, residual;
        } const rows[] = {{"SVD", svdMs, npSvd, svdRes}, {"sym. eigen", eigMs, npEig, eigRes}};
        for (auto const& r : rows) {
            if (haveNumpy)
                std::printf("%-6u %-12s %12.2f %12.2f %7.1fx %12.2e\n", n, r.name, r.ms, r.np,
                            r.ms / r.np, r.residual);
            else
                std::printf("%-6u %-12s %12.2f %12s %8s %12.2e\n", n, r.name, r.ms, "-", "-",
                            r.residual);
        }
        if (!haveNumpy) std::printf("numpy is absent (%s): no reference figures\n", kPython);
    }
    return 0;
}
