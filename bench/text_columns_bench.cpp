// 统一列宽 next to `column -t`, and 列符替换 (substring mode, whole row) next
// to `sed 's/a/b/g'`, over the same generated file.
//
//   text_columns_bench [megabytes (default 1000)] [folder (default /tmp)]
//
// Goal: each within a small multiple of the standard tool. The replacement's
// output is compared with sed's byte for byte; the files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/output.h"
#include "toolbox/rowcol/text_columns.h"

namespace fs = std::filesystem;

namespace {

bool sameBytes(const std::string& a, const std::string& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(x), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(y), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 1000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string path = folder + "/text_columns_bench.dat";
    {
        // No header: sed and column see the same lines the operations rewrite.
        FILE* f = bench::createOrDie(path);
        std::mt19937_64 rng(1);
        std::uniform_int_distribution<int> width(1, 12);
        std::uniform_int_distribution<int> letter('a', 'e');
        int64_t written = 0;
        std::string row;
        while (written < megabytes * 1000000) {
            row.clear();
            for (int c = 0; c < 6; ++c) {
                if (c) row += ' ';
                for (int k = width(rng); k > 0; --k) row += static_cast<char>(letter(rng));
            }
            row += "\r\n";  // the rows the operations write end so too
            std::fwrite(row.data(), 1, row.size(), f);
            written += static_cast<int64_t>(row.size());
        }
        std::fclose(f);
    }
    std::printf("file %.1f MB\n", fs::file_size(path) / 1e6);
    bench::timeTool({"cat", path});  // warm the page cache

    const std::string sedOut = folder + "/text_columns_bench_sed.dat";
    brackwell::CharReplaceParams replace;
    replace.path = path;
    replace.map = {{"a", "b"}};
    brackwell::SameWideParams wide;
    wide.path = path;
    double sed = 1e30, ours = 1e30, column = 1e30, same = 1e30;
    for (int round = 0; round < 3; ++round) {
        sed = std::min(sed, bench::timeTool({"sed", "s/a/b/g", path}, sedOut));
        ours = std::min(ours, bench::timeOperation("列符替换", [&](tess::Feedback& feedback) {
            return brackwell::runCharReplace(replace, feedback);
        }));
        column = std::min(column, bench::timeTool({"column", "-t", path}));
        same = std::min(same, bench::timeOperation("统一列宽", [&](tess::Feedback& feedback) {
            return brackwell::runSameWide(wide, feedback);
        }));
    }
    const std::string replaced = tess::outputPathFor(path, "_CharReplace");
    std::printf("sed s/a/b/g %.2f s | 列符替换 %.2f s (%.2fx), outputs %s\n", sed, ours, ours / sed,
                sameBytes(replaced, sedOut) ? "agree" : "DIFFER");
    std::printf("column -t %.2f s | 统一列宽 %.2f s (%.2fx)\n", column, same, same / column);
    if (!std::getenv("KEEP")) for (const std::string& p : {path, sedOut, replaced, tess::outputPathFor(path, "_SameWide")}) fs::remove(p);
    return 0;
}
