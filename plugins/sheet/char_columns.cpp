/*
 * Builds, cuts, measures and rearranges text columns on the session's selected sheet, row by row.
 * New cells are written past the last used column or beside the source column, and only then are
 * former cells deleted where the mode asks for it. Column positions are therefore read before the
 * first write and kept fixed for the whole walk. The length scans count the same ANSI bytes as the
 * cutter, so their results can be used directly as start and end positions. Walks that write give
 * the header row names instead of data, and a header row of 0 makes row 1 the first data row.
 */
#include "plugins/sheet/char_columns.h"

#include <algorithm>
#include <unordered_map>

#include "libs/common/codepage.h"
#include "libs/common/number.h"
#include "libs/common/utf8_text.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::string cutAnsiBytes(std::string_view text, int64_t start, int64_t end) {
    std::string piece;
    if (start < 1 || end < start) return piece;
    // Widths of the characters met so far: converting one character costs a
    // converter, and a column repeats the same few characters.
    static thread_local std::unordered_map<std::string, int64_t> widths;
    int64_t at = 0;  // ANSI bytes before the character
    for (size_t i = 0; i < text.size() && at < end;) {
        const size_t n = tess::charLength(text, i);
        const std::string_view ch = text.substr(i, n);
        int64_t width = 1;
        if (static_cast<unsigned char>(ch[0]) >= 0x80) {
            // try_emplace leaves a known width alone, so the converter runs only for a character
            // new to this thread.
            auto [it, added] = widths.try_emplace(std::string(ch), 0);
            if (added) it->second = tess::ansiByteLength(ch);
            width = it->second;
        }
        // Both edges must hold: the character starts at or after byte start and its last byte is
        // not past end.
        if (at >= start - 1 && at + width <= end) piece.append(ch);
        at += width;
        i += n;
    }
    return piece;
}

}  // namespace ledrow

namespace {

// The byte length of a data row's text for the length scan: one cell's, or
// the sum over the row's cells for column 0.
int64_t rowTextLength(const CWorkbookSession& s, int64_t row, int64_t column) {
    // Any column of 0 or below means the whole row. Summing cell by cell matches joinedRowText,
    // which puts nothing between the cells.
    if (column > 0) return tess::ansiByteLength(s.CellText(row, column));
    int64_t length = 0;
    for (int64_t c = 1; c <= s.lastCol(); ++c) length += tess::ansiByteLength(s.CellText(row, c));
    return length;
}

}  // namespace

std::string ledrow::joinedRowText(const CWorkbookSession& s, int64_t row) {
    std::string text;
    for (int64_t c = 1; c <= s.lastCol(); ++c) text += s.CellText(row, c);
    return text;
}

// Kind 0 makes the text a column number whose cell is read; any other kind adds the text itself.
// Kinds 0, 1, 0 with texts 1, -, 2 turn the cells A and 7 into A-7.
void CWorkbookSession::CharAdd(std::string name, const std::vector<uint32_t>& kinds,
                               const std::vector<std::string>& texts) {
    if (!sheet()) return;
    const size_t n = std::min(kinds.size(), texts.size());
    // Read before the loop: the new column is fixed by the sheet as it was
    // selected, whatever the rows written meanwhile.
    const int64_t target = lastCol() + 1;
    for (int64_t r = std::max<int64_t>(1, headerRow()); r <= lastRow(); ++r) {
        std::string value;
        if (r == headerRow()) {
            value = name;
        } else {
            for (size_t i = 0; i < n; ++i) value += kinds[i] == 0 ? CellText(r, tess::toInteger(texts[i])) : texts[i];
        }
        WriteText(r, target, value);
    }
}

// An empty cell counts as length 0. Without data rows the start value comes back unchanged, so a
// caller can take the minimum over several sheets.
int64_t CWorkbookSession::MinTextLength(int64_t column) {
    int64_t shortest = ledrow::kNoShortestLength;
    if (!sheet()) return shortest;
    for (int64_t r = std::max<int64_t>(1, headerRow() + 1); r <= lastRow(); ++r)
        shortest = std::min(shortest, rowTextLength(*this, r, column));
    return shortest;
}

int64_t CWorkbookSession::MaxTextLength(int64_t column) {
    int64_t longest = 0;
    if (!sheet()) return longest;
    for (int64_t r = std::max<int64_t>(1, headerRow() + 1); r <= lastRow(); ++r)
        longest = std::max(longest, rowTextLength(*this, r, column));
    return longest;
}

