// The toolbox's 滤波处理 with the 6-minute table (721 taps) on one column
// next to awk appending that column, on the same generated survey file: each
// reads every row and writes it again with one more value (the latitude,
// column 3).
//
//   toolbox_filters_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: within 2 times awk '{print $0, $3}'. The files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/compute/fir_columns.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/toolbox_filters_bench.dat";
    // About 55 bytes a line.
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "toolbox_filters_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    brackwell::FirParams fir;
    fir.path = input;
    fir.filterItem = 6;  // 6min=721阶
    fir.entries = {{"lat_Fil", 3, false}};
    auto runFir = [&] {
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!brackwell::runFirProcess(fir, feedback)) {
            std::fprintf(stderr, "滤波处理 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            std::exit(1);
        }
        return bench::secondsSince(start);
    };
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input}, "/dev/null");

    // Each contender runs three times, turn about, and keeps its best.
    double awk = 1e30, filter = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", "{print $0, $3}", input}, folder + "/toolbox_filters_bench_awk.dat"));
        filter = std::min(filter, runFir());
    }
    std::printf("awk '{print $0, $3}' %.2f s\n", awk);
    std::printf("滤波处理 6min=721阶, one column %.2f s (%.2fx)   goal <= 2x\n", filter, filter / awk);

    for (const char* name : {"toolbox_filters_bench.dat", "toolbox_filters_bench_awk.dat", "toolbox_filters_bench_FIR.dat"})
        fs::remove(folder + "/" + name);
    return 0;
}
