// The toolbox's point-set connectivity, each next to scipy on the same data:
//   添加连通分组标志 on N scattered points with about ten neighbours each
//     within the threshold, next to cKDTree.query_pairs and
//     csgraph.connected_components;
//   散点连通半径 on M points, next to scipy's Delaunay triangulation and
//     csgraph.minimum_spanning_tree over its edges;
//   平面最短路径 through P points for 100 start/end rows, next to
//     csgraph.dijkstra from the 100 end points over the same threshold graph.
// Each figure is given with the files read (and written) and without.
//
//   connectivity_bench [N (default 1000000)] [M (default 1000000)] [P (default 20000)] [folder (default /tmp)]
//
// scipy's figures are printed only when Debian's python3 with numpy and scipy is
// installed. The files are deleted at the end.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/command.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/common/output.h"
#include "toolbox/rowcol/connect_group.h"
#include "toolbox/spatial/set_measures.h"
#include "toolbox/spatial/short_path.h"

namespace fs = std::filesystem;

namespace {

// Points spread evenly over side x side, written as "x y" rows; the same
// points are returned.
std::vector<brackwell::PlanePoint> writePoints(const std::string& path, int64_t rows, double side, unsigned seed) {
    FILE* f = bench::createOrDie(path);
    // Both header lines start with %, which the script's loadtxt calls skip as comments; the data
    // starts on the third line.
    std::fprintf(f, "%% bench points\r\n%% x y\r\n");
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0, side);
    std::vector<brackwell::PlanePoint> points;
    char text[64];
    for (int64_t i = 0; i < rows; ++i) {
        std::snprintf(text, sizeof text, "%.4f %.4f", u(rng), u(rng));
        std::fprintf(f, "%s\r\n", text);
        double x = 0, y = 0;
        // The coordinates are read back from the printed text, so the returned points equal those
        // in the file: a draw of 12.34567 is written and returned as 12.3457. The timings with and
        // without files therefore work on the same data.
        std::sscanf(text, "%lf %lf", &x, &y);
        points.push_back({x, y});
    }
    std::fclose(f);
    return points;
}

// Arguments are the kind, the point file, the threshold (groups and path) and the ends file
// (path). Two times are printed: from before loading, and for the computation alone. For path, t1
// is taken again once the graph is built, so the second figure covers dijkstra only. In radius,
// np.unique drops edges shared by two triangles, since tocsr would add their lengths together. In
// path, nodes are numbered set points, then starts, then ends, so the ends begin at n + k.
const char kScipyScript[] = R"(import sys, time
import numpy as np
from scipy.spatial import cKDTree
from scipy.sparse import coo_matrix
from scipy.sparse.csgraph import connected_components, minimum_spanning_tree, dijkstra
kind, a = sys.argv[1], sys.argv[2]
t0 = time.perf_counter()
pts = np.loadtxt(a, comments='%', usecols=(0, 1))
if kind == 'path':
    ends = np.loadtxt(sys.argv[4], comments='%', usecols=(0, 1, 2, 3))
t1 = time.perf_counter()
if kind == 'groups':
    pairs = cKDTree(pts).query_pairs(float(sys.argv[3]), output_type='ndarray')
    n = len(pts)
    g = coo_matrix((np.ones(len(pairs)), (pairs[:, 0], pairs[:, 1])), shape=(n, n))
    connected_components(g, directed=False)
    t2 = time.perf_counter()
elif kind == 'radius':
    # The longest edge of the minimum spanning tree over the Delaunay edges.
    from scipy.spatial import Delaunay
    s = Delaunay(pts).simplices
    e = np.sort(np.vstack([s[:, [0, 1]], s[:, [1, 2]], s[:, [0, 2]]]), axis=1)
    e = np.unique(e, axis=0)
    d = np.hypot(*(pts[e[:, 0]] - pts[e[:, 1]]).T)
    n = len(pts)
    minimum_spanning_tree(coo_matrix((d, (e[:, 0], e[:, 1])), shape=(n, n)).tocsr()).max()
    t2 = time.perf_counter()
else:
    # The set points, then every start and end point, linked within the threshold.
    nodes = np.vstack([pts, ends[:, 0:2], ends[:, 2:4]])
    n, k = len(pts), len(ends)
    pairs = cKDTree(nodes).query_pairs(float(sys.argv[3]), output_type='ndarray')
    d = np.hypot(*(nodes[pairs[:, 0]] - nodes[pairs[:, 1]]).T)
    g = coo_matrix((d, (pairs[:, 0], pairs[:, 1])), shape=(len(nodes), len(nodes))).tocsr()
    t1 = time.perf_counter()
    dijkstra(g, directed=False, indices=np.arange(n + k, n + 2 * k))
    t2 = time.perf_counter()
