// The toolbox's nearest matching on large files, each next to a standard
// tool on the same data:
//   文件同步 mode 2: a base of N rows with two sources of N/10 rows, next to
//     paste joining the base with one source row by row (the least a join
//     of two files line by line costs);
//   空间同步 mode 1: M targets against M points, next to scipy's cKDTree
//     query on the same coordinates, reading the files with numpy included,
//     and mode 2 on the same files;
//   空间半径稀化: M points, next to cKDTree.query_ball_point with the same
//     radius, reading included.
//
//   matching_bench [base rows N (default 10000000)] [points M (default 1000000)] [folder (default /tmp)]
//
// scipy's figures are printed only when Debian's python3 with numpy and scipy is
// installed. The files are deleted at the end.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "toolbox/frame/operation.h"
#include "toolbox/rowcol/space_sync.h"
#include "toolbox/rowcol/time_sync.h"
#include "toolbox/spatial/radius_thinning.h"

namespace fs = std::filesystem;

namespace {

// A timed record: time column with a random jitter, so the source times
// fall between the base's.
void writeTimes(const std::string& path, int64_t rows, double step, unsigned seed) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench times\r\n%% t a b\r\n");
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> jitter(0, step / 2), value(-100, 100);
    for (int64_t i = 0; i < rows; ++i)
        std::fprintf(f, "%.3f %.4f %.4f\r\n", static_cast<double>(i) * step + jitter(rng), value(rng), value(rng));
    std::fclose(f);
}

// Scattered points over 2 x 2 degrees at latitude 30.
void writePoints(const std::string& path, int64_t rows, unsigned seed) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench points\r\n%% lon lat g\r\n");
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> lon(120, 122), lat(30, 32), g(978000, 979000);
    for (int64_t i = 0; i < rows; ++i) std::fprintf(f, "%.6f %.6f %.3f\r\n", lon(rng), lat(rng), g(rng));
    std::fclose(f);
}

const char kScipyScript[] = R"(import sys, time
import numpy as np
from scipy.spatial import cKDTree
kind, a = sys.argv[1], sys.argv[2]
t0 = time.perf_counter()
pts = np.loadtxt(a, comments='%', usecols=(0, 1))
if kind == 'query':
    tg = np.loadtxt(sys.argv[3], comments='%', usecols=(0, 1))
t1 = time.perf_counter()
tree = cKDTree(pts)
if kind == 'query':
    tree.query(tg, k=1)
else:
    tree.query_ball_point(pts, float(sys.argv[3]), return_length=True)
t2 = time.perf_counter()
print(t2 - t0, t2 - t1)
)";

}  // namespace

