// 滑动方差 with a window of 6000 rows over a file of N rows (X - Y, the
// per-row file written), next to pandas on the same file: read_csv, the
// difference's rolling(6000).std() and to_csv of the rows with it.
//
//   moving_stats_bench [N (default 10000000)] [folder (default /tmp)]
//
// pandas' figures are printed only when Debian's python3 with pandas is
// installed. The files are deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/output.h"
#include "toolbox/compute/moving_stats.h"

namespace {

const char kPandasScript[] = R"(import sys, time
import pandas as pd
t0 = time.perf_counter()
df = pd.read_csv(sys.argv[1], sep=' ', comment='%', header=None, names=['x', 'y'])
t1 = time.perf_counter()
df['MoveStd'] = (df['x'] - df['y']).rolling(int(sys.argv[3])).std().fillna(0)
t2 = time.perf_counter()
df.to_csv(sys.argv[2], sep=' ', header=False, index=False, float_format='%.6f', lineterminator='\r\n')
t3 = time.perf_counter()
print(t3 - t0, t2 - t1)
)";

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string data = folder + "/moving_stats_bench.dat";
    const std::string pandasOut = folder + "/moving_stats_bench_pandas.dat";
    const std::string script = folder + "/moving_stats_bench.py";
    FILE* py = bench::createOrDie(script);
    std::fputs(kPandasScript, py);
    std::fclose(py);

    // Two measured columns that agree to a slowly drifting error.
    FILE* f = bench::createOrDie(data);
    std::fprintf(f, "%% x y\r\n");
    std::mt19937_64 rng(1);
    std::normal_distribution<double> noise(0, 0.01);
    double drift = 0;
    for (int64_t i = 0; i < rows; ++i) {
        drift = 0.999 * drift + noise(rng);
        const double x = 979.0 + 1e-4 * static_cast<double>(i % 10000);
        std::fprintf(f, "%.4f %.4f\r\n", x, x + drift + noise(rng));
    }
    std::fclose(f);

    brackwell::MoveDiffParams p;
    p.path = data;
    p.inputs = brackwell::Inputs::OneFile;
    p.num = 6000;
    p.xColumn = 1;
    p.yColumn = 2;
    p.perRow = true;
    p.decimals = 6;
    double mean = 0;
    const double ours = bench::bestOf(3, [&] {
        return bench::timeOperation("滑动方差", [&](tess::Feedback& fb) { return brackwell::runMoveStd(p, fb, &mean); });
    });
    std::printf("滑动方差, %lld rows, window 6000, per-row file written (mean %.6f)\n  ours:   %8.3f s\n",
                static_cast<long long>(rows), mean, ours);
    double whole = 0, work = 0;
    if (bench::pythonTimes(script, {data, pandasOut, "6000"}, whole, work))
        std::printf("  pandas: %8.3f s (rolling std alone %.3f s)  ours / pandas %.2f\n", whole, work, ours / whole);
    else
        std::printf("  (python3 with pandas not found)\n");

    for (const std::string& path : {data, pandasOut, script, tess::outputPathFor(data, "_MoveStd")})
        std::filesystem::remove(path);
    return 0;
}
