/*
 * Replaces texts in the data cells of the selected sheet, using a table of old and new texts. The
 * session method walks the rows below the header and hands each cell's text to replacePairs, whose
 * result decides whether the cell is written back.
 */
#include "plugins/sheet/char_replace.h"

#include <algorithm>

#include "plugins/sheet/workbook_session.h"

namespace ledrow {

bool replacePairs(std::string& text, const std::vector<std::string>& olds, const std::vector<std::string>& news,
                  int64_t mode) {
    const size_t n = std::min(olds.size(), news.size());
    bool changed = false;
    // Pairs chain: a to b followed by b to c turns a into c, so their order matters.
    for (size_t i = 0; i < n; ++i) {
        const std::string& from = olds[i];
        const std::string& to = news[i];
        if (mode == kReplaceInside) {
            // An empty old text would be found at every position without moving the search on, and
            // the loop below would not end.
            if (from.empty() || text.find(from) == std::string::npos) continue;
            std::string out;
            size_t at = 0;
            // The search goes on in the old text behind the hit, so inserted text isn't searched
            // again by the same pair: a to aa ends.
            for (size_t hit; (hit = text.find(from, at)) != std::string::npos; at = hit + from.size()) {
                out.append(text, at, hit - at);
                out += to;
            }
            out.append(text, at, std::string::npos);
            text.swap(out);
            // An empty old text is allowed here and matches an empty cell, which then gets the new
            // text.
            changed = true;
        } else if (mode == kReplaceWhole && text == from) {
            text = to;
            changed = true;
        }
    }
    return changed;
}

}  // namespace ledrow

void CWorkbookSession::CharReplace(int64_t column, const std::vector<std::string>& olds,
                                   const std::vector<std::string>& news, int64_t mode) {
    if (!sheet()) return;
    // A column of 0 or below covers all columns up to the last used one.
    const int64_t first = column > 0 ? column : 1;
    const int64_t last = column > 0 ? column : lastCol();
    std::string text;
    for (int64_t r = std::max<int64_t>(1, headerRow() + 1); r <= lastRow(); ++r) {
        for (int64_t c = first; c <= last; ++c) {
            text = CellText(r, c);
            // Cells nothing matched are not written: their values, formulas
            // and formats stay as they were.
            if (ledrow::replacePairs(text, olds, news, mode)) WriteText(r, c, text);
        }
    }
}
