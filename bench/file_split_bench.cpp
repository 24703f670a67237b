// 文件分解 into 4 near-equal byte parts next to `split -n 4`, and 文件合并 of
// those parts in file order next to `cat`, on one generated survey file.
//
//   file_split_bench [size in MB (default 1000)] [folder (default /tmp)]
//
// Goal: each within 1.5x of its tool. The merged parts are compared byte
// for byte with cat's output and with the input; every file is deleted at
// the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/output.h"
#include "toolbox/files/merge_files.h"
#include "toolbox/files/split_files.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const int64_t megabytes = argc > 1 ? std::atoll(argv[1]) : 1000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    tess::setLibraryFolder(TESS_BIN_DIR);
    const std::string input = folder + "/file_split_bench.dat";
    if (bench::writeSurveyFile(input, static_cast<uint64_t>(megabytes) * 1000000, "file_split_bench") < 0) {
        std::perror(input.c_str());
        return 1;
    }
    std::printf("file %.1f MB\n", fs::file_size(input) / 1e6);
    bench::timeTool({"cat", input});  // the page cache warm for both

    brackwell::SubParams sub;
    sub.path = input;
    sub.kind = 1;
    sub.extract = 3;
    sub.split = brackwell::PartCut::ByCount;
    sub.count = 4;
    std::vector<std::string> ours, theirs;
    for (int p = 1; p <= 4; ++p) {
        ours.push_back(tess::numberedOutputPathFor(input, "_Sub%ld", p));
        theirs.push_back(folder + "/file_split_bench_x0" + std::to_string(p - 1));
    }
    const std::string prefix = folder + "/file_split_bench_x";
    // Each contender three times, turn about with its tool, which of the
    // two goes first changing from round to round (the write-back of one
    // run's output slows whichever runs next); medians compared.
    std::vector<double> splits, cuts;
    for (int round = 0; round < 3; ++round) {
        auto theirs = [&] { splits.push_back(bench::timeTool({"split", "-d", "-n", "4", input, prefix})); };
        auto ours = [&] {
            cuts.push_back(bench::timeOperation("文件分解", [&](tess::Feedback& fb) { return brackwell::runFileSub(sub, fb); }));
        };
        bench::inTurn(round, theirs, ours);
    }
    const double split = bench::median(splits), cut = bench::median(cuts);
    // split gives the remainder to its last part, 文件分解 a byte each to its
    // first ones: the parts are checked whole, through the merge below.

    brackwell::MergeParams merge;
    merge.files = ours;
    const std::string joined = tess::outputPathFor(ours[0], "_Join"), catted = folder + "/file_split_bench_cat.dat";
    std::vector<std::string> catArgs{"cat"};
    catArgs.insert(catArgs.end(), ours.begin(), ours.end());
    std::vector<double> cats, merges;
    for (int round = 0; round < 3; ++round) {
        auto theirs = [&] { cats.push_back(bench::timeTool(catArgs, catted)); };
        auto ours = [&] {
            merges.push_back(
                bench::timeOperation("文件合并", [&](tess::Feedback& fb) { return brackwell::runFileMerge(merge, fb); }));
        };
        bench::inTurn(round, theirs, ours);
    }
    const double cat = bench::median(cats), merged = bench::median(merges);
    const bool same = bench::runTool({"cmp", "-s", joined, catted}).exitCode == 0 &&
           bench::runTool({"cmp", "-s", joined, input}).exitCode == 0;

    std::printf("medians of 3\nsplit -n 4          %.2f s\n", split);
    std::printf("文件分解 bytes N 4   %.2f s (%.2fx)   goal <= 1.5x\n", cut, cut / split);
    std::printf("cat of the parts    %.2f s\n", cat);
    std::printf("文件合并 bytes       %.2f s (%.2fx)   goal <= 1.5x\n", merged, merged / cat);
    std::printf("outputs %s\n", same ? "identical" : "DIFFER");

    for (const std::string& path : ours) fs::remove(path);
    for (const std::string& path : theirs) fs::remove(path);
    for (const std::string& path : {input, joined, catted}) fs::remove(path);
    return same ? 0 : 1;
}
