// 空间距离差分 in the sphere mode next to an awk one-liner that computes the
// same column from the same generated survey file: each reads every row and
// writes it again with the distance from the previous row appended.
//
//   distances_bench [rows (default 10000000)] [folder (default /tmp)]
//
// Goal: no slower than awk. The two outputs are compared byte for byte; the
// files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/compute/distances.h"

namespace fs = std::filesystem;

namespace {

// The same column as 空间距离差分 with lon and lat (columns 2 and 3), mode 1,
// conversion 1, 4 decimals: the header kept, the column-name line extended,
// the first row 0, every line ended by CR LF.
const char kAwkProgram[] =
    "NR == 1 { printf \"%s\\r\\n\", $0; next }"
    " NR == 2 { printf \"%s dis\\r\\n\", $0; next }"
    " { x = $2; y = $3; d = 0;"
    "   if (seen) { e = (x - px) * cos(py * 0.017453292519943295); n = y - py; d = sqrt(e * e + n * n) }"
    "   printf \"%s %.4f\\r\\n\", $0, d; px = x; py = y; seen = 1 }";

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 10000000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/distances_bench.dat";
    const std::string ours = folder + "/distances_bench_SpaceDiff.dat", theirs = folder + "/distances_bench_awk.dat";
    // The generated lines are about 55 bytes long.
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(rows) * 55, "distances_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    brackwell::SpaceDiffParams params;
    params.path = input;
    params.x = 2;
    params.y = 3;
    params.mode = brackwell::CoordinateMode::SphereDegrees;
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input});

    double awk = 1e30, spaceDiff = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", kAwkProgram, input}, theirs));
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!brackwell::runSpaceDiff(params, feedback)) {
            std::fprintf(stderr, "空间距离差分 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            return 1;
        }
        spaceDiff = std::min(spaceDiff, bench::secondsSince(start));
    }
    const bool same = bench::runTool({"cmp", "-s", ours, theirs}).exitCode == 0;
    std::printf("awk one-liner %.2f s\n", awk);
    std::printf("空间距离差分 mode 1 %.2f s (%.2fx)   goal <= 1x\n", spaceDiff, spaceDiff / awk);
    std::printf("outputs %s\n", same ? "identical" : "DIFFER");

    for (const std::string& path : {input, ours, theirs}) fs::remove(path);
    return same ? 0 : 1;
}
