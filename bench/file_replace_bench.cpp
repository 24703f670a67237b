// The toolbox's 文件替换 next to sed on the same generated file: ';' made '%'
// everywhere (mode 普通替换), then the same with 20 rules in the table.
//
//   file_replace_bench [size in MB (default 1024)] [folder (default /tmp)]
//
// Goals: one rule no slower than `LC_ALL=C sed 's/;/%/g'`; 20 rules within
// 2 times one rule. The file holds survey-like records with ';' between
// the fields; the outputs are compared with cmp and deleted at the end.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "toolbox/files/file_repair.h"

namespace fs = std::filesystem;

namespace {

bool writeRecords(const std::string& path, uint64_t bytes) {
    FILE* f = bench::createOrDie(path);
    std::string block;
    uint64_t state = 0x9E3779B97F4A7C15u, written = 0;
    char line[160];
    while (written < bytes) {
        block.clear();
        while (block.size() < (1u << 20)) {
            state ^= state << 13, state ^= state >> 7, state ^= state << 17;
            const int n = std::snprintf(line, sizeof line, "%llu.%03u;%u.%07u;%u.%07u;%d.%02u;N/A;%u\r\n",
                                        1500000000ull + (state & 0xFFFFFF), unsigned(state >> 24) % 1000,
                                        unsigned(state >> 8) % 180, unsigned(state >> 16) % 10000000,
                                        unsigned(state >> 12) % 90, unsigned(state >> 20) % 10000000,
                                        int(state >> 40) % 200 - 100, unsigned(state >> 50) % 100,
                                        unsigned(state >> 33) % 1000);
            block.append(line, static_cast<size_t>(n));
        }
        const size_t n = static_cast<size_t>(std::min<uint64_t>(bytes - written, block.size()));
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
    const std::string input = folder + "/file_replace_bench.dat";
    const std::string ours = folder + "/file_replace_bench_Replace.dat";
    const std::string theirs = folder + "/file_replace_bench_sed.dat";
    if (!writeRecords(input, static_cast<uint64_t>(megabytes) << 20)) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("file %.1f MB\n", fs::file_size(input) / 1e6);

    brackwell::ReplaceParams one;
    one.path = input;
    one.rules = {{";", "%"}};
    brackwell::ReplaceParams twenty = one;
    for (const char* from : {",", "\t", "N/A", "NaN", "nan", "--", "+", "E+", "e-", "::", "\r\r", "  ", "#", "\"",
                             "'", "|", "inf", "-inf", "null"})
        twenty.rules.push_back({from, "?"});
    auto runOurs = [&](const brackwell::ReplaceParams& p) {
        fs::remove(ours);
        return bench::timeOperation("文件替换", [&](tess::Feedback& f) { return brackwell::runFileReplace(p, f); });
    };
    // Warm the page cache so the first contender is not charged for it.
    bench::timeTool({"cat", input}, "/dev/null");

    // Each contender runs three times, turn about, and keeps its best.
    double sed = 1e30, oneRule = 1e30, twentyRules = 1e30;
    for (int round = 0; round < 3; ++round) {
        fs::remove(theirs);
        sed = std::min(sed, bench::timeTool({"sed", "s/;/%/g", input}, theirs));
        oneRule = std::min(oneRule, runOurs(one));
    }
    const bool same = bench::runTool({"cmp", "-s", ours, theirs}).exitCode == 0;
    for (int round = 0; round < 3; ++round) twentyRules = std::min(twentyRules, runOurs(twenty));
    std::printf("sed 's/;/%%/g' %.2f s\n", sed);
    std::printf("文件替换, 1 rule %.2f s (%.2fx sed)   goal <= 1x%s\n", oneRule, oneRule / sed,
                same ? "" : "   OUTPUTS DIFFER");
    std::printf("文件替换, 20 rules %.2f s (%.2fx 1 rule)   goal <= 2x\n", twentyRules, twentyRules / oneRule);

    for (const std::string& path : {input, ours, theirs}) fs::remove(path);
    return same ? 0 : 1;
}
