// 测线附近选取 (near, degrees) on a long track against a winding centre line
// of many vertices, next to awk copying the same file's rows to a file of its
// own ('$1 >= 0' keeps every row): the least any tool must do to read the
// track and write rows out.
//
//   lines_bench [rows (default 10000000)] [vertices (default 10000)] [folder (default /tmp)]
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
#include "toolbox/spatial/lines.h"

namespace fs = std::filesystem;

namespace {

// A survey line winding east from (120, 30) over about one degree.
void writeCentre(const std::string& path, int64_t vertices) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% X Y\r\n");
    for (int64_t i = 0; i < vertices; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(vertices);
        std::fprintf(f, "%.8f %.8f\r\n", 120.0 + t, 30.0 + 0.2 * std::sin(40 * t) + 0.01 * std::cos(900 * t));
    }
    std::fclose(f);
}

// A track wandering over the line's box and around it.
void writeTrack(const std::string& path, int64_t rows) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench track\r\n%% t lon lat g\r\n");
    std::mt19937_64 rng(5);
    std::normal_distribution<double> step(0, 0.002), g(978000, 5);
    double x = 120.5, y = 30.0;
    for (int64_t t = 0; t < rows; ++t) {
        x = std::clamp(x + step(rng), 119.9, 121.1);
        y = std::clamp(y + step(rng), 29.6, 30.4);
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
    const std::string centre = folder + "/lines_bench_centre.dat";
    const std::string track = folder + "/lines_bench_track.dat";
    const std::string ours = folder + "/lines_bench_track_Side.dat";
    const std::string awkOut = folder + "/lines_bench_awk.dat";
    writeCentre(centre, vertices);
    writeTrack(track, rows);
    std::printf("%lld rows (%.1f MB) against a centre line of %lld vertices\n", static_cast<long long>(rows),
                static_cast<double>(fs::file_size(track)) / 1e6, static_cast<long long>(vertices));
    bench::timeTool({"cat", track});  // warms the page cache

    brackwell::FileNearFileParams p;
    p.trackPath = track;
    p.inputs = brackwell::Inputs::OneFile;
    p.xColumn = 2;
    p.yColumn = 3;
    p.radius = 0.05;
    p.coordinateMode = 1;
    p.selection = 1;
    p.centrePath = centre;
    p.centreMode = 1;
    p.centreXColumn = 1;
    p.centreYColumn = 2;

    double awk = 1e30, near = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", "$1 >= 0", track}, awkOut));
        near = std::min(near, bench::timeOperation("测线附近选取", [&](tess::Feedback& f) { return brackwell::runFileNearFile(p, f); }));
    }
    std::printf("awk '$1 >= 0', every row:   %8.3f s\n", awk);
    std::printf("测线附近选取, near:         %8.3f s (%lld rows kept)\n", near,
                static_cast<long long>(lineCount(ours) - 2));
    std::printf("测线附近选取 / awk:         %8.2f\n", near / awk);
    for (const std::string& f : {centre, track, ours, awkOut}) fs::remove(f);
    return 0;
}
