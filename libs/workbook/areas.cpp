// Lists of areas, how an edit moves them, and formulas moved with them.
#include <algorithm>
#include <cctype>

#include "libs/workbook/model.h"

namespace wb {

// Appends to out without clearing it and passes over a piece that parseAreaRef refuses. False
// means that nothing was added.
bool parseAreaList(std::string_view list, std::vector<Area>& out) {
    bool any = false;
    size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && list[at] == ' ') ++at;
        size_t end = list.find(' ', at);
        if (end == std::string_view::npos) end = list.size();
        if (Area a; end > at && parseAreaRef(list.substr(at, end - at), a)) {
            out.push_back(a);
            any = true;
        }
        at = end;
    }
    return any;
}

std::string areaListRef(const std::vector<Area>& areas) {
    std::string out;
    for (const Area& a : areas) {
        if (!out.empty()) out += ' ';
        out += areaRef(a);
    }
    return out;
}

// Merges down the rows first, then across the columns. A1:A4 and A5:A8 share a column span and 5
// <= 4 + 1, so they become A1:A8; with B1:B8 beside it the second pass gives A1:B8. Areas that
// share no full span stay apart even when they overlap. The result is ordered by top row, then
// left column, so front() is the cell area that formulas are anchored to.
std::vector<Area> normalizedAreas(std::vector<Area> areas) {
    if (areas.size() > 1) {
        // Stacked areas of one column span become one...
        std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) {
            return std::tie(a.firstColumn, a.lastColumn, a.firstRow) <
                   std::tie(b.firstColumn, b.lastColumn, b.firstRow);
        });
        std::vector<Area> merged;
        for (const Area& a : areas) {
            Area* last = merged.empty() ? nullptr : &merged.back();
            // The sort has put areas of one column span next to each other, top down, so comparing
            // with the last one is enough.
            if (last && last->firstColumn == a.firstColumn && last->lastColumn == a.lastColumn &&
                a.firstRow <= last->lastRow + 1)
                last->lastRow = std::max(last->lastRow, a.lastRow);
            else
                merged.push_back(a);
        }
        // ...then areas of one row span side by side.
        std::sort(merged.begin(), merged.end(), [](const Area& a, const Area& b) {
            return std::tie(a.firstRow, a.lastRow, a.firstColumn) < std::tie(b.firstRow, b.lastRow, b.firstColumn);
        });
        areas.clear();
        for (const Area& a : merged) {
            Area* last = areas.empty() ? nullptr : &areas.back();
            if (last && last->firstRow == a.firstRow && last->lastRow == a.lastRow &&
                a.firstColumn <= last->lastColumn + 1)
                last->lastColumn = std::max(last->lastColumn, a.lastColumn);
            else
                areas.push_back(a);
        }
    }
    std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& b) {
        return std::tie(a.firstRow, a.firstColumn) < std::tie(b.firstRow, b.firstColumn);
    });
    return areas;
}

// ---------------------------------------------------------------- CellMove

std::optional<int64_t> CellMove::map(int64_t p) const {
    // An order holds offsets from first: with first 5 and offsets 2, 0, 1, position 5 goes to 7, 6
    // to 5 and 7 to 6. Positions outside that stretch stay.
    if (order) {
        const int64_t k = p - first;
        if (k < 0 || k >= static_cast<int64_t>(order->size())) return p;
        return first + (*order)[static_cast<size_t>(k)];
    }
    if (p < start) return p;
    // With start 5, dropped 2 and by -2, rows 5 and 6 are gone and row 7 becomes 5.
    if (p < start + dropped) return std::nullopt;
    const int64_t moved = p + by;
    const int64_t limit = alongRows ? kMaxRows : kMaxColumns;
    // A position pushed off the sheet counts as gone, just like a dropped one.
    if (moved < 1 || moved > limit) return std::nullopt;
    return moved;
}

// False means the cell is gone; row and column then keep their old values.
bool CellMove::mapCell(int64_t& row, int64_t& column) const {
    int64_t& along = alongRows ? row : column;
    const int64_t across = alongRows ? column : row;
    // A nonzero line limits the move to one row or column across it; cells elsewhere are not
    // touched.
    if (line != 0 && across != line) return true;
    const std::optional<int64_t> p = map(along);
    if (!p) return false;
    along = *p;
    return true;
}

