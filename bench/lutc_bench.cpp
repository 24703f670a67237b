// LUTC->年月日 (one column) next to gawk's strftime printing the same date
// and time in UTC after every line, over the same generated file.
//
//   lutc_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: at least as fast as gawk. The appended texts of the two outputs are
// compared line by line; the files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/rowcol/lutc_convert.h"

namespace fs = std::filesystem;

namespace {

const char kGawkProgram[] = "{print $0, strftime(\"%Y.%m.%d;%H:%M:%S\", $1, 1)}";

// Whether every data line of ours ends with the text gawk appended to it.
bool sameTimes(const std::string& ours, const std::string& theirs) {
    std::ifstream a(ours), b(theirs);
    std::string x, y;
    std::getline(a, x);  // our column-name line
    std::getline(b, y);  // gawk's copy of it
    while (std::getline(a, x)) {
        if (!x.empty() && x.back() == '\r') x.pop_back();
        if (!std::getline(b, y) || x.substr(x.rfind(' ')) != y.substr(y.rfind(' '))) return false;
    }
    return !std::getline(b, y);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    brackwell::LutcToYmdParams p;
    p.path = folder + "/lutc_bench.dat";
    p.column = 1;
    {
        FILE* f = bench::createOrDie(p.path);
        std::mt19937_64 rng(1);
        std::uniform_int_distribution<int64_t> second(0, 4102444800);  // 1970 to 2100
        std::uniform_real_distribution<double> g(978000, 983000);
        std::fprintf(f, "%% t g\n");
        for (int64_t i = 0; i < rows; ++i) std::fprintf(f, "%lld %.3f\n", static_cast<long long>(second(rng)), g(rng));
        std::fclose(f);
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(rows), fs::file_size(p.path) / 1e6);
    const std::string gawkOut = folder + "/lutc_bench_gawk.dat";
    const std::string ours = tess::outputPathFor(p.path, "_YMD");
    bench::timeTool({"cat", p.path});  // warm the page cache

    double gawk = 1e30, lutc = 1e30;
    for (int round = 0; round < 3; ++round) {
        gawk = std::min(gawk, bench::timeTool({"gawk", kGawkProgram, p.path}, gawkOut));
        lutc = std::min(lutc, bench::timeOperation("LUTC->年月日", [&](tess::Feedback& feedback) {
            int64_t invalid = 0;
            return brackwell::runLutcToYmd(p, feedback, invalid);
        }));
    }
    std::printf("gawk strftime %.2f s | LUTC->年月日 %.2f s (%.2fx), %.0f rows/s, outputs %s\n", gawk, lutc,
                lutc / gawk, static_cast<double>(rows) / lutc, sameTimes(ours, gawkOut) ? "agree" : "DIFFER");
    for (const std::string& path : {p.path, gawkOut, ours}) fs::remove(path);
    return 0;
}
