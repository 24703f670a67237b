// 凸封闭边界提取 on scattered points next to scipy.spatial.ConvexHull (qhull)
// on the same file, both reading the file themselves; 一般封闭边界提取 in
// its shrink model (θ 100) on fewer points, next to the same hull of those;
// and 封闭区域扩展 on dense borders (a circle, general method; a square
// sampled along its sides, strictly convex method, every point but the
// corners straight through) next to shapely's mitred buffer of the same
// polygon, when Debian's python3-shapely is installed.
//
//   borders_bench [convex points (default 10000000)] [shrink points (default 100000)] [folder (default /tmp)]
//                 [border vertices (default 1000000)]
//
// Prints the times and their ratios. The files are deleted at the end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "toolbox/spatial/borders.h"
#include "toolbox/spatial/region_figures.h"

namespace fs = std::filesystem;

namespace {

// numpy parses the numbers after the two header lines in one call, the
// fastest way it has to read such a file, into pts (x, y).
#define READ_POINTS                                 \
    "import sys, numpy as np\n"                     \
    "with open(sys.argv[1], 'rb') as f:\n"          \
    "    f.readline(); f.readline()\n"              \
    "    v = np.fromstring(f.read(), sep=' ')\n"    \
    "pts = v.reshape(-1, 3)[:, 1:3]\n"

// qhull takes them.
const char kHull[] = READ_POINTS
    "from scipy.spatial import ConvexHull\n"
    "print(len(ConvexHull(pts).vertices))\n";

// Points spread evenly over a box a degree across, the usual cloud to take
// a hull of: "n x y".
void writePoints(const std::string& path, int64_t n, uint64_t seed) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench points\r\n%% n x y\r\n");
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    for (int64_t i = 0; i < n; ++i) {
        const double x = 120 + u(rng), y = 30 + u(rng);
        std::fprintf(f, "%lld %.7f %.7f\r\n", static_cast<long long>(i), x, y);
    }
    std::fclose(f);
}

const char kBuffer[] = READ_POINTS
    "from shapely.geometry import Polygon\n"
    "print(len(Polygon(pts).buffer(1.0, join_style=2, mitre_limit=10.0).exterior.coords))\n";

// A closed border of n vertices: "n x y".
void writeBorder(const std::string& path, int64_t n, bool circle) {
    FILE* f = bench::createOrDie(path);
    std::fprintf(f, "%% bench border\r\n%% n x y\r\n");
    const int64_t side = n / 4;
    for (int64_t i = 0; i < n; ++i) {
        double x, y;
        if (circle) {
            x = 500 + 400 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
            y = 500 + 400 * std::sin(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
        } else {
            const double t = 1000.0 * static_cast<double>(i % side) / static_cast<double>(side);
            const int64_t k = i / side;
            x = k == 0 ? t : k == 1 ? 1000 : k == 2 ? 1000 - t : 0;
            y = k == 0 ? 0 : k == 1 ? t : k == 2 ? 1000 : 1000 - t;
        }
        std::fprintf(f, "%lld %.6f %.6f\r\n", static_cast<long long>(i), x, y);
    }
    std::fclose(f);
}

double timeHull(const std::string& path) {
    return bench::bestOf(3, [&] { return bench::timeTool({"/usr/bin/python3", "-c", kHull, path}); });
}

int64_t borderRows(const std::string& path) {
    std::string out;
    if (!bench::captureTool({"wc", "-l", path}, out)) return -1;
    return std::atoll(out.c_str()) - 2;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t convexPoints = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const int64_t shrinkPoints = argc > 2 ? std::atoll(argv[2]) : 100000;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string big = folder + "/borders_bench_big.dat";
    const std::string small = folder + "/borders_bench_small.dat";
    const std::string bigOut = folder + "/borders_bench_big_CloseBord.dat";
    const std::string smallOut = folder + "/borders_bench_small_CloseBord.dat";
    writePoints(big, convexPoints, 1);
    writePoints(small, shrinkPoints, 2);
    bench::timeTool({"cat", big});  // warms the page cache

    brackwell::CloseBordParams convex;
    convex.path = big;
    convex.xColumn = 2;
    convex.yColumn = 3;
    const double hullBig = timeHull(big);
    const double ours = bench::bestOf(3, [&] {
        return bench::timeOperation("凸封闭边界提取", [&](tess::Feedback& f) { return brackwell::runCloseBord(convex, f); });
    });
    std::printf("%lld points (%.1f MB)\n", static_cast<long long>(convexPoints),
                static_cast<double>(fs::file_size(big)) / 1e6);
    std::printf("scipy ConvexHull, reading included: %8.3f s\n", hullBig);
    std::printf("凸封闭边界提取:                     %8.3f s (%lld corners)\n", ours,
                static_cast<long long>(borderRows(bigOut)));
    std::printf("凸封闭边界提取 / ConvexHull:        %8.2f\n", ours / hullBig);

    brackwell::CloseBordProParams shrink;
    shrink.path = small;
    shrink.xColumn = 2;
    shrink.yColumn = 3;
    shrink.model = 1;
    shrink.angle = 100;
    const double hullSmall = timeHull(small);
    const double shrunk = bench::bestOf(3, [&] {
        return bench::timeOperation("一般封闭边界提取", [&](tess::Feedback& f) { return brackwell::runCloseBordPro(shrink, f); });
    });
    std::printf("%lld points\n", static_cast<long long>(shrinkPoints));
    std::printf("scipy ConvexHull, reading included: %8.3f s\n", hullSmall);
    std::printf("一般封闭边界提取, shrink, θ 100:    %8.3f s (%lld border rows)\n", shrunk,
                static_cast<long long>(borderRows(smallOut)));
    std::printf("shrink / ConvexHull:                %8.2f\n", shrunk / hullSmall);

    const int64_t borderVertices = argc > 4 ? std::atoll(argv[4]) : 1000000;
    const std::string border = folder + "/borders_bench_border.dat";
    const std::string borderOut = folder + "/borders_bench_border_CloseExtend.dat";
    for (const bool circle : {true, false}) {
        writeBorder(border, borderVertices, circle);
        brackwell::CloseExtendParams extend;
        extend.path = border;
        extend.x = 2;
        extend.y = 3;
        extend.method = circle ? 2 : 1;
        const double offset = bench::bestOf(3, [&] {
            return bench::timeOperation("封闭区域扩展", [&](tess::Feedback& f) { return brackwell::runCloseExtend(extend, f); });
        });
        std::printf("%lld border vertices, %s\n", static_cast<long long>(borderVertices),
                    circle ? "a circle, general method" : "a sampled square, strictly convex method");
        std::printf("封闭区域扩展:                       %8.3f s\n", offset);
        std::string out;
        if (bench::captureTool({"/usr/bin/python3", "-c", "import shapely"}, out)) {
            const double buffer =
                bench::bestOf(3, [&] { return bench::timeTool({"/usr/bin/python3", "-c", kBuffer, border}); });
            std::printf("shapely buffer, reading included:   %8.3f s\n", buffer);
            std::printf("封闭区域扩展 / buffer:              %8.2f\n", offset / buffer);
        } else {
            std::printf("(python3-shapely not installed)\n");
        }
    }
    for (const std::string& f : {big, small, bigOut, smallOut, border, borderOut}) fs::remove(f);
    return 0;
}