// Works without regard to the axis: a0..a1 runs along the move, b0..b1 across it, and make turns
// them back into rows and columns. The pieces come unmerged, so callers pass them through
// normalizedAreas. An untouched area is appended whole with false, so out is complete either way;
// true with nothing appended means that all its cells went.
bool CellMove::mapArea(const Area& a, std::vector<Area>& out) const {
    const int64_t a0 = alongRows ? a.firstRow : a.firstColumn, a1 = alongRows ? a.lastRow : a.lastColumn;
    const int64_t b0 = alongRows ? a.firstColumn : a.firstRow, b1 = alongRows ? a.lastColumn : a.lastRow;
    const auto make = [&](int64_t p0, int64_t p1, int64_t q0, int64_t q1) {
        out.push_back(alongRows ? Area{p0, q0, p1, q1} : Area{q0, p0, q1, p1});
    };
    // The part of the area that the move touches, along the other axis.
    int64_t c0 = b0, c1 = b1;
    if (line != 0) {
        if (line < b0 || line > b1) {
            out.push_back(a);
            return false;
        }
        // Only the slice on the line moves; the strips beside it are kept by the first two make
        // calls below.
        c0 = c1 = line;
    }
    // Along the axis: which positions change at all.
    int64_t lo = 0, hi = -1;
    if (order) {
        lo = std::max(a0, first);
        hi = std::min(a1, first + static_cast<int64_t>(order->size()) - 1);
    } else {
        lo = std::max(a0, start);
        hi = a1;
    }
    if (lo > hi || (!order && dropped == 0 && by == 0)) {
        out.push_back(a);
        return false;
    }
    if (c0 > b0) make(a0, a1, b0, c0 - 1);
    if (c1 < b1) make(a0, a1, c1 + 1, b1);
    if (lo > a0) make(a0, lo - 1, c0, c1);
    if (order) {
        // One piece for each position, as neighbours may be scattered; merging joins those that
        // still touch.
        for (int64_t p = lo; p <= hi; ++p) {
            // With an order set, map gives a position for any p, so the result can be read
            // directly.
            const int64_t q = *map(p);
            make(q, q, c0, c1);
        }
        if (hi < a1) make(hi + 1, a1, c0, c1);
    } else {
        // The dropped positions, then the ones moved by `by`, cut at the
        // sheet's end.
        const int64_t keptFrom = std::max(lo, start + dropped);
        const int64_t limit = alongRows ? kMaxRows : kMaxColumns;
        int64_t p0 = keptFrom + by, p1 = hi + by;
        p0 = std::max<int64_t>(p0, 1);
        p1 = std::min(p1, limit);
        // Nothing is added when the drop reaches the area's end or the shift takes the rest off
        // the sheet.
        if (keptFrom <= hi && p0 <= p1) make(p0, p1, c0, c1);
    }
    return true;
}

// ---------------------------------------------------------------- formulas

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// One half of a cell reference: value counts from 1, absolute tells whether a "$" stood before it.
struct RefPart {
    bool absolute = false;
    int64_t value = 0;
};

// Letters of a column at f[i] ("$AB"); false when none.
bool readColumn(std::string_view f, size_t& i, RefPart& part) {
    // i moves on only on success, so that the caller can try another form from the same place.
    // part may be changed even on failure.
    size_t k = i;
    part.absolute = k < f.size() && f[k] == '$';
    if (part.absolute) ++k;
    int64_t col = 0;
    size_t n = 0;
    // A fourth letter is read only to refuse it, so "Shee" is no column. "AB" gives 1, then 1 * 26
    // + 2 = 28.
    while (k < f.size() && n < 4 && std::isalpha(static_cast<unsigned char>(f[k]))) {
        col = col * 26 + (std::toupper(static_cast<unsigned char>(f[k])) - 'A' + 1);
        ++k;
        ++n;
    }
    if (n == 0 || n > 3 || col > kMaxColumns) return false;
    part.value = col;
    i = k;
    return true;
}

bool readRow(std::string_view f, size_t& i, RefPart& part) {
    size_t k = i;
    part.absolute = k < f.size() && f[k] == '$';
    if (part.absolute) ++k;
    int64_t row = 0;
    size_t n = 0;
    // Stops at the eighth digit, which is enough to refuse the number and keeps row from
    // overflowing.
    while (k < f.size() && n < 8 && std::isdigit(static_cast<unsigned char>(f[k]))) {
        row = row * 10 + (f[k] - '0');
        ++k;
        ++n;
    }
    if (n == 0 || n > 7 || row < 1 || row > kMaxRows) return false;
    part.value = row;
    i = k;
    return true;
}

// A reference must not run on into a name or a call: "LOG10(" reads as column LOG and row 10, but
// the "(" makes it a function.
bool endsToken(std::string_view f, size_t i) { return i >= f.size() || (!isNameChar(f[i]) && f[i] != '('); }

