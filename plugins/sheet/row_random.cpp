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
    wb::Sheet& s = *sheet();
    // Every cell of a merged area from the header row down takes a copy of
    // the area's top-left cell, wherever the area reaches (past the last
    // stored cell too), and is no longer merged; an area reaching up past
    // the header row keeps its part above it merged. The rows stay where
    // they are, with whatever else they carry.
    for (const wb::Area& a : std::vector<wb::Area>(s.mergedAreas())) {
        if (a.lastRow < top) continue;
        s.unmerge(a);
        if (a.firstRow < top) s.merge({a.firstRow, a.firstColumn, top - 1, a.lastColumn});
        const wb::Area topLeft{a.firstRow, a.firstColumn, a.firstRow, a.firstColumn};
        for (int64_t r = std::max(a.firstRow, top); r <= a.lastRow; ++r)
            for (int64_t c = a.firstColumn; c <= a.lastColumn; ++c)
                if (r != a.firstRow || c != a.firstColumn) s.copyTo(topLeft, s, r, c);
    }
}
