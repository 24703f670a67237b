// Speed of the host's 查找 over a big data file: the find core (no window)
// looking for a text that only the last line holds, against `grep -c` on the
// same file in the same run (goal: at least 500 MB/s), and a 下一个 from the
// middle of the file, which reads only the second half.
//
//   find_bench [size in MB, default 1024] [folder, default /tmp]
//
// The generated file is deleted at the end.
#include "host/page_file.h"

#include "bench/bench_util.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

constexpr const char* kNeedle = "needle-only-in-the-last-line";

// Runs `grep -c -F text path` without a shell, its output thrown away;
// seconds taken, or a negative value when it could not run.
double timeGrepCount(const std::string& text, const std::string& path) {
    bench::ToolRun run = bench::runTool({"grep", "-c", "-F", text, path}, "/dev/null",
                                        bench::ToolEnvironment::Inherited);
    // grep -c exits with 1 when it counts nothing; both are a completed run.
    return run.exitCode == 0 || run.exitCode == 1 ? run.seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t sizeMb = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    std::string folder = argc > 2 ? argv[2] : "/tmp";
    if (sizeMb < 8) sizeMb = 8;
    const std::string path = folder + "/find_bench.dat";

    std::printf("generating %" PRIu64 " MB in %s ...\n", sizeMb, folder.c_str());
    const int64_t written =
        bench::writeSurveyFile(path, sizeMb << 20, "find_bench", std::string("0 0 0 0 0 0 0 ") + kNeedle);
    const uint64_t lines = written < 0 ? 0 : static_cast<uint64_t>(written);
    if (written < 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::remove(path.c_str());
        return 1;
    }
    tess::host::PageFile file;
    if (!file.Open(path) || file.Scan('%', " ,\r\t") != tess::host::ScanStatus::Ok) {
        std::fprintf(stderr, "cannot open or scan %s\n", path.c_str());
        std::remove(path.c_str());
        return 1;
    }
    const double mb = static_cast<double>(file.Size()) / (1 << 20);
    int failures = 0;

    uint64_t found = 0;
    double findS = bench::bestOf(3, [&] {
        auto start = Clock::now();
        found = file.FindLine(kNeedle, 0);
        return secondsSince(start);
    });
    if (found != lines) {
        std::fprintf(stderr, "find gave line %" PRIu64 ", expected %" PRIu64 "\n", found, lines);
        ++failures;
    }
    double grepS = bench::bestOf(3, [&] { return timeGrepCount(kNeedle, path); });

    // 下一个 from the middle: reads on from there, not from line 1.
    uint64_t nextFound = 0;
    double nextS = bench::bestOf(3, [&] {
        auto start = Clock::now();
        nextFound = file.FindLine(kNeedle, lines / 2);
        return secondsSince(start);
    });
    if (nextFound != lines) ++failures;

    std::printf("file: %.0f MB, %" PRIu64 " lines; best of three runs each\n", mb, lines);
    std::printf("%-34s %8.3f s %8.0f MB/s\n", "find (whole file)", findS, mb / findS);
    if (grepS >= 0)
        std::printf("%-34s %8.3f s %8.0f MB/s\n", "grep -c -F (same text)", grepS, mb / grepS);
    else
        std::printf("%-34s not run\n", "grep -c -F (same text)");
    std::printf("%-34s %8.3f s\n", "find next from the middle", nextS);
    std::printf("goal 500 MB/s: %s\n", mb / findS >= 500 ? "met" : "NOT met");

    std::remove(path.c_str());
    return failures == 0 ? 0 : 1;
}
