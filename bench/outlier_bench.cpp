// 方差异常处理 (L 1800, k 3, no preview, 前值替换) next to pandas on the same
// generated survey file: read_csv, a centred rolling mean and standard
// deviation over 3601 rows of the gravity column, to_csv. Both read every
// row, keep a window of 3601 values moving and write every row again.
//
//   outlier_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: within 2 times pandas. Without Debian's python3-pandas only our
// figure is printed. The files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/compute/outlier.h"

namespace fs = std::filesystem;

namespace {

// Prints "<whole run> <the rolling statistics alone>" in seconds.
const char kPandasScript[] = R"(import sys, time
import pandas as pd
t0 = time.perf_counter()
df = pd.read_csv(sys.argv[1], sep=" ", header=None, skiprows=2)
t1 = time.perf_counter()
g = df[7].rolling(3601, center=True)
df[8] = g.mean()
df[9] = g.std()
t2 = time.perf_counter()
df.to_csv(sys.argv[2], sep=" ", header=False, index=False)
print("%.3f %.3f" % (time.perf_counter() - t0, t2 - t1))
)";

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/outlier_bench.dat";
    const std::string script = folder + "/outlier_bench.py";
    // The generated lines are about 55 bytes long.
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "outlier_bench");
    FILE* py = bench::createOrDie(script);
    std::fputs(kPandasScript, py);
    std::fclose(py);
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    brackwell::WrongStdParams params;
    params.repair.path = input;
    params.repair.mode = brackwell::RepairMode::PreviousValue;
    params.valueColumn = 8;
    params.half = 1800;
    params.k = 3;
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input});

    double ours = 1e30, pandas = 1e30, rolling = 1e30;
    bool havePandas = true;
    for (int round = 0; round < 3; ++round) {
        ours = std::min(ours, bench::timeOperation("方差异常处理", [&](tess::Feedback& fb) {
                            return brackwell::runWrongStd(params, fb);
                        }));
        double whole = 0, work = 0;
        havePandas = havePandas && bench::pythonTimes(script, {input, folder + "/outlier_bench_pandas.dat"}, whole, work);
        if (havePandas) {
            pandas = std::min(pandas, whole);
            rolling = std::min(rolling, work);
        }
    }
    std::printf("方差异常处理 L 1800 %.2f s\n", ours);
    if (havePandas)
        std::printf("pandas read_csv + rolling(3601) mean, std + to_csv %.2f s (rolling alone %.2f s): %.2fx   goal <= 2x\n",
                    pandas, rolling, ours / pandas);
    else
        std::printf("pandas is absent (/usr/bin/python3 with python3-pandas): no reference figure\n");

    for (const char* name : {"outlier_bench.dat", "outlier_bench.py", "outlier_bench_WrongStd.dat",
                             "outlier_bench_pandas.dat"})
        fs::remove(folder + "/" + name);
    return 0;
}
