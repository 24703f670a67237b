// Speed of the host's file view on a big data file: the scan (line count,
// header, columns, line index) against `wc -l` on the same file in the same
// run, the scan's peak memory for two file sizes, and the time to show the
// first, the last and three go-to pages after the scan (goal: < 100 ms each).
//
//   host_bench [size in MB, default 1024] [folder, default /tmp]
//
// The generated files are deleted at the end.
#include "host/page_file.h"

#include "bench/bench_util.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::secondsSince;

// Runs `wc -l path` without a shell, its output thrown away; seconds taken,
// or a negative value when it could not run.
double timeWcLines(const std::string& path) {
    bench::ToolRun run = bench::runTool({"wc", "-l", path}, "/dev/null", bench::ToolEnvironment::Inherited);
    return run.exitCode == 0 ? run.seconds : -1;
}

// Scans `path` in a child process and returns the child's peak resident
// memory in KB, so the figure belongs to the scan alone.
long scanPeakKb(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        tess::host::PageFile file;
        long kb = -1;
        if (file.Open(path) && file.Scan('%', " ,\r\t") == tess::host::ScanStatus::Ok) {
            struct rusage ru {};
            getrusage(RUSAGE_SELF, &ru);
            kb = ru.ru_maxrss;
        }
        ssize_t ignored = write(fds[1], &kb, sizeof kb);
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    long kb = -1;
    if (read(fds[0], &kb, sizeof kb) != sizeof kb) kb = -1;
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return kb;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t sizeMb = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1024;
    std::string folder = argc > 2 ? argv[2] : "/tmp";
    if (sizeMb < 8) sizeMb = 8;
    const std::string bigPath = folder + "/host_bench_big.dat";
    const std::string smallPath = folder + "/host_bench_small.dat";

    std::printf("generating %" PRIu64 " MB and %" PRIu64 " MB files in %s ...\n", sizeMb, sizeMb / 8,
                folder.c_str());
    const int64_t bigWritten = bench::writeSurveyFile(bigPath, sizeMb << 20, "host_bench");
    const int64_t smallWritten = bench::writeSurveyFile(smallPath, (sizeMb / 8) << 20, "host_bench");
    const uint64_t bigLines = bigWritten < 0 ? 0 : static_cast<uint64_t>(bigWritten);
    if (bigWritten < 0 || smallWritten < 0) {
        std::fprintf(stderr, "cannot write the data files\n");
        std::remove(bigPath.c_str());
        std::remove(smallPath.c_str());
        return 1;
    }

    tess::host::PageFile file;
    if (!file.Open(bigPath)) {
        std::fprintf(stderr, "cannot open %s\n", bigPath.c_str());
        return 1;
    }
    const double mb = static_cast<double>(file.Size()) / (1 << 20);
    // One read first so that the scan and wc both find the file in the page cache.
    timeWcLines(bigPath);

    int progressCalls = 0;
    auto start = Clock::now();
    auto status = file.Scan('%', " ,\r\t", [&](int) { ++progressCalls; });
    double scanS = secondsSince(start);
    double wcS = timeWcLines(bigPath);
    if (status != tess::host::ScanStatus::Ok || file.LineCount() != bigLines) {
        std::fprintf(stderr, "scan failed or miscounted (%" PRIu64 " lines, expected %" PRIu64 ")\n",
                     file.LineCount(), bigLines);
    }
    std::printf("file: %.0f MB, %" PRIu64 " lines, %" PRIu64 " header lines, %" PRIu64 " columns, size text %s\n",
                mb, file.LineCount(), file.HeaderCount(), file.ColumnCount(),
                tess::host::FormatSizeText(file.Size()).c_str());
    std::printf("scan : %7.3f s  %8.1f MB/s  (%d progress calls)\n", scanS, mb / scanS, progressCalls);
    if (wcS >= 0)
        std::printf("wc -l: %7.3f s  %8.1f MB/s\n", wcS, mb / wcS);
    else
        std::printf("wc -l: could not run\n");

    std::vector<std::string> lines;
    auto timePage = [&](const char* what, auto&& move) {
        auto t = Clock::now();
        move();
        double ms = secondsSince(t) * 1000.0;
        std::printf("%-22s %8.3f ms  page %" PRIu64 "/%" PRIu64 ", %zu lines, first \"%.30s\"\n", what, ms,
                    file.CurrentPage(), file.PageCount(), lines.size(),
                    lines.empty() ? "" : lines.front().c_str());
    };
    const uint64_t rows = 100;
    timePage("first page", [&] { file.FirstPage(rows, lines); });
    timePage("last page", [&] { file.LastPage(rows, lines); });
    timePage("previous page", [&] { file.PreviousPage(rows, lines.size(), rows, lines); });
    const uint64_t pages = file.PageCount();
    for (uint64_t page : {pages / 4 + 37, pages / 2 + 11, pages * 3 / 4 + 5}) {
        char what[64];
        std::snprintf(what, sizeof what, "go to page %" PRIu64, page);
        timePage(what, [&] { file.GoToPage(page, rows, lines); });
    }
    file.Close();

    long smallKb = scanPeakKb(smallPath);
    long bigKb = scanPeakKb(bigPath);
    std::printf("peak memory of the scan: %ld KB for %" PRIu64 " MB, %ld KB for %" PRIu64 " MB\n", smallKb,
                sizeMb / 8, bigKb, sizeMb);

    std::remove(bigPath.c_str());
    std::remove(smallPath.c_str());
    return 0;
}
