/*
 * Cuts cell texts at the characters of a separator set and writes the pieces back as new columns
 * or new rows. Both sheet walks ask sepBreakRefusal first, then take their pieces from
 * splitAtSeparators, which tests one UTF-8 character at a time against a SeparatorSet;
 * replaceSeparatorRuns scans the same way but builds a text. The column walk splits every row
 * before writing, because the widest row sets the number of new columns. The row walk appends
 * copies below the data and removes the source rows last.
 */
#include "plugins/sheet/sep_break.h"

#include <algorithm>

#include "libs/common/number.h"
#include "libs/common/utf8_text.h"
#include "plugins/sheet/char_columns.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

const char* sepBreakRefusal(std::string_view separators, int64_t mode, bool rowSplit) {
    if (separators.empty()) return kEmptySeparatorsText;
    // The row split has no mode to choose, so its mode is not tested; the 0 that CharSepBreakRow
    // passes would be refused here.
    if (!rowSplit && (mode < kSplitReplace || mode > kSplitOnlyNew)) return kBadSplitModeText;
    return nullptr;
}

namespace {

// The set's characters, each matched whole.
class SeparatorSet {
public:
    explicit SeparatorSet(std::string_view chars) {
        for (size_t i = 0; i < chars.size();) {
            const size_t n = tess::charLength(chars, i);
            // Without the cast, a byte of 0x80 or above would give a negative index where char is
            // signed.
            if (n == 1) m_single[static_cast<unsigned char>(chars[i])] = true;
            else m_wide.push_back(chars.substr(i, n));
            i += n;
        }
    }
    bool empty() const { return m_wide.empty() && std::none_of(m_single, m_single + 256, [](bool b) { return b; }); }
    bool matches(std::string_view ch) const {
        if (ch.size() == 1) return m_single[static_cast<unsigned char>(ch[0])];
        return std::find(m_wide.begin(), m_wide.end(), ch) != m_wide.end();
    }

private:
    bool m_single[256] = {};
    // Views into the constructor's argument, which must outlive the set.
    std::vector<std::string_view> m_wide;
};

}  // namespace

std::string replaceSeparatorRuns(std::string_view text, std::string_view separators, std::string_view replacement) {
    const SeparatorSet set(separators);
    if (set.empty()) return std::string(text);
    std::string out;
    bool inRun = false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = tess::charLength(text, i);
        const bool separator = set.matches(text.substr(i, n));
        // Only the first separator of a run adds the replacement, also at either end of the text:
        // ",;a,b;" with separators ",;" and replacement "_" gives "_a_b_".
        if (separator && !inRun) out += replacement;
        if (!separator) out += text.substr(i, n);
        inRun = separator;
        i += n;
    }
    return out;
}

void splitAtSeparators(std::string_view text, std::string_view separators, bool emptyPiece,
                       std::vector<std::string>& pieces) {
    pieces.clear();
    const SeparatorSet set(separators);
    if (set.empty()) return;
    size_t runStart = 0;
    bool inRun = false;
    for (size_t i = 0; i < text.size();) {
        const size_t n = tess::charLength(text, i);
        const bool separator = set.matches(text.substr(i, n));
        // A piece ends at the first separator after it. For ",a;;b" with separators ",;", "a" is
        // added at the first ";", the second adds nothing, and "b" is left for the step after the
        // loop.
        if (separator && inRun) pieces.emplace_back(text.substr(runStart, i - runStart));
        if (!separator && !inRun) runStart = i;
        inRun = !separator;
        i += n;
    }
    if (inRun) pieces.emplace_back(text.substr(runStart));
    if (pieces.empty() && emptyPiece) pieces.emplace_back();
}

}  // namespace ledrow

