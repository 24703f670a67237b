// The toolbox's H格式化 next to xxd on the same generated file: both write 16
// bytes a line as hexadecimal digits beside the characters.
//
//   hexdump_bench [size in MB (default 1024)] [folder (default /tmp)]
//
// Goal: within 2 times xxd. The file holds random bytes with a line end now
// and then, as binary records and protocol streams do. Each output is about
// four times the input; the files are deleted at the end.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/files/protocol_frames.h"

namespace fs = std::filesystem;

namespace {

bool writeRandomBytes(const std::string& path, uint64_t bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::vector<uint64_t> block(1 << 17);  // 1 MB
    uint64_t state = 0x9E3779B97F4A7C15u;
    for (uint64_t written = 0; written < bytes;) {
        for (uint64_t& w : block) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            w = state;
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes - written, block.size() * 8));
        if (std::fwrite(block.data(), 1, n, f) != n) {
            std::fclose(f);
            return false;
        }
        written += n;
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 1024;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/hexdump_bench.raw";
    const std::string ours = folder + "/hexdump_bench_bin.raw";
    const std::string theirs = folder + "/hexdump_bench_xxd.txt";
    if (!writeRandomBytes(input, static_cast<uint64_t>(megabytes) << 20)) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("file %.1f MB\n", fs::file_size(input) / 1e6);

    auto runOurs = [&] {
        fs::remove(ours);
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!brackwell::runFileToBin(input, feedback)) {
            std::fprintf(stderr, "H格式化 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            std::exit(1);
        }
        return bench::secondsSince(start);
    };
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input}, "/dev/null");

    // Each contender runs three times, turn about, and keeps its best.
    double xxd = 1e30, dump = 1e30;
    for (int round = 0; round < 3; ++round) {
        fs::remove(theirs);
        xxd = std::min(xxd, bench::timeTool({"xxd", input}, theirs));
        dump = std::min(dump, runOurs());
    }
    std::printf("xxd %.2f s\n", xxd);
    std::printf("H格式化 %.2f s (%.2fx)   goal <= 2x\n", dump, dump / xxd);

    for (const std::string& path : {input, ours, theirs}) fs::remove(path);
    return 0;
}