// Column 0 or below cuts the joined row text, otherwise one cell is cut. Entries beyond the
// shortest of the three lists are ignored.
void CWorkbookSession::CharBreak(int64_t column, const std::vector<std::string>& heads,
                                 const std::vector<std::string>& starts, const std::vector<std::string>& ends,
                                 int64_t mode) {
    using namespace ledrow;
    if (!sheet()) return;
    const size_t n = std::min({heads.size(), starts.size(), ends.size()});
    std::vector<int64_t> first(n), last(n);
    for (size_t i = 0; i < n; ++i) {
        first[i] = tess::toInteger(starts[i]);
        last[i] = tess::toInteger(ends[i]);
    }
    // Fixed before any write, since inserts, appends and deletes move the used range. c0 and nc
    // describe the former block to remove; lastC anchors the appended columns.
    const int64_t h = headerRow(), c0 = firstCol(), nc = usedCols(), lastC = lastCol();
    const auto count = static_cast<int64_t>(n);
    auto valueOf = [&](int64_t r, const std::string& text, size_t i) {
        return r == h ? heads[i] : cutAnsiBytes(text, first[i], last[i]);
    };

    if (column <= 0) {
        for (int64_t r = std::max<int64_t>(1, h); r <= lastRow(); ++r) {
            const std::string text = r == h ? std::string() : ledrow::joinedRowText(*this, r);
            for (size_t i = 0; i < n; ++i) WriteText(r, lastC + 1 + static_cast<int64_t>(i), valueOf(r, text, i));
        }
        // A whole-row split has no single source column, so replacing and keeping only the new
        // columns come to the same: all former cells go, after every row has been written.
        if (mode == kSplitReplace || mode == kSplitOnlyNew)
            for (int64_t r = std::max(firstRow(), h); r <= lastRow(); ++r) sheet()->deleteCellsLeft(r, c0, nc);
        return;
    }
    if (mode < kSplitReplace || mode > kSplitOnlyNew) return;
    for (int64_t r = std::max<int64_t>(1, h); r <= lastRow(); ++r) {
        const std::string text = r == h ? std::string() : CellText(r, column);
        if (mode == kSplitReplace || mode == kSplitRight) {
            // Room is made first so the right neighbours survive. With column 2 and three pieces,
            // cells 3..5 open up and old column 3 moves to 6; in replace mode, deleting column 2
            // then brings the pieces to 2..4.
            sheet()->insertCellsRight(r, column + 1, count);
            for (size_t i = 0; i < n; ++i) WriteText(r, column + 1 + static_cast<int64_t>(i), valueOf(r, text, i));
            if (mode == kSplitReplace) sheet()->deleteCellsLeft(r, column, 1);
        } else {
            for (size_t i = 0; i < n; ++i) WriteText(r, lastC + 1 + static_cast<int64_t>(i), valueOf(r, text, i));
            // Deleted after the writes, because the targets count from lastC while the former
            // cells are still in place.
            if (mode == kSplitOnlyNew) sheet()->deleteCellsLeft(r, c0, nc);
        }
    }
}

// Every entry is placed behind the former columns, which are then removed, so a source column may
// be used several times or left out. With columns 1..4 used, a copy of column 3 and a fixed text
// land in 5 and 6 and end up in 1 and 2.
void CWorkbookSession::ColCharRegroup(const std::vector<uint32_t>& kinds, const std::vector<std::string>& names,
                                      const std::vector<std::string>& texts) {
    if (!sheet()) return;
    const size_t n = std::min({kinds.size(), names.size(), texts.size()});
    const int64_t h = headerRow(), c0 = firstCol(), nc = usedCols(), lastC = lastCol();
    for (int64_t r = std::max<int64_t>(1, h); r <= lastRow(); ++r) {
        for (size_t i = 0; i < n; ++i) {
            const int64_t target = lastC + 1 + static_cast<int64_t>(i);
            if (kinds[i] == 0) {
                // The cell itself, value and format: a date stays a date.
                const int64_t source = tess::toInteger(texts[i]);
                // On the header row this copies the source's heading too, so names[i] matters only
                // for fixed texts.
                sheet()->copyTo(wb::Area{r, source, r, source}, *sheet(), r, target);
            } else {
                WriteText(r, target, r == h ? names[i] : texts[i]);
            }
        }
        // Must follow the whole inner loop: the source numbers refer to the row's old layout.
        sheet()->deleteCellsLeft(r, c0, nc);
    }
}
