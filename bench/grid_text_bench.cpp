// Ophrand's Grd文本化 next to od writing the same grid's floats as text.
//
//   grid_text_bench [nodes per side (default 4000)] [folder (default /tmp)]
//
// Goal: within 2 times `od -An -tf4 -v`. Our text holds x, y and the value
// of every node, od's only the values; the files are deleted at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "companions/customplot/grid_to_text.h"
#include "libs/common/library.h"

namespace fs = std::filesystem;

namespace {

// Appends the value's bytes as they lie in memory, so numbers land in the file in the machine's
// own byte order, with no padding between fields.
template <typename T>
void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// The header takes 4 + 2*2 + 6*8 = 56 bytes and the floats follow row by row, so side 4000 gives
// 56 + 4*4000*4000 = 64000056 bytes.
bool writeGrid(const std::string& path, uint16_t side) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::string head = "DSBB";
    put<uint16_t>(head, side);
    put<uint16_t>(head, side);
    for (double d : {0.0, 40.0, 10.0, 50.0, -100.0, 100.0}) put<double>(head, d);
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    std::vector<float> row(side);
    for (uint32_t r = 0; r < side && ok; ++r) {
        // The product stays within -100 to 100, the last two doubles of the header.
        for (uint32_t c = 0; c < side; ++c) row[c] = static_cast<float>(100 * std::sin(r * 0.01) * std::cos(c * 0.013));
        ok = std::fwrite(row.data(), sizeof(float), side, f) == side;
    }
    // fclose comes first so that the file is closed even after a failed write; its result counts
    // because buffered data may only reach the disk here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    const long side = argc > 1 ? std::atol(argv[1]) : 4000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    // The header holds the side in 16 bits: 65536 would become 0 in the cast below.
    if (side < 2 || side > 65535) {
        std::fprintf(stderr, "nodes per side: 2 to 65535\n");
        return 1;
    }
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string grid = folder + "/grid_text_bench.grd";
    // The run is given only the grid's path, so this must be the name it writes to; the size and
    // the removal below rely on it.
    const std::string ours = ophrand::gridTextPathFor(grid);
    const std::string theirs = folder + "/grid_text_bench_od.txt";
    if (!writeGrid(grid, static_cast<uint16_t>(side))) {
        std::perror(grid.c_str());
        return 1;
    }
    std::printf("grid %ld x %ld, %.1f MB\n", side, side, fs::file_size(grid) / 1e6);

    LibHolder penwold("Penwold.dll");
    const auto create = penwold.find<PenwoldCreateFn>("Fun_Create");
    auto runOurs = [&] {
        ophrand::GridToTextParams p;
        p.path = grid;
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!ophrand::runGridToText(p, create, feedback)) {
            std::fprintf(stderr, "Grd文本化 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            std::exit(1);
        }
        return bench::secondsSince(start);
    };
    bench::timeTool({"cat", grid}, "/dev/null");

    double od = 1e30, text = 1e30;
    for (int round = 0; round < 3; ++round) {
        // -v keeps od from folding repeated lines into one "*". od also prints the 56 header
        // bytes, as 14 extra floats.
        od = std::min(od, bench::timeTool({"od", "-An", "-tf4", "-v", grid}, theirs));
        text = std::min(text, runOurs());
    }
    std::printf("od -An -tf4 -v %.2f s, %.1f MB\n", od, fs::file_size(theirs) / 1e6);
    // The ratio is only printed; missing the goal doesn't change the exit code.
    std::printf("Grd文本化      %.2f s, %.1f MB (%.2f x od)\n", text, fs::file_size(ours) / 1e6, text / od);
    fs::remove(grid);
    fs::remove(ours);
    fs::remove(theirs);
    return 0;
}
