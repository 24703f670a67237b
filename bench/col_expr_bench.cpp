// 列值整理 with three expression columns next to the awk one-liner that
// prints the same three values, over the same generated survey file.
//
//   col_expr_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: within 2x of awk. The values of the two outputs are compared line
// by line (ours has CR LF and its column-name line, awk's starts with the
// two header lines read as numbers); the files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/rowcol/col_expr.h"

namespace fs = std::filesystem;

namespace {

const char kAwkProgram[] = "{printf \"%.6f %.6f %.6f\\n\", $1*2, $2-$1, sqrt($3)}";

// Whether every data line of ours is the matching line of awk's.
bool sameValues(const std::string& ours, const std::string& theirs) {
    std::ifstream a(ours), b(theirs);
    std::string x, y;
    std::getline(a, x);                        // our column-name line
    std::getline(b, y) && std::getline(b, y);  // awk's two header lines
    while (std::getline(a, x)) {
        if (!x.empty() && x.back() == '\r') x.pop_back();
        if (!std::getline(b, y) || x != y) return false;
    }
    return !std::getline(b, y);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/col_expr_bench.dat";
    const std::string ours = folder + "/col_expr_bench_ColAdd.dat", theirs = folder + "/col_expr_bench_awk.dat";
    // The generated lines are about 55 bytes long.
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "col_expr_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    brackwell::ColExprParams params;
    params.path = input;
    params.keepHeader = false;
    params.plan = {{true, "a", "X1*2", 6}, {true, "b", "X2-X1", 6}, {true, "c", "sqrt(X3)", 6}};
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input});

    double awk = 1e30, colAdd = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", kAwkProgram, input}, theirs));
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!brackwell::runColExpr(params, feedback)) {
            std::fprintf(stderr, "列值整理 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            return 1;
        }
        colAdd = std::min(colAdd, bench::secondsSince(start));
    }
    const bool same = sameValues(ours, theirs);
    std::printf("awk one-liner %.2f s\n", awk);
    std::printf("列值整理 (3 expressions) %.2f s (%.2fx)   goal <= 2x\n", colAdd, colAdd / awk);
    std::printf("values %s\n", same ? "identical" : "DIFFER");

    for (const std::string& path : {input, ours, theirs}) fs::remove(path);
    return same ? 0 : 1;
}
