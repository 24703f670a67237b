// 封闭区域选取 in mode 1 (inside) on a long track against one region of many
// vertices, next to awk copying the same file's rows to a file of its own
// ('$1 >= 0' keeps every row): the least any tool must do to read the track
// and write rows out.
//
//   closed_bench [rows (default 10000000)] [vertices (default 10000)] [folder (default /tmp)]
//
// Prints both times, their ratio and the rows kept. The files are deleted at
// the end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "toolbox/spatial/closed_choice.h"

namespace fs = std::filesystem;

namespace {

// A wobbly ring around (120.5, 30.25), about half a degree across.
void writeRegion(const std::string& path, int64_t vertices) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% X Y\r\n");
    for (int64_t i = 0; i < vertices; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / static_cast<double>(vertices);
        const double r = 0.25 + 0.04 * std::sin(17 * a) + 0.01 * std::cos(301 * a);
        std::fprintf(f, "%.8f %.8f\r\n", 120.5 + r * std::cos(a), 30.25 + r * std::sin(a));
    }
    std::fclose(f);
}

// A survey track wandering over the region's box and around it.
void writeTrack(const std::string& path, int64_t rows) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench track\r\n%% t lon lat g\r\n");
    std::mt19937_64 rng(3);
    std::normal_distribution<double> step(0, 0.002), g(978000, 5);
    double x = 120.5, y = 30.25;
    for (int64_t t = 0; t < rows; ++t) {
        x += step(rng);
        y += step(rng);
        if (std::fabs(x - 120.5) > 0.4) x = 120.5 + (x > 120.5 ? 0.4 : -0.4);
        if (std::fabs(y - 30.25) > 0.4) y = 30.25 + (y > 30.25 ? 0.4 : -0.4);
        std::fprintf(f, "%lld %.6f %.6f %.3f\r\n", static_cast<long long>(t), x, y, g(rng));
    }
    std::fclose(f);
}

int64_t lineCount(const std::string& path) {
    std::string out;
    if (!bench::captureTool({"wc", "-l", path}, out)) return -1;
    return std::atoll(out.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const int64_t vertices = argc > 2 ? std::atoll(argv[2]) : 10000;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string region = folder + "/closed_bench_region.dat";
    const std::string track = folder + "/closed_bench_track.dat";
    const std::string ours = folder + "/closed_bench_track_Closed.dat";
    const std::string awkOut = folder + "/closed_bench_awk.dat";
    writeRegion(region, vertices);
    writeTrack(track, rows);
    std::printf("%lld rows (%.1f MB) against one region of %lld vertices\n", static_cast<long long>(rows),
                static_cast<double>(fs::file_size(track)) / 1e6, static_cast<long long>(vertices));
    bench::timeTool({"cat", track});  // warms the page cache

    brackwell::FileInClosedParams p;
    p.regions.path = region;
    p.regions.columns = {1, 2, 0, 0};
    p.path = track;
    p.x = 2;
    p.y = 3;
    p.mode = 1;
    p.eps = 1.0e-4;

    double awk = 1e30, closed = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", "$1 >= 0", track}, awkOut));
        const auto start = bench::Clock::now();
        tess::RecordingFeedback feedback;
        if (!brackwell::runFileInClosed(p, feedback)) {
            std::fprintf(stderr, "封闭区域选取 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            return 1;
        }
        closed = std::min(closed, bench::secondsSince(start));
    }
    std::printf("awk '$1 >= 0', every row:   %8.3f s\n", awk);
    std::printf("封闭区域选取, mode 1:       %8.3f s (%lld rows kept)\n", closed,
                static_cast<long long>(lineCount(ours) - 2));
    std::printf("封闭区域选取 / awk:         %8.2f\n", closed / awk);
    for (const std::string& f : {region, track, ours, awkOut}) fs::remove(f);
    return 0;
}
