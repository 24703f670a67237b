// The folder-tree walk of the file list dialog next to find(1) on the same
// generated tree: a hundred folders of a thousand files each, with a link
// loop in every folder.
//
//   dialogs_bench [files (default 100000)] [folder (default /tmp)]
//
// Goals: the walk within 1.5x `find -type f` (which does not follow links
// either; it does not sort, the walk does), and the longest stretch between two looks at the event queue
// stays far below what a user notices (a tenth of a second). The tree is
// deleted at the end.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/dialogs/folder_walk.h"

namespace fs = std::filesystem;
using bench::Clock;

namespace {

double runFind(const std::string& root) {
    bench::ToolRun run = bench::runTool({"find", root, "-type", "f"});
    if (!run.started) std::fprintf(stderr, "cannot start find\n");
    return run.seconds;
}

}  // namespace

int main(int argc, char** argv) {
    long long files = argc > 1 ? std::atoll(argv[1]) : 100000;
    std::string base = argc > 2 ? argv[2] : "/tmp";
    std::string pattern = base + "/tess_dialogs_bench_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string root = buf.data();
    const long long perFolder = 1000;
    for (long long i = 0; i < files; ++i) {
        fs::path folder = fs::path(root) / ("d" + std::to_string(i / perFolder));
        if (i % perFolder == 0) {
            fs::create_directory(folder);
            fs::create_directory_symlink("..", folder / "up");
        }
        FILE* fp = std::fopen((folder / ("f" + std::to_string(i) + ".dat")).c_str(), "wb");
        if (fp) std::fclose(fp);
    }

    // Three runs each, turn about; the medians are compared.
    std::vector<double> walks, finds;
    double longestGap = 0;
    size_t found = 0;
    for (int run = 0; run < 3; ++run) {
        std::vector<std::string> paths;
        Clock::time_point last = Clock::now();
        double gap = 0;
        auto start = Clock::now();
        quesmer::walkFolderTree(root, paths, [&](int64_t) {
            gap = std::max(gap, bench::secondsSince(last));
            last = Clock::now();
            return true;
        });
        gap = std::max(gap, bench::secondsSince(last));
        walks.push_back(bench::secondsSince(start));
        longestGap = std::max(longestGap, gap);
        found = paths.size();
        finds.push_back(runFind(root));
    }
    const double walk = bench::median(walks), find = bench::median(finds);
    std::printf("files %zu (medians of 3)\n", found);
    std::printf("walkFolderTree   %.3f s (%.2fx; longest stretch without a look at events %.4f s)   goal <= 1.5x\n", walk,
                walk / find, longestGap);
    std::printf("find -type f     %.3f s\n", find);
    std::error_code ec;
    fs::remove_all(root, ec);
    return found == static_cast<size_t>(files) ? 0 : 1;
}