void appendColumn(std::string& out, const RefPart& p) {
    if (p.absolute) out += '$';
    std::string letters;
    // Base 26 without a zero digit, hence c - 1: 28 gives 27 % 26 = 1, a B, then 27 / 26 = 1, an
    // A, so "AB".
    for (int64_t c = p.value; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    out += letters;
}

void appendRow(std::string& out, const RefPart& p) {
    if (p.absolute) out += '$';
    out += std::to_string(p.value);
}

// Moves a relative part; false when it leaves the sheet.
bool moved(RefPart& p, int64_t by, int64_t limit) {
    if (p.absolute) return true;
    p.value += by;
    return p.value >= 1 && p.value <= limit;
}

}  // namespace

// Rewrites references as copying a formula does: relative parts move, absolute ones stay.
// "A1+$B$2" moved by 2 rows and 1 column becomes "B3+$B$2". Each round of the loop takes one piece
// from the left, either rewriting it or copying it unchanged.
std::string shiftFormula(std::string_view f, int64_t rows, int64_t columns) {
    if (rows == 0 && columns == 0) return std::string(f);
    std::string out;
    out.reserve(f.size() + 8);
    size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '"' || c == '\'') {
            // A text, or a quoted sheet name; a doubled quote stays inside.
            size_t k = i + 1;
            while (k < f.size()) {
                if (f[k] == c) {
                    if (k + 1 < f.size() && f[k + 1] == c) {
                        k += 2;
                        continue;
                    }
                    break;
                }
                ++k;
            }
            // k stands on the closing quote, or at the end when there is none; min keeps it within
            // the formula.
            k = std::min(k + 1, f.size());
            out.append(f.substr(i, k - i));
            i = k;
            continue;
        }
        if (c == '[') {
            // A table reference: its column names are not cells.
            size_t k = i, depth = 0;
            // Brackets nest, as in Table[[#All],[Total]], so the reference ends where depth comes
            // back to 0.
            for (; k < f.size(); ++k) {
                if (f[k] == '[')
                    ++depth;
                else if (f[k] == ']' && --depth == 0)
                    break;
            }
            k = std::min(k + 1, f.size());
            out.append(f.substr(i, k - i));
            i = k;
            continue;
        }
        const bool tokenStart = i == 0 || (!isNameChar(f[i - 1]) && f[i - 1] != '$');
        if (tokenStart) {
            // A cell (A1, $A$1) or a range of two; whole columns (A:C);
            // whole rows (2:5).
            size_t k = i;
            RefPart col1, row1, col2, row2;
            if (readColumn(f, k, col1) && readRow(f, k, row1) && endsToken(f, k)) {
                bool ok = moved(col1, columns, kMaxColumns) && moved(row1, rows, kMaxRows);
                size_t m = k;
                bool range = false;
                // When no cell follows the colon, as in "A1:INDEX(", k stays before it and later
                // rounds copy the rest.
                if (m < f.size() && f[m] == ':') {
                    ++m;
                    if (readColumn(f, m, col2) && readRow(f, m, row2) && endsToken(f, m)) {
                        range = true;
                        ok = ok && moved(col2, columns, kMaxColumns) && moved(row2, rows, kMaxRows);
                        k = m;
                    }
                }
                // One corner off the sheet turns the whole range into a single #REF!.
                if (!ok) {
                    out += "#REF!";
                } else {
                    appendColumn(out, col1);
                    appendRow(out, row1);
                    if (range) {
                        out += ':';
                        appendColumn(out, col2);
                        appendRow(out, row2);
                    }
                }
                i = k;
                continue;
            }
            k = i;
            if (readColumn(f, k, col1) && k < f.size() && f[k] == ':') {
                size_t m = k + 1;
                if (readColumn(f, m, col2) && endsToken(f, m) &&
                    (m >= f.size() || !std::isdigit(static_cast<unsigned char>(f[m])))) {
                    if (moved(col1, columns, kMaxColumns) && moved(col2, columns, kMaxColumns)) {
                        appendColumn(out, col1);
                        out += ':';
                        appendColumn(out, col2);
                    } else {
                        out += "#REF!";
                    }
                    i = m;
                    continue;
                }
            }
            k = i;
            // A plain number reads as a row too, so the colon decides: "2:5" is a range of rows,
            // while "25" falls through to the copying below.
            if (readRow(f, k, row1) && k < f.size() && f[k] == ':') {
                size_t m = k + 1;
                if (readRow(f, m, row2) && endsToken(f, m)) {
                    if (moved(row1, rows, kMaxRows) && moved(row2, rows, kMaxRows)) {
                        appendRow(out, row1);
                        out += ':';
                        appendRow(out, row2);
                    } else {
                        out += "#REF!";
                    }
                    i = m;
                    continue;
                }
            }
            // A name, a function or a number: copied whole, so that its
            // digits are never read as a row.
            size_t end = i;
            while (end < f.size() && (isNameChar(f[end]) || f[end] == '$')) ++end;
            if (end > i) {
                out.append(f.substr(i, end - i));
                i = end;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace wb
