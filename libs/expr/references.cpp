#include "libs/expr/references.h"

#include <algorithm>

#include "libs/common/number.h"
#include "libs/expr/evaluator.h"
#include "libs/expr/expr.h"

namespace tess::expr {

ReferenceScan scanReferences(std::string_view text, char mark) {
    ReferenceScan scan;
    for (std::size_t p = text.find(mark); p != std::string_view::npos; p = text.find(mark, p + 1)) {
        const ReferenceAt ref = referenceAt(text, p);
        if (ref.column >= 0) scan.columns.push_back(ref.column);
        else scan.allMarksTaken = false;
    }
    std::sort(scan.columns.begin(), scan.columns.end());
    scan.columns.erase(std::unique(scan.columns.begin(), scan.columns.end()), scan.columns.end());
    return scan;
}

namespace {

// The largest n <= limit for which mark followed by n as "%ld" writes it
// occurs in text; -1 when there is none.
std::int64_t largestReference(std::string_view text, char mark, std::int64_t limit) {
    std::int64_t best = -1;
    for (std::size_t p = text.find(mark); p != std::string_view::npos; p = text.find(mark, p + 1)) {
        std::size_t i = p + 1;
        if (i >= text.size() || text[i] < '0' || text[i] > '9') continue;
        if (text[i] == '0') {
            best = std::max<std::int64_t>(best, 0);
            continue;
        }
        // Every leading run of digits spells a reference ("X12" holds "X1").
        std::int64_t value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > limit) break;
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

std::string substituteRow(std::string_view text, std::string_view row, std::int64_t rowNumber, char mark) {
    std::vector<std::string_view> fields = splitAtRuns(row, " \t");
    std::string rowNumberText = std::to_string(rowNumber);
    std::string out(text);
    if (mark == '\0') return out;
    // Replacing every index from the last down would cost the row's width in
    // passes over the text; only indices whose reference is present change
    // anything, so jump from one present reference to the next lower one.
    std::int64_t i = static_cast<std::int64_t>(fields.size());
    while (i >= 0) {
        std::int64_t next = largestReference(out, mark, i);
        if (next < 0) break;
        std::string_view token =
            next == 0 ? std::string_view(rowNumberText) : fields[static_cast<std::size_t>(next - 1)];
        out = replaceAll(out, referenceText(mark, next), token);
        i = next - 1;
    }
    return out;
}

}  // namespace tess::expr