int main(int argc, char** argv) {
    const int64_t baseRows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const int64_t points = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string base = folder + "/matching_bench_base.dat";
    const std::string src1 = folder + "/matching_bench_s1.dat", src2 = folder + "/matching_bench_s2.dat";
    const std::string config = folder + "/matching_bench_conf.txt";
    const std::string targets = folder + "/matching_bench_targets.dat";
    const std::string cloud = folder + "/matching_bench_points.dat";
    const std::string script = folder + "/matching_bench_scipy.py";
    const std::string pasted = folder + "/matching_bench_paste.dat";

    writeTimes(base, baseRows, 1.0, 1);
    writeTimes(src1, baseRows / 10, 10.0, 2);
    writeTimes(src2, baseRows / 10, 10.0, 3);
    FILE* c = bench::createOrDie(config);
    std::fprintf(c, "%% name time cols\r\n%s 1 2:3\r\n%s 1 2\r\n", src1.c_str(), src2.c_str());
    std::fclose(c);
    writePoints(targets, points, 4);
    writePoints(cloud, points, 5);
    FILE* py = bench::createOrDie(script);
    std::fputs(kScipyScript, py);
    std::fclose(py);

    // 文件同步, mode 2, against paste.
    bench::timeTool({"cat", base, src1, src2});  // warms the page cache
    const double paste = bench::bestOf(3, [&] { return bench::timeTool({"paste", "-d", " ", base, src1}, pasted); });
    brackwell::FileSynchParams sp;
    sp.basePath = base;
    sp.configPath = config;
    sp.mode = brackwell::TimeSyncMode::InMemory;
    const double synch = bench::bestOf(3, [&] {
        return bench::timeOperation("文件同步", [&](tess::Feedback& f) { return brackwell::runFileSynch(sp, f); });
    });
    std::printf("文件同步 mode 2, %lld base rows, two sources of %lld rows\n", static_cast<long long>(baseRows),
                static_cast<long long>(baseRows / 10));
    std::printf("  paste base source:      %8.3f s  %8.2f M rows/s\n", paste, static_cast<double>(baseRows) / paste / 1e6);
    std::printf("  文件同步:               %8.3f s  %8.2f M rows/s  (%.2f of paste's rate)\n", synch,
                static_cast<double>(baseRows) / synch / 1e6, paste / synch);

    // 空间同步, mode 1, against cKDTree.query.
    brackwell::SpaceSyncParams qp;
    qp.targetPath = targets;
    qp.syncPath = cloud;
    qp.targetX = 1;
    qp.targetY = 2;
    qp.syncX = 1;
    qp.syncY = 2;
    qp.syncColumns = {{3, "g"}};
    const double space = bench::bestOf(3, [&] {
        return bench::timeOperation("空间同步", [&](tess::Feedback& f) { return brackwell::runSpaceSync(qp, f); });
    });
    std::printf("空间同步 mode 1, %lld targets against %lld points, reading and writing included\n",
                static_cast<long long>(points), static_cast<long long>(points));
    std::printf("  空间同步:               %8.3f s\n", space);
    double whole = 0, queries = 0;
    if (bench::pythonTimes(script, {"query", cloud, targets}, whole, queries))
        std::printf("  cKDTree.query:          %8.3f s (%.3f s without numpy reading)  空间同步 / scipy %.2f\n", whole,
                    queries, space / whole);
    else
        std::printf("  (python3 with numpy and scipy not found)\n");
    // Mode 2 holds a slice of the points and a block of the targets at once,
    // reading the set again for every block.
    qp.inMemory = false;
    const double fromFiles = bench::bestOf(3, [&] {
        return bench::timeOperation("空间同步", [&](tess::Feedback& f) { return brackwell::runSpaceSync(qp, f); });
    });
    std::printf("  空间同步 mode 2:        %8.3f s  (%.2f of mode 1's time)\n", fromFiles, fromFiles / space);

    // 空间半径稀化 against cKDTree.query_ball_point.
    brackwell::RadiusWeakParams rp;
    rp.path = cloud;
    rp.xColumn = 1;
    rp.yColumn = 2;
    rp.mode = brackwell::CoordinateMode::PlaneDegrees;
    rp.radius = 0.001;
    const double weak = bench::bestOf(3, [&] {
        return bench::timeOperation("空间半径稀化", [&](tess::Feedback& f) { return brackwell::runRadiusWeak(rp, f); });
    });
    std::printf("空间半径稀化, %lld points, radius %.3f\n", static_cast<long long>(points), rp.radius);
    std::printf("  空间半径稀化:           %8.3f s\n", weak);
    if (bench::pythonTimes(script, {"ball", cloud, "0.001"}, whole, queries))
        std::printf("  cKDTree.query_ball_point: %6.3f s (%.3f s without numpy reading)  空间半径稀化 / scipy %.2f\n",
                    whole, queries, weak / whole);

    for (const std::string& f : {base, src1, src2, config, targets, cloud, script, pasted,
                                 tess::outputPathFor(base, "_Synch"), tess::outputPathFor(base, "_SynchSheet"),
                                 tess::outputPathFor(targets, "_SpaceSync"),
                                 tess::outputPathFor(targets, "_SpaceSyncSheet"),
                                 tess::outputPathFor(cloud, "_RadiusWeak")})
        fs::remove(f);
    return 0;
}
