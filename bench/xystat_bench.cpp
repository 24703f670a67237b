// X_Y统计 of two columns (longitude against latitude) next to one awk pass
// computing the same sums on the same generated survey file: the statistics
// read the file once for the figures of X and Y, once for the sums the fits
// need and once for the residuals of the three fits.
//
//   xystat_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: within 5 times awk. The file is deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/reader/data_reader.h"
#include "plugins/view/xy_plot.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/xystat_bench.dat";
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "xystat_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    LibHolder penwold("Penwold.dll");
    auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    ReaderHolder<IDataReader> reader(create ? create() : nullptr);
    if (!reader || !reader->Open(input.c_str())) {
        std::fprintf(stderr, "Penwold cannot read %s\n", input.c_str());
        return 1;
    }
    // The same sums in one pass: count, extremes, and the power sums of the fits.
    const std::string awkProgram =
        "!/^%/ { x = $2; y = $3; n++; sx += x; sy += y; sxx += x*x; syy += y*y; sxy += x*y;"
        " sx3 += x*x*x; sx4 += x*x*x*x; sxxy += x*x*y;"
        " if (n == 1 || x < xmin) xmin = x; if (n == 1 || x > xmax) xmax = x;"
        " if (n == 1 || y < ymin) ymin = y; if (n == 1 || y > ymax) ymax = y }"
        " END { printf \"%d %.8f %.8f %.8f %.8f\\n\", n, sx/n, sy/n, sxy, sx4 }";
    bench::timeTool({"cat", input}, "/dev/null");  // warm the page cache

    lumaret::StatisticFields fields;
    double awk = 1e30, statistics = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", awkProgram, input}));
        const auto start = bench::Clock::now();
        lumaret::XYRun run(lumaret::XYParams{2, 3, 0, "", ""});
        fields = run.statistics(*reader.get());
        statistics = std::min(statistics, bench::secondsSince(start));
    }
    std::printf("awk, one pass of the sums %.2f s\n", awk);
    std::printf("X_Y统计 %.2f s (%.2fx)   goal <= 5x\n", statistics, statistics / awk);
    std::printf("  count %lld, %s, %s\n", static_cast<long long>(fields.count), fields.linear.fit.c_str(),
                fields.plane.fit.c_str());
    fs::remove(input);
    return 0;
}
