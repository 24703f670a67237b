/*
 * Builds tables of tuples, permutations or combinations and writes them as text. The exported
 * entry turns the dialog's answers into parameters; runPandC takes the row count first, so
 * refusals come before the output is created, then runs the ranks from 1 to that count through the
 * decoder of the chosen kind into one shared array. The decoders keep nothing between calls and do
 * not check the rank, so it must lie within the count for the same m and n.
 */
#include "toolbox/rowcol/pandc.h"

#include <charconv>
#include <vector>

#include "libs/common/export_guard.h"
#include "libs/common/library.h"
#include "libs/common/output.h"
#include "libs/common/tess_export.h"
#include "libs/platform/feedback.h"
#include "libs/platform/message_box.h"
#include "libs/reader/data_reader.h"
#include "toolbox/frame/operation.h"
#include "toolbox/operations.h"

namespace brackwell {
namespace {

// C(n, k) by the multiplicative rule, exact at every step, on the smaller of
// k and n - k; -1 once it passes cap.
int64_t binomial(int64_t n, int64_t k, int64_t cap) {
    if (k < 0 || k > n) return 0;
    k = std::min(k, n - k);
    __int128 g = 1;
    for (int64_t j = 1; j <= k; ++j) {
        // The product before the division is j times C(n, j), so nothing is lost: C(5, 2) goes 5,
        // then 5 * 4 / 2 = 10. It is formed in 128 bits because it can pass 64 when cap is
        // INT64_MAX.
        g = g * (n - j + 1) / j;
        // With k at most n / 2 the partial results never shrink, so one above cap settles the
        // answer.
        if (g > cap) return -1;
    }
    return static_cast<int64_t>(g);
}

}  // namespace

int64_t pandCRowCount(PandCKind kind, int64_t m, int64_t n, int64_t cap) {
    if (m < 0 || n < 0) return -1;
    switch (kind) {
    case PandCKind::Combinations:
        return n > m ? -1 : binomial(m, n, cap);
    case PandCKind::Permutations:
        // Tested before multiplying: for m = 20, n = 25 the product would pass the default cap
        // long before its zero factor came.
        if (n > m) return 0;
        [[fallthrough]];
    case PandCKind::RepeatTuples: {
        __int128 count = 1;
        for (int64_t i = 0; i < n; ++i) {
            count *= kind == PandCKind::RepeatTuples ? m : m - i;
            if (count == 0) return 0;
            if (count > cap) return -1;
        }
        return static_cast<int64_t>(count);
    }
    }
    return -1;
}

void DecodeRepeatTuple(int64_t* values, int64_t m, int64_t n, int64_t rank) {
    // The rank counted from 0 is a number in base m, its last digit in the last position: m = 3, n
    // = 2, rank 6 gives 5, digits 1 and 2, so the tuple 2 3.
    int64_t r = rank - 1;
    for (int64_t i = n - 1; i >= 0; --i) {
        values[i] = r % m + 1;
        r /= m;
    }
}

int64_t DecodePermutation(int64_t* values, int64_t m, int64_t n, int64_t rank) {
    std::vector<bool> used(static_cast<size_t>(m) + 1, false);
    int64_t inversions = 0;
    for (int64_t j = 0; j < n; ++j) {
        int64_t c = 1;  // the permutations of the positions after j
        for (int64_t f = m - n + 1; f <= m - j - 1; ++f) c *= f;
        // The ranks split into blocks of c, one for each value still free: for m = 4, n = 2, rank
        // 5, c is 3 and block 1, so the second free value, 2, is taken; rank 2 remains and picks
        // 3.
        int64_t block = (rank - 1) / c;
        rank = (rank - 1) % c + 1;
        int64_t value = 0;
        for (int64_t v = 1; v <= m; ++v) {
            if (used[v]) continue;
            if (block-- == 0) {
                value = v;
                break;
            }
        }
        used[value] = true;
        values[j] = value;
        for (int64_t p = 0; p < j; ++p) inversions += values[p] > value;
    }
    return inversions;
}

void DecodeCombination(int64_t* values, int64_t m, int64_t n, int64_t rank) {
    int64_t previous = 0;
    for (int64_t t = 0; t < n; ++t) {
        const int64_t d = m - previous;
        int64_t e = 1;
        // Skips whole groups of combinations sharing their next value: for m = 4, n = 2, rank 5,
        // the 3 starting with 1 are passed, rank 2 falls among those with 2, and the result is 2
        // 4. Only a rank within the count ends this search.
        for (;; ++e) {
            // The combinations that take previous + e here.
            const int64_t g = binomial(d - e, n - t - 1, INT64_MAX);
            if (g >= rank) break;
            rank -= g;
        }
        previous += e;
        values[t] = previous;
    }
}

bool runPandC(const PandCParams& p, tess::Feedback& feedback) {
    const int64_t rows = pandCRowCount(p.kind, p.m, p.n);
    if (rows < 0) {
        // A count of -1 covers both refusals, so the parameters are tested again to pick the text.
        const bool invalid = p.m < 0 || p.n < 0 || (p.kind == PandCKind::Combinations && p.n > p.m);
        feedback.reportFailure(invalid ? kPandCInvalidText : kPandCTooManyText);
        return false;
    }
    char mark = '%';
    {
        LibHolder penwold("Penwold.dll");
        if (auto getMark = penwold.find<PenwoldGetMarkFn>("Fun_GetMark")) mark = getMark();
    }
    Operation op("Fun_PandC", feedback);
    tess::OutputFile out;
    if (!op.createOutput(out, p.path, {})) return false;
    std::string line(1, mark);
    for (int64_t i = 1; i <= p.n; ++i) line += " n" + std::to_string(i);
    line += "\r\n";
    out.write(line);
    std::vector<int64_t> values(static_cast<size_t>(p.n));
    // Room for the 20 characters an int64_t can take, so to_chars cannot run out of space.
    char digits[24];
    for (int64_t rank = 1; rank <= rows; ++rank) {
        switch (p.kind) {
        case PandCKind::RepeatTuples: DecodeRepeatTuple(values.data(), p.m, p.n, rank); break;
        case PandCKind::Permutations: DecodePermutation(values.data(), p.m, p.n, rank); break;
        case PandCKind::Combinations: DecodeCombination(values.data(), p.m, p.n, rank); break;
        }
        line.clear();
        for (int64_t v : values) {
            line.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr).push_back(' ');
        }
        line += "\r\n";
        out.write(line);
    }
    return op.closeOutput(out);
}

}  // namespace brackwell

using namespace brackwell;

TESS_C_EXPORT void Fun_PandC() try {
    plat::MessageBoxFeedback feedback;
    Pages pages("Fun_PandC", feedback);
    Page page;
    page.file("2")
        .row(2, "2 类型 1:重复排列 2:排列 3:组合\n")
        .row(5, "1 总个数 10")
        .row(8, "1 取样本数 3")
        .note("注:生成P(m,n),C(m,n)样本示例1,2,3;1 3 2;...等.");
    if (!pages.ask(page)) return;
    PandCParams p;
    p.path = page.path();
    const int64_t kind = page.integer(2);
    // Any answer other than 1 or 3 means permutations.
    p.kind = kind == 1 ? PandCKind::RepeatTuples : kind == 3 ? PandCKind::Combinations : PandCKind::Permutations;
    p.m = static_cast<int32_t>(page.integer(5));
    p.n = static_cast<int32_t>(page.integer(8));
    if (runPandC(p, feedback)) plat::MessageBox(kPandCDoneText);
} catch (...) {
    tess::reportThrown();
}
