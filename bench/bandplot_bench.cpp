// 方差范围图 over a split-format file of 10^4 sections of 100 rows each: two
// passes over every section (the spread, then the values and the band lines)
// drawn as four series per section into a chart that only counts its points,
// next to one awk pass printing each section's mean and deviation.
//
//   bandplot_bench [sections (default 10000)] [folder (default /tmp)]
//
// Goal: within 3x awk. Both counts are printed; the files are deleted at the
// end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "bench/standin_chart.h"
#include "toolbox/plots/section_plots.h"

namespace fs = std::filesystem;

namespace {

constexpr char kAwkScript[] =
    "function flush() { if (n > 0) { m = s / n;"
    "  printf \"%s %.6f %.6f\\n\", name, m, (n > 1 ? sqrt((q - n * m * m) / (n - 1)) : 0) } }"
    "NR <= 2 { next }"
    "$1 == \"%\" { flush(); name = $2; n = 0; s = 0; q = 0; next }"
    "{ n++; s += $2; q += $2 * $2 }"
    "END { flush() }";

}  // namespace

int main(int argc, char** argv) {
    const int64_t sections = argc > 1 ? std::atoll(argv[1]) : 10000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const bench::StandinCharts standin(folder, "bandplot_bench");
    if (!standin.ready()) return 1;

    const std::string input = folder + "/bandplot_bench.dat";
    const std::string printed = folder + "/bandplot_bench_awk.txt";
    if (FILE* f = bench::createOrDie(input)) {
        std::fprintf(f, "%% Survey\n%% t g\n");
        uint64_t state = 12345;
        for (int64_t k = 0; k < sections; ++k) {
            if (k > 0) std::fprintf(f, "%% S%lld\n", static_cast<long long>(k));
            for (int i = 0; i < 100; ++i) {
                state = state * 6364136223846793005ULL + 1442695040888963407ULL;
                std::fprintf(f, "%d %.3f\n", i, 978000.0 + static_cast<double>(state >> 40) * 1e-6);
            }
        }
        std::fclose(f);
    }
    std::printf("sections %lld x 100 rows, file %.1f MB\n", static_cast<long long>(sections),
                fs::file_size(input) / 1e6);

    brackwell::StdRangeParams p;
    p.path = input;
    p.multiFigure = false;
    p.column = 2;
    int64_t drawn = 0;
    const double ours = bench::bestOf(3, [&] {
        return bench::timeOperation("方差范围图", [&](tess::Feedback& feedback) {
            bench::CountingFigure chart;
            brackwell::drawStdRange(p, &chart, feedback);
            drawn = chart.points;
            return chart.series.size() == static_cast<size_t>(sections) * 4;
        });
    });
    const double awk = bench::bestOf(3, [&] { return bench::timeTool({"awk", kAwkScript, input}, printed); });
    std::string count;
    bench::captureTool({"wc", "-l", printed}, count);
    std::printf("awk one pass, mean and deviation per section   %.2f s   %s", awk, count.c_str());
    std::printf("方差范围图 two passes per section               %.2f s   %lld points (%.2fx)   goal <= 3x\n", ours,
                static_cast<long long>(drawn), ours / awk);

    for (const std::string& path : {input, printed}) fs::remove(path);
    return 0;
}
