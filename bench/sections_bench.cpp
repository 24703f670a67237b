// The section walker over a split-format file, every section walked twice
// as the band and distribution plots walk it (a pass for the statistics, a
// second from the section's start), next to one awk pass summing a column
// of the same file: the least any tool must do to read every row once.
//
//   sections_bench [sections (default 10000)] [rows per section (default 100)] [folder (default /tmp)]
//
// Prints both times and their ratio. The file is deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "toolbox/frame/operation.h"
#include "toolbox/frame/sections.h"

namespace fs = std::filesystem;

namespace {

void generate(const std::string& path, int64_t sections, int64_t rows) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror("generate");
        std::exit(1);
    }
    std::mt19937_64 rng(1);
    std::normal_distribution<double> g(978000, 5);
    for (int64_t s = 1; s <= sections; ++s) {
        std::fprintf(f, "%%%lld Line_%lld\r\n", static_cast<long long>(s), static_cast<long long>(s));
        if (s == 1) std::fprintf(f, "%% t g\r\n");
        for (int64_t r = 0; r < rows; ++r) std::fprintf(f, "%lld %.4f\r\n", static_cast<long long>(r), g(rng));
    }
    std::fclose(f);
}

// Both passes over every section; returns the sum of column 2 over both.
double walkTwice(const std::string& path, int64_t& rowsSeen) {
    tess::RecordingFeedback feedback;
    brackwell::Operation op("Fun_StdRange", feedback);
    double sum = 0;
    rowsSeen = 0;
    const bool ok = op.forEachInput(path, brackwell::Inputs::OneFile, [&](brackwell::Input& in) {
        brackwell::SectionWalker walk(in.reader, "first", [&] { return op.newReader(); });
        while (walk.nextSection()) {
            for (int pass = 0; pass < 2; ++pass) {
                if (pass == 1 && !walk.rewind()) return false;
                while (walk.nextRow()) {
                    sum += tess::toDouble(in.reader.GetField(2));
                    ++rowsSeen;
                }
            }
        }
        return true;
    });
    if (!ok) {
        std::fprintf(stderr, "walk failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
        std::exit(1);
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t sections = argc > 1 ? std::atoll(argv[1]) : 10000;
    const int64_t rows = argc > 2 ? std::atoll(argv[2]) : 100;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string path = folder + "/sections_bench.dat";
    generate(path, sections, rows);
    std::printf("%lld sections x %lld rows, %.1f MB\n", static_cast<long long>(sections),
                static_cast<long long>(rows), fs::file_size(path) / 1e6);
    bench::timeTool({"cat", path});  // warms the page cache

    double awk = 1e30, walker = 1e30, sum = 0;
    int64_t seen = 0;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", "{ s += $2 } END { print s }", path}));
        const auto start = bench::Clock::now();
        sum = walkTwice(path, seen);
        walker = std::min(walker, bench::secondsSince(start));
    }
    std::printf("awk, one pass:             %8.3f s\n", awk);
    std::printf("section walker, two passes: %8.3f s (%lld rows, sum %.1f)\n", walker, static_cast<long long>(seen),
                sum);
    std::printf("walker / awk:              %8.2f\n", walker / awk);
    fs::remove(path);
    return seen == 2 * sections * rows ? 0 : 1;
}
