#include "plugins/sheet/row_random.h"

#include <numeric>

#include "libs/workbook/workbook.h"
#include "plugins/sheet/workbook_session.h"

namespace ledrow {

std::vector<int64_t> shuffledOrder(int64_t n, std::mt19937_64& random) {
    std::vector<int64_t> order(static_cast<size_t>(std::max<int64_t>(n, 0)));
    std::iota(order.begin(), order.end(), int64_t(0));
    for (int64_t i = n - 1; i > 0; --i) {
        std::uniform_int_distribution<int64_t> pick(0, i);
        std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(pick(random))]);
    }
    return order;
}

std::mt19937_64 commandRandom() {
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    return std::mt19937_64(seed);
}

}  // namespace ledrow

void CWorkbookSession::RowRandom(std::mt19937_64& random) {
    if (!sheet() || dataRowCount() == 0) return;
    sheet()->reorderRows(firstDataRow(), ledrow::shuffledOrder(dataRowCount(), random));
}

void CWorkbookSession::BreakMerge() {
    if (!sheet()) return;
    // The header row is rewritten too; without one, everything from row 1.
    const int64_t top = std::max<int64_t>(headerRow(), 1);
    if (top > lastRow()) return;
    const int64_t count = lastRow() - top + 1;
    wb::Sheet& s = *sheet();
    // The rows are copied below the used range, the merged cells of the
    // copies filled from their areas' top-left cells, and the old rows
    // deleted: the copies move up, and every area that reached into the
    // rewritten rows keeps only its part above them.
    const int64_t below = lastRow() + 1;
    s.copyRowsTo(top, count, s, below);
    for (const wb::Area& a : std::vector<wb::Area>(s.mergedAreas())) {
        const int64_t fromRow = std::max(a.firstRow, top), toRow = std::min(a.lastRow, lastRow());
        const int64_t toCol = std::min(a.lastColumn, lastCol());
        const wb::Area topLeft{a.firstRow, a.firstColumn, a.firstRow, a.firstColumn};
        for (int64_t r = fromRow; r <= toRow; ++r)
            for (int64_t c = a.firstColumn; c <= toCol; ++c) s.copyTo(topLeft, s, below + r - top, c);
    }
    s.deleteRows(top, count);
}
