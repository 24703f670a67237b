// 多配置统计量 and 时序区间统计 on a generated survey file, next to standard
// tools on the same data:
//   - the median of one column (单列, Mid) against `datamash -W median 2`
//     (when datamash is installed), given a copy without the header lines,
//     which it cannot read;
//   - the statistics of one column in 1000 time intervals of the time column
//     against one awk pass over the file summing a column.
//
//   quantity_stats_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goals: the median within 1.5x datamash, the intervals within 3x awk.
// The medians of both are printed; the files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/compute/quantity_stats.h"

namespace fs = std::filesystem;

namespace {

// The value of the last line of a summary.
double lastValue(const std::string& summary) {
    const size_t end = summary.find_last_not_of("\r\n");
    const size_t blank = summary.rfind(' ', end);
    return blank == std::string::npos ? 0.0 : tess::toDouble(summary.substr(blank + 1, end - blank));
}

std::string readAll(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[1 << 16];
        for (size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, got);
        std::fclose(f);
    }
    return text;
}

template <typename Params, typename Run>
double timeOperation(const Params& params, Run run) {
    tess::RecordingFeedback feedback;
    const auto start = bench::Clock::now();
    if (!run(params, feedback)) {
        std::fprintf(stderr, "operation failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
        std::exit(1);
    }
    return bench::secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/quantity_stats_bench.dat";
    const std::string bare = folder + "/quantity_stats_bench_bare.dat";
    const std::string sequence = folder + "/quantity_stats_bench_seq.dat";
    const std::string summary = tess::outputPathFor(input, "_CharStatis");
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "quantity_stats_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);
    bench::timeTool({"sed", "1,2d", input}, bare);
    // 1000 intervals of 86.4 s over the time column's day.
    if (FILE* f = std::fopen(sequence.c_str(), "wb")) {
        std::fprintf(f, "%% name start end\n");
        for (int k = 0; k < 1000; ++k) std::fprintf(f, "I%d %.1f %.1f\n", k, k * 86.4, k * 86.4 + 86.35);
        std::fclose(f);
    }

    // The median of column 2 (lon).
    brackwell::MutiDpositionParams median;
    median.path = input;
    median.inputs = brackwell::Inputs::OneFile;
    median.quantities.kind = brackwell::QuantityKind::SingleColumn;
    median.quantities.single.valueColumn = 2;
    median.choice.stat = brackwell::StatKind::Mid;
    median.choice.gain = 1.0;
    median.choice.decimals = 6;
    const bool haveDatamash = bench::runTool({"datamash", "--version"}).exitCode == 0;
    // datamash reads its standard input only.
    const std::vector<std::string> datamashMedian = {"sh", "-c", "exec datamash -W median 2 < \"$0\"", bare};
    double datamash = 0.0, mid = 0.0;
    std::string datamashText;
    for (int round = 0; round < 3; ++round) {
        if (haveDatamash) {
            const double t = bench::timeTool(datamashMedian);
            datamash = round == 0 ? t : std::min(datamash, t);
        }
        const double t = timeOperation(median, brackwell::runMutiDposition);
        mid = round == 0 ? t : std::min(mid, t);
    }
    const double ourMedian = lastValue(readAll(summary));
    if (haveDatamash) {
        bench::captureTool(datamashMedian, datamashText);
        std::printf("datamash -W median 2    %.2f s   median %s", datamash, datamashText.c_str());
        std::printf("多配置统计量 单列 Mid    %.2f s   median %.6f (%.2fx)   goal <= 1.5x\n", mid, ourMedian,
                    mid / datamash);
    } else {
        std::printf("多配置统计量 单列 Mid    %.2f s   median %.6f   (datamash not installed)\n", mid, ourMedian);
    }

    // The mean of column 8 (g) in each of 1000 intervals of column 1.
    brackwell::TimePartStaticParams parts;
    parts.parentPath = input;
    parts.timeColumn = 1;
    parts.sequencePath = sequence;
    parts.quantities.kind = brackwell::QuantityKind::SingleColumn;
    parts.quantities.single.valueColumn = 8;
    parts.choice.stat = brackwell::StatKind::Mean;
    parts.choice.gain = 1.0;
    double awk = 0.0, timePart = 0.0;
    for (int round = 0; round < 3; ++round) {
        const double a = bench::timeTool({"awk", "{ s += $8 } END { print s }", input});
        awk = round == 0 ? a : std::min(awk, a);
        const double t = timeOperation(parts, brackwell::runTimePartStatic);
        timePart = round == 0 ? t : std::min(timePart, t);
    }
    std::printf("awk one pass            %.2f s\n", awk);
    std::printf("时序区间统计 1000 intervals %.2f s (%.2fx)   goal <= 3x\n", timePart, timePart / awk);

    for (const std::string& path : {input, bare, sequence, summary}) fs::remove(path);
    return 0;
}
