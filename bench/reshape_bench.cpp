// 文件转置 in general mode next to `datamash transpose` (which holds its whole
// input in memory), and 区间交集 on two sets with few overlaps next to
// `sort -g` of both files.
//
//   reshape_bench [columns (default 1000)] [rows (default 100000)] [intervals (default 100000)] [folder (default /tmp)]
//
// Prints the times and their ratios. The files are deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/rowcol/file_reshape.h"
#include "toolbox/spatial/interval_sets.h"

namespace fs = std::filesystem;

namespace {

// A body of small integers, columns separated by tabs so datamash reads it
// as it is (no header: datamash would transpose it too).
void writeTable(const std::string& path, int64_t cols, int64_t rows) {
    FILE* f = bench::createOrDie(path);
    std::mt19937 rng(7);
    std::string line;
    for (int64_t r = 0; r < rows; ++r) {
        line.clear();
        for (int64_t c = 0; c < cols; ++c) {
            if (c) line.push_back('\t');
            line += std::to_string(rng() % 100000);
        }
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), f);
    }
    std::fclose(f);
}

// Short intervals spread far apart, so few of the two sets meet.
void writeIntervals(const std::string& path, int64_t n, uint64_t seed) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% a b\r\n");
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> start(0, 1e9), length(0, 50);
    for (int64_t i = 0; i < n; ++i) {
        const double lo = start(rng);
        std::fprintf(f, "%.3f %.3f\r\n", lo, lo + length(rng));
    }
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t cols = argc > 1 ? std::atoll(argv[1]) : 1000;
    const int64_t rows = argc > 2 ? std::atoll(argv[2]) : 100000;
    const int64_t intervals = argc > 3 ? std::atoll(argv[3]) : 100000;
    const std::string folder = argc > 4 ? argv[4] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);

    const std::string table = folder + "/reshape_bench.dat";
    writeTable(table, cols, rows);
    bench::timeTool({"cat", table});  // warms the page cache
    // datamash reads standard input: the file given to it by the shell.
    const double datamashFile = bench::bestOf(2, [&] {
        return bench::timeTool({"sh", "-c", "datamash transpose < \"$0\"", table},
                               folder + "/reshape_bench_datamash.dat");
    });
    brackwell::FileTposeParams tpose;
    tpose.path = table;
    const double ours = bench::bestOf(2, [&] {
        return bench::timeOperation("文件转置", [&](tess::Feedback& f) { return brackwell::runFileTpose(tpose, f); });
    });
    std::printf("文件转置 %lld x %lld: general mode %.2f s, datamash transpose %.2f s, ratio %.2f\n",
                static_cast<long long>(cols), static_cast<long long>(rows), ours, datamashFile, ours / datamashFile);

    const std::string a = folder + "/reshape_bench_a.dat", b = folder + "/reshape_bench_b.dat";
    writeIntervals(a, intervals, 1);
    writeIntervals(b, intervals, 2);
    const double sort = bench::bestOf(3, [&] { return bench::timeTool({"sort", "-g", a, b}); });
    brackwell::InterSetParams inter{{a, 1, 2, brackwell::BoundOrder::Increasing},
                                    {b, 1, 2, brackwell::BoundOrder::Increasing}};
    const double ourInter = bench::bestOf(3, [&] {
        return bench::timeOperation("区间交集", [&](tess::Feedback& f) { return brackwell::runInterSet(inter, f); });
    });
    std::printf("区间交集 2 x %lld: %.3f s, sort -g of both %.3f s, ratio %.2f\n", static_cast<long long>(intervals),
                ourInter, sort, ourInter / sort);

    for (const std::string& f : {table, folder + "/reshape_bench_datamash.dat", folder + "/reshape_bench_Tpose.dat", a, b,
                                 folder + "/reshape_bench_a_InterSet.dat"})
        fs::remove(f);
    return 0;
}
