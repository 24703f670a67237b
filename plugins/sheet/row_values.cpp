/*
 * Turns sheet rows into blank-separated text lines for outside code: Morvath expressions compute
 * new columns from them, and a condition function decides which rows stay. Both walks build the
 * line with rowText, which passes each cell through rowTextCell, so field c of the line is column
 * c of the sheet. A row's text is read before that row is changed, and data rows are numbered from
 * 1 below the header.
 */
#include "plugins/sheet/row_values.h"

#include <algorithm>
#include <memory>

#include "libs/common/number.h"
#include "libs/expr/row_eval.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::string rowTextCell(std::string_view shown) {
    std::string cell;
    for (const char c : shown)
        if (c != ' ' && c != ',' && c != '\r' && c != '\t') cell += c;
    if (cell.empty()) cell = "_";
    return cell;
}

std::string conditionColumnLine(const std::vector<std::string>& headerNames) {
    std::string line = "%";
    for (std::string name : headerNames) {
        // Edits a copy of the name, so headerNames keep their blanks: "Depth m" and "" give "%
        // Depth_m _".
        std::replace(name.begin(), name.end(), ' ', '_');
        line += ' ';
        line += name.empty() ? "_" : name;
    }
    return line;
}

}  // namespace ledrow

namespace {

// " 12.5 N1 _ 300": each of columns 1..lastCol as one field.
std::string rowText(const CWorkbookSession& s, int64_t row) {
    std::string text;
    for (int64_t c = 1; c <= s.lastCol(); ++c) {
        text += ' ';
        text += ledrow::rowTextCell(s.CellText(row, c));
    }
    return text;
}

}  // namespace

void CWorkbookSession::ColDataRegroup(const std::vector<uint32_t>& kinds, const std::vector<std::string>& names,
                                      const std::vector<std::string>& sources,
                                      const std::vector<std::string>& decimals, tess::LibHandle morvath) {
    if (!sheet()) return;
    // The shortest list sets the entry count, so no index below runs past any of the four.
    const size_t n = std::min({kinds.size(), names.size(), sources.size(), decimals.size()});
    std::vector<std::string> formats(n);
    std::vector<std::unique_ptr<tess::expr::FieldExpression>> expressions(n);
    for (size_t i = 0; i < n; ++i) {
        if (kinds[i] == 0) continue;
        formats[i] = tess::fixedFormat(std::max<int64_t>(0, tess::toInteger(decimals[i])));
        expressions[i] = std::make_unique<tess::expr::FieldExpression>(morvath, sources[i], "X");
    }
    const int64_t h = headerRow(), c0 = firstCol(), nc = usedCols(), lastC = lastCol();
    tess::expr::RowFields fields;
    for (int64_t r = std::max<int64_t>(1, h); r <= lastRow(); ++r) {
        if (r > h) fields.assign(rowText(*this, r), r - h);
        const tess::expr::RowFields* rows[] = {&fields};
        for (size_t i = 0; i < n; ++i) {
            // New cells go right of the old ones, because the source columns must stay readable
            // until the row is complete. With c0 1, nc 3 and lastC 3, two entries land in columns
            // 4 and 5, and the deletion moves them to 1 and 2.
            const int64_t target = lastC + 1 + static_cast<int64_t>(i);
            if (kinds[i] == 0) {
                const int64_t source = tess::toInteger(sources[i]);
                sheet()->copyTo(wb::Area{r, source, r, source}, *sheet(), r, target);
            } else {
                WriteText(r, target, r == h ? names[i] : tess::formatNumber(formats[i].c_str(), (*expressions[i])(rows)));
            }
        }
        sheet()->deleteCellsLeft(r, c0, nc);
    }
}

void CWorkbookSession::KeepNeedRows(IsNeedFn test) {
    if (!sheet() || !test) return;
    const int64_t h = headerRow(), last = lastRow();
    const int64_t top = std::max<int64_t>(1, h + 1);
    // Upward, so a deletion only moves rows already tested and every row is
    // tested under its number from before the walk; a run of failing rows
    // goes in one deletion.
    int64_t runTop = 0, runCount = 0;
    for (int64_t r = last; r >= top; --r) {
        if (test(r - h, rowText(*this, r).c_str(), last - h)) {
            if (runCount) sheet()->deleteRows(runTop, runCount);
            runCount = 0;
        } else {
            runTop = r;
            ++runCount;
        }
    }
    // A failing run that reaches the first data row meets no passing row above it to trigger its
    // deletion.
    if (runCount) sheet()->deleteRows(runTop, runCount);
}
