// 列符替换 over every cell of a generated workbook (open, replace, save),
// next to openpyxl's load_workbook and save of the same file: the least a
// script must do to read the workbook and write it back unchanged. Then
// 列分割符分解 next to our own open and save of the same workbook, and
// 分组排序 (groups of 100 rows sorted by a column of random numbers) likewise.
//
//   sheet_bench [rows (default 100000)] [columns (default 20)] [folder (default /tmp)]
//
// Prints seconds for each and their ratio. The workbooks are deleted at
// the end. openpyxl is Debian's python3-openpyxl, run by /usr/bin/python3.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "bench/bench_util.h"
#include "libs/common/number.h"
#include "libs/workbook/workbook.h"
#include "plugins/sheet/workbook_session.h"

namespace fs = std::filesystem;

namespace {

// A survey-like sheet: a header row, a time text in column 1 and numbers
// with decimals in the others, so that every data cell holds a '.'.
void generate(const std::string& path, int64_t rows, int64_t columns) {
    auto book = wb::Workbook::open(std::string(TESS_TEST_DATA) + "/workbook/layout.xlsx");
    book->deleteSheet(3);
    book->deleteSheet(1);
    wb::Sheet& sheet = book->sheet(1);
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int64_t c = 1; c <= columns; ++c) sheet.setText(1, c, "Col" + std::to_string(c));
    for (int64_t r = 2; r <= rows + 1; ++r) {
        sheet.setText(r, 1, tess::formatC("12:%02ld:%02ld.5", static_cast<long>(r / 60 % 60), static_cast<long>(r % 60)));
        for (int64_t c = 2; c <= columns; ++c) sheet.setValue(r, c, wb::CellValue::ofNumber(value(rng)));
    }
    book->saveAs(path);
}

}  // namespace

int main(int argc, char** argv) {
    const int64_t rows = argc > 1 ? std::atoll(argv[1]) : 100000;
    const int64_t columns = argc > 2 ? std::atoll(argv[2]) : 20;
    const std::string folder = argc > 3 ? argv[3] : "/tmp";
    const std::string in = folder + "/sheet_bench.xlsx";
    const std::string ours = folder + "/sheet_bench_CharReplace.xlsx";
    const std::string theirs = folder + "/sheet_bench_openpyxl.xlsx";

    generate(in, rows, columns);
    std::printf("workbook: %lld rows x %lld columns, %.1f MB\n", static_cast<long long>(rows),
                static_cast<long long>(columns), static_cast<double>(fs::file_size(in)) / 1e6);

    const double replace = bench::bestOf(3, [&] {
        const auto start = bench::Clock::now();
        CWorkbookSession s;
        s.OpenWorkbook(in.c_str(), 1);
        s.SelectSheet(1);
        s.CharReplace(0, {"."}, {","}, 1);
        s.SaveWorkbookAs(ours.c_str());
        return bench::secondsSince(start);
    });
    std::printf("列符替换 (open, every cell, save):  %8.3f s\n", replace);

    // 列分割符分解 mode 1 on the time column (three pieces a row, inserted
    // and written beside it), next to opening and saving the same workbook:
    // as it is (the unchanged sheet is copied into the new file as it was
    // stored) and with one cell written (the sheet is written anew).
    auto timed = [&](const std::function<void(CWorkbookSession&)>& operate) {
        return bench::bestOf(3, [&] {
            const auto start = bench::Clock::now();
            CWorkbookSession s;
            s.OpenWorkbook(in.c_str(), 1);
            s.SelectSheet(1);
            operate(s);
            s.SaveWorkbookAs(ours.c_str());
            return bench::secondsSince(start);
        });
    };
    const double plain = timed([](CWorkbookSession&) {});
    const double rewritten = timed([](CWorkbookSession& s) { s.WriteText(1, 1, "Col1"); });
    const double split = timed([](CWorkbookSession& s) { s.CharSepBreak(1, ":", 1); });
    std::printf("open + save:                        %8.3f s\n", plain);
    std::printf("open + one cell + save:             %8.3f s\n", rewritten);
    std::printf("列分割符分解 mode 1 (open, split, save): %8.3f s  (%.2f of open + save, %.2f with one cell)\n",
                split, split / plain, split / rewritten);
    const double groupSort = timed([](CWorkbookSession& s) { s.GroupSort(0, 3, 100, 2, 1); });
    std::printf("分组排序 (open, sort, save):         %8.3f s  (%.2f of open + save, %.2f with one cell)\n", groupSort,
                groupSort / plain, groupSort / rewritten);

    // openpyxl's own time, from inside the interpreter (its start-up left out).
    const std::string script =
        "import sys, time, openpyxl\n"
        "t = time.perf_counter()\n"
        "b = openpyxl.load_workbook(sys.argv[1])\n"
        "b.save(sys.argv[2])\n"
        "print(time.perf_counter() - t)\n";
    std::string out;
    if (!bench::captureTool({"/usr/bin/python3", "-c", script, in, theirs}, out)) {
        std::printf("openpyxl: not available (apt-get install python3-openpyxl)\n");
    } else {
        const double openpyxl = tess::toDouble(out.c_str());
        std::printf("openpyxl load_workbook + save:      %8.3f s\n", openpyxl);
        std::printf("ratio: %.2f of openpyxl's time\n", replace / openpyxl);
    }
    for (const std::string& p : {in, ours, theirs}) fs::remove(p);
    return 0;
}