print(t2 - t0, t2 - t1)
)";

// Prints our two times, then scipy's beside them when pythonTimes succeeds in filling whole and
// work. The ratios are ours divided by scipy's, so a value below 1 means ours is faster.
void compare(const char* what, double ours, double oursAlone, const std::string& script,
             const std::vector<std::string>& args, const char* tool) {
    std::printf("%s\n  ours:   %8.3f s (%.3f s without the files)\n", what, ours, oursAlone);
    double whole = 0, work = 0;
    if (bench::pythonTimes(script, args, whole, work))
        std::printf("  %s: %8.3f s (%.3f s without the files)  ours / scipy %.2f (%.2f without)\n", tool, whole,
                    work, ours / whole, oursAlone / work);
    else
        std::printf("  (python3 with numpy and scipy not found)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The arguments are positional, so naming a folder means giving all three counts first.
    const int64_t groupPoints = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const int64_t radiusPoints = argc > 2 ? std::atoll(argv[2]) : 1000000;
    const int64_t pathPoints = argc > 3 ? std::atoll(argv[3]) : 20000;
    const std::string folder = argc > 4 ? argv[4] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string groups = folder + "/connectivity_bench_groups.dat";
    const std::string radius = folder + "/connectivity_bench_radius.dat";
    const std::string set = folder + "/connectivity_bench_set.dat";
    const std::string ends = folder + "/connectivity_bench_ends.dat";
    const std::string script = folder + "/connectivity_bench_scipy.py";
    // compare hands the script on as a path, so it has to be written and closed before the first
    // comparison.
    FILE* py = bench::createOrDie(script);
    std::fputs(kScipyScript, py);
    std::fclose(py);

    // 添加连通分组标志: about ten neighbours within T, the plane, exact mode.
    const double side = 1000.0;
    // A circle of radius T holds N * pi * T^2 / side^2 points on average; setting that to 10 gives
    // T. For N = 1000000 and side 1000, T is about 1.78. Deriving T from N keeps the neighbour
    // count steady when the number of points changes.
    const double threshold = std::sqrt(10 * side * side / (M_PI * static_cast<double>(groupPoints)));
    const std::vector<brackwell::PlanePoint> cloud = writePoints(groups, groupPoints, side, 1);
    brackwell::ConnectGroupParams gp;
    gp.path = groups;
    gp.rule.mode = brackwell::CoordinateMode::PlaneDegrees;
    gp.rule.threshold = threshold;
    const double groupRun = bench::bestOf(3, [&] {
        return bench::timeOperation("添加连通分组标志", [&](tess::Feedback& f) { return brackwell::runConnectGroupAdd(gp, f); });
    });
    // Runs on the points already in memory, with the timer started inside the lambda, so neither
    // reading nor writing is counted.
    const double groupCore = bench::bestOf(3, [&] {
        const auto start = bench::Clock::now();
        brackwell::connectLabels(cloud, gp.rule);
        return bench::secondsSince(start);
    });
    // The lambdas capture gp by reference, so this must stay after the two exact-mode timings; set
    // earlier, it would change what they measure.
    gp.rule.bigFile = true;
    const double bigCore = bench::bestOf(3, [&] {
        const auto start = bench::Clock::now();
        brackwell::connectLabels(cloud, gp.rule);
        return bench::secondsSince(start);
    });
    const std::string groupTitle = "添加连通分组标志, " + std::to_string(groupPoints) + " points, about 10 neighbours each";
    // 17 significant digits carry a double through text unchanged, so scipy links points with
    // exactly the same threshold.
    compare(groupTitle.c_str(), groupRun, groupCore, script, {"groups", groups, tess::formatC("%.17g", threshold)},
            "query_pairs + connected_components");
    std::printf("  big-file mode without the files: %.3f s\n", bigCore);

    // 散点连通半径.
    const std::vector<brackwell::PlanePoint> scatter = writePoints(radius, radiusPoints, side, 2);
    brackwell::ConnectRadParams rp;
    rp.path = radius;
    const double radiusRun = bench::bestOf(3, [&] {
        return bench::timeOperation("散点连通半径", [&](tess::Feedback& f) { return brackwell::runConnectRad(rp, f); });
    });
    const double radiusCore = bench::bestOf(3, [&] {
        const auto start = bench::Clock::now();
        brackwell::connectivityRadius2(scatter);
        return bench::secondsSince(start);
    });
    const std::string radiusTitle = "散点连通半径, " + std::to_string(radiusPoints) + " points";
    compare(radiusTitle.c_str(), radiusRun, radiusCore, script, {"radius", radius}, "Delaunay + minimum_spanning_tree");

    // 平面最短路径: about eight neighbours within T, 100 start/end rows.
    const std::vector<brackwell::PlanePoint> setPoints = writePoints(set, pathPoints, side, 3);
    // Same derivation as the threshold above with 8 neighbours: 20000 points give a link length of
    // about 11.3.
    const double linkLength = std::sqrt(8 * side * side / (M_PI * static_cast<double>(pathPoints)));
    FILE* e = bench::createOrDie(ends);
    std::fprintf(e, "%% bench ends\r\n%% x1 y1 x2 y2\r\n");
    std::mt19937_64 rng(4);
    std::uniform_real_distribution<double> u(0, side);
    std::vector<std::pair<brackwell::PlanePoint, brackwell::PlanePoint>> rows;
    // The 100 rows are also counted in the printed titles and in the clean-up loop at the end, so
    // the number has to change in all of them together.
    for (int i = 0; i < 100; ++i) {
        char text[128];
        std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f", u(rng), u(rng), u(rng), u(rng));
        std::fprintf(e, "%s\r\n", text);
        brackwell::PlanePoint s, t;
        // Read back from the text for the same reason as in writePoints. The column order, start x
        // y then end x y, is the one the script slices into starts and ends.
        std::sscanf(text, "%lf %lf %lf %lf", &s.x, &s.y, &t.x, &t.y);
        rows.push_back({s, t});
    }
    std::fclose(e);
    brackwell::ShortPathParams sp;
    sp.startEndPath = ends;
    sp.setPath = set;
    sp.rule.threshold = linkLength;
    const double pathRun = bench::bestOf(3, [&] {
        return bench::timeOperation("平面最短路径", [&](tess::Feedback& f) { return brackwell::runShortPath(sp, f); });
    });
    int reached = 0;
    const double pathCore = bench::bestOf(3, [&] {
        const auto start = bench::Clock::now();
        // Building the search is inside the timed stretch, so the figure covers the constructor
        // and all 100 queries.
        brackwell::ShortPathSearch search(setPoints, sp.rule);
        // The lambda runs several times; without the reset, three rounds would report up to 300 of
        // 100 rows as reached.
        reached = 0;
        for (const auto& [s, t] : rows) reached += search.find(s, t).reached;
        return bench::secondsSince(start);
    });
    // The title uses reached, so it can only be put together after the core timing has run.
    const std::string pathTitle = "平面最短路径, " + std::to_string(pathPoints) + " points, 100 start/end rows (" +
                                  std::to_string(reached) + " reached)";
    // The order matters: the script reads the set file, threshold and ends file as its second,
    // third and fourth arguments, after the kind.
    compare(pathTitle.c_str(), pathRun, pathCore, script, {"path", set, tess::formatC("%.17g", linkLength), ends},
            "dijkstra (graph built)");

    // The output names are derived from the input paths with the suffix of each operation; a
    // changed suffix there must be repeated here or its file stays in the folder.
    std::vector<std::string> made{groups, radius, set, ends, script,
                                  tess::outputPathFor(groups, "_ConnectGroup"), tess::outputPathFor(radius, "_ConnectRad"),
                                  tess::outputPathFor(ends, "_ShortInfo")};
    // Numbered names run from 1 to 100, one per start/end row, in two families: one named after
    // the ends file and one after the set file.
    for (int64_t k = 1; k <= 100; ++k) {
        made.push_back(tess::numberedOutputPathFor(ends, "_ShortPath_%ld", k));
        made.push_back(tess::numberedOutputPathFor(set, "_ShortCut_%ld", k));
    }
    // fs::remove returns false for a path that does not exist instead of throwing, so listing a
    // name that was never written does no harm.
    for (const std::string& f : made) fs::remove(f);
    // The status does not depend on the timings or on whether scipy was found; the figures are for
    // reading only.
    return 0;
}
