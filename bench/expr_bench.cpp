// Per-row expression speed: "X1*2+sqrt(X2)-X3/4" over 10^7 rows through the
// compiled form, next to the same formula written in C++, awk on a file of the
// same rows, and the text path (substitute the values, evaluate the text) on
// fewer rows. Goal: at least 2 million rows per second on one core.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_util.h"
#include "libs/common/library.h"
#include "libs/common/number.h"
#include "libs/expr/row_eval.h"

namespace {

constexpr const char* kExpression = "X1*2+sqrt(X2)-X3/4";
constexpr std::int64_t kRows = 10'000'000;
constexpr std::int64_t kTextRows = 200'000;
constexpr std::int64_t kAwkRows = 2'000'000;
constexpr std::int64_t kBlockRows = 1 << 16;  // rows generated once and cycled
constexpr std::int64_t kWidth = 4;            // X0 (row number), X1, X2, X3

// Survey-like values (positive and negative, a few magnitudes); no rand.
std::vector<double> makeBlock() {
    std::vector<double> v(static_cast<std::size_t>(kBlockRows * kWidth));
    std::uint64_t state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
    };
    for (std::int64_t r = 0; r < kBlockRows; ++r) {
        double* row = &v[static_cast<std::size_t>(r * kWidth)];
        row[1] = (next() - 0.5) * 2000.0;
        row[2] = next() * 978000.0;
        row[3] = (next() - 0.5) * 1e-3;
    }
    return v;
}

void report(const char* what, std::int64_t rows, double secs) {
    std::printf("%-34s %10" PRId64 " rows %8.3f s %12.0f rows/s\n", what, rows, secs,
                static_cast<double>(rows) / secs);
}

}  // namespace

int main() {
    tess::setLibraryFolder(TESS_BIN_DIR);
    LibHolder morvath("Morvath.dll");
    auto exprtoV = morvath.find<ExprtoVFn>("Fun_ExprtoV");
    auto exprtoI = morvath.find<ExprtoIFn>("Fun_ExprtoI");
    if (!exprtoV || !exprtoI) {
        std::fprintf(stderr, "Morvath or its exports not found in %s\n", TESS_BIN_DIR);
        return 1;
    }
    tess::expr::ColumnList columns(100);
    if (!exprtoI(kExpression, &columns, 'X')) return 1;
    tess::expr::SlotList slots;
    slots.addReferences(columns, 'X');
    const tess::expr::RowEvaluator compiled(morvath, kExpression, slots);
    if (!compiled.compiled()) {
        std::fprintf(stderr, "compiling failed\n");
        return 1;
    }

    std::vector<double> block = makeBlock();
    auto rowAt = [&block](std::int64_t i) {
        double* row = &block[static_cast<std::size_t>((i % kBlockRows) * kWidth)];
        row[0] = static_cast<double>(i + 1);
        return row;
    };
    std::printf("expression %s\n", kExpression);

    auto start = bench::Clock::now();
    double sum = 0.0;
    for (std::int64_t i = 0; i < kRows; ++i) sum += compiled(rowAt(i), kWidth);
    const double compiledSecs = bench::secondsSince(start);
    report("compiled (Fun_ExprEvalCompiled)", kRows, compiledSecs);

    start = bench::Clock::now();
    double plainSum = 0.0;
    for (std::int64_t i = 0; i < kRows; ++i) {
        const double* r = rowAt(i);
        plainSum += r[1] * 2 + std::sqrt(r[2]) - r[3] / 4;
    }
    report("same formula in C++", kRows, bench::secondsSince(start));

    start = bench::Clock::now();
    double textSum = 0.0;
    for (std::int64_t i = 0; i < kTextRows; ++i) {
        const double* r = rowAt(i);
        std::string text = tess::expr::substituteReferences(kExpression, columns, 'X',
                                                            [r](std::int64_t k) { return r[k]; });
        textSum += exprtoV(text.c_str());
    }
    report("text path (substitute, Fun_ExprtoV)", kTextRows, bench::secondsSince(start));

    // Equality on a sample: the compiled form must give the text path's value.
    std::int64_t checked = 0, differing = 0;
    for (std::int64_t i = 0; i < kRows; i += 997) {
        const double* r = rowAt(i);
        std::string text = tess::expr::substituteReferences(kExpression, columns, 'X',
                                                            [r](std::int64_t k) { return r[k]; });
        double a = exprtoV(text.c_str());
        double b = compiled(r, kWidth);
        ++checked;
        if (!(a == b || (std::isnan(a) && std::isnan(b)))) ++differing;
    }
    std::printf("sample of %" PRId64 " rows: %" PRId64 " differ from the text path\n", checked, differing);

    // awk on a file of the same rows, as a standard tool's figure.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tess_expr_bench.txt";
    if (std::FILE* f = std::fopen(file.c_str(), "w")) {
        for (std::int64_t i = 0; i < kAwkRows; ++i) {
            const double* r = rowAt(i);
            std::fputs(tess::formatC("%.17g %.17g %.17g\n", r[1], r[2], r[3]).c_str(), f);
        }
        std::fclose(f);
        // The file's name is one argument, never read by a shell.
        const bench::ToolRun awk =
            bench::runTool({"awk", "{ s += $1*2 + sqrt($2) - $3/4 } END { print s }", file.string()}, "/dev/null",
                           bench::ToolEnvironment::Inherited);
        if (awk.started && awk.exitCode == 0) report("awk (file read included)", kAwkRows, awk.seconds);
        else std::printf("awk not available\n");
        std::filesystem::remove(file);
    }

    const double rate = static_cast<double>(kRows) / compiledSecs;
    std::printf("checksums %.6g %.6g %.6g\n", sum, plainSum, textSum);
    std::printf("goal 2000000 rows/s on one core: %s\n", rate >= 2e6 ? "met" : "NOT met");
    return differing == 0 ? 0 : 2;
}
