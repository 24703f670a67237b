// 时序区间图's row selection: the rows of a generated survey file (the time
// in column 1) that fall in each of 1000 intervals, drawn as one series per
// interval into a chart that only counts its points, next to one awk pass
// printing the rows that fall in any interval (a binary search over the
// intervals' starts, as sorted as they are written).
//
//   timepart_bench [rows (default 1000000)] [folder (default /tmp)]
//
// Goal: within 3x awk. Both counts of rows are printed; the files are
// deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "bench/standin_chart.h"
#include "toolbox/plots/curve_plots.h"

namespace fs = std::filesystem;

namespace {

constexpr char kAwkScript[] =
    "NR == FNR { if (FNR > 1) { n++; s[n] = $2; e[n] = $3 } next }"
    "FNR > 2 { t = $1; lo = 1; hi = n; k = 0;"
    "  while (lo <= hi) { m = int((lo + hi) / 2); if (s[m] <= t) { k = m; lo = m + 1 } else hi = m - 1 }"
    "  if (k > 0 && t <= e[k]) print }";

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const bench::StandinCharts standin(folder, "timepart_bench");
    if (!standin.ready()) return 1;

    const std::string input = folder + "/timepart_bench.dat";
    const std::string sequence = folder + "/timepart_bench_seq.dat";
    const std::string selected = folder + "/timepart_bench_awk.dat";
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "timepart_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);
    // 1000 intervals of 43.2 s every 86.4 s of the time column's day.
    if (FILE* f = bench::createOrDie(sequence)) {
        std::fprintf(f, "%% name start end\n");
        for (int k = 0; k < 1000; ++k) std::fprintf(f, "I%d %.1f %.1f\n", k, k * 86.4, k * 86.4 + 43.2);
        std::fclose(f);
    }

    brackwell::TimePartParams p;
    p.parentPath = input;
    p.sequencePath = sequence;
    p.multiFigure = false;
    p.settings.kind = p.config.kind = brackwell::CurveKind::SingleColumns;
    p.config.single.name = "g";
    p.config.single.figureName = "Fig";
    p.config.single.x1 = 1;
    p.config.single.y1 = 8;
    int64_t drawn = 0;
    const double ours = bench::bestOf(3, [&] {
        return bench::timeOperation("时序区间图", [&](tess::Feedback& feedback) {
            bench::CountingFigure chart;
            brackwell::drawTimePart(p, &chart, feedback);
            drawn = chart.points;
            return chart.series.size() == 1000;
        });
    });
    const double awk = bench::bestOf(3, [&] { return bench::timeTool({"awk", kAwkScript, sequence, input}, selected); });
    std::string count;
    bench::captureTool({"wc", "-l", selected}, count);
    std::printf("awk one pass, rows in any interval   %.2f s   %s", awk, count.c_str());
    std::printf("时序区间图 1000 intervals             %.2f s   %lld points (%.2fx)   goal <= 3x\n", ours,
                static_cast<long long>(drawn), ours / awk);

    for (const std::string& path : {input, sequence, selected}) fs::remove(path);
    return 0;
}
