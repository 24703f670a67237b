// The interval kind of the row condition on a large case: 10^6 rows tested
// against 10^5 intervals read from an interval file. Binary search over the
// sorted set is set against the plain scan of every interval, which is run
// on a sample of the rows (all of them would take hours) and scaled up.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/condition/interval_file.h"
#include "libs/condition/need_condition.h"

using bench::secondsSince;

// Generates random intervals and rows, loads the intervals through their file, then times isNeed
// over all the rows and a linear scan of the same bounds over a sample. Both methods count the
// rows they pass; the counts on the sample must agree for exit status 0.
int main() {
    tess::setLibraryFolder(TESS_BIN_DIR);
    constexpr int64_t kIntervals = 100000, kRows = 1000000, kScanSample = 2000;
    // One generator with a fixed seed feeds the intervals and then the rows, so adding or moving a
    // draw changes all the data after it.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> start(0, 1e6), width(0, 20);

    auto path = std::filesystem::temp_directory_path() / "condition_bench_intervals.dat";
    std::vector<std::pair<double, double>> bounds;
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        std::fputs("% Start End\r\n", f);
        for (int64_t i = 0; i < kIntervals; ++i) {
            // Widths are at least 0, so lo never exceeds hi. With 100000 starts over 1e6 and a
            // mean width of 10, a value lies in about one interval on average, so roughly 63% of
            // rows pass and both outcomes get exercised.
            double lo = start(random), hi = lo + width(random);
            bounds.emplace_back(lo, hi);
            std::fprintf(f, "%.6f %.6f\r\n", lo, hi);
        }
        // Closing flushes the buffered lines, which must happen before loadIntervalFile opens the
        // same path.
        std::fclose(f);
    }
    std::vector<std::string> rows;
    rows.reserve(kRows);
    for (int64_t r = 0; r < kRows; ++r) rows.push_back(std::to_string(r) + " " + std::to_string(start(random)));

    auto t0 = bench::Clock::now();
    cond::IntervalFileResult loaded = cond::loadIntervalFile(path.string(), 1, 2);
    double loadSeconds = secondsSince(t0);
    if (loaded.status != cond::IntervalFileStatus::Ok) return 1;

    cond::NeedCondition c;
    c.kind = cond::kInIntervals;
    c.column = 2;
    c.intervals = std::move(loaded.intervals);
    t0 = bench::Clock::now();
    int64_t passed = 0;
    for (int64_t r = 0; r < kRows; ++r) {
        cond::NeedRow row;
        row.number = r + 1;
        row.rowCount = kRows;
        row.text = rows[static_cast<size_t>(r)];
        passed += cond::isNeed(c, row, " ,\r\t", nullptr);
    }
    double searchSeconds = secondsSince(t0);

    t0 = bench::Clock::now();
    int64_t scanPassed = 0, samplePassed = 0;
    for (int64_t r = 0; r < kScanSample; ++r) {
        cond::NeedRow row;
        row.text = rows[static_cast<size_t>(r)];
        double v = std::stod(std::string(row.text.substr(row.text.find(' ') + 1)));
        bool in = false;
        // Both ends count as inside. There is no early exit: the loop visits every interval even
        // after a hit, so the cost does not depend on where the match sits.
        for (const auto& [lo, hi] : bounds) in = in || (lo <= v && v <= hi);
        scanPassed += in;
        samplePassed += cond::isNeed(c, row, " ,\r\t", nullptr);
    }
    // The factor is 1000000 / 2000 = 500, so 0.2 s on the sample is reported as 100 s.
    double scanSeconds = secondsSince(t0) * (double(kRows) / double(kScanSample));
    std::filesystem::remove(path);

    std::printf("interval file: %" PRId64 " intervals read in %.3f s\n", kIntervals, loadSeconds);
    std::printf("binary search: %" PRId64 " rows in %.3f s, %" PRId64 " passed\n", kRows, searchSeconds, passed);
    std::printf("plain scan:    %" PRId64 " rows in about %.1f s (from %" PRId64 " rows)\n", kRows, scanSeconds,
                kScanSample);
    std::printf("sample agrees: %s\n", scanPassed == samplePassed ? "yes" : "NO");
    return scanPassed == samplePassed ? 0 : 1;
}
