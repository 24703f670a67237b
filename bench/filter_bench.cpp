// FIR滤波 and 样条微分 next to awk appending one column on the same generated
// survey file: each reads every row and writes it again with one more value
// (the longitude column).
//
//   filter_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goals: FIR滤波 with preset 6 (721 taps) within 2 times awk '{print $0, $2}',
// the spline differentiation of that column within 3 times. The files are
// deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "plugins/diff/column_diff.h"
#include "plugins/filter/filter.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/filter_bench.dat";
    // About 55 bytes a line.
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "filter_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    wendrix::FilterParams fir;
    fir.preset = 6;
    fir.columns = {2};
    kestrum::DifferentParams spline;
    spline.columns = {2};
    spline.method = kestrum::kSpline;
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input}, "/dev/null");

    // Single runs vary with the machine's other work and the write-back of
    // earlier outputs: each contender runs three times, turn about, and
    // keeps its best.
    double awk = 1e30, filter = 1e30, diff = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", "{print $0, $2}", input}, folder + "/filter_bench_awk.dat"));
        filter = std::min(filter, bench::timeCommand([&](tess::Feedback& fb) { return wendrix::runFilter(input, fir, fb); }));
        diff = std::min(diff, bench::timeCommand([&](tess::Feedback& fb) {
                            return kestrum::runDifferent(input, spline, kestrum::kDifferentSuffix, fb);
                        }));
    }
    std::printf("awk '{print $0, $2}' %.2f s\n", awk);
    std::printf("FIR滤波 preset 6 (721 taps) %.2f s (%.2fx)   goal <= 2x\n", filter, filter / awk);
    std::printf("样条微分 one column %.2f s (%.2fx)   goal <= 3x\n", diff, diff / awk);

    for (const char* name : {"filter_bench.dat", "filter_bench_awk.dat", "filter_bench_Filter.dat",
                             "filter_bench_Different.dat"})
        fs::remove(folder + "/" + name);
    return 0;
}
