// 文件提取 (多量提取 into separate files) with the condition "column 3 > 0"
// next to awk writing the same rows: both read a generated survey file and
// write its header and the rows whose third column is above 0, with CR LF.
// Every row of the generated file meets the condition, so the extraction
// writes one run, "_Need_1", as large as its input.
//
//   batch_need_bench [size in MB (default 1000)] [folder (default /tmp)]
//
// Goal: within 2x of awk. The two outputs are compared byte for byte; the
// files are deleted at the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/condition/need_condition.h"
#include "toolbox/rowcol/batch_need.h"

namespace fs = std::filesystem;

namespace {

const char kAwkProgram[] = "NR <= 2 || $3 > 0 { printf \"%s\\r\\n\", $0 }";

}  // namespace

int main(int argc, char** argv) {
    const int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 1000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/batch_need_bench.dat";
    const std::string ours = folder + "/batch_need_bench_Need_1.dat", theirs = folder + "/batch_need_bench_awk.dat";
    const int64_t lines = bench::writeSurveyFile(input, static_cast<uint64_t>(megabytes) * 1000000, "batch_need_bench");
    if (lines < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("rows %lld, file %.1f MB\n", static_cast<long long>(lines - 2), fs::file_size(input) / 1e6);

    // What Sieveron's dialog makes of "column 3 greater than 0", tested by
    // the same code Fun_IsNeed runs.
    cond::NeedCondition condition;
    condition.kind = cond::kGreater;
    condition.column = 3;
    condition.d1 = 0;
    const brackwell::AskCondition ask = [&](const std::string&, brackwell::RowTest& meets) {
        meets = [&](int64_t row, const char* text, int64_t rowCount) {
            cond::NeedRow r;
            r.number = row;
            r.rowCount = rowCount;
            r.text = text;
            return cond::isNeed(condition, r, " ,\r\t", nullptr);
        };
        return true;
    };
    brackwell::BatchNeedParams params;
    params.path = input;
    params.action = 1;
    params.extraction = 2;
    params.fileMode = 1;
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input});

    double awk = 1e30, extraction = 1e30;
    for (int round = 0; round < 3; ++round) {
        awk = std::min(awk, bench::timeTool({"awk", kAwkProgram, input}, theirs));
        tess::RecordingFeedback feedback;
        const auto start = bench::Clock::now();
        if (!brackwell::runBatchNeed(params, ask, feedback)) {
            std::fprintf(stderr, "文件提取 failed: %s\n", feedback.failures.empty() ? "" : feedback.failures[0].c_str());
            return 1;
        }
        extraction = std::min(extraction, bench::secondsSince(start));
    }
    const bool same = bench::runTool({"cmp", "-s", ours, theirs}).exitCode == 0;
    std::printf("awk '$3 > 0'  %.2f s\n", awk);
    std::printf("文件提取 多量提取/多文件 %.2f s (%.2fx)   goal <= 2x\n", extraction, extraction / awk);
    std::printf("outputs %s\n", same ? "identical" : "DIFFER");

    for (const std::string& path : {input, ours, theirs}) fs::remove(path);
    return same ? 0 : 1;
}
