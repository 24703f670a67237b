// 同步行(合稿): the master rows of one key replaced by the sub rows of the
// same key, in order; surplus master rows deleted, surplus sub rows appended.
#include <algorithm>

#include "plugins/sheet/workbook_session.h"

namespace {

// The rows below the header row whose cell in column, its blanks removed,
// reads key.
std::vector<int64_t> rowsHolding(const CWorkbookSession& s, int64_t column, const std::string& key) {
    std::vector<int64_t> rows;
    for (int64_t r = std::max<int64_t>(1, s.headerRow() + 1); r <= s.lastRow(); ++r) {
        std::string text = s.CellText(r, column);
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        if (text == key) rows.push_back(r);
    }
    return rows;
}

}  // namespace

void CWorkbookSession::SynchRow(int64_t masterColumn, const char* subPath, int64_t subHeaderRow, int64_t subSheet,
                                int64_t subColumn, const std::string& key, int64_t format) {
    if (!sheet()) return;
    const std::vector<int64_t> master = rowsHolding(*this, masterColumn, key);
    CWorkbookSession sub;
    sub.OpenWorkbook(subPath, subHeaderRow);
    sub.SelectSheet(subSheet);
    const std::vector<int64_t> subRows = rowsHolding(sub, subColumn, key);
    const size_t nM = master.size(), nB = subRows.size(), m = std::min(nM, nB);
    if (format != kSynchValues && format != kSynchWholeRows) return;
    // Values only: the master keeps its formats and the cells right of the
    // sub sheet's width. Whole rows: the sub row with its formats (and the
    // row's height) replaces the master row. Either way the rows travel
    // between the open workbooks, never through the system clipboard.
    const wb::Sheet& from = *sub.sheet();
    auto put = [&](int64_t subRow, int64_t masterRow) {
        if (format == kSynchWholeRows) {
            from.copyRowsTo(subRow, 1, *sheet(), masterRow);
            return;
        }
        for (int64_t c = 1; c <= sub.lastCol(); ++c) sheet()->setValue(masterRow, c, from.value(subRow, c));
    };
    for (size_t i = 0; i < m; ++i) put(subRows[i], master[i]);
    // From the last, so the earlier row numbers stay valid.
    for (size_t i = nM; i > nB; --i) sheet()->deleteRows(master[i - 1], 1);
    for (size_t i = m; i < nB; ++i) put(subRows[i], lastRow() + 1 + static_cast<int64_t>(i - m));
}