void CWorkbookSession::CharSepBreak(int64_t column, const std::string& separators, int64_t mode) {
    using namespace ledrow;
    if (!sheet() || sepBreakRefusal(separators, mode, false)) return;
    // Taken before any write: the new cells are placed from lastC, and the old ones are deleted by
    // c0 and nc, so these must keep describing the original columns.
    const int64_t h = headerRow(), c0 = firstCol(), nc = usedCols(), lastC = lastCol();
    const bool wholeRow = column <= 0;
    // Every data row is split once, for the count and then for the cells.
    auto textOf = [&](int64_t r) { return wholeRow ? joinedRowText(*this, r) : CellText(r, column); };
    const int64_t firstData = std::max<int64_t>(1, h + 1);
    // The clamp keeps a header row below the last used row from turning a negative count into a
    // huge size.
    std::vector<std::vector<std::string>> pieces(static_cast<size_t>(std::max<int64_t>(0, lastRow() - firstData + 1)));
    size_t widest = 0;
    for (int64_t r = firstData; r <= lastRow(); ++r) {
        std::vector<std::string>& row = pieces[static_cast<size_t>(r - firstData)];
        splitAtSeparators(textOf(r), separators, wholeRow, row);
        widest = std::max(widest, row.size());
    }
    const auto maxPieces = static_cast<int64_t>(widest);

    if (wholeRow) {
        if (h >= 1)
            for (int64_t k = 1; k <= maxPieces; ++k) WriteText(h, lastC + k, tess::formatC("Sub%ld", static_cast<long>(k)));
        for (int64_t r = firstData; r <= lastRow(); ++r) {
            const std::vector<std::string>& row = pieces[static_cast<size_t>(r - firstData)];
            for (size_t k = 0; k < row.size(); ++k) WriteText(r, lastC + 1 + static_cast<int64_t>(k), row[k]);
        }
        // Deleting waits until all pieces are written, since their positions count from the old
        // last column. The other two modes keep the old cells, so for a whole row both simply
        // append.
        if (mode == kSplitReplace || mode == kSplitOnlyNew)
            for (int64_t r = std::max(firstRow(), h); r <= lastRow(); ++r) sheet()->deleteCellsLeft(r, c0, nc);
        return;
    }

    const bool besideColumn = mode == kSplitReplace || mode == kSplitRight;
    const int64_t base = besideColumn ? column : lastC;
    for (int64_t r = std::max<int64_t>(1, h); r <= lastRow(); ++r) {
        // Every row gets maxPieces new cells, whatever its own count, so the
        // columns stay aligned.
        if (besideColumn) sheet()->insertCellsRight(r, column + 1, maxPieces);
        if (r == h) {
            // The insertion starts at column + 1, so the header name is still in its own cell
            // here.
            const std::string name = CellText(h, column);
            for (int64_t k = 1; k <= maxPieces; ++k)
                WriteText(h, base + k, tess::formatC("%s_Sub%ld", name.c_str(), static_cast<long>(k)));
        } else {
            const std::vector<std::string>& row = pieces[static_cast<size_t>(r - firstData)];
            for (size_t k = 0; k < row.size(); ++k) WriteText(r, base + 1 + static_cast<int64_t>(k), row[k]);
        }
        // The old cells go only after the row's pieces are written, and the pieces then shift
        // left. With column 3 and two pieces in replace mode, cells 4 and 5 are filled, and
        // deleting cell 3 moves them to 3 and 4.
        if (mode == kSplitReplace) sheet()->deleteCellsLeft(r, column, 1);
        else if (mode == kSplitOnlyNew) sheet()->deleteCellsLeft(r, c0, nc);
    }
}

void CWorkbookSession::CharSepBreakRow(int64_t column, const std::string& separators) {
    using namespace ledrow;
    if (!sheet() || sepBreakRefusal(separators, 0, true)) return;
    // last is fixed here because the copies are appended below it; a live last row would make the
    // loop split its own output.
    const int64_t h = headerRow(), last = lastRow();
    int64_t added = 0;
    std::vector<std::string> pieces;
    for (int64_t r = std::max<int64_t>(1, h + 1); r <= last; ++r) {
        splitAtSeparators(CellText(r, column), separators, true, pieces);
        for (const std::string& piece : pieces) {
            ++added;
            sheet()->copyRowsTo(r, 1, *sheet(), last + added);
            // Typed as a value: the copied cell keeps its format, and a
            // piece that reads as a number becomes one, as in the source.
            sheet()->setValue(last + added, column, wb::CellValue::ofText(piece));
        }
    }
    // With header row 1 and last row 4, this removes 3 rows from row 2, so the first copy moves up
    // from row 5 to row 2.
    if (last > h) sheet()->deleteRows(std::max<int64_t>(1, h + 1), last - std::max<int64_t>(0, h));
}
